/*
 * Measures and places children by the attached bounds and flags. Einrichten registers both
 * properties, and a change to either makes the parent panel measure again. Measuring asks each
 * child for its size and reports the extent needed; arranging resolves the shares against the
 * final size and relies on the Bedarf found before.
 */
#include "ui/layout/AbsoluteLayout.h"

#include <algorithm>
#include <cmath>

namespace velmor::ui {

const Typ& AbsoluteLayout::KlassenTyp() {
  static const Typ t("AbsoluteLayout", &Panel::KlassenTyp(), &AbsoluteLayout::Einrichten);
  return t;
}

void AbsoluteLayout::Einrichten() {
  // By default a child sits at the origin in its desired size. Validation keeps NaN and infinity
  // out of the later arithmetic.
  LayoutBoundsProperty = VelmorProperty<>::RegisterAttached<AbsoluteLayout, graphics::Rect>(
      "LayoutBounds", PropertyMetadata<graphics::Rect>{
                          .DefaultValue = graphics::Rect{0, 0, -1, -1},
                          .Changed = [](VelmorObject& o, const graphics::Rect&,
                                        const graphics::Rect&) { ElternNeuMessen<AbsoluteLayout>(o); },
                          .Validate =
                              [](const graphics::Rect& r) {
                                return std::isfinite(r.X) && std::isfinite(r.Y) && Masz(r.Width) &&
                                       Masz(r.Height);
                              }});
  // The four flags occupy the lowest four bits, so 15 is the largest valid combination.
  LayoutFlagsProperty = VelmorProperty<>::RegisterAttached<AbsoluteLayout, AbsoluteLayoutFlags>(
      "LayoutFlags",
      PropertyMetadata<AbsoluteLayoutFlags>{
          .DefaultValue = AbsoluteLayoutFlags::None,
          .Changed = [](VelmorObject& o, const AbsoluteLayoutFlags&,
                        const AbsoluteLayoutFlags&) { ElternNeuMessen<AbsoluteLayout>(o); },
          .Validate = [](const AbsoluteLayoutFlags& f) { return static_cast<std::uint8_t>(f) <= 15; }});
}

graphics::Size AbsoluteLayout::MeasureOverride(double breite, double hoehe) {
  double x = 0, y = 0;
  JedesElement([&](UIElement& e) {
    const graphics::Rect g = e.GetValue(LayoutBoundsProperty);
    const AbsoluteLayoutFlags f = e.GetValue(LayoutFlagsProperty);
    const bool bAnteil = Hat(f, AbsoluteLayoutFlags::WidthProportional);
    const bool hAnteil = Hat(f, AbsoluteLayoutFlags::HeightProportional);
    // Unendlich mal 0 ist NaN; der Elementbaum misst damit wie mit 0.
    e.Measure(g.Width == -1 ? INFINITY
              : bAnteil     ? g.Width * breite
                            : g.Width,
              g.Height == -1 ? INFINITY
              : hAnteil      ? g.Height * hoehe
                             : g.Height);
    // A collapsed child is still measured but adds nothing to the extent.
    if (Zusammengeklappt(e))
      return;
    // A proportional size depends on the panel's own size, so the child's desired size stands in
    // for it here.
    const double w = g.Width == -1 || bAnteil ? e.Bedarf().Width : g.Width;
    const double h = g.Height == -1 || hAnteil ? e.Bedarf().Height : g.Height;
    // A proportional position counts as 0. With a width of 50, X = 10 fixed needs 60, while X =
    // 0.5 proportional needs 50.
    x = std::max(x, Gekappt((Hat(f, AbsoluteLayoutFlags::XProportional) ? 0 : g.X) + w));
    y = std::max(y, Gekappt((Hat(f, AbsoluteLayoutFlags::YProportional) ? 0 : g.Y) + h));
  });
  return {x, y};
}

graphics::Size AbsoluteLayout::ArrangeOverride(double breite, double hoehe) {
  JedesElement([&](UIElement& e) {
    const graphics::Rect g = e.GetValue(LayoutBoundsProperty);
    const AbsoluteLayoutFlags f = e.GetValue(LayoutFlagsProperty);
    // The test for -1 comes before the flag, so a desired size stays one even if the proportional
    // flag is set.
    const auto masz = [](double wert, bool anteil, double platz, double wunsch) {
      return wert == -1 ? wunsch : anteil ? Gekappt(wert * platz) : wert;
    };
    const double w = masz(g.Width, Hat(f, AbsoluteLayoutFlags::WidthProportional), breite, e.Bedarf().Width);
    const double h =
        masz(g.Height, Hat(f, AbsoluteLayoutFlags::HeightProportional), hoehe, e.Bedarf().Height);
    // The share applies to the space left beside the child, not to the whole width. With 200
    // available and a child of 50, X = 1 gives 150 and X = 0.5 gives 75, so the child ends at the
    // edge or sits centred.
    const double links = Hat(f, AbsoluteLayoutFlags::XProportional) ? Gekappt((breite - w) * g.X) : g.X;
    const double oben = Hat(f, AbsoluteLayoutFlags::YProportional) ? Gekappt((hoehe - h) * g.Y) : g.Y;
    e.Arrange(links, oben, w, h);
  });
  return {breite, hoehe};
}

}  // namespace velmor::ui
