// Die Peers der Chips, der Chipgruppe, des Segmentfelds und der Kontrollkästchenliste an den
// echten Steuerelementen im Fenster mit aktivem Baum.

#include <gtest/gtest.h>

#include <thread>

#include "ui/accessibility/peers/Chippeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/items/CheckedListBox.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/ChipGroup.h"
#include "ui/controls/items/Schliessknopf.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

using R = AutomationRolle;

// The fixed size makes the layout independent of the text. Chips are checkable unless the caller
// says otherwise.
Ref<Chip> NeuerChip(const std::string& text, bool ankreuzbar = true) {
  auto c = Neu<Chip>();
  c->SetContent(text);
  c->SetIsCheckable(ankreuzbar);
  c->SetWidth(100);
  c->SetHeight(30);
  return c;
}

// Three segments of 60 take 180 of the 300 that Segmente gives its field.
Ref<SegmentedControlItem> Segment(const std::string& text) {
  auto s = Neu<SegmentedControlItem>();
  s->SetContent(text);
  s->SetWidth(60);
  s->SetHeight(30);
  return s;
}

// Fetches the pattern anew on each call, so the tests ask for the current state instead of keeping
// an old provider.
std::shared_ptr<ISelectionItemProvider> Wahl(UIElement& e) {
  return MusterVon<ISelectionItemProvider>(e, P::SelectionItem);
}

std::shared_ptr<ISelectionProvider> Auswahl(UIElement& e) {
  return MusterVon<ISelectionProvider>(e, P::Selection);
}

// A group of three checkable chips next to a single chip that is not checkable and shows its close
// button. The default member initialisers run before the constructor body, so the window already
// exists when the chips are added to the group.
struct Chips {
  Chips() {
    gruppe->SetWidth(400);
    gruppe->SetHeight(40);
    for (const char* t : {"Rot", "Grün", "Blau"}) {
      chips.push_back(NeuerChip(t));
      gruppe->Items().Add(chips.back());
    }
    allein->SetIsCloseIconVisible(true);
  }
  Ref<ChipGroup> gruppe = Neu<ChipGroup>();
  std::vector<Ref<Chip>> chips;
  Ref<Chip> allein = NeuerChip("Filter", false);
  // Must stay below gruppe and allein: members are initialised in declaration order, and the
  // window takes both.
  Peerfenster f{{gruppe, allein}};
};

TEST(Chippeers, MusterUndRollenFolgenChipUndGruppe) {
  Chips c;
  // Mask for the two patterns that exclude each other on a chip. Other patterns in the node are
  // ignored by the comparison.
  const auto beide = M::Invoke | M::Toggle;
  // A member may share the name of its struct only while the struct declares no constructor, so
  // this has to remain an aggregate.
  struct Fall {
    const char* Fall;
    std::function<void()> Stelle;
    UIElement* Element;
    R Rolle;
    BarriereMuster Muster;
  };
  // The cases run in order on the same chips and build on each other. The second makes the single
  // chip checkable and the last takes that back; Multiple set in the fourth stays in force and is
  // what the group checks after the loop rely on.
  const std::vector<Fall> faelle = {
      {"Chip allein, nicht ankreuzbar", [] {}, c.allein.get(), R::Schaltflaeche, M::Invoke},
      {"Chip allein, ankreuzbar", [&] { c.allein->SetIsCheckable(true); }, c.allein.get(),
       R::Kontrollkaestchen, M::Toggle},
      {"Chip in einer Gruppe Single", [] {}, c.chips[0].get(), R::Optionsfeld, M::Toggle},
      {"Chip in einer Gruppe Multiple", [&] { c.gruppe->SetSelectionMode(SelectionMode::Multiple); },
       c.chips[0].get(), R::Kontrollkaestchen, M::Toggle},
      {"Chip wieder nicht ankreuzbar", [&] { c.allein->SetIsCheckable(false); }, c.allein.get(),
       R::Schaltflaeche, M::Invoke},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Fall);
    fall.Stelle();
    const auto peer = PeerVon(*fall.Element);
    EXPECT_EQ(&peer->TypVon(), &ChipAutomationPeer::KlassenTyp());
    EXPECT_EQ(peer->GetRolle(), fall.Rolle);
    // Each chip offers exactly one of the two patterns: Toggle if it is checkable, Invoke if not.
    // The peer is asked first and the tree node after it, and both must agree.
    EXPECT_EQ(peer->GetPattern(P::Invoke) != nullptr, fall.Muster == M::Invoke);
    EXPECT_EQ(peer->GetPattern(P::Toggle) != nullptr, fall.Muster == M::Toggle);
    const auto& k = c.f.Knoten(*fall.Element);
    EXPECT_EQ(k.Rolle, fall.Rolle);
    EXPECT_EQ(k.Muster & beide, fall.Muster);
  }
  // Die Gruppe: Modus und Pflichtwahl bei jeder Frage.
  const auto& g = c.f.Knoten(*c.gruppe);
  EXPECT_EQ(&PeerVon(*c.gruppe)->TypVon(), &ChipGroupAutomationPeer::KlassenTyp());
  EXPECT_EQ(g.Muster & (M::Selection | M::Grid), M::Selection | M::Grid);
  EXPECT_EQ(g.Zeilen, 3);
  EXPECT_TRUE(g.Mehrfachauswahl);
  EXPECT_TRUE(Enthaelt(g.Zustand, AutomationZustand::Mehrfachauswahl));
  EXPECT_FALSE(g.AuswahlNoetig);
  // From here the peer is asked directly, because the node held in g was read while the mode was
  // still Multiple.
  c.gruppe->SetSelectionMode(SelectionMode::Single);
  c.gruppe->SetIsSelectionRequired(true);
  EXPECT_FALSE(Auswahl(*c.gruppe)->CanSelectMultiple());
  EXPECT_TRUE(Auswahl(*c.gruppe)->IsSelectionRequired());
  EXPECT_FALSE(Enthaelt(PeerVon(*c.gruppe)->GetZustand(), AutomationZustand::Mehrfachauswahl));
}

