// Faltung und Zeilenmarken des Code-Editors über die Eingabeverwaltung eines Headless-Fensters: die
// verborgenen Bereiche als Tabelle, die Faltbefehle (Strg+M-Akkorde), das Öffnen um das Caret, das
// Überspringen mit den Pfeilen, Faltungen bei Änderungen, Fehler des Anbieters; Zeilenmarken, die mit
// dem Text wandern, LinesShifted und RevealLine.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// Drives the editor of a headless window with keys and direct calls, and compares folds, hidden
// lines and line markers with expected values. Faltfenster gives the editor a language whose fold
// ranges a test can swap; from these come the range list, the set of folded first lines and the
// hidden spans. Markenfenster records what LinesShifted reports, so markers and reports can be
// checked after the same edit. Text, caret and folds live in the window, so the steps inside a
// test build on one another. Line numbers count from 0.
constexpr auto kStrg = ModifierKeys::Control;

std::u16string Zeilen(int n) {
  std::u16string text;
  for (int i = 0; i < n; ++i) {
    if (i > 0)
      text += u'\n';
    text += u"z" + base::Utf8ZuUtf16(std::to_string(i));
  }
  return text;
}

using Paare = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Sprache is shared with the editor, so a test can replace its Bereiche later and the editor's
// next query sees the new ranges.
struct Faltfenster : Codefenster {
  explicit Faltfenster(std::vector<CodeFaltbereich> bereiche, int zeilen = 12)
      : Codefenster(Zeilen(zeilen), 400, 300), Sprache(std::make_shared<Faltsprache>()) {
    // The ranges are filled in before SetLanguage, so even a query made while the language is
    // being set finds them.
    Sprache->Bereiche = std::move(bereiche);
    Editor->SetLanguage(Sprache);
    EXPECT_TRUE(Editor->Focus());
    Bild();
  }
  void Caret(int zeile, int spalte = 0) {
    const int s = Dokument().ZeilenAnfang(zeile) + spalte;
    // Start and end are the same offset, which gives a bare caret with no selection.
    Editor->Waehle(s, s, true);
    Bild();
  }
  int CaretZeile() const { return Dokument().ZeileVon(Dokument().Puffer().Caret()); }
  std::shared_ptr<Faltsprache> Sprache;
};

TEST(CodeVerborgen, BereicheUndReihen) {
  struct Fall {
    const char* Name;
    std::vector<CodeFaltbereich> Gefaltet;
    Paare Soll;
  };
  const Fall faelle[] = {
      {"verschachtelt", {{2, 10}, {4, 6}}, {{3, 10}}},
      {"getrennt durch eine sichtbare Zeile", {{2, 4}, {5, 8}}, {{3, 4}, {6, 8}}},
      {"angrenzend", {{2, 4}, {4, 8}}, {{3, 8}}},
      {"überlappend", {{1, 5}, {3, 9}}, {{2, 9}}},
      {"ungeordnet", {{5, 8}, {2, 4}}, {{3, 4}, {6, 8}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    CodeVerborgen v;
    std::vector<CodeFaltbereich> sortiert = f.Gefaltet;
    // Setze is given ranges ordered by first line; the unordered case therefore gets its order
    // here. The stable sort keeps ranges with the same first line in their given order.
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const auto& a, const auto& b) { return a.ErsteZeile < b.ErsteZeile; });
    v.Setze(sortiert);
    EXPECT_EQ(v.Bereiche(), f.Soll);
    // Zeile → Reihe → Zeile für jede sichtbare Zeile; verborgene liegen in der Reihe darüber.
    for (int z = 0; z < 14; ++z) {
      const int r = v.ReiheVon(z);
      if (v.Verborgen(z)) {
        EXPECT_FALSE(v.Verborgen(v.ZeileVon(r)));
        EXPECT_LT(v.ZeileVon(r), z);
      } else {
        EXPECT_EQ(v.ZeileVon(r), z);
      }
    }
  }
  CodeVerborgen v;
  const std::vector<CodeFaltbereich> b = {{2, 4}, {6, 8}};
  v.Setze(b);
  EXPECT_EQ(v.Reihen(12), 8);
  EXPECT_EQ(v.Reihen(7), 5) << "nur verborgene Zeilen vor dem Ende zählen";
  EXPECT_EQ(v.ZeileVon(20), 24) << "Reihen hinter dem Ende geben Zeilen dahinter";
  EXPECT_EQ(v.Suche(7), 1);
  EXPECT_EQ(v.Suche(5), -1);
}

