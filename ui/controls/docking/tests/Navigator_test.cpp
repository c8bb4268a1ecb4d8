// Der Fensterwechsler über Tastenereignisse der Eingabeverwaltung eines Fensters: Öffnen nur mit
// Strg+Tab und mindestens zwei Inhalten, die Folge der zuletzt aktiven, Bewegen als Tabelle (Tab,
// Umschalt+Tab, Pfeile in und zwischen den Spalten), Schliessen mit und ohne Aktivieren, die Karte
// mit Rollen, Namen und Farben, die schwache Liste mit höchstens 1000 Einträgen.

#include <gtest/gtest.h>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

// Drives the window switcher with synthetic key and pointer events and compares its state with
// expected titles. Navigatorprobe builds a window around a DockManager, puts one group per letter
// into it and activates the letters in a given order. The tests then press Strg+Tab, move the
// selection and close the card by releasing Strg or in some other way. Titles are single letters,
// so an order of contents reads as one string such as "CBA". Events share the running time stamp
// Zeit, and layout runs around them so that the card can be read straight away.
constexpr auto kStrg = ModifierKeys::Control;
// The two flags are or-ed through their std::uint8_t values and cast back to the enum.
constexpr auto kStrgUmschalt = static_cast<ModifierKeys>(static_cast<std::uint8_t>(ModifierKeys::Control) |
                                                         static_cast<std::uint8_t>(ModifierKeys::Shift));

// Ein Fenster mit dem Verwalter als Inhalt; jeder Inhalt in einer eigenen Gruppe, im ersten ein
// Knopf, der den Fokus hält.
struct Navigatorprobe {
  static constexpr double kB = 800, kH = 600;
  Ref<DockManager> M = Neu<DockManager>();
  Ref<Fensterwurzel> W;
  std::unique_ptr<EingabeVerwaltung> V;
  // Holds strong references, so a content closed in a test stays alive until its entry is erased.
  std::map<char, Ref<DockContent>> C;
  Ref<Button> Knopf = Neu<Button>();
  std::int64_t Zeit = 1000;

  // An upper-case letter becomes a DockPane, a lower-case one a DockDocument. Letters in `inhalte`
  // must be distinct, since a repeated one would replace its entry in C. Those in `aktiviert` must
  // occur in `inhalte`, since C[t] would otherwise insert a null reference and pass it on.
  explicit Navigatorprobe(const std::string& inhalte, const std::string& aktiviert = "") {
    MitThema();
    W = Fensterwurzel::Erzeuge(M);
    V = std::make_unique<EingabeVerwaltung>(W);
    auto zeile = Neu<DockSplitPanel>();
    for (char t : inhalte) {
      Ref<DockContent> c = std::isupper(static_cast<unsigned char>(t))
                               ? Ref<DockContent>(Inhalt<DockPane>({t}))
                               : Ref<DockContent>(Inhalt<DockDocument>({t}));
      auto g = Neu<DockTabGroup>();
      g->SetIsDocumentGroup(!c->TypVon().IstEin(DockPane::KlassenTyp()));
      g->Contents().Add(c);
      zeile->FuegeHinzu(g);
      C[t] = c;
    }
    M->SetRoot(zeile);
    if (!inhalte.empty())
      C[inhalte[0]]->SetContent(Knopf);
    Layout();
    Knopf->Focus();
    // Whatever the focus change did, no content is active from here on. The activations then run
    // from left to right, so "ABC" leaves C active and the list of recent contents at CBA.
    M->SetActiveContent(nullptr);
    for (char t : aktiviert)
      M->SetActiveContent(C[t]);
  }

