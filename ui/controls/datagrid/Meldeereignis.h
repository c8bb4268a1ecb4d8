#pragma once

// Ein Ereignis, dessen Handler alle laufen, auch wenn einer scheitert. Abonnieren und Abbestellen
// gehen wie bei base::Ereignis von jedem Thread; ausgelöst wird über einen festen Stand der Liste,
// in der Reihenfolge des Abonnierens.

#include <exception>

#include "base/Ereignis.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

template <class... A>
class Meldeereignis final : public base::Abonnierbar<A...> {
 public:
  Meldeereignis() = default;

  // In einem Benachrichtigungsabschnitt: jeder Fehler eines Handlers geht einmal an die
  // Fehlersenke; der erste, den sie nicht nimmt, wird nach dem letzten Handler geworfen.
  void LoeseGesammelt(A... a) const {
    const auto stand = this->kern_->Stand();
    if (stand->empty())
      return;
    std::exception_ptr erster;
    {
      SignalArgs::Abschnitt abschnitt;
      for (const auto& e : *stand) {
        try {
          e.handler(a...);
        } catch (...) {
          auto fehler = std::current_exception();
          if (!SignalArgs::MeldeEinmal(fehler) && !erster)
            erster = std::move(fehler);
        }
      }
    }
    if (erster)
      std::rethrow_exception(erster);
  }

  // Jeder Fehler eines Handlers wird über melde gemeldet, die übrigen laufen weiter; nichts wirft.
  template <class M>
  void LoeseEinzeln(M&& melde, A... a) const {
    const auto stand = this->kern_->Stand();
    for (const auto& e : *stand) {
      try {
        e.handler(a...);
      } catch (...) {
        melde(std::current_exception());
      }
    }
  }
};

}  // namespace velmor::ui