TEST(CodeFaltung, BefehleUndCaret) {
  Faltfenster c({{2, 10}, {4, 6}, {2, 5}, {7, 30}, {-1, 3}, {8, 8}});
  CodeEditor& e = *c.Editor;
  e.Bereiche();
  EXPECT_EQ(e.Faltbereichsliste, (std::vector<CodeFaltbereich>{{2, 10}, {4, 6}}))
      << "ungültige fallen, je erster Zeile der längste";

  // Strg+M Strg+M faltet den innersten Bereich um das Caret und setzt es an den Anfang.
  c.Caret(5, 1);
  c.Taste(Key::M, kStrg);
  c.Taste(Key::M, kStrg);
  EXPECT_EQ(e.GefalteteZeilen, (std::set<std::int32_t>{4}));
  EXPECT_EQ(c.Auswahl(), std::make_pair(c.Dokument().ZeilenAnfang(4), c.Dokument().ZeilenAnfang(4)));
  // Noch einmal faltet den äusseren; die inneren Zeilen bleiben nach dem Öffnen des äusseren verborgen.
  c.Caret(3);
  c.Taste(Key::M, kStrg);
  c.Taste(Key::M, kStrg);
  EXPECT_EQ(e.Verborgen.Bereiche(), (Paare{{3, 10}}));
  EXPECT_EQ(c.CaretZeile(), 2);
  c.Taste(Key::M, kStrg);
  c.Taste(Key::M, kStrg);
  EXPECT_EQ(e.Verborgen.Bereiche(), (Paare{{5, 6}})) << "das Caret auf der gefalteten Zeile öffnet sie";

  // Alle umschalten: einige gefaltet -> alle; noch einmal -> keine.
  c.Taste(Key::M, kStrg);
  c.Taste(Key::L, kStrg);
  EXPECT_EQ(e.GefalteteZeilen, (std::set<std::int32_t>{2, 4}));
  c.Taste(Key::M, kStrg);
  c.Taste(Key::L, kStrg);
  EXPECT_TRUE(e.GefalteteZeilen.empty());

  // Rechts und links über einen gefalteten Bereich, ohne ihn zu öffnen.
  e.SetzeFaltung(4, true);
  c.Caret(4, 2);
  c.Taste(Key::Right);
  EXPECT_EQ(c.CaretZeile(), 7) << "hinter dem Bereich";
  EXPECT_EQ(c.Dokument().Puffer().Caret(), c.Dokument().ZeilenAnfang(7));
  c.Taste(Key::Left);
  EXPECT_EQ(c.Dokument().Puffer().Caret(), c.Dokument().ZeilenEnde(4));
  EXPECT_EQ(e.GefalteteZeilen, (std::set<std::int32_t>{4}));

  // Zu einer Zeile im gefalteten Bereich springen öffnet ihn.
  e.GoToLine(5);
  EXPECT_TRUE(e.GefalteteZeilen.empty());
  EXPECT_EQ(c.CaretZeile(), 5);
  e.SetzeFaltung(3, true);
  EXPECT_TRUE(e.GefalteteZeilen.empty()) << "auf Zeile 3 beginnt kein Bereich";
}

