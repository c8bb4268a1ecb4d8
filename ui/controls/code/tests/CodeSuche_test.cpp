// Suchen und Ersetzen des Code-Editors: die Suche über einem Text als Tabelle (Umlauf in beide
// Richtungen, ganze Wörter, leere Treffer, ungültige und ausufernde Muster, Stellen jenseits von
// ASCII), dann über die Eingabeverwaltung eines Headless-Fensters: F3, Ersetzen, Ersetzen aller in
// einem Schritt, Gruppen, die Grenze des Textspeichers, der Suchbereich bei Änderungen, Treffer je
// Zeile und der Zählerstand; die Such- und die Sprungleiste mit ihren Tasten.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/code/CodeSuchleiste.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"

namespace velmor::ui::test {
namespace {

constexpr auto kStrg = ModifierKeys::Control;
constexpr auto kUmsch = ModifierKeys::Shift;
constexpr auto kAlt = ModifierKeys::Alt;

// Default options ignore case: searching "abc" in "xABC abc" from 0 hits at 1, while kGenau hits
// at 5. kWort and kRegex leave GrossKlein unset as well, so they compare the same way.
constexpr CodeSuchOptionen kSchlicht{};
constexpr CodeSuchOptionen kGenau{.GrossKlein = true};
constexpr CodeSuchOptionen kWort{.GanzesWort = true};
constexpr CodeSuchOptionen kRegex{.Regex = true};
constexpr CodeSuchOptionen kRegexWort{.GanzesWort = true, .Regex = true};

// Gives the editor keyboard focus and draws a frame before a test body runs, so that Taste and
// Tippe reach the editor. The constructor uses EXPECT because the ASSERT macros return from the
// function and cannot be used in a constructor.
struct Fokussiert : Codefenster {
  explicit Fokussiert(std::u16string_view text, double b = 500, double h = 200) : Codefenster(text, b, h) {
    EXPECT_TRUE(Editor->Focus());
    Bild();
  }
  // Offsets count UTF-16 units from the start of the text. The tests read the result back through
  // Auswahl as a pair of start and end, and equal values mean a bare caret.
  void Setze(int anker, int caret) {
    Editor->Waehle(anker, caret, true);
    Bild();
  }
  // Dereferences without a check, so the editor must already own its search bar.
  CodeSuchleiste& Leiste() const { return *Editor->Suchleiste(); }
};

// Von is where the search begins, Anfang and Ende bound the part it may use. Forward takes a match
// that starts at or after Von, backward one that starts before it: from 6 in "ab ab ab" backward
// yields 3, not the match at 6. If none is left in that direction, the search goes on from the
// other end of the range.
TEST(CodeSuche, SucheUeberEinemText) {
  struct Fall {
    const char* Name;
    std::u16string Text;
    std::string Begriff;
    CodeSuchOptionen Optionen;
    int Von;
    bool Rueckwaerts;
    int Anfang, Ende;            // -1: Textende
    int SollAnfang, SollLaenge;  // -1: kein Treffer
  };
  // The pattern (a+)+$ can split 40 letters in 2^39 ways, and the final "!" makes each attempt
  // fail. A matcher that backtracks without a bound would not finish in useful time, so this row
  // also demands that the search gives up.
  const std::u16string lang = std::u16string(40, u'a') + u"!";
  // Offsets and lengths are UTF-16 units, and a character outside the BMP takes two. In "äö 𝄞x 𝄞x"
  // the pairs sit at 3 and 7, so a start at 5 yields 7 with length 3. In "a𝄞b𝄞" offset 2 falls
  // between the halves of the first pair, and the hit is the next one at 4. A match must also lie
  // wholly in the range: "b.d" would cover 1 to 4 and is dropped when the range ends at 3.
  const Fall faelle[] = {
      {"vorwärts", u"ab ab ab", "ab", kSchlicht, 1, false, 0, -1, 3, 2},
      {"vorwärts vom letzten zum ersten", u"ab ab ab", "ab", kSchlicht, 8, false, 0, -1, 0, 2},
      {"rückwärts", u"ab ab ab", "ab", kSchlicht, 6, true, 0, -1, 3, 2},
      {"rückwärts vom ersten zum letzten", u"ab ab ab", "ab", kSchlicht, 0, true, 0, -1, 6, 2},
      {"Umlauf nur im Bereich", u"ab ab ab", "ab", kSchlicht, 6, false, 2, 6, 3, 2},
      {"ohne Gross/Klein", u"xABC abc", "abc", kSchlicht, 0, false, 0, -1, 1, 3},
      {"genau", u"xABC abc", "abc", kGenau, 0, false, 0, -1, 5, 3},
      {"ohne Gross/Klein jenseits von ASCII", u"Straße ÄÖÜ", "äöü", kSchlicht, 0, false, 0, -1, 7, 3},
      {"ganzes Wort: nicht in abc", u"abc", "ab", kWort, 0, false, 0, -1, -1, 0},
      {"ganzes Wort: nicht in x_ab", u"x_ab", "ab", kWort, 0, false, 0, -1, -1, 0},
      {"ganzes Wort: in (ab)", u"(ab)", "ab", kWort, 0, false, 0, -1, 1, 2},
      {"ganzes Wort: Ziffer zählt", u"ab1 ab", "ab", kWort, 0, false, 0, -1, 4, 2},
      {"ganzes Wort: Buchstabe jenseits von ASCII", u"éab ab", "ab", kWort, 0, false, 0, -1, 4, 2},
      {"Regex ganzes Wort: nicht in abc", u"abc x_ab", "ab", kRegexWort, 0, false, 0, -1, -1, 0},
      {"Regex ganzes Wort: in (ab)", u"abc (ab)", "ab", kRegexWort, 0, false, 0, -1, 5, 2},
      {"x* gibt keinen leeren Treffer", u"abxxc", "x*", kRegex, 0, false, 0, -1, 2, 2},
      {"x* ohne x", u"abc", "x*", kRegex, 0, false, 0, -1, -1, 0},
      {"ungültiges Muster", u"a(b", "(", kRegex, 0, false, 0, -1, -1, 0},
      {"ausuferndes Muster endet ohne Treffer", lang, "(a+)+$", kRegex, 0, false, 0, -1, -1, 0},
      {"Anker je Zeile", u"ab\nab\nx", "^ab$", kRegex, 1, false, 0, -1, 3, 2},
      {"Stellen hinter einem Paar", u"äö 𝄞x 𝄞x", "𝄞x", kRegex, 5, false, 0, -1, 7, 3},
      {"Anfang mitten in einem Paar", u"a𝄞b𝄞", "𝄞", kRegex, 2, false, 2, -1, 4, 2},
      {"Treffer über das Ende fällt weg", u"abcd abcd", "b.d", kRegex, 0, false, 0, 3, -1, 0},
      {"Rückschau sieht den Text vor von", u"xab ab", "(?<=x)ab", kRegex, 2, false, 0, -1, 1, 2},
      {"Regex ohne Gross/Klein", u"FOO foo", "foo", kRegex, 1, false, 0, -1, 4, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    const int ende = f.Ende < 0 ? static_cast<int>(f.Text.size()) : f.Ende;
    const auto t = CodeEditor::Suche(f.Text, f.Begriff, f.Optionen, f.Von, f.Rueckwaerts, f.Anfang, ende);
    if (f.SollAnfang < 0) {
      // The streamed *t is evaluated only if the check fails, which means t holds a value, so an
      // empty optional is not dereferenced here.
      EXPECT_FALSE(t.has_value()) << *t;
    } else {
      ASSERT_TRUE(t.has_value());
      EXPECT_EQ(*t, (CodeTreffer{f.SollAnfang, f.SollLaenge, nullptr}));
    }
  }
}

TEST(CodeSuche, AlleTrefferOhneUeberlappung) {
  // After a match the search resumes at its end: the hit at 0 covers two units, the next attempt
  // starts at 2, and the possible match at 1 is not reported.
  const auto alle = CodeEditor::AlleTreffer(u"aaaa", "aa", kSchlicht, 0, 4);
  EXPECT_EQ(alle, (std::vector<CodeTreffer>{{0, 2, nullptr}, {2, 2, nullptr}}));
  // Leere Treffer zählen nicht und halten die Suche nicht auf.
  const auto leer = CodeEditor::AlleTreffer(u"a\n\nbb", "b*", kRegex, 0, 5);
  // The pattern b* matches emptily at 0 and on the blank line, yet only "bb" at 3 is kept. A loop
  // that resumed at the end of an empty match would stand still.
  EXPECT_EQ(leer, (std::vector<CodeTreffer>{{3, 2, nullptr}}));
}

TEST(CodeSuche, EditorFindetUndZaehlt) {
  // The word "eins" stands at 0, 10 and 20. The second line starts at 15, which gives the column 5
  // expected further down.
  Fokussiert c(u"eins zwei eins\ndrei eins");
  CodeEditor& e = *c.Editor;
  EXPECT_EQ(e.SuchStatus(), "");
  // FindNext also stores the term and its options, and F3 and SuchStatus below work from them.
  ASSERT_TRUE(e.FindNext("eins", kSchlicht, false));
  EXPECT_EQ(c.Auswahl(), std::make_pair(0, 4));
  EXPECT_EQ(e.SuchStatus(), "1 von 3");
  c.Taste(Key::F3);
  EXPECT_EQ(c.Auswahl(), std::make_pair(10, 14));
  c.Taste(Key::F3);
  EXPECT_EQ(c.Auswahl(), std::make_pair(20, 24));
  c.Taste(Key::F3);
  EXPECT_EQ(c.Auswahl(), std::make_pair(0, 4)) << "Umlauf";
  c.Taste(Key::F3, kUmsch);
  EXPECT_EQ(c.Auswahl(), std::make_pair(20, 24)) << "Umlauf rückwärts";
  // A caret inside a match does not select it, so the status keeps the total of 3 but shows a dash
  // in place of the position.
  c.Setze(1, 1);
  EXPECT_EQ(e.SuchStatus(), "\u2013 von 3");
  std::vector<std::int32_t> zeilen;
  // Lines count from 0 and appear once, although the first line holds two matches. The last
  // argument caps the number of lines, and the second call shows that the vector is refilled, not
  // appended to.
  e.TrefferZeilen(zeilen, 1000);
  EXPECT_EQ(zeilen, (std::vector<std::int32_t>{0, 1}));
  e.TrefferZeilen(zeilen, 1);
  EXPECT_EQ(zeilen, (std::vector<std::int32_t>{0}));
  std::vector<std::pair<std::int32_t, std::int32_t>> treffer;
  // The pairs are column and length within the line: offset 20 less the line start 15 gives 5.
  e.TrefferInZeile(1, treffer);
  EXPECT_EQ(treffer, (std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 4}}));
  // A failed search still replaces the stored term. If "eins" were kept, the status would go on
  // counting three matches.
  EXPECT_FALSE(e.FindNext("vier", kSchlicht, false));
  EXPECT_EQ(e.SuchStatus(), "Keine Treffer");
  EXPECT_FALSE(e.FindNext("(", kRegex, false));
  EXPECT_EQ(e.SuchStatus(), "Keine Treffer") << "ungültiges Muster ohne Fehler";

