#pragma once

// Die eine Quelle der Ortszeit für Kalender, Datumswähler und den Tageswechsel: die Wanduhr einer
// base::IUhr (im Programm die des Systems, in Tests eine Testuhr), umgerechnet mit der Zeitzone des
// Prozesses. Von jedem Thread lesbar.

#include <optional>

#include "base/DateTime.h"
#include "base/Ortszeit.h"

namespace velmor::base {
class IUhr;
}

namespace velmor::ui {

class Kalenderdienst {
 public:
  Kalenderdienst() = delete;

  // Der heutige Tag in Ortszeit (Mitternacht, Art unbestimmt). Wirft nie: scheitert die Uhr, geht
  // der Fehler an Anwendung::Melde und der Tag kommt aus der Ortszeit der C-Bibliothek.
  static base::DateTime Heute() noexcept;
  // Jetzt als Weltzeit, Ortszeit und Versatz; nichts, wenn die Umrechnung scheitert.
  static std::optional<base::Ortszeitpunkt> Jetzt() noexcept;

  // Ersetzt die Uhr (nullptr: wieder die des Systems). Die Uhr muss leben, solange sie gesetzt ist.
  static void SetzeUhr(const base::IUhr* uhr) noexcept;
};

}  // namespace velmor::ui
