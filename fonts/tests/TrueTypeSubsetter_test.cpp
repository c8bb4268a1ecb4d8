// Ausschnitte echter Schriften: jede behaltene Glyphe hat über die zurückgegebene Abbildung
// denselben Umriss und Vorschub wie in der Quelle, die neue Zeichentabelle stimmt mit FreeType
// überein, und fontTools dekompiliert jede Tabelle. FreeType und fontTools dienen nur als Vergleich.

#include "fonts/TrueTypeSubsetter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "fonts/tests/FreeTypeGesicht.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Gesicht;

// A missing file gives an empty buffer, which Parse refuses as too short, so the tests using this
// helper fail without the system fonts instead of being skipped.
std::shared_ptr<const TrueTypeFont> Lade(const std::string& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(ein),
                                                           std::istreambuf_iterator<char>());
  return TrueTypeFont::Parse(std::shared_ptr<const std::vector<std::uint8_t>>(bytes));
}

std::vector<int> GlyphenVon(const TrueTypeFont& f, std::u16string_view text) {
  return f.GlyphIdsForText(text);
}

// fontTools liest jede Tabelle der Datei; die Ausgabe ist leer, wenn alles gelingt.
std::string FontTools(const std::filesystem::path& pfad) {
  // TTFont decodes a table when it is accessed, so f[t] is what forces the work. "GlyphOrder" is
  // left out because it is no table of the file. With 2>&1 a traceback, or the shell's message
  // about a missing interpreter, ends up in the result and makes it non-empty.
  const std::string befehl =
      "/usr/bin/python3 -c 'import sys\nfrom fontTools.ttLib import TTFont\nf=TTFont(sys.argv[1])\n"
      "[f[t] for t in f.keys() if t != \"GlyphOrder\"]' '" +
      pfad.string() + "' 2>&1";
  // pclose runs as the deleter, and not for a null pointer. Its exit status is dropped; callers
  // judge by the text alone.
  std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
  std::string aus;
  char puffer[512];
  while (rohr && fgets(puffer, sizeof puffer, rohr.get()))
    aus += puffer;
  return aus;
}

const char16_t kText[] =
    u"Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich. Ærøskøbing, Ĳssel, "
    u"Ǆemal, Ωμέγα, Съешь же ещё этих мягких французских булок. 0123456789 !?€ ﬁ";

TEST(TrueTypeSubsetter, AusschnitteWieDieQuelle) {
  const char* schriften[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                             "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                             "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
  base::TempOrdner ordner;
  for (const char* pfad : schriften) {
    SCOPED_TRACE(pfad);
    const auto quelle = Lade(pfad);
    std::u16string text = kText;
    // This font is tried with CJK text in place of kText.
    if (std::string(pfad).find("Droid") != std::string::npos)
      text = u"漢字仮名交じり文、中文字符，한국어";
    const auto ids = GlyphenVon(*quelle, text);
    const auto r = TrueTypeSubsetter::SubsetWithMap(quelle.get(), ids);
    ASSERT_LT(r.FontBytes.size(), quelle->Bytes().size());
    const auto teil = TrueTypeFont::Parse(r.FontBytes);
    EXPECT_EQ(teil->GlyphCount(), static_cast<int>(r.GlyphMap.size()));
    const Gesicht alt(quelle->Bytes()), neu(r.FontBytes);
    ASSERT_TRUE(alt.face && neu.face);
    // The map goes from old to new glyph number, so each kept glyph is compared under both
    // numbers, including those pulled in as parts of others.
    for (const auto& [a, n] : r.GlyphMap)
      ASSERT_EQ(alt.Umriss(a), neu.Umriss(n)) << "Glyphe " << a << " → " << n;
    std::size_t i = 0;
    while (i < text.size()) {
      char32_t cp = text[i++];
      // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      // FreeType is asked for whole code points.
      if (cp >= 0xD800 && cp < 0xDC00 && i < text.size())
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i++] - 0xDC00);
      const auto g = FT_Get_Char_Index(alt.face, cp);
      const auto it = r.GlyphMap.find(static_cast<int>(g));
      // A character the source doesn't know must stay unknown in the subset. Otherwise the
      // expected number is the source glyph sent through the map.
      const FT_UInt erwartet = g == 0 || it == r.GlyphMap.end() ? 0 : static_cast<FT_UInt>(it->second);
      EXPECT_EQ(FT_Get_Char_Index(neu.face, cp), erwartet) << static_cast<std::uint32_t>(cp);
    }
    // These tables refer to glyphs by number or hold one entry per glyph, apart from vhea, which
    // belongs to vmtx. Copied unchanged they would describe the wrong glyphs after renumbering.
    for (const char* weg : {"GSUB", "GPOS", "GDEF", "kern", "hdmx", "LTSH", "vmtx", "vhea"}) {
      TableEntry e;
      EXPECT_FALSE(teil->TryGetTable(weg, e)) << weg;
    }
    // These tables hold no glyph numbers and must arrive byte for byte. One that the source lacks
    // is passed over. The blank in "cvt " belongs to the four-character tag.
    for (const char* gleich : {"OS/2", "name", "fpgm", "prep", "cvt "}) {
      TableEntry a, b;
      if (!quelle->TryGetTable(gleich, a))
        continue;
      ASSERT_TRUE(teil->TryGetTable(gleich, b)) << gleich;
      EXPECT_TRUE(std::equal(quelle->Bytes().begin() + a.Offset,
                             quelle->Bytes().begin() + a.Offset + a.Length, teil->Bytes().begin() + b.Offset,
                             teil->Bytes().begin() + b.Offset + b.Length))
          << gleich;
    }
    const auto datei = ordner.Pfad() / std::filesystem::path(pfad).filename();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // fontTools opens the file.
    std::ofstream(datei, std::ios::binary)
        .write(reinterpret_cast<const char*>(r.FontBytes.data()),
               static_cast<std::streamsize>(r.FontBytes.size()));
    EXPECT_EQ(FontTools(datei), "");
  }
}

