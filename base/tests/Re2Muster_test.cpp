/*
 * Checks the RE2 wrapper: rewriting of named groups into the spelling with "?P<", compiling with
 * options and a memory limit, and the searches built on it. Invalid patterns are tried on both
 * routes, the constructor that throws and Versuche, which returns false and fills in a reason.
 * Spans are half-open byte ranges, and a search from a later start still takes the text before it
 * into account.
 */
#include "base/Re2Muster.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"

namespace velmor::base {
namespace {

TEST(Re2Muster, BenannteGruppenInBeidenSchreibweisen) {
  // erwartet separates two cases: nullopt for a group that took no part or does not exist, and an
  // empty text for a group that took part without consuming anything.
  struct Fall {
    std::string_view muster;
    std::string_view text;
    std::string_view gruppe;
    std::optional<std::string_view> erwartet;
  };
  const Fall faelle[] = {
      {R"((?<datei>[^:]+):(?P<zeile>\d+))", "a.cpp:12", "datei", "a.cpp"},
      {R"((?<datei>[^:]+):(?P<zeile>\d+))", "a.cpp:12", "zeile", "12"},
      {R"((?<a>x)|(?<b>y))", "y", "a", std::nullopt},  // nimmt nicht teil
      {R"((?<a>x)|(?<b>y))", "y", "b", "y"},
      {R"((?<a>x))", "x", "gibtsnicht", std::nullopt},
      {R"((?<leer>)x)", "x", "leer", ""},  // leer teilnehmend ist nicht fehlend
  };
  for (const auto& f : faelle) {
    const Re2Muster m(f.muster);
    const auto t = m.Finde(f.text);
    ASSERT_TRUE(t) << f.muster;
    EXPECT_EQ(t->GruppenText(f.text, f.gruppe), f.erwartet) << f.muster << " " << f.gruppe;
  }
  // The middle group has a number but no name. It counts for GruppenAnzahl and moves "spalte" to
  // 3, but is missing from GruppenNamen, hence 3 groups and 2 names.
  const Re2Muster m(R"((?<datei>[^:]+):(\d+):(?P<spalte>\d+))");
  EXPECT_EQ(m.GruppenAnzahl(), 3u);
  EXPECT_EQ(m.GruppenNummer("datei"), 1);
  EXPECT_EQ(m.GruppenNummer("spalte"), 3);
  EXPECT_EQ(m.GruppenNamen().size(), 2u);
}

TEST(Re2Muster, UmschreibungLaesstKlassenMaskenUndRueckschauStehen) {
  struct Fall {
    std::string_view muster;
    std::string_view erwartet;
  };
  // Only a real group opening gains the "P". Text inside a character class, after a backslash or
  // between \Q and \E stays as it is. A "]" directly after "[" or "[^" is a member of the class,
  // so "[]x(?<]" is one class up to its last character. After two backslashes the parenthesis is
  // not escaped, so that group is rewritten.
  const Fall faelle[] = {
      {"(?<n>a)(?<m>b)", "(?P<n>a)(?P<m>b)"},
      {"[(?<n>]", "[(?<n>]"},
      {"[]x(?<]", "[]x(?<]"},
      {"[^]x(?<](?<n>a)", "[^]x(?<](?P<n>a)"},
      {"[[:alpha:](?<](?<n>a)", "[[:alpha:](?<](?P<n>a)"},
      {R"(\(?<n>)", R"(\(?<n>)"},
      {R"(\\(?<n>a))", R"(\\(?P<n>a))"},
      {R"(\Q(?<n>\E(?<m>a))", R"(\Q(?<n>\E(?P<m>a))"},
      {"(?<=a)b(?<!c)", "(?<=a)b(?<!c)"},
      {"(?<", "(?<"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Re2Schreibweise(f.muster), f.erwartet) << f.muster;
  // Was in der Klasse steht, bleibt Zeichen der Klasse.
  EXPECT_TRUE(Re2Muster("[(?<n>]+").Passt("(?<n"));
}

TEST(Re2Muster, UngueltigeMusterNennenMusterUndGrund) {
  struct Fall {
    std::string_view muster;
    std::string_view grund;
  };
  const Fall faelle[] = {
      {"(abc", "missing )"},
      {"(?<=a)b", "invalid perl operator"},   // keine Rückschau in RE2
      {"(a)\\1", "invalid escape sequence"},  // keine Rückverweise
      {"a**", "bad repetition operator"},
      {"(?<n>a", "missing )"},
  };
  for (const auto& f : faelle) {
    try {
      Re2Muster m(f.muster);
      ADD_FAILURE() << f.muster;
    } catch (const ArgumentFehler& e) {
      const std::string meldung(e.Meldung());
      // The quoted pattern is the one the caller passed in, not the rewritten spelling with "?P<".
      // The reason from RE2 follows and is only searched for, not compared in full.
      EXPECT_EQ(meldung.rfind("Ungültiger regulärer Ausdruck „" + std::string(f.muster) + "“: ", 0), 0u)
          << meldung;
      EXPECT_NE(meldung.find(f.grund), std::string::npos) << meldung;
      EXPECT_EQ(e.Parameter(), "muster");
    }
    std::string grund;
    EXPECT_FALSE(Re2Muster::Versuche(f.muster, {}, grund));
    EXPECT_NE(grund.find(f.grund), std::string::npos) << grund;
  }
  // The old content shows that a successful call clears the reason, so a caller can reuse the same
  // string.
  std::string grund = "alt";
  EXPECT_TRUE(Re2Muster::Versuche("a+", {}, grund));
  EXPECT_EQ(grund, "");
  // Die Speichergrenze greift schon beim Übersetzen.
  EXPECT_TRUE(Re2Muster::Versuche("(x+x+)+y{1000}", {}, grund));
  // The repetition y{1000} is expanded while compiling, which does not fit into 1024 bytes. The
  // same pattern compiles with the default limit, so the failure comes from the limit and not from
  // the syntax.
  EXPECT_FALSE(Re2Muster::Versuche("(x+x+)+y{1000}", {.maxSpeicher = 1024}, grund));
  EXPECT_NE(grund.find("too large"), std::string::npos) << grund;
}

TEST(Re2Muster, OptionenFallUndZeilenanker) {
  struct Fall {
    std::string_view muster;
    Re2Optionen optionen;
    std::string_view text;
    std::optional<Spanne> erwartet;
  };
  // The span for "ÄRGER" ends at 6 because "Ä" takes two bytes. Without mehrzeilig, "^" and "$"
  // hold only at the ends of the text, so the "b" in the middle line is not found.
  const Fall faelle[] = {
      {"ärger", {}, "ÄRGER", std::nullopt},
      {"ärger", {.ignoriereFall = true}, "ÄRGER", Spanne{0, 6}},
      {"(?i)error", {}, "ERROR", Spanne{0, 5}},
      {"^b$", {}, "a\nb\nc", std::nullopt},
      {"^b$", {.mehrzeilig = true}, "a\nb\nc", Spanne{2, 3}},
  };
  for (const auto& f : faelle) {
    const auto t = Re2Muster(f.muster, f.optionen).Finde(f.text);
    EXPECT_EQ(t ? std::optional(t->Ganz()) : std::nullopt, f.erwartet) << f.muster;
  }
}

TEST(Re2Muster, PasstFindeUndFindeAlle) {
  const Re2Muster ziffern(R"(\d+)");
  EXPECT_TRUE(ziffern.Passt("123"));
  EXPECT_FALSE(ziffern.Passt("123a"));
  EXPECT_TRUE(Re2Muster("").Passt(""));

  // Der Text vor start ist Umgebung: kein ^ und keine Wortgrenze mitten im Wort.
  EXPECT_FALSE(Re2Muster("^b").Finde("ab", 1));
  EXPECT_FALSE(Re2Muster(R"(\bb)").Finde("ab", 1));
  // Start 1 lies inside the two-byte "ä". The search still goes on and finds the digits behind the
  // space at byte 2.
  EXPECT_EQ(ziffern.Finde("ä 42", 1)->Ganz(), (Spanne{3, 5}));  // Byte-Stellen
  EXPECT_THROW(ziffern.Finde("ab", 3), ArgumentBereichFehler);

  struct Fall {
    std::string_view muster;
    std::string_view text;
    std::vector<Spanne> erwartet;
  };
  // In "baaac" the pattern "a*" matches empty at 0 and then "aaa" from 1 to 4. The empty match at
  // 4 touches the previous one and is dropped, so the next is at 5, the end of the text.
  const Fall faelle[] = {
      {R"(\d+)", "a1b22c333", {{1, 2}, {3, 5}, {6, 9}}},
      {"a*", "baaac", {{0, 0}, {1, 4}, {5, 5}}},  // kein leerer Treffer direkt nach "aaa"
      {"x*", "ä", {{0, 0}, {2, 2}}},              // weiter um ein Zeichen, nicht um ein Byte
      {"z", "abc", {}},
  };
  for (const auto& f : faelle) {
    std::vector<Spanne> gefunden;
    for (const auto& t : Re2Muster(f.muster).FindeAlle(f.text))
      gefunden.push_back(t.Ganz());
    EXPECT_EQ(gefunden, f.erwartet) << f.muster << " in " << f.text;
  }
}

TEST(Re2Muster, TrifftWieFinde) {
  const Re2Muster muster("^\\s*(?<datei>[^:]+):(?<zeile>\\d+)", Re2Optionen{.ignoriereFall = true});
  // The texts mix hits and misses: "a.c:" lacks the digit and the empty text lacks everything.
  // Trifft only answers yes or no, but must never differ from Finde.
  for (std::string_view text : {"a.c:12", "  a.c:1 x", "a.c:", "", "x\na.c:3", "ä.c:7"})
    EXPECT_EQ(muster.Trifft(text), muster.Finde(text).has_value()) << text;
}

}  // namespace
}  // namespace velmor::base
