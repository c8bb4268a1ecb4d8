#pragma once

// Das Ergebnis eines beendeten Laufs einer Aufgabe oder eines Programms.

#include <cstdint>
#include <optional>

#include "studio/core/Namensraum.h"

namespace velmor::studio::core {

struct AufgabenLauf {
  // Der Exitcode; keiner, wenn der Prozess nie startete.
  std::optional<std::int32_t> Code;
  bool Abgebrochen = false;
  // Diagnosen der Fehlermuster nach Schwere.
  std::int32_t Fehler = 0;
  std::int32_t Warnungen = 0;

  // Ein Code 0 und nicht abgebrochen; die Diagnosen zählen nicht.
  bool Erfolgreich() const noexcept { return Code && *Code == 0 && !Abgebrochen; }
};
VELMOR_DATENSATZ(AufgabenLauf, Code, Abgebrochen, Fehler, Warnungen)

}  // namespace velmor::studio::core
