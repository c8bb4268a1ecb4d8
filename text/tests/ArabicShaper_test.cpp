#include "text/ArabicShaper.h"

#include <gtest/gtest.h>

#include "text/TextShaper.h"
#include "text/tests/Skriptbau.h"

namespace velmor::text {
namespace {

using test::LookupBau;
using test::Puffer;

constexpr std::int32_t kBeh = 0x0628, kLam = 0x0644, kAlef = 0x0627, kFatha = 0x064E, kTatweel = 0x0640;
constexpr std::int32_t kZwj = 0x200D, kZwnj = 0x200C;

// Glyphen: 1 BEH, 2 LAM, 3 ALEF, 4 FATHA, 5 TATWEEL; Formen init +10, medi +20, fina +30, isol +40
// (isol hinter einer Erweiterung); "rlig": LAM.init + ALEF.fina → 45, LAM.medi + ALEF.fina → 46.
// "mark": FATHA an BEH.init und BEH.fina.
std::shared_ptr<const fonts::TrueTypeFont> ArabischeSchrift(bool mitGsub = true) {
  std::map<std::string, Puffer> tabellen;
  if (mitGsub) {
    tabellen["GSUB"] = test::Tabelle(
        {{"init", {0}}, {"medi", {1}}, {"fina", {2}}, {"isol", {3}}, {"rlig", {4}}},
        {LookupBau{1, 0, {test::Single1({1, 2}, 10)}}, LookupBau{1, 0, {test::Single1({1, 2}, 20)}},
         LookupBau{1, 0, {test::Single1({1, 2, 3}, 30)}},
         LookupBau{7, 0, {test::Erweiterung(1, test::Single1({1, 2, 3}, 40))}},
         LookupBau{4, 0, {test::Ligaturen({{12, {{{33}, 45}}}, {22, {{{33}, 46}}}})}}});
    tabellen["GPOS"] = test::Tabelle(
        {{"mark", {0}}},
        {LookupBau{4, 0, {test::MarkBase({{4, {100, 400}}}, {{11, {250, 600}}, {31, {300, 700}}})}}});
  }
  std::vector<int> vorschuebe(50, 500);
  vorschuebe[4] = 0;
  vorschuebe[5] = 200;
  return test::SkriptSchrift({{kBeh, 1}, {kLam, 2}, {kAlef, 3}, {kFatha, 4}, {kTatweel, 5}}, vorschuebe,
                             tabellen);
}

using F = JoiningForm;

TEST(ArabicJoiner, FormenAusDenVerbindungsarten) {
  struct Fall {
    std::vector<std::int32_t> cps;
    std::vector<F> formen;
  };
  const Fall faelle[] = {
      {{kBeh}, {F::Isolated}},
      {{kBeh, kBeh, kBeh}, {F::Initial, F::Medial, F::Final}},
      // Marken sind durchlässig, Tatweel und ZWJ verbinden.
      {{kBeh, kFatha, kBeh}, {F::Initial, F::None, F::Final}},
      {{kBeh, kFatha, kFatha, kBeh, kFatha}, {F::Initial, F::None, F::None, F::Final, F::None}},
      {{kBeh, kTatweel, kBeh}, {F::Initial, F::None, F::Final}},
      {{kBeh, kZwj}, {F::Initial, F::None}},
      {{kZwj, kBeh}, {F::None, F::Final}},
      {{kBeh, kZwnj, kBeh}, {F::Isolated, F::Isolated, F::Isolated}},
      // ALEF verbindet nur nach rechts: der Buchstabe danach fängt neu an.
      {{kAlef, kBeh}, {F::Isolated, F::Isolated}},
      {{kBeh, kAlef, kBeh, kBeh}, {F::Initial, F::Final, F::Initial, F::Final}},
      {{kFatha, kBeh, 'a', kBeh}, {F::None, F::Isolated, F::Isolated, F::Isolated}},
      {{}, {}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(ArabicJoiner::Join(f.cps), f.formen) << ::testing::PrintToString(f.cps);
}

struct Erwartet {
  std::vector<std::int32_t> cps;
  std::vector<ShapedGlyph> sichtbar;  // nach ShapeVisual mit Ebene 1
};

TEST(ArabicShaper, FormenLigaturenUndMarkenImFormen) {
  const auto font = ArabischeSchrift();
  const Erwartet faelle[] = {
      {{kBeh, kBeh, kBeh}, {{31, 500, 0, 0, 2}, {21, 500, 0, 0, 1}, {11, 500, 0, 0, 0}}},
      {{kBeh}, {{41, 500, 0, 0, 0}}},
      // Die Marke steht in Zeichenreihenfolge vor ihrer Basis, ihr Versatz zählt vom Ursprung der
      // Basis, und sie gehört zu deren Cluster.
      {{kBeh, kFatha, kBeh}, {{31, 500, 0, 0, 2}, {4, 0, 150, 200, 0}, {11, 500, 0, 0, 0}}},
      {{kBeh, kBeh, kFatha}, {{4, 0, 200, 300, 1}, {31, 500, 0, 0, 1}, {11, 500, 0, 0, 0}}},
      // LAM-ALEF wird eine Ligatur, die zum LAM gehört.
      {{kLam, kAlef}, {{45, 500, 0, 0, 0}}},
      {{kBeh, kLam, kAlef, kBeh}, {{41, 500, 0, 0, 3}, {46, 500, 0, 0, 1}, {11, 500, 0, 0, 0}}},
      // Über Tatweel hinweg verbunden; eine Marke ohne Basis bleibt an ihrer Stelle.
      {{kBeh, kTatweel, kBeh}, {{31, 500, 0, 0, 2}, {5, 200, 0, 0, 1}, {11, 500, 0, 0, 0}}},
      {{kFatha, kBeh}, {{41, 500, 0, 0, 1}, {4, 0, 0, 0, 0}}},
  };
  for (const Erwartet& f : faelle)
    EXPECT_EQ(TextShaper::ShapeVisual(f.cps, font.get(), 1, false), f.sichtbar)
        << ::testing::PrintToString(f.cps);

  // Von links nach rechts (unter LRO) nimmt Arabisch den allgemeinen Weg: keine Formen.
  const std::vector<std::int32_t> lro{0x202D, kBeh, kBeh, 0x202C};
  EXPECT_EQ(TextShaper::ShapeVisual(lro, font.get(), 0, true),
            (std::vector<ShapedGlyph>{{1, 500, 0, 0, 1}, {1, 500, 0, 0, 2}}));
}

TEST(ArabicShaper, OhneGsubNennglyphenUndVerfolgung) {
  const auto ohne = ArabischeSchrift(false);
  const auto s = ArabicShaper::For(*ohne);
  EXPECT_FALSE(s->HatLigaturen());
  EXPECT_FALSE(s->HatMarken());
  std::vector<int> tracking{7};
  const std::vector<std::int32_t> cps{kBeh, kLam, kAlef, 0x0645};
  EXPECT_EQ(s->ShapeTracked(cps, &tracking), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(tracking, (std::vector<int>{7, 0, 1, 2, 3}));

  const auto font = ArabischeSchrift();
  const auto mit = ArabicShaper::For(*font);
  tracking.clear();
  const std::vector<std::int32_t> lamAlef{kBeh, kLam, kAlef, kFatha};
  EXPECT_EQ(mit->ShapeTracked(lamAlef, &tracking), (std::vector<int>{11, 46, 4}));
  EXPECT_EQ(tracking, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(mit->Form(JoiningForm::Isolated).at(3), 43);
  EXPECT_TRUE(mit->Form(JoiningForm::None).empty());
}

// Tausende Teiltabellen mit je einem Bereich über alle Glyphen: ohne Budget wären das hunderte
// Millionen Einträge je Lauf. Das Lesen endet am Budget und behält, was es hatte.
TEST(ArabicShaper, ReadSingleSubstHatEinBudget) {
  Puffer cov;
  test::W16(cov, 2);
  test::W16(cov, 1);
  test::W16(cov, 0);
  test::W16(cov, 0xFFFF);
  test::W16(cov, 0);
  test::Block teil;
  teil.Wert(1);
  teil.Kind(cov);
  teil.Wert(5);
  LookupBau l{1, 0, {}};
  l.teile.assign(3000, teil.Fertig());
  const auto font =
      test::SkriptSchrift({{kBeh, 1}}, {500, 500}, {{"GSUB", test::Tabelle({{"init", {0}}}, {l})}});
  const auto karte = ArabicShaper::ReadSingleSubst(*font, "init");
  EXPECT_EQ(karte.size(), 65536u);
  EXPECT_EQ(karte.at(0xFFFF), 4);
  EXPECT_TRUE(ArabicShaper::ReadSingleSubst(*font, "fina").empty());
}

}  // namespace
}  // namespace velmor::text
