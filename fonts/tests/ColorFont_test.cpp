/*
 * Builds small COLR and CPAL tables byte by byte, wraps them in a font and compares what ColorFont
 * reads with written-out expectations. A second test uses heavily overlapping records to check
 * that reading stops at a fixed limit. A third reads a font file once through ColorFont and once
 * through a Python script with fontTools, then demands equal layers and palettes; it is skipped
 * when the script yields no result. Colour values are compared exactly, so the expectations divide
 * bytes by 255.0 instead of using rounded decimals.
 */
#include "fonts/ColorFont.h"
#include "base/tests/Orte.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/Fehler.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Orakel.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;
using test::U16;
using test::U32;
using Ebenen = std::map<int, std::vector<ColorGlyphLayer>>;

// CPAL Version 0 aus Paletten mit gemeinsamen Farbsätzen: je Palette der Index des ersten Satzes.
Puffer Cpal(int eintraege, const std::vector<int>& ersteSaetze,
            const std::vector<std::array<int, 4>>& saetze) {
  Puffer c;
  U16(c, 0);
  U16(c, eintraege);
  U16(c, static_cast<int>(ersteSaetze.size()));
  // The number of records really written, independent of palettes times entries. This lets
  // palettes share records or point past the end.
  U16(c, static_cast<int>(saetze.size()));
  // Offset of the first colour record: 12 header bytes plus two per palette index, so 16 for two
  // palettes.
  U32(c, static_cast<std::uint32_t>(12 + 2 * ersteSaetze.size()));
  for (int e : ersteSaetze)
    U16(c, e);
  // Four bytes per record in the file's order blue, green, red, alpha; the caller passes them in
  // that order.
  for (const auto& s : saetze)
    test::Bytes(c, {s[0], s[1], s[2], s[3]});
  return c;
}

// COLR Version 0 aus (Basisglyphe, erste Ebene, Anzahl) und den Ebenensätzen (Glyphe, Palettenindex).
Puffer Colr(const std::vector<std::array<int, 3>>& basen, const std::vector<std::array<int, 2>>& ebenen,
            int ebenenAnzahl = -1) {
  Puffer c;
  U16(c, 0);
  U16(c, static_cast<int>(basen.size()));
  U32(c, 14);
  // Base glyph records start at 14 and take 6 bytes each, so with three of them the layers start
  // at 32.
  U32(c, static_cast<std::uint32_t>(14 + 6 * basen.size()));
  // A non-negative ebenenAnzahl makes the header announce a different number of layers than
  // follow, which the clipping case needs.
  U16(c, ebenenAnzahl < 0 ? static_cast<int>(ebenen.size()) : ebenenAnzahl);
  for (const auto& b : basen)
    for (int v : b)
      U16(c, v);
  for (const auto& e : ebenen)
    for (int v : e)
      U16(c, v);
  return c;
}

std::shared_ptr<const TrueTypeFont> Schrift(const std::map<std::string, Puffer>& tabellen) {
  return TrueTypeFont::Parse(test::BaueSchrift(tabellen, 10));
}

