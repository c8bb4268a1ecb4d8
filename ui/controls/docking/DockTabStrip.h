#pragma once

// Reiht die Reiter von links nach rechts und verbirgt die, die nicht mehr passen: ab dem ersten
// Reiter, der über den Rand (mit einem halben Pixel Spiel) ragte, bleibt jeder weitere verborgen,
// auch ein schmaler. Reiter werden nie gestaucht oder gerollt; den Überlauf meldet die Leiste
// ihrer Gruppe einmal je Wechsel, die dann ihren Überlaufknopf zeigt.

#include <functional>

#include "ui/layout/Panel.h"

namespace velmor::ui {

class DockTabStrip : public Panel {
  VELMOR_TYP()
 public:
  std::function<void(bool)> UeberlaufGeaendert;

  bool HatUeberlauf() const noexcept { return hatUeberlauf_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  bool hatUeberlauf_ = false;
};

}  // namespace velmor::ui
