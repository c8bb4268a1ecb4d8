/*
 * Checks which embedded colour image a font lookup returns, for CBDT with CBLC and for sbix. Bild
 * packs one glyph record, Cbdt joins such records into a pair of tables with matching offsets, and
 * the finished font is parsed and asked for a glyph at a size. In the tables built here the images
 * are plain words, so a wrong strike or index entry shows up as the wrong word. The emoji test
 * takes its expected values from fontTools instead.
 */
#include "fonts/ColorBitmapFont.h"
#include "base/tests/Orte.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <sstream>

#include "base/Fehler.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Orakel.h"
#include "fonts/tests/Schriftbau.h"
#include "graphics/Bilddatei.h"
#include "graphics/BitmapSource.h"

namespace velmor::fonts {
namespace {

using test::Puffer;
using test::U16;
using test::U32;

// Ein Bild einer Indexteiltabelle: Format 17/18 mit Metriken, 19 ohne; der Inhalt steht für PNG.
Puffer Bild(int format, int breite, int hoehe, int x, int y, int vorschub, const std::string& inhalt) {
  Puffer b;
  // The mask turns a negative bearing into its byte, -1 into 255, which a reader has to take as
  // signed. Format 19 passes both branches and starts at once with the length.
  if (format == 17)
    test::Bytes(b, {hoehe, breite, x & 0xFF, y & 0xFF, vorschub});
  if (format == 18)
    test::Bytes(b, {hoehe, breite, x & 0xFF, y & 0xFF, vorschub, 0, 0, 0});
  U32(b, static_cast<std::uint32_t>(inhalt.size()));
  b.insert(b.end(), inhalt.begin(), inhalt.end());
  return b;
}

// One index subtable for the glyphs erste to letzte, both included. In formats 1 to 3 a record's
// place in bilder is its glyph's place in that range; format 4 may leave the list empty, as only
// its header is written.
struct IndexTeil {
  int erste, letzte, indexFormat, bildFormat;
  std::vector<Puffer> bilder;        // je Glyphe; Format 2: alle gleich lang
  std::array<int, 4> metriken = {};  // Format 2: Höhe, Breite, x, y
};
struct Stufe {
  int ppemX, ppemY, start, ende;
  std::vector<IndexTeil> teile;
};

// Image bytes go straight into cbdt, while index arrays and subtables gather in felder, because
// they must follow the strike records. Their offsets can still be written early: the number of
// strikes is known and each record takes 48 bytes.
std::map<std::string, Puffer> Cbdt(const std::vector<Stufe>& stufen) {
  Puffer cbdt, cblc;
  U32(cbdt, 0x00030000);
  U32(cblc, 0x00030000);
  U32(cblc, static_cast<std::uint32_t>(stufen.size()));
  Puffer felder;
  for (const Stufe& s : stufen) {
    // Counted from the start of CBLC: 8 bytes of header, all strike records, then whatever earlier
    // strikes put into felder. With four strikes the first array lies at 8 + 48 * 4 = 200.
    const std::size_t feld = 8 + 48 * stufen.size() + felder.size();
    Puffer satz(48, 0);
    SchreibeU32(satz.data(), static_cast<std::uint32_t>(feld));
    SchreibeU32(satz.data() + 8, static_cast<std::uint32_t>(s.teile.size()));
    SchreibeU16(satz.data() + 40, static_cast<std::uint32_t>(s.start));
    SchreibeU16(satz.data() + 42, static_cast<std::uint32_t>(s.ende));
    satz[44] = static_cast<std::uint8_t>(s.ppemX);
    satz[45] = static_cast<std::uint8_t>(s.ppemY);
    cblc.insert(cblc.end(), satz.begin(), satz.end());
    Puffer eintraege, koepfe;
    for (const IndexTeil& t : s.teile) {
      U16(eintraege, t.erste);
      U16(eintraege, t.letzte);
      // Counted from this strike's array, not from the table. The array takes 8 bytes per subtable
      // and koepfe must follow it directly, so with two subtables the first starts at 16.
      U32(eintraege, static_cast<std::uint32_t>(8 * s.teile.size() + koepfe.size()));
      U16(koepfe, t.indexFormat);
      U16(koepfe, t.bildFormat);
      U32(koepfe, static_cast<std::uint32_t>(cbdt.size()));
      if (t.indexFormat == 2) {
        U32(koepfe, static_cast<std::uint32_t>(t.bilder[0].size()));
        test::Bytes(koepfe,
                    {t.metriken[0], t.metriken[1], t.metriken[2] & 0xFF, t.metriken[3] & 0xFF, 0, 0, 0, 0});
      }
      std::uint32_t stelle = 0;
      for (const Puffer& b : t.bilder) {
        if (t.indexFormat == 1)
          U32(koepfe, stelle);
        else if (t.indexFormat == 3)
          U16(koepfe, static_cast<int>(stelle));
        stelle += static_cast<std::uint32_t>(b.size());
        cbdt.insert(cbdt.end(), b.begin(), b.end());
      }
      // One offset more than there are images: a length is the distance to the next entry, so the
      // last glyph needs an end. Two records of 16 bytes give 0, 16, 32.
      if (t.indexFormat == 1)
        U32(koepfe, stelle);
      else if (t.indexFormat == 3)
        U16(koepfe, static_cast<int>(stelle));
    }
    felder.insert(felder.end(), eintraege.begin(), eintraege.end());
    felder.insert(felder.end(), koepfe.begin(), koepfe.end());
  }
  cblc.insert(cblc.end(), felder.begin(), felder.end());
  return {{"CBLC", cblc}, {"CBDT", cbdt}};
}

std::string Inhalt(const GlyphBitmap& b) {
  return std::string(b.Png.begin(), b.Png.end());
}

TEST(ColorBitmapFont, CbdtStufenwahlUndFormate) {
  const Puffer b1 = Bild(17, 10, 12, -1, 9, 11, "zwanzig"), b2 = Bild(18, 20, 24, 2, 20, 22, "vierzig");
  // Glyph 4 combines image format 19 with index format 1, so its metrics are stored nowhere and
  // its word must not be returned. The words of glyphs 5 and 6 are equally long because index
  // format 2 stores a single size, here 4 + 8 = 12 bytes.
  auto tabellen = Cbdt({
      {20, 20, 1, 9, {{1, 3, 1, 17, {b1, b1, b1}}, {4, 4, 1, 19, {Bild(19, 0, 0, 0, 0, 0, "falsch")}}}},
      {40,
       40,
       1,
       9,
       {{1, 1, 3, 18, {b2}},
        {2, 2, 4, 17, {}},  // Format 4 entscheidet ohne Bild, auch vor der nächsten Teiltabelle
        {2, 3, 1, 17, {b1, b1}},
        {5,
         6,
         2,
         19,
         {Bild(19, 0, 0, 0, 0, 0, "neunzehn"), Bild(19, 0, 0, 0, 0, 0, "NEUNZEHN")},
         {7, 6, -2, 5}}}},
      {109, 110, 1, 9, {{3, 3, 1, 17, {Bild(17, 1, 1, 0, 0, 1, "gross")}}}},
      {40, 40, 8, 8, {{8, 8, 1, 17, {Bild(17, 1, 1, 0, 0, 1, "doppelt")}}}},
  });
  const auto font = TrueTypeFont::Parse(test::BaueSchrift(tabellen, 12));
  bool ausCbdt = false;
  // The list holds whole numbers without repeats: 109 and 110 average to 109.5 and appear as 109,
  // and the second strike of 40 adds nothing. The lookup itself reports 109.5.
  EXPECT_EQ(ColorBitmapFont::StrikePpems(font.get(), &ausCbdt), (std::vector<int>{20, 40, 109}));
  EXPECT_TRUE(ausCbdt);
  EXPECT_TRUE(ColorBitmapFont::IsColorBitmap(font.get()));

  struct Fall {
    int glyphe;
    double groesse;
    std::string inhalt;  // leer: kein Bild
    double ppem;
  };
  // The nearest strike that has the glyph wins. Glyph 3 at 100 is 9.5 away from 109.5 but 60 from
  // 40; at 30 it is 10 away from both 20 and 40, and the earlier strike is taken. Glyph 8 is
  // absent from the first strike of 40 and comes from the second.
  const Fall faelle[] = {
      {1, 40, "vierzig", 40}, {1, 22, "zwanzig", 20},   {2, 40, "zwanzig", 20},  // 40 ohne Bild: dann 20
      {3, 40, "zwanzig", 40}, {3, 100, "gross", 109.5}, {3, 30, "zwanzig", 20},  // gleicher Abstand: Tabelle
      {4, 20, "", 0},         {5, 40, "neunzehn", 40},  {6, 40, "NEUNZEHN", 40},
      {8, 40, "doppelt", 40}, {9, 40, "", 0},           {0, 40, "", 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "Glyphe " << f.glyphe << ", Größe " << f.groesse);
    const GlyphBitmap b = ColorBitmapFont::TryGetGlyphBitmap(font.get(), f.glyphe, f.groesse);
    EXPECT_EQ(b.Found, !f.inhalt.empty());
    EXPECT_EQ(Inhalt(b), f.inhalt);
    EXPECT_EQ(b.Ppem, f.ppem);
  }
  const GlyphBitmap klein = ColorBitmapFont::TryGetGlyphBitmap(font.get(), 1, 20);
  EXPECT_EQ(klein.Width, 10);
  EXPECT_EQ(klein.Height, 12);
  EXPECT_EQ(klein.Left, -1);
  // The stored y is the upper edge above the baseline, so the lower edge is y minus height, here
  // -3.
  EXPECT_EQ(klein.Bottom, 9 - 12);
  EXPECT_EQ(klein.Advance, 11);
  const GlyphBitmap neunzehn = ColorBitmapFont::TryGetGlyphBitmap(font.get(), 6, 40);
  EXPECT_EQ((std::array{neunzehn.Width, neunzehn.Height, neunzehn.Left, neunzehn.Bottom, neunzehn.Advance}),
            (std::array{6, 7, -2, 5 - 7, 0}));

  // Abgeschnitten: nichts, kein Fehler; ohne Schrift der Argumentfehler.
  Puffer kaputt = test::BaueSchrift(tabellen, 12);
  // Parse may refuse the shortened data with FormatFehler or accept it; an exception of another
  // type would escape the catch and fail the test.
  for (std::size_t n : {kaputt.size() / 2, kaputt.size() - 40}) {
    Puffer teil(kaputt.begin(), kaputt.begin() + static_cast<std::ptrdiff_t>(n));
    try {
      const auto f = TrueTypeFont::Parse(teil);
      ColorBitmapFont::StrikePpems(f.get());
      for (int g = 0; g < 12; ++g)
        ColorBitmapFont::TryGetGlyphBitmap(f.get(), g, 40);
    } catch (const base::FormatFehler&) {
    }
  }
  EXPECT_THROW(ColorBitmapFont::TryGetGlyphBitmap(nullptr, 1, 20), base::ArgumentNullFehler);
  EXPECT_THROW(ColorBitmapFont::IsColorBitmap(nullptr), base::ArgumentNullFehler);
}

std::shared_ptr<const TrueTypeFont> Testschrift(const char* name) {
  const auto daten = test::LiesDatei(::velmor::base::test::Testdaten() / name);
  return daten ? TrueTypeFont::Parse(*daten) : nullptr;
}

TEST(ColorBitmapFont, SbixVerweiseUndVorrangVonCbdt) {
  // Aus tools/baue-farbschriften.py: Stufen 20 und 40; A = 1 in beiden, B verweist auf A, C und D
  // aufeinander, E ist kein PNG, F ein JPEG.
  const auto font = Testschrift("sbix.ttf");
  ASSERT_NE(font, nullptr);
  // Starts with the opposite of the expected value, so the check also fails if StrikePpems leaves
  // it unwritten.
  bool ausCbdt = true;
  EXPECT_EQ(ColorBitmapFont::StrikePpems(font.get(), &ausCbdt), (std::vector<int>{20, 40}));
  EXPECT_FALSE(ausCbdt);
  struct Fall {
    int glyphe;
    double groesse;
    bool gefunden;
    std::array<int, 4> lage;  // Breite, Höhe, links, unten
    double ppem;
  };
  // Glyph 2 at size 20 is served from strike 40 with the same position as glyph 1 there, so the
  // reference is followed within the strike that was found. NaN has no usable distance to a strike
  // and must still give a result, here from strike 20.
  const Fall faelle[] = {{1, 40, true, {8, 6, 3, -1}, 40},
                         {1, 21, true, {4, 4, 1, -2}, 20},
                         {1, std::nan(""), true, {4, 4, 1, -2}, 20},
                         {2, 20, true, {8, 6, 3, -1}, 40},
                         {3, 40, false, {}, 0},
                         {5, 40, false, {}, 0},
                         {6, 40, false, {}, 0},
                         {7, 40, false, {}, 0},
                         {99, 40, false, {}, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "Glyphe " << f.glyphe);
    const GlyphBitmap b = ColorBitmapFont::TryGetGlyphBitmap(font.get(), f.glyphe, f.groesse);
    ASSERT_EQ(b.Found, f.gefunden);
    if (!f.gefunden) {
      // Comparing the whole value shows that a failed lookup leaves no size or ppem behind from a
      // strike it tried.
      EXPECT_EQ(b, GlyphBitmap{});
      continue;
    }
    EXPECT_EQ((std::array{b.Width, b.Height, b.Left, b.Bottom}), f.lage);
    EXPECT_EQ(b.Ppem, f.ppem);
    const auto bild = graphics::Bilddatei::Dekodiere(b.Png);
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->PixelWidth(), b.Width);
  }

