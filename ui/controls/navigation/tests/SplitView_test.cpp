/*
 * Tests the SplitView pane: event order and timing, geometry in the four display modes, light
 * dismissal, swiping and argument checks. Ansicht puts a SplitView into a Probefenster and logs
 * the four pane events with the time at which they came. Time moves only when a test says so:
 * setting IsPaneOpen starts a movement, the first Bild fixes its start, and later ones advance it.
 * Tests that care about the end state alone turn on reduced motion, which makes the pane jump
 * without frames.
 */
#include "ui/controls/navigation/SplitView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"

namespace velmor::ui {
namespace {

// Eine Ansicht über das ganze Fenster von 600 × 400; der Bereich ist offen 200, kompakt 50 breit.
struct Ansicht : test::Probefenster {
  Ref<SplitView> S;
  std::vector<std::string> Ereignisse;
  // Copied into the Cancel flag of PaneClosing, so a test can veto closing while the event is
  // still logged.
  bool Abbrechen = false;
  base::Abonnement abos[4];

  Ansicht() : Probefenster(Neu<SplitView>()) {
    S = std::static_pointer_cast<SplitView>(Inhalt);
    auto inhalt = Neu<FrameworkElement>();
    // The content must be able to take focus, because the Escape cases send their keys from there.
    inhalt->SetValue(UIElement::FocusableProperty, true);
    S->SetContent(inhalt);
    S->SetPane(Neu<FrameworkElement>());
    S->SetOpenPaneLength(200);
    S->SetCompactPaneLength(50);
    abos[0] = S->PaneOpening().Abonniere([this](SplitView&, const EventArgs&) { Merke("Opening"); });
    abos[1] = S->PaneOpened().Abonniere([this](SplitView&, const EventArgs&) { Merke("Opened"); });
    abos[2] = S->PaneClosing().Abonniere([this](SplitView&, CancelEventArgs& a) {
      Merke("Closing");
      a.Cancel = Abbrechen;
    });
    abos[3] = S->PaneClosed().Abonniere([this](SplitView&, const EventArgs&) { Merke("Closed"); });
    Layout();
  }
  // The stamp is the window time at the moment of the event, as in "Opened@1200".
  void Merke(const char* was) { Ereignisse.push_back(std::string(was) + "@" + std::to_string(Zeit)); }
  // Ein Bild zur Zeit t.
  void Bild(std::int64_t t) {
    // Zeit is set before the frame runs, so events raised during the frame are logged with t and
    // not with the previous time.
    Zeit = t;
    V.Takt(t);
    Layout();
  }
  std::vector<std::string> Nimm() { return std::exchange(Ereignisse, {}); }
  // The pane sits inside a clip and may be shifted there, so its rectangle is converted to window
  // coordinates. Other parts return their layout slot as it is.
  graphics::Rect Teil(const char* name) const {
    const Ref<Visual> v = S->GetTemplateChild<FrameworkElement>(name);
    if (std::string_view(name) == "PART_Bereich")
      return Visual::Transformiere(v->LokalZuWurzel(), {0, 0, v->Lage().Width, v->Lage().Height});
    return v->Lage();
  }
  // The clip has no part name of its own and is reached as the visual parent of the pane.
  graphics::Rect Clip() const {
    return S->GetTemplateChild<FrameworkElement>("PART_Bereich")->VisualParent()->Lage();
  }
  bool Sichtbar(const char* name) const {
    return S->GetTemplateChild<FrameworkElement>(name)->Visibility() == Visibility::Visible;
  }
  bool ClipSichtbar() const {
    return static_cast<UIElement&>(*S->GetTemplateChild<FrameworkElement>("PART_Bereich")->VisualParent())
               .Visibility() == Visibility::Visible;
  }
  // A touch drag in four equal moves at half the window height. With x0 = 20 and dx = 200 the
  // moves go to 70, 120, 170 and 220, and the finger lifts at 220.
  bool Wisch(double x0, double dx) {
    Zeiger(EingabeArt::ZeigerGedrueckt, {x0, 200}, ZeigerTasten::Links, ZeigerArt::Touch);
    for (int i = 1; i <= 4; ++i)
      Zeiger(EingabeArt::ZeigerBewegt, {x0 + dx * i / 4, 200}, ZeigerTasten::Links, ZeigerArt::Touch);
    return Zeiger(EingabeArt::ZeigerLosgelassen, {x0 + dx, 200}, ZeigerTasten::Links, ZeigerArt::Touch);
  }
  bool Zurueck() {
    EingabeEreignis e;
    e.Art = EingabeArt::Zurueck;
    // The event carries the current time, and the clock then moves on by one so that the next
    // input is later.
    e.Zeit = Zeit++;
    const bool r = V.Verarbeite(e);
    Layout();
    return r;
  }
};

// Cubic ease-out, the curve the pane is expected to follow: halfway through the time, Aus(0.5) = 1
// - 0.125 = 0.875.
double Aus(double p) {
  return 1 - std::pow(1 - p, 3);
}

TEST(SplitView, EreignisseUndDauer) {
  Ansicht a;
  a.Zeit = 1000;
  a.S->SetIsPaneOpen(true);
  // PaneOpening comes at once from the setter; PaneOpened waits for the frame that reaches the
  // end, 200 ms after the first one.
  EXPECT_EQ(a.Nimm(), std::vector<std::string>{"Opening@1000"});
  a.Bild(1000);
  a.Bild(1100);
  EXPECT_NEAR(a.S->Offenheit(), Aus(0.5), 1e-12);
  EXPECT_TRUE(a.Nimm().empty());
  a.Bild(1200);
  EXPECT_EQ(a.S->Offenheit(), 1);
  EXPECT_EQ(a.Nimm(), std::vector<std::string>{"Opened@1200"});

  // Öffnen bis 0.875, dann schliessen: der Rückweg dauert 200 ms × 0.875.
  a.Zeit = 2000;
  a.S->SetIsPaneOpen(false);
  a.Bild(2000);
  a.Bild(2200);
  EXPECT_EQ(a.Nimm(), (std::vector<std::string>{"Closing@2000", "Closed@2200"}));
  a.Zeit = 3000;
  a.S->SetIsPaneOpen(true);
  a.Bild(3000);
  a.Bild(3100);
  const double halb = a.S->Offenheit();
  EXPECT_NEAR(halb, 0.875, 1e-12);
  a.S->SetIsPaneOpen(false);
  a.Bild(3100);
  a.Bild(3100 + 100);
  // The closing curve starts from the openness reached, not from 1. After 100 of 175 ms, p is
  // about 0.571 and Aus(p) about 0.921, so about 0.875 × 0.079 = 0.069 is left.
  EXPECT_NEAR(a.S->Offenheit(), halb * (1 - Aus(100 / (200 * halb))), 1e-12);
  a.Bild(3100 + 174);
  EXPECT_GT(a.S->Offenheit(), 0);
  a.Bild(3100 + 175);
  EXPECT_EQ(a.S->Offenheit(), 0);
  // No "Opened" between these, because the opening was reversed before it finished. The end is
  // 3100 + 175 = 3275.
  EXPECT_EQ(a.Nimm(), (std::vector<std::string>{"Opening@3000", "Closing@3100", "Closed@3275"}));
}

TEST(SplitView, AbgebrochenesSchliessenUndSprung) {
  Ansicht a;
  Bewegung::SetReduziert(a.S.get(), true);
  a.S->SetIsPaneOpen(true);
  EXPECT_EQ(a.S->Offenheit(), 1);
  a.Abbrechen = true;
  // A vetoed close returns false, leaves the pane open and starts no movement.
  EXPECT_FALSE(a.S->Schliesse());
  EXPECT_TRUE(a.S->IsPaneOpen());
  EXPECT_FALSE(a.S->Bewegt());
  a.Abbrechen = false;
  EXPECT_TRUE(a.S->Schliesse());
  EXPECT_EQ(a.S->Offenheit(), 0);
  // "Closing" appears twice: once for the vetoed attempt and once for the one that went through.
  // Every stamp is 1000, since reduced motion needs no frame.
  EXPECT_EQ(a.Nimm(), (std::vector<std::string>{"Opening@1000", "Opened@1000", "Closing@1000", "Closing@1000",
                                                "Closed@1000"}));
  Bewegung::SetReduziert(a.S.get(), false);

  // Ohne Fenster springt der Bereich ebenso.
  auto frei = Neu<SplitView>();
  // No window lays this view out, so the template is applied by hand.
  frei->ApplyTemplate();
  int offen = 0;
  auto abo = frei->PaneOpened().Abonniere([&](SplitView&, const EventArgs&) { ++offen; });
  frei->SetIsPaneOpen(true);
  EXPECT_EQ(frei->Offenheit(), 1);
  EXPECT_EQ(offen, 1);
}

TEST(SplitView, StillstehendeZeitEndetNach17Bildern) {
  Ansicht a;
  a.S->SetIsPaneOpen(true);
  a.Bild(5000);
  // The frame before the loop sets the start; these 16 repeat the same time and the movement goes
  // on. The 17th repeat below ends it at full openness, so a clock that stands still cannot keep
  // the pane moving forever.
  for (int i = 0; i < 16; ++i)
    a.Bild(5000);
  EXPECT_TRUE(a.S->Bewegt());
  a.Bild(5000);
  EXPECT_FALSE(a.S->Bewegt());
  EXPECT_EQ(a.S->Offenheit(), 1);
}

// Checks content, clip, pane and veil for a window 600 wide. In the compact modes the clip grows
// from 50 to 200, so half open is 50 + 150 × 0.5 = 125 and the left pane stays at 0. In the other
// two it grows from 0 and a left pane slides in: 100 - 200 = -100.
TEST(SplitView, ArtenAlsTafel) {
  using D = SplitViewDisplayMode;
  using P = SplitViewPanePlacement;
  struct Fall {
    D art;
    P lage;
    double offen;  // 0, etwa 0.5 oder 1
    double inhaltX, inhaltB, clipX, clipB;
    bool schleier;
    double bereichX;  // linke Kante des Bereichs im Fenster
  };
  // Die Offenheit 0.5 ergibt sich aus dem Öffnen bis zum Fortschritt p mit 1 - (1 - p)³ = 0.5.
  const Fall faelle[] = {
      {D::Overlay, P::Left, 1, 0, 600, 0, 200, true, 0},
      {D::Overlay, P::Left, 0, 0, 600, 0, 0, false, 0},
      {D::Overlay, P::Left, 0.5, 0, 600, 0, 100, true, -100},
      {D::Overlay, P::Right, 0.5, 0, 600, 500, 100, true, 500},
      {D::Inline, P::Left, 1, 200, 400, 0, 200, false, 0},
      {D::Inline, P::Left, 0.5, 100, 500, 0, 100, false, -100},
      {D::Inline, P::Right, 1, 0, 400, 400, 200, false, 400},
      {D::CompactOverlay, P::Left, 0, 50, 550, 0, 50, false, 0},
      {D::CompactOverlay, P::Left, 0.5, 50, 550, 0, 125, true, 0},
      {D::CompactOverlay, P::Left, 1, 50, 550, 0, 200, true, 0},
      {D::CompactInline, P::Left, 0.5, 125, 475, 0, 125, false, 0},
      {D::CompactInline, P::Right, 0, 0, 550, 550, 50, false, 550},
      {D::CompactInline, P::Right, 1, 0, 400, 400, 200, false, 400},
  };
  // Inverse of the ease-out for an openness of 0.5, about 0.2063.
  const double p = 1 - std::cbrt(0.5);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "art " << static_cast<int>(f.art) << " lage "
                                    << static_cast<int>(f.lage) << " offen " << f.offen);
    Ansicht a;
    a.S->SetDisplayMode(f.art);
    a.S->SetPanePlacement(f.lage);
    if (f.offen == 1) {
      Bewegung::SetReduziert(a.S.get(), true);
      a.S->SetIsPaneOpen(true);
    } else if (f.offen > 0) {
      a.S->SetIsPaneOpen(true);
      a.Bild(1000);
      // 0.2063 × 200 is about 41.26 ms, and the integer division cuts it to 41. The openness is
      // then about 0.4975, which moves an edge by at most half a pixel and stays within the
      // tolerance.
      a.Bild(1000 + static_cast<std::int64_t>(std::round(p * 200 * 1000)) / 1000);
    }
    a.Layout();
    const double tol = f.offen == 0.5 ? 0.6 : 0;  // die Bildzeit ist ganzzahlig, Kanten runden auf Pixel
    EXPECT_NEAR(a.Teil("PART_Inhalt").X, f.inhaltX, tol + 0.5);
    EXPECT_NEAR(a.Teil("PART_Inhalt").Width, f.inhaltB, tol + 0.5);
    EXPECT_EQ(a.Sichtbar("PART_Schleier"), f.schleier);
    // A clip of width 0 is hidden, so its position and that of the pane are compared only when it
    // has some width.
    EXPECT_EQ(a.ClipSichtbar(), f.clipB > 0);
    if (f.clipB > 0) {
      EXPECT_NEAR(a.Clip().X, f.clipX, tol + 0.5);
      EXPECT_NEAR(a.Clip().Width, f.clipB, tol + 0.5);
      EXPECT_NEAR(a.Teil("PART_Bereich").X, f.bereichX, tol + 0.5);
      // The pane keeps its full width of 200 at any openness; the clip alone decides how much of
      // it shows.
      EXPECT_EQ(a.Teil("PART_Bereich").Width, 200);
    }
    if (f.schleier) {
      // The veil fades along with the pane, its opacity following the openness.
      EXPECT_NEAR(a.S->GetTemplateChild<FrameworkElement>("PART_Schleier")->Opacity(), f.offen, 0.01);
    }
  }
}

