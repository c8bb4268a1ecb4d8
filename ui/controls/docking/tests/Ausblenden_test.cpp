// Ausgeblendete Werkzeugfenster im Testfenster: der nächste Rand als Tabelle, die Grösse nie
// angeordneter Gruppen, die Lücke zwischen Einträgen eines Rands, Klicks auf die Reiter, das
// Ausfahren über gesteuerte Bilder und sofort bei reduzierter Bewegung, Drücke innen, auf dem
// Reiter und daneben, Restore eines Eintrags aus drei Fenstern, das letzte Fenster geschlossen oder
// abgehoben, Titel, die erst beim nächsten Aufbau ankommen, und der Peer eines Reiters.

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockAutoHideTab.h"
#include "ui/controls/docking/DockEbenen.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Animation.h"
#include "ui/core/AutomationDaten.h"

namespace velmor::ui::test {
namespace {

struct Randprobe {
  Baukasten B{800, 600};
  Ref<DockManager> M = Neu<DockManager>();
  Ref<DockDocument> Dok = Inhalt<DockDocument>("dok");

  Randprobe() {
    MitThema();
    B.Lege(M, 0, 0, 800, 600);
    B.Fenster->Eingabe();
    M->Show(Dok);
  }
  // Zeigt die Fenster als eine Gruppe an der Seite.
  Ref<DockTabGroup> Gruppe(std::initializer_list<const char*> titel, Dock seite) {
    Ref<DockTabGroup> g;
    for (const char* t : titel) {
      auto p = Inhalt<DockPane>(t);
      if (!g) {
        M->Show(p, seite);
        g = p->Gruppe();
      } else {
        g->Contents().Add(p);
      }
    }
    B.Layout();
    return g;
  }
  Ref<DockPane> Pane(const std::string& titel) const {
    for (const Ref<DockContent>& c : M->Contents())
      if (c->Title() == titel)
        return std::static_pointer_cast<DockPane>(c);
    return nullptr;
  }
  Ref<DockAutoHideTab> Reiter(const std::string& titel) const {
    for (const Ref<DockAutoHideTab>& r : M->RandReiter())
      if (r->Pane()->Title() == titel)
        return r;
    return nullptr;
  }
  void Klick(const Visual& v) {
    B.Layout();
    const graphics::Rect r = M->LageIn(v);
    B.Drueck(r.X + r.Width / 2, r.Y + r.Height / 2);
    B.Lass(r.X + r.Width / 2, r.Y + r.Height / 2);
  }
  std::string Gezeigt() const { return M->GezeigterInhalt() ? M->GezeigterInhalt()->Title() : "-"; }
};

TEST(Ausblenden, NaechsterRand) {
  struct Fall {
    graphics::Rect Lage;
    Dock Rand;
  } faelle[] = {
      {{350, 250, 100, 100}, Dock::Left},   // mittig
      {{550, 400, 100, 100}, Dock::Right},  // |dx| = |dy| rechts unten
      {{150, 100, 100, 100}, Dock::Left},   // |dx| = |dy| links oben
      {{350, 0, 100, 100}, Dock::Top},     {{350, 500, 100, 100}, Dock::Bottom},
      {{700, 250, 100, 100}, Dock::Right}, {{0, 0, 800, 100}, Dock::Top},
  };
  for (const Fall& f : faelle) {
    Randprobe p;
    // Eine leere Werkzeuggruppe fällt zusammen: sie bekommt einen Inhalt.
    auto g = Neu<DockTabGroup>();
    g->Contents().Add(Inhalt("X"));
    p.B.Lege(g, f.Lage.X, f.Lage.Y, f.Lage.Width, f.Lage.Height);
    EXPECT_EQ(p.M->NaechsterRand(*g), f.Rand) << f.Lage.X << "," << f.Lage.Y;
  }
}

TEST(Ausblenden, GroesseUndFehler) {
  Randprobe p;
  // Nie angeordnet: die Grösse einer neuen Seitengruppe.
  auto roh = Inhalt<DockPane>("R");
  p.M->Show(roh, Dock::Top);
  p.M->AutoHide(*roh->Gruppe());
  ASSERT_EQ(p.M->Verstecke().size(), 1u);
  EXPECT_EQ(p.M->Verstecke()[0].Groesse, 250);
  EXPECT_EQ(p.M->Verstecke()[0].Seite, Dock::Left);
  // Angeordnet unten: die Höhe der Gruppe.
  auto unten = p.Gruppe({"U"}, Dock::Bottom);
  const double hoehe = unten->Lage().Height;
  p.M->AutoHide(*unten);
  EXPECT_EQ(p.M->Verstecke()[1].Seite, Dock::Bottom);
  EXPECT_EQ(p.M->Verstecke()[1].Groesse, hoehe);
  EXPECT_EQ(p.Pane("U")->VersteckManager().get(), p.M.get());
  EXPECT_TRUE(p.M->Gehoert(*p.Pane("U")));

  try {
    p.M->AutoHide(*p.Dok->Gruppe());
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.Meldung(), "Der Dokumentbereich lässt sich nicht ausblenden.");
  }
  auto fremd = Neu<DockTabGroup>();
  try {
    p.M->AutoHide(*fremd);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.Meldung(), "Die Gruppe steht nicht in diesem Andock-Bereich.");
  }
  p.M->AutoHide(*unten);  // leer: nichts
  EXPECT_EQ(p.M->Verstecke().size(), 2u);
  EXPECT_THROW(p.M->Restore(nullptr), base::ArgumentNullFehler);
  try {
    p.M->Restore(Inhalt<DockPane>("X"));
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_EQ(e.Meldung(), "„X“ ist nicht ausgeblendet.");
  }
}

