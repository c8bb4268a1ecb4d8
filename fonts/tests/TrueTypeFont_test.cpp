/*
 * Checks the font reader on small fonts put together byte by byte, then on two installed font
 * files. Cmap, Format4, Format12 and NameTabelle each produce the body of one table;
 * test::BaueSchrift wraps such bodies into a whole font, and what Parse makes of it is compared
 * with values worked out by hand. The table-driven tests loop over a local array of Fall rows, so
 * a new case is one more row. The tests share no state and can run in any order.
 */
#include "fonts/TrueTypeFont.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "fonts/TrueTypeCollection.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;
using test::U16;
using test::U32;

// An empty result means that Parse succeeded. Only FormatFehler is caught, so an exception of
// another type leaves the function and fails the test instead of being compared as a message.
std::string Meldung(const Puffer& d) {
  try {
    TrueTypeFont::Parse(d);
  } catch (const base::FormatFehler& f) {
    return std::string(f.Meldung());
  }
  return "";
}

// Ein cmap mit den gegebenen (Plattform, Kodierung, Teiltabelle) in dieser Reihenfolge.
Puffer Cmap(const std::vector<std::tuple<int, int, Puffer>>& teile) {
  // Two passes are needed because the records hold offsets from the start of the cmap: 4 bytes of
  // head and 8 per record come first, so with two parts the first begins at 4 + 8 · 2 = 20. The
  // second pass must keep the order of the first, or the offsets point at the wrong part.
  Puffer c;
  U16(c, 0);
  U16(c, static_cast<int>(teile.size()));
  std::uint32_t offset = 4 + 8 * static_cast<std::uint32_t>(teile.size());
  for (const auto& [p, e, t] : teile) {
    U16(c, p);
    U16(c, e);
    U32(c, offset);
    offset += static_cast<std::uint32_t>(t.size());
  }
  for (const auto& [p, e, t] : teile)
    c.insert(c.end(), t.begin(), t.end());
  return c;
}

// Format 4 aus Segmenten (start, ende, delta); idRangeOffset 0, wenn nicht angegeben.
Puffer Format4(const std::vector<std::array<int, 4>>& segmente) {
  // The properties lie in parallel arrays, so the segments are walked four times: ends, a zero
  // word, starts, deltas, range offsets. Nothing is sorted or closed here; a caller who wants a
  // closing 0xFFFF segment has to list it.
  Puffer t;
  const int n = static_cast<int>(segmente.size());
  U16(t, 4);
  U16(t, 0);  // Länge, ungelesen
  U16(t, 0);
  U16(t, 2 * n);
  U16(t, 0);
  U16(t, 0);
  U16(t, 0);
  for (const auto& s : segmente)
    U16(t, s[1]);
  U16(t, 0);
  for (const auto& s : segmente)
    U16(t, s[0]);
  for (const auto& s : segmente)
    U16(t, s[2] & 0xFFFF);
  for (const auto& s : segmente)
    U16(t, s[3]);
  return t;
}

// A group is first code, last code and the glyph of the first code; the following codes count up
// from there.
Puffer Format12(const std::vector<std::array<std::uint32_t, 3>>& gruppen) {
  Puffer t;
  U16(t, 12);
  U16(t, 0);
  U32(t, 0);
  U32(t, 0);
  U32(t, static_cast<std::uint32_t>(gruppen.size()));
  for (const auto& g : gruppen)
    for (std::uint32_t v : g)
      U32(t, v);
  return t;
}

