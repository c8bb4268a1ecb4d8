#pragma once

// Die Meldung eines gefangenen Fehlers, für Texte an den Benutzer und in Protokollen.

#include <exception>
#include <string>
#include <string_view>

namespace velmor::base {

// what() einer std::exception; sonst (auch ohne Fehler) der Ersatztext.
std::string MeldungVon(const std::exception_ptr& fehler, std::string_view sonst = "Unbekannter Fehler.");

}  // namespace velmor::base