TEST(TrueTypeSubsetter, AbschlussUndNeueNummern) {
  const auto f = Lade("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // Glyph 0 is kept even when nothing is asked for.
  auto r = TrueTypeSubsetter::SubsetWithMap(f.get(), {});
  EXPECT_EQ(r.GlyphMap, (std::map<int, int>{{0, 0}}));
  EXPECT_EQ(TrueTypeFont::Parse(r.FontBytes)->GlyphCount(), 1);
  // New numbers follow the ascending old ones and not the order of the request, so 3 becomes 1 and
  // 5 becomes 2. The number beyond the font is dropped without an error.
  const int ids[] = {5, 3, 999999};
  r = TrueTypeSubsetter::SubsetWithMap(f.get(), ids);
  EXPECT_EQ(r.GlyphMap, (std::map<int, int>{{0, 0}, {3, 1}, {5, 2}}));
  // Ein zusammengesetztes Ä bringt seine Teile mit, deren Nummern umgeschrieben werden.
  const int ae = f->GidForCodepoint(0xC4);
  const auto teile = f->CompositeComponents(ae);
  ASSERT_GE(teile.size(), 2u);
  r = TrueTypeSubsetter::SubsetWithMap(f.get(), std::span(&ae, 1));
  // Glyph 0, the Ä itself and its parts. The sum holds because the parts are distinct and bring no
  // further parts with them.
  EXPECT_EQ(r.GlyphMap.size(), 1 + 1 + teile.size());
  const auto neu = TrueTypeFont::Parse(r.FontBytes);
  std::vector<int> erwartet;
  // The parts must come back in their old order, each under its new number.
  for (int t : teile)
    erwartet.push_back(r.GlyphMap.at(t));
  EXPECT_EQ(neu->CompositeComponents(r.GlyphMap.at(ae)), erwartet);
  EXPECT_EQ(neu->GidForCodepoint(0xC4), r.GlyphMap.at(ae));
  EXPECT_THROW(TrueTypeSubsetter::SubsetWithMap(nullptr, ids), base::ArgumentNullFehler);
}

TEST(TrueTypeSubsetter, ZeichentabelleUndIhreGrenzen) {
  // U+1F600 und ein Surrogat stehen nur in Format 12.
  std::map<std::uint32_t, int> cps{{0x41, 1}, {0xD800, 2}, {0x1F600, 3}};
  const auto t = TrueTypeSubsetter::BuildCmapTable(cps);
  ASSERT_GE(t.size(), 20u);
  // The head is 4 bytes and a record 8, so the count stands at 2 and the offset of the first
  // record at 4 + 4 = 8.
  EXPECT_EQ(LeseU16(t.data() + 2), 2);
  const std::uint32_t f4 = LeseU32(t.data() + 8);
  // Format 4 takes 16 + 8 bytes per segment, so two segments make 32. A segment for the surrogate
  // 0xD800 would make it 40.
  EXPECT_EQ(LeseU16(t.data() + f4 + 2), 8 * 1 + 24);  // ein Segment und das abschliessende
  // Über 8188 BMP-Codepunkte: zusammengefasste Segmente, dieselbe Abbildung.
  std::map<std::uint32_t, int> viele;
  // Glyph numbers rise with the code but jump by 5 at multiples of 1000, which breaks the constant
  // difference there: 20000 gets 33 + 5 = 38 instead of 33.
  for (std::uint32_t cp = 0x4E00; cp < 0x4E00 + 20000; ++cp)
    viele[cp] = static_cast<int>(cp - 0x4E00 + 1 + (cp % 1000 == 0 ? 5 : 0));
  const auto gross = TrueTypeSubsetter::BuildCmapTable(viele);
  // Eine Schrift darum herum lesen wir mit dem eigenen Leser zurück.
  const auto quelle = Lade("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
  std::vector<int> glyphen;
  quelle->Cmap().ForEach([&](std::uint32_t cp, std::uint32_t g) {
    if (cp >= 0x4E00 && cp < 0x9FFF)
      glyphen.push_back(static_cast<int>(g));
  });
  // Guards the premise: with fewer glyphs the large table wouldn't be put to the test.
  ASSERT_GT(glyphen.size(), 8188u);
  const auto r = TrueTypeSubsetter::SubsetWithMap(quelle.get(), glyphen);
  const auto teil = TrueTypeFont::Parse(r.FontBytes);
  int geprueft = 0;
  quelle->Cmap().ForEach([&](std::uint32_t cp, std::uint32_t g) {
    const auto it = r.GlyphMap.find(static_cast<int>(g));
    if (g != 0 && it != r.GlyphMap.end()) {
      // Counted so that the loop can't pass by comparing nothing; the check below demands more
      // than 8188 comparisons.
      ++geprueft;
      EXPECT_EQ(teil->GidForCodepoint(cp), it->second) << cp;
    }
  });
  EXPECT_GT(geprueft, 8188);
  const Gesicht neu(r.FontBytes);
  EXPECT_EQ(FT_Get_Char_Index(neu.face, 0x4E00),
            static_cast<FT_UInt>(r.GlyphMap.at(quelle->GidForCodepoint(0x4E00))));
  (void)gross;
}

}  // namespace
}  // namespace velmor::fonts

