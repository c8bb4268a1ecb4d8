/*
 * Drives a RefreshContainer with simulated finger input and checks pull distance, state, indicator
 * position and the way back to rest. Behaelter puts the container in a window, subscribes to its
 * request event and counts the calls; Ziehe presses and moves, Lass releases. The distance is half
 * the finger's path; from 64 on the state is Pending, and a release then raises the request. Bild
 * supplies frame times by hand, so the distance glides back when a test calls it.
 */
#include "ui/controls/navigation/RefreshContainer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/navigation/tests/Gestenprobe.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/Gesten.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui {
namespace {

using S = RefreshVisualizerState;

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Ein Behälter über dem ganzen Fenster von 600 × 400 um eine gefärbte Fläche, die Zeiger trifft.
struct Behaelter : test::Gestenprobe {
  Ref<RefreshContainer> R;
  Ref<Border> Flaeche = Neu<Border>();
  int Anfragen = 0;
  std::function<void(RefreshContainer&)> BeiAnfrage;
  // Declared last, so it is destroyed first, before BeiAnfrage and Anfragen, which the subscribed
  // lambda reaches through this.
  base::Abonnement abo;

  Behaelter() : Gestenprobe(Neu<RefreshContainer>()) {
    R = std::static_pointer_cast<RefreshContainer>(Inhalt);
    Flaeche->SetBackground(Farbe(230, 230, 230));
    R->SetContent(Flaeche);
    abo = R->RefreshRequested().Abonniere([this](RefreshContainer& c, RefreshRequestedEventArgs& a) {
      EXPECT_EQ(&a.Container(), &c);
      ++Anfragen;
      if (BeiAnfrage)
        BeiAnfrage(c);
    });
    Layout();
  }
  Ref<Border> Kreis() { return R->GetTemplateChild<Border>("PART_Kreis"); }
  Ref<ProgressRing> Ring() { return std::static_pointer_cast<ProgressRing>(Kreis()->Child()); }
  // Zieht langsam um (dx, dy), ohne loszulassen.
  void Ziehe(double dx, double dy, std::int64_t t) {
    Finger(EingabeArt::ZeigerGedrueckt, 300, 100, t);
    for (int i = 1; i <= 4; ++i)
      Finger(EingabeArt::ZeigerBewegt, 300 + dx * i / 4, 100 + dy * i / 4, t + 50 * i);
  }
  // dx and dy must match the preceding Ziehe, otherwise the release itself would move the finger.
  // The tests release 200 ms after the last move, so the finger rests first.
  void Lass(double dx, double dy, std::int64_t t) {
    Finger(EingabeArt::ZeigerLosgelassen, 300 + dx, 100 + dy, t);
  }
};

TEST(RefreshContainer, ZiehenUndLoslassenInJedemZustand) {
  struct Fall {
    const char* name;
    RefreshPullDirection richtung;
    double dx, dy;
    double weite;
    S zustand;
    double links, oben;
  };
  // The distance is cut off at 120, so a path of 400 gives 120 and not 200. The 40-unit circle
  // comes in from the edge the pull starts at: from the top it stands at distance − 40 (64 gives
  // 24), from the bottom at 400 − 64 = 336. Across the pull it is centred, (600 − 40) / 2 = 280. A
  // pull the wrong way stays at 0 but still counts as Interacting.
  const Fall faelle[] = {
      {"100 nach unten", RefreshPullDirection::TopToBottom, 0, 100, 50, S::Interacting, 280, 10},
      {"128 nach unten", RefreshPullDirection::TopToBottom, 0, 128, 64, S::Pending, 280, 24},
      {"400 nach unten", RefreshPullDirection::TopToBottom, 0, 400, 120, S::Pending, 280, 80},
      {"falsche Richtung", RefreshPullDirection::TopToBottom, 0, -100, 0, S::Interacting, 280, -40},
      {"128 nach oben", RefreshPullDirection::BottomToTop, 0, -128, 64, S::Pending, 280, 336},
      {"128 nach rechts", RefreshPullDirection::LeftToRight, 128, 0, 64, S::Pending, 24, 180},
      {"100 nach links", RefreshPullDirection::RightToLeft, -100, 0, 50, S::Interacting, 550, 180},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Behaelter b;
    b.R->SetPullDirection(f.richtung);
    b.Layout();
    b.Ziehe(f.dx, f.dy, 1000);
    EXPECT_EQ(b.R->Zugweite(), f.weite);
    EXPECT_EQ(b.R->State(), f.zustand);
    EXPECT_EQ(Canvas::GetLeft(b.Kreis().get()), f.links);
    EXPECT_EQ(Canvas::GetTop(b.Kreis().get()), f.oben);
    EXPECT_EQ(b.Kreis()->Visibility(), f.weite > 0 ? Visibility::Visible : Visibility::Collapsed);
    EXPECT_DOUBLE_EQ(b.Kreis()->Opacity(), std::min(f.weite / 64, 1.0));

    // Losgelassen: ab 64 eine Anfrage mit dem Kreis bei 64 und drehendem Ring, sonst keine.
    const bool anfrage = f.zustand == S::Pending;
    // Runs during the release, while the state is still Refreshing and one completion is open.
    // Nothing here holds that completion open, so the container is Idle again once Lass returns.
    b.BeiAnfrage = [&](RefreshContainer& c) {
      EXPECT_EQ(c.State(), S::Refreshing);
      EXPECT_EQ(c.Zugweite(), 64);
      EXPECT_TRUE(b.Ring()->IsActive());
      EXPECT_EQ(c.OffeneErledigungen(), 1);
      if (f.richtung == RefreshPullDirection::TopToBottom) {
        EXPECT_EQ(Canvas::GetTop(b.Kreis().get()), 24);
      }
    };
    b.Lass(f.dx, f.dy, 1400);
    EXPECT_EQ(b.Anfragen, anfrage ? 1 : 0);
    EXPECT_EQ(b.R->State(), S::Idle);
    EXPECT_FALSE(b.Ring()->IsActive());
    EXPECT_EQ(b.R->OffeneErledigungen(), 0);
    // Das Zurückgleiten: 200 ms mit (1 − t)³.
    const double von = anfrage ? 64 : f.weite;
    // A request puts the circle at 64 even after a pull to 120, so the way back starts at 64
    // there. A pull that never left 0 has nothing to glide.
    EXPECT_EQ(b.R->Gleitet(), von > 0);
    // The first frame starts the clock, so the 200 ms count from 2000 and not from the release at
    // 1400. Halfway 0.5³ = 0.125 is left, which makes 8 of 64 and 6.25 of 50.
    b.Bild(2000);
    b.Bild(2100);
    EXPECT_NEAR(b.R->Zugweite(), von * 0.125, 1e-9);
    b.Bild(2200);
    EXPECT_EQ(b.R->Zugweite(), 0);
    EXPECT_FALSE(b.R->Gleitet());
    EXPECT_EQ(b.Kreis()->Visibility(), Visibility::Collapsed);
    EXPECT_EQ(b.V.TaktTeilnehmerAnzahl(), 0u);
  }
}

TEST(RefreshContainer, WurfGleitetNicht) {
  Behaelter b;
  b.Wurf(300, 100, 0, 1, 1000);
  EXPECT_FALSE(Gesten::Hole(*b.W).Traegheit());
  EXPECT_EQ(b.R->State(), S::Idle);
  EXPECT_TRUE(b.R->Gleitet());  // 40 Einheiten gezogen: zurück von 20
}

TEST(RefreshContainer, ScheiternderHandlerErledigtTrotzdem) {
  Behaelter b;
  b.BeiAnfrage = [](RefreshContainer&) { throw std::runtime_error("Quelle weg"); };
  {
    // With true the sink takes the exception and records its message; with false, further down,
    // the exception comes out of the release.
    Fehlersenke senke(true);
    b.Ziehe(0, 200, 1000);
    b.Lass(0, 200, 1400);
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"Quelle weg"});
  }
  EXPECT_EQ(b.Anfragen, 1);
  EXPECT_EQ(b.R->State(), S::Idle);
  EXPECT_FALSE(b.Ring()->IsActive());
  EXPECT_EQ(b.R->OffeneErledigungen(), 0);
  // Unbehandelt läuft der Fehler weiter, nachdem der Zustand stimmt.
  b.Bild(3000);
  // 300 ms after the first frame the way back is over, so the next pull starts from 0.
  b.Bild(3300);
  b.Ziehe(0, 200, 4000);
  {
    Fehlersenke senke(false);
    EXPECT_THROW(b.Lass(0, 200, 4400), std::runtime_error);
  }
  EXPECT_EQ(b.R->State(), S::Idle);
  EXPECT_EQ(b.R->OffeneErledigungen(), 0);
  // Eine zweite Erledigung ohne offene tut nichts.
  b.R->AufschubErledigt();
  EXPECT_EQ(b.R->OffeneErledigungen(), 0);
}