TEST(SplitView, LeichtesSchliessen) {
  enum class Geste { Escape, ShiftEscape, Zurueck, Schleier };
  using D = SplitViewDisplayMode;
  // Sixteen combinations, with a new window for each. The two overlay modes close on Escape, back
  // and a click on the veil; the inline modes stay open and leave Escape and back unhandled.
  // Shift+Escape closes in none of them.
  for (const D art : {D::Overlay, D::Inline, D::CompactOverlay, D::CompactInline}) {
    for (const Geste g : {Geste::Escape, Geste::ShiftEscape, Geste::Zurueck, Geste::Schleier}) {
      SCOPED_TRACE(testing::Message() << "art " << static_cast<int>(art) << " geste " << static_cast<int>(g));
      Ansicht a;
      Bewegung::SetReduziert(a.S.get(), true);
      a.S->SetDisplayMode(art);
      a.S->SetIsPaneOpen(true);
      a.Layout();
      ASSERT_TRUE(static_cast<UIElement&>(*a.S->Content()).Focus());
      const bool ueber = art == D::Overlay || art == D::CompactOverlay;
      bool erwartet = ueber;
      switch (g) {
        case Geste::Escape:
          EXPECT_EQ(a.Taste(Key::Escape), ueber);
          break;
        case Geste::ShiftEscape:
          a.Taste(Key::Escape, ModifierKeys::Shift);
          erwartet = false;
          break;
        case Geste::Zurueck:
          EXPECT_EQ(a.Zurueck(), ueber);
          break;
        case Geste::Schleier:
          a.Klick(*a.S, ZeigerTasten::Links);  // die Mitte des Fensters liegt rechts vom Bereich
          break;
      }
      EXPECT_EQ(a.S->IsPaneOpen(), !erwartet);
    }
  }
}

