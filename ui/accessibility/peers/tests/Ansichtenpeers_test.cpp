// Die Peers der Listenansicht, des Karussells, des Bildknopfs, der Auswahlleiste und der Knöpfe des
// Menübands: sie kommen über die Haken ihrer Basisklassen und lesen die neuen Steuerelemente so,
// wie diese sich zeigen.

#include <gtest/gtest.h>

#include <thread>

#include "ui/accessibility/peers/Knopfpeers.h"
#include "ui/accessibility/peers/Listenpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/basic/ImageButton.h"
#include "ui/controls/commandbars/RibbonApplicationMenu.h"
#include "ui/controls/commandbars/RibbonButton.h"
#include "ui/controls/items/CollectionView.h"
#include "ui/controls/items/CollectionViewItem.h"
#include "ui/controls/items/GridView.h"
#include "ui/controls/items/GridViewColumnHeader.h"
#include "ui/controls/items/ListView.h"
#include "ui/controls/items/ListViewItem.h"
#include "ui/controls/items/ListViewPanel.h"
#include "ui/controls/navigation/Carousel.h"
#include "ui/controls/navigation/SelectorBar.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

// The mask of action patterns. Comparing k.Muster & kAktionen with a single pattern proves that it
// is present and also that the other four are absent, while unrelated patterns such as scrolling
// do not disturb the comparison.
constexpr auto kAktionen = M::Invoke | M::Toggle | M::ExpandCollapse | M::SelectionItem | M::Value;

// Builds a list with the entries "Zeile 0" to "Zeile n-1". The fixed height of 120 matters: with
// many entries most rows do not fit, which the virtualisation test depends on. The digit at the
// end of each text is used for grouping further down.
Ref<ListView> Ansicht(std::int32_t n, SelectionMode modus = SelectionMode::Single) {
  auto liste = Neu<ListView>();
  liste->SetWidth(200);
  liste->SetHeight(120);
  liste->SetSelectionMode(modus);
  for (std::int32_t i = 0; i < n; ++i)
    liste->Items().Add(Neu<Zeichenkette>("Zeile " + std::to_string(i)));
  return liste;
}

// Returns the element of a realised row. A row without one throws with its index, so a test stops
// with a readable reason instead of dereferencing null. That is why the tests call f.Knoten before
// they fetch rows after a change to the list.
Ref<UIElement> Container(ListView& liste, std::int32_t i) {
  auto c = liste.Generator().ContainerFromIndex(i);
  if (!c)
    throw std::runtime_error("nicht verwirklicht: " + std::to_string(i));
  return c;
}

// Fetches the pattern anew on each call, so a case always goes through the peer that belongs to
// the element at that moment.
std::shared_ptr<ISelectionItemProvider> Wahl(UIElement& eintrag) {
  return MusterVon<ISelectionItemProvider>(eintrag, P::SelectionItem);
}

// Die neuen Steuerelemente bekommen die Peers ihrer Basisklassen; wofür keiner vorgesehen ist, der
// Elementpeer des Kerns.
TEST(Ansichtenpeers, JedesSteuerelementBekommtSeinenPeer) {
  // This test opens no Peerfenster, so the hooks are set by hand. It has to happen before the
  // first PeerVon, which could otherwise not find the registered peers.
  Textanzeige::TrageEin();
  Steuerelementpeers::TrageEin();
  // Holds the expected type as a reference, because the check below compares addresses. Only the
  // exact peer class passes; a class derived from it would fail.
  struct Fall {
    Ref<UIElement> Element;
    const Typ& Peer;
  };
  const std::vector<Fall> faelle = {
      {Neu<ListView>(), SelectorAutomationPeer::KlassenTyp()},
      {Neu<ListViewItem>(), SelectorItemAutomationPeer::KlassenTyp()},
      {Neu<Carousel>(), SelectorAutomationPeer::KlassenTyp()},
      {Neu<ImageButton>(), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<SelectorBarItem>(), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<RibbonButton>(), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<RibbonApplicationMenuItem>(), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<RibbonToggleButton>(), ToggleButtonAutomationPeer::KlassenTyp()},
      {Neu<SelectorBar>(), UIElementAutomationPeer::KlassenTyp()},
      {Neu<GridViewColumnHeader>(), UIElementAutomationPeer::KlassenTyp()},
      {Neu<CollectionView>(), UIElementAutomationPeer::KlassenTyp()},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Element->TypVon().Name());
    EXPECT_EQ(&PeerVon(*fall.Element)->TypVon(), &fall.Peer);
  }
}