  // Dieselbe Schrift mit einer CBDT-Stufe nur für Glyphe 2: CBDT zuerst, sbix für den Rest.
  std::map<std::string, Puffer> tabellen =
      Cbdt({{40, 40, 2, 2, {{2, 2, 1, 17, {Bild(17, 1, 1, 0, 0, 1, "cbdt")}}}}});
  for (const auto& [tag, e] : font->Tables())
    if (!tabellen.contains(tag))
      tabellen[tag] = Puffer(font->Bytes().begin() + e.Offset, font->Bytes().begin() + e.Offset + e.Length);
  std::vector<SfntTable> liste;
  for (const auto& [tag, daten] : tabellen)
    liste.push_back({tag, daten});
  const auto beide = TrueTypeFont::Parse(SfntWriter::Write(0x00010000, liste));
  // The sbix strikes are not merged into this list, although glyph 1 is still served from sbix.
  EXPECT_EQ(ColorBitmapFont::StrikePpems(beide.get()), (std::vector<int>{40}));
  EXPECT_EQ(Inhalt(ColorBitmapFont::TryGetGlyphBitmap(beide.get(), 2, 40)), "cbdt");
  EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(beide.get(), 1, 40).Width, 8);
}

// Je Glyphe der ersten Stufe: Glyphe, Breite, Höhe, BearingX, BearingY, Vorschub, Länge und CRC-32
// der PNG-Bytes.
const char* kEmojiSkript = R"(
import sys, zlib
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
s = f['CBLC'].strikes[0].bitmapSizeTable
print(s.ppemX, s.ppemY)
for name, b in f['CBDT'].strikeData[0].items():
    m = b.metrics
    print(f.getGlyphID(name), m.width, m.height, m.BearingX, m.BearingY, m.Advance, len(b.imageData), zlib.crc32(b.imageData))
)";

