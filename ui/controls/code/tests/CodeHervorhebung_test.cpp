// Die Färbung: geschützter Aufruf der Sprache, faules und nachgeführtes Zerlegen (gegen ein
// vollständiges Neuzerlegen nach zufälligen Änderungen), Mischen mit semantischen Abschnitten,
// Farbschlüssel, Setzen und Verschieben der Farben und die Anbindung an den Editor.

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/CodeHervorhebung.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// Hängt fest vorgegebene Abschnitte an oder wirft auf Zeilen, die „!“ enthalten.
class Vorgabesprache final : public ICodeSprache {
 public:
  // A test may change these between calls. They go out unchecked, so overlapping, empty or
  // overlong ones reach the highlighter.
  std::vector<CodeAbschnitt> Abschnitte;
  std::int32_t Zerlege(std::u16string_view z, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override {
    // The append comes before the throw, so a failing line leaves sections behind that the caller
    // has to discard.
    ziel.insert(ziel.end(), Abschnitte.begin(), Abschnitte.end());
    if (z.find(u'!') != std::u16string_view::npos)
      throw std::runtime_error("kaputt");
    // The state counts the lines parsed successfully, which shows whether a failed line passed its
    // state on unchanged.
    return zustand + 1;
  }
};

// Couples a document with its highlighter without an editor. The language is a bare pointer, so
// the tests declare it before this object and it outlives it.
struct Gefaerbt {
  explicit Gefaerbt(std::u16string_view text, ICodeSprache* sprache) : Dokument(text) {
    H.Setze(sprache, Dokument.ZeilenAnzahl());
    // Every edit updates the line states and then moves the semantic colours; a test needs nothing
    // but Ersetze. abo is the last member and is therefore destroyed before the document and the
    // highlighter its handler uses.
    abo = Dokument.Geaendert.Abonniere([this](const CodeDokument& d, const CodeAenderung& a) {
      H.Geaendert(d, a);
      H.VerschiebeFarben(a);
    });
  }
  std::vector<CodeAbschnitt> Zeile(int z) {
    std::vector<CodeAbschnitt> v{{99, 1, CodeArt::Makro}};  // Altes muss verschwinden.
    H.Abschnitte(Dokument, z, v);
    return v;
  }
  CodeDokument Dokument;
  CodeHervorhebung H;
  base::Abonnement abo;
};

// Each line is "wort x", six characters, with no break at the end.
std::u16string Zeilen(int n) {
  std::u16string t;
  for (int i = 0; i < n; ++i)
    t += (i ? u"\nwort " : u"wort ") + std::u16string(u"x");
  return t;
}

TEST(CodeHervorhebung, GeschuetzterAufruf) {
  Vorgabesprache s;
  s.Abschnitte = {{0, 3, CodeArt::Zahl}, {2, 3, CodeArt::Typ}, {5, 0, CodeArt::Typ}, {6, 94, CodeArt::Typ}};
  Gefaerbt g(u"0123456789\nabc!\nx", &s);
  EXPECT_EQ(g.Zeile(0), (std::vector<CodeAbschnitt>{{0, 3, CodeArt::Zahl}}));
  // Nur auf die neuen Abschnitte kommt es an; was vorher in der Liste stand, bleibt.
  std::vector<CodeAbschnitt> ziel{{50, 1, CodeArt::Makro}};
  s.Abschnitte = {{4, 2, CodeArt::Typ}, {3, 1, CodeArt::Zahl}, {6, 4, CodeArt::Kommentar}};
  // {4, 2} ends at 6, so {3, 1} falls and {6, 4}, which ends exactly at 10, stays. The old entry
  // at 50 must not count as a predecessor, otherwise every new section would start before its end.
  EXPECT_EQ(g.H.Zerlege(u"0123456789", 7, ziel), 8);
  EXPECT_EQ(ziel, (std::vector<CodeAbschnitt>{
                      {50, 1, CodeArt::Makro}, {4, 2, CodeArt::Typ}, {6, 4, CodeArt::Kommentar}}));

  // Ein behandelter Fehler: keine Abschnitte, der Zustand geht unverändert weiter.
  {
    Fehlersenke senke(true);
    EXPECT_TRUE(g.Zeile(1).empty());
    EXPECT_EQ(g.H.ZustandVor(g.Dokument, 1), 1);
    EXPECT_EQ(g.H.ZustandVor(g.Dokument, 2), 1);
    EXPECT_GE(senke.Anzahl(), 1u);
  }
  // Unbehandelt geht er an den Aufrufer.
  Fehlersenke senke(false);
  g.H.Setze(&s, g.Dokument.ZeilenAnzahl());
  EXPECT_THROW(g.H.ZustandVor(g.Dokument, 2), std::runtime_error);
}

TEST(CodeHervorhebung, LeeresDokumentUndOhneSprache) {
  Blocksprache s;
  Gefaerbt g(u"", &s);
  EXPECT_EQ(g.H.ZustandVor(g.Dokument, 0), 0);
  EXPECT_EQ(g.H.ZustandVor(g.Dokument, -5), 0);
  EXPECT_TRUE(g.Zeile(7).empty());
  Gefaerbt ohne(u"/*\nabc", nullptr);
  EXPECT_EQ(ohne.H.ZustandVor(ohne.Dokument, 1), 0);
  EXPECT_TRUE(ohne.Zeile(1).empty());
  EXPECT_EQ(ohne.H.Zerlegungen(), 0);
}

TEST(CodeHervorhebung, FaulUndMitFruehemHalt) {
  Blocksprache s;
  Gefaerbt g(Zeilen(1000), &s);
  // Sichtbar sind die Zeilen 0 bis 40.
  for (int z = 0; z <= 40; ++z)
    g.Zeile(z);
  const std::int64_t nachBild = g.H.Zerlegungen();
  EXPECT_EQ(g.H.BerechnetBis(), 41);

  // Ein Blockkommentar auf Zeile 3 ändert die Zustände bis 40, tiefer wird nichts zerlegt.
  g.Dokument.Ersetze(g.Dokument.ZeilenAnfang(3), g.Dokument.ZeilenAnfang(3), u"/*");
  for (int z = 0; z <= 40; ++z)
    EXPECT_EQ(g.H.ZustandVor(g.Dokument, z), z >= 4 ? 1 : 0) << z;
  EXPECT_EQ(g.H.BerechnetBis(), 41);
  EXPECT_EQ(g.Zeile(10), (std::vector<CodeAbschnitt>{{0, 6, CodeArt::Kommentar}}));

  // Alles zerlegt, dann ein Zeichen in einem Wort: nur die Zeile und die danach laufen neu.
  g.Dokument.Ersetze(g.Dokument.ZeilenAnfang(3), g.Dokument.ZeilenAnfang(3) + 2, u"");
  // Asking for the last line forces every line before it to be parsed, which gives the count below
  // a fixed starting point.
  g.H.ZustandVor(g.Dokument, 999);
  EXPECT_EQ(g.H.BerechnetBis(), 1000);
  const std::int64_t vorher = g.H.Zerlegungen();
  g.Dokument.Ersetze(g.Dokument.ZeilenAnfang(500) + 2, g.Dokument.ZeilenAnfang(500) + 2, u"q");
  EXPECT_EQ(g.H.ZustandVor(g.Dokument, 999), 0);
  EXPECT_EQ(g.H.Zerlegungen() - vorher, 1) << "nur Zeile 500, ihr Endzustand trifft den alten";
  EXPECT_EQ(g.H.BerechnetBis(), 1000);
  EXPECT_GT(nachBild, 0);
}

// Die nachgeführten Zustände gleichen nach jeder Folge von Änderungen und Fragen denen eines
// vollständigen Zerlegens von vorn.
TEST(CodeHervorhebung, NachfuehrenGleichtNeuzerlegen) {
  Blocksprache s;
  // The pieces open and close comments, add breaks or do both at once; the empty one turns the
  // step into a pure deletion.
  const std::u16string_view stuecke[] = {u"/*", u"*/", u"\n", u"ab", u"\n/*\n", u"*/\n", u""};
  // The fixed seed makes a failing round repeatable.
  std::mt19937 zufall(118);
  for (int runde = 0; runde < 300; ++runde) {
    Gefaerbt g(u"a\n/* b\nc */ d\ne\nf\n/*\ng\n*/\nh", &s);
    // Every third round starts with all states known, the others with none asked for yet, so edits
    // meet both conditions.
    if (runde % 3 == 0)
      g.H.ZustandVor(g.Dokument, 1000);
    for (int schritt = 0; schritt < 30; ++schritt) {
      const int laenge = g.Dokument.Puffer().Laenge();
      int von = std::uniform_int_distribution<int>(0, laenge)(zufall);
      // Removes up to four characters, cut off at the end of the text. If bis equals von, the step
      // only inserts.
      int bis = std::min(laenge, von + std::uniform_int_distribution<int>(0, 4)(zufall));
      g.Dokument.Ersetze(von, bis, stuecke[zufall() % std::size(stuecke)]);
      if (zufall() % 7 == 0)
        g.H.Setze(&s, g.Dokument.ZeilenAnzahl());
      const int zeilen = g.Dokument.ZeilenAnzahl();
      const int frage = std::uniform_int_distribution<int>(0, zeilen - 1)(zufall);
      // Asking for a random line leaves the states known up to some point, so the next edit can
      // fall before or behind it.
      g.H.ZustandVor(g.Dokument, frage);
      // The comparison asks for every line and so completes the states. Doing it after each step
      // would leave no partly known states to test.
      if (zufall() % 4 == 0) {
        std::int32_t zustand = 0;
        std::vector<CodeAbschnitt> egal;
        for (int z = 0; z < zeilen; ++z) {
          // zustand is the reference state before line z, so the comparison has to come before the
          // language moves it on.
          ASSERT_EQ(g.H.ZustandVor(g.Dokument, z), zustand) << "Runde " << runde << ", Zeile " << z;
          zustand = s.Zerlege(g.Dokument.Zeile(z), zustand, egal);
        }
      }
    }
  }
}

// Das Verschieben an Ort und Stelle gleicht der schlichten Abschrift: jede Zeile bis n behält ihren
// Zustand, jede dahinter nimmt den der alten Zeile i − delta (sonst 0); wachsend, schrumpfend, gleich
// lang und mit Zeilenzahlen, die nicht zum delta passen.
TEST(CodeHervorhebung, VerschiebenGleichtDerAbschrift) {
  const auto schlicht = [](const std::vector<std::int32_t>& vorher, std::int32_t n, std::int32_t delta,
                           std::int32_t zeilen) {
    const auto alt = static_cast<std::int64_t>(vorher.size());
    std::vector<std::int32_t> neu(static_cast<std::size_t>(zeilen), 0);
    for (std::int32_t i = 0; i < zeilen; ++i) {
      const std::int64_t quelle = i <= n ? i : std::int64_t(i) - delta;
      if (quelle >= 0 && quelle < alt)
        neu[static_cast<std::size_t>(i)] = vorher[static_cast<std::size_t>(quelle)];
    }
    neu[0] = 0;
    return neu;
  };
  std::mt19937 zufall(122);
  const auto wuerfel = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
  for (int runde = 0; runde < 3000; ++runde) {
    std::vector<std::int32_t> z(static_cast<std::size_t>(wuerfel(1, 40)));
    for (auto& w : z)
      w = wuerfel(0, 1000);
    const auto alt = static_cast<std::int32_t>(z.size());
    const std::int32_t n = wuerfel(0, alt - 1);
    const std::int32_t delta = runde % 3 == 0 ? 0 : wuerfel(-(alt - 1 - n), 12);
    const std::int32_t zeilen = runde % 5 == 0 ? wuerfel(1, 50) : alt + delta;
    // The expected list is built first, since VerschiebeZustaende overwrites z.
    const auto soll = schlicht(z, n, delta, zeilen);
    CodeHervorhebung::VerschiebeZustaende(z, n, delta, zeilen);
    ASSERT_EQ(z, soll) << "Runde " << runde << ", n " << n << ", delta " << delta << ", Zeilen " << zeilen;
  }
}

TEST(CodeHervorhebung, SemantischeAbschnitteGewinnen) {
  Blocksprache s;
  Gefaerbt g(u"   bezeichner\nzwei\ndrei vier\nfuenf", &s);
  const int z2 = g.Dokument.ZeilenAnfang(2);
  const std::vector<CodeFarbAbschnitt> farben = {{5, 5, CodeArt::Variable},
                                                 {z2 - 3, 3 + 5 + 6, CodeArt::Typ}};
  g.H.SetzeFarben(farben, g.Dokument.Puffer().Laenge());
  EXPECT_EQ(g.Zeile(0),
            (std::vector<CodeAbschnitt>{
                {3, 2, CodeArt::Bezeichner}, {5, 5, CodeArt::Variable}, {10, 3, CodeArt::Bezeichner}}));
  // Ein Abschnitt über Zeilen: Ende von Zeile 1, Zeile 2 ganz, Anfang von Zeile 3.
  EXPECT_EQ(g.Zeile(1), (std::vector<CodeAbschnitt>{{0, 2, CodeArt::Bezeichner}, {2, 2, CodeArt::Typ}}));
  EXPECT_EQ(g.Zeile(2), (std::vector<CodeAbschnitt>{{0, 9, CodeArt::Typ}}));
  EXPECT_EQ(g.Zeile(3), (std::vector<CodeAbschnitt>{{0, 1, CodeArt::Typ}, {1, 4, CodeArt::Bezeichner}}));

  // Each colour adds start within the line, length and the number of its CodeArt. The language's
  // own sections do not appear, and a colour over several lines is cut to the line asked for.
  EXPECT_EQ(g.H.Farbschluessel(g.Dokument, 0), "5,5,9;");
  EXPECT_EQ(g.H.Farbschluessel(g.Dokument, 2), "0,9,7;");
  const std::vector<CodeFarbAbschnitt> zwei = {{0, 4, CodeArt::Typ}, {9, 3, CodeArt::Eigenschaft}};
  g.H.SetzeFarben(zwei, g.Dokument.Puffer().Laenge());
  EXPECT_EQ(g.H.Farbschluessel(g.Dokument, 0), "0,4,7;9,3,11;");
  // A line without colours gives no key at all rather than an empty one.
  EXPECT_EQ(g.H.Farbschluessel(g.Dokument, 1), std::nullopt);
  g.H.SetzeFarben({}, 0);
  EXPECT_EQ(g.H.Farbschluessel(g.Dokument, 0), std::nullopt);
}

TEST(CodeHervorhebung, FarbenSetzen) {
  Gefaerbt g(u"0123456789", nullptr);
  // With length 10, {-4, 6} is cut to {0, 2}, and {1, 3} then starts too early. Of the two at 6
  // the {6, 2} stays, {8, 0} is empty and {-9, 2} ends before the text. {9, INT32_MAX} shrinks to
  // {9, 1}, so its end must not be computed in 32 bits.
  const std::vector<CodeFarbAbschnitt> farben = {{6, 2, CodeArt::Typ},
                                                 {1, 3, CodeArt::Zahl},
                                                 {-4, 6, CodeArt::Makro},
                                                 {2, 1, CodeArt::Funktion},
                                                 {6, 1, CodeArt::Variable},
                                                 {8, 0, CodeArt::Typ},
                                                 {9, INT32_MAX, CodeArt::Kommentar},
                                                 {-9, 2, CodeArt::Typ}};
  g.H.SetzeFarben(farben, 10);
  EXPECT_EQ(g.H.Farben(), (std::vector<CodeFarbAbschnitt>{{0, 2, CodeArt::Makro},
                                                          {2, 1, CodeArt::Funktion},
                                                          {6, 2, CodeArt::Typ},
                                                          {9, 1, CodeArt::Kommentar}}));

  // The entries come in descending order. Cutting to 500000 before sorting would keep 100000 to
  // 599999; the last start of 499999 shows that sorting comes first.
  std::vector<CodeFarbAbschnitt> viele;
  for (int i = 599999; i >= 0; --i)
    viele.push_back({i, 1, CodeArt::Zahl});
  g.H.SetzeFarben(viele, 1000000);
  // An assertion that stops the test, because back() on an empty list would be undefined.
  ASSERT_EQ(g.H.Farben().size(), 500000u);
  EXPECT_EQ(g.H.Farben().back().Anfang, 499999);
}

TEST(CodeHervorhebung, FarbenWandern) {
  struct Fall {
    const char* Name;
    int Von, Bis;
    std::u16string_view Text;
    std::vector<CodeFarbAbschnitt> Danach;
  };
  // Die Abschnitte [2,4) und [6,8) in „0123456789“.
  const Fall faelle[] = {
      {"Einfügen direkt dahinter", 4, 4, u"x", {{7, 2, CodeArt::Zahl}}},
      {"Einfügen davor", 0, 0, u"xy", {{4, 2, CodeArt::Typ}, {8, 2, CodeArt::Zahl}}},
      {"Löschen bis an den Anfang", 4, 6, u"", {{2, 2, CodeArt::Typ}, {4, 2, CodeArt::Zahl}}},
      {"Löschen überlappend", 3, 5, u"", {{4, 2, CodeArt::Zahl}}},
      {"Ersetzen ab dem Ende", 4, 5, u"abc", {{2, 2, CodeArt::Typ}, {8, 2, CodeArt::Zahl}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Gefaerbt g(u"0123456789", nullptr);
    const std::vector<CodeFarbAbschnitt> farben = {{2, 2, CodeArt::Typ}, {6, 2, CodeArt::Zahl}};
    g.H.SetzeFarben(farben, 10);
    // The edit reaches the colours through the subscription in Gefaerbt. An insertion right at the
    // end of [2,4) drops that section, whereas a deletion or replacement starting there keeps it.
    // Sections behind the edit move by the difference in length: replacing one character with
    // three turns 6 into 8.
    g.Dokument.Ersetze(f.Von, f.Bis, f.Text);
    EXPECT_EQ(g.H.Farben(), f.Danach);
  }
}

TEST(CodeHervorhebung, ImEditor) {
  Codefenster c(u"ab /*\ncd\nef */ gh");
  CodeEditor& e = *c.Editor;
  auto s = std::make_shared<Blocksprache>();
  e.SetLanguage(s);
  c.Bild();
  EXPECT_EQ(e.GetLineTokens(1), (std::vector<CodeAbschnitt>{{0, 2, CodeArt::Kommentar}}));
  EXPECT_EQ(e.GetLineTokens(99),
            (std::vector<CodeAbschnitt>{{0, 5, CodeArt::Kommentar}, {6, 2, CodeArt::Bezeichner}}));
  const std::vector<CodeFarbAbschnitt> farben = {{1, 1, CodeArt::Variable}};
  e.SetSemanticTokens(farben);
  EXPECT_EQ(e.GetLineTokens(0),
            (std::vector<CodeAbschnitt>{
                {0, 1, CodeArt::Bezeichner}, {1, 1, CodeArt::Variable}, {3, 2, CodeArt::Kommentar}}));
  // Tippen verschiebt die Farben; ein neues Dokument zerlegt von vorn, die Farben bleiben.
  e.Document()->Ersetze(0, 0, u"x");
  EXPECT_EQ(e.Farbabschnitte(), (std::vector<CodeFarbAbschnitt>{{2, 1, CodeArt::Variable}}));
  e.SetDocument(std::make_shared<CodeDokument>(u"*/ a\nb"));
  EXPECT_EQ(e.ZustandVor(1), 0);
  EXPECT_EQ(e.Farbabschnitte().size(), 1u);
  e.SetLanguage(nullptr);
  // Without a language only the semantic colour is left.
  EXPECT_EQ(e.GetLineTokens(0), (std::vector<CodeAbschnitt>{{2, 1, CodeArt::Variable}}));
  // Derselbe Pinsel für denselben Wert.
  EXPECT_EQ(CodeEditor::Farbe(0xFF569CD6u).get(), CodeEditor::Farbe(0xFF569CD6u).get());
}

}  // namespace
}  // namespace velmor::ui::test