  // Ein einziger Treffer, schon gewählt: er wird wieder gewählt.
  Fokussiert einer(u"nur ein wort");
  einer.Setze(4, 7);
  ASSERT_TRUE(einer.Editor->FindNext("ein", kSchlicht, false));
  EXPECT_EQ(einer.Auswahl(), std::make_pair(4, 7));
  EXPECT_EQ(einer.Editor->SuchStatus(), "1 von 1");
}

TEST(CodeSuche, TrefferJeZeileHoechstens1000) {
  // The first line holds 1500 matches, enough to pass the cap of 1000. Its line break is unit
  // 1500, so the second line starts at 1501.
  Fokussiert c(std::u16string(1500, u'a') + u"\nab");
  CodeEditor& e = *c.Editor;
  e.Suchbegriff = "a";
  std::vector<std::pair<std::int32_t, std::int32_t>> treffer;
  e.TrefferInZeile(0, treffer);
  EXPECT_EQ(treffer.size(), 1000u);
  // Nur Treffer ganz im Suchbereich; Anker gelten je Zeile.
  e.Suchbegriff = "^a";
  e.Suchoptionen = kRegex;
  e.TrefferInZeile(1, treffer);
  EXPECT_EQ(treffer, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}}));
  // The range holds just the "b" at 1502. The match of ^a at 1501 starts one unit before it and
  // must not be reported.
  e.SetFindScope(CodeSuchbereich{1502, 1});
  e.TrefferInZeile(1, treffer);
  EXPECT_TRUE(treffer.empty());
}

