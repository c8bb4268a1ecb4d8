/*
 * Checks a navigation view that picks its mode from the available width and moves its entries
 * between a side list and a bar to suit. The fixture puts it in a window with nested entries and
 * logs invocation and selection in one list, so their order can be compared. A test sets a width
 * or mode, runs a layout pass, in which the mode is settled, then triggers entries and reads
 * selection, log and visual parents. Further checks cover the back button with and without a
 * frame, and the depth of nesting.
 */
#include "ui/controls/navigation/NavigationView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/controls/navigation/SplitView.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using Modus = NavigationViewPaneDisplayMode;

Ref<NavigationViewItem> Eintrag(const std::string& text) {
  auto e = Neu<NavigationViewItem>();
  e->SetContent(text);
  return e;
}

// Eine Navigationsansicht im Fenster mit drei Einträgen, der mittlere (P) mit zwei Kindern.
struct Huelle : test::Probefenster {
  Ref<NavigationView> N;
  Ref<NavigationViewItem> A = Eintrag("A"), P = Eintrag("P"), C = Eintrag("C");
  Ref<NavigationViewItem> P1 = Eintrag("P1"), P2 = Eintrag("P2");
  std::vector<std::string> Log;
  base::Abonnement abos[3];

  explicit Huelle(double breite = 1000) : Probefenster(Neu<NavigationView>()) {
    // B is the window width that Layout works with, so it must be set before the first pass at the
    // end. Motion is reduced early as well, so that the tests can check final states without
    // waiting for an animation.
    B = breite;
    N = std::static_pointer_cast<NavigationView>(Inhalt);
    Bewegung::SetReduziert(N.get(), true);
    P->MenuItems().Add(P1);
    P->MenuItems().Add(P2);
    N->MenuItems().Add(A);
    N->MenuItems().Add(P);
    N->MenuItems().Add(C);
    abos[0] = N->ItemInvoked().Abonniere([this](NavigationView&, const NavigationViewEventArgs& a) {
      Log.push_back("invoked " + Text(a.Item));
    });
    abos[1] = N->SelectionChanged().Abonniere([this](NavigationView&, const NavigationViewEventArgs& a) {
      Log.push_back("selection " + Text(a.Item));
    });
    Layout();
  }
  // The cast is unchecked and relies on the text content that Eintrag gives each entry. A null
  // entry, as reported when the selection is cleared, becomes "-".
  static std::string Text(const Ref<NavigationViewItem>& e) {
    return e ? static_cast<const Zeichenkette&>(*e->Content()).Text() : "-";
  }
  std::vector<std::string> Nimm() { return std::exchange(Log, {}); }
};

TEST(NavigationView, ModusAusDerBreite) {
  struct Fall {
    double breite;
    Modus modus;
    SplitViewDisplayMode art;
  };
  // Both limits are tested from either side: below 600 the bottom bar is used, from 600 to below
  // 840 the compact pane, and from 840 on the inline pane.
  const Fall faelle[] = {{599, Modus::Bottom, SplitViewDisplayMode::Overlay},
                         {600, Modus::LeftCompact, SplitViewDisplayMode::CompactOverlay},
                         {839, Modus::LeftCompact, SplitViewDisplayMode::CompactOverlay},
                         {840, Modus::Left, SplitViewDisplayMode::Inline}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.breite);
    Huelle h(f.breite);
    EXPECT_EQ(h.N->AktiverModus(), f.modus);
    EXPECT_EQ(h.N->Teilung()->DisplayMode(), f.art);
    const bool unten = f.modus == Modus::Bottom;
    // Both branches are wrapped in Ref<Visual> to give the conditional operator one common type.
    EXPECT_EQ(h.A->VisualParent(), unten ? Ref<Visual>(h.N->Untenleiste()) : Ref<Visual>(h.N->Liste()));
    EXPECT_EQ(h.N->Untenleiste()->Visibility(), unten ? Visibility::Visible : Visibility::Collapsed);
    EXPECT_EQ(h.N->Zurueckknopf()->Visibility(), unten ? Visibility::Collapsed : Visibility::Visible);
    EXPECT_EQ(h.N->Umschalter()->Visibility(),
              f.modus == Modus::Left ? Visibility::Collapsed : Visibility::Visible);
  }
  // Bottom is settled first at a width of 100, so the later Left must come from the new
  // measurement and cannot be left over. An unbounded width counts as wide.
  auto frei = Neu<NavigationView>();
  frei->SetPaneDisplayMode(Modus::Bottom);
  frei->Measure(100, 100);
  frei->SetPaneDisplayMode(Modus::Auto);
  frei->Measure(INFINITY, 400);
  EXPECT_EQ(frei->AktiverModus(), Modus::Left);
  EXPECT_THROW(frei->SetPaneDisplayMode(static_cast<Modus>(6)), base::Fehler);
  EXPECT_THROW(frei->SetOpenPaneLength(-1), base::Fehler);
}

