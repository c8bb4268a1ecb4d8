/*
 * Tests how Schrift turns colour glyphs into layers with brushes and into bitmaps placed in font
 * units. Small test fonts cover COLR versions 0 and 1 and sbix, while two installed fonts add a
 * real emoji font and one without colours. The static helpers for brushes, colour bytes and strike
 * choice are also checked directly with worked numbers. A layer with a null brush stands for the
 * text colour, and failed lookups must leave the caller's result empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "base/tests/Orte.h"
#include "fonts/ColorBitmapFont.h"
#include "fonts/tests/Schriftbau.h"
#include "text/Schrift.h"

namespace velmor::text {
namespace {

using graphics::Color;

// Gives null when the file cannot be read, so the tests check the pointer before using it.
std::shared_ptr<Schrift> Testschrift(const std::string& name) {
  const auto daten = fonts::test::LiesDatei(::velmor::base::test::Testdaten("fonts") / name);
  return daten ? Schrift::Laden(*daten) : nullptr;
}

// A null brush or one of another kind yields the default colour, so a wrong brush shows up as a
// mismatch instead of a crash.
Color Vollfarbe(const graphics::Farbebene& e) {
  auto* p = dynamic_cast<const graphics::SolidColorBrush*>(e.Pinsel.get());
  return p ? p->Color() : Color{};
}

TEST(SchriftFarbenTest, Colr0MitPalette0UndTextfarbe) {
  const auto s = Testschrift("colr0.ttf");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Farbart(), 1);
  // Starts with one stale layer: the size of 3 below proves that the call replaces the content
  // rather than appending to it.
  std::vector<graphics::Farbebene> ebenen{{}};
  ASSERT_TRUE(s->TryGetFarbebenen(1, ebenen));  // "A": B, C, D
  ASSERT_EQ(ebenen.size(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    std::shared_ptr<graphics::PathGeometry> umriss;
    ASSERT_TRUE(s->TryGetGlyphOutline(2 + i, umriss));
    // Compares pointers: the layer shares the outline object that the font hands out for glyphs 2,
    // 3 and 4.
    EXPECT_EQ(ebenen[i].Umriss, umriss);
    EXPECT_EQ(ebenen[i].Transform, graphics::Matrix::Identity());
  }
  EXPECT_EQ(Vollfarbe(ebenen[0]), Color::FromArgb(255, 0x30, 0x20, 0x10));
  EXPECT_EQ(Vollfarbe(ebenen[1]), Color::FromArgb(128, 0, 0, 255));
  EXPECT_EQ(ebenen[2].Pinsel, nullptr);         // 0xFFFF: die Farbe des Texts
  ASSERT_TRUE(s->TryGetFarbebenen(5, ebenen));  // "E": F in Weiss
  ASSERT_EQ(ebenen.size(), 1u);
  EXPECT_EQ(Vollfarbe(ebenen[0]), Color::FromArgb(255, 255, 255, 255));
  // Ohne Satz und ausserhalb der Schrift: leer.
  EXPECT_FALSE(s->TryGetFarbebenen(2, ebenen));
  // The vector still held the layer of "E", so failure has to clear it.
  EXPECT_TRUE(ebenen.empty());
  EXPECT_FALSE(s->TryGetFarbebenen(100000, ebenen));
  // Zweimal gefragt, dieselben Ebenen.
  std::vector<graphics::Farbebene> a, b;
  s->TryGetFarbebenen(1, a);
  s->TryGetFarbebenen(1, b);
  EXPECT_EQ(a, b);
}

TEST(SchriftFarbenTest, Colr1FarbgraphAlsEbenen) {
  const auto s = Testschrift("colr1.ttf");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Farbart(), 2);
  std::vector<graphics::Farbebene> e;
  // First glyph with a colour graph; the cases below count on from it.
  const std::uint32_t g1 = 27;
  ASSERT_TRUE(s->TryGetFarbebenen(g1, e));
  ASSERT_EQ(e.size(), 1u);
  EXPECT_NE(dynamic_cast<const graphics::LinearGradientBrush*>(e[0].Pinsel.get()), nullptr);

  ASSERT_TRUE(s->TryGetFarbebenen(g1 + 1, e));  // Mischung: Hintergrund B, dann C zu halbem Alpha
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(Vollfarbe(e[0]), Color::FromArgb(255, 0x30, 0x20, 0x10));
  // The palette colour has alpha 128, and half of that gives 64.
  EXPECT_EQ(Vollfarbe(e[1]), Color::FromArgb(64, 0, 0, 255));

  ASSERT_TRUE(s->TryGetFarbebenen(g1 + 2, e));  // Kreisverlauf mit einem weissen Stopp
  // A sweep gradient has no matching brush and falls back to a solid colour, as the SweepGradient
  // case further down shows.
  EXPECT_EQ(Vollfarbe(e[0]), Color::FromArgb(255, 255, 255, 255));

  ASSERT_TRUE(s->TryGetFarbebenen(g1 + 3, e));
  EXPECT_NE(dynamic_cast<const graphics::RadialGradientBrush*>(e[0].Pinsel.get()), nullptr);

  ASSERT_TRUE(s->TryGetFarbebenen(g1 + 5, e));  // Vollfarbe in der Farbe des Texts
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].Pinsel, nullptr);

  ASSERT_TRUE(s->TryGetFarbebenen(g1 + 6, e));  // verschoben um (10, 20)
  // The shift stays in the layer's transform; outline and brush are not moved themselves.
  EXPECT_EQ(e[0].Transform, graphics::Matrix::CreateTranslation(10, 20));
  EXPECT_EQ(Vollfarbe(e[0]), Color::FromArgb(128, 0, 0, 255));
}

TEST(SchriftFarbenTest, Colr1FaerbtGlyphenOhneFarbgraphMitSaetzenDerVersion0) {
  const auto quelle = Testschrift("colr1.ttf");
  ASSERT_NE(quelle, nullptr);
  // Ein Satz der Version 0 in der Tabelle der Version 1: "H" (8) als "I" (9) in Palettenfarbe 1.
  const fonts::ByteSpan alt = Schrift::Tabelle(*quelle->Font(), "COLR");
  // A copy, because the table of the loaded font is a view and this one is to be changed.
  fonts::test::Puffer colr(alt.begin(), alt.end());
  // The old length is where the new records will start, so it must be read before they are
  // appended.
  const auto ende = static_cast<std::uint32_t>(colr.size());
  // Fills the version 0 fields of the head: one base glyph at ende, one layer at ende + 6, since a
  // base glyph record takes six bytes.
  fonts::SchreibeU16(colr.data() + 2, 1);
  fonts::SchreibeU32(colr.data() + 4, ende);
  fonts::SchreibeU32(colr.data() + 8, ende + 6);
  fonts::SchreibeU16(colr.data() + 12, 1);
  // The first six bytes say glyph 8, first layer 0, one layer; the other four say glyph 9 in
  // palette colour 1.
  fonts::test::Bytes(colr, {0, 8, 0, 0, 0, 1, 0, 9, 0, 1});
  // Holds views into colr and the source font, so both must outlive the Write call.
  std::vector<fonts::SfntTable> tabellen;
  for (const auto& [tag, e] : quelle->Font()->Tables())
    tabellen.push_back({tag, tag == "COLR" ? fonts::ByteSpan(colr) : Schrift::Tabelle(*quelle->Font(), tag)});
  const auto s = Schrift::Laden(fonts::SfntWriter::Write(quelle->Font()->SfntVersion(), tabellen));
  ASSERT_EQ(s->Farbart(), 2);
  std::vector<graphics::Farbebene> e;
  ASSERT_TRUE(s->TryGetFarbebenen(8, e));
  ASSERT_EQ(e.size(), 1u);
  std::shared_ptr<graphics::PathGeometry> i;
  ASSERT_TRUE(s->TryGetGlyphOutline(9, i));
  EXPECT_EQ(e[0].Umriss, i);
  EXPECT_EQ(Vollfarbe(e[0]), Color::FromArgb(128, 0, 0, 255));
  // Glyph 28 has a colour graph of two layers, the mixture from the previous test; the added
  // version 0 record must not disturb it.
  ASSERT_TRUE(s->TryGetFarbebenen(28, e));  // der Farbgraph geht weiter vor
  EXPECT_EQ(e.size(), 2u);
}

TEST(SchriftFarbenTest, PinselAusFuellungen) {
  using Art = fonts::ColorV1FillKind;
  auto stopp = [](double o, double r, double g, double b) { return fonts::ColorV1Stop{o, r, g, b, 1}; };
  {
    fonts::ColorV1Fill f;
    // Unset coordinates are 0, which gives p0 (0, 0), p1 (100, 50) and p2 (0, 100).
    f.Kind = Art::LinearGradient, f.X1 = 100, f.Y1 = 50, f.Y2 = 100;
    f.Stops = {stopp(0, 1, 0, 0), stopp(1, 0, 0, 1)};
    auto pinsel = Schrift::Pinsel(f);
    auto* p = dynamic_cast<graphics::LinearGradientBrush*>(pinsel.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->StartPoint(), (graphics::Point{0, 0}));
    // p0→p2 runs straight up, so the perpendicular is the x axis, and projecting p1 onto it drops
    // the 50.
    EXPECT_EQ(p->EndPoint(), (graphics::Point{100, 0}));  // p1 auf die Senkrechte zu p0→p2
    // With p2 on p0 there is no direction to project onto, and p1 stays the end point.
    f.X2 = f.X0, f.Y2 = f.Y0;
    auto lin = Schrift::Pinsel(f);
    EXPECT_EQ(dynamic_cast<graphics::LinearGradientBrush*>(lin.get())->EndPoint(),
              (graphics::Point{100, 50}));
  }
  {
    fonts::ColorV1Fill f;
    // The brush has one circle, the outer one, so the inner radius moves into the stops: offset 0
    // becomes 20 / 100 = 0.2, and offset 1 becomes (20 + 80) / 100 = 1.
    f.Kind = Art::RadialGradient, f.X1 = 7, f.Y1 = 8, f.R0 = 20, f.R1 = 100;
    f.Stops = {stopp(0, 1, 0, 0), stopp(1, 0, 0, 1)};
    auto pinsel = Schrift::Pinsel(f);
    auto* p = dynamic_cast<graphics::RadialGradientBrush*>(pinsel.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Center(), (graphics::Point{7, 8}));
    EXPECT_EQ(p->RadiusX(), 100);
    EXPECT_EQ(p->RadiusY(), 100);
    ASSERT_EQ(p->Stops().size(), 2u);
    EXPECT_DOUBLE_EQ(p->Stops()[0].Offset, 0.2);
    EXPECT_DOUBLE_EQ(p->Stops()[1].Offset, 1);
  }
  {
    fonts::ColorV1Fill f;
    f.Kind = Art::SweepGradient;
    f.Stops = {stopp(0, 1, 0, 0), stopp(0.5, 0, 1, 0), stopp(1, 0, 0, 1)};
    auto pinsel = Schrift::Pinsel(f);
    // Of the three stops the middle one, green, is taken.
    EXPECT_EQ(dynamic_cast<graphics::SolidColorBrush*>(pinsel.get())->Color(),
              Color::FromArgb(255, 0, 255, 0));
    // Ein Verlauf ohne Stopps nimmt die flache Farbe.
    fonts::ColorV1Fill ohne;
    ohne.Kind = Art::LinearGradient, ohne.R = 1, ohne.A = 1, ohne.X1 = 10;
    auto ohnePinsel = Schrift::Pinsel(ohne);
    auto* lin = dynamic_cast<graphics::LinearGradientBrush*>(ohnePinsel.get());
    ASSERT_NE(lin, nullptr);
    // The flat colour becomes a single stop, so the brush remains a gradient.
    ASSERT_EQ(lin->Stops().size(), 1u);
    EXPECT_EQ(lin->Stops()[0].Color, Color::FromArgb(255, 255, 0, 0));
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    double anteil;
    int byte;
  };
  // Values outside 0 to 1 are clamped and NaN becomes 0. Halves go to the even neighbour: 0.5 ·
  // 255 = 127.5 gives 128, while a nominal 2.5 gives 2 and not 3.
  for (const Fall f : {Fall{1.5, 255}, Fall{nan, 0}, Fall{-0.1, 0}, Fall{0.5, 128}, Fall{0.502, 128},
                       Fall{1.0 / 255 * 2.5, 2}, Fall{1, 255}})
    EXPECT_EQ(Schrift::Byte(f.anteil), f.byte) << f.anteil;
  EXPECT_EQ(Schrift::Farbe(1, 0, 0, 1.5), Color::FromArgb(255, 255, 0, 0));
  // Alpha passes through the same conversion: NaN makes the colour fully transparent but leaves
  // red at 255.
  EXPECT_EQ(Schrift::Farbe(1, 0, 0, nan), Color::FromArgb(0, 255, 0, 0));
}

TEST(SchriftFarbenTest, StufenwahlUndSbixBilder) {
  const std::vector<int> stufen{20, 64, 136};
  struct Fall {
    double pixel;
    int stufe;
  };
  // Picks the smallest strike that is at least as large as the request, so images are scaled down
  // where possible: 48 takes 64, and 64.5 already takes 136. Beyond the largest, as with 300, the
  // last one has to do.
  for (const Fall f : {Fall{48, 64}, Fall{300, 136}, Fall{20, 20}, Fall{0, 20}, Fall{64.5, 136}})
    EXPECT_EQ(Schrift::Stufe(stufen, f.pixel), f.stufe) << f.pixel;
  // Without strikes the answer is 0.
  EXPECT_EQ(Schrift::Stufe({}, 10), 0);

  const auto s = Testschrift("sbix.ttf");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Stufen(), (std::vector<int>{20, 40}));
  EXPECT_EQ(s->Farbart(), 0);
  graphics::Farbbild bild;
  ASSERT_TRUE(s->TryGetFarbbild(1, bild, 10));  // Stufe 20, 4 × 4, je Pixel 50 Einheiten
  EXPECT_EQ(bild.Bild->PixelWidth(), 4);
  // An em of 1000 units over 20 pixels gives 50 units per pixel: 4 pixels are 200 wide, and the
  // image sits 1 pixel to the right and 2 below the baseline.
  EXPECT_EQ(bild.Lage, (graphics::Rect{50, -100, 200, 200}));
  ASSERT_TRUE(s->TryGetFarbbild(1, bild, 30));  // Stufe 40, 8 × 6, je Pixel 25 Einheiten
  EXPECT_EQ(bild.Bild->PixelWidth(), 8);
  // At 40 pixels per em a pixel is 25 units, so 8 × 6 pixels become 200 × 150.
  EXPECT_EQ(bild.Lage, (graphics::Rect{75, -25, 200, 150}));
  graphics::Farbbild nochmal;
  ASSERT_TRUE(s->TryGetFarbbild(1, nochmal, 40));
  EXPECT_EQ(nochmal.Bild, bild.Bild);              // einmal dekodiert
  ASSERT_TRUE(s->TryGetFarbbild(2, nochmal, 40));  // "B" verweist auf "A"
  EXPECT_EQ(nochmal.Lage, bild.Lage);
  EXPECT_FALSE(s->TryGetFarbbild(5, bild, 40));  // kein PNG
  // bild still held the image from strike 40, so a failed call must reset it.
  EXPECT_EQ(bild.Bild, nullptr);
  EXPECT_FALSE(s->TryGetFarbbild(6, bild, 40));  // JPEG ohne Daten
  EXPECT_FALSE(s->TryGetFarbbild(100000, bild, 40));
  EXPECT_TRUE(s->HatFarbbild(1));
}

TEST(SchriftFarbenTest, NotoColorEmojiBilderInSchrifteinheiten) {
  // Provides daten, or skips the test if the package is not installed.
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "NotoColorEmoji.ttf", "fonts-noto-color-emoji");
  const auto s = Schrift::Laden(daten);
  ASSERT_FALSE(s->Stufen().empty());
  // The request for 1000 pixels below is expected to end at the largest strike, so the raw bitmap
  // is read from that one for comparison.
  const int stufe = s->Stufen().back();
  EXPECT_EQ(Schrift::Stufe(s->Stufen(), 16), s->Stufen().front());
  const std::uint32_t lachen = static_cast<std::uint32_t>(s->Font()->GidForCodepoint(0x1F600));
  ASSERT_NE(lachen, 0u);
  EXPECT_TRUE(s->KannZeichnen(0x1F600));  // ohne Umriss, aber mit Bild
  EXPECT_FALSE(s->KannZeichnen(0x4E00));
  graphics::Farbbild bild;
  ASSERT_TRUE(s->TryGetFarbbild(lachen, bild, 1000));
  const auto b = fonts::ColorBitmapFont::TryGetGlyphBitmap(s->Font().get(), static_cast<int>(lachen), stufe);
  // Font units per bitmap pixel; size and position must all be scaled by this one factor.
  const double je = s->UnitsPerEm() / b.Ppem;
  EXPECT_EQ(bild.Bild->PixelWidth(), b.Width);
  EXPECT_DOUBLE_EQ(bild.Lage.Width, b.Width * je);
  EXPECT_DOUBLE_EQ(bild.Lage.Height, b.Height * je);
  EXPECT_DOUBLE_EQ(bild.Lage.X, b.Left * je);
  EXPECT_DOUBLE_EQ(bild.Lage.Y, b.Bottom * je);
  // Ein Emoji ist etwa ein Em gross und steht auf der Grundlinie bis unter sie.
  EXPECT_NEAR(bild.Lage.Height, s->UnitsPerEm(), s->UnitsPerEm() * 0.3);
  EXPECT_LT(bild.Lage.Y, 0);
  // Y is the lower edge and grows upwards, so the image must cross the baseline at 0.
  EXPECT_GT(bild.Lage.Y + bild.Lage.Height, 0);
}

TEST(SchriftFarbenTest, VieleThreadsSehenDieselbenEbenenUndBilder) {
  const auto colr = Testschrift("colr0.ttf"), sbix = Testschrift("sbix.ttf");
  ASSERT_TRUE(colr && sbix);
  // Sized before the threads start: each writes only its own element, which needs no lock as long
  // as the vectors do not grow.
  std::vector<std::vector<graphics::Farbebene>> ebenen(4);
  std::vector<std::shared_ptr<graphics::BitmapSource>> bilder(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (std::uint32_t g = 0; g < 8; ++g) {
        std::vector<graphics::Farbebene> e;
        colr->TryGetFarbebenen(g, e);
        if (g == 1)
          ebenen[t] = e;
        graphics::Farbbild b;
        if (sbix->TryGetFarbbild(g, b, 40) && g == 1)
          bilder[t] = b.Bild;
        // The answer does not matter here; the call just adds another query running in parallel.
        colr->KannZeichnen('A' + g);
      }
    });
  for (auto& t : threads)
    t.join();
  for (int t = 1; t < 4; ++t) {
    EXPECT_EQ(ebenen[t], ebenen[0]);
    // Compares pointers, so all threads must receive the same decoded image and not equal copies.
    EXPECT_EQ(bilder[t], bilder[0]);
  }
  EXPECT_EQ(ebenen[0].size(), 3u);
  EXPECT_NE(bilder[0], nullptr);
}

TEST(SchriftFarbenTest, SchriftOhneFarben) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "DejaVuSans.ttf", "fonts-dejavu-core");
  const auto s = Schrift::Laden(daten);
  EXPECT_EQ(s->Farbart(), 0);
  // Farbart 0 alone does not rule out colour, since the sbix font reports it too; here the strikes
  // are missing as well.
  EXPECT_TRUE(s->Stufen().empty());
  std::vector<graphics::Farbebene> ebenen;
  graphics::Farbbild bild;
  for (std::uint32_t g : {0u, 36u, 100u}) {
    EXPECT_FALSE(s->TryGetFarbebenen(g, ebenen));
    EXPECT_FALSE(s->TryGetFarbbild(g, bild, 20));
    EXPECT_FALSE(s->HatFarbbild(g));
  }
}

}  // namespace
}  // namespace velmor::text
