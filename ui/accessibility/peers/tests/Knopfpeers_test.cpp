/*
 * Checks which automation peer a button, menu, range, list or splitter control gets, and what that
 * peer reports and carries out. Most tests build sized elements, put them into a Peerfenster and
 * then compare either the node returned by Knoten or the provider returned by MusterVon with the
 * state of the control. Refused calls are compared by their text through Meldung. The tables in
 * the tests run in order on shared elements, so a row can depend on what an earlier row left
 * behind. The last test drives the same controls by node id through the tree, first on the test's
 * own thread and then on a second one, where the work waits for the Dispatcher.
 */
#include <gtest/gtest.h>

#include <thread>

#include "base/Uri.h"
#include "ui/accessibility/peers/Bereichspeers.h"
#include "ui/accessibility/peers/Bildlaufpeer.h"
#include "ui/accessibility/peers/Knopfpeers.h"
#include "ui/accessibility/peers/Listenpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/DomainUpDown.h"
#include "ui/controls/basic/GridSplitter.h"
#include "ui/controls/basic/HyperlinkButton.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/RangeSlider.h"
#include "ui/controls/basic/RatingBar.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/basic/Spinner.h"
#include "ui/controls/basic/Splitter.h"
#include "ui/controls/basic/Stepper.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/ToggleSwitch.h"
#include "ui/controls/commandbars/ToolStrip.h"
#include "ui/controls/docking/DockSplitter.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ComboBoxItem.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuFlyout.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/navigation/FloatingActionButton.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/navigation/TabStrip.h"
#include "ui/controls/popups/Benachrichtigung.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui::test {
namespace {

// Mask of the patterns that act on a control. The tests compare after masking with it, so an
// unexpected pattern out of these five fails as well as a missing one, while patterns outside the
// mask, such as Scroll, play no part.
constexpr auto kAktionen = M::Invoke | M::Toggle | M::ExpandCollapse | M::SelectionItem | M::Value;

// Hands back the same reference it was given, so it can be wrapped around Neu in one expression.
// The fixed 80 by 20 gives the element an explicit extent that does not depend on its content.
template <class T>
Ref<T> Sized(Ref<T> e) {
  e->SetWidth(80);
  e->SetHeight(20);
  return e;
}

// Builds a sized menu entry without children. It counts as a leaf until something is added to its
// Items, which several tests do afterwards to change its patterns.
Ref<MenuItem> Eintrag(const std::string& kopf) {
  auto e = Sized(Neu<MenuItem>());
  e->SetHeader(kopf);
  return e;
}

// Jede Klasse bekommt ihren Peer über den Haken ihrer Klasse oder einer Basis.
TEST(Knopfpeers, JedesSteuerelementBekommtSeinenPeer) {
  // This test opens no Peerfenster, so it makes both registrations itself before the first
  // PeerVon.
  Textanzeige::TrageEin();
  Steuerelementpeers::TrageEin();
  // Both are held in locals because they are passed to the constructors of BereichsGriff and
  // DockSplitter in the table; regler is also a case of its own.
  auto regler = Neu<RangeSlider>();
  auto teilung = Neu<DockSplitPanel>();
  // Peer is a reference because the check compares addresses of type objects. That demands exactly
  // the named peer class: a peer derived from it has a different type object and fails.
  struct Fall {
    Ref<UIElement> Element;
    const Typ& Peer;
  };
  // Several controls share one peer class. CheckBox and ToggleSwitch, for example, are expected to
  // have the peer of ToggleButton, while RadioButton has its own. A control that gets a new peer
  // class needs its row changed here.
  const std::vector<Fall> faelle = {
      {Neu<Button>(), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<RepeatButton>(), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<FloatingActionButton>(), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<ToolStripButton>(), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<NotificationCard>(), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<Drehknopf>(true), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<DockSymbolKnopf>(nullptr, "Schliessen"), ButtonBaseAutomationPeer::KlassenTyp()},
      {Neu<HyperlinkButton>(), HyperlinkButtonAutomationPeer::KlassenTyp()},
      {Neu<ToggleButton>(), ToggleButtonAutomationPeer::KlassenTyp()},
      {Neu<CheckBox>(), ToggleButtonAutomationPeer::KlassenTyp()},
      {Neu<ToggleSwitch>(), ToggleButtonAutomationPeer::KlassenTyp()},
      {Neu<RadioButton>(), RadioButtonAutomationPeer::KlassenTyp()},
      {Neu<DropDownButton>(), DropDownButtonAutomationPeer::KlassenTyp()},
      {Neu<ToolStripDropDownButton>(), DropDownButtonAutomationPeer::KlassenTyp()},
      {Neu<SplitButton>(), SplitButtonAutomationPeer::KlassenTyp()},
      {Neu<ToolStripSplitButton>(), SplitButtonAutomationPeer::KlassenTyp()},
      {Neu<ToggleSplitButton>(), ToggleSplitButtonAutomationPeer::KlassenTyp()},
      {Neu<Menu>(), MenuAutomationPeer::KlassenTyp()},
      {Neu<MenuItem>(), MenuItemAutomationPeer::KlassenTyp()},
      {Neu<MenuFlyoutItem>(), MenuItemAutomationPeer::KlassenTyp()},
      {Neu<MenuFlyoutSubItem>(), MenuItemAutomationPeer::KlassenTyp()},
      {Neu<ToggleMenuFlyoutItem>(), MenuItemAutomationPeer::KlassenTyp()},
      {Neu<RadioMenuFlyoutItem>(), MenuItemAutomationPeer::KlassenTyp()},
      {Neu<ScrollViewer>(), ScrollViewerAutomationPeer::KlassenTyp()},
      {Neu<ListBox>(), SelectorAutomationPeer::KlassenTyp()},
      {Neu<TabStrip>(), SelectorAutomationPeer::KlassenTyp()},
      {Neu<ComboBox>(), ComboBoxAutomationPeer::KlassenTyp()},
      {Neu<TabControl>(), TabControlAutomationPeer::KlassenTyp()},
      {Neu<ListBoxItem>(), SelectorItemAutomationPeer::KlassenTyp()},
      {Neu<ComboBoxItem>(), SelectorItemAutomationPeer::KlassenTyp()},
      {Neu<TabItem>(), TabItemAutomationPeer::KlassenTyp()},
      {Neu<Slider>(), RangeBaseAutomationPeer::KlassenTyp()},
      {Neu<ScrollBar>(), RangeBaseAutomationPeer::KlassenTyp()},
      {Neu<Stepper>(), RangeBaseAutomationPeer::KlassenTyp()},
      {Neu<ProgressBar>(), ProgressBarAutomationPeer::KlassenTyp()},
      {Neu<ProgressRing>(), ProgressRingAutomationPeer::KlassenTyp()},
      {Neu<NumericUpDown>(), NumericUpDownAutomationPeer::KlassenTyp()},
      {Neu<RatingBar>(), RatingBarAutomationPeer::KlassenTyp()},
      {regler, RangeSliderAutomationPeer::KlassenTyp()},
      {Neu<BereichsGriff>(regler, true), BereichsGriffAutomationPeer::KlassenTyp()},
      {Neu<ButtonSpinner>(), ButtonSpinnerAutomationPeer::KlassenTyp()},
      {Neu<DomainUpDown>(), DomainUpDownAutomationPeer::KlassenTyp()},
      {Neu<GridSplitter>(), GridSplitterAutomationPeer::KlassenTyp()},
      {Neu<Splitter>(), SplitterAutomationPeer::KlassenTyp()},
      {Neu<DockSplitter>(teilung, 0), DockSplitterAutomationPeer::KlassenTyp()},
  };
  for (const auto& fall : faelle) {
    // The rows carry no name, so the trace takes the runtime type of the element to tell which one
    // failed.
    SCOPED_TRACE(fall.Element->TypVon().Name());
    EXPECT_EQ(&PeerVon(*fall.Element)->TypVon(), &fall.Peer);
  }
}

TEST(Knopfpeers, MusterRollenUndZustaendeJeSteuerelement) {
  auto knopf = Sized(Neu<Button>());
  auto wiederholt = Sized(Neu<RepeatButton>());
  auto verweis = Sized(Neu<HyperlinkButton>());
  auto umschalter = Sized(Neu<ToggleButton>());
  auto kaestchen = Sized(Neu<CheckBox>());
  // The empty optional is the third state of the box, neither checked nor unchecked, and has to
  // arrive in the node as Indeterminate.
  kaestchen->SetIsChecked(std::nullopt);
  auto schalter = Sized(Neu<ToggleSwitch>());
  schalter->SetIsChecked(true);
  auto option = Sized(Neu<RadioButton>());
  auto klapp = Sized(Neu<DropDownButton>());
  auto teil = Sized(Neu<SplitButton>());
  auto umschaltteil = Sized(Neu<ToggleSplitButton>());
  umschaltteil->SetIsChecked(true);
  auto blatt = Eintrag("Blatt");
  auto kreuz = Eintrag("Kreuz");
  // Being checkable adds Toggle beside Invoke and does not replace it, as the table below expects
  // for this entry.
  kreuz->SetIsCheckable(true);
  auto ast = Eintrag("Ast");
  // One child is enough to turn the entry from Invoke to ExpandCollapse and to give it HatPopup.
  ast->Items().Add(Eintrag("Zweig"));
  auto leiste = Sized(Neu<Menu>());
  leiste->SetIsMainMenu(true);
  auto menue = Sized(Neu<Menu>());
  menue->SetIsMainMenu(false);
  // The role is set by hand on this menu. With IsMainMenu false the peer passes on the role from
  // AutomationDaten, so Menue is expected further down.
  menue->AutomationDaten().SetRolle(AutomationRolle::Menue);
  Peerfenster f({knopf, wiederholt, verweis, umschalter, kaestchen, schalter, option, klapp, teil,
                 umschaltteil, blatt, kreuz, ast, leiste, menue});

  // Element is a raw pointer; the references in the locals above keep the elements alive.
  // Umschalten and Klappen are compared only if Muster contains Toggle or ExpandCollapse, so in
  // other rows they merely fill the place.
  struct Fall {
    const char* Name;
    UIElement* Element;
    BarriereMuster Muster;
    ToggleState Umschalten;
    ExpandCollapseState Klappen;
    AutomationZustand Mit;
  };
  using T = ToggleState;
  using E = ExpandCollapseState;
  using Z = AutomationZustand;
  // The two leaf entries state LeafNode, but their Muster lacks ExpandCollapse, so the loop does
  // not compare it. For blatt the state is therefore asked from the peer after the loop.
  const std::vector<Fall> faelle = {
      {"Knopf", knopf.get(), M::Invoke, T::Off, E::Collapsed, Z::Keiner},
      {"Wiederholknopf", wiederholt.get(), M::Invoke, T::Off, E::Collapsed, Z::Keiner},
      {"Verweisknopf", verweis.get(), M::Invoke, T::Off, E::Collapsed, Z::Keiner},
      {"Umschalter", umschalter.get(), M::Toggle, T::Off, E::Collapsed, Z::Keiner},
      {"Kontrollkästchen unbestimmt", kaestchen.get(), M::Toggle, T::Indeterminate, E::Collapsed, Z::Keiner},
      {"Schalter an", schalter.get(), M::Toggle, T::On, E::Collapsed, Z::Keiner},
      {"Optionsfeld", option.get(), M::SelectionItem, T::Off, E::Collapsed, Z::Keiner},
      {"Klappknopf", klapp.get(), M::Invoke | M::ExpandCollapse, T::Off, E::Collapsed, Z::HatPopup},
      {"Teilknopf", teil.get(), M::Invoke | M::ExpandCollapse, T::Off, E::Collapsed, Z::HatPopup},
      {"Umschaltteilknopf", umschaltteil.get(), M::Toggle | M::ExpandCollapse, T::On, E::Collapsed,
       Z::HatPopup},
      {"Eintrag ohne Untermenü", blatt.get(), M::Invoke, T::Off, E::LeafNode, Z::Keiner},
      {"ankreuzbarer Eintrag", kreuz.get(), M::Invoke | M::Toggle, T::Off, E::LeafNode, Z::Keiner},
      {"Eintrag mit Untermenü", ast.get(), M::ExpandCollapse, T::Off, E::Collapsed, Z::HatPopup},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    const auto& k = f.Knoten(*fall.Element);
    // Equality, not containment: a toggle button that also offered Invoke would fail here.
    EXPECT_EQ(k.Muster & kAktionen, fall.Muster);
    if (Enthaelt(fall.Muster, M::Toggle)) {
      EXPECT_EQ(k.Umschaltzustand, fall.Umschalten);
    }
    if (Enthaelt(fall.Muster, M::ExpandCollapse)) {
      EXPECT_EQ(k.Klappzustand, fall.Klappen);
    }
    // Masking leaves only the HatPopup bit, so the row checks its absence as well as its presence.
    EXPECT_EQ(k.Zustand & Z::HatPopup, fall.Mit);
  }
  // Menüeinträge ohne Untermenü melden sich als Blatt, auch ohne Muster im Stand.
  EXPECT_EQ(MusterVon<IExpandCollapseProvider>(*blatt, P::ExpandCollapse), nullptr);
  // The peer is addressed directly because the pattern query yields null for a leaf. The cast is
  // unchecked and relies on MenuItem getting a MenuItemAutomationPeer, which the first test
  // establishes.
  EXPECT_EQ(std::static_pointer_cast<MenuItemAutomationPeer>(PeerVon(*blatt))->ExpandCollapseState(),
            ExpandCollapseState::LeafNode);
  EXPECT_EQ(f.Knoten(*leiste).Rolle, AutomationRolle::Menueleiste);
  EXPECT_EQ(f.Knoten(*menue).Rolle, AutomationRolle::Menue);
  // The same menu changes its role while the window is open: no longer a menu bar, it reports
  // whatever its AutomationDaten hold.
  leiste->SetIsMainMenu(false);
  EXPECT_EQ(PeerVon(*leiste)->GetRolle(), leiste->AutomationDaten().Rolle());
}

TEST(Knopfpeers, MusterFolgenDemZustand) {
  auto eintrag = Eintrag("Datei");
  auto klapp = Sized(Neu<DropDownButton>());
  auto inhalt = Sized(Neu<Border>());
  klapp->SetFlyout(inhalt);
  Peerfenster f({eintrag, klapp});
  // Starting point before the child is added: a leaf can only be invoked.
  EXPECT_EQ(f.Knoten(*eintrag).Muster & kAktionen, M::Invoke);
  eintrag->Items().Add(Eintrag("Öffnen"));
  // The node is fetched again after the change. Invoke has to be gone, not just joined by
  // ExpandCollapse, which the masked comparison below would reveal.
  const auto& k = f.Knoten(*eintrag);
  EXPECT_EQ(k.Muster & kAktionen, M::ExpandCollapse);
  EXPECT_EQ(k.Klappzustand, ExpandCollapseState::Collapsed);
  EXPECT_TRUE(Enthaelt(k.Zustand, AutomationZustand::HatPopup));

  // Zuklappen gilt auch für einen gesperrten Knopf; Aufklappen nicht.
  const auto klappe = MusterVon<IExpandCollapseProvider>(*klapp, P::ExpandCollapse);
  // The button must be opened while it is still enabled, since Expand is refused once it is
  // disabled. Only then can the test show that Collapse still works on a disabled button.
  klappe->Expand();
  EXPECT_TRUE(klapp->IsFlyoutOpen());
  EXPECT_TRUE(Enthaelt(f.Knoten(*klapp).Zustand, AutomationZustand::Aufgeklappt));
  EXPECT_EQ(f.Knoten(*klapp).Klappzustand, ExpandCollapseState::Expanded);
  klapp->SetIsEnabled(false);
  klappe->Collapse();
  EXPECT_FALSE(klapp->IsFlyoutOpen());
  // The refusal text is the name of the action followed by the shared ending kInaktiv. The check
  // after it makes sure that the refused call did not open the flyout anyway.
  EXPECT_EQ(Meldung([&] { klappe->Expand(); }), std::string("Aufklappen") + kInaktiv);
  EXPECT_FALSE(klapp->IsFlyoutOpen());
}

TEST(Knopfpeers, Ablehnungen) {
  auto knopf = Sized(Neu<Button>());
  auto option = Sized(Neu<RadioButton>());
  auto kaestchen = Sized(Neu<CheckBox>());
  auto blatt = Eintrag("Blatt");
  auto teil = Sized(Neu<ToggleSplitButton>());
  Peerfenster f({knopf, option, kaestchen, blatt, teil});
  const auto wahl = MusterVon<ISelectionItemProvider>(*option, P::SelectionItem);
  // Ends the test here if the pattern is missing, because the functions in the table call through
  // wahl without checking it.
  ASSERT_TRUE(wahl);
  // A radio button offers SelectionItem without belonging to a list, so there is no container to
  // name.
  EXPECT_EQ(wahl->SelectionContainer(), nullptr);

  // Tu is run in the loop, not when the table is built. Locking a control inside a row therefore
  // takes effect from that row on and leaves the earlier ones untouched.
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
  };
  // Order matters. AddToSelection is first tried on an option that is not chosen, then again after
  // Select, and removal is tried on both sides of Select too. Moving a row changes the expected
  // message.
  const std::vector<Fall> faelle = {
      {"Optionsfeld hinzufügen", [&] { wahl->AddToSelection(); },
       "Ein Optionsfeld lässt sich nur wählen, nicht zur Auswahl hinzufügen."},
      {"Optionsfeld abwählen (nicht gewählt)", [&] { wahl->RemoveFromSelection(); }, ""},
      {"Optionsfeld wählen", [&] { wahl->Select(); }, ""},
      {"Optionsfeld hinzufügen (gewählt)", [&] { wahl->AddToSelection(); }, ""},
      {"Optionsfeld abwählen", [&] { wahl->RemoveFromSelection(); },
       "Ein gewähltes Optionsfeld lässt sich nicht abwählen; ein anderes wählen."},
      {"Untermenü fehlt",
       [&] {
         MusterVon<IInvokeProvider>(*blatt, P::Invoke);
         // Expand is called on the peer itself, since a leaf hands out no ExpandCollapse provider
         // through which the refusal could be provoked.
         std::static_pointer_cast<MenuItemAutomationPeer>(PeerVon(*blatt))->Expand();
       },
       "Der Eintrag hat kein Untermenü."},
      {"gesperrter Knopf",
       [&] {
         // The button is locked before the provider is fetched: the provider is still handed out,
         // and it is Invoke that refuses.
         knopf->SetIsEnabled(false);
         MusterVon<IInvokeProvider>(*knopf, P::Invoke)->Invoke();
       },
       std::string("Auslösen") + kInaktiv},
      {"gesperrtes Kontrollkästchen",
       [&] {
         kaestchen->SetIsEnabled(false);
         MusterVon<IToggleProvider>(*kaestchen, P::Toggle)->Toggle();
       },
       std::string("Umschalten") + kInaktiv},
      {"gesperrtes Optionsfeld: Hinzufügen prüft nicht",
       [&] {
         // The option is still chosen from an earlier row, so adding it changes nothing and the
         // lock is not consulted. The next row shows that Select on the same locked option is
         // refused.
         option->SetIsEnabled(false);
         wahl->AddToSelection();
       },
       ""},
      {"gesperrtes Optionsfeld wählen", [&] { wahl->Select(); }, std::string("Wählen") + kInaktiv},
      {"gesperrter Umschaltteilknopf",
       [&] {
         teil->SetIsEnabled(false);
         MusterVon<IToggleProvider>(*teil, P::Toggle)->Toggle();
       },
       std::string("Umschalten") + kInaktiv},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
  }
  // The refused calls must not have changed anything: the option keeps the choice made in the
  // table, and the box and the split button were never switched.
  EXPECT_EQ(option->IsChecked(), true);
  EXPECT_EQ(kaestchen->IsChecked(), false);
  EXPECT_FALSE(teil->IsChecked());
}