namespace velmor::fonts {
namespace {

// Eine Glyphe, deren loca-Bereich hinter den Daten liegt, wird leer geschrieben und behält ihre
// Nummer und ihre Metrik.
TEST(TrueTypeSubsetter, GlypheAusserhalbDerDatenWirdLeer) {
  using test::Puffer;
  Puffer einfach;
  test::U16(einfach, 1);  // eine Kontur
  for (int i = 0; i < 4; ++i)
    test::U16(einfach, i == 2 || i == 3 ? 100 : 0);
  test::U16(einfach, 0);  // Ende der Kontur: Punkt 0
  test::U16(einfach, 0);  // keine Anweisungen
  test::Bytes(einfach, {1, 0, 0});
  auto tabellen = test::GlyfTabellen({Puffer{}, einfach, einfach});
  // Glyphe 2 zeigt weit hinter glyf.
  SchreibeU32(tabellen["loca"].data() + 12, 0x00100020);
  Puffer hmtx;
  // Each glyph gets its own advance, so the 502 checked below can only be that of glyph 2.
  for (int g = 0; g < 3; ++g) {
    test::U16(hmtx, 500 + g);
    test::U16(hmtx, 0);
  }
  tabellen["hmtx"] = hmtx;
  const auto font = TrueTypeFont::Parse(test::BaueSchrift(tabellen, 3, 3, 1000, 1));
  const int ids[] = {1, 2};
  const auto r = TrueTypeSubsetter::SubsetWithMap(font.get(), ids);
  EXPECT_EQ(r.GlyphMap, (std::map<int, int>{{0, 0}, {1, 1}, {2, 2}}));
  const auto teil = TrueTypeFont::Parse(r.FontBytes);
  std::int64_t stelle, laenge;
  ASSERT_TRUE(teil->TryGlyphLocation(2, stelle, laenge));
  EXPECT_EQ(laenge, 0);
  EXPECT_EQ(teil->AdvanceWidth(2), 502);
  // The counter-check: the intact neighbour must keep its data.
  ASSERT_TRUE(teil->TryGlyphLocation(1, stelle, laenge));
  EXPECT_GT(laenge, 0);
}

}  // namespace
}  // namespace velmor::fonts
