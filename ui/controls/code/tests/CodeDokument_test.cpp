/*
 * Checks the line table, tab list, column arithmetic and change messages of CodeDokument against
 * slow recounts over the plain text. The helper functions derive the expected values from the text
 * alone, so they share no state with the document they judge. Fixed cases pin down clamping, ties
 * and breaks that join or split, while random rounds edit a document and compare it with a recount
 * after the edits. Two of the random tests send one edit down two routes and also demand equal
 * messages.
 */
#include "ui/controls/code/CodeDokument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "base/Zufallsfolge.h"

namespace velmor::ui {
namespace {

// Die Zeilenanfänge, von vorn gezählt.
std::vector<int> Neugezaehlt(std::u16string_view t) {
  // Starts with 0, so an empty text still has one line. For "a\r\nb" the "\r" at 1 is skipped, the
  // "\n" at 2 adds 3, and the result is {0, 3}.
  std::vector<int> anfaenge{0};
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Steps onto the "\n" of a pair so that the test below adds one start, not two. Only "\r"
    // before "\n" is a pair; "\n\r" counts as two breaks.
    if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
      ++i;
    if (t[i] == u'\r' || t[i] == u'\n')
      anfaenge.push_back(int(i + 1));
  }
  return anfaenge;
}

// Reads the table through the public calls, one line at a time, so it also checks that
// ZeilenAnzahl and ZeilenAnfang agree with each other.
std::vector<int> Tabelle(const CodeDokument& d) {
  std::vector<int> z;
  for (int i = 0; i < d.ZeilenAnzahl(); ++i)
    z.push_back(d.ZeilenAnfang(i));
  return z;
}

TEST(CodeDokument, ZeilenUndPositionen) {
  CodeDokument leer;
  EXPECT_EQ(leer.ZeilenAnzahl(), 1);
  EXPECT_EQ(leer.ZeilenEnde(0), 0);
  EXPECT_EQ(leer.Position(5), std::make_pair(0, 0));

  CodeDokument d(u"a\r\nb");
  EXPECT_EQ(Tabelle(d), (std::vector<int>{0, 3}));
  struct Fall {
    const char* was;
    int ist, soll;
  };
  const Fall faelle[] = {
      {"ZeilenEnde(0)", d.ZeilenEnde(0), 1},
      {"Position(2).Spalte", d.Position(2).second, 1},
      {"Position(2).Zeile", d.Position(2).first, 0},
      {"Index(1, 9)", d.Index(1, 9), 4},
      {"Index(7, 0)", d.Index(7, 0), 4},
      {"Index(-2, 1)", d.Index(-2, 1), 1},
      {"ZeileVon(2)", d.ZeileVon(2), 0},
      {"ZeileVon(3)", d.ZeileVon(3), 1},
      {"ZeilenEnde(9)", d.ZeilenEnde(9), 4},
      {"ZeileVon(-1)", d.ZeileVon(-1), 0},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.ist, f.soll) << f.was;
  EXPECT_EQ(d.Zeile(0), u"a");
  EXPECT_EQ(d.Zeile(1), u"b");

  CodeDokument e(u"x\n\ny\r");
  EXPECT_EQ(Tabelle(e), (std::vector<int>{0, 2, 3, 5}));
  EXPECT_EQ(e.Zeile(1), u"");
  EXPECT_EQ(e.ZeilenEnde(2), 4);
  EXPECT_EQ(e.Zeile(3), u"");
}

TEST(CodeDokument, SichtbareSpalten) {
  CodeDokument d(u"\tx\n\t\tab");
  struct Fall {
    int zeile, wert, tab, sicht, zeichen;
  };
  // sicht: SichtSpalte(zeile, wert, tab); zeichen: ZeichenBeiSichtSpalte(zeile, wert, tab)
  const Fall faelle[] = {
      {0, 2, 4, 5, 1},
      {0, 1, 4, 4, 0},
      {0, 0, 4, 0, 0},
      {0, 9, 4, 5, 2},
      {0, 2, 0, 2, 2},
      {0, 2, 1, 2, 2},
      {1, 2, 4, 8, 1},
      {1, 3, 4, 9, 1},
      {1, 6, 4, 10, 2},
      {0, -1, 4, 0, 0},
      // Riesige Tabulatoren und Spalten laufen nicht über.
      {1, 2, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0},
      {1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, 0},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(d.SichtSpalte(f.zeile, f.wert, f.tab), f.sicht) << f.zeile << "/" << f.wert << "/" << f.tab;
    EXPECT_EQ(d.ZeichenBeiSichtSpalte(f.zeile, f.wert, f.tab), f.zeichen)
        << f.zeile << "/" << f.wert << "/" << f.tab;
  }
}

// Die sichtbare Spalte, Einheit für Einheit gezählt.
int SichtSpalteSchlicht(std::u16string_view zeile, int spalte, int tabBreite) {
  // Widths below 2 count as one cell, which also keeps the division by tab below from dividing by
  // zero. The sum is kept in long long because two tabs of the largest int width already exceed an
  // int.
  const long long tab = tabBreite < 2 ? 1 : tabBreite;
  long long v = 0;
  // A tab moves on to the next multiple of the width: at v = 5 and width 4 it gives 4 * (5 / 4 +
  // 1) = 8. The clamp makes column -1 count as 0 and a column past the line count as its end.
  for (int j = 0; j < std::clamp(spalte, 0, static_cast<int>(zeile.size())); ++j)
    v = zeile[static_cast<std::size_t>(j)] == u'\t' ? tab * (v / tab + 1) : v + 1;
  // Too large a column is capped at the largest int instead of wrapping round.
  return static_cast<int>(std::min<long long>(v, std::numeric_limits<int>::max()));
}

// Das Zeichen bei einer sichtbaren Spalte, Zelle für Zelle gesucht.
int ZeichenBeiSichtSpalteSchlicht(std::u16string_view zeile, int sichtSpalte, int tabBreite) {
  const long long tab = tabBreite < 2 ? 1 : tabBreite;
  // Widened before the doubling below, since 2 * (w - v) would overflow an int for the smallest
  // and largest columns.
  const long long w = sichtSpalte;
  long long v = 0;
  for (int j = 0; j < static_cast<int>(zeile.size()); ++j) {
    // The character covers the cells from v up to, but not including, e.
    const long long e = zeile[static_cast<std::size_t>(j)] == u'\t' ? tab * (v / tab + 1) : v + 1;
    // Picks the nearer edge of the character, and a tie goes to the right. For a tab over cells 0
    // to 3, w = 1 gives 2 < 4 and stays before it, while w = 2 gives 4 < 4, which is false, and
    // lands behind it. A one-cell character always yields its left edge, and a negative w yields
    // 0.
    if (w < e)
      return 2 * (w - v) < e - v ? j : j + 1;
    v = e;
  }
  // Columns at or past the visible width end up behind the last character; an empty line gives 0.
  return static_cast<int>(zeile.size());
}

// Zufällige Zeilen mit Tabulatoren an allen Stellen der Achterblöcke, jede Spalte und Tabulatorbreite.
TEST(CodeDokument, SpaltenGleichenDemEinzelnZaehlen) {
  base::Zufallsfolge zufall(11);
  // The last two values are the halves of a surrogate pair. They are drawn independently, so they
  // may stand alone or in the wrong order, and each half still has to count as one column.
  const char16_t zeichen[] = {u'a', u'\t', u' ', u'\u00E4', 0xD83D, 0xDE00};
  for (int runde = 0; runde < 200; ++runde) {
    std::u16string zeile;
    const int laenge = static_cast<int>(zufall.Naechste() % 40);
    // Even rounds mix all six characters, so tabs come often and close together. Odd rounds have
    // about one tab in seventeen characters, which gives long runs without any.
    const bool dicht = runde % 2 == 0;
    for (int i = 0; i < laenge; ++i)
      zeile += dicht ? zeichen[zufall.Naechste() % std::size(zeichen)]
                     : (zufall.Naechste() % 17 == 0 ? u'\t' : u'x');
    // The tested line stands between two others and starts at 5, so an answer that mixed up places
    // in the text with places in the line would show.
    CodeDokument d(u"vorn\n" + zeile + u"\nhinten");
    for (const int tab : {0, 1, 2, 3, 4, 8, std::numeric_limits<int>::max()})
      for (int spalte = -1; spalte <= laenge + 1; ++spalte)
        ASSERT_EQ(d.SichtSpalte(1, spalte, tab), SichtSpalteSchlicht(zeile, spalte, tab))
            << "Runde " << runde << ", Spalte " << spalte << ", Tab " << tab;
    for (const int tab : {0, 1, 2, 3, 4, 8, std::numeric_limits<int>::max()})
      for (const int sicht : {std::numeric_limits<int>::min(), -3, std::numeric_limits<int>::max()})
        ASSERT_EQ(d.ZeichenBeiSichtSpalte(1, sicht, tab), ZeichenBeiSichtSpalteSchlicht(zeile, sicht, tab))
            << "Runde " << runde << ", sichtbar " << sicht << ", Tab " << tab;
    // No tab here is wider than 8, so the line covers at most 8 * laenge cells and the sweep runs
    // past its end. The largest int width cannot be swept this way and is covered by the extreme
    // columns above.
    for (const int tab : {0, 1, 2, 3, 4, 8})
      for (int sicht = -1; sicht <= 8 * laenge + 2; ++sicht) {
        const int j = ZeichenBeiSichtSpalteSchlicht(zeile, sicht, tab);
        ASSERT_EQ(d.ZeichenBeiSichtSpalte(1, sicht, tab), j)
            << "Runde " << runde << ", sichtbar " << sicht << ", Tab " << tab;
        // Der Gang, der die sichtbare Spalte der Stelle mitrechnet, gleicht beidem einzeln.
        long long v = -7;
        // v goes in as -7, which no visible column can be, so the next check fails if the call
        // leaves it unset. It has to receive the column of the place found, not the one asked for:
        // in "\tx" with width 4, column 2 finds place 1 and v becomes 4.
        ASSERT_EQ(d.ZeichenBeiSichtSpalte(1, sicht, tab, v), j);
        ASSERT_EQ(v, SichtSpalteSchlicht(zeile, j, tab))
            << "Runde " << runde << ", sichtbar " << sicht << ", Tab " << tab;
      }
  }
}

// Bausteine der Zufallstexte: Zeilenenden, die Paare bilden oder trennen, und Tabulatoren.
constexpr std::u16string_view kTeile[] = {u"",       u"a",      u"\r",           u"\n",  u"\r\n",
                                          u"bc",     u"\n\r",   u"xyz\rq",       u"\t",  u"a\tb\t",
                                          u"\t\r\n", u"\t\t\t", u"01234567\t89", u"xy\t"};

// Die Tabulatoren, wie das Dokument sie nachführt, und wie das Absuchen des Texts sie findet.
std::vector<std::int32_t> Tabs(const CodeDokument& d) {
  return std::vector<std::int32_t>(d.Tabulatoren().begin(), d.Tabulatoren().end());
}
// Gives places in the whole text, not within a line, in rising order.
std::vector<std::int32_t> TabsGesucht(std::u16string_view t) {
  std::vector<std::int32_t> v;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == u'\t')
      v.push_back(static_cast<std::int32_t>(i));
  return v;
}

