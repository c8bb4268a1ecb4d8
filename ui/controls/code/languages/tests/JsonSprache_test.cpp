// JSON: Schlüssel am „:“ erkannt, Zeichenketten, Zahlen, Literale, Kommentare über Zeilen und die
// Vorschläge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/JsonSprache.h"
#include "ui/controls/code/languages/tests/Zerlegt.h"

namespace velmor::ui::test {
namespace {

// Checks the JSON lexer through expected token texts, then its number scanner and its word
// suggestions directly. The only state that crosses a line is an open block comment, 1; an
// unclosed string ends with its line. A string counts as a key only if “:” follows on the same
// line, with blanks allowed between.
TEST(JsonSprache, Zerlegen) {
  struct Fall {
    std::vector<std::u16string_view> Zeilen;
    std::int32_t Anfang;
    std::string Erwartet;
  };
  const Fall faelle[] = {
      {{u"{\"name\"  : \"wert\", \"x\":1}"},
       0,
       "O({) T(\"name\") O(:) S(\"wert\") O(,) T(\"x\") O(:) Z(1) O(}) #0"},
      {{u"\"schluessel\"", u": 1"}, 0, "S(\"schluessel\") #0 / O(:) Z(1) #0"},
      {{u"\"a\\\"b\" \"offen", u"1"}, 0, "S(\"a\\\"b\") S(\"offen) #0 / Z(1) #0"},
      {{u"True NULL null false abc123"}, 0, "B(True) B(NULL) K(null) K(false) B(abc) Z(123) #0"},
      {{u"-1.5e+3 1. 1e - x"}, 0, "Z(-1.5e+3) Z(1.) Z(1e) O(-) B(x) #0"},
      {{u"[{},:]"}, 0, "O([) O({) O(}) O(,) O(:) O(]) #0"},
      {{u"1 // rest \"x\""}, 0, "Z(1) C(// rest \"x\") #0"},
      {{u"1 /* a", u"b", u"c */ 2 /* d */ 3"},
       0,
       "Z(1) C(/* a) #1 / C(b) #1 / C(c */) Z(2) C(/* d */) Z(3) #0"},
      {{u"*/x"}, 1, "C(*/) B(x) #0"},
      {{u""}, 1, "#1"},
      {{u"\"äö\": \"\U0001F600\""}, 0, "T(\"äö\") O(:) S(\"\U0001F600\") #0"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Zerlegt(*JsonSprache::Instanz(), f.Zeilen, f.Anfang), f.Erwartet)
        << base::Utf16ZuUtf8(f.Zeilen[0]);
}

TEST(JsonSprache, Zahl) {
  struct Fall {
    std::u16string_view Text;
    std::size_t Ende;
  };
  // Scanning is lenient: a bare “1.” or an exponent without digits still belongs to the number.
  // “12.3.4” ends at 4, as a second point is not taken.
  const Fall faelle[] = {{u"-1.5e+3", 7}, {u"1.", 2}, {u"1e", 2}, {u"-", 1}, {u"12.3.4", 4}, {u"1E-x", 3}};
  for (const Fall& f : faelle)
    EXPECT_EQ(JsonSprache::Zahl(f.Text, 0), f.Ende) << base::Utf16ZuUtf8(f.Text);
}

TEST(JsonSprache, Vorschlaege) {
  auto& json = *JsonSprache::Instanz();
  // Repeated calls must hand out the same object.
  EXPECT_EQ(&json, JsonSprache::Instanz().get());
  EXPECT_FALSE(json.IstAusloeser(u'"'));
  EXPECT_FALSE(json.IstAusloeser(u':'));
  // Joins the suggestions in list order, so order is tested too; “!” marks those offered as
  // keywords.
  auto texte = [&](std::u16string_view text, std::int32_t stelle) {
    CodeDokument dokument;
    dokument.SetzeText(text);
    std::vector<CodeVorschlag> ziel;
    json.Vorschlaege(dokument, stelle, ziel);
    std::string aus;
    for (const CodeVorschlag& v : ziel)
      aus += v.Text + (v.Art == CodeVorschlagArt::Schluesselwort ? "!" : "") + " ";
    return aus;
  };
  // The three literals come first, even for an empty document.
  EXPECT_EQ(texte(u"", 0), "true! false! null! ");
  // Literale, kurze Wörter, Zahlen vorn und das Wort am Caret fallen weg; jedes Wort nur einmal.
  EXPECT_EQ(texte(u"{\"name\": true, \"ab\": 1x, \"wert_2\": \"name\", \"nul\": null}", 5),
            "true! false! null! wert_2 nul ");
  // Caret 10 is the end of the text and still touches “beta”, so that word is left out.
  EXPECT_EQ(texte(u"alpha beta", 10), "true! false! null! alpha ");

  auto dokument = std::make_shared<CodeDokument>();
  // The missing third argument must throw from the call itself, not later through its result.
  EXPECT_THROW(json.VorschlaegeAsync(dokument, 0, nullptr, {}), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui::test
