#pragma once

// Was beide Gegenstellen (JSON-RPC und DAP) auf ihrem Lesethread gleich tun: Nachrichten lesen,
// bis der Strom endet oder die Verbindung als getrennt gilt; Rahmenfehler und Fehler beim
// Verarbeiten einer Nachricht werden protokolliert, das Lesen geht weiter.

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "protocols/NachrichtenLeser.h"

namespace velmor::protocols {

using Protokoll = std::function<void(std::string_view zeile)>;

// Schreibt "<präfix><text>" ins Protokoll, falls es eines gibt; Fehler des Protokolls werden
// verschluckt, es ist Zuschauer, nicht Teil des Gesprächs.
void Protokolliere(const Protokoll& protokoll, std::string_view praefix, std::string_view text) noexcept;

void Leseschleife(NachrichtenLeser& leser, const std::atomic<bool>& getrennt,
                  const std::function<void(std::string_view inhalt)>& verarbeite,
                  const std::function<void(std::string_view zeile)>& protokolliere,
                  std::string (*fehlerart)(const std::exception&));

}  // namespace velmor::protocols
