/*
 * Drives a TabStrip inside a test window and checks the place of its underline, its tab widths,
 * its close requests and its keyboard handling. Time comes only from the numbers given to V.Takt,
 * so each point of a glide can be computed exactly. A change to selection or size shows in the
 * underline after Layout, and a glide counts its time from the first tick after that. The tests
 * therefore keep to the order change, Layout, tick, check.
 */
#include "ui/controls/navigation/TabStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/core/Animation.h"

namespace velmor::ui {
namespace {

// The fixed size makes every expected tab position plain arithmetic; the default height of 20
// returns as the tab height in the first test.
Ref<FrameworkElement> Block(double b, double h = 20) {
  auto f = Neu<FrameworkElement>();
  f->SetWidth(b);
  f->SetHeight(h);
  return f;
}

// Eine Reiterleiste mit Reitern der Breiten 50, 80, 60 und 70 in einem Fenster von 600 × 400.
struct Leiste : test::Probefenster {
  Ref<TabStrip> S;
  std::vector<Ref<TabStripItem>> Reiter;

  // Adding the first tab already selects it, so each test starts with index 0 and, after the
  // closing Layout, with the underline at {0, 50}.
  Leiste() : Probefenster(Neu<TabStrip>()) {
    S = std::static_pointer_cast<TabStrip>(Inhalt);
    S->SetVerticalAlignment(VerticalAlignment::Top);
    for (double b : {50.0, 80.0, 60.0, 70.0}) {
      auto r = Neu<TabStripItem>();
      r->SetContent(Block(b));
      Reiter.push_back(r);
      S->Items().Add(r);
    }
    Layout();
  }
  TabStrip::Strecke Strich() const { return S->UnterstrichLage(); }
};

// Cubic ease-out, the curve the glide is measured against: p = 0.5 gives 1 - 0.125 = 0.875, so
// most of the way is done at half time.
double Aus(double p) {
  return 1 - std::pow(1 - p, 3);
}

TEST(TabStrip, UnterstrichGleitetAufDerKurve) {
  Leiste l;
  // Die erste Auswahl (beim Hinzufügen) steht sofort.
  EXPECT_EQ(l.S->SelectedIndex(), 0);
  EXPECT_FALSE(l.S->Gleitet());
  EXPECT_EQ(l.Strich(), (TabStrip::Strecke{0, 50}));
  EXPECT_EQ(l.Reiter[0]->Lage().Height, 20);
  EXPECT_EQ(l.S->Host()->Lage().Height, 23);

  l.S->SetSelectedIndex(2);
  l.Layout();
  EXPECT_TRUE(l.S->Gleitet());
  // The glide is already running here but has not moved, since no tick has given it a start time
  // yet.
  EXPECT_EQ(l.Strich(), (TabStrip::Strecke{0, 50}));
  // This tick sets the zero point of the glide; the loop below counts t from 1000.
  l.V.Takt(1000);
  for (const int t : {0, 20, 50, 100, 150, 199}) {
    SCOPED_TRACE(t);
    l.V.Takt(1000 + t);
    const double e = Aus(t / 200.0);
    // The target is tab 2 at X = 50 + 80 = 130 with width 60. At t = 100 the eased share is 0.875,
    // so X is 113.75 and the width 58.75.
    EXPECT_NEAR(l.Strich().X, 130 * e, 1e-9);
    EXPECT_NEAR(l.Strich().Breite, 50 + 10 * e, 1e-9);
    EXPECT_TRUE(l.S->Gleitet());
  }
  // The glide lasts 200, so it is still running at 199 and over at exactly 200, with the end
  // values hit without tolerance.
  l.V.Takt(1200);
  EXPECT_FALSE(l.S->Gleitet());
  EXPECT_EQ(l.Strich(), (TabStrip::Strecke{130, 60}));

  // In Ruhe folgt der Strich dem Layout sofort.
  static_cast<FrameworkElement&>(*l.Reiter[0]->Content()).SetWidth(30);
  l.Layout();
  // Tab 0 shrank from 50 to 30, so tab 2 now starts at 30 + 80 = 110.
  EXPECT_EQ(l.Strich(), (TabStrip::Strecke{110, 60}));

  // Eine Auswahl mitten im Gleiten startet von der Zwischenlage.
  l.S->SetSelectedIndex(3);
  l.Layout();
  l.V.Takt(2000);
  l.V.Takt(2100);
  // Halfway in time from {110, 60} to {170, 70}, so the underline is near X = 162.5 when the next
  // selection comes.
  const TabStrip::Strecke mitte = l.Strich();
  l.S->SetSelectedIndex(0);
  l.Layout();
  EXPECT_EQ(l.Strich(), mitte);
  // The new glide takes its own start time from this tick, so it ends at 2301 and not 200 after
  // the old tick at 2100.
  l.V.Takt(2101);
  l.V.Takt(2301);
  EXPECT_EQ(l.Strich(), (TabStrip::Strecke{0, 30}));

  // Läuft die Zeit zurück, endet das Gleiten sofort.
  l.S->SetSelectedIndex(1);
  l.Layout();
  l.V.Takt(3000);
  // One less than the start tick; the underline must land on its target instead of computing a
  // negative share.
  l.V.Takt(2999);
  EXPECT_FALSE(l.S->Gleitet());
  EXPECT_EQ(l.Strich(), (TabStrip::Strecke{30, 80}));
}

TEST(TabStrip, SpringtOhneBewegungOderFenster) {
  Leiste l;
  Bewegung::SetReduziert(l.S.get(), true);
  l.S->SetSelectedIndex(3);
  // Checked before Layout on purpose: with reduced motion the selection must not even begin a
  // glide. The strip then also leaves no participant at the clock.
  EXPECT_FALSE(l.S->Gleitet());
  l.Layout();
  EXPECT_EQ(l.Strich(), (TabStrip::Strecke{190, 70}));
  EXPECT_EQ(l.V.TaktTeilnehmerAnzahl(), 0u);

  // This strip was never put into a window, so no clock could move a glide on; progress must read
  // 1, that is finished, at once.
  auto frei = Neu<TabStrip>();
  frei->Items().Add(Neu<TabStripItem>());
  frei->Items().Add(Neu<TabStripItem>());
  frei->SetSelectedIndex(1);
  EXPECT_FALSE(frei->Gleitet());
  EXPECT_EQ(frei->Fortschritt(), 1);
}

TEST(TabStrip, FesteBreitenUndEntfernen) {
  Leiste l;
  // Four tabs share 400, so each is 100 wide and the centres lie at 50, 150, 250 and 350.
  l.B = 400;
  l.S->SetModus(TabStripModus::Fest);
  l.Layout();
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(l.Reiter[i]->Lage().Width, 100) << i;
    EXPECT_EQ(test::Probefenster::Mitte(*l.Reiter[i]).X, 50 + 100.0 * static_cast<double>(i)) << i;
  }
  EXPECT_EQ(l.Strich(), (TabStrip::Strecke{0, 100}));
  EXPECT_THROW(l.S->SetModus(static_cast<TabStripModus>(2)), base::Fehler);

