#pragma once

// Die Streckfaktoren, mit denen Formen ihre Geometrie und die Viewbox ihr Kind in einen Platz
// einpassen. Eine Länge 0 oder ein unendlicher Platz lassen die Achse ungestreckt; bei Uniform und
// UniformToFill folgt eine freie Achse der anderen.

#include <utility>

#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

struct Streckung {
  // (fx, fy) für Inhalt der Grösse bw × bh in einem Platz W × H, von dem der Rand t abgeht; nie
  // NaN oder unendlich.
  static std::pair<double, double> Faktor(Stretch art, double bw, double bh, double breite, double hoehe,
                                          double rand = 0) noexcept;
};

}  // namespace velmor::ui
