#pragma once

// Fehler aus Rückrufen, die nativer Code aufrief (Wayland-Zuhörer, Handler einer Quelle), dürfen
// keine nativen Rahmen überqueren: der Rückruf gibt sie hier ab, der Thread behält den ersten,
// und die Schleife wirft ihn an einer sicheren Stelle unverändert wieder. Spätere gehen sofort an
// die Meldung unbehandelter Fehler der Anwendung.

#include <exception>
#include <utility>

#include "ui/core/Anwendung.h"

namespace velmor::ui {

class Ausnahmefalle {
 public:
  Ausnahmefalle() = delete;

  // nullptr ergibt ArgumentNullFehler("ausnahme").
  static void Merke(std::exception_ptr ausnahme);
  // Merkt den gerade behandelten Fehler; nur in einem catch-Block.
  static void MerkeAktuellen() noexcept;
  static bool HatAusstehende() noexcept;
  // Wirft den behaltenen Fehler des Threads, wie er entstand, und leert den Platz.
  static void WirfAusstehende();

  // Ruft jeden Handler einzeln mit dem Argument. Der Fehler eines Handlers geht an
  // Anwendung::MeldeAusnahme; den ersten, den niemand als behandelt markierte (oder dessen Meldung
  // selbst scheiterte), wirft Rufe am Ende, nachdem alle übrigen Handler liefen.
  template <class Handlerliste, class Argument>
  static void Rufe(const Handlerliste& handler, Argument&& argument) {
    std::exception_ptr erster;
    for (const auto& h : handler) {
      try {
        h(argument);
      } catch (...) {
        auto fehler = std::current_exception();
        bool behandelt = false;
        try {
          behandelt = Anwendung::MeldeAusnahme(fehler);
        } catch (...) {
          behandelt = false;
        }
        if (!behandelt && !erster)
          erster = std::move(fehler);
      }
    }
    if (erster)
      std::rethrow_exception(erster);
  }
};

}  // namespace velmor::ui
