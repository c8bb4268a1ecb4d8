#pragma once

// Die Aktionen des Ziehens unter Wayland (keine 0, Kopieren 1, Verschieben 2, Fragen 4) und die
// Wirkungen der Oberfläche. Fragen bietet die Oberfläche nicht an; eine Quelle, die nur fragen
// will, lässt wenigstens Kopieren zu.

#include <cstdint>

#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {

class WaylandZiehen {
 public:
  static constexpr std::uint32_t kKopieren = 1, kVerschieben = 2, kFragen = 4;
  // Anfragen von wl_data_offer, wl_data_source, wl_data_device und wl_data_device_manager.
  static constexpr std::uint32_t kAngebotAnnehmen = 0, kAngebotEmpfangen = 1, kAngebotZerstoeren = 2,
                                 kAngebotFertig = 3, kAngebotAktionen = 4;
  static constexpr std::uint32_t kQuelleAnbieten = 0, kQuelleZerstoeren = 1, kQuelleAktionen = 2;
  static constexpr std::uint32_t kGeraetZiehen = 0, kGeraetAuswahl = 1;
  static constexpr std::uint32_t kNeueQuelle = 0;

  WaylandZiehen() = delete;

  static DragDropEffects Wirkungen(std::uint32_t aktionen) noexcept {
    DragDropEffects w = DragDropEffects::None;
    if (aktionen & kVerschieben)
      w = w | DragDropEffects::Move;
    if (aktionen & (kKopieren | kFragen))
      w = w | DragDropEffects::Copy;
    return w;
  }
  static std::uint32_t Aktionen(DragDropEffects wirkungen) noexcept {
    return static_cast<std::uint32_t>(wirkungen) & (kKopieren | kVerschieben);
  }
};

}  // namespace velmor::ui
