/*
 * Checks how variation deltas are read and weighted by axis coordinates. Speicher and Abbildung
 * write a store and an index map as bytes, ItemVariationStore::Parse reads them, and Delta sums
 * the deltas of one row, each multiplied by the scalar of its region. An index carries the block
 * in its upper and the row in its lower 16 bits, unless a map translates it first. Other tests
 * call the region scalar directly, feed broken stores that must throw, and compare a test font
 * with the values of fontTools.
 */
#include "fonts/ItemVariationStore.h"
#include "base/tests/Orte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "base/Fehler.h"
#include "fonts/TabellenLeser.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/tests/Orakel.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Puffer;
using test::U16;
using test::U32;

// One data block. regionen names the region behind each column, and every row in zeilen needs one
// value per column. The first breit columns are stored wide: 16 bits against 8 for the rest, or 32
// against 16 if lang is set.
struct Daten {
  std::vector<int> regionen;
  std::vector<std::vector<int>> zeilen;
  int breit = 0;
  bool lang = false;
};

// Signed fixed point with 14 fraction bits: 0.5 becomes 0x2000 and -1 becomes 0xC000. Only values
// from -2 to just below 2 fit.
int F2(double v) {
  return static_cast<int>(std::lround(v * 16384)) & 0xFFFF;
}

// Ein Speicher mit Regionen (je Achse start, peak, end) und Datenblöcken; danach optional eine
// DeltaSetIndexMap Format 0 mit 8-Bit-Inneren und 16-Bit-Einträgen. Mit nennungen zeigen so viele
// Datenoffsets alle auf den ersten Block.
Puffer Speicher(const std::vector<std::vector<std::array<double, 3>>>& regionen,
                const std::vector<Daten>& daten, int format = 1, int nennungen = 0) {
  Puffer s;
  U16(s, format);
  U32(s, 0);
  const std::size_t offsets = nennungen > 0 ? static_cast<std::size_t>(nennungen) : daten.size();
  U16(s, static_cast<int>(offsets));
  // The offsets are placeholders. Bytes 2 and 8 + 4 * j are overwritten further down, when
  // s.size() is the position at which the region list or a block is about to begin.
  for (std::size_t i = 0; i < offsets; ++i)
    U32(s, 0);
  SchreibeU32(s.data() + 2, static_cast<std::uint32_t>(s.size()));
  U16(s, regionen.empty() ? 0 : static_cast<int>(regionen[0].size()));
  U16(s, static_cast<int>(regionen.size()));
  for (const auto& r : regionen)
    for (const auto& a : r)
      for (double v : a)
        U16(s, F2(v));
  for (std::size_t i = 0; i < daten.size(); ++i) {
    const Daten& d = daten[i];
    // With nennungen the first block fills every offset from its own to the last; otherwise each
    // block fills just one.
    for (std::size_t j = i; j < (nennungen > 0 ? offsets : i + 1); ++j)
      SchreibeU32(s.data() + 8 + 4 * j, static_cast<std::uint32_t>(s.size()));
    U16(s, static_cast<int>(d.zeilen.size()));
    // The top bit of the wide-column count is the flag for the long widths.
    U16(s, d.breit | (d.lang ? 0x8000 : 0));
    U16(s, static_cast<int>(d.regionen.size()));
    for (int r : d.regionen)
      U16(s, r);
    for (const auto& z : d.zeilen)
      for (std::size_t c = 0; c < z.size(); ++c) {
        const bool weit = static_cast<int>(c) < d.breit;
        if (weit && d.lang)
          U32(s, static_cast<std::uint32_t>(z[c]));
        else if (weit || d.lang)
          U16(s, z[c] & 0xFFFF);
        else
          s.push_back(static_cast<std::uint8_t>(z[c]));
      }
  }
  return s;
}

Puffer Abbildung(const std::vector<std::pair<int, int>>& eintraege) {
  Puffer m;
  test::Bytes(m, {0, 0x17});  // 2 Bytes je Eintrag, 8 innere Bits
  U16(m, static_cast<int>(eintraege.size()));
  // {1, 2} becomes 0x0102. Both numbers have to stay below 256, or the inner one would run into
  // the outer one and the outer one out of the 16 bits.
  for (const auto& [o, i] : eintraege)
    U16(m, (o << 8) | i);
  return m;
}

