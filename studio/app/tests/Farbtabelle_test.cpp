// Semantische Farben: Zeilenanfänge, Positionen, Arten und das Entschlüsseln der Tokens, dazu eine
// aufgezeichnete Antwort von clangd-14.

#include "studio/app/Farbtabelle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/JsonLeser.h"
#include "base/JsonWert.h"
#include "base/Utf.h"
#include "base/tests/Orte.h"
#include "protocols/LspLeser.h"
#include "protocols/ServerFaehigkeiten.h"

namespace velmor::studio::app {
namespace {

using ui::CodeArt;
using ui::CodeFarbAbschnitt;

// Tokens name their type by its position in the first list, while position n in the second list
// stands for bit n of the modifier number. The order of both arguments therefore matters.
protocols::SemanticTokensLegend Legende(std::vector<std::string> typen,
                                        std::vector<std::string> modifikatoren) {
  protocols::SemanticTokensLegend l;
  l.TokenTypes = protocols::Feld<std::string>(std::move(typen));
  l.TokenModifiers = protocols::Feld<std::string>(std::move(modifikatoren));
  return l;
}

TEST(Farbtabelle, ZeilenanfaengeUndIndex) {
  struct Fall {
    std::u16string text;
    std::vector<std::int32_t> anfaenge;
  };
  // Starts are offsets in UTF-16 units, and an empty text still has one line at 0. CR LF is one
  // break, a lone CR or LF is one too: in "\n\r\r\n" new lines start at 1 after the LF, at 2 after
  // the first CR and at 4 after the CR LF pair.
  const std::vector<Fall> faelle = {
      {u"", {0}},       {u"a\nb", {0, 2}},        {u"a\r\nb", {0, 3}},         {u"a\rb", {0, 2}},
      {u"a\r", {0, 2}}, {u"\r\n\r\n", {0, 2, 4}}, {u"\n\r\r\n", {0, 1, 2, 4}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Farbtabelle::Zeilenanfaenge(f.text), f.anfaenge) << base::Utf16ZuUtf8(f.text);

  // The CR LF sits at offsets 2 and 3, the lone CR at 6, and the text ends at 8. The lines
  // therefore start at 0, 4 and 7.
  const std::u16string text = u"ab\r\ncd\re";
  const auto anfaenge = Farbtabelle::Zeilenanfaenge(text);
  struct Stelle {
    std::int32_t zeile, zeichen, stelle;
  };
  const std::vector<Stelle> stellen = {
      {0, 0, 0}, {0, 2, 2}, {0, 10, 2},  // hinter dem Zeilenende: vor dem CR
      {1, 1, 5}, {1, 9, 6}, {2, 0, 7},  {2, 5, 8}, {0, -4, 0}, {-1, 3, 0}, {3, 0, 8}, {99, 0, 8},
  };
  for (const auto& s : stellen)
    EXPECT_EQ(Farbtabelle::Index(text, anfaenge, {s.zeile, s.zeichen}), s.stelle)
        << s.zeile << ":" << s.zeichen;
}

TEST(Farbtabelle, ArtenNachTokentyp) {
  struct Fall {
    const char* name;
    bool nurLesend;
    std::optional<CodeArt> art;
  };
  // Of the types tried with nurLesend set, just variable changes its kind; property and method
  // keep theirs. Names are compared with case, so "Variable" has no colour, like an unknown or
  // empty name.
  const std::vector<Fall> faelle = {
      {"namespace", false, CodeArt::Namensraum},
      {"type", false, CodeArt::Typ},
      {"class", false, CodeArt::Typ},
      {"typeParameter", false, CodeArt::Typ},
      {"enum", false, CodeArt::Aufzaehlung},
      {"interface", false, CodeArt::Schnittstelle},
      {"struct", false, CodeArt::Struktur},
      {"parameter", false, CodeArt::Parameter},
      {"variable", false, CodeArt::Variable},
      {"variable", true, CodeArt::Konstante},
      {"property", true, CodeArt::Eigenschaft},
      {"enumMember", false, CodeArt::Konstante},
      {"function", false, CodeArt::Funktion},
      {"method", true, CodeArt::Funktion},
      {"macro", false, CodeArt::Makro},
      {"keyword", false, CodeArt::Schluesselwort},
      {"comment", false, CodeArt::Kommentar},
      {"string", false, CodeArt::Zeichenkette},
      {"number", false, CodeArt::Zahl},
      {"operator", false, CodeArt::Operator},
      {"Variable", false, std::nullopt},
      {"decorator", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Farbtabelle::Art(f.name, f.nurLesend), f.art) << f.name << " " << f.nurLesend;
}

TEST(Farbtabelle, AbschnitteAusTokens) {
  const std::u16string text = u"int abc = 1;\r\nconst x;\nz";
  // readonly sits at index 1, so a modifier number of 2 marks a token as read-only, while 1 means
  // static alone. decorator is a valid type index that has no colour.
  const auto legende = Legende({"variable", "property", "keyword", "decorator"}, {"static", "readonly"});
  struct Fall {
    const char* name;
    // Five numbers per token: lines since the previous token, characters since its start (counted
    // from the line start once the line changes), length, type index and modifier bits.
    std::vector<std::int32_t> daten;
    std::vector<CodeFarbAbschnitt> abschnitte;
  };
  // In the first case the tokens lie at 2, at 2 + 3 = 5 and, one line on, at 14 + 4 = 18. In the
  // clamping case 23 + 50 is cut to length 1, and the next token at 23 + 7 lands on 24 with length
  // 0 but is still listed.
  const std::vector<Fall> faelle = {
      {"Abstände in einer Zeile und in die nächste",
       {0, 2, 1, 2, 0, 0, 3, 1, 2, 0, 1, 4, 2, 0, 0},
       {{2, 1, CodeArt::Schluesselwort}, {5, 1, CodeArt::Schluesselwort}, {18, 2, CodeArt::Variable}}},
      {"readonly macht eine Variable zur Konstante, eine Eigenschaft nicht",
       {0, 0, 3, 0, 2, 0, 4, 3, 1, 2, 0, 4, 1, 0, 1},
       {{0, 3, CodeArt::Konstante}, {4, 3, CodeArt::Eigenschaft}, {8, 1, CodeArt::Variable}}},
      {"hinter der letzten Zeile endet es",
       {0, 0, 3, 2, 0, 3, 0, 1, 0, 0, 0, 0, 1, 0, 0},
       {{0, 3, CodeArt::Schluesselwort}}},
      {"ohne Farbe zählt das Token doch als voriges",
       {0, 4, 3, 3, 0, 0, 2, 1, 0, 0, 0, 1, 1, 7, 0, 0, 1, 1, -1, 0},
       {{6, 1, CodeArt::Variable}}},
      {"angebrochene letzte Gruppe", {0, 0, 3, 2, 0, 0, 4, 3}, {{0, 3, CodeArt::Schluesselwort}}},
      {"geklemmt an das Textende, nicht an das Zeilenende",
       {2, 0, 50, 0, 0, 0, 7, 2, 0, 0},
       {{23, 1, CodeArt::Variable}, {24, 0, CodeArt::Variable}}},
      {"über das Zeilenende hinaus in die nächste Zeile", {0, 12, 4, 0, 0}, {{12, 4, CodeArt::Variable}}},
      {"leer", {}, {}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Farbtabelle::Abschnitte(text, f.daten, legende), f.abschnitte) << f.name;
}

TEST(Farbtabelle, NurLesendNachDerStelleInDerLegende) {
  const std::u16string text = u"abc";
  struct Fall {
    std::size_t index;  // wo "readonly" steht; 64: gar nicht
    CodeArt art;
  };
  // Index 30 still counts. At 31 the flag would lie in the sign bit, which is not taken as
  // read-only even though -1 sets it.
  for (const Fall f : {Fall{0, CodeArt::Konstante}, Fall{30, CodeArt::Konstante}, Fall{31, CodeArt::Variable},
                       Fall{64, CodeArt::Variable}}) {
    // Forty names are more than the 32 bits of a modifier number, so a legend longer than the
    // number is covered as well.
    std::vector<std::string> modifikatoren(40, "x");
    if (f.index < modifikatoren.size())
      modifikatoren[f.index] = "readonly";
    // Alle Bits gesetzt, auch das Vorzeichen.
    const std::vector<std::int32_t> daten = {0, 0, 3, 0, -1};
    const auto abschnitte = Farbtabelle::Abschnitte(text, daten, Legende({"variable"}, modifikatoren));
    ASSERT_EQ(abschnitte.size(), 1u);
    EXPECT_EQ(abschnitte[0].Art, f.art) << f.index;
  }
}

// Eine Antwort von clangd-14 auf textDocument/semanticTokens/full für tests/data/farben/farben.c,
// mit der Legende seiner initialize-Antwort; gelesen wie jede Antwort über den Leser der Tokens.
// "kGrenze" trägt "readonly" (Index 3) und wird Konstante, "struct punkt" ist für clangd "class".
TEST(Farbtabelle, AufgezeichneteAntwortVonClangd) {
  // Binary mode keeps the line breaks as they are in the file, and the offsets depend on them. A
  // file that cannot be opened gives an empty string, which the check on the source catches.
  const auto lies = [](const std::string& name) {
    std::ifstream ein(base::test::Testdaten() / "farben" / name, std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
  };
  const std::string quelle = lies("farben.c");
  ASSERT_FALSE(quelle.empty());
  const base::JsonWert antwort = base::JsonLeser().Lies(lies("clangd-14.json"));
  const auto* legende = antwort.Finde("legende");
  ASSERT_TRUE(legende);
  protocols::SemanticTokensLegend l;
  std::vector<std::string> typen, modifikatoren;
  for (const auto& t : legende->Finde("tokenTypes")->Elemente())
    typen.push_back(t.Inhalt());
  for (const auto& m : legende->Finde("tokenModifiers")->Elemente())
    modifikatoren.push_back(m.Inhalt());
  l = Legende(typen, modifikatoren);
  const auto daten = protocols::LspLeser::Farben(antwort.Finde("ergebnis"), 500000);
  ASSERT_FALSE(daten.empty());
  // Sections count UTF-16 units, so the source is converted before it is cut; the pieces are
  // turned back into UTF-8 for the comparison.
  const std::u16string text = base::Utf8ZuUtf16(quelle);
  std::vector<std::pair<std::string, CodeArt>> gefunden;
  for (const auto& a : Farbtabelle::Abschnitte(text, daten, l))
    gefunden.emplace_back(base::Utf16ZuUtf8(text.substr(a.Anfang, a.Laenge)), a.Art);
  // Order and repeats count, as the list follows the tokens through the source. A start or length
  // off by one would cut a different piece of text, so comparing the words checks the positions
  // too.
  const std::vector<std::pair<std::string, CodeArt>> erwartet = {
      {"GROESSE", CodeArt::Makro},     {"punkt", CodeArt::Typ},         {"x", CodeArt::Eigenschaft},
      {"y", CodeArt::Eigenschaft},     {"farbe", CodeArt::Aufzaehlung}, {"ROT", CodeArt::Konstante},
      {"GRUEN", CodeArt::Konstante},   {"kGrenze", CodeArt::Konstante}, {"summe", CodeArt::Funktion},
      {"punkt", CodeArt::Typ},         {"p", CodeArt::Parameter},       {"size_t", CodeArt::Typ},
      {"n", CodeArt::Parameter},       {"s", CodeArt::Variable},        {"size_t", CodeArt::Typ},
      {"i", CodeArt::Variable},        {"i", CodeArt::Variable},        {"n", CodeArt::Parameter},
      {"i", CodeArt::Variable},        {"s", CodeArt::Variable},        {"p", CodeArt::Parameter},
      {"i", CodeArt::Variable},        {"x", CodeArt::Eigenschaft},     {"p", CodeArt::Parameter},
      {"i", CodeArt::Variable},        {"y", CodeArt::Eigenschaft},     {"s", CodeArt::Variable},
      {"kGrenze", CodeArt::Konstante}, {"s", CodeArt::Variable},        {"GROESSE", CodeArt::Makro},
      {"main", CodeArt::Funktion},     {"punkt", CodeArt::Typ},         {"feld", CodeArt::Variable},
      {"GROESSE", CodeArt::Makro},     {"farbe", CodeArt::Aufzaehlung}, {"f", CodeArt::Variable},
      {"GRUEN", CodeArt::Konstante},   {"summe", CodeArt::Funktion},    {"feld", CodeArt::Variable},
      {"f", CodeArt::Variable},
  };
  EXPECT_EQ(gefunden, erwartet);
}

}  // namespace
}  // namespace velmor::studio::app
