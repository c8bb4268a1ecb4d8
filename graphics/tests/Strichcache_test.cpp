// Gemerkte Striche malen Wort für Wort, was der Rasterisierer ohne sie neu rechnet: Bild für Bild
// dieselbe Folge zufälliger Striche aus einem kleinen Vorrat (so dass sie wiederkommen), daneben
// Geschwister, die sich in genau einem Teil des Schlüssels unterscheiden (ein Punkt, die Dicke, die
// Kappe, das Muster, ein Viertelpixel der Verschiebung, die Drehung), eine wiederverwendbare
// Geometrie, deren Punkte sich an Ort und Stelle ändern, dazu Füllungen, Beschneidungen, Ebenen, die
// Skalierung und Ausschnitte der Fläche. Verglichen wird gegen denselben Rasterisierer mit
// SetzeOhneStrichcache.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/Zufallswahl.h"

namespace velmor::graphics {
namespace {

using Zufall = base::Zufallsfolge;
using zufallswahl::Byte;
using zufallswahl::Wahl;

struct Strich {
  std::shared_ptr<PathGeometry> geometrie;
  std::shared_ptr<Pen> stift;
  Matrix matrix = Matrix::Identity();
  std::shared_ptr<Brush> fuellung;
};

std::shared_ptr<Brush> Pinsel(Zufall& z) {
  const Color a{Wahl(z, 2) ? std::uint8_t(255) : Byte(z), Byte(z), Byte(z), Byte(z)};
  if (Wahl(z, 4) == 0)
    return std::make_shared<LinearGradientBrush>(
        std::vector<GradientStop>{{0, a}, {1, Color{255, Byte(z), Byte(z), Byte(z)}}}, Point{0, 0},
        Point{z.Bruch(10, 60), z.Bruch(0, 30)});
  return std::make_shared<SolidColorBrush>(a);
}

// Ein Bogen wie der eines Fortschrittsrings: kubische Viertel ab oben im Uhrzeigersinn.
std::shared_ptr<PathGeometry> Bogen(double cx, double cy, double r, double anteil) {
  const double gesamt = 2 * std::numbers::pi * anteil;
  const int stuecke = int(std::ceil(gesamt / (std::numbers::pi / 2)));
  const double s = gesamt / stuecke, k = 4.0 / 3.0 * std::tan(s / 4) * r;
  PathBuilder b;
  b.MoveTo(cx, cy - r);
  for (int i = 0; i < stuecke; ++i) {
    const double a0 = i * s, a1 = a0 + s;
    const double x0 = cx + r * std::sin(a0), y0 = cy - r * std::cos(a0);
    const double x1 = cx + r * std::sin(a1), y1 = cy - r * std::cos(a1);
    b.CubicTo(x0 + k * std::cos(a0), y0 + k * std::sin(a0), x1 - k * std::cos(a1), y1 - k * std::sin(a1), x1,
              y1);
  }
  return b.Build(FillRule::Nonzero);
}

std::shared_ptr<PathGeometry> Geometrie(Zufall& z) {
  const double x = z.Bruch(-5, 50), y = z.Bruch(-5, 40), w = z.Bruch(2, 40), h = z.Bruch(2, 30);
  switch (Wahl(z, 6)) {
    case 0:
      return PathGeometry::Ellipse(x, y, w / 2, h / 2);
    case 1:
      return Bogen(x, y, w / 2, z.Bruch(0.05, 0.95));
    case 2:
      return PathGeometry::RoundedRectangle(x, y, w, h, z.Bruch(0, 8), z.Bruch(0, 8));
    case 3:
      return PathGeometry::Linie(x, y, x + w, y + h);
    case 4:  // achsenparallel: nie gemerkt, aber neben den gemerkten
      return PathGeometry::Rectangle(std::floor(x), std::floor(y), std::floor(w), std::floor(h));
    default: {
      PathBuilder b;
      b.MoveTo(x, y);
      for (int i = 0; i < 2 + Wahl(z, 5); ++i)
        b.LineTo(z.Bruch(-5, 60), z.Bruch(-5, 50));
      if (Wahl(z, 2))
        b.Close();
      return b.Build(FillRule::Nonzero);
    }
  }
}

std::shared_ptr<Pen> Stift(Zufall& z, double dicke, PenLineCap kappe, bool muster) {
  const double striche[] = {z.Bruch(0.5, 3), z.Bruch(0.5, 3)};
  return std::make_shared<Pen>(Pinsel(z), dicke, z.Bruch(1, 10), kappe, PenLineJoin(Wahl(z, 3)),
                               muster ? z.Bruch(0, 2) : 0,
                               muster ? std::span<const double>(striche) : std::span<const double>());
}

// Eine Drehung um (30, 25).
Matrix Drehung(double grad) {
  return Matrix::CreateTranslation(-30, -25) * Matrix::CreateRotation(grad) *
         Matrix::CreateTranslation(30, 25);
}

Matrix Abbildung(Zufall& z) {
  switch (Wahl(z, 4)) {
    case 0:
      return Matrix::Identity();
    case 1:
      return Matrix::CreateTranslation(Wahl(z, 20), z.Bruch(0, 20));
    case 2:
      return Drehung(z.Bruch(0, 360));
    default:
      return Matrix::CreateScale(z.Bruch(0.5, 2), z.Bruch(0.5, 2));
  }
}

// Ein Geschwister, das sich in genau einem Teil des Schlüssels unterscheidet.
Strich Geschwister(Zufall& z, const Strich& s) {
  Strich g = s;
  const Pen& p = *s.stift;
  switch (Wahl(z, 6)) {
    case 0: {
      std::vector<Point> punkte(s.geometrie->Points().begin(), s.geometrie->Points().end());
      punkte[std::size_t(Wahl(z, int(punkte.size())))].X += 0.5;
      g.geometrie = std::make_shared<PathGeometry>(s.geometrie->Verbs(), punkte, s.geometrie->FillRule());
      break;
    }
    case 1:
      g.stift = std::make_shared<Pen>(p.Brush(), p.Thickness() + 0.5, p.MiterLimit(), p.LineCap(),
                                      p.LineJoin(), p.DashOffset(), p.DashArray());
      break;
    case 2:
      g.stift = std::make_shared<Pen>(p.Brush(), p.Thickness(), p.MiterLimit(),
                                      p.LineCap() == PenLineCap::Round ? PenLineCap::Flat : PenLineCap::Round,
                                      p.LineJoin(), p.DashOffset(), p.DashArray());
      break;
    case 3: {
      const double striche[] = {1, 0.5};
      g.stift = std::make_shared<Pen>(
          p.Brush(), p.Thickness(), p.MiterLimit(), p.LineCap(), p.LineJoin(), p.DashOffset() + 0.25,
          p.DashArray().empty() ? std::span<const double>(striche) : p.DashArray());
      break;
    }
    case 4:
      g.matrix = s.matrix * Matrix::CreateTranslation(0.25, 0);
      break;
    default:
      g.matrix = s.matrix * Drehung(3);
      break;
  }
  return g;
}

std::vector<Strich> Vorrat(Zufall& z) {
  std::vector<Strich> v;
  for (int i = 0; i < 10; ++i) {
    Strich s;
    s.geometrie = Geometrie(z);
    s.stift = Stift(z, z.Bruch(0.5, 6), PenLineCap(Wahl(z, 3)), Wahl(z, 4) == 0);
    s.matrix = Abbildung(z);
    if (Wahl(z, 4) == 0)
      s.fuellung = Pinsel(z);
    v.push_back(s);
    v.push_back(Geschwister(z, s));
  }
  return v;
}

void Hintergrund(Zufall& z, PixelFlaeche& a, PixelFlaeche& b) {
  for (std::size_t i = 0; i < a.Pixel().size(); ++i) {
    const std::uint32_t al = Byte(z), r = Byte(z) * al / 255, g = Byte(z) * al / 255, bl = Byte(z) * al / 255;
    a.Pixel()[i] = b.Pixel()[i] = al << 24 | r << 16 | g << 8 | bl;
  }
}

void Male(DrawingContext& k, const Strich& s) {
  k.PushTransform(s.matrix);
  k.DrawGeometry(s.fuellung, s.stift, s.geometrie);
  k.Pop();
}

TEST(Strichcache, GemerkteStricheGleichDenNeuGerechneten) {
  Zufall z(87);
  std::uint64_t treffer = 0;
  for (int szene = 0; szene < 40; ++szene) {
    SCOPED_TRACE(szene);
    const std::vector<Strich> vorrat = Vorrat(z);
    // Ihre Punkte ändern sich an Ort und Stelle, die Geometrie bleibt dieselbe.
    const auto eigene = PathGeometry::Eigene(GeometrieForm::Ellipse);
    const auto eigenerStift = Stift(z, 2.5, PenLineCap::Flat, false);
    Rasterisierer gemerkt, neu;
    neu.SetzeOhneStrichcache(true);
    // Zwei Flächen verschiedener Grösse: ein Strich über ihren Rand rechnet über einen anderen Rahmen.
    PixelFlaeche a1(60 + Wahl(z, 30), 50 + Wahl(z, 30)), b1 = a1, a2(40 + Wahl(z, 20), 30 + Wahl(z, 20)),
                                                         b2 = a2;
    for (int bild = 0; bild < 12; ++bild) {
      const bool erste = Wahl(z, 3) != 0;
      PixelFlaeche &a = erste ? a1 : a2, &b = erste ? b1 : b2;
      const std::size_t breite = std::size_t(a.Breite());
      DrawingContext k;
      const int n = 4 + Wahl(z, 10);
      for (int i = 0; i < n; ++i) {
        const Strich& s = vorrat[std::size_t(Wahl(z, int(vorrat.size())))];
        switch (Wahl(z, 8)) {
          case 0:
            k.PushClip(Wahl(z, 2)
                           ? PathGeometry::Ellipse(30, 25, z.Bruch(5, 40), z.Bruch(5, 30))
                           : PathGeometry::Rectangle(Wahl(z, 30), Wahl(z, 30), Wahl(z, 50), Wahl(z, 40)));
            Male(k, s);
            k.Pop();
            break;
          case 1:
            k.PushOpacity(z.Bruch(0.2, 1));
            Male(k, s);
            k.Pop();
            break;
          case 2:
            eigene->AlsEllipse(30, 25, 10 + Wahl(z, 3), 8);
            k.DrawGeometry(nullptr, eigenerStift, eigene);
            break;
          default:
            Male(k, s);
            break;
        }
      }
      const auto liste = k.Close();
      Hintergrund(z, a, b);
      PixelRechteck r = a.Gesamt();
      if (Wahl(z, 3) == 0)
        r = {Wahl(z, 30), Wahl(z, 30), 5 + Wahl(z, 40), 5 + Wahl(z, 40)};
      const double skalierung = Wahl(z, 5) == 0 ? 2 : 1;
      gemerkt.Zeichne(liste.get(), &a, r, skalierung);
      neu.Zeichne(liste.get(), &b, r, skalierung);
      for (std::size_t i = 0; i < a.Pixel().size(); ++i)
        ASSERT_EQ(a.Pixel()[i], b.Pixel()[i])
            << "Bild " << bild << ", Pixel (" << i % breite << ", " << i / breite << ")";
    }
    ASSERT_NE(gemerkt.Striche(), nullptr);
    treffer += gemerkt.Striche()->Treffer();
    EXPECT_EQ(neu.Striche(), nullptr);
  }
  // Sonst verglichen die Bilder nur neu gerechnete Striche.
  EXPECT_GT(treffer, 400u) << treffer;
}

// Ein Strich, der nur einmal kommt, wird nicht aufgenommen; beim zweiten Mal schon, und von da an
// gefunden. Ein achsenparalleler Rahmen geht seinen eigenen Weg und bleibt draussen.
TEST(Strichcache, AufnahmeErstBeimZweitenMal) {
  const auto stift = std::make_shared<Pen>(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}), 2);
  DrawingContext k;
  k.DrawGeometry(nullptr, stift, PathGeometry::Ellipse(20, 20, 10, 10));
  k.DrawGeometry(nullptr, stift, PathGeometry::Rectangle(2, 2, 30, 30));
  const auto liste = k.Close();
  PixelFlaeche f(40, 40);
  Rasterisierer r;
  r.Zeichne(liste.get(), &f, f.Gesamt(), 1);
  ASSERT_NE(r.Striche(), nullptr);
  EXPECT_EQ(r.Striche()->Eintraege(), 0u);
  r.Zeichne(liste.get(), &f, f.Gesamt(), 1);
  EXPECT_EQ(r.Striche()->Eintraege(), 1u);
  EXPECT_EQ(r.Striche()->Treffer(), 0u);
  r.Zeichne(liste.get(), &f, f.Gesamt(), 1);
  EXPECT_EQ(r.Striche()->Treffer(), 1u);
  // Eine andere Skalierung ist eine andere Matrix.
  r.Zeichne(liste.get(), &f, f.Gesamt(), 2);
  EXPECT_EQ(r.Striche()->Treffer(), 1u);
}

}  // namespace
}  // namespace velmor::graphics