  void Layout() { LayoutManager::Aktualisiere(W.get(), kB, kH); }
  // Returns whether the input manager handled the event. The second layout gives a card that this
  // key has just opened its position and size before a test reads them.
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None, bool gedrueckt = true) {
    Layout();
    const bool r = V->Verarbeite(EingabeEreignis::Taste(gedrueckt, k, m, false, Zeit++));
    Layout();
    return r;
  }
  // Strg drücken und Tab (mit Umschalt rückwärts).
  bool Oeffne(bool rueckwaerts = false) {
    Taste(Key::LeftCtrl, kStrg);
    return Taste(Key::Tab, rueckwaerts ? kStrgUmschalt : kStrg);
  }
  // The release carries no modifier any more. This event ends the switch: an open card closes and
  // its selection becomes active.
  void LassStrg() { Taste(Key::LeftCtrl, ModifierKeys::None, false); }
  // Takes window coordinates. Only the result of the press is returned; the release follows so
  // that no button stays down for the next event.
  bool Druck(double x, double y) {
    Layout();
    const bool r = V->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus,
                                                         ZeigerTasten::Links, ZeigerTasten::Links,
                                                         ModifierKeys::None, Zeit++, x, y, 0.5f));
    V->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus,
                                          ZeigerTasten::Keine, ZeigerTasten::Links, ModifierKeys::None,
                                          Zeit++, x, y, 0.5f));
    Layout();
    return r;
  }
  // "-" stands for no selection, which keeps it distinct from the one-letter titles.
  std::string Wahl() const {
    const Ref<DockContent> c = M->NavigatorSelection();
    return c ? c->Title() : "-";
  }
  std::string Aktiv() const {
    const Ref<DockContent> a = M->ActiveContent();
    return a ? a->Title() : "-";
  }
  std::string Eintraege() const {
    std::string s;
    for (const Ref<DockContent>& c : M->NavigatorEintraege())
      s += c->Title();
    return s;
  }
  std::string Zuletzt() const {
    std::string s;
    for (const Ref<DockContent>& c : M->Zuletzt())
      s += c->Title();
    return s;
  }
  // Valid only while the card is open, because NavigatorKarte() is null after closing and is
  // dereferenced here without a check.
  Border& Karte() const { return static_cast<Border&>(*M->NavigatorKarte()->Child()); }
  // Column 0 holds the tool windows, column 1 the documents. Within a column, child 0 is the
  // heading, so the rows start at 1.
  StackPanel& Spalte(int i) const {
    auto& spalten = static_cast<StackPanel&>(*Karte().Child());
    return static_cast<StackPanel&>(*spalten.Children().Item(i));
  }
};

TEST(DockNavigator, BewegenAlsTabelle) {
  struct Fall {
    const char* Inhalte;
    const char* Aktiviert;
    bool Rueckwaerts;
    // t Tab, T Umschalt+Tab, l r u d die Pfeile.
    const char* Tasten;
    // Expected order of the entries across both columns, the most recently active first.
    const char* Eintraege;
    // Title expected to be selected after the last key, and active once Strg is released.
    const char* Soll;
  };
  // Opening forwards selects the second entry, backwards the last one. Tab wraps: from B in CBA,
  // "tt" goes to A and then to C. Arrows stop at the edges. Changing column keeps the row if
  // possible: from d, row 2 of "ed", Left lands on B, row 2 of "CBA". From A in row 3, Right falls
  // back to d, the last document.
  const Fall faelle[] = {
      {"ABC", "ABC", false, "", "CBA", "B"},
      {"ABC", "ABC", true, "", "CBA", "A"},
      // Nie aktivierte folgen den zuletzt aktiven in der Folge des Bereichs.
      {"ABDC", "AC", true, "", "CABD", "D"},
      {"ABC", "ABC", false, "t", "CBA", "A"},
      {"ABC", "ABC", false, "tt", "CBA", "C"},
      {"ABC", "ABC", true, "t", "CBA", "C"},
      {"ABC", "ABC", false, "TT", "CBA", "A"},
      // Spalten: Werkzeugfenster C B A, Dokumente e d.
      {"ABCde", "ABCde", false, "", "edCBA", "d"},
      {"ABCde", "ABCde", false, "l", "edCBA", "B"},
      {"ABCde", "ABCde", false, "ll", "edCBA", "B"},
      {"ABCde", "ABCde", false, "d", "edCBA", "d"},
      {"ABCde", "ABCde", false, "uu", "edCBA", "e"},
      {"ABCde", "ABCde", false, "ldd", "edCBA", "A"},
      {"ABCde", "ABCde", false, "lrr", "edCBA", "d"},
      {"ABCde", "ABCde", true, "r", "edCBA", "d"},
      {"ABC", "ABC", true, "r", "CBA", "A"},
      {"Ad", "Ad", false, "r", "dA", "d"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.Inhalte) + " " + f.Tasten + (f.Rueckwaerts ? " rückwärts" : ""));
    // A fresh probe per case keeps the activation order of one row out of the next.
    Navigatorprobe p(f.Inhalte, f.Aktiviert);
    EXPECT_TRUE(p.Oeffne(f.Rueckwaerts));
    ASSERT_TRUE(p.M->NavigatorOffen());
    EXPECT_EQ(p.Eintraege(), f.Eintraege);
    for (const char* t = f.Tasten; *t; ++t) {
      const Key k = *t == 't' || *t == 'T' ? Key::Tab
                    : *t == 'l'            ? Key::Left
                    : *t == 'r'            ? Key::Right
                    : *t == 'u'            ? Key::Up
                                           : Key::Down;
      EXPECT_TRUE(p.Taste(k, *t == 'T' ? kStrgUmschalt : kStrg));
    }
    EXPECT_EQ(p.Wahl(), f.Soll);
    // Loslassen von Strg zeigt und aktiviert die Wahl, die dann vorn in der Liste steht.
    p.LassStrg();
    EXPECT_FALSE(p.M->NavigatorOffen());
    EXPECT_EQ(p.M->NavigatorKarte(), nullptr);
    EXPECT_EQ(p.Aktiv(), f.Soll);
    // The first letter of Zuletzt() is the front of the list.
    EXPECT_EQ(p.Zuletzt().substr(0, 1), f.Soll);
  }
}