TEST(Ausblenden, LueckeZwischenEintraegen) {
  Randprobe p;
  auto a = p.Gruppe({"A", "B"}, Dock::Left);
  p.M->AutoHide(*a);
  auto c = p.Gruppe({"C"}, Dock::Left);
  p.M->AutoHide(*c);
  auto links = p.M->GetTemplateChild<Panel>("PART_LeisteLinks");
  ASSERT_TRUE(links);
  ASSERT_EQ(links->Children().Count(), 3);
  EXPECT_EQ(p.Reiter("A")->Margin().Top, 0);
  EXPECT_EQ(p.Reiter("B")->Margin().Top, 0);
  EXPECT_EQ(p.Reiter("C")->Margin().Top, 12);
  EXPECT_EQ(links->Visibility(), Visibility::Visible);
  EXPECT_EQ(p.M->GetTemplateChild<Panel>("PART_LeisteRechts")->Visibility(), Visibility::Collapsed);
  // Der leere Stil des Themas lässt die eigene Vorlage stehen.
  for (const Ref<Theme>& t : {Klar::Hell(), Klar::Dunkel()}) {
    const Ref<Style> stil = t->StilFuer(&DockAutoHideTab::KlassenTyp());
    ASSERT_TRUE(stil);
    EXPECT_EQ(stil->TargetType(), &DockAutoHideTab::KlassenTyp());
  }
  auto text = p.Reiter("A")->GetTemplateChild<TextBlock>("PART_Text");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "A");
  // Ein neuer Aufbau behält die Reiter.
  const Ref<DockAutoHideTab> vorher = p.Reiter("A");
  p.M->BaueLeisten();
  EXPECT_EQ(p.Reiter("A"), vorher);
}