// Runs one list through table view, selection, locking and grouping, with a second list for
// multiple selection. The steps build on each other: each starts from the selection the previous
// one left behind.
TEST(Ansichtenpeers, ListenansichtMitTabelleUndGruppen) {
  auto liste = Ansicht(6, SelectionMode::Single);
  auto tabelle = Neu<GridView>();
  auto spalte = Neu<GridViewColumn>();
  spalte->SetHeader("Name");
  spalte->SetWidth(120);
  tabelle->Columns().Add(spalte);
  liste->SetView(tabelle);
  auto mehr = Ansicht(4, SelectionMode::Extended);
  Peerfenster f({liste, mehr});
  const auto& k = f.Knoten(*liste);
  EXPECT_EQ(k.Muster & (M::Selection | M::Grid | M::Scroll), M::Selection | M::Grid | M::Scroll);
  // Six entries give six rows, and the single GridViewColumn gives the one column.
  EXPECT_EQ(k.Zeilen, 6);
  EXPECT_EQ(k.Spalten, 1);
  EXPECT_FALSE(k.Mehrfachauswahl);
  EXPECT_TRUE(f.Knoten(*mehr).Mehrfachauswahl);
  ASSERT_NE(liste->Panel(), nullptr);

  // Die Zeilen einer Tabelle sind Einträge der Liste.
  auto zweite = Container(*liste, 1);
  ASSERT_TRUE(zweite->TypVon().IstEin(ListViewItem::KlassenTyp()));
  const auto& e = f.Knoten(*zweite);
  EXPECT_EQ(e.Muster & (M::SelectionItem | M::GridItem | M::ScrollItem),
            M::SelectionItem | M::GridItem | M::ScrollItem);
  // Two ways of counting meet here: the position in the set starts at 1 and the grid row at 0, so
  // the entry with index 1 reports 2 and 1.
  EXPECT_EQ(e.Stelle, 2);
  EXPECT_EQ(e.Satzgroesse, 6);
  EXPECT_EQ(e.Zeile, 1);
  EXPECT_EQ(e.Auswahlbehaelter, IdVon(*liste));

  // An empty Meldung expects the call to go through. Gewaehlt is the SelectedIndex expected after
  // the call, -1 meaning no selection.
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
    std::int32_t Gewaehlt;
  };
  auto erste = Container(*liste, 0);
  // The order is part of the test. The selected index goes from none to 1, stays at 1 because a
  // second entry is refused, moves to 0 with Select, returns to -1 on removal and stays there in
  // the locked list.
  const std::vector<Fall> faelle = {
      {"hinzufügen auf leerer Auswahl", [&] { Wahl(*zweite)->AddToSelection(); }, "", 1},
      {"zweite Wahl", [&] { Wahl(*erste)->AddToSelection(); }, "Die Liste erlaubt nur eine Auswahl.", 1},
      {"nur diese", [&] { Wahl(*erste)->Select(); }, "", 0},
      {"entfernen", [&] { Wahl(*erste)->RemoveFromSelection(); }, "", -1},
      {"gesperrt",
       [&] {
         // Locks the list for good, so this case has to be the last one; the list is unlocked
         // again after the loop.
         liste->SetIsEnabled(false);
         Wahl(*erste)->Select();
       },
       std::string("Wählen") + kInaktiv, -1},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    EXPECT_EQ(liste->SelectedIndex(), fall.Gewaehlt);
  }
  liste->SetIsEnabled(true);

  // Gruppiert zählen Zeile und Stelle in der angezeigten Liste; die Gruppenköpfe sind keine Auswahl.
  liste->SetGroupBy([](const ObjektRef& o) -> std::optional<std::string> {
    const std::string* t = Zeichenkette::TextVon(o.get());
    // Groups by the parity of the last digit: "Zeile 0", "Zeile 2" and "Zeile 4" become "gerade",
    // the other three "ungerade". An object without text also lands in "ungerade".
    return t && (t->back() - '0') % 2 == 0 ? "gerade" : "ungerade";
  });
  // The result is dropped; the call is made for its effect, so that the regrouped rows exist
  // before Container looks for one.
  f.Knoten(*liste);
  ASSERT_TRUE(liste->Gruppiert());
  // Fetched again by index, because an element obtained before the grouping need not stand for the
  // same entry any more.
  auto c = Container(*liste, 3);
  EXPECT_EQ(f.Knoten(*c).Stelle, 4);
  EXPECT_EQ(f.Knoten(*c).Satzgroesse, 6);
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(*c), BarriereAktion::Waehlen));
  f.Knoten(*liste);
  EXPECT_EQ(liste->SelectedIndex(), 3);
  EXPECT_EQ(f.Knoten(*liste).Auswahl, (std::vector<std::int32_t>{IdVon(*c)}));

  // Mehrfachwahl über den Baum, auch von einem anderen Thread.
  auto& baum = *f.Fenster.Baum;
  // The ids are determined on the UI thread; the other thread below gets only the numbers and
  // never touches the elements.
  const auto x = IdVon(*Container(*mehr, 0)), y = IdVon(*Container(*mehr, 2));
  EXPECT_TRUE(baum.FuehreAus(x, BarriereAktion::ZurAuswahl));
  // The UI thread waits in join() and cannot process anything meanwhile. The call must therefore
  // return without waiting for it: true means accepted, and the selection changes only when the
  // dispatcher queue is worked off on the next line.
  std::thread([&] { EXPECT_TRUE(baum.FuehreAus(y, BarriereAktion::ZurAuswahl)); }).join();
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(f.Knoten(*mehr).Auswahl, (std::vector<std::int32_t>{x, y}));
}