TEST(CodeFaltung, FaltungenWandernMitDemText) {
  Faltfenster c({{4, 6}});
  CodeEditor& e = *c.Editor;
  e.SetzeFaltung(4, true);
  // Zwei Zeilen darüber eingefügt: die Faltung wandert mit; die Sprache liefert den Bereich neu.
  c.Sprache->Bereiche = {{6, 8}};
  c.Dokument().Ersetze(0, 0, u"a\nb\n");
  e.Bereiche();
  EXPECT_EQ(e.GefalteteZeilen, (std::set<std::int32_t>{6}));
  EXPECT_EQ(e.Verborgen.Bereiche(), (Paare{{7, 8}}));
  // Die erste Zeile des Bereichs samt dem Umbruch davor gelöscht: die Faltung geht.
  const CodeDokument& d = c.Dokument();
  c.Sprache->Bereiche = {{5, 7}};
  c.Dokument().Ersetze(d.ZeilenEnde(5), d.ZeilenEnde(6), u"");
  EXPECT_TRUE(e.GefalteteZeilen.empty());
  // Eine Sprache ohne Faltung: die Befehle tun nichts.
  e.SetLanguage(std::make_shared<Schlichtsprache>());
  c.Caret(1);
  c.Taste(Key::M, kStrg);
  c.Taste(Key::L, kStrg);
  EXPECT_TRUE(e.GefalteteZeilen.empty());
  EXPECT_TRUE(e.Faltbereichsliste.empty());
}

TEST(CodeFaltung, FehlerDesAnbieters) {
  // Adds a range before it throws, so the test can tell whether a half-filled result is discarded.
  // Aufrufe shows how often the provider was really asked.
  class Werfend final : public ICodeSprache, public ICodeFaltung {
   public:
    int Aufrufe = 0;
    std::int32_t Zerlege(std::u16string_view, std::int32_t z, std::vector<CodeAbschnitt>&) override {
      return z;
    }
    void Faltbereiche(const CodeDokument*, std::vector<CodeFaltbereich>* ziel) override {
      ++Aufrufe;
      ziel->push_back({0, 2});
      throw std::runtime_error("kaputt");
    }
  };
  Fehlersenke senke;
  auto sprache = std::make_shared<Werfend>();
  Codefenster c(Zeilen(5));
  c.Editor->SetLanguage(sprache);
  // Both calls need the ranges, yet the failed query counts as the answer for this text: one call,
  // one report.
  c.Editor->ToggleAllFolds();
  c.Editor->ToggleAllFolds();
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"kaputt"});
  EXPECT_EQ(sprache->Aufrufe, 1) << "bis zum nächsten Textstand nicht noch einmal";
  EXPECT_TRUE(c.Editor->Faltbereichsliste.empty());
  c.Dokument().Ersetze(0, 0, u"x");
  c.Editor->Bereiche();
  EXPECT_EQ(sprache->Aufrufe, 2);
  // Nimmt der Bericht den Fehler nicht, fliegt er weiter.
  senke.Behandle(false);
  // Without a new edit the provider would not be asked again and nothing could be thrown.
  c.Dokument().Ersetze(0, 0, u"x");
  EXPECT_THROW(c.Editor->Bereiche(), std::runtime_error);
}

// ---- Zeilenmarken ----

struct Markenfenster : Codefenster {
  Markenfenster() : Codefenster(Zeilen(12)) {
    EXPECT_TRUE(Editor->Focus());
    // The handler captures this, so the window must stay where it was built. Members are destroyed
    // in reverse order: abo goes before the vector the handler writes to.
    abo = Editor->LinesShifted.Abonniere(
        [this](CodeEditor&, const CodeZeilenVerschiebung& v) { Verschiebungen.push_back(v); });
  }
  void Caret(int zeile, int spalte) {
    const int s = Dokument().ZeilenAnfang(zeile) + spalte;
    Editor->Waehle(s, s, true);
  }
  std::vector<CodeZeilenVerschiebung> Verschiebungen;
  base::Abonnement abo;
};

TEST(CodeMarken, SetzenFiltert) {
  Markenfenster c;
  const std::vector<std::optional<CodeZeilenmarke>> marken = {
      CodeZeilenmarke{1, CodeMarkenArt::Haltepunkt}, std::nullopt,
      CodeZeilenmarke{-1, CodeMarkenArt::Ausfuehrung}, CodeZeilenmarke{40, CodeMarkenArt::Aufrufer}};
  c.Editor->SetLineMarkers(marken);
  EXPECT_EQ(c.Editor->LineMarkers(),
            (std::vector<CodeZeilenmarke>{{1, CodeMarkenArt::Haltepunkt}, {40, CodeMarkenArt::Aufrufer}}));
  c.Bild();
}

