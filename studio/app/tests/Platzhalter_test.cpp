// Platzhalter der Schnipsel: die Fälle als Tabelle, Ziffern anderer Schriften, und der Abtaster
// gegen PCRE2 mit UTF und Unicode-Eigenschaften auf demselben Muster.

#include "studio/app/Platzhalter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Pcre2Muster.h"
#include "base/Zufallsfolge.h"

namespace velmor::studio::app {
namespace {

TEST(Platzhalter, OhneSchnipsel) {
  struct Fall {
    std::string ein, aus;
  };
  const std::vector<Fall> faelle = {
      {"f(${1:x})", "f(x)"},
      {"a${12}b$0c", "abc"},
      {"${1:}", ""},
      {"${1:a${2:b}}", "a${2:b}"},
      {"${1|a,b|}", "${1|a,b|}"},
      {"$TM_FILENAME $x $ $$ ${a}", "$TM_FILENAME $x $ $$ ${a}"},
      {"${1:offen", "${1:offen"},
      {"${1:offen $2", "${1:offen "},
      {"\\$1x", "\\x"},
      {"ohne Dollar", "ohne Dollar"},
      {"", ""},
      {"${1:zwei\nZeilen}", "zwei\nZeilen"},
      {"$1$2${3}${4:v}", "v"},
      {"${1:a}}", "a}"},
      {"$", "$"},
      {"${", "${"},
      {"${1", "${1"},
      // Ziffern anderer Schriften: arabisch-indisch, Devanagari, volle Breite.
      {"x${\xD9\xA1:y}$\xE0\xA5\xA9z", "xyz"},
      {"${\xEF\xBC\x93}", ""},
      // Hochgestellte Zwei und römische Ziffern sind keine Dezimalziffern.
      {"$\xC2\xB2 ${\xE2\x85\xA0}", "$\xC2\xB2 ${\xE2\x85\xA0}"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Platzhalter::OhneSchnipsel(f.ein), f.aus) << f.ein;
}

TEST(Platzhalter, TrefferMitVorgabe) {
  const auto t = Platzhalter::Finde("ab${3:cd}e");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, (Platzhalter::Treffer{2, 9, 6, 8}));
  EXPECT_EQ(Platzhalter::Finde("ab${3:cd}e", 3), std::nullopt);
  EXPECT_EQ(Platzhalter::Finde("$$7"), (Platzhalter::Treffer{1, 3, std::nullopt, 0}));
}

// Zufällige Texte aus den Zeichen, auf die es ankommt, gegen PCRE2: gleiches Ergebnis.
TEST(Platzhalter, GleichWiePcre2) {
  base::Pcre2Optionen optionen;
  optionen.ersatzErweitert = false;
  const base::Pcre2Muster muster(Platzhalter::kMuster, optionen);
  const std::vector<std::string> zeichen = {"$",        "$",
                                            "{",        "}",
                                            ":",        "1",
                                            "0",        "9",
                                            "\xD9\xA3", "\xE0\xA5\xA9",
                                            "a",        "\n",
                                            "|",        "\\",
                                            "\xC2\xB2", "\xF0\x9D\x9F\x8E"};
  base::Zufallsfolge zufall(147);
  for (int runde = 0; runde < 20000; ++runde) {
    std::string text;
    const int laenge = static_cast<int>(zufall.Naechste() % 24);
    for (int i = 0; i < laenge; ++i)
      text += zeichen[zufall.Naechste() % zeichen.size()];
    ASSERT_EQ(Platzhalter::OhneSchnipsel(text), muster.Ersetze(text, "$1", true).text) << text;
  }
}

}  // namespace
}  // namespace velmor::studio::app
