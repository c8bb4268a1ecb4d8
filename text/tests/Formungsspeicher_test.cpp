#include "text/Formungsspeicher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

#include "text/tests/FormungsspeicherEinfach.h"

namespace velmor::text {
namespace {

using Feld = Formungsspeicher::Glyphenfeld;

Feld Glyphen(int g) {
  return std::make_shared<const std::vector<ShapedGlyph>>(std::vector<ShapedGlyph>{{g, 500, 0, 0, 0}});
}

std::vector<std::int32_t> Lauf(int n, int erster = 'a') {
  std::vector<std::int32_t> cp(static_cast<std::size_t>(n));
  std::iota(cp.begin(), cp.end(), erster);
  return cp;
}

TEST(FormungsspeicherTest, RichtungenUndLeererLaufSindEigeneSchluessel) {
  Formungsspeicher s;
  const std::vector<std::int32_t> abc{'a', 'b', 'c'};
  const Feld links = Glyphen(1), rechts = Glyphen(2), leer = Glyphen(3);
  s.Merke(abc, 0, links);
  s.Merke(abc, 1, rechts);
  s.Merke({}, 0, leer);
  Feld f;
  ASSERT_TRUE(s.Versuche(abc, 0, f));
  EXPECT_EQ(f, links);
  ASSERT_TRUE(s.Versuche(abc, 1, f));
  EXPECT_EQ(f, rechts);
  ASSERT_TRUE(s.Versuche({}, 0, f));
  EXPECT_EQ(f, leer);
  EXPECT_FALSE(s.Versuche({}, 1, f));
  EXPECT_FALSE(s.Versuche(std::vector<std::int32_t>{'a', 'b'}, 0, f));
  EXPECT_EQ(s.Anzahl(), 3);

  // Ein zweites Merken desselben Schlüssels behält die ersten Glyphen (und ob ihr Formen knapp war).
  s.Merke(abc, 0, Glyphen(9), true);
  bool knapp = true;
  ASSERT_TRUE(s.Versuche(abc, 0, f, &knapp));
  EXPECT_EQ(f, links);
  EXPECT_FALSE(knapp);
  EXPECT_EQ(s.Anzahl(), 3);
  s.Merke(std::vector<std::int32_t>{'k'}, 0, Glyphen(5), true);
  ASSERT_TRUE(s.Versuche(std::vector<std::int32_t>{'k'}, 0, f, &knapp));
  EXPECT_TRUE(knapp);
  EXPECT_EQ(s.Anzahl(), 4);
}

TEST(FormungsspeicherTest, LaeufeBis512Codepunkte) {
  Formungsspeicher s;
  const auto lang = Lauf(512), zuLang = Lauf(513);
  s.Merke(lang, 0, Glyphen(1));
  s.Merke(zuLang, 0, Glyphen(2));
  Feld f;
  EXPECT_TRUE(s.Versuche(lang, 0, f));
  EXPECT_FALSE(s.Versuche(zuLang, 0, f));
  EXPECT_EQ(s.Anzahl(), 1);
}

TEST(FormungsspeicherTest, VerdraengtDenAmLaengstenUnbenutzten) {
  Formungsspeicher s;
  std::vector<std::vector<std::int32_t>> laeufe;
  for (int i = 0; i < Formungsspeicher::kPlaetze; ++i) {
    laeufe.push_back({i, i + 1});
    s.Merke(laeufe.back(), 0, Glyphen(i));
  }
  ASSERT_EQ(s.Anzahl(), Formungsspeicher::kPlaetze);
  Feld f;
  // Lauf 0 wird benutzt, Lauf 1 wird nur erneut gemerkt: beide gelten dann als frisch.
  ASSERT_TRUE(s.Versuche(laeufe[0], 0, f));
  s.Merke(laeufe[1], 0, Glyphen(99));
  const std::vector<std::int32_t> neu{-1}, neu2{-2}, neu3{-3};
  s.Merke(neu, 0, Glyphen(1000));   // verdrängt Lauf 2
  s.Merke(neu2, 0, Glyphen(1001));  // verdrängt Lauf 3
  EXPECT_TRUE(s.Versuche(laeufe[0], 0, f));
  EXPECT_TRUE(s.Versuche(laeufe[1], 0, f));
  EXPECT_EQ((*f)[0].Glyph, 1);
  EXPECT_FALSE(s.Versuche(laeufe[2], 0, f));
  EXPECT_FALSE(s.Versuche(laeufe[3], 0, f));
  EXPECT_TRUE(s.Versuche(laeufe[4], 0, f));
  EXPECT_TRUE(s.Versuche(neu, 0, f));
  // Jetzt ist Lauf 5 der älteste, nicht der eben verdrängende neu2.
  s.Merke(neu3, 0, Glyphen(1002));
  EXPECT_FALSE(s.Versuche(laeufe[5], 0, f));
  EXPECT_TRUE(s.Versuche(neu2, 0, f));
  EXPECT_EQ(s.Anzahl(), Formungsspeicher::kPlaetze);
}

TEST(FormungsspeicherTest, StreuwertUndGleichheit) {
  const std::vector<std::int32_t> a{1, 2, 3}, b{1, 2, 3}, c{1, 2};
  EXPECT_EQ(Formungsspeicher::Streuwert(a, 0), Formungsspeicher::Streuwert(b, 0));
  EXPECT_NE(Formungsspeicher::Streuwert(a, 0), Formungsspeicher::Streuwert(a, 1));
  EXPECT_TRUE(Formungsspeicher::Gleich(a, b));
  EXPECT_FALSE(Formungsspeicher::Gleich(a, c));
  EXPECT_TRUE(Formungsspeicher::Gleich({}, {}));

  Formungsspeicher::Eintrag e{7, 1, std::make_shared<const std::vector<std::int32_t>>(c), Glyphen(4), 3};
  std::ostringstream aus;
  aus << e;
  EXPECT_EQ(aus.str(),
            "Eintrag { Streuwert = 7, Richtung = 1, Codepoints = [1, 2], Glyphen = [ShapedGlyph { Glyph = 4, "
            "XAdvance = 500, XOffset = 0, YOffset = 0, Cluster = 0 }], Zeit = 3, Knapp = 0 }");
  Formungsspeicher::Eintrag kopie = e;
  EXPECT_EQ(kopie, e);
  kopie.Codepoints = std::make_shared<const std::vector<std::int32_t>>(c);  // gleicher Inhalt, anderes Feld
  EXPECT_NE(kopie, e);
}

// Fächer und Ketten geben dieselben Treffer, dieselben Glyphen und dieselbe Anzahl wie der Gang über
// alle Plätze: viele Schlüssel, die einander verdrängen, ein heisser Kern, der bleibt, beide
// Richtungen, der leere und zu lange Läufe, und Paare mit gleichem Streuwert.
TEST(FormungsspeicherTest, WieDerGangUeberAllePlaetze) {
  std::vector<std::vector<std::int32_t>> schluessel;
  // Zweiergruppen gleichen Streuwerts aus einer Million Kandidaten.
  std::vector<std::pair<std::uint32_t, std::int32_t>> werte;
  // Der zweite Codepunkt über alle 32 Bits gestreut, sonst ändert er nur die unteren Bits.
  const auto zweiter = [](std::int32_t b) { return static_cast<std::int32_t>(b * 0x9E3779B1u); };
  for (std::int32_t a = 0; a < 1024; ++a)
    for (std::int32_t b = 0; b < 1024; ++b) {
      const std::int32_t lauf[] = {a, zweiter(b)};
      werte.emplace_back(Formungsspeicher::Streuwert(lauf, 0), a * 1024 + b);
    }
  std::sort(werte.begin(), werte.end());
  for (std::size_t i = 1; i < werte.size(); ++i)
    if (werte[i].first == werte[i - 1].first)
      for (const std::int32_t k : {werte[i - 1].second, werte[i].second})
        schluessel.push_back({k / 1024, zweiter(k % 1024)});
  ASSERT_GE(schluessel.size(), 40u);
  std::mt19937 zufall(143);
  while (schluessel.size() < 1500) {
    std::vector<std::int32_t> lauf(1 + zufall() % 12);
    for (auto& cp : lauf)
      cp = static_cast<std::int32_t>('a' + zufall() % 26);
    schluessel.push_back(std::move(lauf));
  }
  schluessel.push_back({});
  schluessel.push_back(Lauf(513));
  schluessel.push_back(Lauf(512));

  Formungsspeicher s;
  test::FormungsspeicherEinfach einfach;
  int treffer = 0;
  for (int schritt = 0; schritt < 100000; ++schritt) {
    // Ein Drittel der Zugriffe auf 200 heisse Schlüssel, der Rest über alle.
    const std::size_t k = zufall() % 3 == 0 ? zufall() % 200 : zufall() % schluessel.size();
    const std::int32_t richtung = static_cast<std::int32_t>(zufall() % 2);
    const auto& lauf = schluessel[k];
    if (zufall() % 2) {
      Feld a, b;
      bool knappA = false, knappB = false;
      const bool da = s.Versuche(lauf, richtung, a, &knappA);
      ASSERT_EQ(da, einfach.Versuche(lauf, richtung, b, &knappB)) << "Schritt " << schritt;
      ASSERT_EQ(a, b) << "Schritt " << schritt;
      ASSERT_EQ(knappA, knappB) << "Schritt " << schritt;
      treffer += da;
    } else {
      const Feld g = Glyphen(schritt);
      const bool knapp = zufall() % 5 == 0;
      s.Merke(lauf, richtung, g, knapp);
      einfach.Merke(lauf, richtung, g, knapp);
    }
    ASSERT_EQ(s.Anzahl(), einfach.Anzahl()) << "Schritt " << schritt;
  }
  // Beides kam vor: Treffer und Verdrängen.
  EXPECT_GT(treffer, 5000);
  EXPECT_LT(treffer, 45000);
}

}  // namespace
}  // namespace velmor::text