TEST(Chippeers, UmschaltenAuswaehlenUndSchliessknopf) {
  Chips c;
  auto& baum = *c.f.Fenster.Baum;
  c.f.Knoten(*c.gruppe);
  // The id is determined on the test thread, so the worker touches only the tree and not the chip.
  const auto id = IdVon(*c.chips[1]);
  // True means the request was accepted. The chip is checked after the queue has been worked off
  // below, since this thread is waiting in join until then.
  std::thread([&] { EXPECT_TRUE(baum.FuehreAus(id, BarriereAktion::Umschalten)); }).join();
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(c.chips[1]->IsChecked(), true);
  // Checking a chip also selects it in its group, so toggle state, selected index and selection
  // list have to match.
  EXPECT_EQ(c.gruppe->SelectedIndex(), 1);
  EXPECT_EQ(c.f.Knoten(*c.chips[1]).Umschaltzustand, ToggleState::On);
  const auto gewaehlt = Auswahl(*c.gruppe)->GetSelection();
  ASSERT_EQ(gewaehlt.size(), 1u);
  EXPECT_EQ(gewaehlt[0], c.chips[1]);
  // Im Modus Single ersetzt der nächste Chip den ersten.
  EXPECT_TRUE(baum.FuehreAus(IdVon(*c.chips[2]), BarriereAktion::Umschalten));
  // No queue has to be worked off this time: called on the test's own thread, the action is
  // finished when FuehreAus returns.
  EXPECT_EQ(c.chips[1]->IsChecked(), false);
  EXPECT_EQ(c.chips[2]->IsChecked(), true);
  // Ein nicht ankreuzbarer Chip löst aus; Umschalten bietet er nicht an.
  int klicks = 0;
  c.allein->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                   [&](VelmorObject&, RoutedEventArgs&) { ++klicks; }));
  EXPECT_TRUE(baum.FuehreAus(IdVon(*c.allein), BarriereAktion::Ausloesen));
  EXPECT_EQ(klicks, 1);
  // An action whose pattern the element does not offer is answered with false, not with an
  // exception.
  EXPECT_FALSE(baum.FuehreAus(IdVon(*c.allein), BarriereAktion::Umschalten));
  c.allein->SetIsEnabled(false);
  // The provider called directly reports a disabled chip by a message naming the action,
  // "Auslösen" here and "Umschalten" for the checkable chip below.
  EXPECT_EQ(Meldung([&] { MusterVon<IInvokeProvider>(*c.allein, P::Invoke)->Invoke(); }),
            std::string("Auslösen") + kInaktiv);
  c.chips[0]->SetIsEnabled(false);
  EXPECT_EQ(Meldung([&] { MusterVon<IToggleProvider>(*c.chips[0], P::Toggle)->Toggle(); }),
            std::string("Umschalten") + kInaktiv);

  // Der Schliessknopf heisst nach seinem Chip: gespeicherter Name, sonst sein Inhalt.
  ASSERT_TRUE(c.allein->Knopf());
  // The cast relies on the button being there, which the assertion above ensures; Chips made it
  // visible with SetIsCloseIconVisible.
  auto& knopf = static_cast<Schliessknopf&>(*c.allein->Knopf());
  EXPECT_EQ(&PeerVon(knopf)->TypVon(), &SchliessknopfAutomationPeer::KlassenTyp());
  // The name is built at each query from three sources in order: a name stored on the button
  // itself, then the name stored on the chip, then the chip's content. The steps below add them
  // from weakest to strongest: "Filter", "Nur offene", "Weg damit". The last one replaces the
  // whole text, including the prefix.
  EXPECT_EQ(PeerVon(knopf)->GetName(), "Entfernen: Filter");
  c.allein->AutomationDaten().SetName("Nur offene");
  EXPECT_EQ(PeerVon(knopf)->GetName(), "Entfernen: Nur offene");
  knopf.AutomationDaten().SetName("Weg damit");
  EXPECT_EQ(PeerVon(knopf)->GetName(), "Weg damit");
  // Without a chip there is nothing to name, so the result is empty and not a bare prefix.
  auto ohneChip = Neu<Schliessknopf>();
  EXPECT_EQ(PeerVon(*ohneChip)->GetName(), "");
}

