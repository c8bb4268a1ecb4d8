#include "text/GposEngine.h"

#include <gtest/gtest.h>

#include <string_view>

#include "text/MarkPositioning.h"
#include "text/tests/Layoutbau.h"

namespace velmor::text {
namespace {

using namespace test;

// Glyphen 1 bis 3 sind Basen, 20 und 21 Marken.
Puffer GdefBasenMarken() {
  std::vector<int> klassen(22, 1);
  klassen[20] = klassen[21] = 3;
  return Gdef(klassen);
}

std::shared_ptr<const fonts::TrueTypeFont> SchriftMit(const Puffer& gpos) {
  return Schrift({{"GPOS", gpos}, {"GDEF", GdefBasenMarken()}});
}

std::vector<ShapedGlyph> Records(const std::vector<std::pair<int, int>>& glyphen) {
  std::vector<ShapedGlyph> r;
  for (std::size_t i = 0; i < glyphen.size(); ++i)
    r.push_back(ShapedGlyph{glyphen[i].first, glyphen[i].second, 0, 0, static_cast<int>(i)});
  return r;
}

// Lookup 0 "kern": Paar 1-2 -80, einfache Anpassung von 3 mit Format 0x0005 (XPlacement 30,
// XAdvance 50). Lookup 1 "mark": 20 an 1 und 2 (Basisanker 300/700, Markenanker 50/0). Lookup 2
// "mkmk": 21 auf 20 (Anker 40/900 auf 20, 10/0 an 21). Lookup 3 "kern" nach der Anbindung.
Puffer Gpos() {
  return Tabelle({{"kern", {0, 3}}, {"mark", {1}}, {"mkmk", {2}}},
                 {{2, 0, {PairPos1({{1, {{2, -80}}}})}, 0},
                  {4, 0, {MarkBase({{20, {50, 0}}}, {{1, {300, 700}}, {2, {300, 700}}})}},
                  {6, 0, {MarkBase({{21, {10, 0}}}, {{20, {40, 900}}})}},
                  {1, 0, {SinglePos1({3}, 0x0005, {30, 50})}}});
}

TEST(GposEngine, AnpassungenUndMarken) {
  const auto font = SchriftMit(Gpos());
  auto m = GposEngine::Build(*font);
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->IsMark(20));
  EXPECT_FALSE(m->IsMark(1));
  struct Fall {
    std::vector<std::pair<int, int>> ein;
    bool rtl;
    std::vector<std::string_view> tags;
    int stelle, xAdvance, xOffset, yOffset;
  } faelle[] = {
      {{{1, 600}, {2, 500}}, false, {"kern"}, 0, 520, 0, 0},         // Paar
      {{{3, 600}}, false, {"kern"}, 0, 650, 30, 0},                  // 0x0005
      {{{1, 600}, {20, 0}}, false, {"mark"}, 1, 0, 250 - 600, 700},  // Marke, links nach rechts
      {{{1, 600}, {20, 0}}, true, {"mark"}, 1, 0, 250, 700},         // rechts nach links
      {{{1, 600}, {20, 0}}, false, {"mark", "kern"}, 1, 0, 250 - 600, 700},
      {{{20, 0}}, false, {"mark"}, 0, 0, 0, 0},           // Marke an Stelle 0
      {{{20, 0}, {20, 0}}, false, {"mark"}, 1, 0, 0, 0},  // nur Marken davor
      {{{1, 600}, {20, 0}, {21, 0}}, false, {"mark", "mkmk"}, 2, 0, 250 - 600 + 40 - 10, 1600},
      {{{1, 600}, {21, 0}}, false, {"mkmk"}, 1, 0, 0, 0},  // keine Marke davor
      // Die Marke folgt ihrer Basis, wenn eine spätere Paaranpassung deren Vorschub ändert.
      {{{1, 600}, {2, 500}, {20, 0}}, false, {"mark", "kern"}, 2, 0, 250 - 500, 700},
  };
  for (const Fall& f : faelle) {
    const auto aus = m->Apply(Records(f.ein), f.rtl, f.tags);
    ASSERT_EQ(aus.size(), f.ein.size());
    const ShapedGlyph& g = aus[static_cast<std::size_t>(f.stelle)];
    EXPECT_EQ(std::tuple(g.XAdvance, g.XOffset, g.YOffset), std::tuple(f.xAdvance, f.xOffset, f.yOffset))
        << ::testing::PrintToString(f.ein) << (f.rtl ? " rtl" : "");
  }
}

// Eine Teiltabelle, deren Coverage jenseits der Tabelle liegt, greift nie; sie fällt beim Bau weg,
// statt an jeder Glyphe jedes Laufs erneut zu scheitern (ein Fuzz-Fund: tausende solcher
// Teiltabellen und ein Text aus vielen kurzen Skriptläufen kosteten Sekunden).
TEST(GposEngine, UnlesbareTeiltabellenFallenWeg) {
  const Puffer kaputt{0, 1, 0x7F, 0xF0, 0, 4};
  const auto font =
      SchriftMit(Tabelle({{"kern", {0}}}, {{1, 0, {kaputt, kaputt, SinglePos1({3}, 0x0004, {50}), kaputt}}}));
  auto m = GposEngine::Build(*font);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->Lookups().size(), 1u);
  EXPECT_EQ(m->Lookups()[0].SubOffsets.size(), 1u);
  const std::string_view tags[] = {"kern"};
  EXPECT_EQ(m->Apply(Records({{3, 600}}), false, tags)[0].XAdvance, 650);
}

TEST(GposEngine, KeinMotorOhneTabelle) {
  EXPECT_EQ(GposEngine::Build(*Schrift({})), nullptr);
  EXPECT_EQ(GposEngine::Build(*Schrift({{"GPOS", Puffer{0, 1, 0, 0, 0, 200}}})), nullptr);
}

TEST(MarkPositioning, AnkerDerMarkMerkmale) {
  const auto font = SchriftMit(Gpos());
  auto m = MarkPositioning::Build(*font);
  ASSERT_TRUE(m);
  int dx = -1, dy = -1;
  EXPECT_TRUE(m->TryOffset(1, 20, dx, dy));
  EXPECT_EQ(std::pair(dx, dy), std::pair(250, 700));
  EXPECT_FALSE(m->TryOffset(3, 20, dx, dy));
  EXPECT_EQ(std::pair(dx, dy), std::pair(0, 0));
  // "mkmk" liest Marke an Marke nicht: Typ 6 gehört nicht dazu.
  const std::string nurMkmk[] = {"mkmk"};
  EXPECT_EQ(MarkPositioning::Build(*font, nurMkmk), nullptr);
  EXPECT_EQ(MarkPositioning::Build(*Schrift({})), nullptr);
}

}  // namespace
}  // namespace velmor::text