TEST(CodeSuche, Ersetzen) {
  struct Fall {
    const char* Name;
    std::u16string Text;
    std::string Begriff, Ersatz;
    CodeSuchOptionen Optionen;
    std::u16string Soll;
    int SollAnzahl;
  };
  // In regex mode $1 and ${n} insert groups, a number without a group stays as written, and a
  // backslash has no meaning: C:\temp must not gain a tab. For "max@host" group 1 is "max" and
  // group 2 "host", so "$2 bei $1" yields "host bei max".
  const Fall faelle[] = {
      {"schlicht", u"aaa", "a", "b", kSchlicht, u"bbb", 3},
      {"Gruppen", u"max@host, eva@web", "(\\w+)@(\\w+)", "$2 bei $1", kRegex, u"host bei max, web bei eva",
       2},
      {"benannte Gruppe", u"x=1", "(?<n>\\d)", "[${n}]", kRegex, u"x=[1]", 1},
      {"unbekannte Gruppe wörtlich", u"ab", "a", "$9", kRegex, u"$9b", 1},
      {"Rückstrich bleibt", u"a", "a", "C:\\temp", kRegex, u"C:\\temp", 1},
      {"nichts gefunden", u"abc", "x", "y", kSchlicht, u"abc", 0},
      {"ganzes Wort", u"ab abc (ab)", "ab", "X", kWort, u"X abc (X)", 2},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Fokussiert c(f.Text);
    EXPECT_EQ(c.Editor->ReplaceAll(f.Begriff, f.Ersatz, f.Optionen), f.SollAnzahl);
    EXPECT_EQ(c.Text(), f.Soll);
  }
}

