/*
 * Builds small GSUB and GDEF tables in memory, runs glyph lists through the engine made from them
 * and compares the result with values worked out by hand. Motor turns the tables into an engine,
 * and Wende applies it with clusters that start at 4, so a cluster is not confused with a
 * position. The cases range from plain substitutions through contexts, flags and script choice to
 * damaged tables and tables that would make the work explode.
 */
#include "text/GsubEngine.h"
#include "text/ScriptItemizer.h"

#include <gtest/gtest.h>

#include <string_view>

#include "base/Fehler.h"
#include "text/tests/Layoutbau.h"

namespace velmor::text {
namespace {

using namespace test;
using namespace std::string_view_literals;

// An empty gdef leaves the GDEF table out altogether. A null result from Build is passed on, which
// the tests with damaged tables rely on. The local font pointer ends here, so callers use the
// engine without holding the font.
std::unique_ptr<GsubEngine> Motor(const Puffer& gsub, const Puffer& gdef = {}) {
  std::map<std::string, Puffer> t{{"GSUB", gsub}};
  if (!gdef.empty())
    t["GDEF"] = gdef;
  const auto font = Schrift(t);
  return GsubEngine::Build(*font);
}

struct Ergebnis {
  std::vector<int> glyphen, tracking;
};

// ApplyTracked returns the glyphs but rewrites the clusters in place, so tracking holds the new
// values by the time the result is put together. Three glyphs start with clusters 4, 5, 6.
Ergebnis Wende(GsubEngine& m, std::vector<int> glyphen, std::vector<std::string_view> tags,
               Script skript = Script::Latin) {
  std::vector<int> tracking;
  for (std::size_t i = 0; i < glyphen.size(); ++i)
    tracking.push_back(static_cast<int>(i) + 4);
  auto g = m.ApplyTracked(glyphen, &tracking, tags, skript);
  return {g, tracking};
}

TEST(GsubEngine, ErsetzungenFuehrenDieHerkunftMit) {
  const Puffer gsub = Tabelle({{"liga", {0}}, {"ccmp", {1, 2}}}, {{4, 0, {Ligaturen({{1, {{{2}, 10}}}})}},
                                                                  {2, 0, {Multiple({5, 6}, {{7, 8, 9}, {}})}},
                                                                  {1, 0, {Single2({3}, {11})}}});
  auto m = Motor(gsub);
  ASSERT_TRUE(m);
  // In {1, 2, 3} the ligature 10 takes the smaller of clusters 4 and 5, and 3 keeps its 6. Glyph 5
  // passes its 4 on to all three successors. Glyph 6 vanishes together with its 5, leaving 4 and
  // 6.
  struct Fall {
    std::vector<int> ein;
    std::vector<std::string_view> tags;
    std::vector<int> glyphen, tracking;
  } faelle[] = {
      {{1, 2, 3}, {"liga"}, {10, 3}, {4, 6}},           // Ligatur: kleinster Bestandteil
      {{1, 2, 3}, {"liga", "ccmp"}, {10, 11}, {4, 6}},  // Reihenfolge der Tags egal
      {{1, 2, 3}, {"ccmp", "liga"}, {10, 11}, {4, 6}},
      {{1, 2, 3}, {"kern"}, {1, 2, 3}, {4, 5, 6}},     // fehlendes Merkmal
      {{5, 2}, {"ccmp"}, {7, 8, 9, 2}, {4, 4, 4, 5}},  // in drei Glyphen
      {{2, 6, 2}, {"ccmp"}, {2, 2}, {4, 6}},           // in keine Glyphe
      {{2, 1}, {"liga"}, {2, 1}, {4, 5}},              // Ligatur am Ende ohne Partner
  };
  for (const Fall& f : faelle) {
    const Ergebnis e = Wende(*m, f.ein, f.tags);
    EXPECT_EQ(e.glyphen, f.glyphen) << ::testing::PrintToString(f.ein);
    EXPECT_EQ(e.tracking, f.tracking) << ::testing::PrintToString(f.ein);
  }
}

TEST(GsubEngine, FalscheHerkunftslaengeIstArgumentfehler) {
  auto m = Motor(Tabelle({{"liga", {0}}}, {{1, 0, {Single2({1}, {2})}}}));
  ASSERT_TRUE(m);
  // One cluster for two glyphs: the call must throw. Message and parameter name are compared
  // exactly, so changing either text breaks this test.
  std::vector<int> tracking{0};
  const std::vector<int> glyphen{1, 1};
  const std::string_view tags[] = {"liga"sv};
  try {
    m->ApplyTracked(glyphen, &tracking, tags);
    FAIL();
  } catch (const base::ArgumentFehler& f) {
    EXPECT_STREQ(f.what(), "Je Glyphe ist genau ein Cluster noetig.");
    EXPECT_EQ(f.Parameter(), "cluster");
  }
  // Without a cluster list there is no length to check, and the same glyphs are replaced normally.
  EXPECT_EQ(m->ApplyTracked(glyphen, nullptr, tags), (std::vector<int>{2, 2}));
}

TEST(GsubEngine, KettenAnDenRaendern) {
  // Lookup 1 ersetzt 1 durch 2; Lookup 0 ruft es nur nach einer 5 und vor einer 6.
  const Puffer gsub = Tabelle({{"calt", {0}}, {"ccmp", {2}}},
                              {{6, 0, {Kette3({{5}}, {{1}}, {{6}}, {{0, 1}})}},
                               {1, 0, {Single2({1}, {2})}},
                               {6, 0, {Kette1(3, {4}, {}, {}, {{0, 1}}), Kette1(1, {}, {}, {7}, {{0, 1}})}}});
  auto m = Motor(gsub);
  ASSERT_TRUE(m);
  // Lookup 1 belongs to no feature, so a 1 can change only through a chain. In {5, 1, 6} both
  // neighbours fit and the 1 becomes 2; in {1, 6} and {5, 1} one neighbour lies outside the run,
  // which must count as no match.
  struct Fall {
    std::vector<int> ein, aus;
    std::string_view tag;
  } faelle[] = {
      {{1, 6}, {1, 6}, "calt"},                                  // Rückblick vor der ersten Glyphe
      {{5, 1}, {5, 1}, "calt"},                                  // Vorausschau hinter der letzten
      {{5, 1, 6}, {5, 2, 6}, "calt"}, {{1, 7}, {2, 7}, "ccmp"},  // Format 1, Vorausschau
      {{4, 3}, {4, 3}, "ccmp"},  // Format 1 ersetzt an 3, Lookup 1 greift dort nicht
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Wende(*m, f.ein, {f.tag}).glyphen, f.aus) << ::testing::PrintToString(f.ein);
}

TEST(GsubEngine, RekursionEndetInTiefe16) {
  // Lookup 0 fügt über Lookup 1 eine 9 ein und ruft sich selbst an derselben Stelle; als
  // verketteter Kontext und als Kontext ohne Kette.
  const std::pair<int, Puffer> arten[] = {{6, Kette3({}, {{1}}, {}, {{0, 1}, {0, 0}})},
                                          {5, Kontext3({{1}}, {{0, 1}, {0, 0}})}};
  for (const auto& [typ, teil] : arten) {
    const Puffer gsub = Tabelle({{"ccmp", {0}}}, {{typ, 0, {teil}}, {2, 0, {Multiple({1}, {{1, 9}})}}});
    auto m = Motor(gsub);
    ASSERT_TRUE(m);
    const Ergebnis e = Wende(*m, {1}, {"ccmp"});
    // Each level first turns 1 into 1, 9 and then calls itself at position 0, where the 1 still
    // stands. Every level thus adds one 9, and the limit leaves the 1 followed by kMaxTiefe nines,
    // all with the cluster of the single input glyph.
    std::vector<int> erwartet(1 + GsubEngine::kMaxTiefe, 9);
    erwartet[0] = 1;
    EXPECT_EQ(e.glyphen, erwartet) << typ;
    EXPECT_EQ(e.tracking, std::vector<int>(erwartet.size(), 4)) << typ;
  }
}

TEST(GsubEngine, LookupFlagsUeberspringenGlyphen) {
  // Glyphen 20 und 21 sind Marken der Anbindungsklassen 1 und 2; 21 steht in Markenmenge 0.
  std::vector<int> klassen(22, 1), markKlassen(22, 0);
  // GDEF class 3 means mark, 2 ligature and 1 base glyph, so 15 is the only ligature and all
  // remaining glyphs are bases.
  klassen[20] = klassen[21] = 3;
  klassen[15] = 2;
  markKlassen[20] = 1;
  markKlassen[21] = 2;
  const Puffer gdef = Gdef(klassen, markKlassen, {{21}});
  const Puffer lig = Ligaturen({{1, {{{2}, 10}}}});
  // A skipped glyph is not lost: in {1, 20, 2} the ligature forms across the mark, which then
  // follows it with its own cluster 5. The high byte of the flag names the one mark class that
  // still counts, so 0x0100 lets 20 block the ligature and 0x0200 does not.
  struct Fall {
    int flag;
    std::vector<int> ein, aus, tracking;
  } faelle[] = {
      {0x0000, {1, 20, 2}, {1, 20, 2}, {4, 5, 6}},  // ohne Flag zählt die Marke
      {0x0008, {1, 20, 2}, {10, 20}, {4, 5}},       // IgnoreMarks
      {0x0100, {1, 20, 2}, {1, 20, 2}, {4, 5, 6}},  // Klasse 1 gehört dazu
      {0x0200, {1, 20, 2}, {10, 20}, {4, 5}},       // nur Klasse 2 zählt
      {0x0010, {1, 20, 2}, {10, 20}, {4, 5}},       // Markenmenge ohne 20
      {0x0010, {1, 21, 2}, {1, 21, 2}, {4, 5, 6}},  // 21 in der Menge
      {0x0004, {1, 15, 2}, {10, 15}, {4, 5}},       // IgnoreLigatures
      {0x0002, {1, 2}, {1, 2}, {4, 5}},             // IgnoreBaseGlyphs: das Lookup greift nicht
  };
  for (const Fall& f : faelle) {
    // The last 0 is the index of the mark set, which matters only with flag 0x0010.
    auto m = Motor(Tabelle({{"liga", {0}}}, {{4, f.flag, {lig}, 0}}), gdef);
    ASSERT_TRUE(m);
    const Ergebnis e = Wende(*m, f.ein, {"liga"});
    EXPECT_EQ(e.glyphen, f.aus) << "Flag " << f.flag;
    EXPECT_EQ(e.tracking, f.tracking) << "Flag " << f.flag;
  }
}

TEST(GsubEngine, SkriptWaehltDieMerkmale) {
  const Puffer gsub = Tabelle({{"liga", {0}}, {"liga", {1}}, {"rqd ", {2}}, {"liga", {3}}, {"liga", {4}}},
                              {{1, 0, {Single2({1}, {2})}},
                               {1, 0, {Single2({1}, {3})}},
                               {1, 0, {Single2({1}, {4})}},
                               {1, 0, {Single2({1}, {5})}},
                               {1, 0, {Single2({1}, {6})}}},
                              {{"latn", {0}}, {"cyrl", {1}}, {"grek", {}, 2}, {"dev2", {3}}, {"deva", {4}}});
  auto m = Motor(gsub);
  ASSERT_TRUE(m);
  // Each feature turns 1 into a different glyph, so the output shows which one ran. Greek lists no
  // liga but a required feature, which applies without being asked for and gives 4. Devanagari
  // prefers dev2 over deva, hence 5 and not 6. Armenian and Common have no entry and end up with
  // the Latin result.
  struct Fall {
    Script skript;
    int aus;
  } faelle[] = {{Script::Latin, 2},      {Script::Cyrillic, 3}, {Script::Greek, 4},
                {Script::Devanagari, 5}, {Script::Armenian, 2}, {Script::Common, 2}};
  for (const Fall& f : faelle)
    EXPECT_EQ(Wende(*m, {1}, {"liga"}, f.skript).glyphen, std::vector<int>{f.aus}) << f.skript;
}

TEST(GsubEngine, KaputteTabellen) {
  EXPECT_EQ(GsubEngine::Build(*Schrift({})), nullptr);
  // Three bytes are too short even for the table header.
  EXPECT_EQ(Motor(Puffer{0, 1, 0}), nullptr);
  // Ein Merkmal ohne Lookup-Liste: kein Motor; eine kaputte Teiltabelle wirkt nur nicht.
  EXPECT_EQ(Motor(Tabelle({{"liga", {0}}}, {})), nullptr);
  Puffer kaputt{0, 2, 0, 4};  // Format 2 mit Coverage jenseits des Blocks
  // The broken lookup comes first, so the 2 in the result shows that the one after it still runs.
  auto m = Motor(Tabelle({{"liga", {0, 1}}}, {{1, 0, {kaputt}}, {1, 0, {Single2({1}, {2})}}}));
  ASSERT_TRUE(m);
  EXPECT_EQ(Wende(*m, {1, 3}, {"liga"}).glyphen, (std::vector<int>{2, 3}));
}

TEST(GsubEngine, GeteilteTeiltabellenBleibenBegrenzt) {
  // 500 Lookups mit je 30 Offsets auf denselben Kontext, der 30 der Lookups an derselben Stelle
  // ruft: ohne Budget wären das Milliarden Versuche je Glyphe. Verkettet und ohne Kette.
  constexpr int kLookups = 500, kTeile = 30;
  // All records point at position 0. Since 37 and 500 share no factor, the 30 called lookups are
  // distinct: 0, 37, 74 and so on.
  std::vector<std::pair<int, int>> saetze;
  for (int i = 0; i < kTeile; ++i)
    saetze.emplace_back(0, (i * 37) % kLookups);
  for (const int typ : {6, 5}) {
    const Puffer kette = typ == 6 ? Kette3({}, {{1}}, {}, saetze) : Kontext3({{1}}, saetze);
    std::vector<int> alle;
    for (int i = 0; i < kLookups; ++i)
      alle.push_back(i);
    // The list is written by hand so that all lookups can point at a single copy of the context.
    Puffer gsub = Tabelle({{"ccmp", alle}}, {});
    gsub.resize(gsub.size() - 2);  // die leere LookupList steht am Ende
    const int liste = static_cast<int>(gsub.size());
    W16(gsub, kLookups);
    const int lookupGroesse = 6 + 2 * kTeile;
    // Offset of the shared context from the start of the list: 2 + 1000 + 500 * 66 = 34002. It
    // must stay below 65536, because offsets are 16 bits wide; this limits how far both constants
    // can grow.
    const int ketteAb = 2 + 2 * kLookups + kLookups * lookupGroesse;
    for (int i = 0; i < kLookups; ++i)
      W16(gsub, 2 + 2 * kLookups + i * lookupGroesse);
    for (int i = 0; i < kLookups; ++i) {
      const int lookupAb = 2 + 2 * kLookups + i * lookupGroesse;
      for (int v : {typ, 0, kTeile})
        W16(gsub, v);
      // Subtable offsets count from their own lookup, so they shrink along the list: 33000 for the
      // first lookup, 66 for the last.
      for (int k = 0; k < kTeile; ++k)
        W16(gsub, ketteAb - lookupAb);
    }
    // Checks the computed layout against the bytes written, before the context is appended at
    // exactly that place.
    ASSERT_EQ(static_cast<int>(gsub.size()) - liste, ketteAb);
    Haenge(gsub, kette);
    auto m = Motor(gsub);
    ASSERT_TRUE(m);
    // No lookup here replaces a glyph, so the output equals the input however early the budget
    // ends the work. What counts is that the call returns in reasonable time.
    const Ergebnis e = Wende(*m, std::vector<int>(200, 1), {"ccmp"});
    EXPECT_EQ(e.glyphen, std::vector<int>(200, 1));
  }
}

}  // namespace
}  // namespace velmor::text
