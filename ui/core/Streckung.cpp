/*
 * Derives one ratio of space to content per axis, couples the two as the stretch mode asks, and
 * replaces non-finite results with 1. Nothing is stored between calls, so each result depends on
 * the arguments alone.
 */
#include "ui/core/Streckung.h"

#include <algorithm>
#include <cmath>

namespace velmor::ui {

std::pair<double, double> Streckung::Faktor(Stretch art, StretchDirection richtung, double bw, double bh,
                                            double breite, double hoehe) noexcept {
  const auto unbrauchbar = [](double l) { return std::isnan(l) || l == -INFINITY; };
  if (!std::isfinite(bw) || !std::isfinite(bh) || bw < 0 || bh < 0 || unbrauchbar(breite) ||
      unbrauchbar(hoehe) || art == Stretch::None || (std::isinf(breite) && std::isinf(hoehe)))
    return {1, 1};
  double x = bw > 0 ? std::max(0.0, breite) / bw : 0;
  double y = bh > 0 ? std::max(0.0, hoehe) / bh : 0;
  // With content 100 × 50 in an unbounded width and height 200, y is 4 and x takes it over, even
  // for Fill.
  if (std::isinf(breite))
    x = y;
  else if (std::isinf(hoehe))
    y = x;
  else if (art == Stretch::Uniform)
    x = y = std::min(x, y);
  else if (art == Stretch::UniformToFill)
    x = y = std::max(x, y);
  const auto richte = [richtung](double f) {
    if (richtung == StretchDirection::UpOnly && !(f >= 1 && std::isfinite(f)))
      return 1.0;
    if (richtung == StretchDirection::DownOnly && f > 1)
      return 1.0;
    return std::isfinite(f) ? f : 1.0;
  };
  // The direction limit acts per axis after coupling: Fill with DownOnly turns (2, 0.5) into (1,
  // 0.5).
  return {richte(x), richte(y)};
}

std::pair<double, double> Streckung::FormFaktor(Stretch art, double bw, double bh, double breite,
                                                double hoehe, double dicke) noexcept {
  const auto achse = [dicke](double inhalt, double platz) {
    const double laenge = std::max(0.0, platz - dicke);
    // An unbounded space gives 1 here rather than following the other axis: ratios 1 and 4 make
    // Uniform 1.
    return inhalt > 0 && !std::isinf(laenge) ? laenge / inhalt : 1.0;
  };
  double fx = achse(bw, breite), fy = achse(bh, hoehe);
  if (art != Stretch::Fill) {
    if (!(bw > 0) && !(bh > 0)) {
      fx = fy = 1;
    } else if (!(bw > 0)) {
      fx = fy;
    } else if (!(bh > 0)) {
      fy = fx;
    } else {
      const double f = art == Stretch::UniformToFill ? std::max(fx, fy) : std::min(fx, fy);
      fx = fy = f;
    }
  }
  if (!std::isfinite(fx))
    fx = 1;
  if (!std::isfinite(fy))
    fy = 1;
  return {fx, fy};
}

}  // namespace velmor::ui
