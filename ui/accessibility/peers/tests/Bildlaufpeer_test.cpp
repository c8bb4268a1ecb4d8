/*
 * Checks the scroll pattern that a ScrollViewer offers through its automation peer, using a real
 * control in a test window. One fixture puts content of a chosen size into a 200 × 100 viewport,
 * so expected percentages and offsets can be worked out by hand. The tests read both axes, scroll
 * by steps and by percentages, and finally send a request through the tree from a second thread.
 * Offsets are compared on the control itself, not just through the pattern.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "ui/accessibility/peers/Bildlaufpeer.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui::test {
namespace {

using S = ScrollAmount;

// The build order matters: the viewer takes its content, the window takes the viewer, and the
// pattern is fetched once the viewer is in the window. Members are destroyed in reverse, so the
// pattern and the window go before the element references held here.
struct Rollfenster {
  // Ein Rollbereich von 200 × 100 um einen Inhalt der Grösse.
  Rollfenster(double breite, double hoehe) {
    inhalt = Neu<Border>();
    inhalt->SetWidth(breite);
    inhalt->SetHeight(hoehe);
    rollbereich = Neu<ScrollViewer>();
    rollbereich->SetWidth(200);
    rollbereich->SetHeight(100);
    rollbereich->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
    rollbereich->SetContent(inhalt);
    f = std::make_unique<Peerfenster>(std::vector<Ref<UIElement>>{rollbereich});
    f->Knoten(*rollbereich);
    muster = MusterVon<IScrollProvider>(*rollbereich, P::Scroll);
  }
  graphics::Point Versatz() const { return rollbereich->Offset(); }

  Ref<Border> inhalt;
  Ref<ScrollViewer> rollbereich;
  std::unique_ptr<Peerfenster> f;
  std::shared_ptr<IScrollProvider> muster;
};

TEST(Bildlaufpeer, LiestAchsen) {
  {
    // 100 × 50 fits into 200 × 100, so neither axis scrolls. The position is then -1 rather than
    // 0, and the view size stops at 100 although the viewport is twice as large.
    Rollfenster r(100, 50);
    // The pattern object is the peer itself, not a separate adapter.
    ASSERT_TRUE(std::dynamic_pointer_cast<ScrollViewerAutomationPeer>(r.muster));
    EXPECT_EQ(r.muster->HorizontalScrollPercent(), -1);
    EXPECT_EQ(r.muster->VerticalScrollPercent(), -1);
    EXPECT_EQ(r.muster->HorizontalViewSize(), 100);
    EXPECT_EQ(r.muster->VerticalViewSize(), 100);
    EXPECT_FALSE(r.muster->HorizontallyScrollable());
    EXPECT_FALSE(r.muster->VerticallyScrollable());
    EXPECT_TRUE(Enthaelt(r.f->Knoten(*r.rollbereich).Muster, M::Scroll));
  }
  {
    // The view size is the visible share in percent: 200 of 400 gives 50, 100 of 1000 gives 10.
    Rollfenster r(400, 1000);
    EXPECT_TRUE(r.muster->HorizontallyScrollable());
    EXPECT_TRUE(r.muster->VerticallyScrollable());
    EXPECT_EQ(r.muster->HorizontalViewSize(), 50);
    EXPECT_EQ(r.muster->VerticalViewSize(), 10);
    // The scroll range is content minus viewport, 200 across and 900 down, so 100 and 450 are the
    // midpoints.
    r.rollbereich->ScrolleZu(100, 450);
    EXPECT_EQ(r.muster->HorizontalScrollPercent(), 50);
    EXPECT_EQ(r.muster->VerticalScrollPercent(), 50);
    // Eine verborgene Leiste rollt weiter, eine abgeschaltete nicht.
    r.rollbereich->SetVerticalScrollBarVisibility(ScrollBarVisibility::Hidden);
    // The returned node is not used here; the pattern object fetched in the constructor has to
    // report the changed state.
    r.f->Knoten(*r.rollbereich);
    EXPECT_TRUE(r.muster->VerticallyScrollable());
    r.rollbereich->SetVerticalScrollBarVisibility(ScrollBarVisibility::Disabled);
    r.f->Knoten(*r.rollbereich);
    EXPECT_FALSE(r.muster->VerticallyScrollable());
    EXPECT_EQ(r.muster->VerticalScrollPercent(), -1);
  }
  {
    // With empty content the visible share would divide by zero; the expected answer is 100, as
    // for content that fits.
    Rollfenster r(0, 0);
    EXPECT_EQ(r.muster->HorizontalViewSize(), 100);
    EXPECT_EQ(r.muster->VerticalViewSize(), 100);
  }
}

TEST(Bildlaufpeer, SchritteUndProzente) {
  struct Fall {
    const char* Name;
    double Breite;  // des Inhalts; hoch ist er immer 1000
    std::function<void(IScrollProvider&)> Tu;
    std::string Meldung;
    graphics::Point Danach;
  };
  // A small step moves 48 and a page moves one viewport, so two pages down and a step back end at
  // 100 + 100 - 48 = 152. Percentages apply to the range: 50 of 900 is 450. In SetScrollPercent -1
  // leaves an axis alone. A refused call moves neither axis, even when the other one could scroll.
  const std::vector<Fall> faelle = {
      {"Schritt nach unten", 100, [](IScrollProvider& m) { m.Scroll(S::None, S::StepForward); }, "", {0, 48}},
      {"Seite nach unten und zurück",
       100,
       [](IScrollProvider& m) {
         m.Scroll(S::None, S::PageForward);
         m.Scroll(S::None, S::PageForward);
         m.Scroll(S::None, S::StepBack);
       },
       "",
       {0, 152}},
      {"beide Achsen",
       400,
       [](IScrollProvider& m) { m.Scroll(S::StepForward, S::PageForward); },
       "",
       {48, 100}},
      {"am Anfang zurück", 400, [](IScrollProvider& m) { m.Scroll(S::PageBack, S::StepBack); }, "", {0, 0}},
      {"waagrecht ohne Bildlauf",
       100,
       [](IScrollProvider& m) { m.Scroll(S::StepForward, S::StepForward); },
       "In dieser Richtung gibt es keinen Bildlauf.",
       {0, 0}},
      {"Mitte senkrecht", 100, [](IScrollProvider& m) { m.SetScrollPercent(-1, 50); }, "", {0, 450}},
      {"beide Prozente", 400, [](IScrollProvider& m) { m.SetScrollPercent(100, 0); }, "", {200, 0}},
      {"über 100",
       100,
       [](IScrollProvider& m) { m.SetScrollPercent(-1, 150); },
       "Erlaubt ist 0 bis 100.",
       {0, 0}},
      {"NaN", 100, [](IScrollProvider& m) { m.SetScrollPercent(-1, NAN); }, "Erlaubt ist 0 bis 100.", {0, 0}},
      {"waagrecht zuerst",
       100,
       [](IScrollProvider& m) { m.SetScrollPercent(10, 150); },
       "In dieser Richtung gibt es keinen Bildlauf.",
       {0, 0}},
      {"waagrecht ausserhalb vor senkrecht",
       400,
       [](IScrollProvider& m) { m.SetScrollPercent(-5, 150); },
       "Erlaubt ist 0 bis 100.",
       {0, 0}},
      {"beide behalten", 100, [](IScrollProvider& m) { m.SetScrollPercent(-1, -1); }, "", {0, 0}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    // A fresh viewer for each case, so offsets start at 0, 0 and the cases do not depend on their
    // order.
    Rollfenster r(fall.Breite, 1000);
    EXPECT_EQ(Meldung([&] { fall.Tu(*r.muster); }), fall.Meldung);
    EXPECT_EQ(r.Versatz(), fall.Danach);
  }
  Rollfenster r(100, 1000);
  r.rollbereich->SetIsEnabled(false);
  EXPECT_EQ(Meldung([&] { r.muster->Scroll(S::None, S::StepForward); }), std::string("Bildlauf") + kInaktiv);
  EXPECT_EQ(Meldung([&] { r.muster->SetScrollPercent(-1, 1); }), std::string("Bildlauf") + kInaktiv);
}

TEST(Bildlaufpeer, UeberDenBaumVonEinemAnderenThread) {
  Rollfenster r(100, 1000);
  auto& baum = *r.f->Fenster.Baum;
  const auto id = IdVon(*r.rollbereich);
  std::thread([&] {
    // The test thread is blocked in join meanwhile, so this call must return without waiting for
    // it. The -1 spares the horizontal axis, which cannot scroll at a width of 100.
    EXPECT_TRUE(baum.FuehreAus(id, BarriereAktion::BildlaufSetzen, std::nullopt, -1, 100));
  }).join();
  // The request takes effect on this thread once its queue is worked off; 100 percent is 1000 -
  // 100 = 900.
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(r.Versatz().Y, 900);
  const auto& k = r.f->Knoten(*r.rollbereich);
  EXPECT_EQ(k.Bildlauf.Senkrecht, 100);
  EXPECT_FALSE(k.Bildlauf.RolltWaagrecht);
}

}  // namespace
}  // namespace velmor::ui::test