TEST(CodeSuche, ErsetzenAllerIstEinSchritt) {
  Fokussiert c(u"aaa");
  c.Setze(3, 3);
  // The caret stands at the end of the text, yet the three letters are replaced, so the caret does
  // not limit ReplaceAll. A single Ctrl+Z must then restore the whole text.
  ASSERT_EQ(c.Editor->ReplaceAll("a", "b", kSchlicht), 3);
  EXPECT_EQ(c.Text(), u"bbb");
  EXPECT_EQ(c.Auswahl(), std::make_pair(0, 0));
  c.Taste(Key::Z, kStrg);
  EXPECT_EQ(c.Text(), u"aaa");
  // Nur lesbar: nichts.
  c.Editor->SetIsReadOnly(true);
  EXPECT_EQ(c.Editor->ReplaceAll("a", "b", kSchlicht), 0);
  EXPECT_EQ(c.Text(), u"aaa");
}

TEST(CodeSuche, ErsetzenAllerUeberDerGrenzeAendertNichts) {
  // 10 000 Zeilen zu 1 000 Zeichen; jeder Treffer wird doppelt so lang, das Ergebnis läge über
  // 16 777 216 Einheiten. Der Speicher schnitte es ab: lieber nichts ersetzen.
  const std::u16string zeile(1000, u'a');
  std::u16string text;
  for (int i = 0; i < 10000; ++i)
    (text += zeile) += u'\n';
  const Ref<CodeEditor> editor = Neu<CodeEditor>();
  CodeEditor& e = *editor;
  e.Document()->SetzeText(text);
  const std::string begriff(1000, 'a');
  // The text has 10 000 × 1 001 = 10 010 000 units. Doubling adds 10 000 000 and would give 20 010
  // 000, so the call must refuse before its first edit; a check made on the way would leave half
  // the text replaced.
  EXPECT_EQ(e.ReplaceAll(begriff, begriff + begriff, kGenau), 0);
  EXPECT_EQ(e.Document()->Puffer().Laenge(), static_cast<int>(text.size()));
  // Neither the initial SetzeText nor the refused replacement may leave an undo step.
  EXPECT_EQ(e.Document()->Puffer().SchrittAnzahl(), 0);
  // Knapp darunter geht es.
  EXPECT_EQ(e.ReplaceAll(begriff, begriff + "b", kGenau), 10000);
  EXPECT_EQ(e.Document()->Puffer().Laenge(), static_cast<int>(text.size()) + 10000);
}

