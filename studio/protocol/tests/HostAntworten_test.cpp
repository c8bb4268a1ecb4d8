/*
 * Checks the answer functions that work without a running host: the length rule for keys, reading
 * a setting through a lookup callback, refusals returned as data, and the text form of the switch
 * file. Most tests walk a table of input and expected result and stream the input into the failure
 * message. The tests share no state, so they can run in any order.
 */
#include "studio/protocol/HostAntworten.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/JsonLeser.h"
#include "studio/protocol/Kennungsgrenzen.h"

namespace velmor::studio::protocol {
namespace {

// Both accepted 256-unit texts, 256 "ä" and 128 emoji, take 512 bytes, so a check that counted
// bytes would refuse them. The 129 emoji are only 129 code points but 258 units, so a check that
// counted code points would wrongly accept them.
TEST(HostAntworten, SchluesselGrenzenZaehlenUtf16) {
  struct Fall {
    std::string schluessel;
    bool gilt;
  };
  const Fall faelle[] = {{"", false},
                         {"a", true},
                         {std::string(256, 'a'), true},
                         {std::string(257, 'a'), false},
                         // ä ist eine UTF-16-Einheit, aber zwei Bytes.
                         {[] {
                            // Built by appending, because the string constructor that repeats a
                            // count can only repeat a single char and "ä" takes two bytes in
                            // UTF-8.
                            std::string t;
                            for (int i = 0; i < 256; ++i)
                              t += "ä";
                            return t;
                          }(),
                          true},
                         // 😀 sind zwei Einheiten: 128 gehen, 129 nicht.
                         {[] {
                            std::string t;
                            for (int i = 0; i < 128; ++i)
                              t += "😀";
                            return t;
                          }(),
                          true},
                         {[] {
                            std::string t;
                            for (int i = 0; i < 129; ++i)
                              t += "😀";
                            return t;
                          }(),
                          false}};
  for (const auto& f : faelle)
    EXPECT_EQ(Kennungsgrenzen::IstSchluessel(f.schluessel), f.gilt) << f.schluessel.size();
  // A missing key is refused just like an empty one.
  EXPECT_FALSE(Kennungsgrenzen::IstSchluessel(Textwert{}));
  EXPECT_FALSE(HostAntworten::IstAufgabenAenderung(AktivierenParameter{std::string(257, 'x')}));
  EXPECT_FALSE(HostAntworten::IstAufgabenAenderung(AktivierenParameter{""}));
  EXPECT_FALSE(HostAntworten::IstAufgabenAenderung(AktivierenParameter{}));
  EXPECT_TRUE(HostAntworten::IstAufgabenAenderung(AktivierenParameter{"e"}));
}

TEST(HostAntworten, EinstellungNurAlsText) {
  const base::JsonWert einstellungen =
      base::JsonLeser().Lies(R"({"zahl":4,"text":"4","leer":"","wahr":true,"obj":{"a":"b"},"nichts":null})");
  // Counts how often each key was looked up. Only the callback adds entries, so a key without one
  // was never asked for.
  std::map<std::string, int> gefragt;
  const auto suche = [&](std::string_view schluessel) -> const base::JsonWert* {
    ++gefragt[std::string(schluessel)];
    return einstellungen.Finde(schluessel);
  };
  struct Fall {
    Textwert schluessel;
    Textwert text;
  };
  // Only a JSON string gives a text. An empty string stays an empty text and must not be confused
  // with nullopt, which stands for a wrong type, a missing entry or a refused key.
  const Fall faelle[] = {{"text", "4"},
                         {"leer", ""},
                         {"zahl", std::nullopt},
                         {"wahr", std::nullopt},
                         {"obj", std::nullopt},
                         {"nichts", std::nullopt},
                         {"fehlt", std::nullopt},
                         {"", std::nullopt},
                         {std::nullopt, std::nullopt},
                         {std::string(257, 't'), std::nullopt}};
  for (const auto& f : faelle)
    EXPECT_EQ(HostAntworten::Einstellung(EinstellungParameter{f.schluessel}, suche).Text, f.text)
        << f.schluessel.value_or("<null>");
  // Ein Schlüssel außerhalb der Grenzen wird gar nicht erst gesucht.
  EXPECT_EQ(gefragt.count(std::string(257, 't')), 0u);
  EXPECT_EQ(gefragt.count(""), 0u);
}

TEST(HostAntworten, AbsagenAlsDaten) {
  const Ergebnis unbekannt = HostAntworten::UnbekannterBefehl("abc");
  EXPECT_FALSE(unbekannt.Ok);
  EXPECT_EQ(unbekannt.Fehler, "Der Befehl „abc“ ist unbekannt.");
  EXPECT_TRUE(Ergebnis::Erfolg().Ok);
  EXPECT_EQ(Ergebnis::Erfolg().Fehler, std::nullopt);
  // No argument list at all becomes an empty list, while a null inside a list keeps its place, so
  // later arguments do not move up.
  EXPECT_TRUE(HostAntworten::Argumente(BefehlParameter{"x", nullptr}).empty());
  EXPECT_EQ(HostAntworten::Argumente(BefehlParameter{"x", Feld<Textwert>{"a", std::nullopt}}),
            (std::vector<Textwert>{"a", std::nullopt}));
}

TEST(SchalterDateiForm, LesenUndSchreiben) {
  // The caller supplies the rule for valid names; here a name is valid if it is not empty and has
  // no space.
  const auto gueltig = [](std::string_view id) {
    return !id.empty() && id.find(' ') == std::string_view::npos;
  };
  struct Fall {
    std::string_view json;
    std::vector<std::string> aus;
  };
  // Entries that are null or fail the rule are dropped without an error, and the rest comes back
  // sorted without duplicates: b, a, b, null, "a b", "" gives a, b. Capitals sort before small
  // letters.
  const Fall faelle[] = {{"{}", {}},
                         {R"({"aus":[]})", {}},
                         {R"({"aus":null})", {}},
                         {R"({"aus":["b","a","b",null,"a b",""],"anderes":1})", {"a", "b"}},
                         {R"({"aus":["B","a"]})", {"B", "a"}}};
  for (const auto& f : faelle)
    EXPECT_EQ(SchalterDateiForm::Lies(f.json, gueltig), f.aus) << f.json;

  EXPECT_EQ(SchalterDateiForm::Schreibe({"z", "a", "z", "M"}), R"({"aus":["M","a","z"]})");
  EXPECT_EQ(SchalterDateiForm::Schreibe({}), R"({"aus":[]})");

  // A wrong shape throws instead of being skipped: a number in the list is an error although null
  // is not, and a trailing comma is refused here.
  for (std::string_view falsch : {"[]", R"({"aus":"a"})", R"({"aus":[1]})", "{", R"({"aus":[],})"})
    EXPECT_THROW(SchalterDateiForm::Lies(falsch, gueltig), base::FormatFehler) << falsch;

  // Genau an der Grenze wird noch gelesen, ein Byte mehr nicht.
  const std::string rahmen = R"({"aus":[]})";
  // JSON allows blanks after the value, so the padding changes the size and nothing else. The
  // frame has 10 bytes, the rest is spaces.
  const std::string grenze = rahmen + std::string(SchalterDateiForm::kGroesseMax - rahmen.size(), ' ');
  EXPECT_TRUE(SchalterDateiForm::Lies(grenze, gueltig).empty());
  try {
    SchalterDateiForm::Lies(grenze + " ", gueltig);
    // Reached only if nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE();
  } catch (const base::FormatFehler& e) {
    EXPECT_NE(std::string_view(e.what()).find("Die Datei ist zu gross."), std::string_view::npos) << e.what();
  }
}

}  // namespace
}  // namespace velmor::studio::protocol