TEST(RefreshContainer, OhneBewegungUndOhneFenster) {
  Behaelter b;
  Bewegung::SetReduziert(b.R.get(), true);
  b.Ziehe(0, 200, 1000);
  b.Lass(0, 200, 1400);
  EXPECT_EQ(b.Anfragen, 1);
  EXPECT_EQ(b.R->Zugweite(), 0);
  EXPECT_FALSE(b.R->Gleitet());
  EXPECT_EQ(b.Kreis()->Visibility(), Visibility::Collapsed);

  // This container is in no window, so it is measured and arranged by hand, and a refresh must
  // finish without gliding.
  auto frei = Neu<RefreshContainer>();
  frei->Measure(200, 200);
  frei->Arrange(0, 0, 200, 200);
  int n = 0;
  auto abo = frei->RefreshRequested().Abonniere([&](RefreshContainer&, RefreshRequestedEventArgs&) { ++n; });
  frei->Aktualisiere();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(frei->State(), S::Idle);
  EXPECT_FALSE(frei->Gleitet());
  // The rejected value leaves the vertical default in place, as the mode checked next shows.
  EXPECT_THROW(frei->SetPullDirection(static_cast<RefreshPullDirection>(4)), base::ArgumentFehler);
  EXPECT_EQ(frei->ManipulationMode(), ManipulationModes::TranslateY | ManipulationModes::TranslateInertia);
  frei->SetPullDirection(RefreshPullDirection::RightToLeft);
  EXPECT_EQ(frei->ManipulationMode(), ManipulationModes::TranslateX | ManipulationModes::TranslateInertia);
}

