/*
 * Measures and places children one after another along one axis. Measuring offers each child
 * unlimited room along the stack and adds up the wishes; arranging walks the children again and
 * reads those wishes through Bedarf, so it relies on a measure having run. Both passes leave
 * collapsed children out, so these cost neither length nor a gap.
 */
#include "ui/layout/StackPanel.h"

#include <algorithm>
#include <cmath>

namespace velmor::ui {

const Typ& StackPanel::KlassenTyp() {
  static const Typ t("StackPanel", &Panel::KlassenTyp(), &StackPanel::Einrichten);
  return t;
}
const Typ& HorizontalStackLayout::KlassenTyp() {
  static const Typ t("HorizontalStackLayout", &StackPanel::KlassenTyp());
  return t;
}
const Typ& VerticalStackLayout::KlassenTyp() {
  static const Typ t("VerticalStackLayout", &StackPanel::KlassenTyp());
  return t;
}

namespace {
void MissNeu(VelmorObject& o) {
  static_cast<UIElement&>(o).Markiere(true);
}
}  // namespace

void StackPanel::Einrichten() {
  // The cast to an unsigned byte lets one comparison reject every value outside the two
  // orientations.
  OrientationProperty = VelmorProperty<>::Register<StackPanel, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .DefaultValue = ui::Orientation::Vertical,
          .Changed = [](VelmorObject& o, const ui::Orientation&, const ui::Orientation&) { MissNeu(o); },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) < 2; }});
  SpacingProperty = VelmorProperty<>::Register<StackPanel, double>(
      "Spacing",
      PropertyMetadata<double>{.Changed = [](VelmorObject& o, const double&, const double&) { MissNeu(o); },
                               .Validate = [](const double& w) { return std::isfinite(w) && w >= 0; }});
}

graphics::Size StackPanel::MeasureOverride(double breite, double hoehe) {
  const bool waag = Orientation() == ui::Orientation::Horizontal;
  double summe = 0, quer = 0;
  std::int64_t gezaehlt = 0;
  JedesElement([&](UIElement& e) {
    if (waag)
      e.Measure(INFINITY, hoehe);
    else
      e.Measure(breite, INFINITY);
    if (Zusammengeklappt(e))
      return;
    const graphics::Size w = e.Bedarf();
    summe = Gekappt(summe + (waag ? w.Width : w.Height));
    quer = std::max(quer, waag ? w.Height : w.Width);
    ++gezaehlt;
  });
  // Gaps lie only between counted children: three of length 10 with Spacing 5 give 30 + 2 * 5 =
  // 40, while a single child or none adds no gap.
  if (gezaehlt > 1)
    summe = Gekappt(summe + Spacing() * static_cast<double>(gezaehlt - 1));
  return waag ? graphics::Size{summe, quer} : graphics::Size{quer, summe};
}

graphics::Size StackPanel::ArrangeOverride(double breite, double hoehe) {
  const bool waag = Orientation() == ui::Orientation::Horizontal;
  const double abstand = Spacing();
  double versatz = 0;
  JedesElement([&](UIElement& e) {
    if (LegeLeerWennZusammengeklappt(e))
      return;
    const graphics::Size w = e.Bedarf();
    if (waag) {
      e.Arrange(versatz, 0, w.Width, hoehe);
      // The gap is added after the last child too, but no child reads that offset any more.
      versatz = Gekappt(versatz + w.Width + abstand);
    } else {
      e.Arrange(0, versatz, breite, w.Height);
      versatz = Gekappt(versatz + w.Height + abstand);
    }
  });
  return {breite, hoehe};
}

}  // namespace velmor::ui
