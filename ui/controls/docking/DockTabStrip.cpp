#include "ui/controls/docking/DockTabStrip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmor::ui {

const Typ& DockTabStrip::KlassenTyp() {
  static const Typ t("DockTabStrip", &Panel::KlassenTyp());
  return t;
}

graphics::Size DockTabStrip::MeasureOverride(double breite, double hoehe) {
  double summe = 0, hoch = 0;
  JedesElement([&](UIElement& e) {
    e.Measure(std::numeric_limits<double>::infinity(), hoehe);
    const graphics::Size b = e.Bedarf();
    summe = Gekappt(summe + b.Width);
    hoch = std::max(hoch, b.Height);
  });
  if (std::isfinite(breite))
    summe = std::min(summe, breite);
  return {summe, hoch};
}

graphics::Size DockTabStrip::ArrangeOverride(double breite, double hoehe) {
  double x = 0;
  bool ueber = false;
  JedesElement([&](UIElement& e) {
    const double w = e.Bedarf().Width;
    if (!ueber && x + w > breite + 0.5)
      ueber = true;
    const ui::Visibility soll = ueber ? ui::Visibility::Hidden : ui::Visibility::Visible;
    if (e.Visibility() != soll)
      e.SetValue(VisibilityProperty, soll, Vorrang::Lokal);
    e.Arrange(ueber ? 0 : x, 0, w, hoehe);
    if (!ueber)
      x += w;
  });
  if (ueber != hatUeberlauf_) {
    hatUeberlauf_ = ueber;
    if (UeberlaufGeaendert)
      UeberlaufGeaendert(ueber);
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
