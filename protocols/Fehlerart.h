#pragma once

// Die Art eines Fehlers für Protokollzeilen und Antworttexte der Gegenstellen: der TypName der
// eigenen Fehler, sonst der entschlüsselte C++-Klassenname.

#include <exception>
#include <string>

namespace velmor::protocols {

// Mit Namensraum („std::runtime_error“), wie die JSON-RPC-Gegenstelle ihn nennt.
std::string Fehlerart(const std::exception& fehler);
// Ohne Namensraum („runtime_error“), wie die Debug-Adapter-Gegenstelle ihn nennt.
std::string KurzeFehlerart(const std::exception& fehler);

}  // namespace velmor::protocols