TEST(Ausblenden, ReiterKlicksUndDruecke) {
  Randprobe p;
  Bewegung::SetReduziert(p.M.get(), true);
  auto g = p.Gruppe({"A", "B"}, Dock::Left);
  p.M->AutoHide(*g);
  p.Klick(*p.Reiter("A"));
  EXPECT_EQ(p.Gezeigt(), "A");
  EXPECT_TRUE(p.Reiter("A")->IsShown());
  EXPECT_EQ(p.M->ActiveContent(), p.Pane("A"));
  EXPECT_EQ(p.M->Ausklapper()->Visibility(), Visibility::Visible);
  // Ein Druck im ausgefahrenen Fenster lässt es stehen.
  p.Klick(*p.M->Ausklapper());
  EXPECT_EQ(p.Gezeigt(), "A");
  // Der andere Reiter tauscht das Fenster.
  p.Klick(*p.Reiter("B"));
  EXPECT_EQ(p.Gezeigt(), "B");
  EXPECT_FALSE(p.Reiter("A")->IsShown());
  // Der eigene Reiter fährt es ein.
  p.Klick(*p.Reiter("B"));
  EXPECT_EQ(p.Gezeigt(), "-");
  EXPECT_EQ(p.M->Ausklapper()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(p.M->ActiveContent(), p.Dok);
  // Daneben gedrückt fährt es ein; der Druck erreicht trotzdem sein Ziel.
  p.M->SetActiveContent(p.Pane("A"));
  EXPECT_EQ(p.Gezeigt(), "A");
  p.B.Drueck(700, 300);
  p.B.Lass(700, 300);
  EXPECT_EQ(p.Gezeigt(), "-");
  EXPECT_EQ(p.M->ActiveContent(), p.Dok);
  // Noch jenseits der Kante liegt das Fenster nicht über dem Streifen.
  Bewegung::SetReduziert(p.M.get(), false);
  p.M->FahreAus(*p.Pane("A"));
  EXPECT_EQ(p.M->Ausklappebene()->Fortschritt(), 0);
  p.Klick(*p.Reiter("B"));
  EXPECT_EQ(p.Gezeigt(), "B");
}

TEST(Ausblenden, AusfahrenUeberBilder) {
  Randprobe p;
  auto g = p.Gruppe({"A"}, Dock::Right);
  const double breite = g->Lage().Width;
  p.M->AutoHide(*g);
  const auto& ebene = p.M->Ausklappebene();
  ASSERT_TRUE(ebene);
  p.M->FahreAus(*p.Pane("A"));
  EXPECT_TRUE(ebene->Laeuft());
  EXPECT_EQ(ebene->Fortschritt(), 0);
  auto& eingabe = p.B.Fenster->Eingabe();
  EXPECT_TRUE(eingabe.Takt(1000));  // erstes Bild: nur der Anfang
  EXPECT_EQ(ebene->Fortschritt(), 0);
  EXPECT_TRUE(eingabe.Takt(1075));
  EXPECT_DOUBLE_EQ(ebene->Fortschritt(), 1 - 0.125);
  p.B.Layout();
  const double rechts = ebene->Lage().Width - breite;
  EXPECT_NEAR(p.M->Ausklapper()->Lage().X, rechts + breite * 0.125, 1);
  eingabe.Takt(1150);
  EXPECT_EQ(ebene->Fortschritt(), 1);
  EXPECT_FALSE(ebene->Laeuft());
  p.B.Layout();
  EXPECT_NEAR(p.M->Ausklapper()->Lage().X, rechts, 1);

  // Reduzierte Bewegung: sofort ganz draussen.
  p.M->FahreEin();
  Bewegung::SetReduziert(p.M.get(), true);
  p.M->FahreAus(*p.Pane("A"));
  EXPECT_EQ(ebene->Fortschritt(), 1);
  EXPECT_FALSE(ebene->Laeuft());
}

TEST(Ausblenden, OhneFensterSofort) {
  MitThema();
  auto m = Neu<DockManager>();
  auto a = Inhalt<DockPane>("A");
  m->Show(a, Dock::Left);
  m->AutoHide(*a->Gruppe());
  m->FahreAus(*a);
  EXPECT_EQ(m->GezeigterInhalt(), a);
  EXPECT_EQ(m->Ausklappebene()->Fortschritt(), 1);
}

TEST(Ausblenden, RestoreDesGanzenEintrags) {
  Randprobe p;
  auto g = p.Gruppe({"A", "B", "C"}, Dock::Left);
  g->SetSelectedContent(p.Pane("B"));
  p.M->AutoHide(*g);
  EXPECT_EQ(g->Contents().Count(), 0);
  EXPECT_EQ(p.M->Verstecke()[0].Gewaehlt, p.Pane("B"));
  p.M->FahreAus(*p.Pane("C"));
  p.M->Restore(p.Pane("A"));
  EXPECT_EQ(Reihe(*g), "ABC");
  EXPECT_EQ(g->SelectedContent(), p.Pane("C"));
  EXPECT_EQ(p.Gezeigt(), "-");
  EXPECT_TRUE(p.M->Verstecke().empty());
  EXPECT_TRUE(p.M->RandReiter().empty());
  EXPECT_FALSE(p.Pane("A")->VersteckManager());

  // Hat die Gruppe den Baum verlassen, entsteht eine neue am Rand mit der Grösse des Eintrags.
  p.M->AutoHide(*g);
  p.M->Entferne(g);
  p.M->Restore(p.Pane("B"));
  const Ref<DockTabGroup> neu = p.Pane("B")->Gruppe();
  ASSERT_TRUE(neu);
  EXPECT_NE(neu, g);
  EXPECT_EQ(Reihe(*neu), "ABC");
  EXPECT_FALSE(DockSplitPanel::GetLength(neu.get()).IsStar());
  EXPECT_EQ(DockSplitPanel::GetLength(neu.get()).Value(), 250);
}

TEST(Ausblenden, LetztesFensterGeschlossenOderAbgehoben) {
  Randprobe p;
  auto g = p.Gruppe({"A", "B"}, Dock::Left);
  p.M->AutoHide(*g);
  p.M->FahreAus(*p.Pane("A"));
  const Ref<DockPane> a = p.Pane("A");
  EXPECT_TRUE(a->Close());
  EXPECT_EQ(p.Gezeigt(), "-");
  EXPECT_EQ(p.M->ActiveContent(), p.Dok);
  ASSERT_EQ(p.M->Verstecke().size(), 1u);
  EXPECT_EQ(p.M->Verstecke()[0].Inhalte.size(), 1u);
  const Ref<DockPane> b = p.Pane("B");
  p.M->Float(b);
  EXPECT_TRUE(p.M->Verstecke().empty());
  EXPECT_TRUE(p.M->RandReiter().empty());
  EXPECT_EQ(p.M->GetTemplateChild<Panel>("PART_LeisteLinks")->Visibility(), Visibility::Collapsed);
  EXPECT_TRUE(b->Gruppe() && b->Gruppe()->IsFloating());
}

TEST(Ausblenden, TitelKommenSpaeter) {
  Randprobe p;
  auto g = p.Gruppe({"A"}, Dock::Left);
  p.M->AutoHide(*g);
  p.B.Layout();
  auto text = p.Reiter("A")->GetTemplateChild<TextBlock>("PART_Text");
  ASSERT_TRUE(text);
  p.Pane("A")->SetTitle("Neu");
  EXPECT_EQ(text->Text(), "A");
  p.M->BaueLeisten();
  EXPECT_EQ(text->Text(), "Neu");
  EXPECT_EQ(p.Reiter("Neu")->AutomationDaten().Name(), "Neu");
  // Schliessknopf nur für Fenster, die schliessen dürfen.
  p.Pane("Neu")->SetCanClose(false);
  p.M->FahreAus(*p.Pane("Neu"));
  EXPECT_EQ(p.M->GetTemplateChild<Button>("PART_AusklappSchliessen")->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(p.M->GetTemplateChild<TextBlock>("PART_AusklappTitel")->Text(), "Neu");
}

// Der Peer eines Reiters klappt auf und zu wie ein Klick, nur in die verlangte Richtung; ein
// gesperrter Reiter lehnt das Aufklappen ab.
TEST(Ausblenden, PeerDesReiters) {
  Randprobe p;
  Bewegung::SetReduziert(p.M.get(), true);
  p.M->AutoHide(*p.Gruppe({"A", "B"}, Dock::Left));
  const auto peer = std::dynamic_pointer_cast<DockAutoHideTabAutomationPeer>(
      UIElementAutomationPeer::CreatePeerForElement(p.Reiter("A").get()));
  ASSERT_TRUE(peer);
  const auto muster =
      std::dynamic_pointer_cast<IExpandCollapseProvider>(peer->GetPattern(PatternInterface::ExpandCollapse));
  ASSERT_TRUE(muster);
  EXPECT_EQ(muster->ExpandCollapseState(), ExpandCollapseState::Collapsed);
  muster->Collapse();
  EXPECT_EQ(p.Gezeigt(), "-");
  for (int i = 0; i < 2; ++i) {
    muster->Expand();
    EXPECT_EQ(p.Gezeigt(), "A");
  }
  EXPECT_EQ(muster->ExpandCollapseState(), ExpandCollapseState::Expanded);
  EXPECT_TRUE(Enthaelt(p.Reiter("A")->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt));
  // Ein anderes Fenster ausgefahren: dieser Reiter ist zu, Zuklappen lässt das andere stehen.
  p.M->FahreAus(*p.Pane("B"));
  EXPECT_EQ(muster->ExpandCollapseState(), ExpandCollapseState::Collapsed);
  EXPECT_FALSE(Enthaelt(p.Reiter("A")->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt));
  muster->Collapse();
  EXPECT_EQ(p.Gezeigt(), "B");
  p.Reiter("A")->SetIsEnabled(false);
  EXPECT_THROW(muster->Expand(), ElementNotEnabledException);
  EXPECT_EQ(p.Gezeigt(), "B");
}

}  // namespace
}  // namespace velmor::ui::test
