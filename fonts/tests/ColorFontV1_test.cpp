/*
 * Checks how the paint graph of a COLR version 1 table is flattened into layers of glyph, fill,
 * transform and blend mode. The first two tests read prepared fonts and compare with layers
 * written out by hand, or change one field in the bytes. The hostile graphs are put together by
 * Colr1 and Cpal1, with paints given as raw bytes. The last test exercises transforms, deltas and
 * the text form without a font.
 */
#include "fonts/ColorFontV1.h"
#include "base/tests/Orte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "base/Fehler.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;
using test::U16;
using test::U32;

std::shared_ptr<const TrueTypeFont> Testschrift(const char* name) {
  return TrueTypeFont::Parse(*test::LiesDatei(::velmor::base::test::Testdaten() / name));
}

// Gleitkommawerte aus Winkeln: auf 1e-9 gerundet vergleichen.
void Runde(double& v) {
  // A tiny negative value such as -1e-12 rounds to -0.0. That equals 0 in a comparison but keeps
  // its sign, so the assignment below replaces it with a plain 0.
  v = std::round(v * 1e9) / 1e9;
  if (v == 0)
    v = 0;
}
std::vector<ColorV1Layer> Gerundet(std::vector<ColorV1Layer> ebenen) {
  for (ColorV1Layer& e : ebenen) {
    for (double* v : {&e.Transform.XX, &e.Transform.YX, &e.Transform.XY, &e.Transform.YY, &e.Transform.Dx,
                      &e.Transform.Dy, &e.Fill.X0, &e.Fill.Y0, &e.Fill.X1, &e.Fill.Y1, &e.Fill.X2, &e.Fill.Y2,
                      &e.Fill.R0, &e.Fill.R1, &e.Fill.A})
      Runde(*v);
    for (ColorV1Stop& s : e.Fill.Stops) {
      Runde(s.Offset);
      Runde(s.A);
    }
  }
  return ebenen;
}

// The extra alpha goes into A alone; R, G and B are not multiplied by it. A has to be set because
// it defaults to 0, while Kind and Extend already default to Solid and Pad.
ColorV1Fill Voll(const ColorLayer& c, double alpha) {
  ColorV1Fill f;
  f.R = c.R;
  f.G = c.G;
  f.B = c.B;
  f.A = c.A * alpha;
  return f;
}

ColorV1Stop Stopp(double offset, const ColorLayer& c, double alpha) {
  return {offset, c.R, c.G, c.B, c.A * alpha};
}