// Unlike Chips, this one creates no window. Several fields can therefore share one, and the caller
// must build the Peerfenster afterwards.
struct Segmente {
  explicit Segmente(SelectionMode modus) {
    feld->SetSelectionMode(modus);
    feld->SetWidth(300);
    feld->SetHeight(30);
    for (const char* t : {"Tag", "Woche", "Monat"}) {
      teile.push_back(Segment(t));
      feld->Items().Add(teile.back());
    }
  }
  Ref<SegmentedControl> feld = Neu<SegmentedControl>();
  std::vector<Ref<SegmentedControlItem>> teile;
};

TEST(Chippeers, SegmentfeldRollenNamenUndZustand) {
  Segmente einzeln(SelectionMode::Single), mehrere(SelectionMode::Multiple);
  auto lose = Segment("Lose");
  Peerfenster f({einzeln.feld, mehrere.feld, lose});
  struct Fall {
    const char* Fall;
    UIElement* Feld;
    UIElement* Teil;
    R Feldrolle, Teilrolle;
    bool Mehrfach;
  };
  // The selection mode decides the roles of both field and segment: Single reads as a group of
  // option buttons, Multiple as a plain group of toggle buttons.
  const std::vector<Fall> faelle = {
      {"Single", einzeln.feld.get(), einzeln.teile[1].get(), R::Optionsgruppe, R::Optionsfeld, false},
      {"Multiple", mehrere.feld.get(), mehrere.teile[1].get(), R::Gruppe, R::Umschaltflaeche, true},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Fall);
    EXPECT_EQ(&PeerVon(*fall.Feld)->TypVon(), &SegmentedControlAutomationPeer::KlassenTyp());
    const auto& k = f.Knoten(*fall.Feld);
    EXPECT_EQ(k.Rolle, fall.Feldrolle);
    EXPECT_EQ(k.Mehrfachauswahl, fall.Mehrfach);
    EXPECT_EQ(k.Zeilen, 3);
    EXPECT_EQ(k.Muster & (M::Selection | M::Grid), M::Selection | M::Grid);
    const auto& t = f.Knoten(*fall.Teil);
    EXPECT_EQ(t.Rolle, fall.Teilrolle);
    EXPECT_EQ(t.Name, "Woche");
    // The mask includes GridItem and ScrollItem to show that a segment offers neither, although
    // its field does offer Grid.
    EXPECT_EQ(t.Muster & (M::SelectionItem | M::GridItem | M::ScrollItem), M::SelectionItem);
    EXPECT_EQ(t.Auswahlbehaelter, IdVon(*fall.Feld));
  }
  // Der Modus wechselt: Rollen folgen bei der nächsten Frage.
  einzeln.feld->SetSelectionMode(SelectionMode::Extended);
  // Extended counts as multiple selection for the roles, just like Multiple.
  EXPECT_EQ(PeerVon(*einzeln.feld)->GetRolle(), R::Gruppe);
  EXPECT_EQ(PeerVon(*einzeln.teile[0])->GetRolle(), R::Umschaltflaeche);
  // Back to Single, because the selection check at the end uses this field again.
  einzeln.feld->SetSelectionMode(SelectionMode::Single);
  // Ohne Segmentfeld: ein Optionsfeld, das nichts tut.
  EXPECT_EQ(PeerVon(*lose)->GetRolle(), R::Optionsfeld);
  // A segment outside a field has no container to report, so callers must expect null here.
  EXPECT_EQ(Wahl(*lose)->SelectionContainer(), nullptr);
  // One message covers all three calls: the first to fail would end the lambda and make the text
  // non-empty.
  EXPECT_EQ(Meldung([&] {
              Wahl(*lose)->Select();
              Wahl(*lose)->AddToSelection();
              Wahl(*lose)->RemoveFromSelection();
            }),
            "");
  lose->AutomationDaten().SetName("gespeichert");
  EXPECT_EQ(PeerVon(*lose)->GetName(), "gespeichert");
  // Gewählt heisst angekreuzt.
  Wahl(*einzeln.teile[2])->Select();
  EXPECT_TRUE(Enthaelt(f.Knoten(*einzeln.teile[2]).Zustand, AutomationZustand::Angekreuzt));
  EXPECT_FALSE(Enthaelt(f.Knoten(*einzeln.teile[0]).Zustand, AutomationZustand::Angekreuzt));
}