// Zwei Dokumente über demselben Zufallstext mit ihren Meldungen: eines für den Weg in Stücken, eines
// für das Ersetzen im Ganzen.
struct Zwillinge {
  // Joins 0 to 29 parts, so empty texts occur. Breaks can also form across a seam: a part "\r"
  // followed by a part "\n" is one break.
  static std::u16string Zufallstext(base::Zufallsfolge& zufall) {
    std::u16string text;
    for (int i = static_cast<int>(zufall.Naechste() % 30); i > 0; --i)
      text += kTeile[zufall.Naechste() % std::size(kTeile)];
    return text;
  }
  // Members are initialised in the order of their declaration, so text has to stay declared before
  // the two documents that are built from it.
  explicit Zwillinge(base::Zufallsfolge& zufall) : text(Zufallstext(zufall)), stueckweise(text), ganz(text) {}

  // Stays the unedited original: the tests cut the gaps between pieces out of it by old places and
  // compare with it after an undo.
  std::u16string text;
  CodeDokument stueckweise, ganz;
  std::vector<CodeAenderung> meldungen[2];
  // The handlers hold this, so a Zwillinge object must not be copied or moved. The subscriptions
  // are declared last and are thus destroyed first, while the lists and documents still exist.
  base::Abonnement a1 = stueckweise.Geaendert.Abonniere(
      [this](const CodeDokument&, const CodeAenderung& a) { meldungen[0].push_back(a); });
  base::Abonnement a2 = ganz.Geaendert.Abonniere(
      [this](const CodeDokument&, const CodeAenderung& a) { meldungen[1].push_back(a); });
};

