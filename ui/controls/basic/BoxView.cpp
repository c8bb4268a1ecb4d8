/*
 * Paints the arranged area with a brush, rounded if the radius is above zero. A change of either
 * property only asks for a redraw. Measuring uses the offered size, while rendering takes the size
 * from the final layout and has Radius limit the corners to it.
 */
#include "ui/controls/basic/BoxView.h"

#include <algorithm>

#include "graphics/DrawingContext.h"

namespace velmor::ui {

const Typ& BoxView::KlassenTyp() {
  static const Typ typ("BoxView", &FrameworkElement::KlassenTyp(), &BoxView::Einrichten);
  return typ;
}

void BoxView::Einrichten() {
  ColorProperty = VelmorProperty<>::Register<BoxView, PinselRef>(
      "Color",
      PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef&, const PinselRef&) {
        static_cast<Visual&>(o).InvalidateVisual();
      }});
  CornerRadiusProperty = VelmorProperty<>::Register<BoxView, ui::CornerRadius>(
      "CornerRadius", PropertyMetadata<ui::CornerRadius>{
                          .Changed = [](VelmorObject& o, const ui::CornerRadius&, const ui::CornerRadius&) {
                            static_cast<Visual&>(o).InvalidateVisual();
                          }});
}

double BoxView::Radius(double breite, double hoehe) const {
  // Half the shorter side is the limit: at 100 × 20 a corner radius of 30 becomes 10.
  return std::min(CornerRadius().TopLeft, std::min(breite, hoehe) * 0.5);
}

graphics::Size BoxView::MeasureOverride(double breite, double hoehe) {
  // An unbounded offer also ends at 40, while a smaller one such as 25 is taken as it is.
  return {std::min(breite, kGroesse), std::min(hoehe, kGroesse)};
}

void BoxView::OnRender(graphics::DrawingContext& kontext) {
  const PinselRef farbe = Color();
  if (!farbe)
    return;
  const graphics::Rect lage = Lage();
  const graphics::Rect flaeche{0, 0, lage.Width, lage.Height};
  const double r = Radius(lage.Width, lage.Height);
  if (r > 0)
    kontext.DrawRoundedRectangle(farbe, nullptr, flaeche, r, r);
  else
    kontext.DrawRectangle(farbe, nullptr, flaeche);
}

}  // namespace velmor::ui