// Runs select, add and remove on a Single and a Multiple field side by side. Each case states the
// message and the resulting selection of both fields, so a change in the wrong field shows up too.
TEST(Chippeers, SegmenteWaehlenUndPflichtwahl) {
  Segmente einzeln(SelectionMode::Single), mehrere(SelectionMode::Multiple);
  Peerfenster f({einzeln.feld, mehrere.feld});
  einzeln.feld->SetIsSelectionRequired(true);
  mehrere.feld->SetIsSelectionRequired(true);
  const std::string pflicht = "Ein Segment muss gewählt bleiben (Pflichtwahl).";
  struct Fall {
    const char* Fall;
    std::function<void()> Tu;
    std::string Meldung;
    std::vector<std::int32_t> Einzeln, Mehrere;
  };
  // Turns the selected containers into item indices. The vectors are compared element by element,
  // so the order of GetSelection counts as well: {0, 2}, not {2, 0}.
  auto gewaehlt = [](SegmentedControl& s) {
    std::vector<std::int32_t> r;
    for (const auto& e : Auswahl(s)->GetSelection())
      r.push_back(s.Generator().IndexFromContainer(e.get()));
    return r;
  };
  // The cases share both fields, so each starts from the result of the one before; reordering them
  // breaks the expectations. The Multiple field goes from {0} to {0, 2} to {2}. Removing index 1
  // there raises no message, although just one segment is left: it was not selected, so the
  // required selection is not at stake. Segments disabled in a case stay disabled afterwards.
  const std::vector<Fall> faelle = {
      {"wählen",
       [&] {
         Wahl(*einzeln.teile[0])->Select();
         Wahl(*mehrere.teile[0])->Select();
       },
       "",
       {0},
       {0}},
      {"hinzufügen: Single ersetzt, Multiple fügt an",
       [&] {
         Wahl(*einzeln.teile[1])->AddToSelection();
         Wahl(*mehrere.teile[2])->AddToSelection();
       },
       "",
       {1},
       {0, 2}},
      {"das letzte abwählen", [&] { Wahl(*einzeln.teile[1])->RemoveFromSelection(); }, pflicht, {1}, {0, 2}},
      {"eines von zweien abwählen", [&] { Wahl(*mehrere.teile[0])->RemoveFromSelection(); }, "", {1}, {2}},
      {"ein ungewähltes abwählen", [&] { Wahl(*mehrere.teile[1])->RemoveFromSelection(); }, "", {1}, {2}},
      {"gesperrt wählen",
       [&] {
         einzeln.teile[2]->SetIsEnabled(false);
         Wahl(*einzeln.teile[2])->Select();
       },
       std::string("Wählen") + kInaktiv,
       {1},
       {2}},
      {"gesperrt hinzufügen",
       [&] { Wahl(*einzeln.teile[2])->AddToSelection(); },
       std::string("Wählen") + kInaktiv,
       {1},
       {2}},
      {"gesperrt hinzufügen im Modus Multiple",
       [&] {
         mehrere.teile[0]->SetIsEnabled(false);
         Wahl(*mehrere.teile[0])->AddToSelection();
       },
       std::string("Wählen") + kInaktiv,
       {1},
       {2}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Fall);
    // The action runs inside Meldung, so it has happened before the selections are read. A refused
    // action must leave both unchanged.
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    EXPECT_EQ(gewaehlt(*einzeln.feld), fall.Einzeln);
    EXPECT_EQ(gewaehlt(*mehrere.feld), fall.Mehrere);
  }
  // Abwählen prüft nicht, ob das Segment aktiv ist: es zählt nur die Pflichtwahl.
  mehrere.teile[2]->SetIsEnabled(false);
  // The disabled segment is the last one selected, so the message names the required selection and
  // not the inactive state.
  EXPECT_EQ(Meldung([&] { Wahl(*mehrere.teile[2])->RemoveFromSelection(); }), pflicht);
  // Über den Baum: die verweigerte Abwahl antwortet false.
  EXPECT_FALSE(f.Fenster.Baum->FuehreAus(IdVon(*einzeln.teile[1]), BarriereAktion::AusAuswahl));
  // The required selection forbids an empty field, not a change: choosing index 0 replaces index
  // 1.
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(*einzeln.teile[0]), BarriereAktion::Waehlen));
  EXPECT_EQ(gewaehlt(*einzeln.feld), std::vector<std::int32_t>{0});
}

