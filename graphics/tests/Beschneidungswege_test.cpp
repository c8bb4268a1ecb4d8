// Beschneidungen durch Rechtecke auf ganzen Gerätepixeln verengen nur die Grenzen, statt eine
// Bytemaske zu bauen: zufällige Zeichnungen mit verschachtelten Beschneidungen (auf ganzen Pixeln
// und daneben, Rechtecke, Ellipsen, leere), Transformationen, Ebenen, Glyphen und Bildern müssen
// Wort für Wort dasselbe ergeben wie derselbe Rasterisierer, der jede Beschneidung als Maske baut.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/Testschrift.h"
#include "graphics/tests/Zufallswahl.h"

namespace velmor::graphics {
namespace {

using Zufall = base::Zufallsfolge;

using zufallswahl::Byte;
using zufallswahl::Wahl;

std::shared_ptr<Brush> Pinsel(Zufall& z) {
  const Color a{Wahl(z, 2) ? std::uint8_t(255) : Byte(z), Byte(z), Byte(z), Byte(z)};
  const Color b{Wahl(z, 2) ? std::uint8_t(255) : Byte(z), Byte(z), Byte(z), Byte(z)};
  switch (Wahl(z, 4)) {
    case 0:
      return std::make_shared<LinearGradientBrush>(std::vector<GradientStop>{{0, a}, {1, b}},
                                                   Point{z.Bruch(-10, 60), 0}, Point{z.Bruch(-10, 60), 0});
    case 1:
      return std::make_shared<LinearGradientBrush>(std::vector<GradientStop>{{0, a}, {1, b}},
                                                   Point{z.Bruch(0, 60), z.Bruch(0, 60)},
                                                   Point{z.Bruch(0, 60), z.Bruch(0, 60)});
    default:
      return std::make_shared<SolidColorBrush>(a);
  }
}

// Identität, Verschiebung um ganze oder halbe Pixel, Skalierung um 2 (bleibt auf ganzen Pixeln),
// freie Skalierung, Drehung.
Matrix Abbildung(Zufall& z) {
  switch (Wahl(z, 6)) {
    case 0:
      return Matrix::Identity();
    case 1:
      return Matrix::CreateTranslation(Wahl(z, 21) - 10, Wahl(z, 21) - 10);
    case 2:
      return Matrix::CreateTranslation(z.Bruch(-5, 5), z.Bruch(-5, 5));
    case 3:
      return Matrix::CreateScale(2, 2);
    case 4:
      return Matrix::CreateScale(z.Bruch(0.5, 2), z.Bruch(0.5, 2));
    default:
      return Matrix::CreateRotation(z.Bruch(0, 360)) * Matrix::CreateTranslation(z.Bruch(0, 40), 0);
  }
}

// Meist Rechtecke auf ganzen Zahlen (unter Identität, ganzer Verschiebung und Skalierung um 2 also
// auf ganzen Gerätepixeln), in beiden Umlaufrichtungen, mit wiederholtem ersten Punkt, auch über den
// Rand hinaus oder leer; dazu Rechtecke auf Bruchteilen und Ellipsen.
std::shared_ptr<PathGeometry> Beschnitt(Zufall& z) {
  const double x = Wahl(z, 60) - 10, y = Wahl(z, 60) - 10, w = Wahl(z, 50), h = Wahl(z, 50);
  const FillRule regel = Wahl(z, 2) ? FillRule::Nonzero : FillRule::EvenOdd;
  PathBuilder b;
  switch (Wahl(z, 8)) {
    case 0:
    case 1:
    case 2:
      return PathGeometry::Rectangle(x, y, w, h);
    case 3:  // gegen den Uhrzeigersinn, waagerecht zuerst, der erste Punkt wiederholt
      b.MoveTo(x, y);
      b.LineTo(x, y + h);
      b.LineTo(x + w, y + h);
      b.LineTo(x + w, y);
      b.LineTo(x, y);
      b.Close();
      return b.Build(regel);
    case 4:
      return PathGeometry::Rectangle(-1000, -1000, 5000, 5000);
    case 5:
      return PathGeometry::Rectangle(x + z.Bruch(0, 1), y, w, h + z.Bruch(0, 1));
    case 6:
      return PathGeometry::Ellipse(x + w / 2, y + h / 2, w / 2 + 1, h / 2 + 1);
    default:  // zwei Rechtecke in einer Geometrie: keine einzelne Figur
      b.MoveTo(x, y);
      b.LineTo(x + w, y);
      b.LineTo(x + w, y + h);
      b.LineTo(x, y + h);
      b.Close();
      b.MoveTo(x + 3, y + 3);
      b.LineTo(x + 9, y + 3);
      b.LineTo(x + 9, y + 9);
      b.LineTo(x + 3, y + 9);
      b.Close();
      return b.Build(regel);
  }
}

struct Zutaten {
  std::shared_ptr<GlyphRun> lauf;
  std::shared_ptr<BitmapSource> bild;
};

Zutaten Bereite() {
  auto schrift = std::make_shared<testhilfe::Testschrift>();
  const std::vector<std::uint32_t> ids = {1, 2, 1, 1, 3, 1};
  const std::vector<Point> stellen = {{0, 0}, {5, 0}, {7.25, 0}, {14.5, 0}, {24.75, 0}, {31, 0.4}};
  std::vector<std::uint32_t> pixel;
  for (int i = 0; i < 16; ++i)
    pixel.push_back(i % 3 ? 0xff2080c0u : 0x80400000u);
  return {std::make_shared<GlyphRun>(schrift, ids, stellen, 11, 2, 20.3),
          std::make_shared<BitmapSource>(4, 4, pixel, 96, 96)};
}

void Male(Zufall& z, DrawingContext& k, const Zutaten& zutaten) {
  switch (Wahl(z, 6)) {
    case 0:
      k.DrawRectangle(Pinsel(z), nullptr,
                      {double(Wahl(z, 50) - 5), double(Wahl(z, 50) - 5), double(Wahl(z, 40) + 1),
                       double(Wahl(z, 40) + 1)});
      break;
    case 1:
      k.DrawRectangle(Pinsel(z), nullptr, {z.Bruch(-5, 45), z.Bruch(-5, 45), z.Bruch(1, 40), z.Bruch(1, 40)});
      break;
    case 2:
      k.DrawEllipse(Pinsel(z), std::make_shared<Pen>(Pinsel(z), z.Bruch(0.5, 4)), z.Bruch(0, 50),
                    z.Bruch(0, 50), z.Bruch(2, 25), z.Bruch(2, 25));
      break;
    case 3:
      k.DrawGlyphRun(Pinsel(z), zutaten.lauf);
      break;
    case 4:
      k.DrawImage(zutaten.bild, {z.Bruch(-5, 30), z.Bruch(-5, 30), z.Bruch(4, 40), z.Bruch(4, 40)},
                  Wahl(z, 2) ? BitmapScalingMode::NearestNeighbor : BitmapScalingMode::HighQuality);
      break;
    default:
      k.DrawLine(std::make_shared<Pen>(Pinsel(z), z.Bruch(0.5, 6)), z.Bruch(0, 50), z.Bruch(0, 50),
                 z.Bruch(0, 50), z.Bruch(0, 50));
      break;
  }
}

// Ein Baum aus Beschneidungen, Transformationen und Ebenen bis zur Tiefe 4, mit Zeichnungen auf jeder
// Stufe, vor und nach den verschachtelten.
void Baum(Zufall& z, DrawingContext& k, const Zutaten& zutaten, int tiefe, bool nurGanze) {
  const int n = 1 + Wahl(z, 3);
  for (int i = 0; i < n; ++i) {
    if (Wahl(z, 3) == 0)
      Male(z, k, zutaten);
    if (tiefe >= 4)
      continue;
    const int art = Wahl(z, nurGanze ? 3 : 5);
    if (art == 0 || art == 3) {
      if (nurGanze)
        k.PushClip(PathGeometry::Rectangle(Wahl(z, 60) - 10, Wahl(z, 60) - 10, Wahl(z, 50), Wahl(z, 50)));
      else
        k.PushClip(Beschnitt(z));
    } else if (art == 1) {
      k.PushTransform(nurGanze ? Matrix::CreateTranslation(Wahl(z, 11) - 5, Wahl(z, 11) - 5) : Abbildung(z));
    } else if (art == 2) {
      k.PushOpacity(z.Bruch(0.2, 1));
    } else {
      DrawingContext m;
      m.DrawRectangle(Pinsel(z), nullptr,
                      {z.Bruch(-5, 20), z.Bruch(-5, 20), z.Bruch(10, 60), z.Bruch(10, 60)});
      k.PushOpacityMask(std::make_shared<OpacityMask>(OpacityMask{m.Close(), OpacityMaskKind::Alpha}));
    }
    Baum(z, k, zutaten, tiefe + 1, nurGanze);
    k.Pop();
  }
}

void Fuelle(Zufall& z, PixelFlaeche& a, PixelFlaeche& b) {
  for (std::size_t i = 0; i < a.Pixel().size(); ++i) {
    const std::uint32_t al = Byte(z), r = Byte(z) * al / 255, g = Byte(z) * al / 255, bl = Byte(z) * al / 255;
    a.Pixel()[i] = b.Pixel()[i] = al << 24 | r << 16 | g << 8 | bl;
  }
}

TEST(Beschneidungswege, GanzePixelrechteckeGleichDerMaske) {
  Zufall z(76);
  const Zutaten zutaten = Bereite();
  // Beide teilen nichts: jeder mit eigenem Glyphenspeicher, beide über alle Fälle wiederverwendet,
  // so dass auch die Pools der Masken mitspielen.
  Rasterisierer schnell, maske;
  maske.SetzeImmerMaske(true);
  for (int fall = 0; fall < 600; ++fall) {
    DrawingContext k;
    const bool gedreht = Wahl(z, 4) == 0;
    if (gedreht)
      k.PushTransform(Abbildung(z));
    Baum(z, k, zutaten, 0, false);
    if (gedreht)
      k.Pop();
    const auto liste = k.Close();
    const int breite = 30 + Wahl(z, 40), hoehe = 30 + Wahl(z, 30);
    PixelFlaeche a(breite, hoehe), b(breite, hoehe);
    Fuelle(z, a, b);
    // Mal die ganze Fläche, mal ein Ausschnitt; mal doppelt skaliert.
    PixelRechteck r = a.Gesamt();
    if (Wahl(z, 3) == 0)
      r = {Wahl(z, 10), Wahl(z, 10), 10 + Wahl(z, 20), 10 + Wahl(z, 20)};
    const double skalierung = Wahl(z, 4) == 0 ? 2 : 1;
    schnell.Zeichne(liste.get(), &a, r, skalierung);
    maske.Zeichne(liste.get(), &b, r, skalierung);
    for (std::size_t i = 0; i < a.Pixel().size(); ++i)
      ASSERT_EQ(a.Pixel()[i], b.Pixel()[i]) << "Fall " << fall << ", Pixel (" << i % std::size_t(breite)
                                            << ", " << i / std::size_t(breite) << ")";
  }
}

// Nur Rechtecke auf ganzen Pixeln unter ganzen Verschiebungen: keine einzige Maske entsteht, und das
// Bild bleibt das der Masken.
TEST(Beschneidungswege, GanzePixelrechteckeBauenKeineMaske) {
  Zufall z(77);
  const Zutaten zutaten = Bereite();
  for (int fall = 0; fall < 300; ++fall) {
    DrawingContext k;
    Baum(z, k, zutaten, 0, true);
    const auto liste = k.Close();
    PixelFlaeche a(48, 40), b(48, 40);
    Fuelle(z, a, b);
    Rasterisierer schnell, maske;
    maske.SetzeImmerMaske(true);
    schnell.Zeichne(liste.get(), &a, a.Gesamt(), 1);
    maske.Zeichne(liste.get(), &b, b.Gesamt(), 1);
    ASSERT_EQ(schnell.Maskenpool(), 0u) << "Fall " << fall;
    ASSERT_EQ(a.Pixel(), b.Pixel()) << "Fall " << fall;
  }
}

}  // namespace
}  // namespace velmor::graphics