// Going from Left to LeftCompact closes the pane, and returning to Left opens it. The view and its
// inner SplitView each have an open state, and a change to one has to reach the other.
TEST(NavigationView, BereichBeimSchrumpfenUndWachsen) {
  Huelle h(1000);
  EXPECT_TRUE(h.N->IsPaneOpen());
  EXPECT_FALSE(h.A->Kompakt());
  h.B = 700;
  h.Layout();
  EXPECT_EQ(h.N->AktiverModus(), Modus::LeftCompact);
  EXPECT_FALSE(h.N->IsPaneOpen());
  EXPECT_FALSE(h.N->Teilung()->IsPaneOpen());
  // Geschlossen und kompakt: nur Sinnbilder.
  EXPECT_TRUE(h.A->Kompakt());
  // Compactness depends on mode and pane together: opening the pane brings back the full entries
  // without a change of mode.
  h.N->SetIsPaneOpen(true);
  EXPECT_FALSE(h.A->Kompakt());
  EXPECT_TRUE(h.N->Teilung()->IsPaneOpen());
  // Kompakt nach minimal: IsPaneOpen bleibt.
  h.N->SetPaneDisplayMode(Modus::LeftMinimal);
  h.Layout();
  EXPECT_EQ(h.N->AktiverModus(), Modus::LeftMinimal);
  EXPECT_TRUE(h.N->IsPaneOpen());
  EXPECT_EQ(h.N->Obenleiste()->Visibility(), Visibility::Visible);
  // Leichtes Schliessen des Bereichs schliesst auch die Ansicht.
  EXPECT_TRUE(h.N->Teilung()->Schliesse());
  EXPECT_FALSE(h.N->IsPaneOpen());
  h.N->SetPaneDisplayMode(Modus::Auto);
  h.B = 1000;
  h.Layout();
  EXPECT_EQ(h.N->AktiverModus(), Modus::Left);
  // The pane was closed just before, so it is the return to Left that opens it.
  EXPECT_TRUE(h.N->IsPaneOpen());
}

// What triggering a parent does depends on the mode. With a pane at the left it unfolds in place,
// without selection or events. In the top and bottom bars it is selected like a plain entry, and
// its children stay out of the visual tree.
TEST(NavigationView, ElternInJedemModus) {
  for (const Modus m : {Modus::Left, Modus::LeftCompact, Modus::LeftMinimal, Modus::Top, Modus::Bottom}) {
    SCOPED_TRACE(static_cast<int>(m));
    Huelle h;
    h.N->SetPaneDisplayMode(m);
    h.Layout();
    const bool links = m == Modus::Left || m == Modus::LeftCompact || m == Modus::LeftMinimal;
    // Called directly instead of clicked, so the result does not depend on where P lies in the
    // mode at hand.
    h.N->Ausgeloest(*h.P);
    h.Layout();
    if (links) {
      EXPECT_TRUE(h.P->IsExpanded());
      EXPECT_EQ(h.N->SelectedItem(), nullptr);
      EXPECT_TRUE(h.Nimm().empty());
      ASSERT_TRUE(h.P->Kinderpanel());
      EXPECT_EQ(h.P1->VisualParent(), h.P->Kinderpanel());
      if (m == Modus::LeftCompact) {
        EXPECT_TRUE(h.N->IsPaneOpen());
      }
    } else {
      EXPECT_EQ(h.N->SelectedItem(), h.P);
      EXPECT_TRUE(h.P->IsSelected());
      EXPECT_EQ(h.Nimm(), (std::vector<std::string>{"selection P", "invoked P"}));
      EXPECT_EQ(h.P->Kinderpanel(), nullptr);
      EXPECT_EQ(h.P1->VisualParent(), nullptr);
    }
  }
}

