/*
 * Checks how PdfVektor turns recorded drawing commands into PDF content operators. The helper
 * Inhalt records commands through a DrawingContext, closes it and translates the list, and the
 * tests compare the resulting text in full or in part. Opacity, images, shadings, fonts, groups
 * and masks are requested from IPdfMittel; Mittelprotokoll answers with fixed names and embeds the
 * content of groups and masks in them, so a single string shows both levels.
 */
#include "documents/PdfVektor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "documents/PdfZahl.h"
#include "graphics/DrawingContext.h"
#include "text/Schrift.h"

namespace velmor::documents {
namespace {

using graphics::Color;
using graphics::DrawingContext;

// Schreibt jede Anfrage mit und antwortet mit festen Namen.
class Mittelprotokoll final : public IPdfMittel {
 public:
  std::vector<std::string> Aufrufe;
  std::string Bild(const std::shared_ptr<const graphics::BitmapSource>&) override { return Merke("Im1"); }
  std::string Deckkraft(double f, double s) override {
    // Formatted by Z, so an alpha of 128 / 255 = 0.50196 appears as 0.502 in the expected text.
    return Merke("Gs(" + PdfVektor::Z(f) + "," + PdfVektor::Z(s) + ")");
  }
  std::string Mischmodus(graphics::BlendMode m) override { return Merke("Bm" + std::to_string(int(m))); }
  std::string Verlauf(const std::shared_ptr<const graphics::GradientBrush>&,
                      std::optional<std::string>& a) override {
    // Set for any gradient, opaque or not, which is why the radial fill below expects /GsA gs.
    a = "GsA";
    return Merke("Sh1");
  }
  std::string Schrift(const std::shared_ptr<const fonts::TrueTypeFont>&) override { return Merke("F0"); }
  std::string Glyphe(const std::shared_ptr<const fonts::TrueTypeFont>&, std::uint32_t g,
                     std::string_view = {}, bool* = nullptr) override {
    return "<" + std::to_string(g) + ">";
  }
  std::string Gitter(const std::shared_ptr<const graphics::MeshGradientBrush>&) override {
    return Merke("Sh2");
  }
  std::string Maske(std::string inhalt, bool l) override {
    return Merke("Mk" + std::to_string(l) + "[" + inhalt + "]");
  }
  std::string Gruppe(std::string inhalt) override { return Merke("Fm[" + inhalt + "]"); }

