#include "text/Beteiligung.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "fonts/tests/Schriftbau.h"
#include "text/Schrift.h"
#include "text/tests/Layoutbau.h"

namespace velmor::text {
namespace {

using test::Puffer;

constexpr int kG = 3;  // die geprüfte Glyphe

// PairPos Format 2 mit valueFormat1 0x0004: zellen je Zeile der ersten Klasse.
Puffer PairPos2(const Puffer& coverage, const Puffer& klassen1, const Puffer& klassen2, int anzahl1,
                int anzahl2, const std::vector<int>& zellen) {
  Puffer kopf;
  for (int v : {2, 0, 4, 0, 0, 0, anzahl1, anzahl2})
    test::W16(kopf, v);
  for (int z : zellen)
    test::W16(kopf, z & 0xFFFF);
  return fonts::test::MitTeilen(kopf, {{2, coverage}, {8, klassen1}, {10, klassen2}});
}

// Die alte kern-Tabelle, Format 0, eine Teiltabelle.
Puffer Kern(const std::vector<std::array<int, 3>>& paare) {
  Puffer k;
  for (int v : {0, 1, 0, 14 + 6 * static_cast<int>(paare.size()), 1, static_cast<int>(paare.size()), 0, 0, 0})
    test::W16(k, v);
  for (const auto& [a, b, w] : paare)
    for (int v : {a, b, w & 0xFFFF})
      test::W16(k, v);
  return k;
}

Puffer Gsub(int typ, Puffer teil) {
  return test::Tabelle({{"liga", {0}}}, {{typ, 0, {std::move(teil)}}});
}
Puffer Gpos(int typ, Puffer teil) {
  return test::Tabelle({{"kern", {0}}}, {{typ, 0, {std::move(teil)}}});
}

// Eine Erweiterung (Format 1) um eine Teiltabelle des Typs typ.
Puffer Erweiterung(int typ, const Puffer& teil) {
  Puffer e;
  for (int v : {1, typ, 0, 8})
    test::W16(e, v);
  e.insert(e.end(), teil.begin(), teil.end());
  return e;
}

Puffer Abgeschnitten(Puffer p, std::size_t laenge) {
  p.resize(laenge);
  return p;
}

// Jede Art, an der eine Glyphe teilhaben kann, einmal mit und einmal ohne sie; dazu kaputte und
// unbekannte Tabellen, die "beteiligt" heissen müssen.
TEST(Beteiligung, JedeArtDerTeilhabe) {
  struct Fall {
    std::string name;
    std::map<std::string, Puffer> tabellen;
    bool unbeteiligt;
  };
  const Puffer klassen1 = fonts::test::ClassDef2({{1, 1, 1}});
  const std::vector<Fall> faelle = {
      {"ohne Tabellen", {}, true},
      {"Einzelersetzung anderer Glyphen", {{"GSUB", Gsub(1, test::Single2({1, 2}, {5, 6}))}}, true},
      {"Einzelersetzung der Glyphe", {{"GSUB", Gsub(1, test::Single2({1, kG}, {5, 6}))}}, false},
      {"Mehrfachersetzung der Glyphe", {{"GSUB", Gsub(2, test::Multiple({kG}, {{5, 6}}))}}, false},
      {"Ligatur ohne die Glyphe", {{"GSUB", Gsub(4, test::Ligaturen({{1, {{{2}, 7}}}}))}}, true},
      {"Ligatur mit der Glyphe als zweitem Bestandteil",
       {{"GSUB", Gsub(4, test::Ligaturen({{1, {{{kG}, 7}}}}))}},
       false},
      {"Kette Format 3, Glyphe in der Vorschau",
       {{"GSUB", Gsub(6, test::Kette3({}, {{1}}, {{kG}}, {}))}},
       false},
      {"Kette Format 3, Glyphe in der Rückschau",
       {{"GSUB", Gsub(6, test::Kette3({{kG}}, {{1}}, {}, {}))}},
       false},
      {"Kette Format 3 ohne die Glyphe", {{"GSUB", Gsub(6, test::Kette3({{2}}, {{1}}, {{2}}, {}))}}, true},
      {"Kette Format 1, Glyphe in der Vorschau",
       {{"GSUB", Gsub(6, test::Kette1(1, {}, {}, {kG}, {}))}},
       false},
      {"Kette Format 1, Glyphe in der Eingabe",
       {{"GSUB", Gsub(6, test::Kette1(1, {}, {kG}, {}, {}))}},
       false},
      {"Kette Format 1 ohne die Glyphe", {{"GSUB", Gsub(6, test::Kette1(1, {2}, {2}, {2}, {}))}}, true},
      {"Kontext Format 3, Glyphe als zweite", {{"GSUB", Gsub(5, test::Kontext3({{1}, {kG}}, {}))}}, false},
      {"Erweiterung um eine Ersetzung der Glyphe",
       {{"GSUB", Gsub(7, Erweiterung(1, test::Single2({kG}, {5})))}},
       false},
      {"Erweiterung um eine Ersetzung anderer Glyphen",
       {{"GSUB", Gsub(7, Erweiterung(1, test::Single2({1}, {5})))}},
       true},
      {"Paar mit der Glyphe als zweiter", {{"GPOS", Gpos(2, test::PairPos1({{1, {{kG, -30}}}}))}}, false},
      {"Paar mit der Glyphe als erster", {{"GPOS", Gpos(2, test::PairPos1({{kG, {{1, -30}}}}))}}, false},
      {"Paare ohne die Glyphe", {{"GPOS", Gpos(2, test::PairPos1({{1, {{2, -30}}}}))}}, true},
      // Klasse 0 der zweiten ClassDef: die Glyphe steht nicht darin und bekommt doch einen Wert.
      {"Klassenpaare, Klasse 0 mit Wert",
       {{"GPOS", Gpos(2, PairPos2(test::Coverage({1}), klassen1, fonts::test::ClassDef2({{2, 2, 1}}), 2, 2,
                                  {0, 0, -40, 0}))}},
       false},
      {"Klassenpaare, Klasse 0 ohne Wert",
       {{"GPOS", Gpos(2, PairPos2(test::Coverage({1}), klassen1, fonts::test::ClassDef2({{2, 2, 1}}), 2, 2,
                                  {0, 0, 0, -40}))}},
       true},
      {"Klassenpaare, Glyphe in Klasse 1 mit Wert",
       {{"GPOS", Gpos(2, PairPos2(test::Coverage({1}), klassen1, fonts::test::ClassDef2({{kG, kG, 1}}), 2, 2,
                                  {0, 0, 0, -40}))}},
       false},
      {"Einzelpositionierung der Glyphe", {{"GPOS", Gpos(1, test::SinglePos1({kG}, 4, {10}))}}, false},
      {"kern-Tabelle mit der Glyphe", {{"kern", Kern({{1, kG, -50}})}}, false},
      {"kern-Tabelle ohne die Glyphe", {{"kern", Kern({{1, 2, -50}})}}, true},
      // Ein Merkmal, das kein Weg anwendet, zählt nicht; ein aus einem Kontext gerufenes Lookup schon.
      {"Ersetzung der Glyphe nur in dlig",
       {{"GSUB", test::Tabelle({{"dlig", {0}}}, {{1, 0, {test::Single2({kG}, {5})}}})}},
       true},
      {"gerufenes Lookup ersetzt die Glyphe",
       {{"GSUB", test::Tabelle({{"calt", {0}}}, {{6, 0, {test::Kette3({}, {{1}}, {}, {{0, 1}})}},
                                                 {1, 0, {test::Single2({kG}, {5})}}})}},
       false},
      {"abgeschnittenes GSUB", {{"GSUB", Abgeschnitten(Gsub(1, test::Single2({1}, {5})), 12)}}, false},
      {"unbekannter Lookup-Typ", {{"GPOS", Gpos(10, test::Single2({1}, {5}))}}, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto font = test::Schrift(f.tabellen);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Beteiligung::Unbeteiligt(*font, kG), f.unbeteiligt);
    // Die Prüfung der Tabellen allein, ohne die Unterschneidung (die GPOS-Paare des Merkmals kern
    // auch sieht).
    if (!f.tabellen.contains("kern")) {
      EXPECT_EQ(Beteiligung::UnbeteiligtIn(*font, false, kG) && Beteiligung::UnbeteiligtIn(*font, true, kG),
                f.unbeteiligt);
    }
  }
}

// Schriften der Debian-Pakete: in Noto Sans ist das Leerzeichen unbeteiligt; Liberation Serif
// unterschneidet "A " (hb-shape gibt A dort 1366 statt 1479 Einheiten), DejaVu Sans hat es in einer
// Ligatur, FreeSerif in einem verketteten Kontext.
TEST(Beteiligung, LeerzeichenInPaketschriften) {
  struct Fall {
    std::string pfad;
    bool unbeteiligt;
  };
  const Fall faelle[] = {
      {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", true},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false},
      {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", false},
      {"/usr/share/fonts/truetype/freefont/FreeSerif.ttf", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.pfad);
    const auto bytes = fonts::test::LiesDatei(f.pfad);
    if (!bytes)
      GTEST_SKIP() << f.pfad << " fehlt";
    const auto schrift = Schrift::Laden(std::make_shared<const std::vector<std::uint8_t>>(*bytes));
    EXPECT_EQ(schrift->LeerzeichenUnbeteiligt(), f.unbeteiligt);
  }
}

}  // namespace
}  // namespace velmor::text