TEST(ColorBitmapFont, NotoColorEmojiGegenFontTools) {
  const auto pfad = test::FindeSchrift("NotoColorEmoji.ttf");
  if (!pfad)
    GTEST_SKIP() << "Schrift NotoColorEmoji.ttf fehlt (Paket fonts-noto-color-emoji).";
  const auto aus = test::FontTools(kEmojiSkript, {pfad->string()});
  if (!aus)
    GTEST_SKIP() << "fontTools fehlt (Paket python3-fonttools).";
  const auto font = TrueTypeFont::Parse(*test::LiesDatei(*pfad));
  std::istringstream zeilen(*aus);
  int ppemX, ppemY;
  zeilen >> ppemX >> ppemY;
  // Integer division drops a half just as StrikePpems does, while Ppem below keeps it. The single
  // element also ensures that the strike read by the script is the one the lookup uses, whatever
  // size is asked for.
  EXPECT_EQ(ColorBitmapFont::StrikePpems(font.get()), (std::vector<int>{(ppemX + ppemY) / 2}));
  int glyphe, breite, hoehe, x, y, vorschub;
  std::size_t laenge, anzahl = 0;
  unsigned long crc;
  while (zeilen >> glyphe >> breite >> hoehe >> x >> y >> vorschub >> laenge >> crc) {
    SCOPED_TRACE(testing::Message() << "Glyphe " << glyphe);
    const GlyphBitmap b = ColorBitmapFont::TryGetGlyphBitmap(font.get(), glyphe, 20);
    ASSERT_TRUE(b.Found);
    EXPECT_EQ((std::array{b.Width, b.Height, b.Left, b.Bottom, b.Advance}),
              (std::array{breite, hoehe, x, y - hoehe, vorschub}));
    EXPECT_EQ(b.Ppem, (ppemX + ppemY) / 2.0);
    ASSERT_EQ(b.Png.size(), laenge);
    EXPECT_EQ(crc32(0, b.Png.data(), static_cast<uInt>(b.Png.size())), crc);
    if (anzahl++ % 500 == 0) {
      const auto bild = graphics::Bilddatei::Dekodiere(b.Png);
      ASSERT_NE(bild, nullptr);
      EXPECT_EQ(bild->PixelWidth(), b.Width);
      EXPECT_EQ(bild->PixelHeight(), b.Height);
    }
  }
  // Without this the test would pass if the script printed only its first line, since the loop
  // would never run.
  EXPECT_GT(anzahl, 3000u);
  EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(font.get(), 0, 109).Found);
}

}  // namespace
}  // namespace velmor::fonts