TEST(CodeSuche, ErsetzeNaechstenWaehltZuerst) {
  Fokussiert c(u"x ab ab");
  c.Setze(0, 0);
  // ReplaceNext replaces only when the current selection is itself a match; otherwise it just
  // selects the next one. The first call therefore moves from 0 to the match at 2, and the second
  // turns it into "cd" and selects the match at 5.
  EXPECT_TRUE(c.Editor->ReplaceNext("ab", "cd", kSchlicht));
  EXPECT_EQ(c.Text(), u"x ab ab") << "die Auswahl war kein Treffer";
  EXPECT_EQ(c.Auswahl(), std::make_pair(2, 4));
  EXPECT_TRUE(c.Editor->ReplaceNext("ab", "cd", kSchlicht));
  EXPECT_EQ(c.Text(), u"x cd ab");
  EXPECT_EQ(c.Auswahl(), std::make_pair(5, 7)) << "dann der nächste";
  // The selection left at 5 to 7 also matches the new regex, so it is replaced at once. The result
  // is true although no further match remains.
  EXPECT_TRUE(c.Editor->ReplaceNext("(a)b", "[$1]", kRegex));
  EXPECT_EQ(c.Text(), u"x cd [a]");
  c.Editor->SetIsReadOnly(true);
  c.Setze(2, 4);
  // The selected "cd" is the sole match, so the search wraps round and selects it again, while the
  // text stays as it is.
  EXPECT_TRUE(c.Editor->ReplaceNext("cd", "zz", kSchlicht)) << "nur lesbar: es findet nur";
  EXPECT_EQ(c.Text(), u"x cd [a]");
  EXPECT_EQ(c.Auswahl(), std::make_pair(2, 4));
}

