#pragma once

// Ein gefülltes Rechteck, auf Wunsch mit runden Ecken. Ohne eigene Grösse misst es 40 × 40; von
// den Eckradien gilt nur der obere linke, für alle vier Ecken.

#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class BoxView : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kGroesse = 40;

  static inline const VelmorProperty<PinselRef>* ColorProperty;
  static inline const VelmorProperty<ui::CornerRadius>* CornerRadiusProperty;

  PinselRef Color() const { return GetValue(ColorProperty); }
  void SetColor(const PinselRef& w) { SetValue(ColorProperty, w); }
  ui::CornerRadius CornerRadius() const { return GetValue(CornerRadiusProperty); }
  void SetCornerRadius(const ui::CornerRadius& w) { SetValue(CornerRadiusProperty, w); }

  // Der Radius, mit dem eine Fläche der Grösse breite × hoehe gezeichnet wird.
  double Radius(double breite, double hoehe) const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
