#pragma once

// Ein schlichtes Ereignis der Kalender: Abonnieren und Abbestellen von jedem Thread wie bei
// base::Ereignis, aber ein Fehler eines Handlers verlässt das Auslösen nie. Er geht an
// Anwendung::MeldeAusnahme; die übrigen Handler laufen trotzdem.

#include <exception>

#include "base/Ereignis.h"

namespace velmor::ui {

// Meldet einen Fehler und verschluckt, was die Meldung selbst wirft.
void MeldeKalenderfehler(std::exception_ptr fehler) noexcept;

template <class... A>
class Kalenderereignis final : public base::Abonnierbar<A...> {
 public:
  Kalenderereignis() = default;

  void Loese(A... a) const noexcept {
    // Der Stand wird festgehalten: ein Handler darf das Ereignis samt Besitzer abbauen.
    std::shared_ptr<const typename base::Abonnierbar<A...>::Liste> stand;
    try {
      stand = this->kern_->Stand();
    } catch (...) {
      return;
    }
    for (const auto& e : *stand) {
      try {
        e.handler(a...);
      } catch (...) {
        MeldeKalenderfehler(std::current_exception());
      }
    }
  }
};

}  // namespace velmor::ui
