#pragma once

// Das Panel der Segmente: nebeneinander, oben, in voller Höhe; alle gleich breit (so breit wie das
// breiteste) oder jedes so breit, wie es will, mit gleich geteiltem Rest.

#include "ui/layout/Panel.h"

namespace velmor::ui {

class Segmentreihe : public Panel {
  VELMOR_TYP()
 public:
  bool GleicheBreite() const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
};

}  // namespace velmor::ui
