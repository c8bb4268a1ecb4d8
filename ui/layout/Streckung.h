#pragma once

// Die Streckfaktoren, mit denen die Viewbox ihr Kind und die Formen ihre Geometrie in einen Platz
// einpassen. Nie NaN oder unendlich.

#include <utility>

#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

struct Streckung {
  // Inhalt bw × bh in einem Platz W × H: eine unendliche Achse folgt der anderen, ein unbrauchbarer
  // Inhalt oder ein Platz ohne jede Grenze bleibt bei (1, 1); die Richtung verbietet Vergrössern
  // oder Verkleinern.
  static std::pair<double, double> Faktor(Stretch art, StretchDirection richtung, double bw, double bh,
                                          double breite, double hoehe) noexcept;
  // Die Regel der Formen: vom Platz geht die Konturdicke t ab, eine Geometrie ohne Ausdehnung auf
  // einer Achse bleibt dort ungestreckt und folgt bei Uniform der anderen.
  static std::pair<double, double> FormFaktor(Stretch art, double bw, double bh, double breite, double hoehe,
                                              double dicke) noexcept;
};

}  // namespace velmor::ui
