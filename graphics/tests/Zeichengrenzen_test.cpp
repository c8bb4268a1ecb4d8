// Die Grenzen einer Zeichnung müssen jedes Pixel umschliessen, das der Rasterisierer setzt: jede
// Zeichnung wird auf eine leere Fläche gespielt und jedes bemalte Pixel gegen die Grenzen geprüft.
// Dazu, dass der Rasterisierer mit und ohne Auslassen dieselben Pixel malt.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/BitmapSource.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/PathBuilder.h"
#include "graphics/Pen.h"
#include "graphics/Rasterisierer.h"
#include "graphics/Zeichengrenzen.h"
#include "graphics/tests/Testschrift.h"

namespace velmor::graphics {
namespace {

using Kasten = Zeichengrenzen::Kasten;

std::shared_ptr<Brush> Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<SolidColorBrush>(Color{255, r, g, b});
}

// Only the first point goes through MoveTo, the rest follow as LineTo. Unless geschlossen is set
// the figure stays open, so a stroke along it has two ends and joins only at the inner points.
std::shared_ptr<PathGeometry> Linienzug(std::initializer_list<Point> punkte, bool geschlossen = false) {
  PathBuilder b;
  bool erster = true;
  for (const Point& p : punkte) {
    if (erster)
      b.MoveTo(p.X, p.Y);
    else
      b.LineTo(p.X, p.Y);
    erster = false;
  }
  if (geschlossen)
    b.Close();
  return b.Build(FillRule::Nonzero);
}

// male records in local coordinates. The test applies abbildung along two separate routes, once to
// the finished bounds and once as a transform around the replayed list, and both must land in the
// same place.
struct Fall {
  std::string name;
  Matrix abbildung;
  std::function<void(DrawingContext&)> male;
};

class ZeichengrenzenTest : public ::testing::Test {
 protected:
  std::shared_ptr<testhilfe::Testschrift> schrift = std::make_shared<testhilfe::Testschrift>();
};

TEST_F(ZeichengrenzenTest, UmschliessenJedesGemaltePixel) {
  // Both legs run 160 across and 10 up or down, about 160.3 long, so a mitred corner reaches about
  // 16 times half the stroke width past the tip. With a stroke of 9 that is 4.5 × 16, some 72
  // units.
  const auto spitz = Linienzug({{20, 60}, {180, 70}, {20, 80}});
  // Opaque green throughout, because the count below takes a pixel of value 0 as unpainted.
  const std::vector<std::uint32_t> bildpixel(16, 0xFF00FF00u);
  const auto bild = BitmapSource::Create(4, 4, bildpixel, 96, 96);
  const std::uint32_t glyphen[] = {1, 2, 1};
  const Point stellen[] = {{0, 0}, {9, 1}, {18, -3}};
  const auto lauf = std::make_shared<GlyphRun>(schrift, glyphen, stellen, 14, 30, 60);
  const std::vector<Fall> faelle = {
      {"spitze Gehrung bis zur Grenze", Matrix::Identity(),
       [&](DrawingContext& k) {
         k.DrawGeometry(nullptr, std::make_shared<Pen>(Voll(0, 0, 0), 9, 60), spitz);
       }},
      {"eckige Kappen", Matrix::Identity(),
       [&](DrawingContext& k) {
         k.DrawLine(std::make_shared<Pen>(Voll(0, 0, 0), 14, 10, PenLineCap::Square, PenLineJoin::Bevel), 40,
                    40, 150, 160);
       }},
      // Der Strich wächst mit √|det|, nicht mit der lokal gestauchten Richtung.
      {"Strich unter ungleicher Streckung", Matrix{6, 0, 0, 0.2, 0, 100},
       [&](DrawingContext& k) {
         // The determinant is 6 × 0.2 = 1.2, so the stroke of 12 becomes about 13.1 pixels thick;
         // squeezed by 0.2 it would be only 2.4. Bounds worked out from the squeezed direction
         // would miss painted rows above and below y = 100.
         k.DrawLine(std::make_shared<Pen>(Voll(0, 0, 255), 12, 10, PenLineCap::Round), 5, 0, 25, 0);
       }},
      {"Drehung, Beschneidung und Ellipse darüber hinaus", Matrix::CreateTranslation(100, 100),
       [&](DrawingContext& k) {
         k.PushTransform(Matrix::CreateRotation(33));
         // Pushed inside the rotation, so the clip is a tilted rectangle in the picture. It
         // measures 70 × 40, while the ellipse has radii of 90 and 60 and is cut on all sides.
         k.PushClip(Rect{-40, -20, 70, 40});
         k.DrawEllipse(Voll(255, 0, 0), std::make_shared<Pen>(Voll(0, 0, 0), 6), 0, 0, 90, 60);
         k.Pop();
         // The clip is already popped here but the rotation still holds, so the skewed rectangle
         // is rotated as well. The two Pop calls after it take off the skew and then the rotation.
         k.PushTransform(Matrix{1, 0.4, -0.3, 1, 20, 10});
         k.DrawRectangle(Voll(0, 128, 0), nullptr, Rect{-10, -10, 30, 15});
         k.Pop();
         k.Pop();
       }},
      {"Glyphen aus dem Glyphenspeicher", Matrix{2, 0, 0, 2, -20, -40},
       [&](DrawingContext& k) { k.DrawGlyphRun(Voll(0, 0, 0), lauf); }},
      {"gedrehte Glyphen aus Umrissen", Matrix::CreateRotation(-25) * Matrix::CreateTranslation(40, 60),
       [&](DrawingContext& k) { k.DrawGlyphRun(Voll(0, 0, 0), lauf); }},
      {"gespiegeltes Bild", Matrix::Identity(),
       [&](DrawingContext& k) {
         k.SetzeGrundGespiegelt(true);
         // Maps x to 200 − x: the image from 30 to 100 lands between 100 and 170, with its left
         // and right edges swapped. Bounds that map corners without sorting them again would come
         // out inside out.
         k.PushTransform(Matrix{-1, 0, 0, 1, 200, 0});
         k.DrawImage(bild, Rect{30, 50, 70, 20}, BitmapScalingMode::NearestNeighbor);
         k.Pop();
       }},
  };
  for (const Fall& f : faelle) {
    DrawingContext kontext;
    f.male(kontext);
    const auto liste = kontext.Close();
    // The bounds are computed in the list's own space and mapped afterwards, whereas the
    // rasterizer below applies the same matrix while it plays the list.
    const Zeichengrenzen g = Zeichengrenzen::VonListe(*liste).Abgebildet(f.abbildung);
    // Without limits there is nothing to compare pixels with, so the case stops here.
    ASSERT_FALSE(g.Unbegrenzt) << f.name;
    PixelFlaeche flaeche(200, 200);
    DrawingContext aussen;
    aussen.PushTransform(f.abbildung);
    aussen.DrawDrawing(liste);
    aussen.Pop();
    Rasterisierer raster;
    // The list returned by Close is a temporary that lives until the end of this statement, which
    // is long enough for the raw pointer.
    raster.Zeichne(aussen.Close().get(), &flaeche, flaeche.Gesamt(), 1);
    int gemalt = 0, draussen = 0;
    for (std::int32_t y = 0; y < 200; ++y)
      for (std::int32_t x = 0; x < 200; ++x) {
        if (flaeche(x, y) == 0)
          continue;
        ++gemalt;
        // A pixel is tested as a whole unit square: (9, 5) becomes the box from 9 to 10 and from 5
        // to 6. It counts as outside only if the bounds miss that square; the bool adds 0 or 1.
        draussen += !g.Trifft(Kasten{double(x), double(y), double(x) + 1, double(y) + 1});
      }
    // Guards the next check, which would also hold for a case that paints nothing.
    EXPECT_GT(gemalt, 20) << f.name;
    EXPECT_EQ(draussen, 0) << f.name;
  }
}

TEST_F(ZeichengrenzenTest, WasSichNichtBegrenzenLaesstUndWasNichtsMalt) {
  const std::uint32_t farbig[] = {1, 3};
  const Point stellen[] = {{0, 0}, {10, 0}};
  const auto farblauf = std::make_shared<GlyphRun>(schrift, farbig, stellen, 10, 0, 0);
  // The test takes glyph 2 as one that paints nothing and glyph 3 as a colour glyph whose bounds
  // are not known.
  const std::uint32_t leer[] = {2, 2};
  const auto leerlauf = std::make_shared<GlyphRun>(schrift, leer, stellen, 10, 0, 0);

  // k is used again after each Close and the next list has to start empty: if the unclipped colour
  // glyph further down stayed recorded, the clipped case after it could not be bounded.
  DrawingContext k;
  k.DrawGlyphRun(Voll(0, 0, 0), leerlauf);
  k.PushClip(
      std::make_shared<PathGeometry>(std::vector<PathVerb>{}, std::vector<Point>{}, FillRule::Nonzero));
  // The clip path has no verbs and lets nothing through, so even this huge rectangle must not
  // widen the bounds.
  k.DrawRectangle(Voll(0, 0, 0), nullptr, Rect{0, 0, 1e6, 1e6});
  k.Pop();
  EXPECT_TRUE(Zeichengrenzen::VonListe(*k.Close()).Leer) << "leere Glyphen und leere Beschneidung";

  // Zwei knapp getrennte Beschneidungen teilen im Gerät ein Kantenpixel: nie leer.
  k.PushClip(Rect{0, 0, 9.8, 10});
  // The clips span 0 to 9.8 and 9.9 to 19.9 and do not overlap as numbers. Yet the first covers
  // 0.8 of pixel column 9 and the second 0.1 of it, so combining coverage per pixel leaves a trace
  // there.
  k.PushClip(Rect{9.9, 0, 10, 10});
  k.DrawRectangle(Voll(0, 0, 0), nullptr, Rect{0, 0, 30, 10});
  k.Pop();
  k.Pop();
  const auto getrennt = k.Close();
  EXPECT_FALSE(Zeichengrenzen::VonListe(*getrennt).Leer);
  PixelFlaeche f(40, 20);
  Rasterisierer r;
  r.Zeichne(getrennt.get(), &f, f.Gesamt(), 1);
  EXPECT_NE(f(9, 5), 0u) << "das geteilte Kantenpixel";

  k.DrawGlyphRun(Voll(0, 0, 0), farblauf);
  EXPECT_TRUE(Zeichengrenzen::VonListe(*k.Close()).Unbegrenzt) << "eine Farbglyphe ohne Grenzen";

  // Unter einer Beschneidung ist auch Unbegrenztes begrenzt.
  k.PushClip(Rect{5, 6, 7, 8});
  k.DrawGlyphRun(Voll(0, 0, 0), farblauf);
  k.Pop();
  const Zeichengrenzen g = Zeichengrenzen::VonListe(*k.Close());
  ASSERT_FALSE(g.Unbegrenzt);
  EXPECT_EQ(g.Kern.X0, 5);
  // The rectangle is given as x, y, width and height, so the lower edge is 6 + 8 = 14. The exact
  // comparison shows that Kern carries no added margin here.
  EXPECT_EQ(g.Kern.Y1, 14);

  // Comparisons with NaN are false, so a box built from minima and maxima could look valid
  // although the input is not; the expected answer is therefore unbounded.
  k.DrawRectangle(Voll(0, 0, 0), nullptr, Rect{std::nan(""), 0, 1, 1});
  EXPECT_TRUE(Zeichengrenzen::VonListe(*k.Close()).Unbegrenzt) << "NaN";

  // Ein Befehl ohne aufgenommene Grenzen (von Hand gebaut) ist unbegrenzt.
  DrawingCommand b;
  b.Kind = DrawingCommandKind::DrawGlyphRun;
  b.GlyphRun = farblauf;
  EXPECT_TRUE(Zeichengrenzen::VonBefehl(b).Unbegrenzt);
}

// Gegen den Rasterisierer, der jeden Befehl spielt: viele kleine Befehle in wechselnden
// Ausschnitten, Beschneidungen und Ebenen.
TEST_F(ZeichengrenzenTest, AuslassenAendertKeinPixel) {
  DrawingContext k;
  // A fixed start value keeps the sequence of numbers the same in each run.
  std::uint32_t zustand = 12345;
  const auto zufall = [&](int n) {
    // Unsigned arithmetic wraps at 2^32, which this generator relies on. The shift drops the
    // lowest bits, whose pattern repeats after few steps; n must be greater than 0.
    zustand = zustand * 1664525u + 1013904223u;
    return int((zustand >> 8) % std::uint32_t(n));
  };
  const std::uint32_t glyphen[] = {1, 1, 2, 1};
  const Point stellen[] = {{0, 0}, {7, 0}, {14, 0}, {21, 2}};
  for (int i = 0; i < 300; ++i) {
    // Values run from −30 to 229, so some shapes start beyond each edge of the area and give the
    // rasterizer something to skip.
    const double x = zufall(260) - 30, y = zufall(260) - 30;
    switch (zufall(5)) {
      case 0:
        k.DrawRectangle(Voll(std::uint8_t(zufall(255)), 0, 90), nullptr, Rect{x, y, 3.5 + zufall(20), 4.25});
        break;
      case 1:
        k.DrawLine(std::make_shared<Pen>(Voll(0, 90, 0), 1 + zufall(6), 4), x, y, x + zufall(30), y + 9);
        break;
      case 2:
        k.DrawGlyphRun(Voll(20, 20, 20),
                       std::make_shared<GlyphRun>(schrift, glyphen, stellen, 6 + zufall(12), x, y));
        break;
      case 3:
        k.PushTransform(Matrix::CreateRotation(zufall(90)) * Matrix::CreateTranslation(x, y));
        k.DrawGlyphRun(Voll(120, 0, 0), std::make_shared<GlyphRun>(schrift, glyphen, stellen, 9, 0, 0));
        k.Pop();
        break;
      default:
        k.PushOpacity(0.5);
        // The ellipse spans x − 15 to x + 35 and y − 5 to y + 25, so this clip cuts it on the left
        // and at the top.
        k.PushClip(Rect{x, y, 40, 30});
        k.DrawEllipse(Voll(0, 0, 200), nullptr, x + 10, y + 10, 25, 15);
        k.Pop();
        k.Pop();
        break;
    }
  }
  // Both rasterizers play this one list, so the comparison does not depend on the order in which
  // the compiler evaluates several zufall calls within a statement.
  const auto liste = k.Close();
  // The whole area, a small piece inside, a strip at the right edge, and a piece over the top left
  // corner of which only 3 × 3 pixels lie on the surface.
  const PixelRechteck ausschnitte[] = {{0, 0, 200, 200}, {50, 60, 17, 9}, {190, 0, 10, 200}, {-5, -5, 8, 8}};
  for (const PixelRechteck& r : ausschnitte) {
    PixelFlaeche mit(200, 200), ohne(200, 200);
    Rasterisierer a, b;
    b.SetzeAlleBefehle(true);
    a.Zeichne(liste.get(), &mit, r, 1.25);
    b.Zeichne(liste.get(), &ohne, r, 1.25);
    // Compares the full surfaces, so a pixel that only one of the two writes outside r is noticed
    // too.
    EXPECT_EQ(mit.Pixel(), ohne.Pixel()) << r;
  }
}

}  // namespace
}  // namespace velmor::graphics
