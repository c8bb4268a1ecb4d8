/*
 * Checks the PCRE2 wrapper from pattern options through searching to replacing, mostly with tables
 * of cases run in a loop. Replacement results are compared with a second route that joins the
 * single matches by hand, so Ersetze, FindeAlle and ErsetzeTreffer have to agree on spans and
 * counts. Further tests cover byte positions, error messages, limits on runaway patterns, invalid
 * UTF-8 and one pattern shared by several threads. Spans are half-open byte ranges, also where the
 * text holds multi-byte characters.
 */
#include "base/Pcre2Muster.h"

#include <gtest/gtest.h>

#include <thread>

namespace velmor::base {
namespace {

TEST(Pcre2Muster, ErsetzenMitGruppenOptionenUndLeerenTreffern) {
  // One replacement case: erwartet is the whole resulting text, anzahl the number of replaced
  // matches, not of groups. With alle set to false only the first match is replaced, so "a@b c@d"
  // becomes "b@a c@d" with a count of 1.
  struct Fall {
    std::string_view muster;
    Pcre2Optionen optionen;
    std::string_view text;
    std::string_view ersatz;
    bool alle;
    std::string_view erwartet;
    std::size_t anzahl;
  };
  const Fall faelle[] = {
      {R"((\w+)@(\w+))", {}, "a@b c@d", "$2@$1", true, "b@a d@c", 2},
      {R"((\w+)@(\w+))", {}, "a@b c@d", "$2@$1", false, "b@a c@d", 1},
      {R"((?<vor>\w+) (?<nach>\w+))", {}, "hallo welt", "${nach} ${vor}", true, "welt hallo", 1},
      {"(?<x>a)", {}, "a", "$x$x$0", true, "aaa", 1},
      {",", {}, "a,b", R"(\n)", true, "a\nb", 1},
      {",", {.ersatzErweitert = false}, "a,b", R"(C:\t$0)", true, R"(aC:\t,b)", 1},
      {R"((\w+))", {}, "abc def", R"(\U$1)", false, "ABC def", 1},
      {"(a)|(b)", {}, "b", "[$1]", true, "[]", 1},  // nicht teilnehmende Gruppe: leer
      {"(a)|(b)", {}, "ab", "${1:-x}", true, "ax", 2},
      {"z", {}, "abc", "$$", true, "abc", 0},
      {"^x", {.ignoriereFall = true, .mehrzeilig = true}, "X\nx", "-", true, "-\n-", 2},
      {"^x", {}, "x\nx", "-", true, "-\nx", 1},
      {"a.b", {}, "a\nb", "-", true, "a\nb", 0},
      {"a.b", {.punktAlles = true}, "a\nb", "-", true, "-", 1},
      {"ÄRGER", {.ignoriereFall = true}, "ärger", "-", true, "-", 1},
      // Wörtlich: Sonderzeichen im Muster und $ im Ersatz gelten als Text.
      {"a.b(c)*", {.woertlich = true}, "a.b(c)* axb(c)", "$1", true, "$1 axb(c)", 1},
      {R"(x\Ey\Q)", {.woertlich = true}, R"(-x\Ey\Q-)", "+", true, "-+-", 1},
      // Ganze Wörter nach Unicode: ß ist ein Buchstabe, "groß" steckt nicht in "großen".
      {"an", {.ganzesWort = true}, "an und dann an.", "X", true, "X und dann X.", 2},
      {"groß", {.woertlich = true, .ganzesWort = true}, "groß großen", "X", true, "X großen", 1},
      // Leere Treffer wie bei PCRE2: nach einem leeren Treffer erst ein nicht leerer an derselben Stelle.
      {"x*", {}, "abc", "-", true, "-a-b-c-", 4},
      {"a??", {}, "a", "<$0>", true, "<><a><>", 3},
      {"x*", {}, "äb", "-", true, "-ä-b-", 3},
  };
  for (const auto& f : faelle) {
    const Pcre2Muster m(f.muster, f.optionen);
    const Ersetzung e = m.Ersetze(f.text, f.ersatz, f.alle);
    EXPECT_EQ(e.text, f.erwartet) << f.muster << " in " << f.text;
    EXPECT_EQ(e.anzahl, f.anzahl) << f.muster << " in " << f.text;
    // FindeAlle takes no flag for the first match only. For "a@b c@d" it would return two matches
    // where the single replacement expects 1, so such cases stop here.
    if (!f.alle)
      continue;
    // FindeAlle liefert genau die Treffer, die Ersetze ersetzt, und ErsetzeTreffer den Einsatz
    // für jeden einzeln.
    const auto treffer = m.FindeAlle(f.text);
    EXPECT_EQ(treffer.size(), f.anzahl) << f.muster;
    std::string zusammen;
    // pos is the end of the previous match. Each round copies the untouched text between pos and
    // the next match, then the replacement; the rest after the last match follows behind the loop.
    std::size_t pos = 0;
    for (const auto& t : treffer) {
      zusammen.append(f.text.substr(pos, t.Anfang() - pos));
      zusammen += m.ErsetzeTreffer(f.text, t, f.ersatz);
      pos = t.Ende();
    }
    zusammen.append(f.text.substr(pos));
    EXPECT_EQ(zusammen, f.erwartet) << f.muster << " in " << f.text;
  }
}

TEST(Pcre2Muster, GruppenUndStellen) {
  // The outer group of the last part is non-capturing, so "spalte" is number 3 although it stands
  // inside another pair of parentheses. That part is optional and may take no part in a match.
  const Pcre2Muster m(R"((?<datei>[^:]+):(\d+)(?::(?<spalte>\d+))?)");
  EXPECT_EQ(m.GruppenAnzahl(), 3u);
  EXPECT_EQ(m.GruppenNummer("spalte"), 3);
  EXPECT_EQ(m.GruppenNummer("zeile"), std::nullopt);
  // Positions count bytes: "»" and "ä" take two each, so the colon is at 7 and the digit spans 8
  // to 9. The text is 9 bytes long, so a start of 9 is still valid and finds nothing, while 10
  // throws.
  const std::string text = "» ä.c:7";
  const auto t = m.Finde(text);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GruppenText(text, "datei"), "» ä.c");
  EXPECT_EQ(t->Gruppe(2), (Spanne{8, 9}));
  EXPECT_EQ(t->Gruppe("spalte"), std::nullopt);
  EXPECT_EQ(m.Finde(text, 9), std::nullopt);
  EXPECT_THROW(m.Finde(text, 10), ArgumentBereichFehler);
  // Rückschau sieht den Text vor start.
  EXPECT_FALSE(Pcre2Muster(R"((?<!a)b)").Finde("ab", 1));
}

TEST(Pcre2Muster, UngueltigeMusterUndErsatztexte) {
  struct Fall {
    std::string_view muster;
    std::string_view anfang;
  };
  // The reported position counts characters, not bytes: "ää[" fails at 3, although the text is 5
  // bytes long.
  const Fall faelle[] = {
      {"(a", "Ungültiger regulärer Ausdruck „(a“ an Stelle 2: missing closing parenthesis"},
      {"ää[", "Ungültiger regulärer Ausdruck „ää[“ an Stelle 3: missing terminating ]"},
      {"a{2,1}", "Ungültiger regulärer Ausdruck „a{2,1}“ an Stelle 5: numbers out of order"},
      {"*", "Ungültiger regulärer Ausdruck „*“ an Stelle 0: quantifier does not follow"},
  };
  for (const auto& f : faelle) {
    try {
      Pcre2Muster m(f.muster);
      ADD_FAILURE() << f.muster;
    } catch (const ArgumentFehler& e) {
      // rfind with start 0 can only match at the front, so this is a prefix test. Only the
      // beginning is fixed; the wording may go on after it.
      EXPECT_EQ(std::string(e.Meldung()).rfind(f.anfang, 0), 0u) << e.Meldung();
      EXPECT_EQ(e.Parameter(), "muster");
    }
  }
  // Im wörtlichen Modus ist nichts ungültig.
  EXPECT_EQ(Pcre2Muster("(a[", {.woertlich = true}).Ersetze("x(a[", "", true).text, "x");

  const Pcre2Muster m("(a)(?<n>b)");
  // In order: a number beyond the two groups, an unknown name, a missing closing brace, a lone
  // dollar sign and an escape that is not accepted.
  for (const std::string_view ersatz : {"$3", "${x}", "${n", "$", R"(\c)"}) {
    try {
      m.Ersetze("ab", ersatz, true);
      ADD_FAILURE() << ersatz;
    } catch (const ArgumentFehler& e) {
      EXPECT_EQ(e.Parameter(), "ersatz") << ersatz;
      EXPECT_EQ(std::string(e.Meldung()).rfind("Ungültiger Ersatztext „" + std::string(ersatz) + "“", 0), 0u)
          << e.Meldung();
    }
  }
  const auto t = m.Finde("ab");
  // The match belongs to "ab". "xx" has the same length, so the spans alone would still fit into
  // it.
  EXPECT_THROW(m.ErsetzeTreffer("xx", *t, "$1"), ArgumentFehler);
}

TEST(Pcre2Muster, KatastrophaleRueckverfolgungStoesstAnDieGrenze) {
  // The final "b" keeps "$" from matching after the run of "a". Forty letters can be split into
  // non-empty pieces in 2^39 ways, and a backtracking search for "(a+)+$" would try them before
  // giving up.
  const std::string text = std::string(40, 'a') + "b";
  struct Fall {
    std::string_view muster;
    Pcre2Optionen optionen;
  };
  const Fall faelle[] = {
      {"(a+)+$", {}},
      {"(a|aa)+$", {}},
      {"(?:(a+)+$)|\\1", {}},
      // Im Interpreter gelten alle drei Grenzen.
      {"(a+)+$", {.jit = false, .trefferGrenze = 100'000}},
      {"(a+)+$", {.jit = false, .tiefenGrenze = 30}},
      {"(a+)+$", {.jit = false, .speicherGrenzeKiB = 0}},
  };
  for (const auto& f : faelle) {
    const Pcre2Muster m(f.muster, f.optionen);
    EXPECT_EQ(m.NutztJit(), f.optionen.jit);
    try {
      m.FindeAlle(text);
      ADD_FAILURE() << f.muster;
    } catch (const AufwandFehler& e) {
      EXPECT_EQ(e.Meldung(), "Der Suchausdruck ist zu aufwendig; die Suche wurde abgebrochen.");
    }
    EXPECT_THROW(m.Ersetze(text, "x", true), AufwandFehler) << f.muster;
  }
  // Eine kleine Grenze trifft schon harmlose Muster; so zeigt sich, dass sie wirklich gilt.
  const Pcre2Muster knapp("(a|b)*[cd]", {.trefferGrenze = 10});
  // Without a "c" or "d" in the text the search has to backtrack, which exceeds a limit of 10. The
  // next check uses the default limit on nearly the same text and matches all 201 bytes.
  EXPECT_THROW(knapp.Finde(std::string(200, 'a')), AufwandFehler);
  EXPECT_EQ(Pcre2Muster("(a|b)*[cd]").Finde(std::string(200, 'a') + "c")->Ganz(), (Spanne{0, 201}));
}

TEST(Pcre2Muster, UngueltigesUtf8ImText) {
  // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
  // one. The bytes are: a at 0, FF at 1, b at 2 and 3, C3 at 4, b at 5, and the cut-off sequence
  // E2 82 at 6 and 7.
  const std::string text =
      "a\xFF"
      "bb\xC3"
      "b\xE2\x82";
  struct Fall {
    std::string_view muster;
    Pcre2Optionen optionen;
    std::vector<Spanne> erwartet;
  };
  const Fall faelle[] = {
      {"b+", {}, {{2, 4}, {5, 6}}},
      {".", {}, {{0, 1}, {2, 3}, {3, 4}, {5, 6}}},  // ungültige Bytes passen auf nichts
      {"[^x]+", {.ignoriereFall = true}, {{0, 1}, {2, 4}, {5, 6}}},
      {".", {.unicode = false}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}}},
  };
  for (const auto& f : faelle) {
    const Pcre2Muster m(f.muster, f.optionen);
    std::vector<Spanne> gefunden;
    for (const auto& t : m.FindeAlle(text))
      gefunden.push_back(t.Ganz());
    EXPECT_EQ(gefunden, f.erwartet) << f.muster;
    EXPECT_EQ(m.Ersetze(text, "", true).anzahl, f.erwartet.size()) << f.muster;
  }
  // Ein Start mitten in einem Zeichen.
  EXPECT_EQ(Pcre2Muster("b").Finde("äb", 1)->Ganz(), (Spanne{2, 3}));
}

TEST(Pcre2Muster, EinMusterFuerMehrereThreads) {
  // Jeder Thread braucht seinen eigenen JIT-Stapel und eigene Suchdaten; das Muster teilen sie.
  const Pcre2Muster m(R"((?<wort>\w+)(?:\s+\k<wort>)+)", {.ignoriereFall = true});
  std::string text;
  for (int i = 0; i < 500; ++i)
    text += "das Das ist ist gut ";
  std::vector<std::size_t> anzahlen(4);
  std::vector<std::thread> threads;
  // Each thread writes only its own element of a vector that is already at full size, so no lock
  // is needed; the results are read after the joins. Every repetition of the text holds two
  // doubled words, hence 500 times 2 = 1000 replacements.
  for (std::size_t i = 0; i < anzahlen.size(); ++i)
    threads.emplace_back([&, i] { anzahlen[i] = m.Ersetze(text, "${wort}", true).anzahl; });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(anzahlen, std::vector<std::size_t>(4, 1000));
}

}  // namespace
}  // namespace velmor::base
