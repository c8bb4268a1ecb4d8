// Goldbilder: kleine Szenen je Fähigkeit des Rasterisierers, Pixelwort für Pixelwort mit PNG-Dateien
// unter tests/data/gold verglichen. Die PNG-Kanäle sind die des vormultiplizierten Pixelworts, wie
// sie sind (siehe PngSchreiber.h); gelesen wird mit dem eigenen PNG-Decoder, geschrieben nur beim
// Neuerzeugen, mit libpng.
//
// VELMOR_GOLD_NEU=1 schreibt alle Bilder neu in den Datenordner der Quellen und besteht; ohne das
// fehlt eine Datei als Fehler. Bei einer Abweichung nennt der Test Szene, Zahl der abweichenden
// Pixel und das erste mit beiden Wörtern; mit VELMOR_RASTER_PNG schreibt er dazu das tatsächliche
// Bild in ein frisch angelegtes temporäres Verzeichnis.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/tests/Orte.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/PathBuilder.h"
#include "graphics/PngDecoder.h"
#include "graphics/Rasterisierer.h"
#include "graphics/tests/Fuellfiguren.h"
#include "graphics/tests/PngSchreiber.h"
#include "graphics/tests/Testschrift.h"

namespace velmor::graphics {
namespace {

using Maler = std::function<void(DrawingContext&)>;

// One picture. The name is also the PNG file name and the gtest parameter name, so it must be
// unique and may hold only ASCII letters, digits and underscores. breite and hoehe are device
// pixels and do not grow with skalierung: at 1.5 a surface of 48 pixels shows 32 drawing units.
struct Szene {
  std::string name;
  int breite, hoehe;
  std::uint32_t grund;  // vormultipliziertes Wort, mit dem die Fläche vorher gefüllt wird
  Maler male;
  double skalierung = 1;  // Gerätepixel je Zeichnungseinheit, wie die Fensterskalierung
};

// Premultiplied words with alpha in the top byte. On kLeer the alpha of the result is compared
// too, since nothing opaque lies underneath.
constexpr std::uint32_t kWeiss = 0xffffffff, kGrau = 0xff808080, kLeer = 0;

std::shared_ptr<Brush> Voll(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<SolidColorBrush>(Color{a, r, g, b});
}

// Records into a fresh context and returns the closed list. The painter runs before this returns,
// which is why the mask drawing in Ebenen can be recorded from inside another painter.
std::shared_ptr<DrawingList> Nimm(const Maler& male) {
  DrawingContext k;
  male(k);
  return k.Close();
}

// The stops begin at 0.1 and end at 0.9, so a stretch of the axis is left over on either side of
// them.
const std::vector<GradientStop>& Stopps() {
  static const std::vector<GradientStop> s = {
      {0.1, Color{255, 220, 30, 30}}, {0.5, Color{255, 250, 220, 40}}, {0.9, Color{255, 30, 90, 230}}};
  return s;
}

// The axis runs from x 14 to 34, so the first stop lies at x 16, the middle one at 24 and the last
// at 32. The shapes painted with it are wider than that, which makes the extend setting of both
// ends visible.
std::shared_ptr<LinearGradientBrush> Linear(bool start, bool ende) {
  auto p = std::make_shared<LinearGradientBrush>(Stopps(), Point{14, 0}, Point{34, 0});
  p->SetzeExtend(start, ende);
  return p;
}

// The ellipse spans x 7 to 41 and y 13 to 35. ursprung decides the case: (24, 24) is concentric,
// (17, 19) lies off centre but inside, (46, 30) lies outside because 22 / 17 is already more than
// 1.
std::shared_ptr<RadialGradientBrush> Radial(Point ursprung, double r0, bool extend) {
  auto p = std::make_shared<RadialGradientBrush>(Stopps(), Point{24, 24}, 17, 11);
  p->SetzeUrsprung(ursprung, r0);
  p->SetzeExtend(extend, extend);
  return p;
}

// Ein Muster mit Farben, Durchsichtigkeit und harten Kanten, damit jede Abtastart sichtbar wird.
std::shared_ptr<BitmapSource> Bild(int seite) {
  std::vector<std::uint32_t> pixel;
  for (int y = 0; y < seite; ++y)
    for (int x = 0; x < seite; ++x) {
      // Number of the cell in a 4 × 4 grid, 0 to 15. At side 12 the pixel (7, 4) is in column 2
      // and row 1, which gives cell 6.
      const int zelle = (x * 4 / seite) + 4 * (y * 4 / seite);
      const Color farben[] = {
          {255, 230, 40, 40}, {255, 40, 180, 60}, {255, 40, 60, 220}, {128, 250, 250, 250}};
      // Adding the row shifts the colours by one per row, so that neither rows nor columns are of
      // one colour. Cell 6 takes (6 + 1) % 4 = 3, the half transparent one.
      Color c = farben[(zelle + (zelle / 4)) % 4];
      // The two overlays exclude each other by size: the 12 pixel image gets a dark checkerboard
      // of single pixels, the 128 pixel image one of light 2 × 2 blocks.
      if ((x + y) % 2 == 0 && seite <= 16)
        c = Color{255, 20, 20, 20};
      if (seite > 16 && (x / 2 + y / 2) % 2 == 0)
        c = Color{255, 250, 250, 250};  // feine Streifen, die eine Verkleinerung zu Grau mittelt
      // Premultiplied like the surfaces: the cell with alpha 128 and 250 per channel is stored
      // with about 125 per channel.
      pixel.push_back(PixelFlaeche::Vormultipliziert(c));
    }
  return std::make_shared<BitmapSource>(seite, seite, pixel, 96, 96);
}

// Left open, so it has two ends and four corners. The corner at (24, 36) is blunt, about 119°,
// with a mitre ratio of about 1.16.
std::shared_ptr<PathGeometry> Zickzack() {
  // Ein rechter Winkel (Gehrung √2), ein spitzer von etwa 40° (2,9) und einer von etwa 67° (1,8).
  return PathBuilder()
      .MoveTo(6, 56)
      .LineTo(6, 36)
      .LineTo(24, 36)
      .LineTo(34, 18)
      .LineTo(42, 50)
      .LineTo(58, 38)
      .Build(FillRule::Nonzero);
}

// Takes the corner before the cap, whereas the Pen constructor wants the cap first. muster only
// refers to the caller's array, which must live at least until this call returns.
std::shared_ptr<Pen> Stift(double dicke, PenLineJoin ecke, PenLineCap ende = PenLineCap::Flat,
                           double gehrung = 10, std::span<const double> muster = {}, double versatz = 0) {
  return std::make_shared<Pen>(Voll(255, 20, 40, 120), dicke, gehrung, ende, ecke, versatz, muster);
}

// The painters are stored here and run later in Male. They therefore capture loop variables by
// value; a reference to dicke, e or c would dangle by then.
void Striche(std::vector<Szene>& s) {
  for (double dicke : {0.5, 1.0}) {
    s.push_back(
        {dicke < 1 ? "strich_duenn_0_5" : "strich_duenn_1", 48, 48, kWeiss, [dicke](DrawingContext& k) {
           const PenLineJoin ecken[] = {PenLineJoin::Miter, PenLineJoin::Bevel, PenLineJoin::Round};
           // The same peak three times, 14 units apart, one for each kind of corner.
           for (int i = 0; i < 3; ++i)
             k.DrawGeometry(nullptr, Stift(dicke, ecken[i]),
                            PathBuilder()
                                .MoveTo(4 + i * 14, 20)
                                .LineTo(10 + i * 14, 4)
                                .LineTo(16 + i * 14, 20)
                                .Build(FillRule::Nonzero));
           k.DrawEllipse(nullptr, Stift(dicke, PenLineJoin::Miter), 14, 34, 9.5, 7.25);
           // Edges on different fractions: at width 1 the left edge spans x 28 to 29, exactly one
           // pixel column, while the top edge spans y 26.75 to 27.75 and so falls a quarter on row
           // 26 and three quarters on row 27.
           k.DrawRectangle(nullptr, Stift(dicke, PenLineJoin::Miter), {28.5, 27.25, 14, 15});
           k.DrawLine(Stift(dicke, PenLineJoin::Miter), 2, 46.5, 46, 43);
         }});
  }
  // Limit 10 is above the mitre ratio of every corner in Zickzack. Limit 1.5 separates them: the
  // right angle with 1.41 and the blunt corner with 1.16 stay below it, the two sharper ones
  // exceed it.
  const struct {
    const char* name;
    PenLineJoin ecke;
    double gehrung;
  } ecken[] = {{"strich_breit_miter", PenLineJoin::Miter, 10},
               {"strich_breit_bevel", PenLineJoin::Bevel, 10},
               {"strich_breit_round", PenLineJoin::Round, 10},
               {"strich_breit_miter_grenze", PenLineJoin::Miter, 1.5}};
  for (const auto& e : ecken)
    s.push_back({e.name, 64, 64, kWeiss, [e](DrawingContext& k) {
                   k.DrawGeometry(nullptr, Stift(8, e.ecke, PenLineCap::Flat, e.gehrung), Zickzack());
                 }});
  const struct {
    const char* name;
    PenLineCap ende;
  } kappen[] = {{"strich_kappe_flat", PenLineCap::Flat},
                {"strich_kappe_square", PenLineCap::Square},
                {"strich_kappe_round", PenLineCap::Round}};
  for (const auto& c : kappen)
    s.push_back({c.name, 48, 48, kWeiss, [c](DrawingContext& k) {
                   // At width 8 a square or round cap reaches 4 units past the end, from x 10 to x
                   // 6 at the first point; a flat one stops at x 10.
                   k.DrawGeometry(
                       nullptr, Stift(8, PenLineJoin::Bevel, c.ende),
                       PathBuilder().MoveTo(10, 12).LineTo(34, 12).LineTo(26, 30).Build(FillRule::Nonzero));
                   // Ein Punkt: Kreis, Quadrat oder nichts.
                   k.DrawGeometry(nullptr, Stift(8, PenLineJoin::Bevel, c.ende),
                                  PathBuilder().MoveTo(12, 38).LineTo(12, 38).Build(FillRule::Nonzero));
                 }});
  // Ungleich skaliert: der Strich wird im Gerät aus einer Breite gezogen (Wurzel der Determinante).
  s.push_back({"strich_ungleich_skaliert", 48, 48, kWeiss, [](DrawingContext& k) {
                 k.PushTransform(Matrix::CreateScale(2, 0.5));
                 // Scaled by 2 and 0.5, the ellipse becomes a circle of radius 18 around (24, 24).
                 // The root of the determinant is 1, so the stroke has to be 3 pixels wide all the
                 // way round; a stroke scaled along with the shape would be thicker at the sides
                 // than at the top.
                 k.DrawEllipse(nullptr, Stift(3, PenLineJoin::Miter), 12, 48, 9, 36);
                 k.Pop();
               }});
  // Bei Fensterskalierung 1,5: Füllung und Strich wachsen mit, Kanten liegen auf Drittelpixeln.
  s.push_back({"strich_fensterskalierung", 48, 48, kWeiss,
               [](DrawingContext& k) {
                 // On the device the rectangle runs from 4.5 to 40.5 in x and from 4.5 to 31.5 in
                 // y, and its stroke is 3 pixels wide instead of 2.
                 k.DrawRectangle(Voll(255, 250, 200, 60), Stift(2, PenLineJoin::Round), {3, 3, 24, 18});
                 k.DrawLine(Stift(1, PenLineJoin::Miter, PenLineCap::Round), 4, 27, 28, 24);
               },
               1.5});
  s.push_back({"strich_muster", 48, 48, kWeiss, [](DrawingContext& k) {
                 const double muster[] = {2, 1};
                 // The pattern has to carry on round a corner here, and in the rectangle below
                 // also meets its own beginning, as that outline is closed.
                 k.DrawGeometry(
                     nullptr, Stift(3, PenLineJoin::Miter, PenLineCap::Flat, 10, muster),
                     PathBuilder().MoveTo(4, 8).LineTo(44, 8).LineTo(24, 22).Build(FillRule::Nonzero));
                 k.DrawRectangle(nullptr, Stift(3, PenLineJoin::Miter, PenLineCap::Flat, 10, muster),
                                 {6, 28, 36, 14});
               }});
  s.push_back({"strich_muster_versatz", 48, 48, kWeiss, [](DrawingContext& k) {
                 // Quadratische Enden verkürzen die Lücken um je eine halbe Strichbreite.
                 const double muster[] = {2, 2};
                 // The negative offset starts the pattern before its first entry.
                 k.DrawGeometry(
                     nullptr, Stift(3, PenLineJoin::Miter, PenLineCap::Square, 10, muster, -1),
                     PathBuilder().MoveTo(4, 8).LineTo(44, 8).LineTo(24, 22).Build(FillRule::Nonzero));
                 // An odd number of entries, so dashes and gaps do not pair up within one pass;
                 // the offset 0.5 begins inside the first entry.
                 const double drei[] = {3, 1, 1};
                 k.DrawRectangle(nullptr, Stift(2, PenLineJoin::Round, PenLineCap::Flat, 10, drei, 0.5),
                                 {6, 28, 36, 14});
               }});
  s.push_back({"strich_punkte_rund", 48, 48, kWeiss, [](DrawingContext& k) {
                 // Dashes of length 0 consist of their round caps alone, which leaves dots as wide
                 // as the stroke: 4 here, 1.5 on the line below.
                 const double muster[] = {0, 2};
                 k.DrawEllipse(nullptr, Stift(4, PenLineJoin::Miter, PenLineCap::Round, 10, muster), 24, 24,
                               18, 14);
                 const double fein[] = {0, 3};
                 k.DrawLine(Stift(1.5, PenLineJoin::Miter, PenLineCap::Round, 10, fein), 8, 24, 40, 24);
               }});
}

void Verlaeufe(std::vector<Szene>& s) {
  // Returns a painter that holds the brush by value, so the brush lives as long as the scene. The
  // 2 pixel margin keeps the ground visible beside the gradient.
  const auto rechteck = [](std::shared_ptr<Brush> p) {
    return [p](DrawingContext& k) { k.DrawRectangle(p, nullptr, {2, 2, 44, 44}); };
  };
  s.push_back({"verlauf_linear_auffuellen", 48, 48, kGrau, rechteck(Linear(true, true))});
  s.push_back({"verlauf_linear_durchsichtig", 48, 48, kGrau, rechteck(Linear(false, false))});
  s.push_back({"verlauf_linear_nur_anfang", 48, 48, kGrau, rechteck(Linear(true, false))});
  {
    // Schräg, mit durchsichtigem Stopp und harter Kante: ohne Tabelle.
    const std::vector<GradientStop> hart = {{0, Color{255, 20, 20, 160}},
                                            {0.5, Color{60, 240, 240, 40}},
                                            {0.5001, Color{255, 200, 30, 30}},
                                            {1, Color{255, 250, 250, 250}}};
    // The axis is about 48 units long, so the two middle stops, 0.0001 apart, are about 0.005
    // pixels from each other: the colour jumps within a single pixel. The empty ground keeps the
    // alpha of 60 in the result.
    s.push_back({"verlauf_linear_harte_kante", 48, 48, kLeer,
                 rechteck(std::make_shared<LinearGradientBrush>(hart, Point{6, 40}, Point{42, 8}))});
  }
  const auto ellipse = [](std::shared_ptr<Brush> p) {
    return [p](DrawingContext& k) { k.DrawEllipse(p, nullptr, 24, 24, 22, 22); };
  };
  // With the origin at the centre the rings are concentric; the scenes with (17, 19) shift the
  // origin inside the ellipse, and r0 varies independently of that.
  s.push_back({"verlauf_radial_auffuellen", 48, 48, kGrau, rechteck(Radial({24, 24}, 0, true))});
  s.push_back({"verlauf_radial_durchsichtig", 48, 48, kGrau, rechteck(Radial({24, 24}, 0, false))});
  s.push_back({"verlauf_radial_innenkreis", 48, 48, kGrau, rechteck(Radial({24, 24}, 0.5, false))});
  s.push_back({"verlauf_brennpunkt_auffuellen", 48, 48, kGrau, rechteck(Radial({17, 19}, 0, true))});
  s.push_back({"verlauf_brennpunkt_durchsichtig", 48, 48, kGrau, rechteck(Radial({17, 19}, 0.2, false))});
  // Der Brennpunkt liegt ausserhalb der Ellipse: ein Kegel, daneben gibt es keine Lösung.
  s.push_back({"verlauf_brennpunkt_kegel", 48, 48, kGrau, ellipse(Radial({46, 30}, 0.1, true))});
  {
    // Neighbours repeat the colour of a shared corner, such as blue at (24, 24), so the colours
    // meet without a jump along common edges. The triangle at the bottom is left out: there the
    // grey ground shows wherever the last entry does not cover it.
    const MeshTriangle netz[] = {
        {{4, 4}, Color{255, 255, 0, 0}, {44, 4}, Color{255, 0, 255, 0}, {24, 24}, Color{255, 0, 0, 255}},
        {{44, 4}, Color{255, 0, 255, 0}, {44, 44}, Color{128, 255, 255, 0}, {24, 24}, Color{255, 0, 0, 255}},
        {{4, 44}, Color{255, 255, 255, 255}, {4, 4}, Color{255, 255, 0, 0}, {24, 24}, Color{255, 0, 0, 255}},
        // Überdeckt die anderen teilweise: das spätere liegt oben.
        {{14, 30}, Color{255, 0, 0, 0}, {34, 30}, Color{255, 255, 0, 255}, {24, 46}, Color{0, 0, 0, 0}},
    };
    s.push_back({"netz", 48, 48, kGrau, rechteck(std::make_shared<MeshGradientBrush>(netz))});
  }
}

void Bilder(std::vector<Szene>& s) {
  // Both images are shared by several scenes; the painters hold them by value. The small one is
  // enlarged exactly threefold, from 12 to 36, so one source pixel covers 3 × 3 device pixels.
  const auto klein = Bild(12), gross = Bild(128);
  s.push_back({"bild_naechster_3x", 48, 48, kGrau, [klein](DrawingContext& k) {
                 k.DrawImage(klein, {6, 6, 36, 36}, BitmapScalingMode::NearestNeighbor);
               }});
  s.push_back({"bild_linear_3x", 48, 48, kGrau, [klein](DrawingContext& k) {
                 k.DrawImage(klein, {6, 6, 36, 36}, BitmapScalingMode::Linear);
               }});
  // 128 to 32 is a ratio of 4, and log2 of that is exactly 2: one single step, without mixing,
  // unlike the next scene.
  s.push_back({"bild_mip_0_25", 48, 48, kGrau, [gross](DrawingContext& k) {
                 k.DrawImage(gross, {8, 8, 32, 32}, BitmapScalingMode::HighQuality);
               }});
  // log2(128 / 45) liegt zwischen den Stufen 1 und 2: beide gemischt.
  s.push_back({"bild_mip_zwischen", 48, 48, kGrau, [gross](DrawingContext& k) {
                 k.DrawImage(gross, {1.5, 1.5, 45, 45}, BitmapScalingMode::HighQuality);
               }});
  s.push_back({"bild_gedreht_linear", 48, 48, kGrau, [klein](DrawingContext& k) {
                 // The shifts before and after the rotation keep (24, 24) in place, which is also
                 // the middle of the image drawn from 9 to 39.
                 k.PushTransform(Matrix::CreateTranslation(-24, -24) * Matrix::CreateRotation(25) *
                                 Matrix::CreateTranslation(24, 24));
                 k.DrawImage(klein, {9, 9, 30, 30}, BitmapScalingMode::Linear);
                 k.Pop();
               }});
}

// Indexed by the numeric value of the mode, so the order must be that of the BlendMode enum and m
// must lie in 0 to 15. The names go into file names: changing one means renaming its PNG.
const char* ModusName(BlendMode m) {
  static const char* namen[] = {"normal",    "multiply",   "screen",     "overlay",
                                "darken",    "lighten",    "colordodge", "colorburn",
                                "hardlight", "softlight",  "difference", "exclusion",
                                "hue",       "saturation", "color",      "luminosity"};
  return namen[int(m)];
}

// Hintergrund und Ebene der Mischmodi: ein Verlauf mit grauem Balken, rechts 4 Spalten leer (dort gilt
// die Quelle unverändert); darüber deckendes Rot, halbdurchsichtiges Grün und ein Grauverlauf.
void MischHintergrund(DrawingContext& k) {
  const std::vector<GradientStop> grund = {{0, Color{255, 20, 40, 120}}, {1, Color{255, 250, 230, 120}}};
  k.DrawRectangle(std::make_shared<LinearGradientBrush>(grund, Point{0, 0}, Point{28, 0}), nullptr,
                  {0, 0, 28, 32});
  k.DrawRectangle(Voll(255, 128, 128, 128), nullptr, {0, 12, 28, 6});
}

void MischEbene(DrawingContext& k) {
  // Red and green reach past x 28 into the empty columns, red to 30 and green to 29. The grey
  // strip comes last and covers parts of both, so the order of the three calls is part of the
  // picture.
  k.DrawRectangle(Voll(255, 230, 60, 40), nullptr, {2, 2, 28, 8});
  k.DrawEllipse(Voll(150, 40, 200, 90), nullptr, 16, 19, 13, 8);
  const std::vector<GradientStop> grau = {{0, Color{255, 255, 255, 255}}, {1, Color{255, 0, 0, 0}}};
  k.DrawRectangle(std::make_shared<LinearGradientBrush>(grau, Point{0, 4}, Point{0, 30}), nullptr,
                  {20, 4, 8, 26});
}

void Mischmodi(std::vector<Szene>& s) {
  // 16 is the number of entries in ModusName; a further mode needs a name there and a higher limit
  // here.
  for (int m = 0; m < 16; ++m) {
    const BlendMode modus = BlendMode(m);
    s.push_back({std::string("mischmodus_") + ModusName(modus), 32, 32, kLeer, [modus](DrawingContext& k) {
                   // The backdrop is drawn before the push, so only the shapes between push and
                   // pop are subject to the mode.
                   MischHintergrund(k);
                   k.PushBlendMode(modus);
                   MischEbene(k);
                   k.Pop();
                 }});
  }
}

std::shared_ptr<PathGeometry> Ring(double cx, double cy, double aussen, double innen) {
  PathBuilder p;
  // Zwei Kreise aus Kurven, gleich umlaufend: bei EvenOdd ein Ring.
  for (double r : {aussen, innen})
    testhilfe::HaengeEllipseAn(p, cx, cy, r, r);
  // Both circles run the same way, so the middle has winding number 2: even, hence a hole under
  // EvenOdd, whereas Nonzero would fill it.
  return p.Build(FillRule::EvenOdd);
}

void Ebenen(std::vector<Szene>& s) {
  s.push_back({"clip_verschachtelt", 48, 48, kWeiss, [](DrawingContext& k) {
                 k.PushClip(PathGeometry::Ellipse(24, 24, 21, 15));
                 k.PushTransform(Matrix::CreateTranslation(-24, -24) * Matrix::CreateRotation(30) *
                                 Matrix::CreateTranslation(24, 24));
                 // Given in the rotated coordinates and centred on (24, 24), the pivot. The pops
                 // below undo the states in reverse order: this clip, then the rotation, and the
                 // ellipse last.
                 k.PushClip(Rect{14.5, 4, 19, 40});
                 k.DrawRectangle(Linear(true, true), nullptr, {0, 0, 48, 48});
                 k.Pop();
                 k.Pop();
                 // Nach den inneren Pops gilt nur noch die Ellipse.
                 k.DrawRectangle(Voll(160, 0, 0, 0), nullptr, {0, 36, 48, 12});
                 k.Pop();
               }});
  s.push_back({"clip_ring_evenodd", 48, 48, kLeer, [](DrawingContext& k) {
                 k.PushClip(Ring(24, 24, 20, 10.5));
                 k.DrawRectangle(Radial({24, 24}, 0, true), nullptr, {0, 0, 48, 48});
                 // Cuts pixel column 24 in half, on top of the partly covered edge pixels of the
                 // ring. Both clips have to act together where they meet.
                 k.PushClip(Rect{0, 0, 24.5, 48});
                 k.DrawRectangle(Voll(200, 0, 0, 0), nullptr, {0, 20, 48, 8});
                 k.Pop();
                 k.Pop();
               }});
  s.push_back({"ebene_deckkraft", 48, 48, kWeiss, [](DrawingContext& k) {
                 // Die beiden Formen der Ebene überdecken einander deckend; erst die Ebene ist halb.
                 k.PushOpacity(0.6);
                 k.DrawRectangle(Voll(255, 200, 30, 30), nullptr, {4, 4, 26, 26});
                 k.DrawEllipse(Voll(255, 30, 30, 200), nullptr, 28, 28, 15, 15);
                 // Nested: the green band is first mixed at half strength into the red and blue of
                 // the outer layer, and that result then goes onto the white ground at 0.6.
                 k.PushOpacity(0.5);
                 k.DrawRectangle(Voll(255, 30, 160, 30), nullptr, {10.5, 20.5, 30, 8});
                 k.Pop();
                 k.Pop();
               }});
  s.push_back({"ebene_in_clip_und_modus", 48, 48, kLeer, [](DrawingContext& k) {
                 // Painted before the first push, so the gradient fills the whole surface; what
                 // follows is confined to the circle. Clip, opacity and mode are three states and
                 // need three pops.
                 k.DrawRectangle(Linear(true, true), nullptr, {0, 0, 48, 48});
                 k.PushClip(PathGeometry::Ellipse(24, 24, 20, 20));
                 k.PushOpacity(0.75);
                 k.PushBlendMode(BlendMode::Difference);
                 k.DrawRectangle(Voll(255, 255, 255, 255), nullptr, {0, 10, 48, 14});
                 k.DrawRectangle(Voll(128, 0, 128, 0), nullptr, {10, 0, 14, 48});
                 k.Pop();
                 k.Pop();
                 k.Pop();
               }});
  for (auto art : {OpacityMaskKind::Luminosity, OpacityMaskKind::Alpha}) {
    const bool hell = art == OpacityMaskKind::Luminosity;
    s.push_back(
        {hell ? "maske_helligkeit" : "maske_alpha", 48, 48, kWeiss, [art, hell](DrawingContext& k) {
           // The mask is a drawing of its own. For luminosity it runs from opaque white to opaque
           // black, so only brightness varies; for alpha it fades from 255 to 0, and its hues are
           // there to show that they do not count.
           auto maske = std::make_shared<OpacityMask>();
           maske->Kind = art;
           maske->Drawing = Nimm([hell](DrawingContext& m) {
             if (hell) {
               const std::vector<GradientStop> sw = {{0, Color{255, 255, 255, 255}},
                                                     {1, Color{255, 0, 0, 0}}};
               m.DrawRectangle(std::make_shared<LinearGradientBrush>(sw, Point{4, 0}, Point{44, 0}), nullptr,
                               {0, 0, 48, 48});
               m.DrawEllipse(Voll(128, 255, 255, 255), nullptr, 34, 34, 10, 10);
             } else {
               const std::vector<GradientStop> a = {{0, Color{255, 255, 0, 0}}, {1, Color{0, 0, 0, 255}}};
               m.DrawRectangle(std::make_shared<RadialGradientBrush>(a, Point{20, 20}, 22, 22), nullptr,
                               {0, 0, 48, 48});
             }
           });
           // Pushed before the mask, so the shift is already in force when the mask is set. The
           // rectangles then cover x 4 to 44, the same stretch as the luminosity gradient.
           k.PushTransform(Matrix::CreateTranslation(2, 0));
           k.PushOpacityMask(maske);
           k.DrawRectangle(Voll(255, 200, 30, 30), nullptr, {2, 2, 40, 20});
           k.DrawRectangle(Voll(255, 30, 30, 200), nullptr, {2, 24, 40, 20});
           k.Pop();
           k.Pop();
         }});
  }
}

void Glyphen(std::vector<Szene>& s) {
  auto schrift = std::make_shared<testhilfe::Testschrift>();
  std::vector<std::uint32_t> farbe;
  // Opaque green and half transparent blue in turn. The words are already premultiplied: 0x80 blue
  // at alpha 0x80 is full blue at half strength.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      farbe.push_back((x + y) % 2 ? 0xff00c000u : 0x80000080u);
  schrift->farbbild = std::make_shared<BitmapSource>(4, 4, farbe, 96, 96);
  const std::vector<std::uint32_t> ids = {1, 2, 1, 3, 1, 4, 1};
  // Viertelpixel-Stellen 0, 1, 2 und 3 und eine Grundlinie auf einem Bruchteil.
  const std::vector<Point> stellen = {{0, 0}, {5, 0}, {7.25, 0}, {14.5, 0}, {24.75, 0}, {28, 0}, {38.1, 0.4}};
  // The origin x is whole, so the fractions in stellen survive: glyph 1 lands on 2, 9.25, 26.75
  // and 40.1. ids and stellen must have equal length, seven each, or the constructor throws.
  const auto lauf = std::make_shared<GlyphRun>(schrift, ids, stellen, 11, 2, 20.3);
  s.push_back({"glyphen_masken", 48, 48, kWeiss, [lauf](DrawingContext& k) {
                 k.DrawGlyphRun(Voll(255, 20, 20, 20), lauf);
                 // The scale of 1 changes nothing; the shift does: 9.25 becomes 9.85 and the
                 // baseline moves from 20.3 to 36.3, so the same run needs other subpixel
                 // positions.
                 k.PushTransform(Matrix::CreateScale(1, 1) * Matrix::CreateTranslation(0.6, 16));
                 k.DrawGlyphRun(Linear(true, true), lauf);
                 k.Pop();
               }});
  // Under a rotation the glyphs are filled from their outlines instead of cached masks.
  s.push_back({"glyphen_gedreht", 48, 48, kWeiss, [lauf](DrawingContext& k) {
                 k.PushTransform(Matrix::CreateRotation(-20) * Matrix::CreateTranslation(0, 14));
                 k.DrawGlyphRun(Voll(255, 20, 20, 20), lauf);
                 k.Pop();
               }});
}

std::vector<Szene> Szenen() {
  std::vector<Szene> s;
  // Each painter takes its own share of the geometry, because the list of figures is gone after
  // the loop.
  for (auto& f : testhilfe::Fuellfiguren())
    s.push_back(
        {f.name, testhilfe::kFigurenseite, testhilfe::kFigurenseite, kWeiss,
         [g = f.geometrie](DrawingContext& k) { k.DrawGeometry(Voll(255, 30, 60, 160), nullptr, g); }});
  s.push_back({"fuellung_halbdurchsichtig_gedreht", 48, 48, kLeer, [](DrawingContext& k) {
                 k.PushTransform(Matrix::CreateTranslation(-24, -24) * Matrix::CreateRotation(33) *
                                 Matrix::CreateScale(1.5, 0.75) * Matrix::CreateTranslation(24, 24));
                 k.DrawRectangle(Voll(140, 200, 30, 30), nullptr, {8, 8, 32, 32});
                 k.DrawEllipse(Voll(100, 30, 30, 200), nullptr, 28, 28, 12, 12);
                 k.Pop();
               }});
  Striche(s);
  Verlaeufe(s);
  Bilder(s);
  Mischmodi(s);
  Ebenen(s);
  Glyphen(s);
  return s;
}

PixelFlaeche Male(const Szene& s) {
  PixelFlaeche f(s.breite, s.hoehe);
  // The ground has to be in place before drawing, as transparent parts and blend modes mix with
  // it.
  std::fill(f.Pixel().begin(), f.Pixel().end(), s.grund);
  // A new one for each picture, so that no result depends on which scenes ran before. The list
  // returned by Nimm lives until the end of the call that draws it.
  Rasterisierer r;
  r.Zeichne(Nimm(s.male).get(), &f, f.Gesamt(), s.skalierung);
  return f;
}

// Gives an empty vector if the file cannot be opened; the test therefore checks beforehand that it
// exists.
std::vector<std::uint8_t> LiesDatei(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

std::string Hex(std::uint32_t w) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", w);
  return text;
}

// Built once, on first use. Test registration already needs the list during static initialisation,
// so a global variable could be read too early. The fixed order lets an index mean the same scene
// everywhere.
const std::vector<Szene>& AlleSzenen() {
  static const std::vector<Szene> szenen = Szenen();
  return szenen;
}

std::filesystem::path Goldordner() {
  return ::velmor::base::test::Testdaten() / "gold";
}

// Only the exact value 1 counts; an empty value or 0 leaves the comparison on.
bool Erzeuge() {
  const char* neu = std::getenv("VELMOR_GOLD_NEU");
  return neu && std::string(neu) == "1";
}

// Ein Verzeichnis je Testprogramm, leer ohne VELMOR_RASTER_PNG.
const std::filesystem::path& Ausgabe() {
  static const std::filesystem::path ordner = [] {
    // Being set is enough here, whatever the value. The directory is made on the first call; if
    // that throws, the next call tries again.
    if (!std::getenv("VELMOR_RASTER_PNG"))
      return std::filesystem::path();
    // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards holds
    // the real path.
    std::string muster = (std::filesystem::temp_directory_path() / "goldbilder-XXXXXX").string();
    if (!mkdtemp(muster.data()))
      throw base::EaFehler::AusErrno("Das Verzeichnis für die PNG-Ausgabe lässt sich nicht anlegen.");
    std::printf("PNG-Ausgabe: %s\n", muster.c_str());
    return std::filesystem::path(muster);
  }();
  return ordner;
}

class Goldbild : public testing::TestWithParam<std::size_t> {};

TEST_P(Goldbild, GleichSeinemBild) {
  const Szene& s = AlleSzenen()[GetParam()];
  const PixelFlaeche ist = Male(s);
  const auto pfad = Goldordner() / (s.name + ".png");
  // Comes before the comparison, so the picture is there even if the file to compare is missing or
  // the sizes differ.
  if (!Ausgabe().empty())
    testhilfe::SchreibePng(Ausgabe() / (s.name + ".png"), ist);
  if (Erzeuge()) {
    std::filesystem::create_directories(Goldordner());
    testhilfe::SchreibePng(pfad, ist);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(pfad))
      << "Goldbild fehlt: " << pfad.filename().string() << " (mit VELMOR_GOLD_NEU=1 erzeugen)";
  const RgbaImage soll = PngDecoder::Decode(LiesDatei(pfad));
  // Both sizes must match before the loop, which indexes the decoded bytes with the width of the
  // scene. ASSERT ends the test here, EXPECT would run on.
  ASSERT_EQ(soll.Width(), s.breite) << s.name;
  ASSERT_EQ(soll.Height(), s.hoehe) << s.name;
  int abweichend = 0, erstesX = -1, erstesY = -1;
  std::uint32_t erstesSoll = 0, erstesIst = 0;
  for (int y = 0; y < s.hoehe; ++y)
    for (int x = 0; x < s.breite; ++x) {
      const std::uint8_t* p =
          soll.Rgba().data() + (std::size_t(y) * std::size_t(s.breite) + std::size_t(x)) * 4;
      // Turns the bytes R, G, B, A into a word with alpha on top: 10 20 30 ff becomes 0xff102030.
      // Nothing is multiplied by alpha, since the file holds the premultiplied channels already.
      const std::uint32_t w =
          std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
      // The count rises only for differing pixels, and the second condition holds just for the
      // first of them. As the loop goes row by row, that is the topmost one, and the leftmost in
      // its row.
      if (w != ist(x, y) && abweichend++ == 0)
        erstesX = x, erstesY = y, erstesSoll = w, erstesIst = ist(x, y);
    }
  EXPECT_EQ(abweichend, 0) << s.name << ": " << abweichend << " Pixel weichen ab, das erste bei (" << erstesX
                           << ", " << erstesY << "): Goldbild " << Hex(erstesSoll) << ", gezeichnet "
                           << Hex(erstesIst);
}

// The parameter is an index into AlleSzenen, so one scene can be picked by name with the gtest
// filter. gtest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Szenen, Goldbild, testing::Range<std::size_t>(0, AlleSzenen().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return AlleSzenen()[info.param].name;
                         });

// Jedes Goldbild gehört zu genau einer Szene: eine umbenannte Szene lässt keine Leiche zurück (beim
// Neuerzeugen wird sie entfernt, sonst ist sie ein Fehler).
TEST(Goldbilder, JedesBildHatEineSzene) {
  std::vector<std::string> namen;
  for (const auto& s : AlleSzenen()) {
    // Two scenes of the same name would write and compare the same file.
    EXPECT_EQ(std::find(namen.begin(), namen.end(), s.name), namen.end()) << "doppelt: " << s.name;
    namen.push_back(s.name);
  }
  if (!std::filesystem::is_directory(Goldordner()))
    return;
  // Collected first and removed afterwards, so the directory does not change while it is being
  // iterated. Compared is the file name without its extension.
  std::vector<std::filesystem::path> leichen;
  for (const auto& e : std::filesystem::directory_iterator(Goldordner()))
    if (std::find(namen.begin(), namen.end(), e.path().stem().string()) == namen.end())
      leichen.push_back(e.path());
  for (const auto& l : leichen) {
    if (Erzeuge())
      std::filesystem::remove(l);
    else
      ADD_FAILURE() << "Goldbild ohne Szene: " << l.filename().string();
  }
}

}  // namespace
}  // namespace velmor::graphics