// Selection is reported before invocation, and triggering the entry that is already selected
// reports the invocation alone.
TEST(NavigationView, KlickenUndAuswahl) {
  Huelle h;
  h.Klick(*h.A);
  EXPECT_EQ(h.N->SelectedItem(), h.A);
  EXPECT_EQ(h.Fokus(), h.A.get());
  EXPECT_EQ(h.Nimm(), (std::vector<std::string>{"selection A", "invoked A"}));
  EXPECT_TRUE(h.Taste(Key::Space));
  EXPECT_EQ(h.Nimm(), std::vector<std::string>{"invoked A"});
  // Enter am fokussierten Eintrag löst ihn aus.
  h.C->Focus();
  h.Taste(Key::Enter);
  EXPECT_EQ(h.N->SelectedItem(), h.C);
  EXPECT_EQ(h.Nimm(), (std::vector<std::string>{"selection C", "invoked C"}));
  // Ohne SelectsOnInvoked nur das Auslösen.
  h.A->SetSelectsOnInvoked(false);
  h.Klick(*h.A);
  EXPECT_EQ(h.N->SelectedItem(), h.C);
  EXPECT_EQ(h.Nimm(), std::vector<std::string>{"invoked A"});
  // Ein Kind auswählen, dann seinen Elterneintrag entfernen: die Auswahl verschwindet mit.
  h.N->Ausgeloest(*h.P);
  // This pass gives the unfolded children their place; without it P2 could not be hit.
  h.Layout();
  h.Klick(*h.P2);
  EXPECT_EQ(h.N->SelectedItem(), h.P2);
  h.Nimm();
  // The selected entry is not the one removed but a child of it, so the view has to look below the
  // removed entry as well.
  h.N->MenuItems().Remove(h.P);
  EXPECT_EQ(h.N->SelectedItem(), nullptr);
  EXPECT_FALSE(h.P2->IsSelected());
  EXPECT_EQ(h.Nimm(), std::vector<std::string>{"selection -"});
  EXPECT_EQ(h.P->VisualParent(), nullptr);
  // Den gewählten Eintrag selbst entfernen.
  h.N->SetSelectedItem(h.C);
  // Clears whatever the selection from code reported, so that the next check sees the removal
  // alone.
  h.Nimm();
  h.N->MenuItems().Remove(h.C);
  EXPECT_EQ(h.N->SelectedItem(), nullptr);
  EXPECT_EQ(h.Nimm(), std::vector<std::string>{"selection -"});
  // Der gewählte Eintrag hat den Auswahlpinsel, die anderen sind durchsichtig.
  const auto hintergrund = [&] {
    h.Layout();
    return static_cast<Border&>(*h.A->TemplateWurzel()).Background();
  };
  // SelectsOnInvoked is still off for A; it governs triggering, not a selection made from code.
  h.N->SetSelectedItem(h.A);
  EXPECT_EQ(hintergrund(), h.N->AuswahlPinsel());
  h.N->SetSelectedItem(nullptr);
  const PinselRef frei = hintergrund();
  ASSERT_TRUE(frei);
  EXPECT_NE(frei, h.N->AuswahlPinsel());
  EXPECT_THROW(h.N->MenuItems().Add(Neu<Zeichenkette>("kein Eintrag")), base::ArgumentFehler);
}

// Without a frame the button follows IsBackEnabled and raises BackRequested. With a frame attached
// it follows CanGoBack and steps the frame back itself, so bitten stays at 1.
TEST(NavigationView, ZurueckMitUndOhneFrame) {
  Huelle h;
  int bitten = 0;
  auto abo = h.N->BackRequested().Abonniere([&](NavigationView&, const EventArgs&) { ++bitten; });
  EXPECT_FALSE(h.N->Zurueckknopf()->IsEnabled());
  h.N->SetIsBackEnabled(true);
  EXPECT_TRUE(h.N->Zurueckknopf()->IsEnabled());
  h.Layout();
  h.Klick(*h.N->Zurueckknopf());
  EXPECT_EQ(bitten, 1);

  auto frame = Neu<Frame>();
  h.N->SetContent(frame);
  h.N->SetZurueckFrame(frame);
  // IsBackEnabled is still true here, but the frame has nothing to go back to and overrules it.
  EXPECT_FALSE(h.N->Zurueckknopf()->IsEnabled());
  const auto eintrag = [] {
    auto e = std::make_shared<PageStackEntry>();
    e->Factory = [] { return Ref<UIElement>(Neu<Page>()); };
    return e;
  };
  ASSERT_TRUE(frame->Gehe(eintrag(), NavigationMode::New));
  // The first navigation just fills the empty frame; it takes a second one to leave a page to go
  // back to.
  ASSERT_TRUE(frame->Gehe(eintrag(), NavigationMode::New));
  EXPECT_TRUE(h.N->Zurueckknopf()->IsEnabled());
  h.Layout();
  h.Klick(*h.N->Zurueckknopf());
  EXPECT_EQ(bitten, 1);
  EXPECT_FALSE(frame->CanGoBack());
  EXPECT_FALSE(h.N->Zurueckknopf()->IsEnabled());
}

// The link from an entry up to its view is limited in depth. kette[0] is A, so kette[64] lies 64
// levels below it and still finds the view, while kette[65] is one too deep and gets null.
TEST(NavigationView, TiefeVerschachtelung) {
  Huelle h;
  std::vector<Ref<NavigationViewItem>> kette{h.A};
  for (int i = 0; i < 65; ++i) {
    kette.push_back(Eintrag("k" + std::to_string(i)));
    // The new entry is already in the chain, so size() - 2 is the one above it.
    kette[kette.size() - 2]->MenuItems().Add(kette.back());
  }
  EXPECT_EQ(kette[64]->NavigationsAnsicht(), h.N.get());
  EXPECT_EQ(kette[65]->NavigationsAnsicht(), nullptr);
}

}  // namespace
}  // namespace velmor::ui