TEST(TrueTypeFont, KaputteKoepfeGebenIhreMeldung) {
  // Two tables need 12 + 2 · 16 = 44 bytes of directory, but the buffer has 36, so the second
  // record is cut in half.
  Puffer zuViele(12 + 16 + 8, 0);
  SchreibeU16(zuViele.data() + 4, 2);
  Puffer hoheBits = test::BaueSchrift({});
  // The header takes 12 bytes, and the offset stands 8 bytes into a record, behind tag and
  // checksum.
  SchreibeU32(hoheBits.data() + 12 + 8, 0x80000000u);  // erste Tabelle: "head"
  Puffer ohneHhea = test::BaueSchrift({});
  // Renaming the tag leaves the directory well formed, so parsing gets as far as the check for
  // required tables.
  std::copy_n("xxxx", 4, ohneHhea.begin() + 12 + 16);  // zweiter Eintrag ist hhea
  struct Fall {
    const char* name;
    Puffer daten;
    std::string meldung;
  };
  const Fall faelle[] = {
      {"11 Bytes", Puffer(11, 0), "Zu kurz fuer eine sfnt-Datei."},
      {"zu viele Tabellen", zuViele, "Tabellenverzeichnis abgeschnitten."},
      {"hohes Bit", hoheBits, "Tabelle 'head' hat einen ungueltigen Offset/Laenge."},
      {"ohne hhea", ohneHhea, "Pflichttabelle 'hhea' fehlt."},
      {"unitsPerEm 0", test::BaueSchrift({}, 4, 1, 0), "sfnt: unitsPerEm ist 0."},
      {"maxp zu kurz", test::BaueSchrift({{"maxp", Puffer(4, 0)}}), "sfnt: Lesezugriff jenseits der Datei."},
      {"Format 0 kurz", test::BaueSchrift({{"cmap", Cmap({{3, 1, Puffer{0, 0, 1, 6}}})}}),
       "sfnt: cmap Format 0 zu kurz."},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Meldung(f.daten), f.meldung) << f.name;
}

TEST(TrueTypeFont, WaehltDieBesteTeiltabelle) {
  // Delta 1 gives glyph = code + 1. In the second segment the sum wraps at 16 bits: 0xFFFA + 5 =
  // 0xFFFF, but 0xFFFB + 5 = 0, which is no glyph. 0xFFFF is expected to stay unmapped although
  // its sum would be 4. That leaves 3 + 11 + 3 = 17 entries.
  const Puffer f4 = Format4({{{0x41, 0x43, 1, 0}}, {{0xFFF0, 0xFFFF, 5, 0}}});
  // The second group runs past the end of Unicode and is expected to stop at 0x10FFFF, which gives
  // 16 codes and 100 + 15 = 115 for the last. The count of 18 is 1 + 16 + 1: here the code mapped
  // to glyph 0 counts as an entry, unlike in format 4.
  const Puffer f12 = Format12({{0x41, 0x41, 7}, {0x10FFF0, 0x7FFFFFFF, 100}, {0x1F600, 0x1F600, 0}});
  // A format 14 table without records. Placed first it still wins over the usable (0, 3) table,
  // which is why that case expects an empty map.
  Puffer f14;
  U16(f14, 14);
  U32(f14, 10);
  U32(f14, 0);
  struct Fall {
    const char* name;
    Puffer cmap;
    std::vector<std::pair<std::uint32_t, int>> erwartet;
    std::size_t anzahl;
  };
  const Fall faelle[] = {
      {"12 vor 4",
       Cmap({{3, 1, f4}, {3, 10, f12}}),
       {{0x41, 7}, {0x42, 0}, {0x10FFFF, 115}, {0x1F600, 0}},
       18},
      {"4 allein",
       Cmap({{3, 1, f4}}),
       {{0x41, 0x42}, {0x43, 0x44}, {0xFFFA, 0xFFFF}, {0xFFFB, 0}, {0xFFFF, 0}},
       17},
      {"14 zuerst: leer", Cmap({{0, 5, f14}, {0, 3, f4}}), {{0x41, 0}}, 0},
      {"Mac übergangen", Cmap({{1, 0, f12}, {0, 3, f4}}), {{0x41, 0x42}}, 17},
  };
  for (const Fall& f : faelle) {
    const auto schrift = TrueTypeFont::Parse(test::BaueSchrift({{"cmap", f.cmap}}));
    for (const auto& [cp, g] : f.erwartet)
      EXPECT_EQ(schrift->GidForCodepoint(cp), g) << f.name << " " << std::hex << cp;
    EXPECT_EQ(schrift->Cmap().Count(), f.anzahl) << f.name;
  }
  // Eine Schrift ohne cmap liest sich und kennt kein Zeichen.
  EXPECT_TRUE(TrueTypeFont::Parse(test::BaueSchrift({}))->Cmap().Empty());
}

