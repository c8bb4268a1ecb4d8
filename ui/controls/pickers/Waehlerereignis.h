#pragma once

// Ein schlichtes Ereignis der Wähler: Abonnieren und Abbestellen von jedem Thread wie bei
// base::Ereignis. Ein Fehler eines Handlers geht an Anwendung::MeldeAusnahme; nimmt ihn dort ein
// Handler an, laufen die übrigen weiter, sonst endet das Auslösen für diese Änderung. Verlassen
// kann ein Fehler das Auslösen nur, wenn weiterwerfen gesetzt ist und niemand ihn annahm.

#include <exception>

#include "base/Ereignis.h"

namespace velmor::ui {

// Meldet einen Fehler; true, wenn ein Handler der Anwendung ihn angenommen hat. Was die Meldung
// selbst wirft, wird verschluckt.
bool MeldeWaehlerfehler(std::exception_ptr fehler) noexcept;

template <class... A>
class Waehlerereignis final : public base::Abonnierbar<A...> {
 public:
  explicit Waehlerereignis(bool weiterwerfen = false) : weiterwerfen_(weiterwerfen) {}

  void Loese(A... a) const {
    // Der Stand wird festgehalten: ein Handler darf das Ereignis samt Besitzer abbauen.
    std::shared_ptr<const typename base::Abonnierbar<A...>::Liste> stand;
    try {
      stand = this->kern_->Stand();
    } catch (...) {
      return;
    }
    const bool werfen = weiterwerfen_;
    for (const auto& e : *stand) {
      try {
        e.handler(a...);
      } catch (...) {
        std::exception_ptr fehler = std::current_exception();
        if (MeldeWaehlerfehler(fehler))
          continue;
        if (werfen)
          std::rethrow_exception(fehler);
        return;
      }
    }
  }

 private:
  bool weiterwerfen_;
};

}  // namespace velmor::ui
