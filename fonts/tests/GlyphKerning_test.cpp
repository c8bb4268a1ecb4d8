/*
 * Builds small GPOS and kern tables byte by byte, wraps them in a minimal font and checks which
 * value GlyphKerning reports for given glyph pairs. PairPos1, PairPos2 and Kern return the bytes
 * of single tables, Gpos hangs lookups under a feature, and Baue parses the finished font and
 * hands back the kerning, or null when nothing was kept. The tests cover precedence between
 * sources, damaged and oversized input, printing and comparison, and the path through MeasureText
 * and Kerning on a parsed font, also from several threads. Negative values are masked to 16 bits
 * before writing, so -50 is stored as 0xFFCE.
 */
#include "fonts/GlyphKerning.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "fonts/TrueTypeFont.h"
#include "fonts/tests/LayoutBau.h"

namespace velmor::fonts {
namespace {

using test::Lookup;
using test::Puffer;
using test::U16;

using Paare = std::vector<std::tuple<int, int, int>>;  // erste, zweite, Wert

// PairPos Format 1; valueFormat1 0x0004 (nur xAdvance) oder 0x0005 (xPlacement davor).
Puffer PairPos1(const std::vector<std::pair<int, std::vector<std::pair<int, int>>>>& mengen,
                int format1 = 4) {
  std::vector<int> erste;
  for (const auto& m : mengen)
    erste.push_back(m.first);
  // The head takes ten bytes before the set offsets: format, coverage offset at byte 2, two value
  // formats and the number of sets. Offsets are written as 0, and teile records where each one
  // stands, so that MitTeilen can fill them in.
  Puffer kopf;
  U16(kopf, 1);
  U16(kopf, 0);
  U16(kopf, format1);
  U16(kopf, 0);
  U16(kopf, static_cast<int>(mengen.size()));
  std::vector<std::pair<std::size_t, Puffer>> teile = {{2, test::Coverage1(erste)}};
  for (const auto& [erste, paare] : mengen) {
    Puffer menge;
    U16(menge, static_cast<int>(paare.size()));
    for (const auto& [zweite, wert] : paare) {
      U16(menge, zweite);
      if (format1 & 1)
        U16(menge, 7);  // xPlacement, darf nicht zählen
      U16(menge, wert & 0xFFFF);
    }
    // kopf.size() has to be taken before the placeholder is written, since it is the position of
    // this set's own offset: 10 for the first set, 12 for the second.
    teile.push_back({kopf.size(), menge});
    U16(kopf, 0);
  }
  return test::MitTeilen(kopf, teile);
}

// PairPos Format 2 mit valueFormat1 format1 (0: leere Datensätze).
Puffer PairPos2(const Puffer& coverage, const Puffer& klassen1, const Puffer& klassen2, int anzahl1,
                int anzahl2, const std::vector<int>& zellen, int format1 = 4) {
  Puffer kopf;
  U16(kopf, 2);
  U16(kopf, 0);
  U16(kopf, format1);
  U16(kopf, 0);
  U16(kopf, 0);
  U16(kopf, 0);
  U16(kopf, anzahl1);
  U16(kopf, anzahl2);
  // Cells go row by row, at first class * anzahl2 + second class. Their number isn't checked
  // against the two counts, which lets a test announce more cells than it supplies; with format1 0
  // the list has to be empty.
  for (int z : zellen)
    U16(kopf, z & 0xFFFF);
  Puffer ganz = test::MitTeilen(kopf, {{2, coverage}, {8, klassen1}, {10, klassen2}});
  return ganz;
}

Puffer Kern(const std::vector<std::pair<int, Paare>>& teile) {
  Puffer k;
  U16(k, 0);
  U16(k, static_cast<int>(teile.size()));
  for (const auto& [coverage, paare] : teile) {
    U16(k, 0);
    // The length covers a six-byte subtable header, eight bytes of counters and six bytes per
    // pair, so two pairs give 26.
    U16(k, 14 + 6 * static_cast<int>(paare.size()));
    U16(k, coverage);
    U16(k, static_cast<int>(paare.size()));
    U16(k, 0);
    U16(k, 0);
    U16(k, 0);
    for (const auto& [a, b, w] : paare) {
      U16(k, a);
      U16(k, b);
      U16(k, w & 0xFFFF);
    }
  }
  return k;
}

Puffer Gpos(const std::vector<Lookup>& lookups, const std::string& merkmal = "kern") {
  // Every lookup is listed under the one feature in ascending order, so the order of the argument
  // is also the reading order the tests rely on.
  std::vector<int> alle;
  for (int i = 0; i < static_cast<int>(lookups.size()); ++i)
    alle.push_back(i);
  return test::LayoutTabelle({{merkmal, alle}}, lookups);
}

std::shared_ptr<const GlyphKerning> Baue(const std::map<std::string, Puffer>& tabellen) {
  return GlyphKerning::Build(*TrueTypeFont::Parse(test::BaueSchrift(tabellen, 20)));
}

// Repeated pairs are settled differently by source. Of several GPOS pair tables the last one read
// wins, so 1,2 ends at -30, while in kern the first one wins, so -5 stands against -99.
TEST(GlyphKerning, VorrangUndQuellen) {
  // Klassen: Glyphe 1 und 2 in Klasse 1, Glyphe 5 in Klasse 2 der zweiten Glyphe.
  const Puffer klassen1 = test::ClassDef2({{{1, 2, 1}}});
  const Puffer klassen2 = test::ClassDef2({{{5, 5, 1}}});
  struct Fall {
    const char* name;
    std::map<std::string, Puffer> tabellen;
    Paare erwartet;
  };
  // In the class cases a value stands at row * 2 + column. Glyphs 1 and 5 are both in class 1, so
  // {0, 0, -9, -25} gives cell 3, -25; glyph 7 is in no range, falls into class 0 and gives cell
  // 2, -9. Glyph 3 yields 0 because the coverage doesn't list it, even where the class table puts
  // it in class 1.
  const std::vector<Fall> faelle = {
      {"GPOS vor kern, kern für den Rest",
       {{"GPOS", Gpos({{2, {PairPos1({{1, {{2, -50}}}})}}})},
        {"kern", Kern({{1, {{1, 2, -10}, {2, 3, -20}}}})}},
       {{1, 2, -50}, {2, 3, -20}, {3, 2, 0}}},
      {"zuletzt gelesene GPOS-Teiltabelle gewinnt, auch über Lookups",
       {{"GPOS", Gpos({{2, {PairPos1({{1, {{2, -10}, {3, -11}}}}), PairPos1({{1, {{2, -30}}}})}},
                       {2, {PairPos1({{1, {{3, -33}}}})}}})}},
       {{1, 2, -30}, {1, 3, -33}}},
      {"GPOS-Wert 0 bleibt ungespeichert",
       {{"GPOS", Gpos({{2, {PairPos1({{1, {{2, 0}}}})}}})}, {"kern", Kern({{1, {{1, 2, -40}}}})}},
       {{1, 2, -40}}},
      {"Nullzelle lässt eine spätere Klassentabelle zu",
       {{"GPOS", Gpos({{2,
                        {PairPos2(test::Coverage1({1, 2}), klassen1, klassen2, 2, 2, {0, 0, 0, 0}),
                         PairPos2(test::Coverage2({{1, 2}}), klassen1, klassen2, 2, 2, {0, 0, -9, -25})}}})}},
       {{1, 5, -25}, {2, 7, -9}, {3, 5, 0}}},
      {"Coverage entscheidet, nicht die Klasse",
       {{"GPOS", Gpos({{2,
                        {PairPos2(test::Coverage1({1}), test::ClassDef2({{{1, 3, 1}}}), klassen2, 2, 2,
                                  {-1, -2, -15, -16})}}})}},
       {{1, 9, -15}, {1, 5, -16}, {3, 9, 0}, {4, 9, 0}}},
      {"xPlacement vor xAdvance wird übersprungen",
       {{"GPOS", Gpos({{2, {PairPos1({{1, {{2, -70}}}}, 5)}}})}},
       {{1, 2, -70}}},
      {"kern: Querstrom-Bit gilt, ohne Horizontal-Bit nicht, erste Teiltabelle gewinnt",
       {{"kern",
         Kern({{0x0005, {{1, 2, -5}}}, {0x0004, {{1, 3, -6}}}, {0x0001, {{1, 2, -99}, {1, 4, -7}}}})}},
       {{1, 2, -5}, {1, 3, 0}, {1, 4, -7}}},
      {"anderes Merkmal zählt nicht", {{"GPOS", Gpos({{2, {PairPos1({{1, {{2, -50}}}})}}}, "mark")}}, {}},
      {"Erweiterungs-Lookup wird nicht verfolgt", {{"GPOS", Gpos({{9, {PairPos1({{1, {{2, -50}}}})}}})}}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto k = Baue(f.tabellen);
    // An empty list of expectations stands for "no kerning object at all", whereas a pair listed
    // with 0 needs an object that merely has no value for it.
    if (f.erwartet.empty()) {
      EXPECT_EQ(k, nullptr);
      continue;
    }
    ASSERT_NE(k, nullptr);
    for (const auto& [a, b, w] : f.erwartet)
      EXPECT_EQ(k->Between(a, b), w) << a << "," << b;
  }
}

TEST(GlyphKerning, KaputteUndFeindlicheTabellen) {
  // Die zweite Paarmenge nennt mehr Paare, als die Datei hält: die erste bleibt, kern wird nicht
  // gelesen.
  Puffer paare = PairPos1({{1, {{2, -11}}}, {3, {{4, -12}}}});
  // The last set is six bytes long, count, second glyph and value, so size minus 6 hits its pair
  // count and leaves the first set intact.
  SchreibeU16(paare.data() + paare.size() - 6, 0xFFFF);
  auto k = Baue({{"GPOS", Gpos({{2, {paare}}})}, {"kern", Kern({{1, {{6, 7, -1}}}})}});
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Between(1, 2), -11);
  EXPECT_EQ(k->Between(6, 7), 0);

  // Leeres Werteformat: 65535 × 65535 Klassen aus null Bytes halten keine Zellen.
  k = Baue({{"GPOS", Gpos({{2,
                            {PairPos2(test::Coverage1({1}), test::ClassDef2({}), test::ClassDef2({}), 65535,
                                      65535, {}, 0)}}})}});
  ASSERT_NE(k, nullptr);
  // The subtable is kept although it has no cells, so Between has to handle empty Values before
  // indexing into them.
  ASSERT_EQ(k->Classes().size(), 1u);
  EXPECT_TRUE(k->Classes()[0].Values.empty());
  EXPECT_EQ(k->Between(1, 1), 0);

  // Eine Matrix, die mehr Zellen nennt, als Bytes folgen, wird nicht angehängt.
  EXPECT_EQ(Baue({{"GPOS", Gpos({{2,
                                  {PairPos2(test::Coverage1({1}), test::ClassDef2({}), test::ClassDef2({}),
                                            3000, 3000, {-1})}}})}}),
            nullptr);

  // 20000 Teiltabellen-Offsets auf dieselbe Paartabelle mit 2000 Paaren: das Budget beendet das
  // Lesen, die schon gelesenen Paare bleiben.
  std::vector<std::pair<int, int>> viele;
  for (int i = 0; i < 2000; ++i)
    viele.push_back({i, -1 - (i % 100)});
  const Puffer geteilt = PairPos1({{1, viele}});
  Puffer lookup;
  U16(lookup, 2);
  U16(lookup, 0);
  U16(lookup, 20000);
  // All offsets name the byte right behind the offset array, 6 + 40000 = 40006, which still fits
  // into 16 bits. Read in full, this would be 40 million pairs from about 48 KB.
  const std::size_t ziel = 6 + 2 * 20000;
  for (int i = 0; i < 20000; ++i)
    U16(lookup, static_cast<int>(ziel));
  lookup.insert(lookup.end(), geteilt.begin(), geteilt.end());
  // The empty lookup is just type, flag and count, six bytes. Cutting those and appending the new
  // lookup at the same place keeps the offsets already written in the table correct.
  Puffer tabelle = test::LayoutTabelle({{"kern", {0}}}, {{2, {}}});
  // Den leeren Lookup durch den gebauten ersetzen: er steht am Ende der Tabelle.
  tabelle.resize(tabelle.size() - 6);
  tabelle.insert(tabelle.end(), lookup.begin(), lookup.end());
  k = Baue({{"GPOS", tabelle}});
  ASSERT_NE(k, nullptr);
  // The last pair has i = 1999, so its value is -1 - 99 = -100. Finding it shows that the first
  // pass over the shared table reached its end.
  EXPECT_EQ(k->Between(1, 1999), -100);

  EXPECT_EQ(Baue({}), nullptr);
}

TEST(GlyphKerning, Textform) {
  GlyphKerning::ClassPairs k{{1, 2}, {{1, 1}}, {{5, 1}}, 2, 2, {{0, -1}, {2, 3}}};
  std::ostringstream aus;
  aus << k;
  EXPECT_EQ(
      aus.str(),
      "ClassPairs { Coverage = [1, 2], Class1 = {1: 1}, Class2 = {5: 1}, Class1Count = 2, Class2Count = 2, "
      "Values = [[0, -1], [2, 3]] }");
  GlyphKerning::ClassPairs anders = k;
  EXPECT_EQ(anders, k);
  // One changed cell must make the copy unequal, which also shows that the copy has a matrix of
  // its own.
  anders.Values[1][1] = 4;
  EXPECT_NE(anders, k);
}

// hmtx mit Vorschub 100 + 10·g je Glyphe, cmap 'A'..'E' → 1..5.
Puffer MessSchrift(const std::map<std::string, Puffer>& tabellen) {
  std::map<std::string, Puffer> alle = tabellen;
  Puffer hmtx;
  for (int g = 0; g < 6; ++g) {
    U16(hmtx, 100 + 10 * g);
    U16(hmtx, 0);
  }
  alle["hmtx"] = hmtx;
  Puffer cmap;
  U16(cmap, 0);
  U16(cmap, 1);
  U16(cmap, 3);
  U16(cmap, 1);
  test::U32(cmap, 12);
  // A format 0 subtable is six bytes of header plus 256 glyph bytes, 262 in all, with the glyph
  // for code c at 6 + c. Codes outside 'A' to 'E' stay at glyph 0.
  Puffer f0(262, 0);
  SchreibeU16(f0.data(), 0);
  SchreibeU16(f0.data() + 2, 262);
  for (int c = 'A'; c <= 'E'; ++c)
    f0[6 + c] = static_cast<std::uint8_t>(c - 'A' + 1);
  cmap.insert(cmap.end(), f0.begin(), f0.end());
  alle["cmap"] = cmap;
  return test::BaueSchrift(alle, 6, 6, 1000);
}

TEST(GlyphKerning, MeasureTextUndKerningEinmal) {
  const auto mit = TrueTypeFont::Parse(MessSchrift({{"kern", Kern({{1, {{1, 2, -30}, {2, 1, 20}}}})}}));
  const auto ohne = TrueTypeFont::Parse(MessSchrift({}));
  // Advances and pair values are summed in font units and scaled by size / 1000. ABAX has advances
  // of 440 and pair values -30 and 20, so 430 units, 8.6 at size 20; X has no mapping and takes
  // the advance 100 of glyph 0.
  EXPECT_DOUBLE_EQ(mit->MeasureText(u"AB", 10), (110 + 120 - 30) / 100.0);
  EXPECT_DOUBLE_EQ(mit->MeasureText(u"ABAX", 20), (110 + 120 + 110 + 100 - 30 + 20) / 50.0);
  EXPECT_DOUBLE_EQ(ohne->MeasureText(u"AB", 1000), 230);
  EXPECT_DOUBLE_EQ(mit->MeasureText(u"", 12), 0);
  EXPECT_EQ(ohne->Kerning(), nullptr);

  // Mehrere Threads fragen zugleich zum ersten Mal: alle sehen dieselbe Tabelle.
  const auto frisch = TrueTypeFont::Parse(MessSchrift({{"kern", Kern({{1, {{1, 2, -30}}}})}}));
  // Each thread writes only its own slot, so the vector needs no lock, and it is read after the
  // joins. The lambda takes t by value because the loop variable moves on while the threads run.
  std::vector<const GlyphKerning*> gesehen(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      gesehen[t] = frisch->Kerning();
      EXPECT_EQ(gesehen[t]->Between(1, 2), -30);
      EXPECT_DOUBLE_EQ(frisch->MeasureText(u"AB", 1000), 200);
    });
  for (auto& t : threads)
    t.join();
  for (const GlyphKerning* k : gesehen)
    EXPECT_EQ(k, gesehen[0]);
}

}  // namespace
}  // namespace velmor::fonts
