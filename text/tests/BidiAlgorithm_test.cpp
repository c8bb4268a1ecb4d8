#include "text/BidiAlgorithm.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "text/UnicodeLaufTabellen.h"

namespace velmor::text {
namespace {

std::vector<int> Identitaet(int n) {
  std::vector<int> v(n);
  std::iota(v.begin(), v.end(), 0);
  return v;
}

TEST(BidiAlgorithm, KlassenTabelle) {
  EXPECT_EQ(Lauftabelle(tabellen::kBidiKlassen, 1).Laeufe(), 1267u);
  struct Fall {
    std::int64_t cp;
    BidiClass klasse;
  };
  const Fall faelle[] = {{'a', BidiClass::L},      {0x5D0, BidiClass::R},    {0x5FF, BidiClass::R},
                         {0x627, BidiClass::AL},   {0x660, BidiClass::AN},   {0x20C2, BidiClass::ET},
                         {0xFDD0, BidiClass::BN},  {0x2069, BidiClass::PDI}, {-1, BidiClass::L},
                         {0x110000, BidiClass::L}, {0x10FFFF, BidiClass::BN}};
  for (const auto& f : faelle)
    EXPECT_EQ(BidiClassTable::Of(f.cp), f.klasse) << std::hex << f.cp;
}

TEST(BidiAlgorithm, RandfaelleDesAbsatzes) {
  EXPECT_EQ(BidiAlgorithm::Resolve({}, -1), (BidiResult{0, {}, {}}));
  EXPECT_EQ(BidiAlgorithm::Resolve({}, 1), (BidiResult{1, {}, {}}));

  const std::vector<std::int32_t> latein = {'a', 'b', 'c'};
  EXPECT_EQ(BidiAlgorithm::Resolve(latein, -1), (BidiResult{0, {0, 0, 0}, Identitaet(3)}));
  const std::vector<std::int32_t> hebraeisch = {0x5D0, 0x5D1, 0x5D2};
  EXPECT_EQ(BidiAlgorithm::Resolve(hebraeisch, -1), (BidiResult{1, {1, 1, 1}, {2, 1, 0}}));

  // Das erste starke Zeichen im Isolat zählt nicht für die Absatzebene.
  const std::vector<std::int32_t> isoliert = {0x2066, 'a', 0x2069, 0x5D0};
  EXPECT_EQ(BidiAlgorithm::Resolve(isoliert, -1).ParagraphLevel, 1);

  // Europäische Ziffern nach arabischen Buchstaben werden AN und steigen auf Ebene 2; ihre innere
  // Reihenfolge bleibt links nach rechts.
  const std::vector<std::int32_t> arabisch = {0x627, ' ', '1', '2'};
  const BidiResult r = BidiAlgorithm::Resolve(arabisch, -1);
  EXPECT_EQ(r.Levels, (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(r.VisualOrder, (std::vector<int>{2, 3, 1, 0}));

  // Leerzeichen und Tabulatoren am Ende und vor einem Segmenttrenner nehmen die Absatzebene.
  const std::vector<std::int32_t> ende = {0x5D0, ' ', 0x09, 0x5D1, ' ', ' '};
  EXPECT_EQ(BidiAlgorithm::Resolve(ende, 0).Levels, (std::vector<int>{1, 0, 0, 1, 0, 0}));
}

TEST(BidiAlgorithm, EinbettungenBisZurGrenze) {
  std::vector<std::int32_t> cps(63, 0x202B);  // RLE
  cps.push_back(0x5D0);
  EXPECT_EQ(BidiAlgorithm::Resolve(cps, 0).Levels.back(), 125);
  // Ein 64. RLE läuft über und lässt die Ebene bei 125; das erste PDF zählt nur den Überlauf zurück.
  cps.pop_back();
  cps.push_back(0x202B);
  cps.push_back(0x202C);  // PDF
  cps.push_back(0x5D0);
  EXPECT_EQ(BidiAlgorithm::Resolve(cps, 0).Levels.back(), 125);
  cps.insert(cps.end() - 1, 0x202C);
  EXPECT_EQ(BidiAlgorithm::Resolve(cps, 0).Levels.back(), 123);

  // Ein PDI ohne Partner ändert nichts; ein FSI ohne Partner sieht bis zum Textende.
  const std::vector<std::int32_t> pdi = {'a', 0x2069, 'b'};
  EXPECT_EQ(BidiAlgorithm::Resolve(pdi, 0).Levels, (std::vector<int>{0, 0, 0}));
  const std::vector<std::int32_t> fsi = {'a', 0x2068, 0x5D0, 'b'};
  EXPECT_EQ(BidiAlgorithm::Resolve(fsi, 0).Levels, (std::vector<int>{0, 0, 1, 2}));
}

TEST(BidiAlgorithm, Klammerpaare) {
  // Rechts-nach-links-Absatz: Latein in Klammern macht die Klammern nur L, wenn vor der öffnenden
  // Klammer auch L steht.
  const std::vector<std::int32_t> davorL = {'a', ' ', '(', 'b', ')', ' ', 0x5D0};
  const auto r1 = BidiAlgorithm::Resolve(davorL, 1);
  EXPECT_EQ(r1.Levels[2], 2);
  EXPECT_EQ(r1.Levels[4], 2);
  const std::vector<std::int32_t> davorR = {0x5D0, ' ', '(', 'b', ')', ' ', 0x5D1};
  const auto r2 = BidiAlgorithm::Resolve(davorR, 1);
  EXPECT_EQ(r2.Levels[2], 1);
  EXPECT_EQ(r2.Levels[4], 1);
  // Ein Kombinationszeichen gleich nach der schließenden Klammer nimmt deren Klasse.
  const std::vector<std::int32_t> marke = {'a', '(', 'b', ')', 0x300, 0x5D0};
  const auto r3 = BidiAlgorithm::Resolve(marke, 1);
  EXPECT_EQ(r3.Levels[3], 2);
  EXPECT_EQ(r3.Levels[4], 2);
}

TEST(BidiAlgorithm, Druckform) {
  std::ostringstream aus;
  aus << BidiResult{1, {1}, {0}};
  EXPECT_EQ(aus.str(), "BidiResult { ParagraphLevel = 1, Levels = int[], VisualOrder = int[] }");
}

}  // namespace
}  // namespace velmor::text