TEST(ColorFont, EbenenUndPaletten) {
  struct Fall {
    const char* name;
    std::map<std::string, Puffer> tabellen;
    bool istFarbe;
    Ebenen ebenen;
    std::vector<std::vector<ColorFont::Farbe>> paletten;
  };
  // In the second case glyph 7 first asks for layers 1 to 5, of which only layer 1 lies below the
  // announced 2; the later record (0, 1) then replaces that list with {1, 0}. In the third,
  // palette 0 starts at record 1: the bytes 255, 0, 0, 255 become R 0, G 0, B 1, A 1, and record 1
  // also serves as the second entry of palette 1. In the fourth, the start 60000 lies behind the
  // file's end, so one palette remains.
  const std::vector<Fall> faelle = {
      {"Farbsatz ist Blau, Grün, Rot, Alpha; 0xFFFF bleibt",
       {{"COLR", Colr({{{5, 0, 2}}}, {{{1, 0}, {2, 0xFFFF}}})},
        {"CPAL", Cpal(1, {0}, {{0x10, 0x20, 0x30, 0xFF}})}},
       true,
       {{5, {{1, 0}, {2, 0xFFFF}}}},
       {{{0x30 / 255.0, 0x20 / 255.0, 0x10 / 255.0, 1.0}}}},
      {"Ebenen enden bei numLayerRecords, spätere Basisglyphe ersetzt, unsortiert",
       {{"COLR", Colr({{{7, 1, 5}}, {{3, 0, 1}}, {{7, 0, 1}}}, {{{1, 0}, {2, 1}, {3, 2}}}, 2)}},
       false,
       {{3, {{1, 0}}}, {7, {{1, 0}}}},
       {}},
      {"Paletten teilen Farbsätze; ein Palettenindex ab numPalettes liest Palette 0",
       {{"COLR", Colr({}, {})},
        {"CPAL", Cpal(2, {1, 0}, {{0, 0, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 128}})}},
       true,
       {},
       {{{0, 0, 1, 1}, {0, 1, 0, 128 / 255.0}}, {{0, 0, 0, 0}, {0, 0, 1, 1}}}},
      {"Farbsätze jenseits der Datei: die Paletten davor bleiben",
       {{"CPAL", Cpal(1, {0, 60000}, {{1, 2, 3, 4}})}},
       false,
       {},
       {{{3 / 255.0, 2 / 255.0, 1 / 255.0, 4 / 255.0}}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto font = Schrift(f.tabellen);
    // Only the cases holding both COLR and CPAL expect true; either table alone does not make a
    // colour font.
    EXPECT_EQ(ColorFont::IsColor(font.get()), f.istFarbe);
    EXPECT_EQ(ColorFont::RawLayers(font.get()), f.ebenen);
    EXPECT_EQ(ColorFont::Palettes(font.get()), f.paletten);
  }
  EXPECT_THROW(ColorFont::IsColor(nullptr), base::ArgumentNullFehler);
  // One entry per palette, so palette 1 is just record 1: the bytes 5, 6, 7, 8 read as R 7, G 6, B
  // 5, A 8, each over 255.
  const auto font = Schrift({{"CPAL", Cpal(1, {0, 1}, {{1, 2, 3, 4}, {5, 6, 7, 8}})}});
  TableEntry cpal;
  // ReadPalette works on the whole font's bytes and therefore needs the table's offset within
  // them.
  font->TryGetTable("CPAL", cpal);
  EXPECT_EQ(ColorFont::ReadPalette(font->Bytes(), cpal.Offset, 1),
            (std::vector<ColorLayer>{{0, 7 / 255.0, 6 / 255.0, 5 / 255.0, 8 / 255.0}}));
  // Only palettes 0 and 1 exist; index 9 must fall back to palette 0 and not fail.
  EXPECT_EQ(ColorFont::ReadPalette(font->Bytes(), cpal.Offset, 9),
            ColorFont::ReadPalette(font->Bytes(), cpal.Offset, 0));

  std::ostringstream aus;
  aus << ColorGlyphLayer{3, 65535} << ' ' << ColorLayer{0, 1, 0.5, 0, 1};
  EXPECT_EQ(aus.str(),
            "ColorGlyphLayer { GlyphId = 3, PaletteIndex = 65535 } ColorLayer { GlyphId = 0, R = 1, G = 0.5, "
            "B = 0, A = 1 }");
}

TEST(ColorFont, UeberlappendeSaetzeKostenBudget) {
  // 65535 Paletten zu je 65535 Einträgen über denselben Farbsätzen und 65535 Basisglyphen über
  // denselben 65535 Ebenen: beides endet am Budget statt nach Milliarden Einträgen.
  std::vector<std::array<int, 4>> saetze(65535, {1, 2, 3, 255});
  // Every palette starts at record 0, so about 390 KB of table describe over four billion entries.
  const Puffer cpal = Cpal(65535, std::vector<int>(65535, 0), saetze);
  std::vector<std::array<int, 3>> basen;
  for (int b = 0; b < 65535; ++b)
    basen.push_back({b, 0, 65535});
  const Puffer colr = Colr(basen, std::vector<std::array<int, 2>>(65535, {1, 0}));
  const auto font = Schrift({{"COLR", colr}, {"CPAL", cpal}});
  const auto paletten = ColorFont::Palettes(font.get());
  // Each returned palette counts with its full 65535 entries; the 64-bit product keeps the
  // comparison from overflowing.
  EXPECT_LE(static_cast<std::int64_t>(paletten.size()) * 65535, ColorFont::kMaxEintraege);
  // The lower bound keeps the test from passing when the limit cuts everything off: at least 11
  // full palettes must come through.
  EXPECT_GT(paletten.size(), 10u);
  const auto ebenen = ColorFont::RawLayers(font.get());
  EXPECT_LE(static_cast<std::int64_t>(ebenen.size()) * 65535, ColorFont::kMaxEintraege);
  EXPECT_GT(ebenen.size(), 10u);
}

// Was fontTools aus der Testschrift liest: Zeilen "E Basis Glyphe Palette ..." und "P r g b a ...".
const char* kColr0Skript = R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
for name, ebenen in f['COLR'].ColorLayers.items():
    print('E', f.getGlyphID(name), *[f'{f.getGlyphID(e.name)} {e.colorID}' for e in ebenen])
for p in f['CPAL'].palettes:
    print('P', *[f'{c.red} {c.green} {c.blue} {c.alpha}' for c in p])
)";

TEST(ColorFont, TestschriftGegenFontTools) {
  const auto daten = test::LiesDatei(::velmor::base::test::Testdaten() / "colr0.ttf");
  ASSERT_TRUE(daten);
  const auto aus =
      test::FontTools(kColr0Skript, {(::velmor::base::test::Testdaten() / "colr0.ttf").string()});
  if (!aus)
    GTEST_SKIP() << "fontTools fehlt (Paket python3-fonttools).";
  Ebenen ebenen;
  std::vector<std::vector<ColorFont::Farbe>> paletten;
  std::istringstream zeilen(*aus);
  for (std::string zeile; std::getline(zeilen, zeile);) {
    // Drops the leading letter and the space, leaving only numbers to extract.
    std::istringstream z(zeile.substr(2));
    if (zeile[0] == 'E') {
      int basis, g, p;
      z >> basis;
      // The lookup creates the entry even if no pairs follow, so a base glyph without layers still
      // counts in the comparison.
      auto& liste = ebenen[basis];
      while (z >> g >> p)
        liste.push_back({g, p});
    } else {
      auto& palette = paletten.emplace_back();
      // Stops at the first incomplete group of four, which is the normal end of the line. Palettes
      // keep the order in which the script prints them.
      for (int r, g, b, a; z >> r >> g >> b >> a;)
        palette.push_back({r / 255.0, g / 255.0, b / 255.0, a / 255.0});
    }
  }
  // Parses the same file that the script opened by path, so both sides describe the same font.
  const auto font = TrueTypeFont::Parse(*daten);
  EXPECT_TRUE(ColorFont::IsColor(font.get()));
  EXPECT_EQ(ColorFont::RawLayers(font.get()), ebenen);
  EXPECT_EQ(ColorFont::Palettes(font.get()), paletten);
  // Was das Skript baute: A = 1 aus B, C und der Vordergrundfarbe über D.
  EXPECT_EQ(ebenen[1], (std::vector<ColorGlyphLayer>{{2, 0}, {3, 1}, {4, 0xFFFF}}));
  ASSERT_EQ(paletten.size(), 2u);
}

}  // namespace
}  // namespace velmor::fonts
