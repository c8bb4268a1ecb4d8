// Sprachen aus Regeln: Prüfen mit den deutschen Meldungen, Zerlegen einer Zeile als Tabelle und
// Zustände über Zeilen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/code/languages/RegelSprache.h"

namespace velmor::ui::test {
namespace {

using A = CodeArt;

// Starts from one valid rule set, changes it per table row and checks what RegelSprache makes of
// it. Liste and Beispiel build the rules, and Bau turns them into a language where the build has
// to succeed. The first test expects either a language or a German message from Baue. The second
// gives Zerlege single lines with a start state and compares the tokens and the end state.
CodeWortliste Liste(std::vector<std::string> w) {
  return std::make_shared<const std::vector<std::string>>(std::move(w));
}

// Returned by value, so a caller may change its own copy. It has to stay valid as it stands,
// because the rows in Pruefen change one part of it and expect the message for that part.
CodeRegeln Beispiel() {
  CodeRegeln r("Probe");
  r.Schluesselwoerter = Liste({"select", "if"});
  r.Typen = Liste({"int"});
  r.Zeilenkommentar = "--";
  r.Blockkommentar = CodeBlockkommentar{"/*", "*/"};
  // The one-character quote stands before the triple one, so the row with three quotes shows that
  // the longer delimiter wins although it comes later. The flag says whether an open literal runs
  // on into the next line.
  r.Zeichenketten = std::make_shared<const std::vector<CodeZeichenkette>>(
      std::vector<CodeZeichenkette>{{"\"", false}, {"\"\"\"", true}, {"'", true}});
  return r;
}

std::shared_ptr<RegelSprache> Bau(const CodeRegeln& r) {
  std::optional<std::string> meldung;
  auto s = RegelSprache::Baue(&r, meldung);
  EXPECT_TRUE(s) << meldung.value_or("");
  return s;
}

TEST(RegelSprache, Pruefen) {
  struct Fall {
    const char* Name;
    std::function<void(CodeRegeln&)> Aendere;
    std::optional<std::string> Meldung;
  };
  // Limits are tried one step outside: Beispiel keeps its 2 keywords, so 4999 types give 5001
  // words, and nine dashes exceed the 8 allowed. The repeated word w counts each time.
  const std::vector<Fall> faelle = {
      {"gültig", [](CodeRegeln&) {}, std::nullopt},
      {"Name 65", [](CodeRegeln& r) { r.Name = std::string(65, 'n'); },
       "Der Name fehlt oder ist länger als 64 Zeichen."},
      {"Name leer", [](CodeRegeln& r) { r.Name = " \t"; }, "Der Name fehlt oder ist länger als 64 Zeichen."},
      {"Name 64 Umlaute",
       [](CodeRegeln& r) {
         r.Name = std::string();
         // A precomposed ä takes two bytes in UTF-8, so the name has 128 bytes but 64 characters
         // and must pass; a limit counted in bytes would reject it.
         for (int i = 0; i < 64; ++i)
           r.Name += "ä";
       },
       std::nullopt},
      {"5001 Wörter", [](CodeRegeln& r) { r.Typen = Liste(std::vector<std::string>(4999, "w")); },
       "Mehr als 5000 Wörter."},
      {"Wort 65", [](CodeRegeln& r) { r.Typen = Liste({std::string(65, 'w')}); },
       "Ein Wort ist leer oder länger als 64 Zeichen."},
      {"Wort leer", [](CodeRegeln& r) { r.Schluesselwoerter = Liste({""}); },
       "Ein Wort ist leer oder länger als 64 Zeichen."},
      {"Zeilenkommentar 9", [](CodeRegeln& r) { r.Zeilenkommentar = "---------"; },
       "Der Zeilenkommentar muss 1 bis 8 Zeichen haben."},
      {"Zeilenkommentar mit Leerzeichen", [](CodeRegeln& r) { r.Zeilenkommentar = "- -"; },
       "Der Zeilenkommentar muss 1 bis 8 Zeichen haben."},
      {"Blockende leer",
       [](CodeRegeln& r) {
         r.Blockkommentar = CodeBlockkommentar{"(*", ""};
       },
       "Der Blockkommentar braucht Anfang und Ende mit 1 bis 8 Zeichen."},
      {"17 Arten",
       [](CodeRegeln& r) {
         r.Zeichenketten =
             std::make_shared<const std::vector<CodeZeichenkette>>(17, CodeZeichenkette{"'", false});
       },
       "Höchstens 16 Arten von Zeichenketten."},
      {"keine Liste", [](CodeRegeln& r) { r.Zeichenketten = nullptr; },
       "Höchstens 16 Arten von Zeichenketten."},
      {"Begrenzer leer",
       [](CodeRegeln& r) {
         r.Zeichenketten =
             std::make_shared<const std::vector<CodeZeichenkette>>(1, CodeZeichenkette{"", false});
       },
       "Ein Begrenzer einer Zeichenkette muss 1 bis 8 Zeichen haben."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    CodeRegeln r = Beispiel();
    f.Aendere(r);
    // The old text shows that Baue resets meldung on success; an empty start value would hide a
    // call that leaves the variable alone.
    std::optional<std::string> meldung = "alt";
    const auto s = RegelSprache::Baue(&r, meldung);
    EXPECT_EQ(meldung, f.Meldung);
    EXPECT_EQ(s == nullptr, f.Meldung.has_value());
  }
  std::optional<std::string> meldung;
  EXPECT_THROW(RegelSprache::Baue(nullptr, meldung), base::ArgumentNullFehler);
}

TEST(RegelSprache, Zerlegen) {
  CodeRegeln nurName("Nur");
  CodeRegeln egal = Beispiel();
  egal.GrossKleinEgal = true;
  egal.Schluesselwoerter = Liste({"SELECT"});
  // These shared pointers must outlive the table below, which holds raw pointers from get().
  const auto beispiel = Bau(Beispiel()), schlicht = Bau(nurName), gross = Bau(egal);
  struct Fall {
    const char* Name;
    RegelSprache* Sprache;
    std::u16string_view Zeile;
    // States before and after the line: 0 is nothing open, 1 an open block comment, 2 an open
    // triple quote and 4 an open single quote in Beispiel.
    std::int32_t Anfang, Ende;
    std::vector<CodeAbschnitt> Abschnitte;
  };
  // In the row with start state 4, x' closes the open literal with length 2, then '' is an empty
  // literal of its own at 2, and y follows at 5. States the language cannot have, such as 99 or 1
  // without a block comment, are read as 0.
  const std::vector<Fall> faelle = {
      {"nur Name",
       schlicht.get(),
       u"x = f (12.5) + _y;",
       0,
       0,
       {{0, 1, A::Bezeichner},
        {2, 1, A::Operator},
        {4, 1, A::Funktion},
        {7, 4, A::Zahl},
        {13, 1, A::Operator},
        {15, 2, A::Bezeichner},
        {17, 1, A::Operator}}},
      {"Wörter",
       beispiel.get(),
       u"if int select(x) SELECT",
       0,
       0,
       {{0, 2, A::Schluesselwort},
        {3, 3, A::Typ},
        {7, 6, A::Schluesselwort},
        {14, 1, A::Bezeichner},
        {17, 6, A::Bezeichner}}},
      {"ohne Fall",
       gross.get(),
       u"select Select -- x",
       0,
       0,
       {{0, 6, A::Schluesselwort}, {7, 6, A::Schluesselwort}, {14, 4, A::Kommentar}}},
      {"Blockkommentar ohne Fall, Ende offen",
       gross.get(),
       u"a /* b */ c /* d",
       0,
       1,
       {{0, 1, A::Bezeichner}, {2, 7, A::Kommentar}, {10, 1, A::Bezeichner}, {12, 4, A::Kommentar}}},
      {"im Blockkommentar weiter",
       beispiel.get(),
       u"b */ c",
       1,
       0,
       {{0, 4, A::Kommentar}, {5, 1, A::Bezeichner}}},
      {"im Blockkommentar offen", beispiel.get(), u"b", 1, 1, {{0, 1, A::Kommentar}}},
      {"längster Begrenzer zuerst", beispiel.get(), u"\"\"\"a\" b", 0, 2, {{0, 7, A::Zeichenkette}}},
      {"einzeilig offen", beispiel.get(), u"\"abc", 0, 0, {{0, 4, A::Zeichenkette}}},
      {"Flucht vor dem Begrenzer",
       beispiel.get(),
       u"'a\\'b' c",
       0,
       0,
       {{0, 6, A::Zeichenkette}, {7, 1, A::Bezeichner}}},
      {"Flucht am Zeilenende", beispiel.get(), u"'ab\\", 0, 4, {{0, 4, A::Zeichenkette}}},
      {"mehrzeilig weiter",
       beispiel.get(),
       u"x''' y",
       4,
       0,
       {{0, 2, A::Zeichenkette}, {2, 2, A::Zeichenkette}, {5, 1, A::Bezeichner}}},
      {"unbekannter Zustand", beispiel.get(), u"a", 99, 0, {{0, 1, A::Bezeichner}}},
      {"Zustand 1 ohne Block", schlicht.get(), u"a", 1, 0, {{0, 1, A::Bezeichner}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    std::vector<CodeAbschnitt> ziel;
    EXPECT_EQ(f.Sprache->Zerlege(f.Zeile, f.Anfang, ziel), f.Ende);
    EXPECT_EQ(ziel, f.Abschnitte);
  }
}

}  // namespace
}  // namespace velmor::ui::test
