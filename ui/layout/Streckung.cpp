/*
 * Computes the horizontal and vertical factors that stretch a shape's geometry into the room left
 * once the outline is taken off.
 */
#include "ui/layout/Streckung.h"

#include <algorithm>
#include <cmath>

namespace velmor::ui {

std::pair<double, double> Streckung::Faktor(Stretch art, double bw, double bh, double breite, double hoehe,
                                            double rand) noexcept {
  // With extent 50, room 104 and rand 4 this gives 100 / 50 = 2; an axis without extent or with
  // unlimited room gives 1.
  const auto achse = [rand](double inhalt, double platz) {
    const double laenge = std::max(0.0, platz - rand);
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
