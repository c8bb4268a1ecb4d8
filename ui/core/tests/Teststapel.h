#pragma once

// Für Tests und Benchmarks des Layouts: ein Stapel, der seine Kinder untereinander legt, jedes so
// breit wie er selbst und so hoch, wie es will, und seine MeasureOverride-Aufrufe zählt (je Stapel
// und über alle Stapel).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/core/FrameworkElement.h"

namespace velmor::ui::test {

class Stapel : public FrameworkElement {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Stapel", &FrameworkElement::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  std::int32_t Messungen = 0;
  static inline std::int64_t MessungenGesamt = 0;

 protected:
  graphics::Size MeasureOverride(double b, double) override {
    ++Messungen;
    ++MessungenGesamt;
    graphics::Size s;
    Standgriff griff(*this);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
      auto& k = static_cast<UIElement&>(*griff.Kind(i));
      k.Measure(b, INFINITY);
      s.Width = std::max(s.Width, k.Bedarf().Width);
      s.Height += k.Bedarf().Height;
    }
    return s;
  }
  graphics::Size ArrangeOverride(double b, double h) override {
    double y = 0;
    Standgriff griff(*this);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
      auto& k = static_cast<UIElement&>(*griff.Kind(i));
      k.Arrange(0, y, b, k.Bedarf().Height);
      y += k.Bedarf().Height;
    }
    return graphics::Size{b, h};
  }
};

}  // namespace velmor::ui::test
