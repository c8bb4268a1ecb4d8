/*
 * Checks how a FlyoutPage chooses between a side-by-side and an overlay pane from its width and
 * layout behavior, and how IsPresented relates to the pane that is really open. The Ausklappseite
 * fixture builds a page of a given width and counts IsPresentedChanged in Wechsel. Bilder has to
 * run before the pane is checked, because opening and closing take several frames.
 */
#include "ui/controls/navigation/FlyoutPage.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"
#include "ui/controls/commandbars/tests/Probefenster.h"

namespace velmor::ui {
namespace {

struct Ausklappseite : test::Probefenster {
  Ref<FlyoutPage> F;
  int Wechsel = 0;
  base::Abonnement abo;

  explicit Ausklappseite(double breite, FlyoutLayoutBehavior art = FlyoutLayoutBehavior::Default)
      : Probefenster(Neu<FlyoutPage>()) {
    B = breite;
    F = std::static_pointer_cast<FlyoutPage>(Inhalt);
    F->SetFlyoutLayoutBehavior(art);
    F->SetFlyout(Neu<FrameworkElement>());
    F->SetDetail(Neu<FrameworkElement>());
    // Subscribed before the first Layout, so a change caused by choosing the arrangement is
    // counted too. Tests that start wide reset Wechsel before they count.
    abo = F->IsPresentedChanged().Abonniere([this](FlyoutPage&, const EventArgs&) { ++Wechsel; });
    Layout();
  }
  // Lässt die Bewegung der Ansicht zu Ende laufen.
  void Bilder() {
    for (int i = 0; i < 3; ++i) {
      V.Takt(Zeit);
      Zeit += 150;
      Layout();
    }
  }
};

TEST(FlyoutPage, ArtNachBreite) {
  struct Fall {
    double breite;
    FlyoutLayoutBehavior art;
    bool nebeneinander;
  };
  // The limit is inclusive: 719 overlays, 720 stands side by side. Split and Popover ignore the
  // width in both directions.
  const Fall faelle[] = {{719, FlyoutLayoutBehavior::Default, false},
                         {720, FlyoutLayoutBehavior::Default, true},
                         {300, FlyoutLayoutBehavior::Split, true},
                         {1200, FlyoutLayoutBehavior::Popover, false}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.breite);
    Ausklappseite s(f.breite, f.art);
    s.Bilder();
    const SplitView& v = *s.F->Ansicht();
    EXPECT_EQ(v.DisplayMode(),
              f.nebeneinander ? SplitViewDisplayMode::Inline : SplitViewDisplayMode::Overlay);
    EXPECT_EQ(v.IsPaneOpen(), f.nebeneinander);
    EXPECT_EQ(v.OpenPaneLength(), 280);
    EXPECT_EQ(s.F->IsPresented(), f.nebeneinander);
  }
  Ausklappseite s(400);
  EXPECT_THROW(s.F->SetFlyoutLayoutBehavior(static_cast<FlyoutLayoutBehavior>(3)), base::ArgumentFehler);
  EXPECT_EQ(s.F->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
}

TEST(FlyoutPage, NebeneinanderBleibtOffen) {
  Ausklappseite s(800);
  s.Bilder();
  ASSERT_TRUE(s.F->IsPresented());
  s.Wechsel = 0;
  s.F->SetIsPresented(false);
  s.Bilder();
  // Side by side the pane stays open while IsPresented still takes the value false and reports it
  // once. That stored value decides as soon as the page becomes narrow.
  EXPECT_TRUE(s.F->Ansicht()->IsPaneOpen());
  EXPECT_FALSE(s.F->IsPresented());
  EXPECT_EQ(s.Wechsel, 1);
  // Schmal geworden: die Überlagerung folgt IsPresented.
  s.B = 500;
  s.Layout();
  s.Bilder();
  EXPECT_EQ(s.F->Ansicht()->DisplayMode(), SplitViewDisplayMode::Overlay);
  EXPECT_FALSE(s.F->Ansicht()->IsPaneOpen());
}

TEST(FlyoutPage, UeberlagerungSchliesstSelbst) {
  Ausklappseite s(500);
  s.F->SetIsPresented(true);
  // The event comes with the assignment, before any frame has moved the pane.
  EXPECT_EQ(s.Wechsel, 1);
  s.Bilder();
  ASSERT_TRUE(s.F->Ansicht()->IsPaneOpen());
  EXPECT_EQ(s.F->Ansicht()->Offenheit(), 1);
  // Escape schliesst den Bereich leicht; IsPresented folgt, wenn er zu ist.
  ASSERT_TRUE(s.F->Ansicht()->Schliesse());
  // When the pane closes by itself the order is reversed: the motion has to finish before
  // IsPresented turns false, which is the second change.
  s.Bilder();
  EXPECT_FALSE(s.F->IsPresented());
  EXPECT_EQ(s.Wechsel, 2);
}

}  // namespace
}  // namespace velmor::ui
