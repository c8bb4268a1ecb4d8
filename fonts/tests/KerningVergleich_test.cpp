// Unterschneidung echter Schriften gegen zwei zweite Meinungen: die GPOS-Paare gegen hb-shape mit
// nur "kern" eingeschaltet, die kern-Paare gegen FT_Get_Kerning auf einer Kopie ohne GPOS.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "base/TempOrdner.h"
#include "fonts/GlyphKerning.h"
#include "fonts/SfntWriter.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Orakel.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

// A font file to look up by name; the package name serves only the message shown when the file is
// absent.
struct Schrift {
  const char* datei;
  const char* paket;
};
const Schrift kSchriften[] = {{"DejaVuSans.ttf", "fonts-dejavu-core"},
                              {"LiberationSans-Regular.ttf", "fonts-liberation2"},
                              {"FreeSans.ttf", "fonts-freefont-ttf"}};

// Druckbares ASCII, die Buchstaben von Latin-1 und Kyrillisch (FreeSans unterschneidet nur dort).
std::u16string Zeichen() {
  // The three ranges give 94 + 64 + 64 = 222 characters, so a test that pairs each with each goes
  // through 49284 pairs.
  std::u16string z;
  for (char16_t c = 0x21; c < 0x7F; ++c)
    z += c;
  for (char16_t c = 0xC0; c <= 0xFF; ++c)
    z += c;
  for (char16_t c = 0x410; c <= 0x44F; ++c)
    z += c;
  return z;
}

// Alle anderen Merkmale aus, die hb-shape für Latein einschaltet.
const char* kNurKern =
    "--features=-ccmp,-locl,-liga,-clig,-calt,-rlig,-rclt,-mark,-mkmk,-dist,-curs,-rvrn,-ltra,-ltrm,-frac,-"
    "numr,-"
    "dnom,kern";

// Writes one pair of characters per line, lets hb-shape shape the file and compares line i of its
// output with paare[i]. That only works as long as the text and paare grow together.
TEST(KerningVergleich, GposGegenHbShape) {
  for (const Schrift& s : kSchriften) {
    SCOPED_TRACE(s.datei);
    const auto pfad = test::FindeSchrift(s.datei);
    if (!pfad)
      GTEST_SKIP() << "Schrift " << s.datei << " fehlt (Paket " << s.paket << ").";
    const auto font = TrueTypeFont::Parse(*test::LiesDatei(*pfad));
    const GlyphKerning* kerning = font->Kerning();
    ASSERT_NE(kerning, nullptr);

    const std::u16string zeichen = Zeichen();
    std::string text;
    std::vector<std::pair<int, int>> paare;
    for (char16_t a : zeichen)
      for (char16_t b : zeichen) {
        const int ga = font->GidForCodepoint(a), gb = font->GidForCodepoint(b);
        // Glyph 0 means the font lacks the character. Such a pair is left out of both the text and
        // paare, so their numbering stays the same.
        if (ga == 0 || gb == 0)
          continue;
        paare.push_back({ga, gb});
        for (char16_t c : {a, b}) {
          if (c < 0x80) {
            text += static_cast<char>(c);
          } else {
            // Two-byte UTF-8: 0x410 becomes 0xD0 0x90, the upper five bits in the first byte and
            // the lower six in the second.
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
          }  // alle Zeichen liegen unter U+0800
        }
        text += '\n';
      }
    base::TempOrdner ordner("kerning");
    const auto datei = ordner.Pfad() / "paare.txt";
    test::SchreibeDatei(datei, text);
    const auto aus = test::FuehreAus(
        "hb-shape", {kNurKern, "--no-glyph-names", "--text-file=" + datei.string(), pfad->string()});
    if (!aus)
      GTEST_SKIP() << "hb-shape fehlt (Paket libharfbuzz-bin).";
    std::istringstream zeilen(*aus);
    std::string zeile;
    // Wendet HarfBuzz die kern-Tabelle an (Skripte ohne GPOS-kern), teilt es den Wert zwischen
    // Vorschub der ersten und Versatz der zweiten Glyphe; der Abstand ist die Summe.
    const std::regex muster(R"(^\[(\d+)=0(?:@[-\d]+,[-\d]+)?\+(-?\d+)\|(\d+)=1(?:@(-?\d+),-?\d+)?\+)");
    std::size_t i = 0, verglichen = 0, mitWert = 0;
    for (; std::getline(zeilen, zeile) && i < paare.size(); ++i) {
      // Group 1 is the first glyph and 2 its advance, 3 is the second glyph and 4 its horizontal
      // offset, if one is printed. A line that doesn't match still advances i in the loop head, so
      // the lines after it stay paired correctly.
      std::smatch m;
      if (!std::regex_search(zeile, m, muster))
        continue;  // Eine Schrift, die das Paar anders zerlegt, vergleicht hier nichts.
      const int a = std::stoi(m[1]), b = std::stoi(m[3]);
      ASSERT_EQ(a, paare[i].first) << zeile;
      ASSERT_EQ(b, paare[i].second) << zeile;
      // The kerning is what the shaped advance differs from the plain one, plus the offset of the
      // second glyph. With a plain advance of 1350, a shaped one of 1300 and an offset of -20 it
      // is -70.
      const int hb = std::stoi(m[2]) - font->AdvanceWidth(a) + (m[4].matched ? std::stoi(m[4]) : 0);
      EXPECT_EQ(kerning->Between(a, b), hb) << "Glyphen " << a << ", " << b;
      ++verglichen;
      mitWert += hb != 0;
    }
    // These three checks keep the comparison from passing on nothing: every pair got a line, more
    // than nine tenths of the lines matched the pattern, and over 100 pairs have a value other
    // than 0.
    EXPECT_EQ(i, paare.size());
    EXPECT_GT(verglichen, paare.size() * 9 / 10);
    EXPECT_GT(mitWert, 100u);
  }
}