TEST(SplitView, Wischen) {
  using D = SplitViewDisplayMode;
  using P = SplitViewPanePlacement;
  struct Fall {
    D art;
    P lage;
    bool offen;
    double x0, dx;
    bool danachOffen;
  };
  // A closed overlay pane opens only if the swipe starts within 20 of its edge, or of the compact
  // strip: 20 but not 21, 50 + 20 = 70 but not 71, and on the right 600 - 20 = 580 but not 579. An
  // open one closes on a swipe towards its own side, even from x = 400. The inline modes ignore
  // swipes.
  const Fall faelle[] = {
      {D::Overlay, P::Left, false, 20, 200, true},        {D::Overlay, P::Left, false, 21, 200, false},
      {D::CompactOverlay, P::Left, false, 70, 200, true}, {D::CompactOverlay, P::Left, false, 71, 200, false},
      {D::Overlay, P::Left, false, 10, -200, false},      {D::Overlay, P::Right, false, 580, -200, true},
      {D::Overlay, P::Right, false, 579, -200, false},    {D::Overlay, P::Left, true, 400, -200, false},
      {D::Overlay, P::Left, true, 100, 200, true},        {D::Overlay, P::Right, true, 300, 200, false},
      {D::Inline, P::Left, false, 10, 200, false},        {D::CompactInline, P::Left, true, 400, -200, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "art " << static_cast<int>(f.art) << " x0 " << f.x0 << " dx " << f.dx);
    Ansicht a;
    Bewegung::SetReduziert(a.S.get(), true);
    a.S->SetDisplayMode(f.art);
    a.S->SetPanePlacement(f.lage);
    // With reduced motion on, the pane reaches its starting state here without a frame, so the
    // swipe does not meet a running movement.
    a.S->SetIsPaneOpen(f.offen);
    a.Layout();
    a.Wisch(f.x0, f.dx);
    EXPECT_EQ(a.S->IsPaneOpen(), f.danachOffen);
  }
}

TEST(SplitView, Pruefung) {
  Ansicht a;
  EXPECT_THROW(a.S->SetOpenPaneLength(-1), base::Fehler);
  EXPECT_THROW(a.S->SetCompactPaneLength(NAN), base::Fehler);
  // The first values past the end: there are four display modes and two placements, counted from
  // 0.
  EXPECT_THROW(a.S->SetDisplayMode(static_cast<SplitViewDisplayMode>(4)), base::Fehler);
  EXPECT_THROW(a.S->SetPanePlacement(static_cast<SplitViewPanePlacement>(2)), base::Fehler);
}

}  // namespace
}  // namespace velmor::ui
