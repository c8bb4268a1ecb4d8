/*
 * Positions children by four attached offsets. Measuring gives them unlimited room and reports
 * zero size; arranging combines the offsets with the desired sizes left by that pass, so it relies
 * on measuring having come first.
 */
#include "ui/layout/Canvas.h"

#include <cmath>

namespace velmor::ui {

const Typ& Canvas::KlassenTyp() {
  static const Typ t("Canvas", &Panel::KlassenTyp(), &Canvas::Einrichten);
  return t;
}

void Canvas::Einrichten() {
  const auto lage = [](const char* name) {
    // Validation admits NaN as the unset mark but refuses infinities, which would otherwise reach
    // Arrange as positions.
    return VelmorProperty<>::RegisterAttached<Canvas, double>(
        name,
        PropertyMetadata<double>{
            .DefaultValue = NAN,
            .Changed = [](VelmorObject& o, const double&, const double&) { Panel::ElternNeuAnordnen(o); },
            .Validate = [](const double& w) { return std::isnan(w) || std::isfinite(w); }});
  };
  LeftProperty = lage("Left");
  TopProperty = lage("Top");
  RightProperty = lage("Right");
  BottomProperty = lage("Bottom");
}

graphics::Size Canvas::MeasureOverride(double, double) {
  JedesElement([](UIElement& e) { e.Measure(INFINITY, INFINITY); });
  return {};
}

graphics::Size Canvas::ArrangeOverride(double breite, double hoehe) {
  JedesElement([&](UIElement& e) {
    const graphics::Size w = e.Bedarf();
    double x = e.GetValue(LeftProperty);
    if (std::isnan(x)) {
      const double rechts = e.GetValue(RightProperty);
      // In a width of 300, Right 20 and a child 80 wide give 300 - 20 - 80 = 200.
      x = std::isnan(rechts) ? 0 : breite - rechts - w.Width;
    }
    double y = e.GetValue(TopProperty);
    if (std::isnan(y)) {
      const double unten = e.GetValue(BottomProperty);
      y = std::isnan(unten) ? 0 : hoehe - unten - w.Height;
    }
    e.Arrange(x, y, w.Width, w.Height);
  });
  return {breite, hoehe};
}

}  // namespace velmor::ui
