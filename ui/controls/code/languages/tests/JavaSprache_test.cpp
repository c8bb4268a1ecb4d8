// Java: Kommentare und Textblöcke über Zeilen, Annotationen mit Punkten, Zahlen, Wörter und
// Operatoren.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/code/languages/tests/Zerlegt.h"

namespace velmor::ui::test {
namespace {

// Checks the Java lexer line by line, with the state after “#” carried from one line to the next:
// 0 is plain code, 1 an open block comment, 2 an open text block. An empty line keeps its state,
// and the unknown start value 5 is read as plain code.
TEST(JavaSprache, Zerlegen) {
  struct Fall {
    std::vector<std::u16string_view> Zeilen;
    std::int32_t Anfang;
    std::string Erwartet;
  };
  // In the text block the backslash uses up the first of three quotes; the two left do not close
  // it, so the line ends in state 2 again.
  const Fall faelle[] = {
      {{u"s = \"\"\"", u"  a \\\"\"\" b", u"c\"\"\"; d"},
       0,
       "B(s) O(=) S(\"\"\") #2 / S(  a \\\"\"\" b) #2 / S(c\"\"\") O(;) B(d) #0"},
      {{u"\"\"x 'c' '\\''"}, 0, "S(\"\") B(x) S('c') S('\\'') #0"},
      {{u"@Override @java.lang.Deprecated @ x"}, 0, "T(@Override) T(@java.lang.Deprecated) B(x) #0"},
      {{u"0x1FL 1_000L 3.14f .5d 1e5 07"}, 0, "Z(0x1FL) Z(1_000L) Z(3.14f) Z(.5d) Z(1e5) Z(07) #0"},
      {{u"a+=b/c"}, 0, "B(a) O(+=) B(b) O(/) B(c) #0"},
      {{u"a=-/* x */b"}, 0, "B(a) O(=-) C(/* x */) B(b) #0"},
      {{u"a //= b"}, 0, "B(a) C(//= b) #0"},
      {{u"String int record $x main ( )"}, 0, "B(String) T(int) K(record) B($x) F(main) #0"},
      {{u"/** doc", u" * mehr", u" */ class"}, 0, "C(/** doc) #1 / C( * mehr) #1 / C( */) K(class) #0"},
      {{u"x"}, 5, "B(x) #0"},
      {{u""}, 2, "#2"},
  };
  // Each case needs at least one line, because the failure message reads Zeilen[0].
  for (const Fall& f : faelle)
    EXPECT_EQ(Zerlegt(*JavaSprache::Instanz(), f.Zeilen, f.Anfang), f.Erwartet)
        << base::Utf16ZuUtf8(f.Zeilen[0]);
  EXPECT_EQ(JavaSprache::Schluesselwoerter().size(), 49u);
  EXPECT_EQ(JavaSprache::Typen().size(), 9u);
}

}  // namespace
}  // namespace velmor::ui::test
