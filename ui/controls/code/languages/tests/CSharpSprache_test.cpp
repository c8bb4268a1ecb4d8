// C#: Präprozessorzeilen, Kommentare, wörtliche, rohe und interpolierte Zeichenketten über Zeilen,
// Zahlen, Wörter, Operatoren und die Vorschläge.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/languages/tests/Zerlegt.h"

namespace velmor::ui::test {
namespace {

// Each case feeds its lines in order and compares one string: a letter per kind with the covered
// text, then "#" and the state after the line, with " / " between lines. The low byte of a state
// is the mode (1 comment, 2 verbatim string, 3 raw string); the higher bits hold the number of
// opening quotes of a raw string.
TEST(CSharpSprache, Zerlegen) {
  struct Fall {
    std::vector<std::u16string_view> Zeilen;
    std::int32_t Anfang;
    std::string Erwartet;
  };
  // The raw string opened by four quotes gives 4 * 256 + 3 = 1027. Three quotes on the next line
  // do not close it, while the run of five does and belongs to the string as a whole. Two quotes
  // are an empty string, not the start of a raw one. The start value 2 * 256 + 1 shows that a
  // count left over in comment mode is dropped, and -253 is -1 * 256 + 3, a raw state with a
  // negative count, which must still end cleanly at the two quotes.
  const Fall faelle[] = {
      {{u"  #region Teil // x"}, 0, "K(#region Teil // x) #0"},
      {{u"x # y"}, 0, "B(x) B(y) #0"},
      {{u"a /* b", u"c */ d"}, 0, "B(a) C(/* b) #1 / C(c */) B(d) #0"},
      {{u"@\"a\"\"b\" x"}, 0, "S(@\"a\"\"b\") B(x) #0"},
      {{u"s = @\"a", u"b\"\"c\" d"}, 0, "B(s) O(=) S(@\"a) #2 / S(b\"\"c\") B(d) #0"},
      {{u"$@\"{x}", u"\"", u"@$\"y\";"}, 0, "S($@\"{x}) #2 / S(\") #0 / S(@$\"y\") O(;) #0"},
      {{u"\"\"\"\" a", u"\"\"\" b", u"x\"\"\"\"\" c"},
       0,
       "S(\"\"\"\" a) #1027 / S(\"\"\" b) #1027 / S(x\"\"\"\"\") B(c) #0"},
      {{u"\"\"\"a\"\"\" b"}, 0, "S(\"\"\"a\"\"\") B(b) #0"},
      {{u"\"\"x"}, 0, "S(\"\") B(x) #0"},
      {{u"$\"a {b} \\\" c\" + 'x' + '\\''"}, 0, "S($\"a {b} \\\" c\") O(+) S('x') O(+) S('\\'') #0"},
      {{u"\"offen", u"x"}, 0, "S(\"offen) #0 / B(x) #0"},
      {{u"x=a/b;"}, 0, "B(x) O(=) B(a) O(/) B(b) O(;) #0"},
      {{u"a=b/*c*/;"}, 0, "B(a) O(=) B(b) C(/*c*/) O(;) #0"},
      {{u"a=//c"}, 0, "B(a) O(=) C(//c) #0"},
      {{u"1_000.5e-3f 0x 1e .5m 0xFFul 1.x"},
       0,
       "Z(1_000.5e-3f) Z(0x) Z(1e) Z(.5m) Z(0xFFul) Z(1) O(.) B(x) #0"},
      {{u"foo  (List<string> value)"}, 0, "F(foo) B(List) O(<) T(string) O(>) K(value) #0"},
      {{u"@class _x1 ä"}, 0, "K(class) B(_x1) B(ä) #0"},
      {{u"x"}, 2 * 256 + 1, "C(x) #1"},
      {{u"x\"\"\"\""}, 4 * 256 + 3, "S(x\"\"\"\") #0"},
      {{u"\"\" x"}, -253, "S(\"\") B(x) #0"},
      {{u""}, 1027, "#1027"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Zerlegt(*CSharpSprache::Instanz(), f.Zeilen, f.Anfang), f.Erwartet)
        << base::Utf16ZuUtf8(f.Zeilen[0]);
}

TEST(CSharpSprache, RoheZeichenketteMitSehrVielenAnfuehrern) {
  // Der Zustand bleibt für jede Zahl öffnender Anführungszeichen eine gültige 32-Bit-Zahl.
  const std::u16string zeile(CSharpSprache::kMaxRohAnfuehrer + 10, u'"');
  std::vector<CodeAbschnitt> ziel;
  // The run is ten quotes longer than the cap, so the state must carry the cap and not the real
  // count.
  const std::int32_t zustand = CSharpSprache::Instanz()->Zerlege(zeile + u"x", 0, ziel);
  EXPECT_EQ(zustand, CSharpSprache::kMaxRohAnfuehrer * 256 + 3);
  ASSERT_EQ(ziel.size(), 1u);
  EXPECT_EQ(ziel[0].Laenge, static_cast<std::int32_t>(zeile.size() + 1));
  ziel.clear();
  // The same run closes the string because it is at least as long as the capped count.
  EXPECT_EQ(CSharpSprache::Instanz()->Zerlege(zeile, zustand, ziel), 0);
}

TEST(CSharpSprache, Hilfen) {
  bool gefunden = false;
  // The doubled quote at 1 and 2 is content; the quote at 4 closes, and the result is the position
  // behind it.
  EXPECT_EQ(CSharpSprache::WoertlichEnde(u"a\"\"b\"c", 0, gefunden), 5u);
  EXPECT_TRUE(gefunden);
  // A backslash does not escape in a verbatim string, so the two quotes after it form a pair and
  // the end is the line length. The flag was true before this call and has to be reset.
  EXPECT_EQ(CSharpSprache::WoertlichEnde(u"a\\\"\"", 0, gefunden), 4u);
  EXPECT_FALSE(gefunden);
  // Two quotes are too few for a count of 3. The later run of four, from 3 to 6, closes, and the
  // result lies behind the whole run.
  EXPECT_EQ(CSharpSprache::RohEnde(u"\"\"x\"\"\"\"y", 0, 3, gefunden), 7u);
  EXPECT_TRUE(gefunden);
  EXPECT_EQ(CSharpSprache::RohEnde(u"\"\"x", 0, 3, gefunden), 3u);
  EXPECT_FALSE(gefunden);
  EXPECT_TRUE(CSharpSprache::ErstesZeichen(u" \t#", 2));
  EXPECT_TRUE(CSharpSprache::ErstesZeichen(u"#", 0));
  EXPECT_FALSE(CSharpSprache::ErstesZeichen(u"x#", 1));
  EXPECT_EQ(CSharpSprache::Schluesselwoerter().size(), 83u);
  EXPECT_EQ(CSharpSprache::Typen().size(), 20u);
  // 83 + 20 = 103, so no word may be both a keyword and a type.
  EXPECT_EQ(CSharpSprache::Fest().size(), 103u);
}

TEST(CSharpSprache, Vorschlaege) {
  auto& cs = *CSharpSprache::Instanz();
  EXPECT_FALSE(cs.IstAusloeser(u'.'));
  auto vorschlaege = [&](std::u16string_view text, std::int32_t stelle) {
    CodeDokument dokument(text);
    std::vector<CodeVorschlag> ziel;
    cs.Vorschlaege(dokument, stelle, ziel);
    return ziel;
  };
  const std::vector<CodeVorschlag> leer = vorschlaege(u"", 0);
  // An empty document yields just the fixed words. The assertion also guards the indexed accesses
  // below.
  ASSERT_EQ(leer.size(), 103u);
  EXPECT_TRUE(std::is_sorted(leer.begin(), leer.end(),
                             [](const CodeVorschlag& a, const CodeVorschlag& b) { return a.Text < b.Text; }));
  EXPECT_EQ(leer[0], CodeVorschlag("abstract", CodeVorschlagArt::Schluesselwort));
  EXPECT_EQ(leer[1], CodeVorschlag("add", CodeVorschlagArt::Schluesselwort));
  // Types are sorted in among the keywords instead of following them, but keep their own kind.
  const auto boolEintrag =
      std::find_if(leer.begin(), leer.end(), [](const CodeVorschlag& v) { return v.Text == "bool"; });
  ASSERT_NE(boolEintrag, leer.end());
  EXPECT_EQ(boolEintrag->Art, CodeVorschlagArt::Typ);
  EXPECT_EQ(boolEintrag - leer.begin(), 7);  // nach abstract add and as async await base

  // Ein zweiter Aufruf gibt dieselbe Liste; Schlüsselwörter, Typen, kurze Wörter und das Wort am
  // Caret kommen nicht als Dokumentwörter.
  const std::vector<CodeVorschlag> mit =
      vorschlaege(u"public class Kunde { string Name; int Alter; Kunde Kopie; Zähler ab; }", 14);
  // 103 fixed words plus four from the document. Position 14 lies inside the first "Kunde", which
  // also removes its second occurrence; "ab" is too short. The rest keep their order in the text.
  ASSERT_EQ(mit.size(), 107u);
  EXPECT_TRUE(std::equal(leer.begin(), leer.end(), mit.begin()));
  std::string woerter;
  for (std::size_t i = 103; i < mit.size(); ++i)
    woerter += mit[i].Text + " ";
  EXPECT_EQ(woerter, "Name Alter Kopie Zähler ");
  EXPECT_EQ(mit[103].Art, CodeVorschlagArt::Text);
}

}  // namespace
}  // namespace velmor::ui::test