TEST(TrueTypeFont, FormateNullZweiVierSechs) {
  Puffer f0 = {0, 0, 1, 6, 0, 0};
  // 6 bytes of head and one glyph byte for each of 256 codes make 262, the length 0x0106 written
  // above.
  f0.resize(262, 0);
  f0[6 + 'a'] = 3;
  // Format 4 mit idRangeOffset: Segment 0x30..0x31 liest aus dem Feld, eines zeigt ins Leere.
  Puffer f4 = Format4({{{0x30, 0x31, 0, 6}}, {{0x40, 0x40, 0, 0x7000}}, {{0xFFFF, 0xFFFF, 1, 0}}});
  // These words follow the range offsets. The three offsets take 6 bytes, so the 6 of segment 0,
  // counted from its own place, lands on the 9 for code 0x30, and 0x31 reads the 0 behind it. The
  // 0x7000 of the next segment must give glyph 0 and no error.
  U16(f4, 9);
  U16(f4, 0);
  Puffer f6;
  U16(f6, 6);
  U16(f6, 0);
  U16(f6, 0);
  U16(f6, 0x20);
  U16(f6, 2);
  U16(f6, 0);
  U16(f6, 11);
  // Format 2: Byte 0x81 führt zu Kopf 1 mit zwei Einträgen ab 0x40; Byte 0x41 ist einbytig.
  Puffer f2;
  U16(f2, 2);
  U16(f2, 0);
  U16(f2, 0);
  // A key is the header index times 8, the size of a header, so 8 selects header 1.
  for (int j = 0; j < 256; ++j)
    U16(f2, j == 0x81 ? 8 : 0);
  // Kopf 0: erster Code 0x41, ein Eintrag; Kopf 1: erster 0x40, zwei Einträge, delta 1.
  // idRangeOffset zählt ab seiner eigenen Stelle: Kopf 0 bei +518 (Feld bei +534), Kopf 1 bei +526.
  U16(f2, 0x41);
  U16(f2, 1);
  U16(f2, 0);
  U16(f2, 10);
  U16(f2, 0x40);
  U16(f2, 2);
  U16(f2, 1);
  U16(f2, 4);
  U16(f2, 5);   // Kopf 0, Eintrag 0
  U16(f2, 20);  // Kopf 1, Eintrag 0
  U16(f2, 0);   // Kopf 1, Eintrag 1: 0 bleibt leer
  struct Fall {
    const char* name;
    Puffer teil;
    std::vector<std::pair<std::uint32_t, int>> erwartet;
  };
  const Fall faelle[] = {
      {"0", f0, {{'a', 3}, {'b', 0}}},
      {"4 Feld", f4, {{0x30, 9}, {0x31, 0}, {0x40, 0}, {0xFFFF, 0}}},
      {"6", f6, {{0x20, 0}, {0x21, 11}}},
      {"2", f2, {{0x41, 5}, {0x8140, 21}, {0x8141, 0}}},
  };
  for (const Fall& f : faelle) {
    const auto schrift = TrueTypeFont::Parse(test::BaueSchrift({{"cmap", Cmap({{3, 1, f.teil}})}}));
    for (const auto& [cp, g] : f.erwartet)
      EXPECT_EQ(schrift->GidForCodepoint(cp), g) << f.name << " " << std::hex << cp;
  }
}

TEST(TrueTypeFont, MetrikenUndText) {
  Puffer hmtx;
  for (int v : {500, -5, 600, 7, 11, -3})
    U16(hmtx, v & 0xFFFF);
  // zwei lange Metriken, dann zwei linke Ränder (11, -3) für die Glyphen 2 und 3
  const Puffer cmap =
      Cmap({{3, 10, Format12({{0x41, 0x41, 1}, {0x1F600, 0x1F600, 2}, {0xD83D, 0xD83D, 3}})}});
  const auto s = TrueTypeFont::Parse(test::BaueSchrift({{"hmtx", hmtx}, {"cmap", cmap}}, 4, 2));
  struct Fall {
    int glyphe, vorschub, rand;
  };
  // Glyphs 2 and 3 have no advance of their own and repeat the last long one, 600. Glyph numbers
  // outside 0 to 3 give 0 for both values.
  const Fall faelle[] = {{-1, 0, 0}, {0, 500, -5}, {1, 600, 7}, {2, 600, 11}, {3, 600, -3}, {4, 0, 0}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(s->AdvanceWidth(f.glyphe), f.vorschub) << f.glyphe;
    EXPECT_EQ(s->LeftSideBearing(f.glyphe), f.rand) << f.glyphe;
  }
  // The emoji is a surrogate pair, so three code units become two glyphs. A high surrogate without
  // its partner is looked up as a code of its own, which the cmap above maps to glyph 3.
  EXPECT_EQ(s->GlyphIdsForText(u"A\U0001F600"), (std::vector<int>{1, 2}));
  EXPECT_EQ(s->GlyphIdsForText(std::u16string(1, char16_t(0xD83D)) + u"A"), (std::vector<int>{3, 1}));
  EXPECT_EQ(s->UnitsPerEm(), 1000);
  EXPECT_EQ(s->Ascender(), 800);
  EXPECT_EQ(s->Descender(), -200);
  EXPECT_EQ(s->XMin(), -10);
  EXPECT_EQ(s->XMax(), 900);
}