// Die Tabelle nach einer Ersetzung in Stücken gleicht der nach derselben Ersetzung im Ganzen und dem
// Neuzählen, auch wo Stücke und Lücken Paare aus "\r" und "\n" bilden oder trennen.
TEST(CodeDokument, ErsetzenInStueckenGleichtDemGanzen) {
  base::Zufallsfolge zufall(23);
  for (int runde = 0; runde < 600; ++runde) {
    Zwillinge z(zufall);
    const std::u16string& text = z.text;
    CodeDokument& stueckweise = z.stueckweise;
    CodeDokument& ganz = z.ganz;
    auto& meldungen = z.meldungen;
    const int n = static_cast<int>(text.size());
    // An even number of bounds, 0 to 12, is drawn and then sorted, so that each two neighbours
    // form a piece. The pieces are thereby ordered and free of overlap; they may touch, and two
    // equal bounds make a pure insertion.
    std::vector<int> grenzen;
    for (int i = static_cast<int>(zufall.Naechste() % 7) * 2; i > 0; --i)
      grenzen.push_back(static_cast<int>(zufall.Naechste() % static_cast<std::uint64_t>(n + 1)));
    std::sort(grenzen.begin(), grenzen.end());
    // The range may start before the first piece and end after the last, so it can include
    // unchanged text at both edges. Without any piece, the whole text is replaced by itself.
    const int von =
        grenzen.empty()
            ? 0
            : static_cast<int>(zufall.Naechste() % static_cast<std::uint64_t>(grenzen.front() + 1));
    const int bis =
        grenzen.empty()
            ? n
            : grenzen.back() +
                  static_cast<int>(zufall.Naechste() % static_cast<std::uint64_t>(n - grenzen.back() + 1));
    std::vector<CodeStueck> stuecke;
    std::u16string neu;
    // The old place up to which neu is already built. In "abcdef" with von = 1, bis = 5 and the
    // piece 2 to 3 becoming "bc", neu grows from "b" to "bbc", alt becomes 3, and the rest "de"
    // gives "bbcde".
    int alt = von;
    for (std::size_t i = 0; i + 1 < grenzen.size(); i += 2) {
      neu += text.substr(static_cast<std::size_t>(alt), static_cast<std::size_t>(grenzen[i] - alt));
      const std::u16string_view r = kTeile[zufall.Naechste() % std::size(kTeile)];
      neu += r;
      // Both bounds are places in the old text and are not shifted by earlier pieces; only the
      // length of the new part is given, as its characters are in neu.
      stuecke.push_back({grenzen[i], grenzen[i + 1], static_cast<int>(r.size())});
      alt = grenzen[i + 1];
    }
    neu += text.substr(static_cast<std::size_t>(alt), static_cast<std::size_t>(bis - alt));
    // Jede vierte Runde passt die Beschreibung nicht (ein Stück zu lang): dann gilt das Neulesen.
    if (runde % 4 == 3 && !stuecke.empty())
      ++stuecke.back().NeuLaenge;
    stueckweise.ErsetzeInStuecken(von, bis, neu, stuecke);
    ganz.Ersetze(von, bis, neu);
    ASSERT_EQ(stueckweise.Text(), ganz.Text());
    ASSERT_EQ(Tabelle(stueckweise), Neugezaehlt(ganz.Text())) << "Runde " << runde;
    ASSERT_EQ(Tabelle(ganz), Neugezaehlt(ganz.Text()));
    // The pieces must not show in the messages: both routes report the same range and lengths.
    ASSERT_EQ(meldungen[0], meldungen[1]);
    ASSERT_EQ(Tabs(stueckweise), TabsGesucht(ganz.Text())) << "Runde " << runde;
    ASSERT_EQ(Tabs(ganz), TabsGesucht(ganz.Text())) << "Runde " << runde;
  }
}

