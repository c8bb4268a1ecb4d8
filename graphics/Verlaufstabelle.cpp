#include "graphics/Verlaufstabelle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/Beigabe.h"
#include "graphics/Pixelmischung.h"

namespace velmor::graphics {

bool Verlaufstabelle::Genau(std::span<const GradientStop> s, double schritt) noexcept {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const Color a = s[i].Color, b = s[i + 1].Color;
    const int m =
        std::max({std::abs(a.A - b.A), std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
    if (m != 0 && !(m * schritt <= s[i + 1].Offset - s[i].Offset))
      return false;
  }
  return true;
}

Verlaufstabelle::Verlaufstabelle(const GradientBrush& pinsel) {
  const auto& s = pinsel.Stops();
  if (s.empty())
    return;
  const double spanne = s.back().Offset - s.front().Offset;
  if (!(spanne > 0) || !std::isfinite(spanne) || !Genau(s, spanne / (kEintraege - 1)))
    return;
  o_ = s.front().Offset;
  skala_ = (kEintraege - 1) / spanne;
  farben_.resize(kEintraege);
  vormultipliziert_.resize(kEintraege);
  worte_.resize(kEintraege);
  for (std::size_t i = 0; i < kEintraege; ++i) {
    farben_[i] = pinsel.ColorAt(o_ + double(i) / skala_);
    auto& k = vormultipliziert_[i];
    Vormultipliziere(farben_[i], k.data());
    worte_[i] = pixel::Wort(k[0], k[1], k[2], k[3]);
  }
}

Color Verlaufstabelle::Farbe(double t) const noexcept {
  return farben_[std::size_t(Index(t))];
}

std::shared_ptr<const Verlaufstabelle> Verlaufstabelle::Fuer(
    const std::shared_ptr<const GradientBrush>& pinsel) {
  static Beigabe<GradientBrush, const Verlaufstabelle> beigabe;
  return beigabe.Fuer(pinsel,
                      [](const GradientBrush& p) { return std::make_shared<const Verlaufstabelle>(p); });
}

}  // namespace velmor::graphics