// Between sucht über dichte Klassenfelder; der einfache Weg über die Datensätze muss dasselbe geben.
int EinfacherWeg(const GlyphKerning& k, int a, int b) {
  // Single pairs come before class tables, and 0 counts as "no value", so the search goes on. The
  // same holds for a zero cell below: the first class table with a nonzero cell decides.
  if (const int wert = k.PairValue(a, b); wert != 0)
    return wert;
  for (const GlyphKerning::ClassPairs& c : k.Classes()) {
    if (!c.Coverage.contains(a))
      continue;
    const auto k1 = c.Class1.find(a), k2 = c.Class2.find(b);
    // A glyph that its class table doesn't list belongs to class 0, which has a row or column of
    // its own in the matrix.
    const int klasse1 = k1 == c.Class1.end() ? 0 : k1->second,
              klasse2 = k2 == c.Class2.end() ? 0 : k2->second;
    // Class numbers come from the font and can exceed the announced counts, and a table may have
    // no cells at all; both are sorted out before Values is indexed.
    if (klasse1 >= c.Class1Count || klasse2 >= c.Class2Count || c.Values.empty())
      continue;
    if (const int wert = c.Values[klasse1][klasse2]; wert != 0)
      return wert;
  }
  return 0;
}

TEST(KerningVergleich, BetweenGleichtDemEinfachenWeg) {
  for (const Schrift& s :
       {kSchriften[0], kSchriften[1], kSchriften[2], Schrift{"NotoSans-Regular.ttf", "fonts-noto-core"}}) {
    SCOPED_TRACE(s.datei);
    const auto pfad = test::FindeSchrift(s.datei);
    if (!pfad)
      GTEST_SKIP() << "Schrift " << s.datei << " fehlt (Paket " << s.paket << ").";
    const auto font = TrueTypeFont::Parse(*test::LiesDatei(*pfad));
    const GlyphKerning* k = font->Kerning();
    ASSERT_NE(k, nullptr);
    std::size_t mitWert = 0;
    // Die Glyphen der Vergleichszeichen und die ersten 300 Glyphen, jede mit jeder.
    std::vector<int> glyphen;
    // Characters without a glyph add glyph 0, and glyphs may appear twice; that only repeats
    // comparisons. With 300 further glyphs this makes 522 * 522 = 272484 pairs per font.
    for (char16_t c : Zeichen())
      glyphen.push_back(font->GidForCodepoint(c));
    for (int g = 0; g < std::min(font->GlyphCount(), 300); ++g)
      glyphen.push_back(g);
    for (int a : glyphen)
      for (int b : glyphen) {
        const int wert = k->Between(a, b);
        // ASSERT ends the test at the first difference, where EXPECT could print a message for
        // each of the many pairs.
        ASSERT_EQ(wert, EinfacherWeg(*k, a, b)) << a << ", " << b;
        mitWert += wert != 0;
      }
    EXPECT_GT(mitWert, 100u);
  }
}

TEST(KerningVergleich, KernGegenFreeType) {
  FT_Library bibliothek;
  ASSERT_EQ(FT_Init_FreeType(&bibliothek), 0);
  for (const Schrift& s : kSchriften) {
    SCOPED_TRACE(s.datei);
    const auto pfad = test::FindeSchrift(s.datei);
    if (!pfad)
      GTEST_SKIP() << "Schrift " << s.datei << " fehlt (Paket " << s.paket << ").";
    const auto original = TrueTypeFont::Parse(*test::LiesDatei(*pfad));
    // Leaving out GPOS makes the kern table the only source for Kerning, the same table
    // FT_Get_Kerning reads. The entries are subspans of original's bytes, so original has to live
    // until Write has built the copy.
    std::vector<SfntTable> tabellen;
    for (const auto& [tag, e] : original->Tables())
      if (tag != "GPOS")
        tabellen.push_back({tag, original->Bytes().subspan(e.Offset, e.Length)});
    const std::vector<std::uint8_t> kopie = SfntWriter::Write(0x00010000, tabellen);
    const auto font = TrueTypeFont::Parse(kopie);
    const GlyphKerning* kerning = font->Kerning();
    ASSERT_NE(kerning, nullptr);

    FT_Face face;
    // FreeType doesn't copy the memory it is given, so kopie must stay alive and unchanged until
    // FT_Done_Face.
    ASSERT_EQ(FT_New_Memory_Face(bibliothek, kopie.data(), static_cast<FT_Long>(kopie.size()), 0, &face), 0);
    ASSERT_TRUE(FT_HAS_KERNING(face));
    std::size_t mitWert = 0;
    const std::u16string zeichen = Zeichen();
    for (char16_t a : zeichen)
      for (char16_t b : zeichen) {
        const int ga = font->GidForCodepoint(a), gb = font->GidForCodepoint(b);
        FT_Vector v;
        // FT_KERNING_UNSCALED returns font units, the unit of Between, and needs no size set on
        // the face. Characters without a glyph aren't skipped here; both sides are asked about
        // glyph 0.
        ASSERT_EQ(FT_Get_Kerning(face, ga, gb, FT_KERNING_UNSCALED, &v), 0);
        EXPECT_EQ(kerning->Between(ga, gb), v.x) << "Glyphen " << ga << ", " << gb;
        mitWert += v.x != 0;
      }
    EXPECT_GT(mitWert, 100u);
    // The face goes before kopie leaves scope at the end of the iteration, and the library after
    // the loop, once no face is open.
    FT_Done_Face(face);
  }
  FT_Done_FreeType(bibliothek);
}

}  // namespace
}  // namespace velmor::fonts
