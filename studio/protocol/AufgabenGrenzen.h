#pragma once

// Prüft Aufgaben und Startprofile aus Erweiterungen: verwirft Unbrauchbares mit deutschen
// Warnungen, kappt die Anzahlen und behält nur Fehlermuster, die sich übersetzen lassen.

#include <optional>
#include <string>
#include <string_view>

namespace velmor::studio::protocol {

class AufgabenGrenzen {
 public:
  static constexpr std::size_t kMaxMusterRest = 128;

  // "arbeitsbereich:" und 1 bis 128 Zeichen, die nicht mit "/" beginnen, kein ".." enthalten und
  // nur aus Buchstaben und Dezimalziffern jeder Schrift und "*", "-", ".", "/", "?", "_" bestehen.
  static bool IstArbeitsbereichMuster(std::string_view text);
};

}  // namespace velmor::studio::protocol