// Shows that the automation selection covers only rows that currently have an element, while the
// list's model remembers the rest.
TEST(Ansichtenpeers, ListenansichtVirtualisiertUndHineinrollen) {
  auto liste = Ansicht(1000, SelectionMode::Multiple);
  Peerfenster f({liste});
  f.Knoten(*liste);
  Wahl(*Container(*liste, 0))->AddToSelection();
  const auto auswahl = MusterVon<ISelectionProvider>(*liste, P::Selection);
  EXPECT_EQ(auswahl->GetSelection().size(), 1u);
  const auto bildlauf = MusterVon<IScrollProvider>(*liste, P::Scroll);
  ASSERT_TRUE(bildlauf);
  bildlauf->SetScrollPercent(-1, 50);
  f.Knoten(*liste);
  // Row 0 was selected and has lost its element by scrolling to the middle. The provider has
  // nothing left to return for it, yet the model still counts one selected entry.
  EXPECT_TRUE(auswahl->GetSelection().empty());
  EXPECT_EQ(liste->Modell().Gewaehlte().size(), 1u);
  const double mitte = bildlauf->VerticalScrollPercent();
  EXPECT_GT(mitte, 0);
  // Back to the top, so that a position above 0 at the end can only come from scrolling the row
  // into view.
  bildlauf->SetScrollPercent(-1, 0);
  f.Knoten(*liste);
  std::int32_t letzter = -1;
  // Looks for the realised row furthest down. It is not fully in view at the top position, so
  // bringing it into view has to move the list; a row near the beginning would prove nothing.
  for (const auto& e : liste->Panel()->Aktive())
    letzter = std::max(letzter, e.Index);
  ASSERT_GT(letzter, 1);
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(*Container(*liste, letzter)), BarriereAktion::InSichtRollen));
  f.Knoten(*liste);
  EXPECT_GT(bildlauf->VerticalScrollPercent(), 0);
}

