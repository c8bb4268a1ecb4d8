// JavaScript und TypeScript: reguläre Ausdrücke nach dem, was davor steht, Vorlagen mit Ersetzungen
// und ihrer Klammertiefe über Zeilen, Dekoratoren, Zahlen und die Wörter beider Instanzen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/code/languages/JavaScriptSprache.h"
#include "ui/controls/code/languages/tests/Zerlegt.h"

namespace velmor::ui::test {
namespace {

// Feeds tables of source lines to the JavaScript lexer and compares one text holding the tokens
// and, after “#”, the state each line leaves behind. That state enters the next line, so the cases
// also show what survives a line break. Its low byte is the mode, the bits above it count braces
// open inside a template substitution. Further tests cover the TypeScript instance and the search
// for the end of a regular expression.
TEST(JavaScriptSprache, Zerlegen) {
  struct Fall {
    std::vector<std::u16string_view> Zeilen;
    // State handed to the first line, mode + 256 * depth. Mode 1 is a block comment, 2 template
    // text, 3 code inside “${”.
    std::int32_t Anfang;
    std::string Erwartet;
  };
  // From depth 2, “{ } }” goes 3, 2, 1 and ends at 1 * 256 + 3 = 259; a “}” at depth 0 closes the
  // substitution itself. Depth stops at 65535, so one more “{” leaves 16776963 as it was. A
  // negative state must still give a usable depth: “}” ends at 65534 * 256 + 3 = 16776707.
  const Fall faelle[] = {
      {{u"x = a / b / c"}, 0, "B(x) O(=) B(a) O(/) B(b) O(/) B(c) #0"},
      {{u"x = /ab+c/gi;"}, 0, "B(x) O(=) S(/ab+c/gi) O(;) #0"},
      {{u"return /x/.test(s)"}, 0, "K(return) S(/x/) O(.) F(test) B(s) #0"},
      {{u"f(a) / 2 / 3"}, 0, "F(f) B(a) O(/) Z(2) O(/) Z(3) #0"},
      {{u"x = / 2"}, 0, "B(x) O(=) O(/) Z(2) #0"},
      {{u"r = /[/]x/ + 1"}, 0, "B(r) O(=) S(/[/]x/) O(+) Z(1) #0"},
      {{u"a[0] / 2 /"}, 0, "B(a) Z(0) O(/) Z(2) O(/) #0"},
      {{u"if (/\\//.x) {}"}, 0, "K(if) S(/\\//) O(.) B(x) #0"},
      {{u"`a${b}c`"}, 0, "S(`) S(a) O(${) B(b) O(}) S(c`) #0"},
      {{u"`${ {x:1} }` + 1"}, 0, "S(`) O(${) B(x) O(:) Z(1) O(}) S(`) O(+) Z(1) #0"},
      {{u"s = `a", u"b ${c", u"  + {d", u"} }`;"},
       0,
       "B(s) O(=) S(`) S(a) #2 / S(b ) O(${) B(c) #3 / O(+) B(d) #259 / O(}) S(`) O(;) #0"},
      {{u"`${x /* y", u"z`"}, 0, "S(`) O(${) B(x) C(/* y) #3 / B(z) S(`) #3"},
      {{u"`${x // y", u"}`"}, 0, "S(`) O(${) B(x) C(// y) #3 / O(}) S(`) #0"},
      {{u"`${`a${b}`}`"}, 0, "S(`) O(${) S(`a${b}`) O(}) S(`) #0"},
      {{u"`\\`\\${x}`"}, 0, "S(`) S(\\`\\${x}`) #0"},
      {{u"/* a", u"b */ / 2 /"}, 0, "C(/* a) #1 / C(b */) S(/ 2 /) #0"},
      {{u"#count @Component @a.b$ 10n 0o17 .5"},
       0,
       "B(#count) T(@Component) T(@a.b$) Z(10n) Z(0o17) Z(.5) #0"},
      {{u"number string interface"}, 0, "B(number) B(string) B(interface) #0"},
      // Der Schalter nach jeder Art von Token: Zeichenkette, Zahl, Vorlage und Dekorator lassen
      // keinen Ausdruck zu, „}“ und „(“ schon, Kommentare und Leerraum lassen ihn, wie er war.
      {{u"\"a\" / 2 /"}, 0, "S(\"a\") O(/) Z(2) O(/) #0"},
      {{u"`a` / 2 /"}, 0, "S(`) S(a`) O(/) Z(2) O(/) #0"},
      {{u"@d / 2 /"}, 0, "T(@d) O(/) Z(2) O(/) #0"},
      {{u"} /x/"}, 0, "S(/x/) #0"},
      {{u"x /* c */ / 2 /"}, 0, "B(x) C(/* c */) O(/) Z(2) O(/) #0"},
      {{u"( /* c */ /a/"}, 0, "C(/* c */) S(/a/) #0"},
      {{u"typeof /x/ in /y/ of /z/ let /w/"},
       0,
       "K(typeof) S(/x/) K(in) S(/y/) K(of) S(/z/) K(let) O(/) B(w) O(/) #0"},
      {{u"x"}, 1 + 5 * 256, "C(x) #1"},
      {{u"{ } }"}, 2 * 256 + 3, "#259"},
      {{u"} } }`"}, 2 * 256 + 3, "O(}) S(`) #0"},
      {{u"{"}, 65535 * 256 + 3, "#16776963"},
      {{u"}"}, (-1 & ~0xFF) | 3, "#16776707"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Zerlegt(*JavaScriptSprache::Instanz(), f.Zeilen, f.Anfang), f.Erwartet)
        << base::Utf16ZuUtf8(f.Zeilen[0]);
}

TEST(JavaScriptSprache, TypeScript) {
  auto& ts = *JavaScriptSprache::TypeScript();
  EXPECT_EQ(ts.Name(), "TypeScript");
  EXPECT_EQ(JavaScriptSprache::Instanz()->Name(), "JavaScript");
  // “number” and “string” are types only in this instance; the JavaScript table expects plain
  // names for them.
  EXPECT_EQ(Zerlegt(ts, {u"interface A { n: number; s: string; f(): void }"}),
            "K(interface) B(A) B(n) O(:) T(number) O(;) B(s) O(:) T(string) O(;) F(f) O(:) K(void) #0");
  // Exact sizes: adding or dropping a word means changing the count here too.
  EXPECT_EQ(JavaScriptSprache::Instanz()->Schluesselwoerter().size(), 45u);
  EXPECT_EQ(ts.Schluesselwoerter().size(), 66u);
  EXPECT_EQ(ts.Typen().size(), 9u);
  EXPECT_EQ(JavaScriptSprache::VorRegex().size(), 14u);
}

TEST(JavaScriptSprache, RegexEnde) {
  using R = JavaScriptSprache::Regex;
  EXPECT_EQ(JavaScriptSprache::RegexEnde(u"/a/gi.x", 0), (R{true, 5}));
  EXPECT_EQ(JavaScriptSprache::RegexEnde(u"//", 0), (R{}));
  // Inside a class neither “/” nor the escaped “]” ends anything, so the slash at index 6 closes
  // and the end is 7.
  EXPECT_EQ(JavaScriptSprache::RegexEnde(u"/[/\\]]/", 0), (R{true, 7}));
  EXPECT_EQ(JavaScriptSprache::RegexEnde(u"/a\\", 0), (R{}));
}

}  // namespace
}  // namespace velmor::ui::test