// Die Teile an Ort und Stelle gegen das Ersetzen des zusammengesetzten Texts (Text, Tabelle, Meldung),
// und ZeileVonAb gegen ZeileVon für jede Stelle und jeden Ausgangspunkt.
TEST(CodeDokument, TeileUndZeileVonAbWieSchlicht) {
  base::Zufallsfolge zufall(122);
  for (int runde = 0; runde < 600; ++runde) {
    Zwillinge z(zufall);
    const std::u16string& text = z.text;
    CodeDokument& stueckweise = z.stueckweise;
    CodeDokument& ganz = z.ganz;
    auto& meldungen = z.meldungen;
    const int n = static_cast<int>(text.size());
    std::vector<int> grenzen;
    // At least one pair is drawn here, so front() and back() below are valid.
    for (int i = (1 + static_cast<int>(zufall.Naechste() % 6)) * 2; i > 0; --i)
      grenzen.push_back(static_cast<int>(zufall.Naechste() % static_cast<std::uint64_t>(n + 1)));
    std::sort(grenzen.begin(), grenzen.end());
    // These pieces carry their new text as a view. The views point into kTeile, whose literals
    // live as long as the program, and not into neu, which may move as it grows.
    std::vector<TextPuffer::Stueck> stuecke;
    std::u16string neu;
    for (std::size_t i = 0; i + 1 < grenzen.size(); i += 2) {
      // Only the gaps between pieces are copied, since the range runs from the first bound to the
      // last. In "abcdef" with bounds 1, 2, 4, 4 and the parts "a" and "\n", the range 1 to 4
      // becomes "acd\n".
      if (i > 0)
        neu += text.substr(static_cast<std::size_t>(grenzen[i - 1]),
                           static_cast<std::size_t>(grenzen[i] - grenzen[i - 1]));
      const std::u16string_view r = kTeile[zufall.Naechste() % std::size(kTeile)];
      neu += r;
      stuecke.push_back({grenzen[i], grenzen[i + 1], r});
    }
    // The result is also what undo and redo have to return below: a call that reports no change
    // must leave no step behind, and one that reports a change must leave one.
    const bool geaendert = stueckweise.ErsetzeInStuecken(stuecke);
    ASSERT_EQ(geaendert, ganz.Ersetze(grenzen.front(), grenzen.back(), neu));
    ASSERT_EQ(stueckweise.Text(), ganz.Text());
    ASSERT_EQ(Tabelle(stueckweise), Neugezaehlt(ganz.Text())) << "Runde " << runde;
    ASSERT_EQ(meldungen[0], meldungen[1]);
    ASSERT_EQ(Tabs(stueckweise), TabsGesucht(ganz.Text())) << "Runde " << runde;
    ASSERT_EQ(Tabs(ganz), TabsGesucht(ganz.Text())) << "Runde " << runde;
    // Rückgängig meldet einen Bereich; auch danach stimmen beide.
    ASSERT_EQ(stueckweise.Puffer().Rueckgaengig(), geaendert);
    ASSERT_EQ(ganz.Puffer().Rueckgaengig(), geaendert);
    ASSERT_EQ(stueckweise.Text(), text);
    ASSERT_EQ(Tabs(stueckweise), TabsGesucht(text));
    ASSERT_EQ(Tabs(ganz), TabsGesucht(text));
    ASSERT_EQ(stueckweise.Puffer().Wiederholen(), geaendert);
    ASSERT_EQ(ganz.Puffer().Wiederholen(), geaendert);
    ASSERT_EQ(stueckweise.Text(), ganz.Text());
    ASSERT_EQ(Tabs(stueckweise), TabsGesucht(ganz.Text()));
    meldungen[0].clear();
    meldungen[1].clear();
    // The starting line may only affect the way to the answer, never the answer, so starting lines
    // far off and one outside on either side are tried as well.
    for (int stelle = -1; stelle <= ganz.Puffer().Laenge() + 1; ++stelle)
      for (int ab = -1; ab <= ganz.ZeilenAnzahl(); ++ab)
        ASSERT_EQ(ganz.ZeileVonAb(stelle, ab), ganz.ZeileVon(stelle)) << stelle << " " << ab;
  }
}