// Records of 12 bytes follow a 6-byte head, then comes the text area, from whose start the offsets
// count. Text for platform 1 is stored byte for byte; for other platforms each byte gets a leading
// zero, which makes UTF-16BE of Latin-1 input.
Puffer NameTabelle(const std::vector<std::tuple<int, int, int, int, std::string>>& saetze) {
  Puffer t, texte;
  U16(t, 0);
  U16(t, static_cast<int>(saetze.size()));
  U16(t, 6 + 12 * static_cast<int>(saetze.size()));
  for (const auto& [p, e, l, id, text] : saetze) {
    std::string bytes = text;
    if (p != 1) {
      bytes.clear();
      for (char c : text) {
        bytes += '\0';
        bytes += c;
      }
    }
    // texte still has its old size here, and that is the offset of the text appended below.
    // Inserting first would shift the offsets by one entry.
    for (int v : {p, e, l, id, static_cast<int>(bytes.size()), static_cast<int>(texte.size())})
      U16(t, v);
    texte.insert(texte.end(), bytes.begin(), bytes.end());
  }
  t.insert(t.end(), texte.begin(), texte.end());
  return t;
}

TEST(TrueTypeFont, Namen) {
  struct Fall {
    const char* name;
    std::vector<std::tuple<int, int, int, int, std::string>> saetze;
    std::optional<std::string> familie, unterfamilie;
  };
  // The order of the records doesn't decide: 0x0409 beats 0x0407 and platform 0, though both stand
  // earlier. The explicit length 6 keeps the zero byte at the end of " Typo". A blank Windows name
  // counts as absent, so the Mac record is used.
  const Fall faelle[] = {
      {"Windows-Englisch vor Unicode",
       {{0, 3, 0, 1, "Uni"}, {3, 1, 0x0407, 1, "Deutsch"}, {3, 1, 0x0409, 1, "Engl"}},
       "Engl",
       std::nullopt},
      {"16 vor 1, getrimmt",
       {{3, 1, 0x0409, 1, "Eins"}, {3, 1, 0x0409, 16, std::string(" Typo\0", 6)}},
       "Typo",
       std::nullopt},
      {"Mac Latin-1, leer übergangen",
       {{1, 0, 0, 1, "Caf\xE9"}, {3, 1, 0x0409, 1, "  "}, {1, 0, 0, 2, "Fett"}},
       "Caf\u00E9",
       "Fett"},
      {"keine", {{2, 0, 0, 1, "ISO"}}, std::nullopt, std::nullopt},
  };
  for (const Fall& f : faelle) {
    const auto s = TrueTypeFont::Parse(test::BaueSchrift({{"name", NameTabelle(f.saetze)}}));
    EXPECT_EQ(s->FamilyName(), f.familie) << f.name;
    EXPECT_EQ(s->SubfamilyName(), f.unterfamilie) << f.name;
  }
  EXPECT_EQ(TrueTypeFont::Parse(test::BaueSchrift({}))->FamilyName(), std::nullopt);
}

