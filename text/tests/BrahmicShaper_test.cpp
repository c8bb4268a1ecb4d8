#include "text/BrahmicShaper.h"

#include <gtest/gtest.h>

#include "text/ScriptItemizer.h"
#include "text/TextShaper.h"
#include "text/tests/Skriptbau.h"

namespace velmor::text {
namespace {

using test::LookupBau;
using test::Puffer;

// Devanagari KA 1, RA 2, VIRAMA 3, SSA 4, VOWEL SIGN I 5; Bengalisch RA 6, VIRAMA 7, KA 8; Tamil KA 9,
// E 10, AA 11, RA 12, VIRAMA 13; Kannada KA 14, E 15, UU 16, LENGTH MARK 17. "rphf": RA + VIRAMA →
// 22 (Devanagari), 23 (Bengalisch), 24 (Tamil); "half": KA + VIRAMA → 20; "blwf": VIRAMA + RA → 21.
std::shared_ptr<const fonts::TrueTypeFont> IndischeSchrift(bool mitRphf = true) {
  std::vector<std::pair<std::string, std::vector<int>>> merkmale{{"half", {1}}, {"blwf", {2}}};
  if (mitRphf)
    merkmale.push_back({"rphf", {0}});
  const Puffer gsub = test::Tabelle(
      merkmale, {LookupBau{4, 0, {test::Ligaturen({{2, {{{3}, 22}}}, {6, {{{7}, 23}}}, {12, {{{13}, 24}}}})}},
                 LookupBau{4, 0, {test::Ligaturen({{1, {{{3}, 20}}}})}},
                 LookupBau{4, 0, {test::Ligaturen({{3, {{{2}, 21}}}})}}});
  return test::SkriptSchrift({{0x0915, 1},
                              {0x0930, 2},
                              {0x094D, 3},
                              {0x0937, 4},
                              {0x093F, 5},
                              {0x09B0, 6},
                              {0x09CD, 7},
                              {0x0995, 8},
                              {0x0B95, 9},
                              {0x0BC6, 10},
                              {0x0BBE, 11},
                              {0x0BB0, 12},
                              {0x0BCD, 13},
                              {0x0C95, 14},
                              {0x0CC6, 15},
                              {0x0CC2, 16},
                              {0x0CD5, 17}},
                             std::vector<int>(30, 500), {{"GSUB", gsub}});
}

struct Fall {
  std::vector<std::int32_t> cps;
  std::vector<int> glyphen;
  std::vector<int> cluster;
};

std::vector<int> Glyphen(const std::vector<ShapedGlyph>& g) {
  std::vector<int> r;
  for (const ShapedGlyph& x : g)
    r.push_back(x.Glyph);
  return r;
}
std::vector<int> Cluster(const std::vector<ShapedGlyph>& g) {
  std::vector<int> r;
  for (const ShapedGlyph& x : g)
    r.push_back(x.Cluster);
  return r;
}

TEST(BrahmicShaper, SilbenRephVokaleUndZerlegungen) {
  const auto font = IndischeSchrift();
  const Fall faelle[] = {
      // Linkes Vokalzeichen vor den ersten Konsonanten der Silbe.
      {{0x0915, 0x093F}, {5, 1}, {0, 0}},
      {{0x0915, 0x094D, 0x0937, 0x093F}, {5, 20, 4}, {0, 0, 0}},
      // Am Laufanfang ist es eine eigene Silbe und bleibt stehen.
      {{0x093F, 0x0915}, {5, 1}, {0, 1}},
      // Reph: die Glyphen des Rests, dann das Reph, alle zum RA.
      {{0x0930, 0x094D, 0x0915}, {1, 22}, {0, 0}},
      {{0x09B0, 0x09CD, 0x0995}, {8, 23}, {0, 0}},
      // Tamil kennt keinen Reph-Schritt, auch wenn die Schrift "rphf" hat.
      {{0x0BB0, 0x0BCD, 0x0B95}, {12, 13, 9}, {0, 0, 0}},
      // KA + VIRAMA am Wortende bleibt KA mit Virama; vor einer Basis wird es die Halbform.
      {{0x0915, 0x094D}, {1, 3}, {0, 0}},
      {{0x0915, 0x094D, 0x0937}, {20, 4}, {0, 0}},
      // RA hat eine Unterform: KA ist die Basis und bleibt ganz, RA wird die Unterform.
      {{0x0915, 0x094D, 0x0930}, {1, 21}, {0, 0}},
      // ZWJ beendet die Silbe; er zeichnet nichts, und ohne Leerzeichen in der Schrift fällt seine
      // Glyphe weg.
      {{0x0915, 0x094D, 0x200D, 0x0937}, {1, 3, 4}, {0, 0, 3}},
      // Tamil O wird E + AA, das E steht vor KA; Kannada OO zerfällt in drei Teile (das E steht oben
      // und bleibt an seiner Stelle).
      {{0x0B95, 0x0BCA}, {10, 9, 11}, {0, 0, 0}},
      {{0x0C95, 0x0CCB}, {14, 15, 16, 17}, {0, 0, 0, 0}},
  };
  for (const Fall& f : faelle) {
    const auto ist = TextShaper::ShapeVisual(f.cps, font.get(), 0, false);
    EXPECT_EQ(Glyphen(ist), f.glyphen) << ::testing::PrintToString(f.cps);
    EXPECT_EQ(Cluster(ist), f.cluster) << ::testing::PrintToString(f.cps);
  }
}

TEST(BrahmicShaper, OhneRphfUndUnbekannteArten) {
  const auto ohne = IndischeSchrift(false);
  std::vector<int> tracking;
  const std::vector<std::int32_t> rephSilbe{0x0930, 0x094D, 0x0915};
  EXPECT_EQ(DevanagariShaper::For(*ohne)->ShapeTracked(rephSilbe, &tracking), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(tracking, (std::vector<int>{0, 0, 0}));
  // Jede Art außerhalb 0 bis 5 ist Myanmar: keine Zerlegung, kein Reph.
  const auto font = IndischeSchrift();
  const std::vector<std::int32_t> bengali{0x09B0, 0x09CD, 0x0995};
  for (int art : {6, 7, -1}) {
    tracking.clear();
    EXPECT_EQ(BrahmicShaper::For(art, *font)->ShapeTracked(bengali, &tracking), (std::vector<int>{6, 7, 8}));
  }
  tracking.clear();
  EXPECT_EQ(BrahmicShaper::For(1, *font)->ShapeTracked(bengali, &tracking), (std::vector<int>{8, 23}));
  EXPECT_EQ(BrahmicShaper::Decomposition(4, 0x0CCB).size(), 3u);
  EXPECT_TRUE(BrahmicShaper::Decomposition(5, 0x0CCB).empty());
}

TEST(BrahmicShaper, SilbenGrenzen) {
  struct Grenze {
    std::vector<std::int32_t> cps;
    std::vector<std::size_t> enden;
  };
  const Grenze faelle[] = {
      // KA NUKTA VIRAMA SSA NUKTA I ANUSVARA: eine Silbe.
      {{0x0915, 0x093C, 0x094D, 0x0937, 0x093C, 0x093F, 0x0902}, {7}},
      // Virama am Ende, danach ein unabhängiger Vokal mit Zeichen, dann ZWNJ und ein Vokalzeichen.
      {{0x0915, 0x094D, 0x0905, 0x0901, 0x200C, 0x093F}, {2, 4, 5, 6}},
      {{0x0915, 0x094D, 0x0915, 0x094D, 0x0915}, {5}},
  };
  for (const Grenze& g : faelle) {
    std::vector<std::uint16_t> k;
    for (std::int32_t cp : g.cps)
      k.push_back(IndicCategory::Raw(cp));
    std::vector<std::size_t> enden;
    for (std::size_t a = 0; a < k.size(); a = enden.back())
      enden.push_back(IndischeSilben::SyllableEnd(k, a));
    EXPECT_EQ(enden, g.enden) << ::testing::PrintToString(g.cps);
  }
}

}  // namespace
}  // namespace velmor::text