TEST(CodeDokument, UmbruecheVerbindenUndTrennen) {
  struct Fall {
    std::u16string text;
    int anfang, ende;
    std::u16string neu;
    int zeilenDelta;
  };
  // The delta compares line counts before and after. "\rx\n" has the starts 0, 1, 3; without the x
  // the rest is one pair with the starts 0, 2, hence -1. An x inside the pair of "a\r\nb" turns
  // the starts 0, 3 into 0, 2, 4, hence 1.
  const Fall faelle[] = {
      {u"a\rb", 2, 2, u"\n", 0},        // "\n" hinter einem einzelnen "\r": ein Umbruch
      {u"a\nb", 1, 1, u"\r", 0},        // "\r" vor einem "\n"
      {u"a\r\nb", 2, 2, u"x", 1},       // Paar getrennt
      {u"\rx\n", 1, 2, u"", -1},        // Paar durch Löschen verbunden
      {u"a\r\nb", 1, 2, u"", 0},        // das "\r" eines Paars gelöscht
      {u"a\r\nb", 0, 4, u"\n\n\n", 2},  // alles ersetzt
      {u"\n", 0, 0, u"\r", 0},
  };
  for (const auto& f : faelle) {
    CodeDokument d(f.text);
    std::vector<CodeAenderung> meldungen;
    auto ab =
        d.Geaendert.Abonniere([&](const CodeDokument&, const CodeAenderung& a) { meldungen.push_back(a); });
    const int ersteZeile = d.ZeileVon(f.anfang);
    ASSERT_TRUE(d.Ersetze(f.anfang, f.ende, f.neu));
    EXPECT_EQ(Tabelle(d), Neugezaehlt(d.Puffer().Text())) << base::Utf16ZuUtf8(f.text);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0],
              (CodeAenderung{f.anfang, f.ende - f.anfang, int(f.neu.size()), ersteZeile, f.zeilenDelta}));
  }
  EXPECT_EQ(Druckform(CodeAenderung{1, 2, 3, 4, -5}),
            "CodeAenderung { Von = 1, AltLaenge = 2, NeuLaenge = 3, ErsteZeile = 4, ZeilenDelta = -5 }");
}

