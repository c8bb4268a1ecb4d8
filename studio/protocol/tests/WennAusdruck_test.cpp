/*
 * Tests the small condition language behind WennAusdruck, from parsing through error messages and
 * limits to evaluation. TryLies turns a text into an expression or a message, and Gilt then
 * evaluates it by asking a lookup function for each name it needs. The helper Aus builds such a
 * lookup from a map, and Lies parses a text that is expected to be valid. Error texts are compared
 * in full, including the position they name.
 */
#include "studio/protocol/WennAusdruck.h"

#include <gtest/gtest.h>

#include <map>

#include "base/Fehler.h"

namespace velmor::studio::protocol {
namespace {

using Werte = std::map<std::string, WennWert, std::less<>>;

// The returned function refers to the map and does not copy it, so the map must live as long as
// the function is used. A temporary map inside a Gilt call is fine, because it lasts until the end
// of that full expression.
WennNachschlagen Aus(const Werte& werte) {
  return [&werte](std::string_view name) -> WennWert {
    // std::less<> in Werte lets find take the string_view directly, without building a std::string
    // first.
    auto it = werte.find(name);
    return it == werte.end() ? WennWert{} : it->second;
  };
}

WennAusdruck Lies(std::string_view text) {
  std::optional<WennAusdruck> ausdruck;
  std::string meldung;
  EXPECT_TRUE(WennAusdruck::TryLies(text, ausdruck, meldung)) << text << ": " << meldung;
  // Success must also leave the message empty, so each valid text in these tests checks that too.
  EXPECT_EQ(meldung, "");
  return *ausdruck;
}

TEST(WennAusdruck, VorrangUndAuswertung) {
  struct Fall {
    std::string_view text;
    Werte werte;
    bool erwartet;
  };
  // Names without an entry yield an empty value, which is false on its own, equal to another empty
  // value, but not equal to false. Integers and doubles compare by value, so 1 equals 1.0, while
  // the text "1" equals neither. Only lowercase true is a literal; True is looked up like any
  // other name.
  const Fall faelle[] = {
      // a && b || c ist (a && b) || c, a || b && c ist a || (b && c).
      {"a && b || c", {{"c", true}}, true},
      {"a && b || c", {{"a", false}, {"b", true}}, false},
      {"a || b && c", {{"a", true}}, true},
      {"a || b && c", {{"b", true}}, false},
      {"a || b || c", {{"c", 1}}, true},
      // Die Verneinung deckt den ganzen Vergleich: !a == b ist nicht (a == b).
      {"!a == b", {{"a", true}, {"b", false}}, true},
      {"!a == b", {{"a", true}, {"b", true}}, false},
      {"(!a) == b", {{"a", true}, {"b", false}}, true},
      {"(!a) == b", {{"a", false}, {"b", false}}, false},
      {"!!a", {{"a", std::string("x")}}, true},
      {"x == 1", {{"x", std::int64_t{1}}}, true},
      {"x == 1", {{"x", 1.0}}, true},
      {"x == 1", {{"x", std::string("1")}}, false},
      {"x == 'ja'", {}, false},
      {"x != 'ja'", {}, true},
      {"x == y", {}, true},
      {"x == y", {{"y", false}}, false},
      {"x", {{"x", std::string("t")}}, true},
      {"x", {{"x", std::string()}}, false},
      {"x", {{"x", std::int64_t{0}}}, false},
      {"x", {{"x", 0.5}}, true},
      {"x", {{"x", false}}, false},
      {"x", {}, false},
      {"True", {{"True", true}}, true},
      {"true", {}, true},
      {"false || x", {}, false},
      {"'a b' == x", {{"x", std::string("a b")}}, true},
      {"'a b' == x", {{"x", std::string("ab")}}, false},
      {"'' == x", {{"x", std::string()}}, true},
      {"x == 'Ja'", {{"x", std::string("ja")}}, false},
      {"x == 1e3", {{"x", std::int64_t{1000}}}, true},
      {"x == -2", {{"x", -2.0}}, true},
      // Eins über dem größten int64 wird double.
      {"x == 9223372036854775808", {{"x", 9223372036854775808.0}}, true},
      // Über 2^53 fallen zwei Ganzzahlen auf denselben double.
      {"x == 9007199254740993", {{"x", std::int64_t{9007199254740992}}}, true},
      {".5", {{".5", true}}, true},
      // Zu klein für einen double ist 0, nicht „keine Zahl“.
      {"x == 1e-400", {{"x", 0.0}}, true},
      {"x == -.5", {{"x", -0.5}}, true},
      {"x == true", {{"x", std::int64_t{1}}}, false},
      {"  a\t&&\u00A0b  ", {{"a", true}, {"b", true}}, true},
      {"a.b-c_d", {{"a.b-c_d", true}}, true},
  };
  for (const auto& f : faelle) {
    const WennAusdruck ausdruck = Lies(f.text);
    EXPECT_EQ(ausdruck.Gilt(Aus(f.werte)), f.erwartet) << f.text;
    // ToString gives back the source text unchanged, including its spacing.
    EXPECT_EQ(ausdruck.ToString(), f.text);
  }
}

TEST(WennAusdruck, Meldungen) {
  struct Fall {
    std::string text;
    std::string meldung;
  };
  // Positions start at 1 and count UTF-16 units. In 'ä😀' == 'x the first text takes units 1 to 5
  // because the emoji counts twice, then come a space, the two equals signs and another space, so
  // the open quote is at 10. Negations and parentheses share one depth count: 9 and 8 make 17, one
  // too many.
  const std::vector<Fall> faelle = {
      {"", "Der Ausdruck ist leer."},
      {" \t\n", "Der Ausdruck ist leer."},
      {"!= b", "An Stelle 1 wird ein Wert erwartet, nicht „!“."},
      {"a = b", "Unerwartetes Zeichen an Stelle 3."},
      {"a | b", "Unerwartetes Zeichen an Stelle 3."},
      {"a & b", "Unerwartetes Zeichen an Stelle 3."},
      {"a == b == c", "Unerwartetes Zeichen an Stelle 8."},
      {"a &&", "Am Ende fehlt ein Wert."},
      {"a ==", "Am Ende fehlt ein Wert."},
      {"!", "Am Ende fehlt ein Wert."},
      {"(a", "An Stelle 3 fehlt „)“."},
      {"(a || (b)", "An Stelle 10 fehlt „)“."},
      {"()", "An Stelle 2 wird ein Wert erwartet, nicht „)“."},
      {"a)", "Unerwartetes Zeichen an Stelle 2."},
      {"x == 'abc", "Der Text ab Stelle 6 ist nicht geschlossen."},
      // Stellen zählen UTF-16-Einheiten: ä ist eine, 😀 sind zwei.
      {"'ä😀' == 'x", "Der Text ab Stelle 10 ist nicht geschlossen."},
      {"a && ä", "An Stelle 6 wird ein Wert erwartet, nicht „ä“."},
      {"a && 😀", "An Stelle 6 wird ein Wert erwartet, nicht „😀“."},
      {"1.2.3", "„1.2.3“ ist keine Zahl."},
      {"-", "„-“ ist keine Zahl."},
      {"x == 1e999", "„1e999“ ist keine Zahl."},
      {"-inf", "„-inf“ ist keine Zahl."},
      {"0x10", "„0x10“ ist keine Zahl."},
      // Der erste Fehler bleibt: das offene „(“ wird nicht mehr gemeldet.
      {"(a && !", "Am Ende fehlt ein Wert."},
      {std::string(17, '!') + "a", "Der Ausdruck ist tiefer als 16 Stufen."},
      {std::string(17, '(') + "a" + std::string(17, ')'), "Der Ausdruck ist tiefer als 16 Stufen."},
      {std::string(9, '!') + std::string(8, '(') + "a" + std::string(8, ')'),
       "Der Ausdruck ist tiefer als 16 Stufen."},
      {"a" + std::string(512, ' '), "Der Ausdruck hat mehr als 512 Zeichen."},
  };
  for (const auto& f : faelle) {
    std::optional<WennAusdruck> ausdruck;
    // The old content shows that TryLies overwrites the message on failure and does not append to
    // it.
    std::string meldung = "alt";
    EXPECT_FALSE(WennAusdruck::TryLies(f.text, ausdruck, meldung)) << f.text;
    EXPECT_FALSE(ausdruck.has_value()) << f.text;
    EXPECT_EQ(meldung, f.meldung) << f.text;
  }
}

TEST(WennAusdruck, GrenzenGeltenGenau) {
  // Sechzehn Verneinungen heben sich auf.
  EXPECT_FALSE(Lies(std::string(16, '!') + "a").Gilt(Aus({})));
  // Eight negations and eight parentheses reach the limit of 16 exactly; the even number of
  // negations leaves a unchanged.
  EXPECT_TRUE(
      Lies(std::string(8, '!') + std::string(8, '(') + "a" + std::string(8, ')')).Gilt(Aus({{"a", true}})));
  // 512 UTF-16-Einheiten sind erlaubt, auch wenn das mehr Bytes sind.
  std::string lang = "a";
  // One letter and 511 no-break spaces make 512 units, but 1 + 2 * 511 = 1023 bytes in UTF-8. A
  // limit counted in bytes would refuse this text.
  for (int i = 0; i < 511; ++i)
    lang += "\u00A0";
  EXPECT_TRUE(Lies(lang).Gilt(Aus({{"a", true}})));
}

TEST(WennAusdruck, UndUndOderWertenKurzAus) {
  // Counts the lookups: each of the first two expressions is decided by its left side and asks
  // once, so the total is 2. Asking for boese would throw.
  int gefragt = 0;
  WennNachschlagen lies = [&](std::string_view name) -> WennWert {
    ++gefragt;
    if (name == "boese")
      throw base::UngueltigeOperationFehler("nicht fragen");
    return name == "ja";
  };
  EXPECT_FALSE(Lies("nein && boese").Gilt(lies));
  EXPECT_TRUE(Lies("ja || boese").Gilt(lies));
  EXPECT_EQ(gefragt, 2);
  // Was die Nachschlagefunktion wirft, kommt beim Aufrufer an.
  EXPECT_THROW(Lies("ja && boese").Gilt(lies), base::UngueltigeOperationFehler);
  // An empty lookup function is reported with an exception of its own.
  EXPECT_THROW(Lies("a").Gilt(WennNachschlagen{}), base::ArgumentNullFehler);
}

TEST(WennAusdruck, GleichUndWahr) {
  // Two empty values are equal, but values of different kinds are not, except that integers and
  // doubles compare as numbers. Zahl likewise does not convert the text "3".
  EXPECT_TRUE(WennAusdruck::Gleich(WennWert{}, WennWert{}));
  EXPECT_FALSE(WennAusdruck::Gleich(WennWert{}, false));
  EXPECT_FALSE(WennAusdruck::Gleich(std::string("1"), std::int64_t{1}));
  EXPECT_FALSE(WennAusdruck::Gleich(true, std::int64_t{1}));
  EXPECT_TRUE(WennAusdruck::Gleich(std::int64_t{2}, 2.0));
  EXPECT_FALSE(WennAusdruck::Wahr(0.0));
  EXPECT_TRUE(WennAusdruck::Wahr(std::int64_t{-1}));
  EXPECT_EQ(WennAusdruck::Zahl(std::string("3")), std::nullopt);
}

}  // namespace
}  // namespace velmor::studio::protocol