TEST(DockNavigator, OeffnetNurMitStrgTabUndZweiInhalten) {
  {
    Navigatorprobe p("A", "A");
    // With a single content there is nothing to switch to, so Tab is reported as not handled.
    EXPECT_FALSE(p.Oeffne());
    EXPECT_FALSE(p.M->NavigatorOffen());
  }
  Navigatorprobe p("AB", "AB");
  const ModifierKeys alt = static_cast<ModifierKeys>(static_cast<std::uint8_t>(kStrg) |
                                                     static_cast<std::uint8_t>(ModifierKeys::Alt));
  const ModifierKeys win = static_cast<ModifierKeys>(static_cast<std::uint8_t>(kStrg) |
                                                     static_cast<std::uint8_t>(ModifierKeys::Windows));
  for (ModifierKeys m : {alt, win, ModifierKeys::None, ModifierKeys::Shift}) {
    p.Taste(Key::Tab, m);
    EXPECT_FALSE(p.M->NavigatorOffen()) << static_cast<int>(m);
  }
  // Ohne Überlagerungsebene nie.
  auto lose = Neu<DockManager>();
  // Two contents would be enough for the switcher, which leaves the missing window as the reason
  // it stays closed.
  auto g = Neu<DockTabGroup>();
  g->Contents().Add(Inhalt("X"));
  g->Contents().Add(Inhalt("Y"));
  lose->SetRoot(g);
  lose->ShowNavigator(false);
  EXPECT_FALSE(lose->NavigatorOffen());
  EXPECT_EQ(lose->NavigatorSelection(), nullptr);
}

TEST(DockNavigator, SchliessenOhneAenderung) {
  Navigatorprobe p("ABC", "ABC");
  // Escape.
  p.Oeffne();
  // Strg is still held here, so the later release must not activate B, which was selected on
  // opening.
  EXPECT_TRUE(p.Taste(Key::Escape, kStrg));
  EXPECT_FALSE(p.M->NavigatorOffen());
  p.LassStrg();
  EXPECT_EQ(p.Aktiv(), "C");
  // Ein Druck neben die Karte.
  p.Oeffne();
  // The card is centred in the 800 by 600 window, so the corner point (2, 2) lies outside it.
  p.Druck(2, 2);
  EXPECT_FALSE(p.M->NavigatorOffen());
  p.LassStrg();
  EXPECT_EQ(p.Aktiv(), "C");
  EXPECT_EQ(p.Zuletzt(), "CBA");
  // Enter aktiviert, Tab ohne Strg bewegt weiter.
  p.Oeffne();
  // Opening selected B in CBA; this Tab moves on to A although its event carries no Strg.
  p.Taste(Key::Tab);
  EXPECT_EQ(p.Wahl(), "A");
  p.Taste(Key::Enter, kStrg);
  EXPECT_EQ(p.Aktiv(), "A");
}