TEST(CodeDokument, HaeufigstesZeilenende) {
  struct Fall {
    std::u16string text, ende;
  };
  // A pair counts once, as "\r\n", and not as its two halves. On a tie "\r\n" wins over "\n", and
  // "\n" over "\r"; a text without breaks gives "\n".
  const Fall faelle[] = {{u"a\nb\r\nc", u"\r\n"}, {u"a\rb\nc", u"\n"},        {u"\ra\rb\n", u"\r"},
                         {u"abc", u"\n"},         {u"\r\n\r\n\n\n", u"\r\n"}, {u"\n\r\r", u"\r"}};
  for (const auto& f : faelle) {
    EXPECT_EQ(CodeDokument::HaeufigstesZeilenende(f.text), f.ende);
    CodeDokument d(f.text);
    EXPECT_EQ(d.Zeilenende(), f.ende);
    d.Ersetze(0, d.Puffer().Laenge(), u"x\ny\nz\n");  // Bearbeiten ändert es nicht
    EXPECT_EQ(d.Zeilenende(), f.ende);
  }
}

TEST(CodeDokument, ErsetzeMehrere) {
  CodeDokument d(u"abcdef");
  // One bad entry rejects the whole list: first an overlap, then an end of 7 in a text of length
  // 6, then a start after its end. An empty list succeeds but leaves no step for undo.
  EXPECT_FALSE(d.ErsetzeMehrere(std::vector<CodeErsetzung>{{0, 2, u"X"}, {1, 3, u"Y"}}));
  EXPECT_FALSE(d.ErsetzeMehrere(std::vector<CodeErsetzung>{{0, 2, u"X"}, {4, 7, u"Y"}}));
  EXPECT_FALSE(d.ErsetzeMehrere(std::vector<CodeErsetzung>{{3, 2, u"X"}}));
  EXPECT_TRUE(d.ErsetzeMehrere({}));
  EXPECT_EQ(d.Text(), u"abcdef");
  EXPECT_EQ(d.Puffer().SchrittAnzahl(), 0);

  int meldungen = 0;
  auto ab = d.Geaendert.Abonniere([&](const CodeDokument&, const CodeAenderung&) { ++meldungen; });
  // Ungeordnet gegeben, berührend, zwei Einfügungen an derselben Stelle in ihrer Reihenfolge.
  EXPECT_TRUE(d.ErsetzeMehrere(
      std::vector<CodeErsetzung>{{5, 6, u"F"}, {3, 3, u"1"}, {1, 3, u"BC"}, {3, 3, u"2"}, {0, 1, u""}}));
  // The "a" goes, "bc" becomes "BC", "1" and "2" come in at the old place 3, "de" stays and "f"
  // becomes "F".
  EXPECT_EQ(d.Text(), u"BC12deF");
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(d.Puffer().SchrittAnzahl(), 1);
  // The typed "t" must form a step of its own and not merge with the group before it. The first
  // undo removes it, the second takes back all five replacements at once.
  d.Puffer().Waehle(2, 2);
  d.Puffer().Ersetze(u"t", TextPuffer::Schrittart::Eingabe);
  d.Puffer().Rueckgaengig();
  EXPECT_TRUE(d.Puffer().Rueckgaengig());
  EXPECT_EQ(d.Text(), u"abcdef");
  EXPECT_TRUE(d.Puffer().Wiederholen());
  EXPECT_EQ(d.Text(), u"BC12deF");

  // Ein Ergebnis über der Grenze des Puffers ändert nichts, statt den Text zwischen den Stellen zu
  // verlieren.
  CodeDokument g(u"0123456789");
  // The text has 10 units. Inserting "ab" and "cd" would make 14 and is refused as a whole; the
  // second list adds one unit at each place and reaches exactly 12, which is still allowed.
  g.Puffer().SetzeMaxLaenge(12);
  EXPECT_FALSE(g.ErsetzeMehrere(std::vector<CodeErsetzung>{{0, 0, u"ab"}, {9, 9, u"cd"}}));
  EXPECT_EQ(g.Text(), u"0123456789");
  EXPECT_TRUE(g.ErsetzeMehrere(std::vector<CodeErsetzung>{{0, 1, u"ab"}, {9, 9, u"c"}}));
  EXPECT_EQ(g.Text(), u"ab12345678c9");
}

