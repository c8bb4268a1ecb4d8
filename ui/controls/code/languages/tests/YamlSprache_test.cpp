// YAML Zeile für Zeile: Dokumentmarken, Striche, Schlüssel, Kommentare, Zeichenketten, Tags, Anker,
// Aliase, Indikatoren, Zahlen und Wahrheitswörter; die Vorschläge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/YamlSprache.h"
#include "ui/controls/code/languages/tests/Zerlegt.h"

namespace velmor::ui::test {
namespace {

// Checks YAML splitting line by line, then the static helpers for numbers, truth words and keys
// directly, and finally the proposals. The splitting table shows how these rules work together: a
// key needs its colon followed by a space or the line end, and what remains is sorted into
// strings, numbers, words and signs.
TEST(YamlSprache, Zerlegen) {
  struct Fall {
    std::vector<std::u16string_view> Zeilen;
    std::string Erwartet;
  };
  // A # opens a comment only at the start or after a blank, so a#b yields nothing. Document marks
  // must stand alone and unindented. Blanks before the colon belong to the key section.
  const Fall faelle[] = {
      {{u"---"}, "O(---) #0"},
      {{u"..."}, "O(...) #0"},
      {{u" ---"}, "#0"},
      {{u"--- x"}, "#0"},
      {{u"- - wort"}, "O(-) O(-) #0"},
      {{u"- name: value"}, "O(-) T(name) O(:) #0"},
      {{u"time: 12:30"}, "T(time) O(:) #0"},
      {{u"url: http://x.y/z"}, "T(url) O(:) #0"},
      {{u"a b  : 1"}, "T(a b  ) O(:) Z(1) #0"},
      {{u"a: 1 # rest: x"}, "T(a) O(:) Z(1) C(# rest: x) #0"},
      {{u"a#b"}, "#0"},
      {{u"# name: wert"}, "C(# name: wert) #0"},
      {{u"  #kommentar: x"}, "C(#kommentar: x) #0"},
      {{u"x: &anchor", u"y: *anchor", u"z: !!str 5"},
       "T(x) O(:) V(&anchor) #0 / T(y) O(:) V(*anchor) #0 / T(z) O(:) V(!!str) Z(5) #0"},
      {{u"- Yes", u"- OFF", u"- ~", u"- ~x"}, "O(-) K(Yes) #0 / O(-) K(OFF) #0 / O(-) K(~) #0 / O(-) #0"},
      {{u"'k': v", u"\"k\": 'it''s' \"a\\\"b\""},
       "S('k') O(:) #0 / S(\"k\") O(:) S('it') S('s') S(\"a\\\"b\") #0"},
      {{u"'k':v", u"'k' : v"}, "S('k') #0 / S('k') #0"},
      {{u"text: |", u"  zeile: 1 # x", u"  - null"},
       "T(text) O(:) O(|) #0 / T(zeile) O(:) Z(1) C(# x) #0 / O(-) K(null) #0"},
      {{u"f: >-"}, "T(f) O(:) O(>) #0"},
      {{u"l: [1, two, {a: .5}, -2.5E-3,1e3]"}, "T(l) O(:) O([) Z(1) O(,) O(,) O({) O(,) Z(-2.5E-3) O(,) #0"},
      {{u"- [1, 2]"}, "O(-) O([) Z(1) O(,) #0"},
      {{u"\"offen"}, "S(\"offen) #0"},
      {{u"\t- a"}, "#0"},
  };
  // The start state 77 has no meaning, and each line still ends in 0. Nothing is carried over, so
  // lines below a | are split like ordinary ones.
  for (const Fall& f : faelle)
    EXPECT_EQ(Zerlegt(*YamlSprache::Instanz(), f.Zeilen, 77), f.Erwartet) << base::Utf16ZuUtf8(f.Zeilen[0]);
}

TEST(YamlSprache, ZahlUndWahrheit) {
  for (const std::u16string_view w : {u".5", u"1e3", u"-2.5E-3", u"1e5.5", u"+7", u"12", u"1.", u"1e+"})
    EXPECT_TRUE(YamlSprache::IstZahl(w)) << base::Utf16ZuUtf8(w);
  // Underscores, hexadecimal and .inf are not numbers here, and a sign, a dot or an exponent
  // without a digit before it is not enough.
  for (const std::u16string_view w :
       {u"1_000", u"0x1F", u".inf", u"e5", u"", u"-", u"+", u"1e", u"1.2.3", u"."})
    EXPECT_FALSE(YamlSprache::IstZahl(w)) << base::Utf16ZuUtf8(w);
  for (const std::u16string_view w : {u"~", u"True", u"NULL", u"Yes", u"no", u"On", u"oFF", u"FALSE"})
    EXPECT_TRUE(YamlSprache::IstWahrheit(w)) << base::Utf16ZuUtf8(w);
  // The whole word must match, though case does not matter; the short forms y and n are left out.
  for (const std::u16string_view w : {u"y", u"n", u"truee", u"nil", u"", u"falsefalse"})
    EXPECT_FALSE(YamlSprache::IstWahrheit(w)) << base::Utf16ZuUtf8(w);
}

TEST(YamlSprache, Schluessel) {
  using S = YamlSprache::Schluessel;
  // The fields are start, end (exclusive) and whether the key is quoted. In the next line the
  // quotes span 2 to 6, so the end is 7, where the colon stands.
  EXPECT_EQ(YamlSprache::SchluesselEnde(u"a: b", 0), (S{0, 1, false}));
  EXPECT_EQ(YamlSprache::SchluesselEnde(u"- 'a b': c", 2), (S{2, 7, true}));
  EXPECT_EQ(YamlSprache::SchluesselEnde(u"\"a\\\"\":", 0), (S{0, 5, true}));
  // An empty range at the start index means no key, also when that index lies behind the text.
  EXPECT_EQ(YamlSprache::SchluesselEnde(u"a:b", 0), (S{0, 0, false}));
  EXPECT_EQ(YamlSprache::SchluesselEnde(u"a #b: c", 0), (S{0, 0, false}));
  EXPECT_EQ(YamlSprache::SchluesselEnde(u"a#b: c", 0), (S{0, 3, false}));
  EXPECT_EQ(YamlSprache::SchluesselEnde(u"x", 5), (S{5, 5, false}));
  EXPECT_TRUE(YamlSprache::DoppelpunktDanach(u"a:", 1));
  // A tab after the colon does not count, unlike the line end above.
  EXPECT_FALSE(YamlSprache::DoppelpunktDanach(u"a:\t", 1));
}

TEST(YamlSprache, Vorschlaege) {
  auto& yaml = *YamlSprache::Instanz();
  EXPECT_FALSE(yaml.IstAusloeser(u':'));
  CodeDokument dokument(u"run-on: yes\nname_x: on\nrun-on: ab\nyes2: 1");
  std::vector<CodeVorschlag> ziel;
  yaml.Vorschlaege(dokument, 0, ziel);
  std::string aus;
  // An exclamation mark tags keywords, so one string checks order and kind together.
  for (const CodeVorschlag& v : ziel)
    aus += v.Text + (v.Art == CodeVorschlagArt::Schluesselwort ? "!" : "") + " ";
  // The seven fixed words come first; yes and on from the document are not offered a second time.
  EXPECT_EQ(aus, "true! false! null! yes! no! on! off! name_x yes2 ");
}

}  // namespace
}  // namespace velmor::ui::test
