#pragma once

// Für Tests: die Füllfiguren, die die Goldbilder zeigen und der pixman-Vergleich nachrechnet, auf
// einer Fläche von 48 × 48 Pixeln. Jede Figur gibt es unter beiden Füllregeln; die Formen sind so
// gewählt, dass die Regeln sich sichtbar unterscheiden (Selbstschnitt, Überlagerung gleich und
// entgegen umlaufender Teilfiguren, Löcher aus Kurven).

#include <memory>
#include <string>
#include <vector>

#include "graphics/PathBuilder.h"
#include "graphics/PathGeometry.h"

namespace velmor::graphics::testhilfe {

struct Fuellfigur {
  std::string name;
  std::shared_ptr<PathGeometry> geometrie;
};

inline constexpr int kFigurenseite = 48;

// Eine geschlossene Ellipse aus vier kubischen Bögen, von (cx + rx, cy) an im Uhrzeigersinn des
// Bildschirms.
inline void HaengeEllipseAn(PathBuilder& b, double cx, double cy, double rx, double ry) {
  const double k = PathGeometry::kKreisGriff;
  b.MoveTo(cx + rx, cy)
      .CubicTo(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry)
      .CubicTo(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy)
      .CubicTo(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry)
      .CubicTo(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy)
      .Close();
}

inline std::vector<Fuellfigur> Fuellfiguren() {
  struct Form {
    const char* name;
    void (*baue)(PathBuilder&);
  };
  static const Form formen[] = {
      // Ein Pentagramm: die Mitte hat Umlaufzahl 2.
      {"stern",
       [](PathBuilder& b) {
         b.MoveTo(24, 3).LineTo(36.3, 41).LineTo(4.1, 17.5).LineTo(43.9, 17.5).LineTo(11.7, 41).Close();
       }},
      // Zwei gleich umlaufende Quadrate und ein entgegen umlaufendes, alle auf Bruchteilen.
      {"ueberlagert",
       [](PathBuilder& b) {
         b.MoveTo(4.5, 4.25).LineTo(28.5, 4.25).LineTo(28.5, 28.25).LineTo(4.5, 28.25).Close();
         b.MoveTo(16.25, 14.75).LineTo(40.25, 14.75).LineTo(40.25, 38.75).LineTo(16.25, 38.75).Close();
         b.MoveTo(10.6, 24.3).LineTo(10.6, 44.7).LineTo(31.4, 44.7).LineTo(31.4, 24.3).Close();
       }},
      // Ein gedrehtes Vieleck, das sich zweimal selbst schneidet (Schleife).
      {"schleife",
       [](PathBuilder& b) {
         b.MoveTo(6, 40).LineTo(42, 8).LineTo(42, 40).LineTo(6, 8).LineTo(24, 2.5).LineTo(30, 44).Close();
       }},
      // Zwei Ellipsen gleicher Richtung (ein Ring nur bei EvenOdd) und ein kubisches Herz.
      {"kurven",
       [](PathBuilder& b) {
         const auto ellipse = [&](double cx, double cy, double rx, double ry) {
           HaengeEllipseAn(b, cx, cy, rx, ry);
         };
         ellipse(17, 17, 14.3, 11.6);
         ellipse(17, 17, 7.2, 5.1);
         b.MoveTo(34, 44).CubicTo(20, 32, 30, 20, 34, 28).CubicTo(38, 20, 48, 32, 34, 44).Close();
         b.MoveTo(30, 3).QuadraticTo(46, 3, 44, 18).QuadraticTo(38, 8, 30, 3).Close();
       }},
  };
  std::vector<Fuellfigur> figuren;
  for (const Form& f : formen) {
    for (FillRule regel : {FillRule::Nonzero, FillRule::EvenOdd}) {
      PathBuilder b;
      f.baue(b);
      figuren.push_back(
          {std::string("fuellung_") + f.name + (regel == FillRule::Nonzero ? "_nonzero" : "_evenodd"),
           b.Build(regel)});
    }
  }
  return figuren;
}

}  // namespace velmor::graphics::testhilfe