TEST(DockNavigator, GeschlossenWaehrendDieKarteOffenIstKommtNichtWieder) {
  Navigatorprobe p("ABC", "ABC");
  p.Oeffne();
  ASSERT_EQ(p.Wahl(), "B");
  // B is the selected entry at this moment. The probe still owns it through C, so it outlives
  // Close() and releasing Strg could in principle show it again.
  EXPECT_TRUE(p.C['B']->Close());
  p.LassStrg();
  EXPECT_FALSE(p.M->NavigatorOffen());
  EXPECT_EQ(p.C['B']->Gruppe(), nullptr);
  EXPECT_FALSE(p.M->Gehoert(*p.C['B']));
}

TEST(DockNavigator, VerlaesstDerVerwalterDasFensterGehtDieKarte) {
  Navigatorprobe p("ABC", "ABC");
  p.Oeffne();
  ASSERT_TRUE(p.M->NavigatorOffen());
  p.W->LoeseInhalt();
  EXPECT_FALSE(p.M->NavigatorOffen());
  EXPECT_EQ(p.M->NavigatorKarte(), nullptr);
  EXPECT_TRUE(p.M->NavigatorEintraege().empty());
  // C was active before opening; the selected B must not take over when the card goes this way.
  EXPECT_EQ(p.Aktiv(), "C");
}

TEST(DockNavigator, DruckAufEineZeileAktiviertSie) {
  Navigatorprobe p("ABcd", "ABcd");
  p.Oeffne();
  const Border& zeile = static_cast<Border&>(*p.Spalte(1).Children().Item(2));  // c, die zweite Datei
  // Druck expects window coordinates. The rectangle starts at (0, 0) because the transform already
  // contains the offset of the row.
  const graphics::Rect r = Visual::Transformiere(
      zeile.LokalZuWurzel(), graphics::Rect{0, 0, zeile.Lage().Width, zeile.Lage().Height});
  p.Druck(r.X + r.Width / 2, r.Y + r.Height / 2);
  EXPECT_FALSE(p.M->NavigatorOffen());
  EXPECT_EQ(p.Aktiv(), "c");
}

