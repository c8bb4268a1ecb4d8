/*
 * Checks how a variable font hands out instances for axis values and how texts naming such values
 * are parsed. The fixture loads one variable font. Instances requested from it have their values
 * clamped to the axis ranges, and requests that end at equal values share one object. An instance
 * keeps its base alive but not the other way round, so a test has to hold an instance for as long
 * as it compares pointers. The parser test needs no font and compares maps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "fonts/tests/Schriftbau.h"
#include "text/Schrift.h"
#include "text/Schriftvariationen.h"

namespace velmor::text {
namespace {

class SchriftVariantenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto pfad = fonts::test::FindeSchrift("Inter.var.ttf");
    const auto daten = pfad ? fonts::test::LiesDatei(*pfad) : std::nullopt;
    // Skipping in SetUp keeps the test body from running, so the tests can use inter_ without a
    // null check.
    if (!daten)
      GTEST_SKIP() << "Inter.var.ttf fehlt (fonts-inter-variable)";
    inter_ = Schrift::Laden(*daten);
  }
  std::shared_ptr<Schrift> inter_;
};

TEST_F(SchriftVariantenTest, InstanzenBegrenztGemerktUndAbgeleitet) {
  ASSERT_EQ(inter_->Achsen().size(), 2u);
  EXPECT_EQ(inter_->Achsen()[0], (fonts::VariationAxis{"wght", 100, 400, 900}));

  // Nichts geändert: die Schrift selbst.
  EXPECT_EQ(inter_->Instanz({{"wght", 400}}), inter_);
  // There is no wdth axis and slnt 0 is the default, so nothing is left to change.
  EXPECT_EQ(inter_->Instanz({{"wdth", 75}, {"slnt", 0}}), inter_);
  EXPECT_EQ(inter_->Instanz({{"wght", std::numeric_limits<double>::quiet_NaN()}}), inter_);
  EXPECT_EQ(inter_->Instanz({}), inter_);

  // 2000 is clamped to the maximum 900. The variable keeps the instance alive, so that 1500, which
  // also ends at 900, can find it again.
  const auto schwer = inter_->Instanz({{"wght", 2000}});
  ASSERT_NE(schwer, inter_);
  EXPECT_EQ(schwer->Einstellungen(), (Schrift::Achswerte{{"wght", 900}}));
  EXPECT_EQ(schwer->Basis(), inter_);
  EXPECT_EQ(schwer->Gewicht(), 900);
  EXPECT_EQ(schwer->Achsen(), inter_->Achsen());
  EXPECT_TRUE(schwer->Font()->Tables().count("fvar") == 0);
  EXPECT_EQ(inter_->Instanz({{"wght", 1500}}), schwer);  // derselbe Schlüssel wght=900

  const auto halb = inter_->Instanz({{"wght", 650.5}, {"abcd", 3}});
  EXPECT_EQ(halb->Gewicht(), 650);  // Hälften zur geraden Zahl
  EXPECT_FALSE(halb->Kursiv());
  // Eine Instanz mischt ihre Werte unter die neuen und fragt die Basis.
  const auto schraeg = halb->Instanz({{"slnt", -20}});
  EXPECT_EQ(schraeg->Basis(), inter_);
  // -20 is clamped to -10 and 650.5 comes from halb.
  EXPECT_EQ(schraeg->Einstellungen(), (Schrift::Achswerte{{"slnt", -10}, {"wght", 650.5}}));
  EXPECT_TRUE(schraeg->Kursiv());
  EXPECT_EQ(inter_->Instanz({{"wght", 650.5}, {"slnt", -10}}), schraeg);
  EXPECT_EQ(halb->Instanz({{"wght", 400}}), inter_);  // die gegebenen Werte gewinnen

  EXPECT_EQ(Schrift::Schluessel({{"wdth", 75}, {"wght", 600}}), "wdth=75,wght=600");
  EXPECT_EQ(Schrift::Schluessel({{"wght", 650.5}, {"slnt", -0.1}}), "slnt=-0.1,wght=650.5");
}

TEST_F(SchriftVariantenTest, AchswerteFuerStile) {
  // Without a width axis, class 5 yields no entry. slnt is given as 0 explicitly, so upright also
  // wins over a slanted instance's own value.
  EXPECT_EQ(inter_->AchswerteFuer(700, 5, false), (Schrift::Achswerte{{"wght", 700}, {"slnt", 0}}));
  // Ohne "ital"-Achse wird kursiv zur kleinsten Neigung.
  EXPECT_EQ(inter_->AchswerteFuer(300, 3, true), (Schrift::Achswerte{{"wght", 300}, {"slnt", -10}}));
  const auto kursiv = inter_->Instanz(inter_->AchswerteFuer(300, 3, true));
  EXPECT_TRUE(kursiv->Kursiv());
  EXPECT_EQ(kursiv->Gewicht(), 300);

  struct Fall {
    int klasse;
    double prozent;
  };
  for (const Fall f : {Fall{0, 50}, Fall{1, 50}, Fall{3, 75}, Fall{5, 100}, Fall{9, 200}, Fall{12, 200}})
    EXPECT_EQ(Schrift::BreiteInProzent(f.klasse), f.prozent) << f.klasse;
  struct Rueck {
    double prozent;
    int klasse;
  };
  // Ties do not all go one way: 93.75, midway between 87.5 and 100, goes up to class 5, while
  // 137.5, midway between 125 and 150, goes down to 7. NaN counts as normal width.
  for (const Rueck r : {Rueck{93.75, 5}, Rueck{56.25, 1}, Rueck{75, 3}, Rueck{1000, 9}, Rueck{-5, 1},
                        Rueck{std::numeric_limits<double>::quiet_NaN(), 5}, Rueck{137.5, 7}, Rueck{137.6, 8}})
    EXPECT_EQ(Schrift::BreiteAusProzent(r.prozent), r.klasse) << r.prozent;
}

TEST_F(SchriftVariantenTest, InstanzenHaltenIhreBasisAberNichtUmgekehrt) {
  std::weak_ptr<Schrift> basis = inter_;
  std::weak_ptr<Schrift> instanz;
  {
    auto i = inter_->Instanz({{"wght", 800}});
    instanz = i;
    // From here on the instance alone owns the base. A strong reference back would form a cycle,
    // and neither pointer would expire below.
    inter_.reset();
    EXPECT_FALSE(basis.expired());  // die Instanz hält sie
  }
  EXPECT_TRUE(instanz.expired());
  EXPECT_TRUE(basis.expired());
}

TEST_F(SchriftVariantenTest, GleichzeitigeAnfragenBekommenEineInstanz) {
  // Sized up front, so each thread writes its own slot and nothing reallocates.
  std::vector<std::shared_ptr<Schrift>> ergebnisse(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] { ergebnisse[t] = inter_->Instanz({{"wght", 555}}); });
  for (auto& t : threads)
    t.join();
  for (int t = 1; t < 4; ++t)
    EXPECT_EQ(ergebnisse[t], ergebnisse[0]);
}

TEST(SchriftVariantenStatischTest, StatischeSchriftHatKeineAchsen) {
  VELMOR_SCHRIFT_ODER_UEBERSPRINGE(daten, "DejaVuSans.ttf", "fonts-dejavu-core");
  const auto s = Schrift::Laden(daten);
  EXPECT_TRUE(s->Achsen().empty());
  EXPECT_EQ(s->Instanz({{"wght", 700}}), s);
  EXPECT_TRUE(s->AchswerteFuer(700, 5, true).empty());
}

TEST(SchriftvariationenTest, LiesTexte) {
  using W = Schriftvariationen::Werte;
  struct Fall {
    const char* text;
    W erwartet;
  };
  // A faulty part is dropped by itself. A tag has exactly four ASCII characters, quoted or bare,
  // and case counts; for a repeated tag the later value wins.
  const Fall faelle[] = {
      {"\"wght\" 650, slnt -10", {{"wght", 650}, {"slnt", -10}}},
      {"'wdth' 75.5 ,  \"ital\"1", {{"wdth", 75.5}, {"ital", 1}}},
      {"weight 700", {}},
      {"wght", {}},
      {"\"wght 700", {}},
      {"wght abc", {}},
      {"wght 1e400", {}},
      {"wght inf, slnt nan", {}},
      {"wght 7 0", {}},
      {"wght\t+5e2", {{"wght", 500}}},
      {"wght .5, wght 6.", {{"wght", 6}}},
      {"WGHT 1, wght 2", {{"WGHT", 1}, {"wght", 2}}},
      {"\"w\xc3\xa4t\" 1", {}},
      {"\"a b \" 3", {{"a b ", 3}}},
      {"wght ++1, wght -+1", {}},
      {"", {}},
      {"  \t ", {}},
      {",,,", {}},
      {"\xc2\xa0wght 3\xe3\x80\x80, \xe2\x80\x83slnt 1\xc2\xa0", {{"wght", 3}, {"slnt", 1}}},
      {"wght \xc3\xa4", {}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(*Schriftvariationen::Lies(f.text), f.erwartet) << f.text;
  EXPECT_EQ(Schriftvariationen::Lies("gar nichts"), Schriftvariationen::Leer());
  EXPECT_EQ(Schriftvariationen::Lies(""), Schriftvariationen::Leer());

  // Nur die ersten 64 Teile zählen.
  std::string viele;
  // x100 to x163 are 64 distinct four-character tags, which makes wght the 65th part.
  for (int i = 0; i < 64; ++i)
    viele += "x" + std::to_string(100 + i) + " 1,";
  EXPECT_EQ(Schriftvariationen::Lies(viele + "wght 5")->size(), 64u);
  EXPECT_EQ(Schriftvariationen::Lies(viele + "wght 5")->count("wght"), 0u);
}

}  // namespace
}  // namespace velmor::text
