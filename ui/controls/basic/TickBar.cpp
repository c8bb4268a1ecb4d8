/*
 * Draws evenly spaced tick marks along one axis and registers the properties that shape them.
 * Einrichten, handed to the type object, fills the static property pointers that the accessors
 * read, with Zahl building the numeric ones. When one of these values changes, Neuzeichnen
 * invalidates the visual, and OnRender then works everything out again from the current values and
 * the laid-out size. Strichzahl decides whether and how many ticks are drawn, so OnRender can
 * divide by the range without checking it again.
 */
#include "ui/controls/basic/TickBar.h"

#include <algorithm>
#include <cmath>

#include "graphics/DrawingContext.h"

namespace velmor::ui {

const Typ& TickBar::KlassenTyp() {
  static const Typ t("TickBar", &FrameworkElement::KlassenTyp(), &TickBar::Einrichten);
  return t;
}

namespace {
template <class T>
void Neuzeichnen(VelmorObject& o, const T&, const T&) {
  static_cast<Visual&>(o).InvalidateVisual();
}
}  // namespace

// Both validators reject NaN and infinity; nichtNegativ additionally rejects values below zero but
// still lets 0 through, so Strichzahl has to handle a frequency of 0 itself.
const VelmorProperty<double>* TickBar::Zahl(std::string_view name, double standard, bool nichtNegativ) {
  PropertyMetadata<double> md{.DefaultValue = standard, .Changed = Neuzeichnen<double>};
  if (nichtNegativ)
    md.Validate = [](const double& w) { return std::isfinite(w) && w >= 0; };
  else
    md.Validate = [](const double& w) { return std::isfinite(w); };
  return VelmorProperty<>::Register<TickBar, double>(name, std::move(md));
}

void TickBar::Einrichten() {
  MinimumProperty = Zahl("Minimum", 0, false);
  MaximumProperty = Zahl("Maximum", 1, false);
  TickFrequencyProperty = Zahl("TickFrequency", 1, true);
  ReservedSpaceProperty = Zahl("ReservedSpace", 0, true);
  OrientationProperty = VelmorProperty<>::Register<TickBar, ui::Orientation>(
      "Orientation", PropertyMetadata<ui::Orientation>{.DefaultValue = ui::Orientation::Horizontal,
                                                       .Changed = Neuzeichnen<ui::Orientation>,
                                                       .Validate = [](const ui::Orientation& w) {
                                                         return static_cast<std::uint8_t>(w) < 2;
                                                       }});
  IsDirectionReversedProperty = VelmorProperty<>::Register<TickBar, bool>(
      "IsDirectionReversed", PropertyMetadata<bool>{.Changed = Neuzeichnen<bool>});
  FillProperty = VelmorProperty<>::Register<TickBar, PinselRef>(
      "Fill", PropertyMetadata<PinselRef>{.Changed = Neuzeichnen<PinselRef>});
}

std::int32_t TickBar::Strichzahl() const {
  const double f = TickFrequency(), R = Maximum() - Minimum();
  // A frequency of 0 or a Maximum not above Minimum yields no ticks and keeps the division below
  // away from zero.
  if (!(f > 0) || !(R > 0))
    return 0;
  // Erst als Gleitkommazahl prüfen: ein riesiger Quotient passt in keine ganze Zahl.
  const double n = std::floor(R / f + kToleranz);
  // The extra one is the tick at Minimum: n = 999 makes 1000 ticks and passes, n = 1000 draws
  // none. An infinite quotient fails here too, before the cast.
  if (!(n + 1 <= kMaxStriche))
    return 0;
  return static_cast<std::int32_t>(n) + 1;
}

void TickBar::OnRender(graphics::DrawingContext& kontext) {
  const PinselRef fill = Fill();
  const std::int32_t anzahl = fill ? Strichzahl() : 0;
  if (anzahl == 0)
    return;
  const double f = TickFrequency(), R = Maximum() - Minimum();
  const bool senkrecht = Orientation() == ui::Orientation::Vertical, umgekehrt = IsDirectionReversed();
  const double W = Lage().Width, H = Lage().Height;
  const double Lt = senkrecht ? H : W, C = senkrecht ? W : H;
  // Capping at the length keeps m at no more than half of it, so the span Lt - 2 * m cannot turn
  // negative.
  const double m = std::min(ReservedSpace(), Lt) / 2;
  for (std::int32_t i = 0; i < anzahl; ++i) {
    const double r = i * f / R;
    // With a length of 100 and ReservedSpace 20, m is 10; the tick at r = 0.5 starts at 10 + 80 *
    // 0.5 - 0.5 = 49.5 and is centred on 50.
    const double t = m + (Lt - 2 * m) * (umgekehrt ? 1 - r : r) - 0.5;
    if (senkrecht)
      kontext.DrawRectangle(fill, nullptr, graphics::Rect{0, t, C, 1});
    else
      kontext.DrawRectangle(fill, nullptr, graphics::Rect{t, 0, 1, C});
  }
}

bool TickBar::HitTestCore(double, double) {
  return false;
}

}  // namespace velmor::ui