TEST(CodeMarken, WandernMitDemText) {
  using Marken = std::vector<CodeZeilenmarke>;
  constexpr auto H = CodeMarkenArt::Haltepunkt;
  struct Fall {
    const char* Name;
    Marken Start;
    std::function<void(Markenfenster&)> Tu;
    Marken Soll;
    std::vector<CodeZeilenVerschiebung> SollVerschiebungen;
  };
  const Marken vier = {{2, H}, {3, H}, {5, H}, {7, H}, {10, H}};
  const Fall faelle[] = {
      {"Enter am Zeilenanfang schiebt die Marke mit",
       vier,
       [](Markenfenster& c) {
         c.Caret(3, 0);
         c.Taste(Key::Enter);
       },
       {{2, H}, {4, H}, {6, H}, {8, H}, {11, H}},
       {{3, 1}}},
      {"Enter mitten in der Zeile",
       vier,
       [](Markenfenster& c) {
         c.Caret(3, 1);
         c.Taste(Key::Enter);
       },
       {{2, H}, {3, H}, {6, H}, {8, H}, {11, H}},
       {{4, 1}}},
      {"Enter am Zeilenende",
       vier,
       [](Markenfenster& c) {
         c.Caret(3, 2);
         c.Taste(Key::Enter);
       },
       {{2, H}, {3, H}, {6, H}, {8, H}, {11, H}},
       {{4, 1}}},
      {"zwei Umbrüche gelöscht",
       {{2, H}, {5, H}, {6, H}, {7, H}, {9, H}},
       [](Markenfenster& c) {
         const CodeDokument& d = c.Dokument();
         c.Dokument().Ersetze(d.ZeilenAnfang(5), d.ZeilenAnfang(7), u"");
       },
       {{2, H}, {5, H}, {7, H}},
       {{6, -2}}},
      {"Tippen in einer Zeile",
       vier,
       [](Markenfenster& c) {
         c.Caret(3, 1);
         // No break is inserted, so no marker moves and no report is sent at all.
         c.Tippe(u"abc");
       },
       {{2, H}, {3, H}, {5, H}, {7, H}, {10, H}},
       {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Markenfenster c;
    c.Editor->SetLineMarkers(f.Start);
    f.Tu(c);
    EXPECT_EQ(c.Editor->LineMarkers(), f.Soll);
    EXPECT_EQ(c.Verschiebungen, f.SollVerschiebungen);
  }
  // Auch ohne Marken meldet der Editor die Verschiebung.
  Markenfenster c;
  c.Caret(0, 0);
  c.Taste(Key::Enter);
  EXPECT_EQ(c.Verschiebungen, (std::vector<CodeZeilenVerschiebung>{{0, 1}}));
}

TEST(CodeMarken, RevealLine) {
  std::u16string text = Zeilen(100);
  Codefenster c(text, 400, 200);
  CodeAnsicht& a = c.Ansicht();
  c.Editor->ScrollToLine(20);
  c.Bild();
  // Both values are read before the first RevealLine, since the later calls move the view.
  const int f = a.ErsteZeile(), l = a.LetzteZeile();
  ASSERT_EQ(f, 20);
  const int caret = c.Dokument().Puffer().Caret();
  c.Editor->RevealLine(f + 2);
  c.Bild();
  EXPECT_EQ(a.ErsteZeile(), f) << "mitten im Bild: nichts";
  c.Editor->RevealLine(f);
  c.Bild();
  EXPECT_EQ(a.ErsteZeile(), f - (l - f) / 2) << "die erste sichtbare Zeile kommt in die Mitte";
  // The line lies far behind the last one, 99; the view stops at the end of the text.
  c.Editor->RevealLine(1000);
  c.Bild();
  EXPECT_GT(a.LetzteZeile(), 95);
  EXPECT_EQ(c.Dokument().Puffer().Caret(), caret) << "das Caret bleibt";
}

}  // namespace
}  // namespace velmor::ui::test