TEST(ItemVariationStore, DeltasUndRegionen) {
  // The first block stores 10 in 16 bits and 20 in 8. The second has the long flag, so 100000 gets
  // 32 bits and the other columns 16. It also names region 7, though only regions 0 to 2 exist.
  const Puffer s = Speicher({{{0, 1, 1}, {0, 0, 0}}, {{-1, 0.5, 1}, {0, 0, 0}}, {{0, 1, 1}, {0, 1, 1}}},
                            {{{0, 1}, {{10, 20}, {-3, 4}}, 1, false},
                             {{0, 2, 7}, {{1, 2, 3}, {100000, -2, 5}, {-70000, 300, -1}}, 1, true}});
  const ItemVariationStore ohne = ItemVariationStore::Parse(s, 0, 0);
  Puffer mit = s;
  const Puffer m = Abbildung({{1, 2}, {0, 1}, {1, 1}});
  mit.insert(mit.end(), m.begin(), m.end());
  // The map lies directly behind the store, so its offset is s.size(). The offset 0 passed for
  // ohne means that there is no map.
  const ItemVariationStore abgebildet =
      ItemVariationStore::Parse(mit, 0, static_cast<std::int64_t>(s.size()));
  struct Fall {
    const ItemVariationStore* speicher;
    std::uint32_t index;
    std::vector<double> koordinaten;
    double erwartet;
  };
  // Index 0x00010002 is block 1, row 2. At 0.5, 0.5 region 0 weighs 0.5 and region 2 weighs 0.5 *
  // 0.5 = 0.25, so -70000 and 300 give -34925. Blocks and rows that don't exist give 0. Through
  // the map, index 0 becomes block 1, row 2.
  const Fall faelle[] = {
      // Region 1 hat start < 0 < end: ihre Achse zählt 1.
      {&ohne, 0x00000000, {0.5}, 10 * 0.5 + 20 * 1},
      {&ohne, 0x00000001, {0.25}, -3 * 0.25 + 4},
      {&ohne, 0x00010002, {0.5, 0.5}, -70000 * 0.5 + 300 * 0.25},  // Spalte mit Region 7 zählt nicht
      {&ohne, 0x00010001, {1.0}, 100000},  // die fehlende zweite Achse ist 0 und nullt Region 2
      {&ohne, 0x00010003, {0.5}, 0},
      {&ohne, 0x00020000, {0.5}, 0},
      {&ohne, 0xFFFFFFFF, {0.5}, 0},
      {&ohne, 0x00000000, {}, 20},
      {&abgebildet, 0, {1.0, 1.0}, -70000 + 300},
      {&abgebildet, 1, {1.0}, -3 + 4},
      {&abgebildet, 7, {1.0, 1.0}, 100000 - 2},  // jenseits der Abbildung: ihr letzter Eintrag
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "Index " << std::hex << f.index);
    EXPECT_DOUBLE_EQ(f.speicher->Delta(f.index, f.koordinaten), f.erwartet);
  }
  // The column of the unknown region stays in Deltas; it is merely left out of the sum.
  EXPECT_EQ(ohne.Data[1].Deltas[1], (std::vector<int>{100000, -2, 5}));
  EXPECT_EQ(*abgebildet.IndexMap, (std::vector<std::pair<int, int>>{{1, 2}, {0, 1}, {1, 1}}));
  std::ostringstream aus;
  aus << ohne.Data[0];
  EXPECT_EQ(aus.str(), "ItemVariationData { RegionIndexes = [0, 1], Deltas = [[10, 20], [-3, 4]] }");
}

