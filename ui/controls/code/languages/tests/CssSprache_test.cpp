// CSS: Selektoren und Deklarationen nach der Klammertiefe, Zahlen, Farben, At-Regeln, Kommentare
// über Zeilen, der Wertkontext und die Vorschläge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/CssSprache.h"
#include "ui/controls/code/languages/tests/Zerlegt.h"

namespace velmor::ui::test {
namespace {

// The state is brace depth * 256, plus 1 inside a comment, so 256 means one open block and 257 a
// comment within it. Depth decides how a name before a colon is read: a property inside a block,
// part of a selector outside.
TEST(CssSprache, Zerlegen) {
  struct Fall {
    std::vector<std::u16string_view> Zeilen;
    std::int32_t Anfang;
    std::string Erwartet;
  };
  // In "a:hover {" the colon is met at depth 0 and starts a pseudo-class; from 256, "color:" is a
  // property. Hex colours need 3, 6 or 8 digits here, so "#fffff" with 5 stays a plain word.
  // Surplus closing braces leave the depth at 0, and a brace inside a comment does not count. At
  // kMaxTiefe a further "{" changes nothing, and the start value -1 is read as a comment at the
  // greatest depth.
  const Fall faelle[] = {
      {{u"a:hover {"}, 0, "B(a) F(:hover) O({) #256"},
      {{u"color: #fff; x: #ffff80 #ffffff80 #fffff #main"},
       256,
       "T(color) O(:) Z(#fff) O(;) T(x) O(:) Z(#ffff80) Z(#ffffff80) B(#fffff) B(#main) #256"},
      {{u"10px 1.5em -2.5rem 50% 1e3 .5em -.5em 1.2.3x"},
       0,
       "Z(10px) Z(1.5em) Z(-2.5rem) Z(50%) Z(1e3) Z(.5em) Z(-.5em) Z(1.2.3x) #0"},
      {{u"{ --main-color : -webkit-box }"}, 0, "O({) T(--main-color) O(:) B(-webkit-box) O(}) #0"},
      {{u"a !IMPORTANT ! b"}, 0, "B(a) K(!IMPORTANT) O(!) B(b) #0"},
      {{u"@media (max-width: 600px) {"}, 0, "K(@media) O(() B(max-width) F(:) Z(600px) O()) O({) #256"},
      {{u"} }"}, 0, "O(}) O(}) #0"},
      {{u"ul > li + .x ~ p::first-line, :"},
       0,
       "B(ul) O(>) B(li) O(+) B(.x) O(~) B(p) F(::first-line) O(,) F(:) #0"},
      {{u"{ a /* b", u"c */ d: 'x\\'y' \"z"},
       0,
       "O({) B(a) C(/* b) #257 / C(c */) T(d) O(:) S('x\\'y') S(\"z) #256"},
      {{u"}"}, 257, "C(}) #257"},
      {{u""}, 3 * 256 + 1, "#769"},
      {{u"{"}, CssSprache::kMaxTiefe * 256, "O({) #" + std::to_string(CssSprache::kMaxTiefe * 256)},
      {{u"a"}, -1, "C(a) #" + std::to_string(CssSprache::kMaxTiefe * 256 + 1)},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Zerlegt(*CssSprache::Instanz(), f.Zeilen, f.Anfang), f.Erwartet)
        << base::Utf16ZuUtf8(f.Zeilen[0]);
}

TEST(CssSprache, WertKontext) {
  struct Fall {
    std::u16string_view Text;
    std::int32_t Stelle;
    std::optional<std::u16string> Erwartet;
  };
  // An empty name and no context are different results: "a { : x" has a colon without a name,
  // while "a:hover" is not in a block. A semicolon or closing brace ends the value, a nested block
  // that is already closed is skipped, and position 99 is cut to the text length.
  const Fall faelle[] = {
      {u"a { color: re", 13, u"color"},        {u"a { color  :", 12, u"color"}, {u"a { : x", 7, u""},
      {u"a { color: red; ", 16, std::nullopt}, {u"a:hover", 7, std::nullopt},   {u"a { b {} c: d", 13, u"c"},
      {u"a { x: y }", 10, std::nullopt},       {u"a { x: y", 99, u"x"},         {u"", 0, std::nullopt},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(CssSprache::WertKontext(f.Text, f.Stelle), f.Erwartet) << base::Utf16ZuUtf8(f.Text);
}

// Returns just the texts in the order offered; alle, if given, receives the full entries so that
// kinds can be checked too.
std::vector<std::string> Texte(std::u16string_view text, std::int32_t stelle,
                               std::vector<CodeVorschlag>* alle = nullptr) {
  CodeDokument d{std::u16string(text)};
  std::vector<CodeVorschlag> ziel;
  CssSprache::Instanz()->Vorschlaege(d, stelle, ziel);
  std::vector<std::string> t;
  for (const auto& v : ziel)
    t.push_back(v.Text);
  if (alle)
    *alle = ziel;
  return t;
}

TEST(CssSprache, Vorschlaege) {
  std::vector<CodeVorschlag> alle;
  const auto farben = Texte(u"a { color: re", 13, &alle);
  // 20 values for the property, then the five general keywords, which come last.
  ASSERT_EQ(farben.size(), 25u);
  EXPECT_EQ(farben[0], "currentColor");
  EXPECT_EQ(std::vector<std::string>(farben.end() - 5, farben.end()),
            (std::vector<std::string>{"auto", "none", "inherit", "initial", "unset"}));
  for (const auto& v : alle)
    EXPECT_EQ(v.Art, CodeVorschlagArt::Text);
  // Gross geschrieben ist es keine bekannte Eigenschaft (und ein Wort des Dokuments); „auto“ der
  // Werte kommt nur einmal.
  EXPECT_EQ(Texte(u"a { Color: ", 11),
            (std::vector<std::string>{"auto", "none", "inherit", "initial", "unset", "Color"}));
  EXPECT_EQ(Texte(u"{ pointer-events: ", 18),
            (std::vector<std::string>{"auto", "none", "inherit", "initial", "unset"}));

  // After the semicolon the caret is no longer in a value, so names are offered. The document's
  // "color" and "red" are fixed words and add nothing, hence the same 129 as for an empty text.
  const auto namen = Texte(u"a { color: red; ", 16, &alle);
  ASSERT_EQ(namen.size(), 129u);
  EXPECT_TRUE(std::is_sorted(namen.begin(), namen.end()));
  // ":" sorts before "@" and before letters, which puts the double-colon names first.
  EXPECT_EQ(namen[0], "::after");
  // Looks in the entries of the latest call that filled alle. The text must be present, since the
  // iterator is dereferenced directly.
  const auto art = [&](std::string_view t) {
    return std::find_if(alle.begin(), alle.end(), [&](const CodeVorschlag& v) { return v.Text == t; })->Art;
  };
  EXPECT_EQ(art("color"), CodeVorschlagArt::Typ);
  EXPECT_EQ(art("@media"), CodeVorschlagArt::Schluesselwort);
  EXPECT_EQ(art(":hover"), CodeVorschlagArt::Funktion);
  EXPECT_EQ(Texte(u"", 0).size(), 129u);

  // Dokumentwörter ohne die festen Namen und Werte.
  const auto mit = Texte(u".kopf { color: navy } .fuss { }\n", 32);
  EXPECT_EQ(std::vector<std::string>(mit.begin() + 129, mit.end()),
            (std::vector<std::string>{"kopf", "fuss"}));
  EXPECT_TRUE(CssSprache::FesteNamen().contains("navy"));
  EXPECT_TRUE(CssSprache::FesteNamen().contains("space-evenly"));
  EXPECT_TRUE(CssSprache::Instanz()->IstAusloeser(u'@'));
  // "@" belongs to the word being typed, so that "@media" can be completed, but WortCss does not
  // count it as a word character.
  EXPECT_TRUE(CssSprache::Instanz()->IstWortzeichen(u'@'));
  EXPECT_FALSE(CssSprache::WortCss(u'@'));
}

}  // namespace
}  // namespace velmor::ui::test