TEST(ColorFontV1, TestschriftFlachgelegt) {
  // Die Glyphen aus tools/baue-farbschriften.py: A = 1, B = 2, ...; g1 = 27, ..., g9 = 35.
  const auto font = Testschrift("colr1.ttf");
  ASSERT_TRUE(ColorFontV1::IsColorV1(font.get()));
  TableEntry cpal;
  ASSERT_TRUE(font->TryGetTable("CPAL", cpal));
  const std::vector<ColorLayer> p = ColorFont::ReadPalette(font->Bytes(), cpal.Offset, 0);
  ASSERT_EQ(p.size(), 3u);
  const ColorV1Affine eins;
  const auto mode = ColorV1CompositeMode::SrcOver;

  ColorV1Fill linear;
  linear.Kind = ColorV1FillKind::LinearGradient;
  linear.A = 1;
  // A transform below the glyph is worked into the fill and leaves the layer's own transform at
  // identity: (100, 0) turns into (0, 100), and (0, 100) into (-100, 0).
  linear.X1 = 0, linear.Y1 = 100, linear.X2 = -100, linear.Y2 = 0;  // um 90° gedreht
  linear.Stops = {Stopp(0, p[0], 1), Stopp(1, p[1], 0.5)};
  linear.Extend = ColorV1Extend::Repeat;

  ColorV1Fill sweep;
  sweep.Kind = ColorV1FillKind::SweepGradient;
  sweep.A = 1;
  // A stored angle v becomes (v + 1) * 180 degrees, so 0 gives 180 and 1 gives 360.
  sweep.X0 = 10, sweep.Y0 = 20, sweep.X1 = 180, sweep.Y1 = 360;  // gespeichert 0 und 1
  sweep.Stops = {Stopp(0, p[2], 1)};

  ColorV1Fill radial;
  radial.Kind = ColorV1FillKind::RadialGradient;
  radial.A = 1;
  // Centres and radii take the same factor: 10 and 20 become 15 and 30, radii 5 and 50 become 7.5
  // and 75.
  radial.X0 = 15, radial.X1 = 30, radial.R0 = 7.5, radial.R1 = 75;  // gleichmäßig × 1,5
  radial.Stops = {Stopp(0, p[0], 1)};
  radial.Extend = ColorV1Extend::Reflect;

  ColorV1Fill vorder;
  vorder.A = 0.5;
  vorder.Foreground = true;

  struct Fall {
    const char* name;
    int glyphe;
    std::vector<double> koordinaten;
    std::vector<ColorV1Layer> erwartet;
  };
  std::vector<Fall> faelle = {
      {"Drehung im Verlauf, Ebene untransformiert", 27, {}, {{2, linear, eins, mode}}},
      {"Verbund: Hintergrund mit SrcOver, Quelle mit Multiply",
       28,
       {},
       {{2, Voll(p[0], 1), eins, mode}, {3, Voll(p[1], 0.5), eins, ColorV1CompositeMode::Multiply}}},
      {"Kreisverlauf: Winkel in Grad", 29, {}, {{2, sweep, eins, mode}}},
      {"Radialverlauf unter Skalierung", 30, {}, {{2, radial, eins, mode}}},
      {"Vordergrundfarbe", 32, {}, {{4, vorder, eins, mode}}},
      {"variable Farben ohne Koordinaten: die gespeicherten Werte",
       33,
       {},
       {{5, Voll(p[1], 1), {1, 0, 0, 1, 10, 20}, mode}}},
      {"variable Farben bei wght 0,5", 33, {0.5}, {{5, Voll(p[1], 0.75), {1, 0, 0, 1, 30, 10}, mode}}},
      {"Scherung über Verschiebung", 35, {}, {{7, Voll(p[2], 1), {1, 0, -1, 1, -1, 6}, mode}}},
      {"ohne Farbgraph", 1, {}, {}},
  };
  // Variabler Radialverlauf: Einträge 3 bis 7 der Abbildung in Region (0, 1, 1), Eintrag 7 (und 8,
  // jenseits des Endes) im zweiten Block mit 300 in (-1, -1, 0) und 70000 in (0, 0.5, 1).
  for (double k : {0.0, 0.5, -0.5}) {
    const double s = k > 0 ? k : 0;
    // At 0.5 the region (0, 0.5, 1) is at its peak and gives the full 70000, a delta that does not
    // fit in 16 bits. At -0.5 only (-1, -1, 0) applies, by half, which makes 150 of 300.
    const double weit = k == 0.5 ? 70000 : k == -0.5 ? 150 : 0;
    ColorV1Fill f;
    f.Kind = ColorV1FillKind::RadialGradient;
    f.A = 1;
    f.X0 = 10 * s, f.Y0 = 0, f.R0 = 10 + 5 * s, f.X1 = 100 + 20 * s, f.Y1 = weit, f.R1 = 20 + weit;
    // Offset and alpha are stored in steps of 1/16384, so their deltas are divided by that. The
    // sum is not limited to 1: with 70000 the offset comes to about 4.52.
    f.Stops = {{0.25 + weit / 16384, p[2].R, p[2].G, p[2].B, p[2].A * (1 + weit / 16384)}};
    faelle.push_back({"variabler Radialverlauf", 34, {k}, {{6, f, eins, mode}}});
  }
  for (Fall& f : faelle) {
    // The 9 only labels cases without coordinates in the trace; it is never passed on as a
    // coordinate.
    SCOPED_TRACE(testing::Message() << f.name << " " << (f.koordinaten.empty() ? 9 : f.koordinaten[0]));
    EXPECT_EQ(Gerundet(ColorFontV1::Layers(font.get(), f.glyphe, 0, f.koordinaten)), Gerundet(f.erwartet));
  }

  // Eine Farbglyphe, die sich selbst nennt: 16 Ebenen, dann endet die Stufe 32; kein Fehler.
  const auto kreis = ColorFontV1::Layers(font.get(), 31);
  EXPECT_EQ(kreis.size(), 16u);
  EXPECT_EQ(kreis.front(), (ColorV1Layer{2, Voll(p[0], 1), eins, mode}));
  // Palette 1, und ein Index ab numPalettes liest Palette 0.
  const std::vector<ColorLayer> p1 = ColorFont::ReadPalette(font->Bytes(), cpal.Offset, 1);
  EXPECT_EQ(ColorFontV1::Layers(font.get(), 35, 1)[0].Fill, Voll(p1[2], 1));
  EXPECT_EQ(ColorFontV1::Layers(font.get(), 35, 7), ColorFontV1::Layers(font.get(), 35, 0));

  // Version 0 und fehlendes CPAL geben nichts; ohne Schrift der Argumentfehler.
  EXPECT_FALSE(ColorFontV1::IsColorV1(Testschrift("colr0.ttf").get()));
  EXPECT_TRUE(ColorFontV1::Layers(Testschrift("colr0.ttf").get(), 1).empty());
  std::vector<SfntTable> ohneCpal;
  for (const auto& [tag, e] : font->Tables())
    if (tag != "CPAL")
      ohneCpal.push_back({tag, font->Bytes().subspan(e.Offset, e.Length)});
  EXPECT_TRUE(
      ColorFontV1::Layers(TrueTypeFont::Parse(SfntWriter::Write(0x00010000, ohneCpal)).get(), 27).empty());
  EXPECT_THROW(ColorFontV1::Layers(nullptr, 1), base::ArgumentNullFehler);
  EXPECT_THROW(ColorFontV1::IsColorV1(nullptr), base::ArgumentNullFehler);
}