TEST(TrueTypeFont, KompositteileUndLage) {
  Puffer einfach;  // ein Dreieck
  for (int v : {1, 0, 0, 100, 100, 2, 0})
    U16(einfach, v);
  test::Bytes(einfach, {1, 1, 1});
  for (int v : {0, 100, 0, 0, 100, 0})
    U16(einfach, v & 0xFFFF);
  einfach.erase(einfach.end() - 12, einfach.end());
  test::Bytes(einfach, {0x31, 0x33, 0x23});  // ersetzt durch kurze Werte unten
  Puffer zusammen;
  U16(zusammen, static_cast<std::uint16_t>(-1));
  for (int i = 0; i < 4; ++i)
    U16(zusammen, 0);
  // Each of the 65 parts carries 0x0020, which announces another one, so the list has no end mark.
  // 64 are expected back, the limit of the reader.
  for (int i = 0; i < 65; ++i) {
    U16(zusammen, 0x0002 | 0x0020 | 0x0008);
    U16(zusammen, 1);
    test::Bytes(zusammen, {static_cast<std::uint8_t>(i), 0xFE});
    U16(zusammen, 0x2000);  // 0,5
  }
  const auto s =
      TrueTypeFont::Parse(test::BaueSchrift(test::GlyfTabellen({{}, einfach, zusammen}), 3, 1, 1000, 1));
  const auto teile = s->CompositeParts(2);
  ASSERT_EQ(teile.size(), 64u);
  // For part 3 the byte 0xFE reads as −2, and 0x2000 / 0x4000 = 0.5 scales both axes.
  EXPECT_EQ(teile[3], (GlyphComponent{1, 3, -2, 0.5, 0, 0, 0.5}));
  EXPECT_FALSE(teile[3].IsIdentity());
  EXPECT_EQ(s->CompositeComponents(2).size(), 64u);
  EXPECT_TRUE(s->CompositeParts(1).empty());
  EXPECT_TRUE(s->CompositeParts(0).empty());
  EXPECT_TRUE(s->CompositeParts(7).empty());
  std::int64_t o = 0, l = 0;
  // False means that there is no such glyph. Glyph 0 exists without an outline, so it succeeds
  // with length 0.
  EXPECT_FALSE(s->TryGlyphLocation(3, o, l));
  EXPECT_TRUE(s->TryGlyphLocation(0, o, l));
  EXPECT_EQ(l, 0);
}

TEST(TrueTypeFont, EchteSchriftUndJederAbgeschnitteneAnfang) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "DejaVuSans.ttf", "fonts-dejavu-core");
  const auto s = TrueTypeFont::Parse(daten);
  EXPECT_EQ(s->FamilyName(), "DejaVu Sans");
  EXPECT_EQ(s->SubfamilyName(), "Book");
  EXPECT_EQ(s->UnitsPerEm(), 2048);
  EXPECT_GT(s->GlyphCount(), 5000);
  EXPECT_NE(s->GidForCodepoint('A'), 0);
  EXPECT_NE(s->GidForCodepoint(0x00C4), 0);
  EXPECT_FALSE(s->HasCffOutlines());
  EXPECT_FALSE(s->IsCidKeyedCff());
  // Abgeschnittene Dateien: eine Formatmeldung oder eine Schrift, nie ein Absturz.
  for (std::size_t n : {0, 11, 12, 100, 300, 1000, 5000, 50000, 300000}) {
    const Puffer teil(daten.begin(), daten.begin() + static_cast<std::ptrdiff_t>(std::min(n, daten.size())));
    try {
      const auto t = TrueTypeFont::Parse(teil);
      t->FamilyName();
      t->AdvanceWidth(5);
      t->CompositeParts(100);
    } catch (const base::FormatFehler& f) {
      EXPECT_FALSE(std::string(f.Meldung()).empty());
    }
  }
}

TEST(TrueTypeFont, SammlungMitCidSchriften) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "NotoSansCJK-Regular.ttc", "fonts-noto-cjk");
  ASSERT_TRUE(TrueTypeCollection::IsCollection(daten));
  const int anzahl = TrueTypeCollection::FontCount(daten);
  EXPECT_GE(anzahl, 5);
  for (int i = 0; i < anzahl; ++i) {
    const auto s = TrueTypeCollection::ParseFont(daten, i);
    EXPECT_TRUE(s->HasCffOutlines());
    EXPECT_TRUE(s->IsCidKeyedCff());
    EXPECT_NE(s->GidForCodepoint(0x6C34), 0);  // 水
    ASSERT_TRUE(s->FamilyName());
    EXPECT_NE(s->FamilyName()->find("Noto Sans"), std::string::npos);
  }
  // Valid indexes end at anzahl − 1. A wrong index and a cut file are told apart by the exception
  // type.
  EXPECT_THROW(TrueTypeCollection::ExtractFont(daten, anzahl), base::ArgumentBereichFehler);
  Puffer kaputt(daten.begin(), daten.begin() + 40);
  EXPECT_THROW(TrueTypeCollection::ExtractFont(kaputt, 0), base::FormatFehler);
}

}  // namespace
}  // namespace velmor::fonts