// Binary mode keeps each "\r" as it stands in the file. A file that cannot be opened gives an
// empty text and no error, so the caller has to check the size.
std::u16string LiesDatei(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::stringstream s;
  s << datei.rdbuf();
  return base::Utf8ZuUtf16(base::BereinigeUtf8(s.str()));
}

// Each "\n" becomes the given ending and each "\r" is dropped, so a pair turns into one ending,
// but a lone "\r" vanishes: "a\r\nb\rc" with "\r" gives "a\rbc".
std::u16string MitZeilenende(std::u16string_view text, std::u16string_view ende) {
  std::u16string neu;
  for (char16_t c : text) {
    if (c == u'\n')
      neu += ende;
    else if (c != u'\r')
      neu += c;
  }
  return neu;
}

// Echte Quelltexte mit jedem Zeilenende, gemischt und mit Umbruch am Ende; zufällige Bearbeitungen,
// Rückgängig und Wiederholen. Nach jedem Schritt stimmt die Tabelle mit einer vollen Neuzählung.
TEST(CodeDokument, TabelleWieNeugezaehltAufEchtenDateien) {
  const std::u16string quelle = LiesDatei("/usr/include/stdio.h");
  ASSERT_GT(quelle.size(), 10000u) << "/usr/include/stdio.h fehlt (Paket libc6-dev)";
  std::u16string gemischt;
  // The ending depends on the place of the "\n" modulo 3. Neighbouring breaks do not merge: at 3
  // and 4 they become "\r" and "\r\n", which are still two.
  for (std::size_t i = 0; i < quelle.size(); ++i)
    gemischt += quelle[i] == u'\n' ? std::u16string_view(i % 3 == 0   ? u"\r"
                                                         : i % 3 == 1 ? u"\r\n"
                                                                      : u"\n")
                                   : std::u16string_view(&quelle[i], 1);
  const std::u16string texte[] = {quelle, MitZeilenende(quelle, u"\r\n"), MitZeilenende(quelle, u"\r"),
                                  gemischt, MitZeilenende(quelle, u"\r\n") + u"\r"};
  const std::u16string stuecke[] = {u"\r", u"\n", u"\r\n", u"x", u"int a;\n", u"\n\r", u"\t", u"\r\r\n"};
  base::Zufallsfolge z(65);
  for (const auto& text : texte) {
    CodeDokument d(text.substr(0, 6000));
    // The table as it was before the next change. The handler needs it because ErsteZeile and
    // ZeilenDelta refer to the old state.
    std::vector<int> vorher = Tabelle(d);
    int fehler = 0;
    auto ab = d.Geaendert.Abonniere([&](const CodeDokument& dok, const CodeAenderung& a) {
      const auto neu = Neugezaehlt(dok.Puffer().Text());
      const int erste = int(std::upper_bound(vorher.begin(), vorher.end(), a.Von) - vorher.begin()) - 1;
      if (a.ErsteZeile != erste || a.ZeilenDelta != int(neu.size()) - int(vorher.size()))
        ++fehler;
      // Only after the comparison, so that the next message, also one from undo or redo, is
      // measured against this state.
      vorher = neu;
    });
    for (int schritt = 0; schritt < 400; ++schritt) {
      const int n = d.Puffer().Laenge();
      // The modulus n + 1 allows a place at the very end. At most three units are replaced, which
      // is enough to cut through pairs or join them.
      const int a = int((z.Naechste() >> 33) % std::uint64_t(n + 1));
      const int e = std::min(n, a + int((z.Naechste() >> 33) % 4));
      // Three bits of a 64-bit number give 0 to 7: 0 undoes, 1 redoes, 2 edits as Eingabe and the
      // other five as Ersetzung. Undo and redo may also come when there is nothing to do, and the
      // table must still be right.
      const auto wahl = z.Naechste() >> 61;
      if (wahl == 0)
        d.Puffer().Rueckgaengig();
      else if (wahl == 1)
        d.Puffer().Wiederholen();
      else
        d.Ersetze(a, e, stuecke[(z.Naechste() >> 33) % std::size(stuecke)],
                  wahl == 2 ? TextPuffer::Schrittart::Eingabe : TextPuffer::Schrittart::Ersetzung);
      const auto soll = Neugezaehlt(d.Puffer().Text());
      ASSERT_EQ(Tabelle(d), soll) << "Schritt " << schritt;
      const int o = int((z.Naechste() >> 33) % std::uint64_t(d.Puffer().Laenge() + 1));
      const auto [zeile, spalte] = d.Position(o);
      ASSERT_EQ(zeile, int(std::upper_bound(soll.begin(), soll.end(), o) - soll.begin()) - 1);
      // Going to line and column and back may move left, but never right: in "a\r\nb" place 2
      // gives (0, 1), which is place 1. From there on the conversion must be stable, as the next
      // check demands.
      ASSERT_LE(d.Index(zeile, spalte), o);
      ASSERT_EQ(d.Position(d.Index(zeile, spalte)), std::make_pair(zeile, spalte));
    }
    EXPECT_EQ(fehler, 0);
  }
}

}  // namespace
}  // namespace velmor::ui