 private:
  std::string Merke(std::string name) {
    Aufrufe.push_back(name);
    return name;
  }
};

std::string Inhalt(const std::function<void(DrawingContext&)>& zeichne,
                   Mittelprotokoll* protokoll = nullptr) {
  DrawingContext dc;
  zeichne(dc);
  Mittelprotokoll eigenes;
  std::string text;
  PdfVektor::Inhalt(text, *dc.Close(), protokoll ? *protokoll : eigenes);
  return text;
}

std::shared_ptr<graphics::PathGeometry> Dreieck(graphics::FillRule regel) {
  return std::make_shared<graphics::PathGeometry>(
      std::vector<graphics::PathVerb>{graphics::PathVerb::MoveTo, graphics::PathVerb::LineTo,
                                      graphics::PathVerb::LineTo, graphics::PathVerb::Close},
      std::vector<graphics::Point>{{10, 10}, {20, 10}, {20, 20}}, regel);
}

std::shared_ptr<graphics::Brush> Voll(Color c) {
  return std::make_shared<graphics::SolidColorBrush>(c);
}

TEST(PdfVektor, Zahlen) {
  // Values are rounded to four places and limited to 32 million either way; NaN and infinity give
  // 0, and -0 loses its sign. Exact halves go to the even digit: 0.03125 gives 0.0312 and 0.09375
  // gives 0.0938. 0.00015 has no exact binary form and lies just below the half, hence 0.0001.
  const std::pair<double, const char*> faelle[] = {{1.23456, "1.2346"},
                                                   {0.00004, "0"},
                                                   {-0.5, "-0.5"},
                                                   {1e20, "32000000"},
                                                   {-1e20, "-32000000"},
                                                   {NAN, "0"},
                                                   {INFINITY, "0"},
                                                   {-0.0, "0"},
                                                   {-0.00004, "0"},
                                                   {2.5, "2.5"},
                                                   {12345.67891, "12345.6789"},
                                                   {0.1 + 0.2, "0.3"},
                                                   {100, "100"},
                                                   {-7, "-7"},
                                                   {0.00015, "0.0001"},
                                                   {0.03125, "0.0312"},
                                                   {0.09375, "0.0938"}};
  for (const auto& [wert, text] : faelle)
    EXPECT_EQ(PdfVektor::Z(wert), text) << wert;

  // Die Ziffern aus der ganzen Zahl gleichen der Formatierung der C-Bibliothek für jeden Wert.
  std::mt19937_64 zufall(70);
  // The fixed seed repeats the same values in every run; the scale spans 10^-5 to 10^6.
  for (int i = 0; i < 200000; ++i) {
    const double skala = std::pow(10.0, static_cast<double>(zufall() % 12) - 5);
    double x = (static_cast<double>(zufall() % 2000001) - 1000000) / 1000000.0 * skala;
    // Every fourth value is a multiple of 1/20000; odd multiples such as 3/20000 = 0.00015 sit on
    // or right beside a rounding half, where two methods are likeliest to differ. The cast to
    // signed comes first, as an unsigned subtraction would wrap below zero.
    if (i % 4 == 0)
      x = static_cast<double>(static_cast<long long>(zufall() % 200000001) - 100000000) / 20000.0;
    const double gerundet = std::clamp(RundeVierStellen(x), -32000000.0, 32000000.0);
    std::string schnell, genau;
    HaengeVierStellenAn(schnell, gerundet);
    HaengeVierStellenGenauAn(genau, gerundet);
    ASSERT_EQ(schnell, genau) << x;
  }
}

TEST(PdfVektor, FlaechenStricheUndKlammern) {
  Mittelprotokoll leer;
  EXPECT_EQ(PdfVektor::Seite(*graphics::DrawingList::Empty(), leer, 841.8898),
            "0.75 0 0 -0.75 0 841.8898 cm\n");

  // The q and Q around a shape keep its colour from leaking into the next one. An opaque fill
  // writes no gs.
  const char* rot = "q 1 0 0 rg\n10 10 m\n20 10 l\n20 20 l\nh\nf Q\n";
  EXPECT_EQ(Inhalt([](DrawingContext& dc) {
              dc.DrawGeometry(Voll({255, 255, 0, 0}), nullptr, Dreieck(graphics::FillRule::Nonzero));
            }),
            rot);
  EXPECT_EQ(Inhalt([](DrawingContext& dc) {
              dc.DrawGeometry(Voll({255, 255, 0, 0}), nullptr, Dreieck(graphics::FillRule::EvenOdd));
            }),
            "q 1 0 0 rg\n10 10 m\n20 10 l\n20 20 l\nh\nf* Q\n");
  EXPECT_EQ(Inhalt([](DrawingContext& dc) {
              dc.DrawGeometry(Voll({128, 255, 0, 0}), nullptr, Dreieck(graphics::FillRule::Nonzero));
            }),
            "q /Gs(0.502,1) gs 1 0 0 rg\n10 10 m\n20 10 l\n20 20 l\nh\nf Q\n");
  // A fully transparent brush writes nothing at all, not even q and Q.
  EXPECT_EQ(Inhalt([](DrawingContext& dc) {
              dc.DrawGeometry(Voll({0, 255, 0, 0}), nullptr, Dreieck(graphics::FillRule::Nonzero));
            }),
            "");

  EXPECT_EQ(Inhalt([](DrawingContext& dc) {
              dc.PushTransform(graphics::Matrix::CreateTranslation(5, 5));
              dc.DrawGeometry(Voll({255, 255, 0, 0}), nullptr, Dreieck(graphics::FillRule::Nonzero));
              dc.Pop();
            }),
            std::string("q 1 0 0 1 5 5 cm\n") + rot + "Q\n");

  // Eine Quadratische wird kubisch, ein Stift mit Muster und Farbe zieht.
  const auto quad = std::make_shared<graphics::PathGeometry>(
      std::vector<graphics::PathVerb>{graphics::PathVerb::MoveTo, graphics::PathVerb::QuadraticTo},
      std::vector<graphics::Point>{{0, 0}, {3, 3}, {6, 0}}, graphics::FillRule::Nonzero);
  // Dash lengths and offset are multiples of the pen width: with width 2 the pattern becomes 4 0 2
  // and the offset 0.5 becomes 1.
  const std::vector<double> muster{2, 0, 1};
  const auto stift = std::make_shared<graphics::Pen>(
      Voll({51, 0, 255, 0}), 2, 4, graphics::PenLineCap::Square, graphics::PenLineJoin::Bevel, 0.5, muster);
  // The cubic control points lie two thirds of the way from each end to the quadratic one: from
  // (0,0) towards (3,3) gives (2,2), from (6,0) gives (4,2).
  EXPECT_EQ(Inhalt([&](DrawingContext& dc) { dc.DrawGeometry(nullptr, stift, quad); }),
            "q /Gs(1,0.2) gs 2 w 2 J 2 j 4 M [4 0 2] 1 d 0 1 0 RG\n0 0 m\n2 2 4 2 6 0 c\nS Q\n");
  // A dash of 0.01 units is dropped and the line drawn solid: no d operator appears.
  const std::vector<double> winzig{0.01};
  const auto fein = std::make_shared<graphics::Pen>(Voll({255, 0, 0, 0}), 1, 10, graphics::PenLineCap::Round,
                                                    graphics::PenLineJoin::Round, 0, winzig);
  EXPECT_EQ(Inhalt([&](DrawingContext& dc) { dc.DrawGeometry(nullptr, fein, quad); }),
            "q 1 w 1 J 1 j 10 M 0 0 0 RG\n0 0 m\n2 2 4 2 6 0 c\nS Q\n");

  // 2049 Clips: die letzte Klammer schreibt nichts, auch nicht ihr Ende.
  const std::string tief = Inhalt([](DrawingContext& dc) {
    for (int i = 0; i < 2049; ++i)
      dc.PushClip(graphics::Rect{0, 0, 10, 10});
    for (int i = 0; i < 2049; ++i)
      dc.Pop();
  });
  // The counts must match: a Q from the innermost Pop would close a bracket that belongs to an
  // outer clip.
  EXPECT_EQ(std::count(tief.begin(), tief.end(), 'q'), 2048);
  EXPECT_EQ(std::count(tief.begin(), tief.end(), 'Q'), 2048);
  EXPECT_NE(tief.find(" n\nq "), std::string::npos);

  // Ein Pop ohne Push fällt weg, offene Klammern schliesst das Ende.
  auto liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingCommand push, pop;
  push.Kind = graphics::DrawingCommandKind::PushTransform;
  push.Transform = graphics::Matrix::CreateScale(2, 2);
  pop.Kind = graphics::DrawingCommandKind::Pop;
  // Filled by hand, with the Pop first and the push left open. The one Q in the result comes from
  // the end of the list, not from the Pop.
  liste->Uebernimm(std::vector<graphics::DrawingCommand>{pop, push});
  std::string text;
  PdfVektor::Inhalt(text, *liste, leer);
  EXPECT_EQ(text, "q 2 0 0 2 0 0 cm\nQ\n");
}

TEST(PdfVektor, GruppenBilderUndVerlaeufe) {
  Mittelprotokoll p;
  // The group's content goes into a form that is painted once at 0.5, so overlapping shapes inside
  // would not show through one another. The triangle itself keeps full opacity.
  EXPECT_EQ(Inhalt(
                [](DrawingContext& dc) {
                  dc.PushOpacity(0.5);
                  dc.DrawGeometry(Voll({255, 255, 0, 0}), nullptr, Dreieck(graphics::FillRule::Nonzero));
                  dc.Pop();
                },
                &p),
            "q /Gs(0.5,0.5) gs /Fm[q 1 0 0 rg\n10 10 m\n20 10 l\n20 20 l\nh\nf Q\n] Do Q\n");
  // Normal mode still makes a group, with a neutral opacity state in place of a blend name; even
  // an empty group is drawn.
  EXPECT_EQ(Inhalt([](DrawingContext& dc) {
              dc.PushBlendMode(graphics::BlendMode::Normal);
              dc.Pop();
            }),
            "q /Gs(1,1) gs /Fm[] Do Q\n");
  EXPECT_EQ(Inhalt([](DrawingContext& dc) {
              dc.PushBlendMode(graphics::BlendMode::Multiply);
              dc.Pop();
            }),
            "q /Bm1 gs /Fm[] Do Q\n");
  EXPECT_EQ(Inhalt([](DrawingContext& dc) {
              DrawingContext innen;
              innen.DrawGeometry(Voll({255, 255, 255, 255}), nullptr, Dreieck(graphics::FillRule::Nonzero));
              // The mask has a drawing list of its own, translated into separate content; the 1 in
              // Mk1 stands for Luminosity.
              dc.PushOpacityMask(std::make_shared<graphics::OpacityMask>(
                  graphics::OpacityMask{innen.Close(), graphics::OpacityMaskKind::Luminosity}));
              dc.Pop();
            }),
            "q /Mk1[q 1 1 1 rg\n10 10 m\n20 10 l\n20 20 l\nh\nf Q\n] gs /Fm[] Do Q\n");

  const auto bild = graphics::BitmapSource::Create(1, 1, std::vector<std::uint32_t>{0xFF000000}, 96, 96);
  // The first matrix maps the unit square to the target rectangle. The second flips it, because
  // PDF puts an image's first row at the top of the unit square while y grows downward here.
  EXPECT_EQ(Inhalt([&](DrawingContext& dc) {
              dc.DrawImage(bild, graphics::Rect{10, 20, 100, 50}, {});
            }),
            "q 100 0 0 50 10 20 cm 1 0 0 -1 0 1 cm /Im1 Do Q\n");

  const std::vector<graphics::GradientStop> stopps{{0, {255, 255, 0, 0}}, {1, {0, 0, 0, 255}}};
  const auto radial =
      std::make_shared<graphics::RadialGradientBrush>(stopps, graphics::Point{50, 40}, 20, 10);
  // The sh operator paints the whole clip area and takes no path, so the triangle becomes a clip
  // first; EvenOdd shows up as W*. The unit circle is then stretched to radii 20 and 10 around
  // (50,40).
  EXPECT_EQ(Inhalt([&](DrawingContext& dc) {
              dc.DrawGeometry(radial, nullptr, Dreieck(graphics::FillRule::EvenOdd));
            }),
            "q 10 10 m\n20 10 l\n20 20 l\nh\nW* n /GsA gs 20 0 0 10 50 40 cm /Sh1 sh Q\n");
  const std::vector<graphics::MeshTriangle> dreiecke{{{0, 0}, {255, 1, 2, 3}, {1, 0}, {}, {0, 1}, {}}};
  const auto gitter = std::make_shared<graphics::MeshGradientBrush>(dreiecke);
  // Mesh corners are already in drawing coordinates, so no cm is written before sh.
  EXPECT_EQ(Inhalt([&](DrawingContext& dc) {
              dc.DrawGeometry(gitter, nullptr, Dreieck(graphics::FillRule::Nonzero));
            }),
            "q 10 10 m\n20 10 l\n20 20 l\nh\nW n /Sh2 sh Q\n");
  // Farbe reduces a brush to one colour: the first corner of a mesh, the first stop of a gradient,
  // the default for null.
  EXPECT_EQ(PdfVektor::Farbe(gitter.get()), (Color{255, 1, 2, 3}));
  EXPECT_EQ(PdfVektor::Farbe(radial.get()), (Color{255, 255, 0, 0}));
  EXPECT_EQ(PdfVektor::Farbe(nullptr), Color{});
}

TEST(PdfVektor, GlyphenAlsTextUndAlsUmriss) {
  std::ifstream ein("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!ein)
    GTEST_SKIP() << "fonts-dejavu-core fehlt";
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(ein),
                                        std::istreambuf_iterator<char>()};
  const auto schrift = text::Schrift::Laden(bytes);
  const std::vector<std::uint32_t> ids{36, 37};
  const std::vector<graphics::Point> stellen{{0, 0}, {7.5, 0}};
  const auto lauf = std::make_shared<graphics::GlyphRun>(schrift, ids, stellen, 12, 10, 20);
  // The -1 turns glyphs upright again, since the page matrix flips y. Each glyph gets an absolute
  // position, the run's origin plus its own offset: 10 + 7.5 is 17.5.
  EXPECT_EQ(Inhalt([&](DrawingContext& dc) {
              dc.DrawGlyphRun(Voll({255, 0, 0, 255}), lauf);
            }),
            "q 0 0 1 rg BT /F0 12 Tf\n1 0 0 -1 10 20 Tm <36> Tj\n1 0 0 -1 17.5 20 Tm <37> Tj\nET Q\n");
  const std::vector<graphics::GradientStop> stopps{{0, {255, 255, 0, 0}}, {1, {255, 0, 0, 255}}};
  const auto verlauf =
      std::make_shared<graphics::LinearGradientBrush>(stopps, graphics::Point{0, 0}, graphics::Point{10, 0});
  const std::string umriss = Inhalt([&](DrawingContext& dc) { dc.DrawGlyphRun(verlauf, lauf); });
  // With a gradient brush the run is drawn as outlines in font units; this factor scales them to
  // size 12.
  const double s = 12.0 / schrift->UnitsPerEm();
  EXPECT_EQ(umriss.find("q " + PdfVektor::Z(s) + " 0 0 " + PdfVektor::Z(-s) + " 10 20 cm\nq "), 0u) << umriss;
  std::size_t bloecke = 0;
  // Each glyph closes its shading bracket and then its matrix bracket, so two glyphs give two
  // hits.
  for (std::size_t p = 0; (p = umriss.find(" sh Q\nQ\n", p)) != std::string::npos; ++p)
    ++bloecke;
  EXPECT_EQ(bloecke, 2u);
  // Outlines are clipped by the nonzero rule; even-odd would punch holes where contours overlap.
  EXPECT_EQ(umriss.find("W* n"), std::string::npos);
}

}  // namespace
}  // namespace velmor::documents