TEST(ItemVariationStore, RegionsskalarUndFehler) {
  using R = ItemVariationStore::RegionAxis;
  struct Fall {
    ItemVariationStore::Region region;
    std::vector<double> koordinaten;
    double erwartet;
  };
  // Between start and peak the scalar rises linearly, between peak and end it falls: for 0, 0.5, 1
  // at 0.75 it is (1 - 0.75) / (1 - 0.5) = 0.5. An axis counts as 1 if its peak is 0, if start
  // lies above peak, or if start and end have opposite signs. Axes multiply, and a missing
  // coordinate is 0.
  const Fall faelle[] = {
      {{R{0, 1, 1}}, {0}, 0},
      {{R{0, 1, 1}}, {0.5}, 0.5},
      {{R{0, 1, 1}}, {1}, 1},
      {{R{0, 0, 1}}, {0.7}, 1},
      {{R{0.5, 0.2, 1}}, {0.7}, 1},
      {{R{-1, 0.5, 1}}, {-0.9}, 1},
      {{R{0, 0.5, 1}}, {0.75}, 0.5},
      {{R{-1, -0.5, 0}}, {-0.75}, 0.5},
      {{R{0, 1, 1}, R{0, 1, 1}}, {0.5}, 0},
      {{R{0, 1, 1}, R{0, 0.5, 1}}, {0.5, 0.25}, 0.25},
  };
  for (const Fall& f : faelle)
    EXPECT_DOUBLE_EQ(ItemVariationStore::SupportScalar(f.region, f.koordinaten), f.erwartet);

  // Caught by hand because the message is compared too; ADD_FAILURE covers the case in which
  // nothing is thrown.
  try {
    ItemVariationStore::Parse(Speicher({}, {}, 2), 0, 0);
    ADD_FAILURE() << "Format 2 gelesen";
  } catch (const base::FormatFehler& f) {
    EXPECT_EQ(f.Meldung(), "ItemVariationStore: unbekanntes Format 2.");
  }
  Puffer kurz = Speicher({{{0, 1, 1}}}, {{{0}, {{1}, {2}}, 0, false}});
  // With breit 0 each delta is a single byte, so this removes exactly the second row.
  kurz.pop_back();
  EXPECT_THROW(ItemVariationStore::Parse(kurz, 0, 0), base::FormatFehler);
  // Derselbe große Block 60000-mal genannt: das Budget endet das Lesen, statt 3,6 Milliarden
  // Deltas anzulegen.
  const Puffer viele =
      Speicher({{{0, 1, 1}}}, {{{0}, std::vector<std::vector<int>>(60000, {1}), 0, false}}, 1, 60000);
  // The input stays near 300 KB, 60000 offsets of four bytes and 60000 one-byte deltas. An
  // exhausted budget throws its own type here instead of returning a partly read store.
  EXPECT_THROW(ItemVariationStore::Parse(viele, 0, 0), LesenBeendet);
}

// Deltas der Testschrift nach fontTools' VarStoreInstancer: je Zeile Koordinate und die Deltas der
// Einträge 0 bis 9 der Indexabbildung (Einträge ab ihrem Ende nehmen den letzten).
const char* kInstanzSkript = R"(
import sys
from fontTools.ttLib import TTFont
from fontTools.varLib.varStore import VarStoreInstancer
f = TTFont(sys.argv[1])
colr = f['COLR'].table
abbildung = colr.VarIndexMap.mapping
for wert in sys.argv[2:]:
    inst = VarStoreInstancer(colr.VarStore, f['fvar'].axes, {'wght': float(wert)})
    print(wert, *[inst[abbildung[min(i, len(abbildung) - 1)]] for i in range(10)])
)";

TEST(ItemVariationStore, TestschriftGegenFontTools) {
  const auto pfad = ::velmor::base::test::Testdaten() / "colr1.ttf";
  const auto daten = test::LiesDatei(pfad);
  ASSERT_TRUE(daten);
  const std::vector<std::string> koordinaten = {"-1", "-0.6", "-0.25", "0", "0.3", "0.5", "0.75", "1"};
  std::vector<std::string> argumente = {pfad.string()};
  argumente.insert(argumente.end(), koordinaten.begin(), koordinaten.end());
  const auto aus = test::FontTools(kInstanzSkript, argumente);
  if (!aus)
    GTEST_SKIP() << "fontTools fehlt (Paket python3-fonttools).";
  const auto font = TrueTypeFont::Parse(*daten);
  TableEntry colr;
  ASSERT_TRUE(font->TryGetTable("COLR", colr));
  const ByteSpan b = font->Bytes();
  // Bytes 26 and 30 of the COLR header hold the offsets of the index map and the store, counted
  // from the start of that table. Parse gets the bytes of the whole font, so colr.Offset is added
  // to both.
  const auto speicher = ItemVariationStore::Parse(b, colr.Offset + LeseU32(b.data() + colr.Offset + 30),
                                                  colr.Offset + LeseU32(b.data() + colr.Offset + 26));
  std::istringstream zeilen(*aus);
  std::size_t gelesen = 0;
  for (double k; zeilen >> k; ++gelesen) {
    for (std::uint32_t i = 0; i < 10; ++i) {
      double erwartet;
      zeilen >> erwartet;
      EXPECT_NEAR(speicher.Delta(i, std::vector<double>{k}), erwartet, 1e-9)
          << "Koordinate " << k << ", Index " << i;
    }
  }
  // Without this count, output that is empty or breaks off early would pass unnoticed.
  EXPECT_EQ(gelesen, koordinaten.size());
}

}  // namespace
}  // namespace velmor::fonts