// The list holds strings rather than elements, so its rows are containers made by the generator.
// Check marks and selection are separate here, and the test moves each on its own.
TEST(Chippeers, KontrollkaestchenlisteAlsListe) {
  auto liste = Neu<CheckedListBox>();
  liste->SetWidth(200);
  liste->SetHeight(120);
  for (const char* t : {"Warnungen", "Fehler", "Hinweise"})
    liste->Items().Add(Neu<Zeichenkette>(t));
  Peerfenster f({liste});
  // Checks the second row without selecting it; the node must show the mark regardless of the
  // selection.
  liste->SetItemCheckState(1, CheckState::Checked);
  const auto& k = f.Knoten(*liste);
  // The list and its rows get the general selector peers, not types of their own.
  EXPECT_EQ(&PeerVon(*liste)->TypVon(), &SelectorAutomationPeer::KlassenTyp());
  EXPECT_EQ(k.Zeilen, 3);
  // Several rows may be checked, yet the list still reports single selection.
  EXPECT_FALSE(k.Mehrfachauswahl);
  auto zweiter = liste->Generator().ContainerFromIndex(1);
  // The container is dereferenced from here on, so the test stops if the generator has none.
  ASSERT_TRUE(zweiter);
  EXPECT_EQ(&PeerVon(*zweiter)->TypVon(), &SelectorItemAutomationPeer::KlassenTyp());
  const auto& e = f.Knoten(*zweiter);
  EXPECT_TRUE(Enthaelt(e.Zustand, AutomationZustand::Angekreuzt));
  // The position counts from 1, so index 1 is reported as 2 of 3.
  EXPECT_EQ(e.Stelle, 2);
  EXPECT_EQ(e.Satzgroesse, 3);
  Wahl(*zweiter)->Select();
  EXPECT_EQ(liste->SelectedIndex(), 1);
  auto dritter = liste->Generator().ContainerFromIndex(2);
  // Selecting replaces the current row, but adding a second one is refused in a single-selection
  // list, and the third row stays unchecked.
  EXPECT_EQ(Meldung([&] { Wahl(*dritter)->AddToSelection(); }), "Die Liste erlaubt nur eine Auswahl.");
  EXPECT_FALSE(Enthaelt(f.Knoten(*dritter).Zustand, AutomationZustand::Angekreuzt));
}

}  // namespace
}  // namespace velmor::ui::test