TEST(DockNavigator, KarteMitRollenNamenUndFarben) {
  Navigatorprobe p("ABcd", "ABcd");
  p.Oeffne();
  Border& karte = p.Karte();
  EXPECT_EQ(karte.AutomationDaten().Rolle(), AutomationRolle::Dialog);
  EXPECT_EQ(karte.AutomationDaten().Name(), "Navigator");
  EXPECT_EQ(karte.CornerRadius(), (ui::CornerRadius{8, 8, 8, 8}));
  // Mittig im Fenster.
  const graphics::Rect r = Visual::Transformiere(
      karte.LokalZuWurzel(), graphics::Rect{0, 0, karte.Lage().Width, karte.Lage().Height});
  // A tolerance of 1 leaves room for rounding in the layout.
  EXPECT_NEAR(r.X + r.Width / 2, Navigatorprobe::kB / 2, 1);
  EXPECT_NEAR(r.Y + r.Height / 2, Navigatorprobe::kH / 2, 1);

  PinselRef hervor;
  ASSERT_TRUE(p.M->TryFindResource(&Klar::Farben::FlaecheUeber, hervor));
  const char* koepfe[] = {"Aktive Werkzeugfenster", "Aktive Dateien"};
  // Indexed by column and row. Activating A, B, c, d gives the order d c B A, and each column
  // keeps that order for its own kind.
  const char* titel[2][2] = {{"B", "A"}, {"d", "c"}};
  for (int s = 0; s < 2; ++s) {
    StackPanel& spalte = p.Spalte(s);
    ASSERT_EQ(spalte.Children().Count(), 3);
    EXPECT_EQ(static_cast<TextBlock&>(*spalte.Children().Item(0)).Text(), koepfe[s]);
    EXPECT_GE(spalte.Lage().Width, 180);
    for (int z = 0; z < 2; ++z) {
      auto& zeile = static_cast<Border&>(*spalte.Children().Item(z + 1));
      EXPECT_EQ(zeile.AutomationDaten().Rolle(), AutomationRolle::Listeneintrag);
      EXPECT_EQ(zeile.AutomationDaten().Name(), titel[s][z]);
      // Hervorgehoben ist der zweite Eintrag der Folge d c B A.
      const bool an = p.Wahl() == titel[s][z];
      EXPECT_EQ(zeile.AutomationDaten().Zustand(),
                an ? AutomationZustand::Ausgewaehlt : AutomationZustand::Keiner);
      if (an) {
        // Compares references: the selected row must use the very brush found in the resources,
        // not one of equal colour.
        EXPECT_EQ(zeile.Background(), hervor);
      } else {
        // Rows that are not selected still have a brush, but a fully transparent one. The null
        // check has to come before the cast and dereference.
        ASSERT_NE(zeile.Background(), nullptr);
        EXPECT_EQ(static_cast<const graphics::SolidColorBrush&>(*zeile.Background()).Color().A, 0);
      }
    }
  }
  // Jede Taste färbt neu.
  EXPECT_EQ(p.Wahl(), "c");
  // c is in row 2 of the documents, so Left goes to row 2 of the tool windows, which is A.
  p.Taste(Key::Left, kStrg);
  EXPECT_EQ(p.Wahl(), "A");
  EXPECT_EQ(static_cast<Border&>(*p.Spalte(0).Children().Item(2)).AutomationDaten().Zustand(),
            AutomationZustand::Ausgewaehlt);
  EXPECT_EQ(static_cast<Border&>(*p.Spalte(1).Children().Item(2)).AutomationDaten().Zustand(),
            AutomationZustand::Keiner);
}

TEST(DockNavigator, EntfernteInhalteUndDieGrenzeDerListe) {
  Navigatorprobe p("ABCd", "ABCd");
  // Ein geschlossener Inhalt steht nicht auf der Karte, und ein fallen gelassenes Dokument lebt
  // durch die Liste nicht weiter.
  Schwach<DockContent> d = p.C['d'];
  // After Close() the entry in C is the reference the test itself still holds. Once that is
  // erased, the weak d must have expired, which shows that the list of recent contents does not
  // own its entries.
  EXPECT_TRUE(p.C['d']->Close());
  // Unlike d, B stays alive through C, so its absence from the card comes from being closed, not
  // from having expired.
  EXPECT_TRUE(p.C['B']->Close());
  p.C.erase('d');
  EXPECT_TRUE(d.expired());
  p.Oeffne();
  EXPECT_EQ(p.Eintraege(), "CA");
  p.LassStrg();
  EXPECT_EQ(p.Aktiv(), "A");

  std::vector<Ref<DockContent>> viele;
  // One more than the limit of 1000. `viele` keeps all of them alive, so entries drop out because
  // of the limit: number 0 falls off the end and number 1 becomes the last.
  for (int i = 0; i < 1001; ++i) {
    viele.push_back(Inhalt(std::to_string(i)));
    p.M->Merke(viele.back());
  }
  // A null reference is ignored; otherwise it would be at the front or push out number 1.
  p.M->Merke(nullptr);
  const std::vector<Ref<DockContent>> liste = p.M->Zuletzt();
  ASSERT_EQ(liste.size(), 1000u);
  EXPECT_EQ(liste.front(), viele.back());
  EXPECT_EQ(liste.back(), viele[1]);
  // Wieder gemerkt rückt nach vorn, ohne doppelt zu stehen.
  p.M->Merke(viele[500]);
  EXPECT_EQ(p.M->Zuletzt().front(), viele[500]);
  EXPECT_EQ(p.M->Zuletzt().size(), 1000u);
}

}  // namespace
}  // namespace velmor::ui::test
