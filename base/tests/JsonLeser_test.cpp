/*
 * Checks JsonLeser through its four ways in: Lies builds a value, Pruefe only accepts or rejects,
 * LiesMitSpannen adds source ranges and Durchlaufe sends events to a receiver. Many tests walk a
 * local table of inputs and compare the value read by writing it back with SchreibeKompakt, so
 * they lean on the writer as well. LeseFehler turns an expected exception into an object whose
 * message and position can be inspected. Nachbau collects the events of Durchlaufe into a value,
 * which lets the last test hold it against Lies. The tests share no state and may run in any
 * order.
 */
#include "base/JsonLeser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/JsonSchreiber.h"

namespace velmor::base {
namespace {

// Puts stufen copies of auf before innen and as many copies of zu after it: (2, "[", "1", "]")
// gives "[[1]]". With zero stufen only innen is left.
std::string Verschachtelt(std::size_t stufen, std::string_view auf, std::string_view innen,
                          std::string_view zu) {
  std::string text;
  for (std::size_t i = 0; i < stufen; ++i)
    text += auf;
  text += innen;
  for (std::size_t i = 0; i < stufen; ++i)
    text += zu;
  return text;
}

JsonLeseFehler LeseFehler(std::string_view text, JsonLeseOptionen optionen = {}) {
  try {
    JsonLeser(optionen).Lies(text);
  } catch (const JsonLeseFehler& f) {
    return f;
  }
  ADD_FAILURE() << "kein Fehler für " << text;
  return JsonLeseFehler("", 0, 0, 0);
}

TEST(JsonLeser, RundreiseBehaeltZahltextReihenfolgeUndDoppelte) {
  for (std::string_view text : {
           R"({"a":[1,2.50]})",
           R"({"uri":"a","uri":"b"})",
           R"({"z":1,"a":2,"m":{"y":true,"b":false}})",
           R"([123456789012345678901234567890,-0,1E5,1e-7,0.10,-9223372036854775809,18446744073709551615])",
           R"([[],{},[[]],{"":{}}])",
           R"("x")",
           "null",
           "true",
           "-1.5E+300",
           R"({"a":null,"b":[null,null]})",
       }) {
    // Comparing the text catches what comparing values could miss: 2.50 must not become 2.5, and
    // numbers beyond 64 bits must keep all their digits.
    EXPECT_EQ(SchreibeKompakt(JsonLeser().Lies(text)), text);
  }
  const JsonWert doppelt = JsonLeser().Lies(R"({"uri":"a","uri":"b"})");
  // With a repeated name Finde returns the last member, while Groesse still counts both.
  EXPECT_EQ(doppelt.Finde("uri")->Inhalt(), "b");
  EXPECT_EQ(doppelt.Groesse(), 2u);
}

TEST(JsonLeser, LeerraumFaelltWegTexteWerdenEntschluesselt) {
  EXPECT_EQ(SchreibeKompakt(JsonLeser().Lies(" \r\n\t{ \"a\" :\n [ 1 , 2 ] } \n")), R"({"a":[1,2]})");
  struct Fall {
    std::string_view json;
    std::string_view inhalt;
  };
  // The escape pair D83D DE00 is a single character, 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600,
  // hence four UTF-8 bytes. The row with the null character gives its length explicitly, because a
  // view made from a plain literal would end at the null and be empty.
  const Fall faelle[] = {
      {R"("a\u00e4\u00C4")", "aäÄ"},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
      {"\"\xF0\x9F\x98\x80 ü\"", "\xF0\x9F\x98\x80 ü"},
      {R"("\u0000")", std::string_view("\0", 1)},
      {R"("")", ""},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(JsonLeser().Lies(f.json).Inhalt(), f.inhalt) << f.json;
  // Auch ein Name kommt entschlüsselt an.
  EXPECT_NE(JsonLeser().Lies(R"({"\u00fc":1})").Finde("ü"), nullptr);
  // Eine Zahl in Anführungszeichen bleibt Text.
  EXPECT_TRUE(JsonLeser().Lies(R"("3")").IstText());
}

TEST(JsonLeser, VierundsechzigStufenGeltenDieFuenfundsechzigsteNicht) {
  // Jede Bauart liefert einen Wert mit genau stufen verschachtelten Objekten und Feldern.
  struct Fall {
    std::string_view name;
    std::function<std::string(std::size_t)> baue;
  };
  // Innermost and outermost containers count as levels. "Objekte" therefore wraps n - 1 times
  // around "{}", and the last row wraps n - 1 times inside its outer array. "Objekte in Feldern"
  // adds two levels per repetition and so takes n / 2. The flat neighbours in the last row make
  // sure that closed containers no longer count towards the depth.
  const Fall faelle[] = {
      {"Felder", [](std::size_t n) { return Verschachtelt(n, "[", "", "]"); }},
      {"Felder um eine Zahl", [](std::size_t n) { return Verschachtelt(n, "[", "1", "]"); }},
      {"Objekte", [](std::size_t n) { return Verschachtelt(n - 1, R"({"a":)", "{}", "}"); }},
      {"Objekte in Feldern", [](std::size_t n) { return Verschachtelt(n / 2, R"([{"a":)", "0", "}]"); }},
      {"tief im Feld neben flachen Elementen",
       [](std::size_t n) { return "[1,{\"x\":2}," + Verschachtelt(n - 1, "[", "", "]") + ",3]"; }},
  };
  for (const auto& f : faelle) {
    const std::string gut = f.baue(64);
    EXPECT_NO_THROW(JsonLeser().Lies(gut)) << f.name;
    // Pruefe builds no value but has to draw the line at the same depth as Lies.
    EXPECT_NO_THROW(JsonLeser().Pruefe(gut)) << f.name;
    const std::string schlecht = f.baue(66);  // gerade, damit auch die Paarbauart 65 überschreitet
    const std::string knapp = f.baue(65);
    for (const std::string* text : {&knapp, &schlecht}) {
      // For the paired form 65 / 2 is 32 repetitions, again 64 levels, so its text equals the
      // valid one and must not be expected to fail. Its real overrun comes from 66, with 33
      // repetitions.
      if (*text == gut)
        continue;
      const JsonLeseFehler fehler = LeseFehler(*text);
      EXPECT_NE(fehler.Meldung().find("tiefer als 64 Stufen"), std::string_view::npos) << fehler.Meldung();
      EXPECT_THROW(JsonLeser().Pruefe(*text), JsonLeseFehler) << f.name;
    }
  }
  // Die Grenze ist einstellbar.
  JsonLeseOptionen flach;
  // The bound is inclusive here as well: 32 levels pass, 33 do not.
  flach.maxTiefe = 32;
  EXPECT_NO_THROW(JsonLeser(flach).Lies(Verschachtelt(32, "[", "", "]")));
  EXPECT_THROW(JsonLeser(flach).Lies(Verschachtelt(33, "[", "", "]")), JsonLeseFehler);
  // Zero and one more than the highest permitted depth are refused by the constructor, before any
  // text is read.
  for (std::size_t tiefe : {std::size_t{0}, kJsonHoechsteTiefe + 1}) {
    JsonLeseOptionen o;
    o.maxTiefe = tiefe;
    // The braces matter: JsonLeser(o); as a statement would declare a new variable named o with
    // default options, and nothing would throw.
    EXPECT_THROW(JsonLeser{o}, ArgumentBereichFehler);
  }
}

TEST(JsonLeser, KommentareUndNachgestellteKommasNurMitOption) {
  struct Fall {
    std::string_view text;
    bool kommentar;  // sonst ein Komma
    std::string_view erwartet;
  };
  // Each row needs exactly one of the two options. The flag says which, and it selects both the
  // expected message and the option to switch on.
  const Fall faelle[] = {
      {"{\"a\":1, // Zeile\n\"b\":2}", true, R"({"a":1,"b":2})"},
      {"/* vorn */ [1 /* mitten */, 2] // hinten", true, "[1,2]"},
      {"[1,2,]", false, "[1,2]"},
      {"{\"a\":[],\n}", false, R"({"a":[]})"},
      {"[{},\n  ]", false, "[{}]"},
  };
  for (const auto& f : faelle) {
    // With default options both relaxations are off, and the message names the construct that was
    // found.
    const JsonLeseFehler fehler = LeseFehler(f.text);
    EXPECT_NE(fehler.Meldung().find(f.kommentar ? "Kommentare sind nicht erlaubt" : "kein Komma stehen"),
              std::string_view::npos)
        << fehler.Meldung();
    EXPECT_THROW(JsonLeser().Pruefe(f.text), JsonLeseFehler);

    JsonLeseOptionen o;
    o.kommentare = f.kommentar;
    o.nachgestellteKommas = !f.kommentar;
    EXPECT_EQ(SchreibeKompakt(JsonLeser(o).Lies(f.text)), f.erwartet) << f.text;
    EXPECT_NO_THROW(JsonLeser(o).Pruefe(f.text));
    // Die eine Erleichterung schließt die andere nicht ein.
    JsonLeseOptionen andere;
    andere.kommentare = !f.kommentar;
    andere.nachgestellteKommas = f.kommentar;
    EXPECT_THROW(JsonLeser(andere).Lies(f.text), JsonLeseFehler) << f.text;
  }
  JsonLeseOptionen beide;
  beide.kommentare = beide.nachgestellteKommas = true;
  EXPECT_EQ(SchreibeKompakt(JsonLeser(beide).Lies("{\n  // x\n  \"a\": [1,],\n}\n")), R"({"a":[1]})");
  // The option tolerates a single comma after an element. An empty array with a comma has no such
  // element, and a second comma in a row would stand for a missing one.
  EXPECT_THROW(JsonLeser(beide).Lies("[,]"), JsonLeseFehler);
  EXPECT_THROW(JsonLeser(beide).Lies("[1,,]"), JsonLeseFehler);
}

TEST(JsonLeser, FehlerNennenSatzZeileUndSpalte) {
  struct Fall {
    std::string text;
    std::string_view satz;
    // Both count from 1. A spalte of 0 means that the row leaves the column unchecked.
    std::size_t zeile, spalte;
  };
  // Columns count characters, not bytes: in ["ä" x] the x is the sixth character although it is
  // the seventh byte. A text that ends too early is reported one place behind its last character,
  // so two blanks give column 3. For a trailing comma the position is that of the closing bracket,
  // column 4 in [1,].
  const Fall faelle[] = {
      {"", "endet vor dem Ende", 1, 1},
      {"  ", "endet vor dem Ende", 1, 3},
      {"{\"a\":", "endet vor dem Ende", 1, 6},
      {"\"abc", "endet vor dem Ende", 1, 5},
      {"1 2", "weiterer Text", 1, 3},
      {"{}\n\n}", "weiterer Text", 3, 1},
      {"[1,]", "kein Komma", 1, 4},
      {"{\n  \"a\": 1,\n  // x\n}", "Kommentare", 3, 3},
      {"[\"ä\" x]", "Unerwartetes Zeichen „x“", 1, 6},
      {"[ä]", "Unerwartetes Zeichen „ä“", 1, 2},
      {"{'a':1}", "Unerwartetes Zeichen „'“", 1, 2},
      {"[01]", "Unerwartetes Zeichen „1“", 1, 3},
      {"[1.]", "Unerwartetes Zeichen „]“", 1, 4},
      {"[NaN]", "Unerwartetes Zeichen „N“", 1, 2},
      {"[\"a\x01\"]", "Steuerzeichen", 1, 4},
      {"[\"a\nb\"]", "Steuerzeichen", 1, 4},
      {"\"\xFF\"", "ungültiges UTF-8", 1, 2},
      {"[\"\\uDC00\"]", "Surrogat", 1, 0},
      {"\"\\u12G4\"", "Hexadezimalziffer", 1, 0},
      {"1e99999999999999", "Exponent", 1, 0},
  };
  for (const auto& f : faelle) {
    const JsonLeseFehler fehler = LeseFehler(f.text);
    const std::string_view meldung = fehler.Meldung();
    EXPECT_EQ(meldung.substr(0, 6), "JSON: ") << meldung;
    // The type name is that of the general format error, not of the C++ class.
    EXPECT_EQ(fehler.TypName(), "FormatFehler");
    EXPECT_NE(meldung.find(f.satz), std::string_view::npos) << meldung;
    EXPECT_EQ(fehler.Zeile(), f.zeile) << meldung;
    if (f.spalte != 0) {
      EXPECT_EQ(fehler.Spalte(), f.spalte) << meldung;
      // The position must also appear in the message itself, in exactly this wording, and agree
      // with the getters.
      EXPECT_NE(
          meldung.find("(Zeile " + std::to_string(f.zeile) + ", Spalte " + std::to_string(f.spalte) + ")."),
          std::string_view::npos)
          << meldung;
    }
  }
  // Ein einzelnes Surrogat wird abgelehnt, wo immer die Folge endet.
  for (std::string_view text : {R"("\uD800")", R"("\udbff x")", R"("\uD800\u0041")", R"("\uDFFF")"}) {
    // The four texts cover a high surrogate before the closing quote, before an ordinary character
    // and before an escape that is no low surrogate, and a low surrogate standing alone.
    const JsonLeseFehler fehler = LeseFehler(text);
    EXPECT_NE(fehler.Meldung().find("Surrogat"), std::string_view::npos) << fehler.Meldung();
  }
}

TEST(JsonLeser, UngueltigesUtf8WirdNurMitOptionErsetzt) {
  // The literal is split after \xFF because a hex escape takes in all hex digits that follow, and
  // b is one.
  const std::string text =
      "{\"k\xC3\":\"a\xFF"
      "b\xE2\x82\"}";
  EXPECT_THROW(JsonLeser().Lies(text), JsonLeseFehler);
  JsonLeseOptionen o;
  o.ungueltigesUtf8 = true;
  const JsonWert w = JsonLeser(o).Lies(text);
  ASSERT_EQ(w.Groesse(), 1u);
  // EF BF BD is U+FFFD in UTF-8. Names are repaired in the same way as texts.
  EXPECT_EQ(w.Mitglieder()[0].name, "k\xEF\xBF\xBD");
  // The cut-off sequence E2 82 becomes one replacement character, not one per byte.
  EXPECT_EQ(w.Mitglieder()[0].wert.Inhalt(),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(SchreibeKompakt(w), R"({"k\uFFFD":"a\uFFFDb\uFFFD"})");
}

TEST(JsonLeser, LangerTextWirdVorDemLesenAbgelehnt) {
  JsonLeseOptionen o;
  // "[1,2,30]" has exactly 8 bytes and still passes; one more digit makes 9.
  o.maxBytes = 8;
  EXPECT_NO_THROW(JsonLeser(o).Lies("[1,2,30]"));
  const JsonLeseFehler fehler = LeseFehler("[1,2,300]", o);
  // The message carries no line or column, since the length alone decides.
  EXPECT_EQ(fehler.Meldung(), "JSON: Der Text ist größer als 8 Bytes.");
  EXPECT_THROW(JsonLeser(o).Pruefe("[1,2,300]"), JsonLeseFehler);
}

TEST(JsonLeser, GrosseDokumenteUndLangeTexte) {
  // Lange Texte und Zahlen und viele Elemente, so dass Boost.JSON Stücke liefert.
  const std::string escaped = "\"" + std::string(50000, 'a') + "\\n" + std::string(50000, 'b') + "\"";
  std::string feld = "[";
  for (int i = 0; i < 20000; ++i)
    feld += (i ? "," : "") + std::to_string(i) + ".25";
  feld += "]";
  const JsonWert w = JsonLeser().Lies("[" + escaped + "," + feld + "]");
  // 50000 letters, one decoded line feed and 50000 letters make 100001 bytes, with the line feed
  // at index 50000. A piece lost or repeated at a seam would shift these figures.
  EXPECT_EQ(w.Elemente()[0].Inhalt().size(), 100001u);
  EXPECT_EQ(w.Elemente()[0].Inhalt()[50000], '\n');
  ASSERT_EQ(w.Elemente()[1].Groesse(), 20000u);
  EXPECT_EQ(w.Elemente()[1].Elemente()[19999].Zahltext(), "19999.25");
  EXPECT_EQ(SchreibeKompakt(w.Elemente()[1]), feld);
}

// Switches on comments and trailing commas only; the UTF-8 check and the depth limit keep their
// defaults.
JsonLeseOptionen Locker() {
  JsonLeseOptionen locker;
  locker.kommentare = locker.nachgestellteKommas = true;
  return locker;
}

TEST(JsonLeser, SpannenNennenDenQuelltextJedesMitgliedswerts) {
  const JsonLeseOptionen locker = Locker();
  struct Fall {
    std::string_view json;
    std::vector<std::string_view> werte;
  };
  // A span runs from the first to the last character of the value. Blanks and comments inside it
  // belong to it, those around it do not. Brackets within strings or comments must not end it.
  // Only members of an outermost object get spans, so arrays and plain texts yield an empty list.
  const Fall faelle[] = {
      {R"({"a":1,"b":"x\"}","c":[1, {"d":"]"}],"e":{ }})", {"1", R"("x\"}")", R"([1, {"d":"]"}])", "{ }"}},
      {"{ \"a\" :\n  true // k\n, \"b\":null/*x*/,\"c\":-1.5e3 , }", {"true", "null", "-1.5e3"}},
      {"/* vorn */ {\"a\": [1, /* ] */ 2,\n  ], \"a\" : {\"x\" : // }\n 1}}",
       {"[1, /* ] */ 2,\n  ]", "{\"x\" : // }\n 1}"}},
      {R"({"\u00e4":"\\","b":"\\\""})", {R"("\\")", R"("\\\"")"}},
      {"{}", {}},
      {" [1, 2] ", {}},
      {"\"text\"", {}},
  };
  for (const auto& f : faelle) {
    const JsonMitSpannen gelesen = JsonLeser(locker).LiesMitSpannen(f.json);
    // This has to be an ASSERT, as the loop below indexes the spans by the expected count.
    ASSERT_EQ(gelesen.mitglieder.size(), f.werte.size()) << f.json;
    for (std::size_t i = 0; i < f.werte.size(); ++i) {
      const std::string_view quelle = gelesen.mitglieder[i].In(f.json);
      EXPECT_EQ(quelle, f.werte[i]) << f.json;
      // Der ausgeschnittene Text trägt genau den gelesenen Wert.
      EXPECT_EQ(JsonLeser(locker).Lies(quelle), gelesen.wert.Mitglieder()[i].wert) << f.json;
    }
  }
  EXPECT_THROW(JsonLeser().LiesMitSpannen("{\"a\":1,}"), JsonLeseFehler);
}

TEST(JsonLeser, KommentareEndenBeimErstenSternSchraegstrich) {
  const JsonLeseOptionen locker = Locker();
  struct Fall {
    std::string_view mit;
    std::string_view ohne;
  };
  const Fall faelle[] = {
      {R"({/* a **/ "x": 1})", R"({"x": 1})"},
      {R"({/****/ "x": /***/ 1 /* b */ })", R"({"x": 1})"},
      {"{\"x\": 1 /* a **/, \"y\": /*/ */ 2}", R"({"x": 1, "y": 2})"},
      {"[1, // a */ ]\n 2]", "[1, 2]"},
      {R"(["/* kein */", "// auch kein", "\"/*"])", R"(["/* kein */", "// auch kein", "\"/*"])"},
      {"[1/**/,2/*\n*/]", "[1,2]"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(JsonLeser(locker).Lies(f.mit), JsonLeser().Lies(f.ohne)) << f.mit;
    EXPECT_NO_THROW(JsonLeser(locker).Pruefe(f.mit)) << f.mit;
  }
  const JsonMitSpannen gelesen = JsonLeser(locker).LiesMitSpannen(R"({"a": 1 /* **/, "b": /** x **/ [2] })");
  ASSERT_EQ(gelesen.mitglieder.size(), 2u);
  // The span is applied to the text with its comments, so it fails if offsets were counted after
  // removing them.
  EXPECT_EQ(gelesen.mitglieder[1].In(R"({"a": 1 /* **/, "b": /** x **/ [2] })"), "[2]");

  // Ein offener Kommentar reicht bis zum Ende; Zeile und Spalte zählen im ursprünglichen Text.
  const auto offen = LeseFehler("{\"a\":\n 1 /* ** ", locker);
  // The second line has nine characters, the last a blank, so its end is column 10.
  EXPECT_EQ(offen.Meldung(), "JSON: Der Text endet vor dem Ende des JSON-Werts (Zeile 2, Spalte 10).");
  const auto schraeg = LeseFehler("[1, / 2]", locker);
  EXPECT_EQ(schraeg.Meldung(), "JSON: Unerwartetes Zeichen „/“ (Zeile 1, Spalte 5).");
}


// Baut aus den Ereignissen von Durchlaufe wieder einen JsonWert, damit er sich mit dem von Lies
// vergleichen lässt; prüft dabei, dass jedes Ende zu seinem Beginn passt.
class Nachbau final : public JsonEmpfaenger {
 public:
  // A complete run leaves one value and no open container. If nothing was reported, a null value
  // is returned so that the failed check does not lead to reading an empty vector.
  JsonWert Wert() const {
    EXPECT_EQ(werte_.size(), 1u);
    EXPECT_TRUE(offen_.empty());
    return werte_.empty() ? JsonWert() : werte_.back();
  }

  // Remembers the kind of container and how many values lay on the stack before it; Schliesse uses
  // both.
  void ObjektBeginn() override { offen_.push_back({true, werte_.size()}); }
  void FeldBeginn() override { offen_.push_back({false, werte_.size()}); }
  // The last n names and the last n values belong together in order. Inner objects have already
  // removed their own names, so for {"a":{"b":1},"c":2} the outer end finds just a and c.
  void ObjektEnde(std::size_t n) override {
    EXPECT_TRUE(Schliesse(true, n));
    std::vector<JsonMitglied> mitglieder;
    for (std::size_t i = werte_.size() - n; i < werte_.size(); ++i)
      mitglieder.push_back({namen_[namen_.size() - n + (i - (werte_.size() - n))], werte_[i]});
    werte_.resize(werte_.size() - n);
    namen_.resize(namen_.size() - n);
    // Pushed after the members are cut off, so the finished object counts as one value of the
    // container around it.
    werte_.push_back(JsonWert::Objekt(std::move(mitglieder)));
  }
  // Takes n values but leaves namen_ alone: names waiting there belong to objects further out.
  void FeldEnde(std::size_t n) override {
    EXPECT_TRUE(Schliesse(false, n));
    std::vector<JsonWert> elemente(werte_.end() - static_cast<std::ptrdiff_t>(n), werte_.end());
    werte_.resize(werte_.size() - n);
    werte_.push_back(JsonWert::Feld(std::move(elemente)));
  }
  void Name(std::string_view name) override { namen_.emplace_back(name); }
  void Text(std::string_view inhalt) override { werte_.push_back(JsonWert::Text(std::string(inhalt))); }
  void Zahl(std::string_view zahltext) override { werte_.push_back(JsonWert::ZahlAusText(zahltext)); }
  void Wahrheitswert(bool wert) override { werte_.push_back(JsonWert::Wahrheitswert(wert)); }
  void Null() override { werte_.emplace_back(); }

 private:
  // Checks that the innermost open container has the same kind and that exactly n values were
  // added since it began. On a mismatch the entry stays open.
  bool Schliesse(bool objekt, std::size_t n) {
    if (offen_.empty() || offen_.back().first != objekt || werte_.size() - offen_.back().second != n)
      return false;
    offen_.pop_back();
    return true;
  }

  // The first part is true for an object and false for an array, the second is the size of werte_
  // at its beginning.
  std::vector<std::pair<bool, std::size_t>> offen_;
  std::vector<JsonWert> werte_;
  std::vector<std::string> namen_;
};

// Durchlaufe meldet genau den Wert, den Lies baut, und wirft genau dessen Fehler: über Texte mit
// Fluchtfolgen, Surrogaten, langen Stücken, Zahlen jeder Form, doppelten Namen und leeren
// Behältern, dazu über Texte, in denen je ein Byte fehlt, ersetzt oder eingefügt ist.
TEST(JsonLeser, DurchlaufeMeldetDenWertVonLies) {
  const std::string lang = "\"" + std::string(40000, 'x') + "\\u00e4" + std::string(40000, 'y') + "\"";
  const std::vector<std::string> texte = {
      R"({"a":[1,2.50,-0,1E5,1e-7,123456789012345678901234567890],"a":{"":{}},"b":[[],{}]})",
      R"(["a\u00e4\"\\\/\b\f\n\r\t","\uD83D\uDE00","\u0000",""])",
      R"({"\u00fc\n":true,"x":false,"n":null})",
      "\"\xF0\x9F\x98\x80 \xC3\xBC\"",
      "[" + lang + ",{" + lang + ":" + lang + "}]",
      " \r\n\t{ \"a\" :\n [ 1 , 2 ] } \n",
      "-1.5E+300",
      "null",
      R"({"k":{"k":{"k":[{"k":[]}]}}})",
  };
  // The depth limit of 3 makes the deeper samples fail midway, after events have already been
  // sent.
  const JsonLeseOptionen optionen[] = {{}, Locker(), {.ungueltigesUtf8 = true}, {.maxTiefe = 3}};
  // Holds the structural characters, parts of numbers and words, and two bytes that break UTF-8.
  // Its length of 18 shares no factor with 7, so i * 7 also reaches all characters, in another
  // order than i.
  const std::string einfuegbar = "{}[],:\"\\/ 1e.-tn\xC3\xFF";
  std::vector<std::string> alle = texte;
  for (const std::string& t : texte) {
    // The text with the long strings would give three variants of its full length per byte, so it
    // is used only unchanged.
    if (t.size() > 200)
      continue;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // Per position one byte is dropped, one replaced and one inserted. At i = 1 the replacement
      // is } and the insertion a backslash.
      alle.push_back(t.substr(0, i) + t.substr(i + 1));
      alle.push_back(t.substr(0, i) + einfuegbar[i % einfuegbar.size()] + t.substr(i + 1));
      alle.push_back(t.substr(0, i) + einfuegbar[(i * 7) % einfuegbar.size()] + t.substr(i));
    }
  }
  alle.push_back(
      "{\"k\xC3\":\"a\xFF"
      "b\xE2\x82\"}");
  alle.push_back("[1, /* a **/ 2] // x");
  int gelesen = 0, abgelehnt = 0;
  for (const JsonLeseOptionen& o : optionen) {
    const JsonLeser leser(o);
    for (const std::string& text : alle) {
      SCOPED_TRACE(text.substr(0, 100));
      // Either outcome becomes a string, the compact value or the message with its position. One
      // comparison thus also catches the case where one way succeeds and the other throws.
      std::string erwartet, ist;
      try {
        erwartet = SchreibeKompakt(leser.Lies(text));
        ++gelesen;
      } catch (const JsonLeseFehler& f) {
        erwartet = "Fehler " + std::string(f.Meldung()) + " @" + std::to_string(f.Stelle());
        ++abgelehnt;
      }
      try {
        // Created anew for each text, since an error leaves it half filled; Wert is then never
        // asked.
        Nachbau nachbau;
        leser.Durchlaufe(text, nachbau);
        ist = SchreibeKompakt(nachbau.Wert());
      } catch (const JsonLeseFehler& f) {
        ist = "Fehler " + std::string(f.Meldung()) + " @" + std::to_string(f.Stelle());
      }
      EXPECT_EQ(ist, erwartet);
    }
  }
  // Equal outcomes prove little if nearly all texts fall on one side, so both counts must be
  // substantial.
  EXPECT_GT(gelesen, 300);
  EXPECT_GT(abgelehnt, 300);
}
}  // namespace
}  // namespace velmor::base
