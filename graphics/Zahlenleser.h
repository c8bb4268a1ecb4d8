#pragma once

// Zerlegt Zahlentext für Punkt- und Zahlenlisten: Zahlen, getrennt durch Leerraum (jeder
// Unicode-Leerraum) und/oder ein Komma; jede Zahl ist alles bis zum nächsten Leerraum oder Komma,
// kulturunabhängig gelesen und endlich. Stellen in Meldungen zählen ab 1 in UTF-16-Einheiten.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmor::graphics {

class Zahlenleser {
 public:
  // Die nächste Zahl ab position (Byte-Stelle, wird weitergerückt). Falsch ohne Meldung am Ende des
  // Texts, falsch mit Meldung bei einem Fehler.
  static bool Naechste(std::string_view text, std::size_t& position, double& wert, std::string& fehler);
  // Die Byte-Stelle als Zählung ab 1 für Meldungen.
  static std::size_t Stelle(std::string_view text, std::size_t position);
};

}  // namespace velmor::graphics
