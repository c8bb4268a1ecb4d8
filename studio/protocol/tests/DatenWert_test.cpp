/*
 * Tests the conversion between JSON and a dynamic data value in both directions, along with the
 * grammar for paths. Reading reports its first failure through an output parameter and keeps a
 * running count of values, whereas writing throws. Both directions share the limits on depth and
 * number of values, and writing adds a limit on size. The helpers at the top build inputs that
 * land exactly on or just past those limits.
 */
#include "studio/protocol/DatenWert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "base/JsonLeser.h"

namespace velmor::studio::protocol {
namespace {

using protocols::Textwert;

// Ein roher Wert in N Listen: so liegt er in Tiefe N der geschriebenen Daten. (Jede Ebene verdoppelt
// den Typnamen samt Allokator; darum bleibt N klein und die Tiefe steckt im rohen Wert.)
template <int N>
auto Umhuelle(const protocols::RohJson& roh) {
  // The branches return different types, so the choice must be made at compile time.
  // Umhuelle<2>(roh) yields a vector of a vector of the raw value, which is written as [[roh]].
  if constexpr (N == 0)
    return roh;
  else
    return std::vector<decltype(Umhuelle<N - 1>(roh))>{Umhuelle<N - 1>(roh)};
}

// Bundles the returned value with the two output parameters of one read. An empty fehler means
// success, and anzahl is the number of values counted so far.
struct Gelesen {
  DatenWert wert;
  std::optional<std::string> fehler;
  std::size_t anzahl = 0;
};

Gelesen Lies(const protocols::RohJson& roh) {
  Gelesen g;
  // Reading starts at depth 0 with a count of zero; the count and the error are passed as
  // variables that the call updates.
  g.wert = DatenWerte::Lies(roh, 0, g.anzahl, g.fehler);
  return g;
}

Gelesen Lies(std::string_view json) {
  return Lies(protocols::RohJson(base::JsonLeser().Lies(json)));
}

std::string Verschachtelt(int ebenen, std::string_view kern) {
  // Verschachtelt(2, "1") gives [[1]]. With an empty core the innermost list is itself the deepest
  // value, so the same number of brackets reaches one level less deep.
  return std::string(ebenen, '[') + std::string(kern) + std::string(ebenen, ']');
}

std::string ObjektMit(std::size_t mitglieder) {
  std::string json = "{";
  // The names are running numbers and therefore distinct, so no member replaces another.
  // ObjektMit(2) gives {"0":0,"1":0}, which counts as three values including the object.
  for (std::size_t i = 0; i < mitglieder; ++i)
    json += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
  return json + "}";
}

// Der Fehlertext und der Parameter eines Schreibens, das scheitern soll.
template <class T>
std::pair<std::string, std::string> Scheitert(const T& wert) {
  try {
    DatenWerte::ZuJson(wert);
  } catch (const base::ArgumentFehler& e) {
    return {e.what(), e.Parameter()};
  }
  // This text equals none of the expected messages, so a write that unexpectedly succeeds fails
  // the comparison. Exceptions not derived from ArgumentFehler pass through the helper.
  return {"<kein Fehler>", ""};
}

TEST(DatenWerte, LesenNachArten) {
  struct Fall {
    std::string_view json;
    DatenWert erwartet;
  };
  DatenObjekt doppelt;
  doppelt.Setze("a", 2);
  doppelt.Setze("b", DatenListe{true, nullptr, "x"});
  // The spelling of a number decides how it is expected: 12 as a 64-bit integer, 12.0 and 1e2 as
  // doubles. 9223372036854775808 is 2^63, one more than the largest such integer, so it is
  // expected as a double, while the smallest integer still fits.
  const Fall faelle[] = {{"null", nullptr},
                         {"\"t\"", "t"},
                         {"true", true},
                         {"12", std::int64_t{12}},
                         {"-0", std::int64_t{0}},
                         {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                         {"9223372036854775808", 9223372036854775808.0},
                         {"12.0", 12.0},
                         {"1e2", 100.0},
                         {"1e300", 1e300},
                         {R"({"a":1,"b":[true,null,"x"],"a":2})", doppelt}};
  for (const auto& f : faelle) {
    const Gelesen g = Lies(f.json);
    EXPECT_EQ(g.fehler, std::nullopt) << f.json;
    EXPECT_EQ(g.wert, f.erwartet) << f.json;
  }
  // Ein doppelter Schlüssel behält den Platz seines ersten Auftretens.
  const Gelesen g = Lies(R"({"a":1,"b":0,"a":2})");
  // Three members in the text leave two in the object: the later value 2 replaces the 1.
  ASSERT_EQ(g.wert.Objekt().Groesse(), 2u);
  EXPECT_EQ(g.wert.Objekt().begin()->first, "a");
  EXPECT_EQ(g.wert.Objekt().Finde("a")->Ganzzahl(), 2);
  EXPECT_EQ(g.wert.Art(), DatenArt::Objekt);
  // Asking a value for a kind it does not hold throws instead of converting.
  EXPECT_THROW(g.wert.Liste(), base::UngueltigeOperationFehler);
}

TEST(DatenWerte, LesenScheitertOhneZuWerfen) {
  struct Fall {
    std::string_view was;
    Gelesen gelesen;
    std::string fehler;
  };
  // The object itself counts too: 99999 members make exactly 100000 values, one member more is
  // refused. The outermost value lies at depth 0, so a number in 32 lists lies at depth 32 and is
  // allowed. Of 33 lists with nothing inside, the innermost also lies at depth 32.
  const Fall faelle[] = {
      {"1e400", Lies("1e400"), "Die Zahl ist zu gross."},
      {"-1e400 in Liste", Lies("[1,-1e400,2]"), "Die Zahl ist zu gross."},
      {"roher Wert ohne Inhalt", Lies(protocols::RohJson{}), "Kein JSON-Wert."},
      {"99999 Mitglieder", Lies(ObjektMit(99999)), ""},
      {"100000 Mitglieder", Lies(ObjektMit(100000)), DatenWerte::WerteText()},
      {"32 Listen um eine Zahl", Lies(Verschachtelt(32, "1")), ""},
      {"33 Listen um eine Zahl", Lies(Verschachtelt(33, "1")), DatenWerte::TiefeText()},
      {"33 Listen, die innerste leer", Lies(Verschachtelt(33, "")), ""},
      {"34 Listen, die innerste leer", Lies(Verschachtelt(34, "")), DatenWerte::TiefeText()},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.gelesen.fehler.value_or(""), f.fehler) << f.was;
  EXPECT_EQ(DatenWerte::WerteText(), "Mehr als 100000 Werte.");
  EXPECT_EQ(DatenWerte::TiefeText(), "Die Daten sind tiefer als 32 Stufen.");

  // Nach dem ersten Fehler kehrt jeder Schritt sofort zurück und zählt nicht mehr.
  const Gelesen abgebrochen = Lies("[1e400,1,2,3,[4,5]]");
  // Counted are the list and the number that failed.
  EXPECT_EQ(abgebrochen.anzahl, 2u);
  // With an error already set, even a valid value must leave the count and the message untouched.
  std::size_t anzahl = 7;
  std::optional<std::string> fehler = "alt";
  DatenWerte::Lies(base::JsonWert::Wahrheitswert(true), 0, anzahl, fehler);
  EXPECT_EQ(anzahl, 7u);
  EXPECT_EQ(fehler, "alt");
}

TEST(DatenWerte, SchreibenNachFormen) {
  DatenObjekt objekt;
  objekt.Setze("z", 1);
  objekt.Setze("a", DatenListe{"t", 2.5, false, nullptr});
  objekt.Setze("z", 3);
  // A list of pairs with text keys is written as an object in the order of the pairs, whereas the
  // map below is written in its own sorted order, "w" before "x".
  const std::vector<std::pair<std::string, int>> paare = {{"b", 1}, {"a", 2}};
  const std::map<std::string, std::variant<std::string, double>> karte = {{"x", "y"}, {"w", 0.5}};
  struct Fall {
    std::string_view was;
    protocols::RohJson json;
    std::string_view erwartet;
  };
  // Small integer types are written as numbers, not characters. A float keeps its own short form:
  // 0.1f gives 0.1, although widened to double it would show more digits. Embedded raw JSON is
  // written anew, which turns 1.50 into 1.5.
  const Fall faelle[] = {
      {"nichts", DatenWerte::ZuJson(DatenWert{}), "null"},
      {"Objekt", DatenWerte::ZuJson(DatenWert(objekt)), R"({"z":3,"a":["t",2.5,false,null]})"},
      {"12.0", DatenWerte::ZuJson(DatenWert(12.0)), "12"},
      {"Paare in ihrer Folge", DatenWerte::ZuJson(paare), R"({"b":1,"a":2})"},
      {"Abbildung mit Varianten", DatenWerte::ZuJson(karte), R"({"w":0.5,"x":"y"})"},
      {"Liste von Zahlen", DatenWerte::ZuJson(std::vector<std::uint8_t>{0, 255}), "[0,255]"},
      {"Text ist keine Liste", DatenWerte::ZuJson(std::string("ab")), R"("ab")"},
      {"größte vorzeichenlose", DatenWerte::ZuJson(std::numeric_limits<std::uint64_t>::max()),
       "18446744073709551615"},
      {"kleinstes int8", DatenWerte::ZuJson(std::int8_t{-128}), "-128"},
      {"float in eigener Form", DatenWerte::ZuJson(0.1f), "0.1"},
      {"ganzer float", DatenWerte::ZuJson(12.0f), "12"},
      {"optional", DatenWerte::ZuJson(std::vector<std::optional<int>>{1, std::nullopt}), "[1,null]"},
      {"eingebettet",
       DatenWerte::ZuJson(std::vector<protocols::RohJson>{protocols::RohJson::AusText(R"({"a":1.50})")}),
       R"([{"a":1.5}])"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.json.AlsText(), f.erwartet) << f.was;

  // Ein geschriebener ganzzahliger double kommt als Ganzzahl zurück.
  EXPECT_EQ(Lies(DatenWerte::ZuJson(DatenWert(12.0))).wert, DatenWert(12));
  // Reading, writing and reading again must give the value of the first reading.
  EXPECT_EQ(Lies(DatenWerte::ZuJson(Lies(R"({"a":[1,"b",{"c":null}]})").wert)).wert,
            Lies(R"({"a":[1,"b",{"c":null}]})").wert);
}

TEST(DatenWerte, SchreibenScheitertMitGrund) {
  // Two million of these take 4000000 bytes in UTF-8, less than the limit of 4194304, yet the
  // write is expected to fail for size. The same number of plain "a" passes further down, so the
  // plain UTF-8 length is not what is measured.
  const std::string aeh = [] {
    std::string t;
    t.reserve(4000000);
    for (int i = 0; i < 2000000; ++i)
      t += "ä";
    return t;
  }();
  // Each pass wraps the previous value in one more list, so tief(32) puts the number at depth 32.
  const auto tief = [](int ebenen) {
    DatenWert wert = 1;
    for (int i = 0; i < ebenen; ++i)
      wert = DatenListe{wert};
    return wert;
  };
  const auto roh29 = protocols::RohJson::AusText(Verschachtelt(29, "1"));
  const auto roh33 = protocols::RohJson::AusText(Verschachtelt(33, "1"));
  struct Fall {
    std::string_view was;
    std::pair<std::string, std::string> fehler;
    std::pair<std::string, std::string> erwartet;
  };
  DatenObjekt gross;
  for (int i = 0; i < 100000; ++i)
    gross.Setze(std::to_string(i), 0);
  DatenObjekt knapp;
  for (int i = 0; i < 99999; ++i)
    knapp.Setze(std::to_string(i), 0);
  // 99997 zeros, the two values of the raw [1] and the outer list add up to exactly 100000.
  std::vector<std::variant<int, protocols::RohJson>> mitRoh(99997, 0);
  mitRoh.push_back(protocols::RohJson::AusText("[1]"));
  auto mitRohZuviel = mitRoh;
  // The extra zero goes in front of the raw value, so counting in order goes over the limit at the
  // number inside it, as value 100001.
  mitRohZuviel.insert(mitRohZuviel.begin(), 0);

  // The second text is the parameter name carried by the exception. A raw value passed on its own
  // is reported as "e", while one embedded in a list is reported as "wert".
  const Fall faelle[] = {
      {"NaN", Scheitert(std::nan("")), {DatenWerte::TypText("Double"), "wert"}},
      {"unendlich als float",
       Scheitert(std::numeric_limits<float>::infinity()),
       {DatenWerte::TypText("Single"), "wert"}},
      {"2000000 ä", Scheitert(aeh), {DatenWerte::GroesseText(), "wert"}},
      {"100000 Mitglieder", Scheitert(DatenWert(gross)), {DatenWerte::WerteText(), "wert"}},
      {"33 Listen", Scheitert(tief(33)), {DatenWerte::TiefeText(), "wert"}},
      {"roh für sich zu tief", Scheitert(roh33), {DatenWerte::TiefeText(), "e"}},
      {"roh ohne Inhalt", Scheitert(protocols::RohJson{}), {"Kein JSON-Wert.", "e"}},
      // 29 Ebenen für sich sind gut; eingebettet in Tiefe 4 summieren sich die Tiefen zu 33.
      {"roh eingebettet zu tief", Scheitert(Umhuelle<4>(roh29)), {DatenWerte::TiefeText(), "wert"}},
      {"roh zählt nur einmal, eins zu viel", Scheitert(mitRohZuviel), {DatenWerte::WerteText(), "wert"}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.fehler, f.erwartet) << f.was;

  EXPECT_EQ(
      DatenWerte::TypText("Double"),
      "Der Wert vom Typ Double ist in Daten nicht erlaubt (nur Text, Wahrheitswert, endliche Zahl, Liste, "
      "Objekt).");
  EXPECT_EQ(DatenWerte::GroesseText(), "Die Daten sind grösser als 4194304 Bytes.");
  EXPECT_NO_THROW(DatenWerte::ZuJson(DatenWert(knapp)));
  EXPECT_NO_THROW(DatenWerte::ZuJson(tief(32)));
  EXPECT_NO_THROW(DatenWerte::ZuJson(mitRoh));
  // The content is the text without its quotation marks, hence exactly as long as the input.
  EXPECT_EQ(DatenWerte::ZuJson(std::string(2000000, 'a')).Wert().Inhalt().size(), 2000000u);
  // 3 Ebenen um den rohen Wert von 29 Ebenen sind noch erlaubt: 3 + 29 = 32.
  EXPECT_NO_THROW(DatenWerte::ZuJson(Umhuelle<3>(roh29)));

  // The first pair is valid; the missing name in the second is enough to make the whole write
  // throw.
  const std::vector<std::pair<Textwert, int>> ohneNamen = {{"a", 1}, {std::nullopt, 2}};
  EXPECT_THROW(DatenWerte::ZuJson(ohneNamen), base::ArgumentNullFehler);
}

TEST(DatenWerte, Pfade) {
  struct Fall {
    std::string pfad;
    bool gilt;
  };
  std::string siebzehn = "a";
  for (int i = 1; i < 17; ++i)
    siebzehn += ".a";
  // Cutting off the leading "a." leaves sixteen names, the most a path may have.
  const std::string sechzehn = siebzehn.substr(2);
  std::string lang;  // 1025 Zeichen aus Namen zu 128
  // The loop stops after eight names at 8 * 128 + 7 = 1031 characters. Cut to 1025, the last name
  // has 122 left, so the number and length of the names are fine and only the total is too long.
  while (lang.size() < 1025)
    lang += (lang.empty() ? "" : ".") + std::string(128, 'n');
  lang.resize(1025);
  // A hyphen is allowed only singly and inside a name, and a dot must have a name on both sides.
  // The empty path is valid.
  const Fall faelle[] = {{"", true},        {"a.b_c.d-e", true},
                         {"A9.Z_0", true},  {"a-b-c", true},
                         {sechzehn, true},  {std::string(128, 'n'), true},
                         {siebzehn, false}, {std::string(129, 'n'), false},
                         {lang, false},     {"a..b", false},
                         {".a", false},     {"a.", false},
                         {"-a", false},     {"a-", false},
                         {"a--b", false},   {"ä", false},
                         {"a b", false},    {"a/b", false}};
  for (const auto& f : faelle)
    EXPECT_EQ(DatenWerte::IstPfad(f.pfad), f.gilt) << f.pfad;
  // A missing path is refused although an empty one is accepted, so the two must not be treated
  // alike.
  EXPECT_FALSE(DatenWerte::IstPfad(Textwert{}));
  EXPECT_TRUE(DatenWerte::IstPfad(Textwert{""}));
}

}  // namespace
}  // namespace velmor::studio::protocol
