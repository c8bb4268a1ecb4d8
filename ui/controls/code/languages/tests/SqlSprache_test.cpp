// SQL: die vier Dialekte mit ihren Wortmengen und lexikalischen Regeln, Zustände über Zeilen, die
// Tafel der Dollar-Etiketten, Faltbereiche, Vorschläge und Signaturen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/SqlSprache.h"
#include "ui/controls/code/languages/tests/Zerlegt.h"

namespace velmor::ui::test {
namespace {

// Runs the SQL dialects through tables that pin their word sets, tokens, fold ranges, suggestions
// and signatures. An index from 0 to 3 selects the shared language through Dialekt, and token rows
// valid for several dialects carry a bit mask instead. These rows compare Zerlegt's text form,
// which also shows the state handed from line to line. Fold rows go through Falten, which builds a
// document from the text and returns the new ranges.
SqlSprache& Dialekt(int d) {
  const std::shared_ptr<SqlSprache>* alle[] = {&SqlSprache::Instanz(), &SqlSprache::PostgreSql(),
                                               &SqlSprache::MySql(), &SqlSprache::Sqlite()};
  return **alle[d];
}

// Bit d belongs to Dialekt(d), so T | P is 3 and covers indexes 0 and 1. The order must match the
// array in Dialekt.
constexpr int T = 1, P = 2, M = 4, S = 8, A = 15;

TEST(SqlSprache, Wortmengen) {
  struct Fall {
    std::size_t Schluessel, Typen, Funktionen, Vorschlaege;
  };
  // One row per dialect index. The suggestions are fewer than the three sets together, 227 + 38 +
  // 95 = 360 against 357 in the first row, so a new word need not move both numbers alike.
  const Fall faelle[] = {{227, 38, 95, 357}, {167, 51, 66, 280}, {184, 34, 61, 275}, {153, 16, 53, 220}};
  for (int d = 0; d < 4; ++d) {
    SqlSprache& s = Dialekt(d);
    EXPECT_EQ(s.Dialekt(), static_cast<SqlDialekt>(d));
    EXPECT_EQ(s.Schluesselwoerter().size(), faelle[d].Schluessel) << d;
    EXPECT_EQ(s.Typen().size(), faelle[d].Typen) << d;
    EXPECT_EQ(s.Funktionen().size(), faelle[d].Funktionen) << d;
    CodeDokument leer;
    std::vector<CodeVorschlag> v;
    s.Vorschlaege(leer, 0, v);
    EXPECT_EQ(v.size(), faelle[d].Vorschlaege) << d;
    EXPECT_EQ(s.Zeilenkommentar(), u"--");
  }
  // Lookup ignores case, as Date in the next line shows, so one spelling is enough to prove the
  // word absent.
  EXPECT_FALSE(SqlSprache::Instanz()->Typen().contains(u"sysdatetime"));
  EXPECT_TRUE(SqlSprache::Sqlite()->Funktionen().contains(u"Date"));
  // Ein unbekannter Dialekt gilt als SQLite.
  SqlSprache fremd(static_cast<SqlDialekt>(9));
  EXPECT_EQ(fremd.Schluesselwoerter().size(), 153u);
}

// Ein Nachschlagen je Wort gibt dieselbe Art wie die drei Mengen nacheinander, in jeder Schreibung.
TEST(SqlSprache, ArtEinesWortsWieDieMengen) {
  for (int d = 0; d < 4; ++d) {
    SqlSprache& s = Dialekt(d);
    std::vector<std::u16string> woerter = {u"x", u"tabelle", u"_a#b$", u"Ä"};
    for (const Wortmenge* m : {&s.Schluesselwoerter(), &s.Typen(), &s.Funktionen(),
                               &Dialekt((d + 1) % 4).Schluesselwoerter(), &Dialekt((d + 2) % 4).Funktionen()})
      for (const std::u16string& w : *m) {
        woerter.push_back(w);
        std::u16string klein = w;
        for (char16_t& c : klein)
          c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
        woerter.push_back(klein);
      }
    for (const std::u16string& w : woerter) {
      std::vector<CodeAbschnitt> ziel;
      s.Zerlege(w, 0, ziel);
      // The word stands alone on its line and must stay one token, even _a#b$, although # can
      // start a comment in MySQL.
      ASSERT_EQ(ziel.size(), 1u) << base::Utf16ZuUtf8(w);
      // The order of these tests is the rule for words in several sets: keyword before type before
      // function. No bracket has to follow for Funktion.
      const CodeArt erwartet = s.Schluesselwoerter().contains(w) ? CodeArt::Schluesselwort
                               : s.Typen().contains(w)           ? CodeArt::Typ
                               : s.Funktionen().contains(w)      ? CodeArt::Funktion
                                                                 : CodeArt::Bezeichner;
      EXPECT_EQ(ziel[0].Art, erwartet) << d << " " << base::Utf16ZuUtf8(w);
    }
  }
}

TEST(SqlSprache, Zerlegen) {
  struct Fall {
    int Dialekte;
    std::vector<std::u16string_view> Zeilen;
    // State before the first line. The low byte names the open construct and the bits above hold a
    // number for it: 1 is a comment with its depth, 4 a dollar string with its tag number, while
    // 2, 3 and 6 stand for an open string, quoted name and E string.
    std::int32_t Anfang;
    // One letter per kind with the token text in brackets, then # and the state at the end of the
    // line; a slash separates lines.
    std::string Erwartet;
  };
  const Fall faelle[] = {
      {A,
       {u"select Count(*) from t where x >= 1.5e3 -- rest"},
       0,
       "K(select) F(Count) O((*)) K(from) B(t) K(where) B(x) O(>=) Z(1.5e3) C(-- rest) #0"},
      {A, {u"a>=b-1 a=--b"}, 0, "B(a) O(>=) B(b) O(-) Z(1) B(a) O(=) C(--b) #0"},
      {A, {u"1e 1. .5 1e+ 2E-3"}, 0, "Z(1) B(e) Z(1.) Z(.5) Z(1) B(e) O(+) Z(2E-3) #0"},
      {T | M | S, {u"0x1F 0x"}, 0, "Z(0x1F) Z(0) B(x) #0"},
      {P, {u"0x1F"}, 0, "Z(0) B(x1F) #0"},
      {A, {u"'it''s' x"}, 0, "S('it''s') B(x) #0"},
      {M, {u"'it\\'s' x"}, 0, "S('it\\'s') B(x) #0"},
      {T, {u"'it\\'s' x"}, 0, "S('it\\') B(s) S(' x) #2"},
      {T,
       {u"N'ä' [Order Details] [a]]b] #temp @id @@ROWCOUNT"},
       0,
       "S(N'ä') B([Order Details]) B([a]]b]) B(#temp) V(@id) F(@@ROWCOUNT) #0"},
      {P | M | S, {u"[a] x"}, 0, "B(a) B(x) #0"},
      {M, {u"\"txt\" `name` # kommentar"}, 0, "S(\"txt\") B(`name`) C(# kommentar) #0"},
      {T | P | S, {u"\"Name\" `x`"}, 0, "B(\"Name\") B(x) #0"},
      {M, {u"@v @@global.x @"}, 0, "V(@v) V(@@global) O(.) B(x) O(@) #0"},
      {S, {u"?1 ? :name @n :1"}, 0, "V(?1) V(?) V(:name) V(@n) O(:) Z(1) #0"},
      {P, {u"@x $1 E'a\\'b' e'c"}, 0, "O(@) B(x) V($1) S(E'a\\'b') S(e'c) #6"},
      {P,
       {u"x := $$ body $$ || $fn$ a", u"$$ b $fn$;"},
       0,
       "B(x) O(:=) S($$ body $$) O(||) S($fn$ a) #" +
           std::to_string(SqlSprache::EtikettNummer(u"fn") * 256 + 4) + " / S($$ b $fn$) O(;) #0"},
      {T | P, {u"/* a /* b */ c", u"*/ d"}, 0, "C(/* a /* b */ c) #257 / C(*/) B(d) #0"},
      {M | S, {u"/* a /* b */ c"}, 0, "C(/* a /* b */) B(c) #0"},
      {T, {u"/*/*"}, 0, "C(/*/*) #513"},
      {T, {u"x*/"}, 513, "C(x*/) #257"},
      {A, {u"x"}, 256, "B(x) #0"},
      {T, {u"x"}, 1 + 0x7FFFFF00, "C(x) #" + std::to_string(65535 * 256 + 1)},
      {T | P | S,
       {u"insert into \"a", u"b\" values"},
       0,
       "K(insert) K(into) B(\"a) #3 / B(b\") K(values) #0"},
      {P | M | S, {u"[ $ \\ ¤"}, 0, "#0"},
  };
  for (const Fall& f : faelle)
    for (int d = 0; d < 4; ++d) {
      if (!(f.Dialekte & (1 << d)))
        continue;
      EXPECT_EQ(Zerlegt(Dialekt(d), f.Zeilen, f.Anfang), f.Erwartet)
          << d << " " << base::Utf16ZuUtf8(f.Zeilen[0]);
    }
}

TEST(SqlSprache, Etiketten) {
  // The result is the length of the tag including both dollar signs; 0 means no tag, because the
  // name starts with a digit or the closing sign is absent.
  EXPECT_EQ(SqlSprache::Etikett(u"$$", 0), 2u);
  EXPECT_EQ(SqlSprache::Etikett(u"$_a1$", 0), 5u);
  EXPECT_EQ(SqlSprache::Etikett(u"$1a$", 0), 0u);
  EXPECT_EQ(SqlSprache::Etikett(u"$ab", 0), 0u);
  EXPECT_EQ(SqlSprache::EtikettNummer(u""), 0);
  // The number is taken before the table fills. The threadsafe style runs this test again from its
  // start in the child, so the value is set there too.
  const std::int32_t a = SqlSprache::EtikettNummer(u"tafel_a");
  EXPECT_EQ(SqlSprache::EtikettNummer(u"tafel_a"), a);
  EXPECT_NE(SqlSprache::EtikettNummer(u"Tafel_a"), a);
  // Die Tafel gilt für den ganzen Prozess: gefüllt wird sie in einem Kindprozess. Viele Threads
  // füllen sie zugleich; sie wächst nie über 4096, jedes Etikett behält seinen Index, und ist sie
  // voll, gilt ein neues Etikett als das leere und endet am nächsten „$$“.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
          threads.emplace_back([t] {
            // Four threads with 1500 tags each give 6000 different names, e0 to e5999, which is
            // more than 4096. The letter is needed since a tag cannot start with a digit.
            for (int i = 0; i < 1500; ++i) {
              std::vector<CodeAbschnitt> ziel;
              const std::u16string zeile = u"$e" + base::Utf8ZuUtf16(std::to_string(t * 1500 + i)) + u"$ x";
              SqlSprache::PostgreSql()->Zerlege(zeile, 0, ziel);
            }
          });
        for (auto& t : threads)
          t.join();
        const bool gut =
            SqlSprache::EtikettAnzahl() == SqlSprache::kMaxEtiketten &&
            SqlSprache::EtikettNummer(u"tafel_a") == a && SqlSprache::EtikettNummer(u"ganz_neu") == 0 &&
            Zerlegt(*SqlSprache::PostgreSql(), {u"$ganz_neu$ a $$ b"}) == "S($ganz_neu$ a $$) B(b) #0";
        std::exit(gut ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

std::vector<CodeFaltbereich> Falten(SqlSprache& s, std::u16string_view text) {
  CodeDokument d{std::u16string(text)};
  // A range that no text can produce stands in front; it must survive, which shows that
  // Faltbereiche appends instead of clearing the list.
  std::vector<CodeFaltbereich> ziel{{-5, -4}};
  s.Faltbereiche(&d, &ziel);
  EXPECT_EQ(ziel.front(), (CodeFaltbereich{-5, -4}));
  ziel.erase(ziel.begin());
  return ziel;
}

TEST(SqlSprache, Faltbereiche) {
  struct Fall {
    std::u16string_view Text;
    std::vector<CodeFaltbereich> Erwartet;
  };
  const Fall faelle[] = {
      {u"x\nx\nBEGIN\nx\nx\nEND", {{2, 5}}},
      {u"BEGIN\nBEGIN TRANSACTION\nCOMMIT\nEND", {{0, 3}}},
      {u"begin tran\nx\nend", {}},
      {u"x\nx\nx\nCASE\nx\nx\nEND CASE", {{3, 6}}},
      {u"IF x\nx\nx\nEND IF", {}},
      {u"BEGIN END\nBEGIN\nBEGIN\nx\nEND\nEND", {{1, 5}, {2, 4}}},
      {u"f(\nx\n)\n)", {{0, 2}}},
      {u"--#REGION Setup\nx\n--#endregion\n-- #region nein\nx\n--#endregion", {{0, 2}}},
      {u"x\n/* a\nb\nc */\n/* d */", {{1, 3}}},
      {u"BEGIN (\nx\nx\nEND )", {{0, 3}}},
      {u"SELECT 'BEGIN'\n/* END */ x\nEND LOOP\nBEGIN\nEND WHILE\nEND", {{3, 5}}},
      {u"BEGIN\n(\n/* x\n*/ )\nEND", {{0, 4}, {1, 3}, {2, 3}}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Falten(*SqlSprache::Instanz(), f.Text), f.Erwartet) << base::Utf16ZuUtf8(f.Text);

  CodeDokument d{u"x"};
  std::vector<CodeFaltbereich> ziel;
  try {
    SqlSprache::Instanz()->Faltbereiche(nullptr, &ziel);
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "dokument");
  }
  try {
    SqlSprache::Instanz()->Faltbereiche(&d, nullptr);
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "ziel");
  }
}

TEST(SqlSprache, VorschlaegeUndSignaturen) {
  CodeDokument leer;
  std::vector<CodeVorschlag> v;
  SqlSprache::PostgreSql()->Vorschlaege(leer, 0, v);
  const auto left = std::find_if(v.begin(), v.end(), [](const CodeVorschlag& x) { return x.Text == "LEFT"; });
  ASSERT_NE(left, v.end());
  // LEFT also has a signature as a function, yet it is offered once, and as a keyword.
  EXPECT_EQ(left->Art, CodeVorschlagArt::Schluesselwort);
  EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const CodeVorschlag& x) { return x.Text == "LEFT"; }), 1);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end(), [](const CodeVorschlag& a, const CodeVorschlag& b) {
    return base::GrossAscii(a.Text) < base::GrossAscii(b.Text);
  }));
  // Pass a name that is in the list, since the search result is dereferenced directly.
  const auto art = [&](std::string_view t) {
    return std::find_if(v.begin(), v.end(), [&](const CodeVorschlag& x) { return x.Text == t; })->Art;
  };
  EXPECT_EQ(art("JSONB"), CodeVorschlagArt::Typ);
  EXPECT_EQ(art("NOW"), CodeVorschlagArt::Funktion);

  struct Fall {
    int Dialekt;
    std::string_view Name;
    // One entry per overload in the order delivered; empty if the dialect has no signature under
    // that name. The closing … counts as a parameter, so Coalesce has 3.
    std::vector<std::size_t> Parameterzahlen;
  };
  const Fall faelle[] = {
      {0, "convert", {2, 3}}, {0, "SUBSTR", {}},        {3, "SUBSTR", {3}}, {0, "Coalesce", {3}},
      {1, "left", {2}},       {2, "concat", {3}},       {1, "concat", {}},  {3, "strftime", {2}},
      {0, "FORMAT", {2, 3}},  {0, "charindex", {2, 3}}, {2, "max", {1}},    {1, "", {}},
  };
  for (const Fall& f : faelle) {
    std::vector<CodeSignatur> ziel;
    Dialekt(f.Dialekt).Signaturen(f.Name, ziel);
    std::vector<std::size_t> zahlen;
    for (const CodeSignatur& s : ziel) {
      EXPECT_TRUE(base::GleichOhneAsciiFall(s.Name, f.Name));
      EXPECT_FALSE(s.Beschreibung);
      zahlen.push_back(s.Parameter->size());
    }
    EXPECT_EQ(zahlen, f.Parameterzahlen) << f.Dialekt << " " << f.Name;
  }
  std::vector<CodeSignatur> ziel;
  SqlSprache::Instanz()->Signaturen("COALESCE", ziel);
  EXPECT_EQ(*ziel.at(0).Parameter, (std::vector<std::string>{"value1", "value2", "…"}));
  ziel.clear();
  // An unknown dialect number acts as SQLite here too: substr has one signature there and none in
  // dialect 0.
  SqlSprache(static_cast<SqlDialekt>(7)).Signaturen("substr", ziel);
  EXPECT_EQ(ziel.size(), 1u);
}

}  // namespace
}  // namespace velmor::ui::test
