/*
 * Feeds small hand-written byte arrays to the CFF2 readers and compares the results, or the error
 * text, with literal values. One test parses tables that a builder assembles from a plan, so the
 * sub-readers run together there; the others work on a few bytes at a time. Damaged input shows up
 * in two ways that the tests keep apart: some cases must throw, with a fixed message or at least a
 * fixed type, while others must end quietly with default values. The tests share no state and can
 * run in any order.
 */
#include "fonts/Cff2Tables.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/Fehler.h"
#include "fonts/tests/Cff2Bau.h"

namespace velmor::fonts {
namespace {

using test::Bytes;
using test::Cs;
using test::Puffer;

// Puts the type name in front of the message, so a case fails when either changes. A table that
// parses without error gives an empty string, which matches no expected text.
std::string MeldungVon(const Puffer& t) {
  try {
    Cff2Tables::Parse(t);
  } catch (const base::Fehler& f) {
    return std::string(f.TypName()) + ": " + f.what();
  }
  return "";
}

TEST(Cff2Tables, KaputteTabellenNennenIhrenFehler) {
  struct Fall {
    Puffer Tabelle;
    std::string Erwartet;
  };
  // Top DICT nur mit CharStrings (17) bei 20.
  Puffer nurCs{2, 0, 5, 0, 6, 29, 0, 0, 0, 20, 17};
  // The third case declares a Top DICT of 9 bytes behind a 5-byte header, so it would end at 14 in
  // a 6-byte table. In nurCs the DICT fits exactly (5 + 6 = 11). Its CharStrings offset 20 lies
  // outside the table, yet the expected complaint is the missing entry, so that check must come
  // before the offset is followed.
  const Fall faelle[] = {
      {{2, 0, 5, 0}, "FormatFehler: CFF2: kein Header (major != 2)."},
      {{1, 0, 5, 0, 0, 0}, "FormatFehler: CFF2: kein Header (major != 2)."},
      {{2, 0, 5, 0, 9, 0}, "FormatFehler: CFF2: Top DICT jenseits der Tabelle."},
      {nurCs, "FormatFehler: CFF2: CharStrings/FDArray fehlt."},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(MeldungVon(f.Tabelle), f.Erwartet);

  struct IndexFall {
    Puffer Daten;
    std::string Erwartet;
  };
  // The count takes four bytes, then come offSize and count + 1 offsets. The last three cases
  // reach one message by different routes: a first offset of 0 where 1 is the minimum, an object
  // of 3 - 1 = 2 bytes with one byte left, and offsets 1, 2, 1 that run backwards.
  const IndexFall indexFaelle[] = {
      {{0, 0, 0}, "CFF2: INDEX-Header jenseits der Tabelle."},
      {{0, 0, 0, 1}, "CFF2: INDEX ohne offSize."},
      {{0, 0, 0, 1, 5}, "CFF2: ungueltige offSize."},
      {{0, 0, 0, 3, 1, 1, 2}, "CFF2: INDEX-Offsets abgeschnitten."},
      {{0, 0, 0, 1, 1, 0, 1, 0}, "CFF2: INDEX-Objekt jenseits der Tabelle."},
      {{0, 0, 0, 1, 1, 1, 3, 0}, "CFF2: INDEX-Objekt jenseits der Tabelle."},
      {{0, 0, 0, 2, 1, 1, 2, 1, 7}, "CFF2: INDEX-Objekt jenseits der Tabelle."},
  };
  for (const auto& f : indexFaelle) {
    std::int64_t ende = 0;
    try {
      Cff2Tables::ReadIndex32(f.Daten, 0, ende);
      ADD_FAILURE() << f.Erwartet;
    } catch (const base::FormatFehler& e) {
      EXPECT_EQ(std::string(e.what()), f.Erwartet);
    }
  }
  std::int64_t ende = 0;
  // The count 0x80000000 is one more than a signed 32-bit integer can hold, and it must raise the
  // range error instead of a FormatFehler.
  EXPECT_THROW(Cff2Tables::ReadIndex32(Puffer{0x80, 0, 0, 0, 1}, 0, ende), base::ArgumentBereichFehler);
}

TEST(Cff2Tables, IndexMitNullObjektenBelegtVierBytes) {
  std::int64_t ende = 0;
  EXPECT_TRUE(Cff2Tables::ReadIndex32(Puffer{9, 0, 0, 0, 0, 7}, 1, ende).empty());
  EXPECT_EQ(ende, 5);
  // The data starts at 4 + 1 + 3 * 2 = 11. Offsets count from 1, so offset 1 is byte 11 and the
  // last offset 4 gives the end 11 + 4 - 1 = 14.
  const auto r = Cff2Tables::ReadIndex32(Puffer{0, 0, 0, 2, 2, 0, 1, 0, 3, 0, 4, 'a', 'b', 'c'}, 0, ende);
  EXPECT_EQ(r, (std::vector<Cff2Tables::Range>{{11, 2}, {13, 1}}));
  EXPECT_EQ(ende, 14);
}

TEST(Cff2Tables, DictZahlenUndSchluessel) {
  Puffer d;
  // In the two-byte forms 250 255 is (250 - 247) * 256 + 255 + 108 = 1131, and 254 255 is the same
  // amount negated.
  Bytes(d, {139, 28, 0x80, 0x00, 29, 0xFF, 0xFF, 0xFF, 0xFE, 247, 0, 251, 0, 250, 255, 254, 255});
  Bytes(d, {17, 30, 0x1A, 0x2F, 31, 255, 12, 36, 22, 23});
  Bytes(d, {32, 12});  // Escape ohne zweites Byte: Ende
  const auto e = Cff2Tables::ParseDict(d);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0], (Cff2Tables::DictEntry{17, {0, -32768, -2, 108, -108, 1131, -1131}}));
  EXPECT_EQ(e[1], (Cff2Tables::DictEntry{Cff2Tables::Escaped(36), {0}}));
  EXPECT_EQ(e[2].Op, 22);
  EXPECT_EQ(e[3].Op, 23);
  EXPECT_NE(Cff2Tables::Escaped(36), 17);
  EXPECT_EQ(Cff2Tables::DictInt(e, 17, -1), -1131);
  EXPECT_EQ(Cff2Tables::DictInt(e, 22, -1), -1);  // ohne Operanden zählt der Eintrag nicht
  EXPECT_EQ(Cff2Tables::DictPair(e, 17), (Cff2Tables::Pair{true, 0, -32768}));
  EXPECT_FALSE(Cff2Tables::DictPair(e, 18).Found);
  // Ein abgeschnittener Operand beendet das Lesen ohne Fehler.
  EXPECT_EQ(Cff2Tables::ParseDict(Puffer{139, 17, 28, 1}).size(), 1u);
  std::ostringstream aus;
  aus << e[1];
  EXPECT_EQ(aus.str(), "DictEntry { Op = (12, 36), Operands = [0] }");
}

TEST(Cff2Tables, FdSelectFormate) {
  struct Fall {
    Puffer Daten;
    std::vector<std::int32_t> Erwartet;
  };
  const Fall faelle[] = {
      {{0, 1, 2, 3}, {1, 2, 3, 0, 0}},                       // Format 0, abgeschnitten
      {{3, 0, 2, 0, 0, 1, 0, 3, 2, 0, 9}, {1, 1, 1, 2, 2}},  // Format 3, Wächter hinter dem Ende
      {{4, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5}, {0, 0, 0, 0, 0}},  // Format 4 bleibt auf Font DICT 0
      {{}, {0, 0, 0, 0, 0}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Cff2Tables::ParseFdSelect(f.Daten, 0, 5), f.Erwartet);
  // The second range breaks off after one byte. Format 3 must throw here, whereas the short format
  // 0 above fills the missing glyphs with 0.
  EXPECT_THROW(Cff2Tables::ParseFdSelect(Puffer{3, 0, 2, 0, 0, 1, 0}, 0, 5), base::ArgumentBereichFehler);
}

TEST(Cff2Tables, LiestEineGebauteTabelle) {
  test::Cff2Bauplan plan;
  plan.CharStrings = {Cs({}, 14), Cs({1}, 10), Cs({}, 14)};
  plan.GlobalSubrs = {Cs({}, 11)};
  plan.LocalSubrs = {{Cs({}, 11), Cs({}, 11)}, {}};
  plan.Regionen = {{{0, 1, 1}}, {{-1, -1, 0}}};
  plan.Listen = {{1, 0, 7}};
  plan.FdSelect = Puffer{3, 0, 2, 0, 0, 0, 0, 2, 1, 0, 3};
  plan.VsIndexJeFd = {0, 0};
  const auto t = test::BaueCff2(plan);
  const auto s = Cff2Tables::Parse(t);
  EXPECT_EQ(s.CharStrings.size(), 3u);
  EXPECT_EQ(s.GlobalSubrs.size(), 1u);
  ASSERT_EQ(s.LocalSubrs.size(), 2u);
  EXPECT_EQ(s.LocalSubrs[0].size(), 2u);
  EXPECT_TRUE(s.LocalSubrs[1].empty());
  EXPECT_EQ(s.FontDictPerGlyph, (std::vector<std::int32_t>{0, 0, 1}));
  EXPECT_EQ(s.VarStore.Regions.size(), 2u);
  EXPECT_EQ(s.VarStore.RegionIndexLists, (std::vector<std::vector<std::int32_t>>{{1, 0, 7}}));
  // Region 1 ist bei −0.5 halb, Region 0 aus, der Index 7 gibt es nicht.
  const double coords[] = {-0.5};
  EXPECT_EQ(s.VarStore.ComputeScalars(coords), (std::vector<std::vector<double>>{{0.5, 0, 0}}));

  // Ohne VariationStore und FDSelect: leerer Speicher, alles auf Font DICT 0.
  test::Cff2Bauplan schlicht;
  schlicht.CharStrings = {Cs({}, 14), Cs({}, 14)};
  const auto s2 = Cff2Tables::Parse(test::BaueCff2(schlicht));
  EXPECT_EQ(s2.VarStore, Cff2VarStore::Empty());
  EXPECT_EQ(s2.VarStore.ComputeScalars(coords), (std::vector<std::vector<double>>{{}}));
  EXPECT_EQ(s2.FontDictPerGlyph, (std::vector<std::int32_t>{0, 0}));
}

TEST(Cff2VarStore, SkalareDerRegionen) {
  struct Fall {
    Cff2VarStore::Region Region;
    std::vector<double> Coords;
    double Erwartet;
  };
  // Each axis contributes a factor. On the falling side, 0.75 in (0, 0.5, 1) gives (1 - 0.75) / (1
  // - 0.5) = 0.5; in the last case both axes give 0.5, hence 0.25.
  const Fall faelle[] = {
      {{{0, 1, 1}}, {0}, 0},
      {{{0, 1, 1}}, {0.5}, 0.5},
      {{{0, 1, 1}}, {1}, 1},
      {{{0, 0.5, 1}}, {0.75}, 0.5},
      {{{0, 1, 1}, {0, 0, 0}}, {0.25, 0.9}, 0.25},  // Spitze 0 zählt nicht
      {{{-1, 0.5, 1}}, {0.1}, 1},                   // über die Null hinweg: zählt nicht
      {{{0.5, 0.2, 1}}, {0.1}, 1},                  // Anfang hinter der Spitze
      {{{0, 1, 1}, {0, 1, 1}}, {0.5}, 0},           // fehlende Koordinate ist 0
      {{{-1, -0.5, 0}, {0, 1, 1}}, {-0.25, 0.5}, 0.25},
  };
  for (const auto& f : faelle)
    EXPECT_DOUBLE_EQ(Cff2VarStore::SupportScalar(f.Region, f.Coords), f.Erwartet);
}

TEST(Cff2VarStore, FremdesFormatUndAbgeschnitteneDaten) {
  try {
    Cff2VarStore::Parse(Puffer{0, 8, 0, 2, 0, 0, 0, 0}, 0);
    ADD_FAILURE();
  } catch (const base::FormatFehler& f) {
    EXPECT_STREQ(f.what(), "CFF2: unbekanntes ItemVariationStore-Format 2.");
  }
  // The store begins at byte 2, behind its length field, so region list offset 8 means byte 10.
  // The axis count 5 stands there and the region count is cut off.
  EXPECT_THROW(Cff2VarStore::Parse(Puffer{0, 8, 0, 1, 0, 0, 0, 8, 0, 0, 0, 5}, 0),
               base::ArgumentBereichFehler);
  // Ohne ItemVariationData bleibt eine leere Liste.
  const auto s = Cff2VarStore::Parse(Puffer{0, 12, 0, 1, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0}, 0);
  EXPECT_EQ(s.RegionIndexLists, (std::vector<std::vector<std::int32_t>>{{}}));
}

}  // namespace
}  // namespace velmor::fonts