TEST(Knopfpeers, HilfetextDesVerweisknopfs) {
  struct Fall {
    const char* Hilfe;
    const char* Ziel;
    std::string Erwartet;
  };
  for (const auto& fall :
       std::vector<Fall>{{"", "", ""},
                         {"Hilfe", "", "Hilfe"},
                         {"", "https://example.org/a", "https://example.org/a"},
                         {"Hilfe", "https://example.org/a", "Hilfe (https://example.org/a)"},
                         {"Hilfe", "datei.txt", "Hilfe"}}) {
    SCOPED_TRACE(fall.Ziel);
    auto verweis = Sized(Neu<HyperlinkButton>());
    // Both setters are skipped for an empty string, so those rows test a property that was never
    // set, not one set to empty text.
    if (*fall.Ziel)
      verweis->SetNavigateUri(std::string_view(fall.Ziel));
    if (*fall.Hilfe)
      verweis->AutomationDaten().SetHelpText(fall.Hilfe);
    Peerfenster f({verweis});
    EXPECT_EQ(f.Knoten(*verweis).Hilfetext, fall.Erwartet);
  }
}

TEST(Knopfpeers, AktionenUeberDenBaumVonJedemThread) {
  auto knopf = Sized(Neu<Button>());
  std::int32_t klicks = 0;
  // A plain integer is enough as a counter although a second thread triggers clicks, because the
  // handler runs on the thread that works off the Dispatcher.
  knopf->AddHandler(ButtonBase::ClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++klicks; });
  auto kaestchen = Sized(Neu<CheckBox>());
  auto teil = Sized(Neu<ToggleSplitButton>());
  auto kreuz = Eintrag("Kreuz");
  kreuz->SetIsCheckable(true);
  auto karte = Sized(Neu<NotificationCard>());
  karte->SetTitle("Gespeichert");
  std::int32_t kartenklicks = 0;
  karte->AddHandler(ButtonBase::ClickEvent, [&](VelmorObject&, RoutedEventArgs&) { ++kartenklicks; });
  Peerfenster f({knopf, kaestchen, teil, kreuz, karte});
  auto& baum = *f.Fenster.Baum;
  f.Knoten(*knopf);
  // The notification card goes through the same click event as a button, so one action has to
  // raise its counter by exactly one.
  EXPECT_TRUE(baum.FuehreAus(IdVon(*karte), BarriereAktion::Ausloesen));
  EXPECT_EQ(kartenklicks, 1);
  // The ids are collected before the thread starts, so the thread only handles numbers and the
  // tree and does not touch the elements.
  const auto knopfId = IdVon(*knopf), kaestchenId = IdVon(*kaestchen), teilId = IdVon(*teil),
             kreuzId = IdVon(*kreuz);
  EXPECT_TRUE(baum.FuehreAus(knopfId, BarriereAktion::Ausloesen));
  // Called on the test's own thread, the action has already happened on return, as the two checks
  // below expect without the Dispatcher being run.
  EXPECT_TRUE(baum.FuehreAus(kaestchenId, BarriereAktion::Umschalten));
  EXPECT_EQ(klicks, 1);
  EXPECT_EQ(kaestchen->IsChecked(), true);
  // Ein Umschalter bietet kein Auslösen an.
  EXPECT_FALSE(baum.FuehreAus(kaestchenId, BarriereAktion::Ausloesen));
  // From another thread the return value says that the action was accepted, not that it ran.
  // FuehreAus must not wait for the result either: this thread is blocked in join, so both would
  // wait for each other.
  std::thread([&] {
    EXPECT_TRUE(baum.FuehreAus(knopfId, BarriereAktion::Ausloesen));
    EXPECT_TRUE(baum.FuehreAus(kaestchenId, BarriereAktion::Umschalten));
    EXPECT_TRUE(baum.FuehreAus(teilId, BarriereAktion::Umschalten));
    EXPECT_TRUE(baum.FuehreAus(kreuzId, BarriereAktion::Umschalten));
  }).join();
  // Still the one click from before: the click from the thread is queued. The join guarantees that
  // all four requests were made by now.
  EXPECT_EQ(klicks, 1);
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  // Working off the queue brings the second click. The box was switched twice, from unchecked to
  // checked and back, hence false; the split button and the entry were switched once.
  EXPECT_EQ(klicks, 2);
  EXPECT_EQ(kaestchen->IsChecked(), false);
  EXPECT_TRUE(teil->IsChecked());
  EXPECT_TRUE(kreuz->IsChecked());
  EXPECT_EQ(f.Knoten(*kreuz).Umschaltzustand, ToggleState::On);
}

}  // namespace
}  // namespace velmor::ui::test