  // Ohne eigenen Ersatz leert das Entfernen die Auswahl; die Leiste nimmt dann den ersten
  // freigegebenen Reiter.
  l.Reiter[0]->SetIsEnabled(false);
  // With tab 0 disabled and tab 2 removed, index 1 is the first enabled tab left.
  l.S->SetSelectedIndex(2);
  l.S->Items().RemoveAt(2);
  EXPECT_EQ(l.S->SelectedIndex(), 1);
}

TEST(TabStrip, SchliessenBitten) {
  Leiste l;
  std::vector<ObjektRef> bitten;
  l.Klick(*l.Reiter[1], ZeigerTasten::Mitte);  // ohne Handler: nichts
  EXPECT_EQ(l.S->Items().Count(), 4);
  auto abo = l.S->TabCloseRequested().Abonniere([&](TabStrip& s, const TabCloseRequestedEventArgs& a) {
    EXPECT_EQ(&s, l.S.get());
    // The tabs were added as items directly, so the item and its tab are the same object.
    EXPECT_EQ(a.Item, a.Tab);
    bitten.push_back(a.Item);
  });
  l.Klick(*l.Reiter[1], ZeigerTasten::Mitte);
  EXPECT_EQ(bitten, std::vector<ObjektRef>{l.Reiter[1]});
  // A middle click asks for closing without selecting the tab it hits.
  EXPECT_EQ(l.S->SelectedIndex(), 0);
  EXPECT_EQ(l.S->Items().Count(), 4);  // die Leiste entfernt nichts selbst

  // Der Schliessknopf erscheint nur an schliessbaren Reitern.
  l.Reiter[2]->SetIsClosable(true);
  l.Layout();
  const Ref<Button> knopf = l.Reiter[2]->GetTemplateChild<Button>("PART_Schliessen");
  ASSERT_TRUE(knopf);
  EXPECT_EQ(knopf->Visibility(), Visibility::Visible);
  EXPECT_EQ(l.Reiter[1]->GetTemplateChild<Button>("PART_Schliessen")->Visibility(), Visibility::Collapsed);
  // The content alone is 60 wide, so anything above that is room taken by the visible close
  // button.
  EXPECT_GT(l.Reiter[2]->Lage().Width, 60);
  l.Klick(*knopf);
  EXPECT_EQ(bitten, (std::vector<ObjektRef>{l.Reiter[1], l.Reiter[2]}));
  EXPECT_EQ(l.S->SelectedIndex(), 0);
}

TEST(TabStrip, Tasten) {
  using M = ModifierKeys;
  // One key press on the strip: the selection before it, the key with its modifier and direction,
  // and the index expected after it.
  struct Fall {
    int start;
    Key key;
    M mod;
    bool rtl;
    int erwartet;  // -1: unbehandelt
  };
  // Reiter 3 gesperrt.
  const Fall faelle[] = {
      {0, Key::Left, M::None, false, 2},     {2, Key::Right, M::None, false, 0},
      {1, Key::Right, M::None, false, 2},    {2, Key::Home, M::None, false, 0},
      {0, Key::End, M::None, false, 2},      {1, Key::Up, M::None, false, -1},
      {1, Key::Down, M::None, false, -1},    {1, Key::Right, M::Shift, false, -1},
      {1, Key::Home, M::Control, false, -1}, {1, Key::Left, M::None, true, 2},
      {1, Key::Right, M::None, true, 0},
  };
  // Left and Right wrap round and skip the disabled tab 3: Left from 0 passes 3 and lands on 2,
  // Right from 2 lands on 0. Right-to-left swaps the two keys, so Left from 1 gives 2. Up, Down
  // and the tested combinations with Shift or Control stay unhandled.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "start " << f.start << " key " << static_cast<int>(f.key));
    // A fresh strip for each case, so that no selection or focus carries over.
    Leiste l;
    l.Reiter[3]->SetIsEnabled(false);
    if (f.rtl)
      l.S->SetFlowDirection(FlowDirection::RightToLeft);
    l.S->SetSelectedIndex(f.start);
    l.Layout();
    ASSERT_TRUE(l.Reiter[f.start]->Focus());
    EXPECT_EQ(l.Taste(f.key, f.mod), f.erwartet >= 0);
    EXPECT_EQ(l.S->SelectedIndex(), f.erwartet >= 0 ? f.erwartet : f.start);
    if (f.erwartet >= 0) {
      // Focus has to move along with the selection, otherwise the next arrow key would start from
      // the wrong tab.
      EXPECT_EQ(l.Fokus(), l.Reiter[f.erwartet].get());
    }
  }
}

}  // namespace
}  // namespace velmor::ui