TEST(RefreshContainer, KindMitEigenerManipulationZiehtNicht) {
  Behaelter b;
  b.Flaeche->SetManipulationMode(ManipulationModes::TranslateY);
  int eigene = 0;
  b.Flaeche->AddHandler(UIElement::ManipulationStartedEvent,
                        RoutedEventHandler<ManipulationStartedEventArgs>(
                            [&](VelmorObject&, ManipulationStartedEventArgs&) { ++eigene; }));
  // The child takes the drag as its own manipulation, so the container stays at 0, although 200
  // units would otherwise give a distance of 100.
  b.Ziehe(0, 200, 1000);
  EXPECT_EQ(eigene, 1);
  EXPECT_EQ(b.R->State(), S::Idle);
  EXPECT_EQ(b.R->Zugweite(), 0);
  b.Lass(0, 200, 1400);
  EXPECT_EQ(b.Anfragen, 0);
  // Die Maus zieht den Behälter nicht.
  b.Flaeche->SetManipulationMode(ManipulationModes::None);
  // The child's own mode is gone by now, so it is the mouse that keeps the container from being
  // pulled.
  b.Zug(300, 100, 0, 200, 2000, 50, 150, ZeigerArt::Maus);
  EXPECT_EQ(b.Anfragen, 0);
}

// Der Weg eines Zugs ist kein Punkt: ein Behälter, der nicht am Ursprung steht, zieht um denselben Weg.
TEST(RefreshContainer, VersetzterBehaelterZiehtUmDenWeg) {
  auto r = Neu<RefreshContainer>();
  auto inhalt = Neu<Border>();
  inhalt->SetBackground(Farbe(230, 230, 230));
  r->SetContent(inhalt);
  r->SetWidth(300);
  r->SetHeight(200);
  auto ebene = Neu<Canvas>();
  Canvas::SetLeft(r.get(), 150);
  Canvas::SetTop(r.get(), 100);
  ebene->Children().Add(r);
  test::Gestenprobe f(ebene);
  f.Layout();
  // The finger goes down inside the container, which covers x 150 to 450 and y 100 to 300, and
  // ends at y = 248.
  f.Finger(EingabeArt::ZeigerGedrueckt, 300, 120, 1000);
  for (int i = 1; i <= 4; ++i)
    f.Finger(EingabeArt::ZeigerBewegt, 300, 120 + 32 * i, 1000 + 50 * i);
  EXPECT_EQ(r->Zugweite(), 64);
  EXPECT_EQ(r->State(), S::Pending);
  // Relative to the container and not to the window: (300 − 40) / 2 = 130.
  EXPECT_EQ(Canvas::GetLeft(r->GetTemplateChild<Border>("PART_Kreis").get()), 130);
}

}  // namespace
}  // namespace velmor::ui