// Checks five kinds of button in one table and the carousel separately, then triggers actions
// through the tree and finally on locked elements. The click counters and the selection carry over
// from one section to the next.
TEST(Ansichtenpeers, KarussellAuswahlleisteBildknopfUndMenueband) {
  auto karussell = Neu<Carousel>();
  karussell->SetWidth(200);
  karussell->SetHeight(60);
  for (const char* s : {"Eins", "Zwei", "Drei"})
    karussell->Items().Add(Neu<Zeichenkette>(s));
  auto leiste = Neu<SelectorBar>();
  std::vector<Ref<SelectorBarItem>> eintraege;
  for (const char* t : {"Zuletzt", "Geteilt", "Favoriten"}) {
    auto e = Neu<SelectorBarItem>();
    e->SetText(t);
    leiste->Items().Add(e);
    eintraege.push_back(e);
  }
  auto bild = Neu<ImageButton>();
  bild->SetWidth(24);
  bild->SetHeight(24);
  // A picture button has no text to derive a name from, so the name is stored explicitly.
  bild->AutomationDaten().SetName("Vorschau");
  std::int32_t bildklicks = 0;
  bild->AddHandler(ButtonBase::ClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++bildklicks; });
  auto band = Neu<RibbonButton>();
  band->SetLabel(std::string("Einfügen"));
  std::int32_t bandklicks = 0;
  band->AddHandler(ButtonBase::ClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++bandklicks; });
  auto fett = Neu<RibbonToggleButton>();
  fett->SetLabel(std::string("Fett"));
  auto menue = Neu<RibbonApplicationMenuItem>();
  menue->SetHeader(std::string("Speichern"));
  menue->AutomationDaten().SetName("Speichern");
  Peerfenster f({karussell, leiste, bild, band, fett, menue});

  // Element is a plain pointer; the Ref variables above keep the elements alive for the whole
  // test.
  struct Fall {
    const char* Name;
    UIElement* Element;
    BarriereMuster Muster;
    AutomationRolle Rolle;
    std::string Knotenname;
  };
  using R = AutomationRolle;
  const std::vector<Fall> faelle = {
      {"Bildknopf", bild.get(), M::Invoke, R::Schaltflaeche, "Vorschau"},
      {"Eintrag der Auswahlleiste", eintraege[1].get(), M::Invoke, R::Registerkarte, "Geteilt"},
      {"Knopf des Menübands", band.get(), M::Invoke, R::Schaltflaeche, "Einfügen"},
      {"Umschalter des Menübands", fett.get(), M::Toggle, R::Umschaltflaeche, "Fett"},
      {"Eintrag des Anwendungsmenüs", menue.get(), M::Invoke, R::Schaltflaeche, "Speichern"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    const auto& k = f.Knoten(*fall.Element);
    // Equality after masking, not mere containment: the toggle of the ribbon must offer Toggle and
    // must not offer Invoke as well.
    EXPECT_EQ(k.Muster & kAktionen, fall.Muster);
    EXPECT_EQ(k.Rolle, fall.Rolle);
    EXPECT_EQ(k.Name, fall.Knotenname);
  }

  // Das Karussell: eine Liste der Seiten, ohne Mehrfachwahl, ohne Bildlauf, benannt nach der Seite.
  const auto& kk = f.Knoten(*karussell);
  // Scroll is in the mask only to show that it is missing from the result.
  EXPECT_EQ(kk.Muster & (M::Selection | M::Grid | M::Scroll), M::Selection | M::Grid);
  EXPECT_EQ(kk.Zeilen, 3);
  EXPECT_FALSE(kk.Mehrfachauswahl);
  // Copied, because the node is read again after the page change and the old name is needed for
  // the comparison. The test fixes only that the name changes, not its wording.
  const std::string seite1 = kk.Name;
  karussell->SetSelectedIndex(2);
  EXPECT_NE(f.Knoten(*karussell).Name, seite1);

  // Aktionen über den Baum vom UI-Thread und von einem anderen.
  auto& baum = *f.Fenster.Baum;
  EXPECT_TRUE(baum.FuehreAus(IdVon(*eintraege[1]), BarriereAktion::Ausloesen));
  // Triggering an entry of the selector bar selects it; there is no separate selection pattern for
  // these entries.
  EXPECT_EQ(leiste->SelectedItem(), eintraege[1]);
  EXPECT_TRUE(Enthaelt(f.Knoten(*eintraege[1]).Zustand, AutomationZustand::Ausgewaehlt));
  // Collected before the thread starts, so that it works with ids alone.
  const auto dritter = IdVon(*eintraege[2]), bildId = IdVon(*bild), fettId = IdVon(*fett);
  std::thread([&] {
    EXPECT_TRUE(baum.FuehreAus(dritter, BarriereAktion::Ausloesen));
    EXPECT_TRUE(baum.FuehreAus(bildId, BarriereAktion::Ausloesen));
    EXPECT_TRUE(baum.FuehreAus(fettId, BarriereAktion::Umschalten));
  }).join();
  // The three actions were only accepted so far. They take effect here, which is why the checks on
  // selection, click count and toggle state come afterwards.
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(leiste->SelectedItem(), eintraege[2]);
  EXPECT_FALSE(Enthaelt(f.Knoten(*eintraege[1]).Zustand, AutomationZustand::Ausgewaehlt));
  EXPECT_EQ(bildklicks, 1);
  EXPECT_EQ(fett->IsChecked(), true);
  EXPECT_EQ(f.Knoten(*fett).Umschaltzustand, ToggleState::On);
  EXPECT_TRUE(baum.FuehreAus(IdVon(*band), BarriereAktion::Ausloesen));
  EXPECT_EQ(bandklicks, 1);

  // Gesperrt: abgelehnt mit dem Wort der Aktion, nichts ändert sich.
  band->SetIsEnabled(false);
  fett->SetIsEnabled(false);
  eintraege[0]->SetIsEnabled(false);
  // The pattern is still handed out for a locked button; the refusal comes from the call itself.
  // Meldung turns the exception into its text.
  EXPECT_EQ(Meldung([&] { MusterVon<IInvokeProvider>(*band, P::Invoke)->Invoke(); }),
            std::string("Auslösen") + kInaktiv);
  EXPECT_EQ(Meldung([&] { MusterVon<IToggleProvider>(*fett, P::Toggle)->Toggle(); }),
            std::string("Umschalten") + kInaktiv);
  EXPECT_EQ(Meldung([&] { MusterVon<IInvokeProvider>(*eintraege[0], P::Invoke)->Invoke(); }),
            std::string("Auslösen") + kInaktiv);
  // The counts and states are those reached before locking, which shows that the refusals came
  // before any effect.
  EXPECT_EQ(bandklicks, 1);
  EXPECT_EQ(fett->IsChecked(), true);
  EXPECT_EQ(leiste->SelectedItem(), eintraege[2]);
}

}  // namespace
}  // namespace velmor::ui::test
