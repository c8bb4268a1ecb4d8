/*
 * Checks JsonSchreiber, which builds a JSON text step by step in compact or indented form and
 * refuses steps that would break its structure. The tests cover escaping, layout, numbers, wrong
 * call orders, inserted raw text and the reuse of a writer. Expected texts are compared character
 * by character, and JsonLeser supplies values and reads results back. A writer holds one outermost
 * value at a time; its text may be fetched once that value is complete.
 */
#include "base/JsonSchreiber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/Utf.h"

namespace velmor::base {
namespace {

TEST(JsonSchreiber, MaskiertGenauNachDenRegeln) {
  struct Fall {
    std::string_view eingabe;
    std::string_view erwartet;  // ohne die umschließenden Anführungszeichen
  };
  // Besides the quote and the backslash, characters such as &, + and < are escaped too, as is
  // everything beyond ASCII, with upper-case hex digits. Characters above U+FFFF become a
  // surrogate pair: U+10FFFF gives DBFF and DFFF. A cut-off sequence counts as one piece, so F0 9F
  // 98 gives one replacement, while the forbidden ED A0 80 gives three.
  const Fall faelle[] = {
      {"abc XYZ 019 !#$%()*,-./:;=?@[]^_{|}~", "abc XYZ 019 !#$%()*,-./:;=?@[]^_{|}~"},
      {"\"", "\\u0022"},
      {"&", "\\u0026"},
      {"'", "\\u0027"},
      {"+", "\\u002B"},
      {"<", "\\u003C"},
      {">", "\\u003E"},
      {"`", "\\u0060"},
      {"\\", "\\\\"},
      {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
      {std::string_view("\0", 1), "\\u0000"},
      {"\x01", "\\u0001"},
      {"\x0B", "\\u000B"},
      {"\x1F", "\\u001F"},
      {"\x7F", "\\u007F"},
      {"ä", "\\u00E4"},
      {"üß", "\\u00FC\\u00DF"},
      {"\xC2\x80", "\\u0080"},
      {"€", "\\u20AC"},
      {"\xEF\xBF\xBF", "\\uFFFF"},
      {"\xF0\x9F\x98\x80", "\\uD83D\\uDE00"},
      {"\xF4\x8F\xBF\xBF", "\\uDBFF\\uDFFF"},
      {"a\"b<c>d", "a\\u0022b\\u003Cc\\u003Ed"},
      {"", ""},
      // Ungültiges UTF-8 wird je Stück zu U+FFFD.
      {"\xC3", "\\uFFFD"},
      {"a\xFF"
       "b",
       "a\\uFFFDb"},
      {"\xC0\xAF", "\\uFFFD\\uFFFD"},
      {"\xED\xA0\x80", "\\uFFFD\\uFFFD\\uFFFD"},
      {"\xF0\x9F\x98", "\\uFFFD"},
  };
  for (const auto& f : faelle) {
    const std::string erwartet = "\"" + std::string(f.erwartet) + "\"";
    // KodiereText delivers the surrounding quotes as well.
    EXPECT_EQ(KodiereText(f.eingabe), erwartet) << f.eingabe;
    // Namen und Werte, kompakt und eingerückt: überall dieselbe Maskierung.
    for (auto form : {JsonSchreiber::Form::Kompakt, JsonSchreiber::Form::Eingerueckt}) {
      JsonSchreiber s(form);
      s.BeginneObjekt();
      s.SchreibeName(f.eingabe);
      s.SchreibeText(f.eingabe);
      s.BeendeObjekt();
      const std::string trenner = form == JsonSchreiber::Form::Kompakt ? ":" : ": ";
      const std::string mitte = erwartet + trenner + erwartet;
      // A single member shows the difference in form: the indented one adds a blank after the
      // colon and sets the member on its own line, two blanks in.
      EXPECT_EQ(s.Text(), form == JsonSchreiber::Form::Kompakt ? "{" + mitte + "}" : "{\n  " + mitte + "\n}");
    }
    // Was gültiges UTF-8 war, liest sich unverändert zurück.
    if (IstGueltigesUtf8(f.eingabe)) {
      // Replaced bytes cannot come back: "\xC3" would be read as U+FFFD, so invalid inputs are
      // left out here.
      EXPECT_EQ(JsonLeser().Lies(erwartet).Inhalt(), f.eingabe) << f.eingabe;
    }
  }
}

TEST(JsonSchreiber, EingerueckteForm) {
  JsonSchreiber s(JsonSchreiber::Form::Eingerueckt);
  s.BeginneObjekt();
  s.SchreibeName("a");
  s.SchreibeZahl(1);
  s.SchreibeName("b");
  s.BeginneFeld();
  s.SchreibeWahrheitswert(true);
  s.SchreibeNull();
  // An empty object inside an array: it must stay {} on one line, yet still be separated like any
  // other element.
  s.BeginneObjekt();
  s.BeendeObjekt();
  s.BeendeFeld();
  s.SchreibeName("c");
  s.BeginneObjekt();
  s.SchreibeName("d");
  s.SchreibeText("x");
  s.BeendeObjekt();
  s.SchreibeName("e");
  s.BeginneFeld();
  s.BeendeFeld();
  s.BeendeObjekt();
  const std::string_view erwartet =
      "{\n"
      "  \"a\": 1,\n"
      "  \"b\": [\n"
      "    true,\n"
      "    null,\n"
      "    {}\n"
      "  ],\n"
      "  \"c\": {\n"
      "    \"d\": \"x\"\n"
      "  },\n"
      "  \"e\": []\n"
      "}";
  EXPECT_EQ(s.Text(), erwartet);
  // Derselbe Wert, gelesen und wieder geschrieben, ergibt dieselbe Form.
  const JsonWert w = JsonLeser().Lies(erwartet);
  // Goes through SchreibeWert's kind of input, a finished value, and must give the same layout as
  // the single calls above.
  EXPECT_EQ(SchreibeEingerueckt(w), erwartet);
  EXPECT_EQ(SchreibeKompakt(w), R"({"a":1,"b":[true,null,{}],"c":{"d":"x"},"e":[]})");
  EXPECT_EQ(SchreibeEingerueckt(JsonWert::Objekt({})), "{}");
  EXPECT_EQ(SchreibeEingerueckt(JsonWert::Feld({})), "[]");
  // A lone value gets neither indentation nor a final line feed.
  EXPECT_EQ(SchreibeEingerueckt(JsonWert::Text("ä")), "\"\\u00E4\"");
}

TEST(JsonSchreiber, RoherWertKommtInDerFormDesSchreibers) {
  // Holds a repeated name and numbers whose spelling would change if they passed through a double:
  // 2.50, 1E5 and -0.
  const JsonWert roh = JsonLeser().Lies(R"({"b":2.50,"a":[1E5,{}],"b":-0})");
  JsonSchreiber kompakt;
  kompakt.BeginneFeld();
  kompakt.SchreibeWert(roh);
  // A value taken from inside another one can be written on its own and keeps its spelling.
  kompakt.SchreibeWert(roh.Finde("a")->Elemente()[0]);
  kompakt.BeendeFeld();
  EXPECT_EQ(kompakt.Text(), R"([{"b":2.50,"a":[1E5,{}],"b":-0},1E5])");
  EXPECT_EQ(SchreibeEingerueckt(roh),
            "{\n  \"b\": 2.50,\n  \"a\": [\n    1E5,\n    {}\n  ],\n  \"b\": -0\n}");
}

TEST(JsonSchreiber, ZahlenAllerArten) {
  JsonSchreiber s;
  s.BeginneFeld();
  // The lowest signed and the highest unsigned 64-bit number need separate integer paths, as no
  // single 64-bit type holds both.
  s.SchreibeZahl(std::numeric_limits<std::int64_t>::min());
  s.SchreibeZahl(std::numeric_limits<std::uint64_t>::max());
  s.SchreibeZahl(std::int16_t{-7});
  // Doubles appear in a short form that reads back to the same number: 12.0 loses its fraction,
  // while -0.0 keeps its sign.
  s.SchreibeZahl(0.1);
  s.SchreibeZahl(1e300);
  s.SchreibeZahl(12.0);
  s.SchreibeZahl(-0.0);
  s.SchreibeZahltext("2.50");
  s.SchreibeZahltext("123456789012345678901234567890");
  s.BeendeFeld();
  EXPECT_EQ(
      s.Text(),
      "[-9223372036854775808,18446744073709551615,-7,0.1,1e+300,12,-0,2.50,123456789012345678901234567890]");
  // The array is already closed, so a further value would be out of place anyway; the malformed
  // number is still expected to be reported as an ArgumentFehler.
  EXPECT_THROW(s.SchreibeZahltext("1."), ArgumentFehler);
  JsonSchreiber t;
  // JSON has no notation for NaN or infinity.
  EXPECT_THROW(t.SchreibeZahl(std::numeric_limits<double>::quiet_NaN()), ArgumentFehler);
  EXPECT_THROW(t.SchreibeZahl(std::numeric_limits<double>::infinity()), ArgumentFehler);
  // A quoted number is valid JSON but not a number text.
  EXPECT_THROW(t.SchreibeZahltext("\"1\""), ArgumentFehler);
  EXPECT_FALSE(t.IstFertig());  // abgelehnte Zahlen hinterlassen nichts
  t.SchreibeZahl(1);
  EXPECT_EQ(t.Text(), "1");
}

TEST(JsonSchreiber, FalscheFormIstUngueltigeOperation) {
  struct Fall {
    std::string_view name;
    // All steps of a row run under one EXPECT_THROW. Those before the last must stay legal, or the
    // row would pass for another reason than its name says.
    std::function<void(JsonSchreiber&)> schritte;
  };
  const Fall faelle[] = {
      {"Objektende ohne Anfang", [](JsonSchreiber& s) { s.BeendeObjekt(); }},
      {"Feldende ohne Anfang", [](JsonSchreiber& s) { s.BeendeFeld(); }},
      {"Feldende im Objekt",
       [](JsonSchreiber& s) {
         s.BeginneObjekt();
         s.BeendeFeld();
       }},
      {"Objektende im Feld",
       [](JsonSchreiber& s) {
         s.BeginneFeld();
         s.BeendeObjekt();
       }},
      {"Wert statt Name",
       [](JsonSchreiber& s) {
         s.BeginneObjekt();
         s.SchreibeZahl(1);
       }},
      {"Feld statt Name",
       [](JsonSchreiber& s) {
         s.BeginneObjekt();
         s.BeginneFeld();
       }},
      {"Name im Feld",
       [](JsonSchreiber& s) {
         s.BeginneFeld();
         s.SchreibeName("a");
       }},
      {"Name ganz oben", [](JsonSchreiber& s) { s.SchreibeName("a"); }},
      {"zwei Namen",
       [](JsonSchreiber& s) {
         s.BeginneObjekt();
         s.SchreibeName("a");
         // An already encoded name is bound by the same order as SchreibeName: after a name a
         // value has to follow.
         s.SchreibeKodiertenNamen("\"b\"");
       }},
      {"Ende nach Name",
       [](JsonSchreiber& s) {
         s.BeginneObjekt();
         s.SchreibeName("a");
         s.BeendeObjekt();
       }},
      {"zweiter Wert ganz oben",
       [](JsonSchreiber& s) {
         s.SchreibeNull();
         s.SchreibeNull();
       }},
      {"zweiter Wert nach Objekt",
       [](JsonSchreiber& s) {
         s.BeginneObjekt();
         s.BeendeObjekt();
         // The closed object already was the one outermost value, so beginning another container
         // fails just like a second null.
         s.BeginneFeld();
       }},
      {"Text vor dem Ende",
       [](JsonSchreiber& s) {
         s.BeginneFeld();
         (void)s.Text();
       }},
      {"Text von nichts", [](JsonSchreiber& s) { (void)s.Text(); }},
  };
  for (const auto& f : faelle) {
    // A new writer per row keeps the half-finished state of one row out of the next.
    JsonSchreiber s;
    EXPECT_THROW(f.schritte(s), UngueltigeOperationFehler) << f.name;
  }
}

TEST(JsonSchreiber, RohtextWirdGeprueftUndUnveraendertEingefuegt) {
  JsonSchreiber s(JsonSchreiber::Form::Eingerueckt);
  s.BeginneObjekt();
  s.SchreibeName("x");
  // The name is already written and waits for its value. The four refusals, for a trailing comma,
  // a comment, a second value and an empty text, must leave it waiting, otherwise the valid text
  // below would be refused.
  EXPECT_THROW(s.SchreibeRoh("[1,]"), JsonLeseFehler);
  EXPECT_THROW(s.SchreibeRoh("{/*k*/}"), JsonLeseFehler);
  EXPECT_THROW(s.SchreibeRoh("1 2"), JsonLeseFehler);
  EXPECT_THROW(s.SchreibeRoh(""), JsonLeseFehler);
  s.SchreibeRoh("\n { \"a\" :\n   2.50 } \n");  // abgelehnte Versuche ändern nichts
  s.SchreibeKodiertenNamen(KodiereText("ü"));
  // The lower-case digits stay as given, whereas the name encoded by KodiereText has upper-case
  // ones.
  s.SchreibeRoh("\"\\u00fc\"");
  s.BeendeObjekt();
  // Blanks around the raw text are gone, but its inner line break and spacing remain; it is not
  // laid out anew in the indented form.
  EXPECT_EQ(s.Text(), "{\n  \"x\": { \"a\" :\n   2.50 },\n  \"\\u00FC\": \"\\u00fc\"\n}");
}

TEST(JsonSchreiber, NimmGibtDenTextAbUndBeginntNeu) {
  JsonSchreiber s;
  s.Reserviere(64);
  s.BeginneFeld();
  s.SchreibeText("a");
  s.BeendeFeld();
  EXPECT_TRUE(s.IstFertig());
  EXPECT_EQ(s.Nimm(), R"(["a"])");
  EXPECT_FALSE(s.IstFertig());
  // A second outermost value is allowed here only because Nimm has reset the writer.
  s.SchreibeWahrheitswert(false);
  EXPECT_EQ(s.Nimm(), "false");
  s.BeginneObjekt();
  // Drops the object that is still open. Without this the null would stand where a name is
  // required and be refused.
  s.Leere();
  s.SchreibeNull();
  EXPECT_EQ(s.Text(), "null");
}

}  // namespace
}  // namespace velmor::base
