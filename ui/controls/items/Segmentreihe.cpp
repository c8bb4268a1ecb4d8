/*
 * Places the segments in one row from the left, each at full height. Measuring and arranging both
 * ask the owning SegmentedControl whether widths are equal, and both skip collapsed children, so
 * the two passes count the same segments.
 */
#include "ui/controls/items/Segmentreihe.h"

#include <algorithm>
#include <limits>

#include "ui/controls/items/SegmentedControl.h"

namespace velmor::ui {

const Typ& Segmentreihe::KlassenTyp() {
  static const Typ typ("Segmentreihe", &Panel::KlassenTyp());
  return typ;
}

bool Segmentreihe::GleicheBreite() const {
  const Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this);
  // The types must match exactly: a class derived from SegmentedControl falls back to equal
  // widths, as does having no owner.
  if (besitzer && &besitzer->TypVon() == &SegmentedControl::KlassenTyp())
    return static_cast<const SegmentedControl&>(*besitzer).IsEqualWidth();
  return true;
}

graphics::Size Segmentreihe::MeasureOverride(double breite, double hoehe) {
  (void)breite;
  std::int32_t c = 0;
  double summe = 0, breitest = 0, hoechst = 0;
  JedesElement([&](UIElement& kind) {
    kind.Measure(std::numeric_limits<double>::infinity(), hoehe);
    if (Zusammengeklappt(kind))
      return;
    const graphics::Size g = kind.Bedarf();
    ++c;
    summe += g.Width;
    breitest = std::max(breitest, g.Width);
    hoechst = std::max(hoechst, g.Height);
  });
  // Widths 30, 50 and 40 ask for 150 when equal, otherwise for 120.
  return {GleicheBreite() ? breitest * c : summe, hoechst};
}

graphics::Size Segmentreihe::ArrangeOverride(double breite, double hoehe) {
  const bool gleich = GleicheBreite();
  std::int32_t c = 0;
  double summe = 0;
  JedesElement([&](UIElement& kind) {
    if (Zusammengeklappt(kind))
      return;
    ++c;
    summe += kind.Bedarf().Width;
  });
  // Wishes of 30 and 50 in a width of 100 leave 20, so each segment grows by 10. Too little space
  // gives 0 rather than shrinking them.
  const double zugabe = c > 0 && breite > summe ? (breite - summe) / c : 0;
  double x = 0;
  JedesElement([&](UIElement& kind) {
    if (Zusammengeklappt(kind)) {
      kind.Arrange(0, 0, 0, 0);
      return;
    }
    const double b = gleich ? breite / c : kind.Bedarf().Width + zugabe;
    kind.Arrange(x, 0, b, hoehe);
    x += b;
  });
  return {breite, hoehe};
}

}  // namespace velmor::ui