TEST(CodeSuche, BereichFolgtDemText) {
  struct Fall {
    const char* Name;
    int Von, Bis;
    std::u16string Neu;
    CodeSuchbereich Soll;
  };
  // Bereich „2345“ in „0123456789“.
  const Fall faelle[] = {
      {"davor eingefügt", 0, 0, u"xx", {4, 4}},        {"genau am Anfang eingefügt", 2, 2, u"x", {3, 4}},
      {"genau am Ende eingefügt", 6, 6, u"x", {2, 4}}, {"dahinter gelöscht", 7, 9, u"", {2, 4}},
      {"innen ersetzt", 3, 4, u"xyz", {2, 6}},         {"über den Anfang gelöscht", 1, 3, u"", {1, 3}},
      {"über das Ende ersetzt", 5, 8, u"x", {2, 4}},   {"alles gelöscht", 0, 10, u"", {0, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Fokussiert c(u"0123456789");
    c.Editor->SetFindScope(CodeSuchbereich{2, 4});
    c.Dokument().Ersetze(f.Von, f.Bis, f.Neu);
    EXPECT_EQ(c.Editor->FindScope(), std::optional(f.Soll));
  }
  // Gesetzte Bereiche werden in den Text geklemmt; Ersetzen bleibt im Bereich.
  Fokussiert c(u"a a a a");
  // Start and end are clamped separately: -5 becomes 0, and the end at -5 + 100 = 95 becomes the
  // text length 7.
  c.Editor->SetFindScope(CodeSuchbereich{-5, 100});
  EXPECT_EQ(c.Editor->FindScope(), std::optional(CodeSuchbereich{0, 7}));
  c.Editor->SetFindScope(CodeSuchbereich{2, 3});
  // The range covers units 2 to 5 and so the letters at 2 and 4; those at 0 and 6 remain.
  EXPECT_EQ(c.Editor->ReplaceAll("a", "b", kSchlicht), 2);
  EXPECT_EQ(c.Text(), u"a b b a");
}

TEST(CodeSuche, GeheZuZeile) {
  Fokussiert eine(u"nur eine");
  eine.Setze(3, 5);
  // GoToLine counts from 0, unlike the number typed into the jump bar, and it collapses an
  // existing selection to the line start.
  eine.Editor->GoToLine(0);
  EXPECT_EQ(eine.Auswahl(), std::make_pair(0, 0));
  std::u16string text;
  for (int i = 0; i < 100; ++i)
    text += u"zeile\n";
  Fokussiert c(text);
  c.Editor->GoToLine(50);
  c.Bild();
  EXPECT_EQ(c.Auswahl(), std::make_pair(300, 300));
  const int f = c.Ansicht().ErsteZeile(), l = c.Ansicht().LetzteZeile();
  EXPECT_LT(f, 50);
  EXPECT_GT(l, 50);
  // One line of tolerance absorbs the integer division and the rounding at the edges of the view.
  EXPECT_LE(std::abs((f + l) / 2 - 50), 1) << "in der Mitte";
  c.Editor->GoToLine(1000);
  EXPECT_EQ(c.Auswahl(), std::make_pair(600, 600)) << "hinter dem Ende: letzte Zeile";
}

// ---- Die Leisten ----

TEST(CodeSuchleiste, StrgFSaetUndSuchtBeimTippen) {
  Fokussiert c(u"abc abd ab\nx abd");
  CodeEditor& e = *c.Editor;
  ASSERT_TRUE(e.Suchleiste());
  EXPECT_FALSE(e.IsFindBarOpen());
  c.Setze(4, 7);
  c.Taste(Key::F, kStrg);
  ASSERT_TRUE(e.IsFindBarOpen());
  CodeSuchleiste& l = c.Leiste();
  EXPECT_EQ(l.Suchfeld()->Text(), "abd");
  // The search starts at the beginning of the selection, not its end, so the seeded "abd" at 4
  // stays selected instead of moving on to the one at 13.
  EXPECT_EQ(c.Auswahl(), std::make_pair(4, 7)) << "der erste Treffer ab der Auswahl";
  EXPECT_EQ(l.Status()->Text(), "1 von 2");
  EXPECT_FALSE(l.ErsetzenSichtbar());
  EXPECT_FALSE(e.FindScope());

  // Tippen sucht jedes Mal vom Ursprung aus.
  c.Taste(Key::A, kStrg);
  c.Tippe(u"a");
  // Starting from 4 again, "a" and then "ab" both hit at 4. Starting behind the previous match
  // instead, the second letter would jump on to 8.
  EXPECT_EQ(c.Auswahl(), std::make_pair(4, 5));
  c.Tippe(u"b");
  EXPECT_EQ(c.Auswahl(), std::make_pair(4, 6));
  c.Taste(Key::Enter);
  EXPECT_EQ(c.Auswahl(), std::make_pair(8, 10)) << "Enter geht weiter";
  c.Tippe(u"c");
  EXPECT_EQ(c.Auswahl(), std::make_pair(0, 3)) << "vom Ursprung aus, mit Umlauf";
  c.Taste(Key::Enter, kUmsch);
  EXPECT_EQ(c.Auswahl(), std::make_pair(0, 3));
  EXPECT_EQ(c.Text(), u"abc abd ab\nx abd") << "das Tippen ging nicht in den Editor";

  // Escape schliesst; F3 im Editor sucht weiter mit dem letzten Begriff.
  c.Taste(Key::Escape);
  EXPECT_FALSE(e.IsFindBarOpen());
  EXPECT_EQ(e.Suchbegriff, "abc");
  ASSERT_TRUE(e.Focus());
  // Resets the caret to 0, and F3 then accepts the match that begins right at the caret.
  e.Waehle(0, 0, true);
  c.Taste(Key::F3);
  EXPECT_EQ(c.Auswahl(), std::make_pair(0, 3));
}

TEST(CodeSuchleiste, MehrzeiligeAuswahlSuchtNurDarin) {
  Fokussiert c(u"ab\nab ab\nab");
  CodeEditor& e = *c.Editor;
  // The selection runs from 3 to 9 and includes the line break at 8, which gives the range {3, 6}.
  c.Setze(3, 9);
  c.Taste(Key::F, kStrg);
  CodeSuchleiste& l = c.Leiste();
  EXPECT_TRUE(l.InSelection());
  EXPECT_EQ(e.FindScope(), std::optional(CodeSuchbereich{3, 6}));
  EXPECT_EQ(l.Suchfeld()->Text(), "") << "keine Vorgabe aus mehreren Zeilen";
  c.Tippe(u"ab");
  EXPECT_EQ(c.Auswahl(), std::make_pair(3, 5));
  EXPECT_EQ(l.Status()->Text(), "1 von 2");
  c.Taste(Key::Enter);
  EXPECT_EQ(c.Auswahl(), std::make_pair(6, 8));
  c.Taste(Key::Enter);
  EXPECT_EQ(c.Auswahl(), std::make_pair(3, 5)) << "Umlauf im Bereich";
  // Alt+L schaltet den Bereich ab; Schliessen hebt ihn auf.
  c.Taste(Key::L, kAlt);
  EXPECT_FALSE(e.FindScope());
  // Without the range the matches at 0 and 9 count too, so the one selected at 3 becomes the
  // second of four.
  EXPECT_EQ(l.Status()->Text(), "2 von 4");
  c.Taste(Key::L, kAlt);
  // Switching it on again takes the current selection, here the match from 3 to 5, and not the
  // earlier range. A selection within one line is enough for this.
  EXPECT_EQ(e.FindScope(), std::optional(CodeSuchbereich{3, 2}));
  c.Taste(Key::Escape);
  EXPECT_FALSE(e.FindScope());
  EXPECT_FALSE(l.InSelection());
}

TEST(CodeSuchleiste, ErsetzenNurMitErsetzenzeile) {
  Fokussiert c(u"a a a");
  CodeEditor& e = *c.Editor;
  c.Taste(Key::F, kStrg);
  CodeSuchleiste& l = c.Leiste();
  c.Tippe(u"a");
  // The replacement is set while its row is still hidden. It must survive Escape and the reopening
  // with Ctrl+H, since it is not entered again.
  l.Ersatzfeld()->SetText("b");
  c.Taste(Key::A, kAlt);
  c.Taste(Key::R, kAlt);
  EXPECT_EQ(c.Text(), u"a a a") << "Alt+A und Alt+R bei zugeklappter Zeile";
  c.Taste(Key::Escape);
  c.Taste(Key::H, kStrg);
  EXPECT_TRUE(l.ErsetzenSichtbar());
  c.Taste(Key::R, kAlt);
  // One key press replaces at once because the "a" at 0 is still selected from typing the term.
  // Alt+A then takes the remaining two.
  EXPECT_EQ(c.Text(), u"b a a");
  c.Taste(Key::A, kAlt);
  EXPECT_EQ(c.Text(), u"b b b");
  EXPECT_EQ(l.Status()->Text(), "Keine Treffer");
  EXPECT_EQ(l.Verlaeufe().Suche, std::vector<std::string>{"a"});
  EXPECT_EQ(l.Verlaeufe().Ersatz, std::vector<std::string>{"b"});
  // Tab wechselt zwischen den Feldern, Enter im Ersatzfeld ersetzt.
  ASSERT_TRUE(l.Suchfeld()->Focus());
  c.Taste(Key::Tab);
  EXPECT_TRUE(l.Ersatzfeld()->GetValue(UIElement::IsFocusedProperty));
  c.Taste(Key::Tab, kUmsch);
  EXPECT_TRUE(l.Suchfeld()->GetValue(UIElement::IsFocusedProperty));
  EXPECT_TRUE(e.IsFindBarOpen());
  // Ein Druck auf die Leiste (hier ihr Zählerstand) setzt kein Caret in den Text darunter.
  c.Setze(1, 1);
  const TextBlock& status = *l.Status();
  // Maps the label from its own coordinates to those of the root, so that the click hits it
  // wherever the layout has put the bar.
  const graphics::Rect r = Visual::Transformiere(status.LokalZuWurzel(), {0, 0, status.Lage().Width, 4});
  c.Klick(r.X + 2 - 1, r.Y + 2 - 1, 1000);
  EXPECT_EQ(c.Auswahl(), std::make_pair(1, 1));
}

TEST(CodeSuchleiste, VerlaufMitBlaettern) {
  Fokussiert c(u"text");
  c.Taste(Key::F, kStrg);
  CodeSuchleiste& l = c.Leiste();
  // Verlaeufe returns a const reference, so the cast is needed to fill the history through Merke
  // without running 21 searches.
  auto& liste = const_cast<std::vector<std::string>&>(l.Verlaeufe().Suche);
  // The list holds 20 entries with the newest first, so the 21st pushes out "t1". Neither the
  // repeated "t21" nor the empty text changes it.
  for (int i = 1; i <= 21; ++i)
    l.Merke(liste, "t" + std::to_string(i));
  l.Merke(liste, "t21");
  l.Merke(liste, "");
  ASSERT_EQ(liste.size(), 20u);
  EXPECT_EQ(liste.front(), "t21");
  EXPECT_EQ(liste.back(), "t2") << "der älteste fällt weg";
  ASSERT_TRUE(l.Suchfeld()->Focus());
  l.Suchfeld()->SetText("t21");
  c.Taste(Key::Up, kAlt);
  EXPECT_EQ(l.Suchfeld()->Text(), "t20") << "der gleiche Text wird übersprungen";
  c.Taste(Key::Up, kAlt | kUmsch);
  EXPECT_EQ(l.Suchfeld()->Text(), "t19");
  c.Taste(Key::Down, kAlt);
  EXPECT_EQ(l.Suchfeld()->Text(), "t20");
  c.Taste(Key::Down, kAlt);
  EXPECT_EQ(l.Suchfeld()->Text(), "t21");
  c.Taste(Key::Down, kAlt);
  EXPECT_EQ(l.Suchfeld()->Text(), "") << "hinter dem neuesten der leere Text";
  // A value of -1 means that no history entry is being shown.
  EXPECT_EQ(l.Verlaeufe().Stelle, -1);
  // The 25 presses exceed the 20 entries, so the index must stop at the oldest and neither wrap
  // nor run past the end.
  for (int i = 0; i < 25; ++i)
    c.Taste(Key::Up, kAlt);
  EXPECT_EQ(l.Suchfeld()->Text(), "t2") << "am Ende bleibt es stehen";
}

TEST(CodeZeilensprung, ZahlenUndTasten) {
  struct Fall {
    const char* Eingabe;
    int SollZeile;  // -1: bleibt offen, nichts geschieht
  };
  const Fall faelle[] = {
      {"3", 2},  {" 4 ", 3},  {"+2", 1},          {"0", 0},
      {"-1", 0}, {"-2", 0},   {"-2147483648", 0}, {"99999999999999999999", 4},
      {"6", 4},  {"abc", -1}, {"", -1},           {"1.5", -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Eingabe);
    Fokussiert c(u"a\nb\nc\nd\ne");
    c.Setze(2, 2);
    c.Taste(Key::G, kStrg);
    CodeZeilensprung& z = *c.Editor->Zeilensprung();
    ASSERT_EQ(z.Visibility(), Visibility::Visible);
    EXPECT_EQ(z.Beschriftung()->Text(), "Zeile (1\u20135)");
    // The field is seeded with the caret's line: offset 2 is the start of "b", the second line.
    EXPECT_EQ(z.Zahlfeld()->Text(), "2");
    z.Zahlfeld()->SetText(f.Eingabe);
    c.Taste(Key::Enter);
    if (f.SollZeile < 0) {
      EXPECT_EQ(z.Visibility(), Visibility::Visible);
      EXPECT_EQ(c.Auswahl(), std::make_pair(2, 2));
    } else {
      EXPECT_EQ(z.Visibility(), Visibility::Collapsed);
      // Each line is one letter and a break, so the line with index n starts at 2n: input "3"
      // gives index 2 and offset 4.
      EXPECT_EQ(c.Auswahl(), std::make_pair(2 * f.SollZeile, 2 * f.SollZeile));
      EXPECT_TRUE(c.Editor->GetValue(UIElement::IsFocusedProperty));
    }
  }
  // Escape schliesst; Strg+F schliesst die Sprungleiste.
  Fokussiert c(u"a\nb");
  c.Taste(Key::G, kStrg);
  c.Taste(Key::Escape);
  EXPECT_EQ(c.Editor->Zeilensprung()->Visibility(), Visibility::Collapsed);
  c.Taste(Key::G, kStrg);
  c.Taste(Key::F, kStrg);
  EXPECT_EQ(c.Editor->Zeilensprung()->Visibility(), Visibility::Collapsed);
  EXPECT_TRUE(c.Editor->IsFindBarOpen());
}

}  // namespace
}  // namespace velmor::ui::test