TEST(ColorFontV1, UnbekanntesSpeicherformatGehtAnDenAufrufer) {
  auto daten = *test::LiesDatei(::velmor::base::test::Testdaten() / "colr1.ttf");
  const auto font = TrueTypeFont::Parse(daten);
  TableEntry colr;
  font->TryGetTable("COLR", colr);
  // The four bytes at 30 in the COLR header hold the offset of the variation store, counted from
  // the table start, and the store begins with its format number. The changed font must still
  // parse, because the second Parse stands outside the try block; the error is due only when
  // Layers needs a delta.
  SchreibeU16(daten.data() + colr.Offset + LeseU32(daten.data() + colr.Offset + 30), 2);
  const auto kaputt = TrueTypeFont::Parse(daten);
  try {
    ColorFontV1::Layers(kaputt.get(), 33, 0, std::vector<double>{0.5});
    ADD_FAILURE() << "kein Fehler";
  } catch (const base::FormatFehler& f) {
    EXPECT_EQ(f.Meldung(), "ItemVariationStore: unbekanntes Format 2.");
  }
  // Ohne Koordinaten wird der Speicher nicht gelesen.
  EXPECT_EQ(ColorFontV1::Layers(kaputt.get(), 33).size(), 1u);
}

// Ein COLR Version 1 von Hand: Glyphe 1 malt paint; die LayerList hält die Offsets ebenen, alle
// relativ zum Anfang von farben. Alles relativ zum Tabellenanfang gerechnet.
Puffer Colr1(const Puffer& farben, std::size_t paint, const std::vector<std::size_t>& ebenen) {
  // The 34 header bytes are followed by the glyph list (4 + 2 + 4 bytes), the layer list and the
  // paints. Each list counts its offsets from its own start, hence the subtractions. With 255
  // layers liste is 44 and anfang 1068, so paint 0 is stored as 1034 and a layer at 6 as 1030.
  Puffer c(34, 0);
  SchreibeU16(c.data(), 1);
  SchreibeU32(c.data() + 14, 34);
  U32(c, 1);
  U16(c, 1);
  const std::size_t liste = 34 + 10;
  const std::size_t anfang = liste + 4 + 4 * ebenen.size();
  U32(c, static_cast<std::uint32_t>(anfang + paint - 34));
  SchreibeU32(c.data() + 18, static_cast<std::uint32_t>(liste));
  U32(c, static_cast<std::uint32_t>(ebenen.size()));
  for (std::size_t e : ebenen)
    U32(c, static_cast<std::uint32_t>(anfang + e - liste));
  c.insert(c.end(), farben.begin(), farben.end());
  return c;
}

Puffer Cpal1() {
  Puffer c;
  U16(c, 0);
  U16(c, 1);
  U16(c, 1);
  U16(c, 1);
  // The colour records follow 12 header bytes and one 2-byte palette index, so they start at 14.
  U32(c, 14);
  U16(c, 0);
  // The order is blue, green, red, alpha: an opaque red, which the budget test expects as R = 1.
  test::Bytes(c, {0, 0, 255, 255});
  return c;
}

