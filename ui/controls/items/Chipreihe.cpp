/*
 * Lays out chips in wrapping rows or in one endless row. Measuring and arranging both take their
 * rules from Regeln and break rows by the same test, each with the width it is given. Arranging
 * uses the Bedarf() of the children, so a measure has to come first.
 */
#include "ui/controls/items/Chipreihe.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "ui/controls/items/ChipGroup.h"

namespace velmor::ui {

const Typ& Chipreihe::KlassenTyp() {
  static const Typ typ("Chipreihe", &Panel::KlassenTyp());
  return typ;
}

// The exact type check is what permits the static_cast. Another owner, or none, gets the defaults.
std::pair<double, bool> Chipreihe::Regeln() const {
  const Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this);
  if (besitzer && &besitzer->TypVon() == &ChipGroup::KlassenTyp()) {
    const auto& gruppe = static_cast<const ChipGroup&>(*besitzer);
    return {gruppe.ChipSpacing(), gruppe.IsSingleLine()};
  }
  return {kStandardAbstand, false};
}

graphics::Size Chipreihe::MeasureOverride(double breite, double hoehe) {
  const std::pair<double, bool> regeln = Regeln();
  const double s = regeln.first;
  // An infinite row width makes the fitting test succeed for finite sizes, so a single line needs
  // no branch of its own.
  const double w = regeln.second ? std::numeric_limits<double>::infinity() : breite;
  double breitest = 0, oben = 0, zeileB = 0, zeileH = 0;
  bool offen = false;
  JedesElement([&](UIElement& kind) {
    // The infinite width lets a chip report its natural width. One wider than the row is not
    // squeezed but gets a row to itself.
    kind.Measure(std::numeric_limits<double>::infinity(), hoehe);
    if (Zusammengeklappt(kind))
      return;
    const graphics::Size g = kind.Bedarf();
    // With spacing 8 and width 100, chips of 40, 40 and 30 give 40, then 88, then 126, which is
    // too much: the third opens a second row. The result is 88 wide and two row heights plus 8
    // high. Collapsed children add neither width nor a gap.
    if (!offen) {
      zeileB = g.Width;
      zeileH = g.Height;
      offen = true;
    } else if (zeileB + s + g.Width <= w) {
      zeileB += s + g.Width;
      zeileH = std::max(zeileH, g.Height);
    } else {
      breitest = std::max(breitest, zeileB);
      oben += zeileH + s;
      zeileB = g.Width;
      zeileH = g.Height;
    }
  });
  if (!offen)
    return {0, 0};
  return {std::max(breitest, zeileB), oben + zeileH};
}

graphics::Size Chipreihe::ArrangeOverride(double breite, double hoehe) {
  const std::pair<double, bool> regeln = Regeln();
  const double s = regeln.first;
  const double w = regeln.second ? std::numeric_limits<double>::infinity() : breite;
  std::vector<UIElement*> kinder;
  kinder.reserve(static_cast<std::size_t>(KinderAnzahl()));
  JedesElement([&](UIElement& k) { kinder.push_back(&k); });
  const auto n = static_cast<std::int32_t>(kinder.size());
  const auto kind = [&](std::int32_t i) { return kinder[static_cast<std::size_t>(i)]; };
  double oben = 0;
  std::int32_t i = 0;
  while (i < n) {
    // Eine Zeile sammeln: das erste sichtbare Kind immer, weitere solange sie passen.
    std::int32_t ende = i;
    double zeileB = 0, zeileH = 0;
    bool erstes = true;
    for (; ende < n; ++ende) {
      UIElement* k = kind(ende);
      if (Zusammengeklappt(*k))
        continue;
      const graphics::Size g = k->Bedarf();
      if (erstes) {
        zeileB = g.Width;
        erstes = false;
      } else if (zeileB + s + g.Width <= w) {
        zeileB += s + g.Width;
      } else {
        break;
      }
      // The row height must be known before placing, since every visible chip of the row is
      // arranged to the full height. That is why the row is gathered first and walked a second
      // time.
      zeileH = std::max(zeileH, g.Height);
    }
    double x = 0;
    bool platziert = false;
    for (std::int32_t j = i; j < ende; ++j) {
      UIElement* k = kind(j);
      if (Zusammengeklappt(*k)) {
        k->Arrange(0, 0, 0, 0);
        continue;
      }
      const double b = k->Bedarf().Width;
      k->Arrange(x, oben, b, zeileH);
      x += b + s;
      platziert = true;
    }
    // A stretch of nothing but collapsed children takes no height and no gap.
    if (platziert)
      oben += zeileH + s;
    i = ende;
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
