#pragma once

// Das Panel der Chips: Zeilen von links nach rechts mit dem Abstand der Gruppe dazwischen, die
// umbrechen, sobald der nächste Chip nicht mehr passt (in einer einzeiligen Gruppe nie).
// Ausserhalb einer ChipGroup: Abstand 8, umbrechend.

#include "ui/layout/Panel.h"

namespace velmor::ui {

class Chipreihe : public Panel {
  VELMOR_TYP()
 public:
  static constexpr double kStandardAbstand = 8;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  // (Abstand, einzeilig) nach dem Besitzer.
  std::pair<double, bool> Regeln() const;
};

}  // namespace velmor::ui