TEST(ColorFontV1, FeindlicheGraphenEndenAmBudget) {
  // 255 Ebenen, die alle wieder dieselbe PaintColrLayers nennen, bis auf die letzte, eine
  // PaintGlyph: ohne Grenze 255^32 Besuche.
  Puffer farben;
  test::Bytes(farben, {1, 255, 0, 0, 0, 0});                   // 0: PaintColrLayers(255, ab 0)
  test::Bytes(farben, {10, 0, 0, 6, 0, 2, 2, 0, 0, 0x40, 0});  // 6: PaintGlyph(2) → PaintSolid(0, 1)
  std::vector<std::size_t> ebenen(254, 0);
  ebenen.push_back(6);
  auto font =
      TrueTypeFont::Parse(test::BaueSchrift({{"COLR", Colr1(farben, 0, ebenen)}, {"CPAL", Cpal1()}}, 4));
  auto ergebnis = ColorFontV1::Layers(font.get(), 1);
  // Running out of budget is not an error: the layers found up to then are returned.
  EXPECT_GT(ergebnis.size(), 0u);
  EXPECT_LT(ergebnis.size(), static_cast<std::size_t>(ColorFontV1::kMaxBesuche));
  EXPECT_EQ(ergebnis[0].Fill.R, 1);

  // 255 PaintGlyph-Ebenen, alle über denselben Verlauf mit 65535 Farbstopps: die Stopps zählen mit.
  farben.clear();
  test::Bytes(farben, {1, 255, 0, 0, 0, 0});                               // 0: PaintColrLayers(255, ab 0)
  test::Bytes(farben, {10, 0, 0, 6, 0, 2});                                // 6: PaintGlyph(2) → 12
  test::Bytes(farben, {4, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // 12: linear, Linie bei 28
  test::Bytes(farben, {0, 0xFF, 0xFF});
  farben.resize(farben.size() + 6 * 65535, 0);
  font = TrueTypeFont::Parse(test::BaueSchrift(
      {{"COLR", Colr1(farben, 0, std::vector<std::size_t>(255, 6))}, {"CPAL", Cpal1()}}, 4));
  ergebnis = ColorFontV1::Layers(font.get(), 1);
  EXPECT_LE(ergebnis.size() * 65535, static_cast<std::size_t>(ColorFontV1::kMaxBesuche));
  // Three layers cost 3 * 65535 = 196605 stops and fit the budget; a fourth would bring 262140 and
  // is left out. The layers that are returned keep their full list of stops.
  EXPECT_EQ(ergebnis.size(), 3u);
  ASSERT_FALSE(ergebnis.empty());
  EXPECT_EQ(ergebnis[0].Fill.Stops.size(), 65535u);
}

TEST(ColorFontV1, AbbildungenUndTextform) {
  const ColorV1Affine a{2, 0, 0, 3, 1, 1}, b{1, 0, 0, 1, 5, 7};
  // The right-hand transform acts first: b takes (1, 1) to (6, 8), and a takes that to (2 * 6 + 1,
  // 3 * 8 + 1) = (13, 25).
  const ColorV1Affine ab = ColorFontV1::Compose(a, b);
  EXPECT_EQ(ab.Apply(1, 1), a.Apply(b.Apply(1, 1).first, b.Apply(1, 1).second));
  EXPECT_DOUBLE_EQ(a.MeanScale(), std::sqrt(6.0));

  // Ohne Speicher oder mit der Basis 0xFFFFFFFF ist jedes Delta 0, was der Speicher auch hält.
  const std::vector<double> halb = {0.5};
  ColorFontV1::Context k({}, {}, halb);
  EXPECT_EQ(k.Delta(0, 0), 0);
  k.Store.emplace();
  k.Store->Regions = {{{0, 1, 1}}};
  k.Store->Data = {{{0}, {{100}, {-40}}}};
  // Row 1 holds -40, and at coordinate 0.5 the region (0, 1, 1) counts half, which gives -20.
  EXPECT_EQ(k.Delta(0, 1), -20);
  EXPECT_EQ(k.Delta(0xFFFFFFFF, 0), 0);
  // The base has to be tested before the offset is added. In 32 bits 0xFFFFFFFF + 1 wraps to 0,
  // which would read row 0 and return 50.
  EXPECT_EQ(k.Delta(0xFFFFFFFF, 1), 0);
  std::ostringstream aus;
  aus << ColorV1Layer{3, {}, {}, ColorV1CompositeMode::Multiply};
  EXPECT_EQ(
      aus.str(),
      "ColorV1Layer { GlyphId = 3, Fill = ColorV1Fill { Kind = Solid, R = 0, G = 0, B = 0, A = 0, X0 = 0, Y0 "
      "= "
      "0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, R0 = 0, R1 = 0, Stops = [], Extend = Pad, Foreground = false }, "
      "Transform = ColorV1Affine { XX = 1, YX = 0, XY = 0, YY = 1, Dx = 0, Dy = 0 }, BlendMode = Multiply }");
}

}  // namespace
}  // namespace velmor::fonts
