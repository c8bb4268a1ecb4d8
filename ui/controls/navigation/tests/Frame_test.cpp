/*
 * Checks the transitions of TransitioningContentControl and, built on them, the navigation of
 * Frame with its back stack, page cache and error handling. Buehne hosts either control in a 600 ×
 * 400 window and counts finished transitions; Navigation adds a log of the Navigating and
 * Navigated events and a maker of stack entries. Setting content starts a transition, the first
 * frame fixes its start time and later frames move it. In Frame a navigation raises Navigating,
 * changes the stacks and raises Navigated, and an error goes through NavigationFailed.
 */
#include "ui/controls/navigation/Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/controls/commandbars/tests/Probefenster.h"
#include "ui/core/Animation.h"
#include "ui/core/Anwendung.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {
namespace {

Ref<FrameworkElement> Block() {
  return Neu<FrameworkElement>();
}

// Ein Übergangssteuerelement über das ganze Fenster von 600 × 400, mit Zähler für UebergangBeendet.
template <class T>
struct Buehne : test::Probefenster {
  Ref<T> C;
  int Beendet = 0;
  Buehne() : Probefenster(Neu<T>()) {
    C = std::static_pointer_cast<T>(Inhalt);
    C->AddHandler(
        TransitioningContentControl::UebergangBeendetEvent,
        RoutedEventHandler<RoutedEventArgs>([this](VelmorObject&, RoutedEventArgs&) { ++Beendet; }));
    Layout();
  }
  // Passes t to the frame without touching Zeit, so a test that uses both must keep the times in
  // order itself.
  void Bild(std::int64_t t) {
    V.Takt(t);
    Layout();
  }
};
using Uebergaenge = Buehne<TransitioningContentControl>;

TEST(TransitioningContentControl, ArtenUndRichtungenAlsTafel) {
  using A = UebergangsArt;
  using R = UebergangsRichtung;
  struct Fall {
    A art;
    R richtung;
    bool umgekehrt;
    // The fraction refers to the 200 ms that the transition lasts here; t = 0.2 means the frame 40
    // ms after the first one.
    double t;  // Zeitanteil; die Kurve ergibt p = 1 - (1 - t)³
    double ausDeck, ausX, ausY, einDeck, einX, einY;
  };
  // t = 0.5: p = 0.875. t = 0.2: p = 0.488.
  const double p5 = 0.875, p2 = 0.488;
  // Schieben moves both pages by the full side, 600 or 400. GeteilteAchse moves them by 30 and
  // fades in two halves: out with 1 - 2p until p = 0.5, in with 2p - 1 after it. At p = 0.488 that
  // leaves 0.024 and 0, at p = 0.875 it gives 0 and 0.75. Reversing flips the sign, so Oben
  // reversed matches Unten.
  const Fall faelle[] = {
      {A::Ueberblenden, R::Links, false, 0.5, 1 - p5, 0, 0, p5, 0, 0},
      {A::Schieben, R::Links, false, 0.5, 1, -600 * p5, 0, 1, 600 * (1 - p5), 0},
      {A::Schieben, R::Links, true, 0.5, 1, 600 * p5, 0, 1, -600 * (1 - p5), 0},
      {A::Schieben, R::Unten, false, 0.2, 1, 0, 400 * p2, 1, 0, -400 * (1 - p2)},
      {A::Schieben, R::Oben, true, 0.2, 1, 0, 400 * p2, 1, 0, -400 * (1 - p2)},
      {A::GeteilteAchse, R::Rechts, false, 0.2, 1 - 2 * p2, 30 * p2, 0, 0, -30 * (1 - p2), 0},
      {A::GeteilteAchse, R::Rechts, false, 0.5, 0, 30 * p5, 0, 2 * p5 - 1, -30 * (1 - p5), 0},
      {A::GeteilteAchse, R::Oben, false, 0.5, 0, 0, -30 * p5, 2 * p5 - 1, 0, 30 * (1 - p5)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "art " << static_cast<int>(f.art) << " richtung "
                                    << static_cast<int>(f.richtung) << " um " << f.umgekehrt << " t " << f.t);
    Uebergaenge b;
    b.C->SetUebergang(f.art);
    b.C->SetRichtung(f.richtung);
    b.C->SetIsTransitionReversed(f.umgekehrt);
    auto alt = Block(), neu = Block();
    b.C->SetContent(alt);
    EXPECT_FALSE(b.C->Laeuft());  // der erste Inhalt erscheint sofort
    // Fetched before the second SetContent, because the two presenters swap roles there and
    // Jetziger then returns the other one.
    const Ref<ContentPresenter> aus = b.C->Jetziger();
    b.C->SetContent(neu);
    ASSERT_TRUE(b.C->Laeuft());
    const Ref<ContentPresenter> ein = b.C->Jetziger();
    ASSERT_NE(aus, ein);
    EXPECT_EQ(ein->Content(), neu);
    // The outgoing page takes no input during the transition. This is restored at the end, since
    // the same presenter receives the next content.
    EXPECT_FALSE(aus->IsHitTestVisible());
    // Der hereinkommende Presenter liegt oben.
    auto& raster = static_cast<Grid&>(*ein->VisualParent());
    EXPECT_GT(raster.Children().IndexOf(ein.get()), raster.Children().IndexOf(aus.get()));
    // Sets the start time; without this frame the next one would itself be the beginning.
    b.Bild(1000);
    b.Bild(1000 + static_cast<std::int64_t>(f.t * 200));
    EXPECT_NEAR(aus->Opacity(), f.ausDeck, 1e-9);
    EXPECT_NEAR(aus->RenderTransform().OffsetX, f.ausX, 1e-9);
    EXPECT_NEAR(aus->RenderTransform().OffsetY, f.ausY, 1e-9);
    EXPECT_NEAR(ein->Opacity(), f.einDeck, 1e-9);
    EXPECT_NEAR(ein->RenderTransform().OffsetX, f.einX, 1e-9);
    EXPECT_NEAR(ein->RenderTransform().OffsetY, f.einY, 1e-9);
    b.Bild(1200);
    EXPECT_FALSE(b.C->Laeuft());
    EXPECT_EQ(b.Beendet, 1);
    // The end releases the old content and puts the presenters back to full opacity and no offset,
    // so the next transition starts from a neutral state.
    EXPECT_EQ(aus->Content(), nullptr);
    EXPECT_EQ(ein->Opacity(), 1);
    EXPECT_EQ(ein->RenderTransform().OffsetX, 0);
    EXPECT_TRUE(aus->IsHitTestVisible());
  }
}

TEST(TransitioningContentControl, WechselMittendrinUndStillstand) {
  Uebergaenge b;
  auto x = Block(), y = Block(), z = Block();
  b.C->SetContent(x);
  b.C->SetContent(y);
  EXPECT_EQ(b.Beendet, 0);
  // Ein neuer Inhalt mitten im Übergang beendet ihn und startet den nächsten.
  b.C->SetContent(x);
  EXPECT_EQ(b.Beendet, 1);
  b.Bild(2000);
  b.Bild(2050);
  b.C->SetContent(z);
  EXPECT_EQ(b.Beendet, 2);
  EXPECT_TRUE(b.C->Laeuft());
  EXPECT_EQ(b.C->Jetziger()->Content(), z);
  EXPECT_EQ(b.C->Anderer()->Content(), x);
  // 50 ms into the previous transition x was still on its way in. Because that transition is
  // completed first, x leaves from full opacity and not from the half-way value.
  EXPECT_EQ(b.C->Anderer()->Opacity(), 1);  // vom beendeten Zustand aus
  // Die Bildzeit steht: das 17. Bild ohne Fortschritt beendet.
  b.Bild(3000);
  // The frame before the loop sets the start and does not count as standstill. After 16 more
  // frames at the same time the transition still runs, the next one ends it, so a clock that
  // stands still cannot keep it going forever.
  for (int i = 0; i < 16; ++i)
    b.Bild(3000);
  EXPECT_TRUE(b.C->Laeuft());
  b.Bild(3000);
  EXPECT_FALSE(b.C->Laeuft());
  EXPECT_EQ(b.Beendet, 3);
}

TEST(TransitioningContentControl, SofortOhneUebergang) {
  // The setting is applied after the first content, which appears without a transition anyway; the
  // second content is the one that tests it. No transition also means no UebergangBeendet, hence
  // the count of 0.
  const auto fall = [](const char* name, auto&& stelle) {
    SCOPED_TRACE(name);
    Uebergaenge b;
    b.C->SetContent(Block());
    stelle(*b.C);
    auto neu = Block();
    b.C->SetContent(neu);
    EXPECT_FALSE(b.C->Laeuft());
    EXPECT_EQ(b.C->Jetziger()->Content(), neu);
    EXPECT_EQ(b.Beendet, 0);
  };
  fall("Dauer 0", [](TransitioningContentControl& c) { c.SetDauer(base::TimeSpan(0)); });
  fall("Keiner", [](TransitioningContentControl& c) { c.SetUebergang(UebergangsArt::Keiner); });
  fall("reduziert", [](TransitioningContentControl& c) { Bewegung::SetReduziert(&c, true); });
  // This control has its template but is not part of a window, so the content changes at once.
  auto frei = Neu<TransitioningContentControl>();
  frei->ApplyTemplate();
  frei->SetContent(Block());
  frei->SetContent(Block());
  EXPECT_FALSE(frei->Laeuft());
  // The valid range runs from 0 to 60 seconds inclusive; one tick below or above is rejected.
  EXPECT_THROW(frei->SetDauer(base::TimeSpan(-1)), base::Fehler);
  EXPECT_THROW(frei->SetDauer(base::TimeSpan(60 * base::TimeSpan::TicksPerSecond + 1)), base::Fehler);
}

// ---------------------------------------------------------------------------------------------

struct Navigation : Buehne<Frame> {
  std::vector<std::string> Log;
  std::vector<base::Abonnement> Abos;
  Navigation() {
    Abos.push_back(C->Navigating().Abonniere([this](Frame&, NavigatingCancelEventArgs& a) {
      // Logs the phase, the target and the mode as a number: 0 for New, 1 for going back. The
      // order of the entries shows the order of the events.
      Log.push_back("ing " + Name(a.Target) + " " + std::to_string(static_cast<int>(a.Mode)));
    }));
    Abos.push_back(C->Navigated().Abonniere([this](Frame&, const NavigationEventArgs& a) {
      Log.push_back("ed " + Name(a.Target) + " " + std::to_string(static_cast<int>(a.Mode)));
    }));
  }
  // The cast is unchecked, so a target has to be a Zeichenkette or null. Entries made without a
  // target appear as "-".
  static std::string Name(const ObjektRef& o) {
    return o ? static_cast<const Zeichenkette&>(*o).Text() : "-";
  }
  // Ein Eintrag mit einer Fabrik für Seiten im gegebenen Modus; zählt die gebauten Seiten.
  PageStackEntryRef Eintrag(const std::string& name,
                            NavigationCacheMode modus = NavigationCacheMode::Disabled,
                            int* gebaut = nullptr) {
    auto e = std::make_shared<PageStackEntry>();
    e->Target = Neu<Zeichenkette>(name);
    // The factory captures the counter as a raw pointer, so the counter must be alive whenever the
    // frame builds the page. A new page comes from every call, which is how a test tells a rebuilt
    // page from a cached one.
    e->Factory = [modus, gebaut, name]() -> Ref<UIElement> {
      if (gebaut)
        ++*gebaut;
      auto s = Neu<Page>();
      s->SetTitle(name);
      s->SetNavigationCacheMode(modus);
      return s;
    };
    return e;
  }
  // Expects a Page as content, as the cast does not check it; an empty frame gives "-".
  std::string Titel() const {
    const Ref<VelmorObject> c = C->Content();
    return c ? static_cast<const Page&>(*c).Title() : "-";
  }
};

TEST(Frame, NavigierenZurueckUndAbbrechen) {
  Navigation n;
  // With an empty stack GoBack gives up before Navigating, so nothing is logged.
  EXPECT_FALSE(n.C->GoBack());
  EXPECT_TRUE(n.Log.empty());
  ASSERT_TRUE(n.C->Gehe(n.Eintrag("a"), NavigationMode::New));
  ASSERT_TRUE(n.C->Gehe(n.Eintrag("b"), NavigationMode::New));
  EXPECT_EQ(n.Titel(), "b");
  EXPECT_TRUE(n.C->CanGoBack());
  EXPECT_FALSE(n.C->CanGoForward());
  EXPECT_EQ(static_cast<Page&>(*n.C->Content()).Rahmen(), n.C);
  const Ref<VelmorObject> b = n.C->Content();

  // Ein Abbruch lässt alles, wie es war.
  auto abbruch = n.C->Navigating().Abonniere([](Frame&, NavigatingCancelEventArgs& a) { a.Cancel = true; });
  EXPECT_FALSE(n.C->GoBack());
  EXPECT_EQ(n.C->Content(), b);
  EXPECT_TRUE(n.C->CanGoBack());
  EXPECT_EQ(n.C->Zurueckstapel().size(), 1u);
  abbruch.Beende();

  // Zurück spielt den Übergang umgekehrt; die Seite ohne Zwischenspeicher wird neu gebaut.
  n.Bild(500);
  n.Bild(1000);
  EXPECT_TRUE(n.C->GoBack());
  EXPECT_TRUE(n.C->IsTransitionReversed());
  EXPECT_EQ(n.Titel(), "a");
  EXPECT_FALSE(n.C->CanGoBack());
  EXPECT_TRUE(n.C->CanGoForward());
  // The page that was left gives up its link to the frame, even though the test still holds the
  // page itself.
  EXPECT_EQ(static_cast<Page&>(*b).Rahmen(), nullptr);
  EXPECT_TRUE(n.C->Laeuft());
  n.Bild(1100);
  n.Bild(1150);
  // Geteilte Achse nach rechts: die alte Seite geht nach rechts hinaus.
  EXPECT_GT(n.C->Anderer()->RenderTransform().OffsetX, 0);
  EXPECT_LT(n.C->Jetziger()->RenderTransform().OffsetX, 0);
  // "ing a 1" stands there twice: first from the cancelled attempt, which has no "ed", then from
  // the one that went through.
  EXPECT_EQ(n.Log, (std::vector<std::string>{"ing a 0", "ed a 0", "ing b 0", "ed b 0", "ing a 1", "ing a 1",
                                             "ed a 1"}));
}

TEST(Frame, ZwischenspeicherUndStapelgrenze) {
  for (const auto modus :
       {NavigationCacheMode::Disabled, NavigationCacheMode::Enabled, NavigationCacheMode::Required}) {
    SCOPED_TRACE(static_cast<int>(modus));
    Navigation n;
    int gebaut = 0;
    ASSERT_TRUE(n.C->Gehe(n.Eintrag("a", modus, &gebaut), NavigationMode::New));
    const Ref<VelmorObject> erste = n.C->Content();
    ASSERT_TRUE(n.C->Gehe(n.Eintrag("b"), NavigationMode::New));
    ASSERT_TRUE(n.C->GoBack());
    // Without a cache, going back calls the factory a second time and yields a different object.
    // Enabled and Required both return the first page.
    EXPECT_EQ(gebaut, modus == NavigationCacheMode::Disabled ? 2 : 1);
    EXPECT_EQ(n.C->Content() == erste, modus != NavigationCacheMode::Disabled);
  }
  // Ein Eintrag ohne Fabrik behält seine Seite immer.
  Navigation n;
  // Such an entry could not rebuild its page, so the page must survive on the back stack even
  // though no cache mode was set for it.
  auto ohne = std::make_shared<PageStackEntry>();
  ohne->CachedPage = Neu<Page>();
  ASSERT_TRUE(n.C->Gehe(ohne, NavigationMode::New));
  ASSERT_TRUE(n.C->Gehe(n.Eintrag("x"), NavigationMode::New));
  EXPECT_EQ(n.C->Zurueckstapel().back()->CachedPage, ohne->CachedPage);
  // Ohne Fabrik und ohne Seite: keine Navigation.
  EXPECT_FALSE(n.C->Gehe(std::make_shared<PageStackEntry>(), NavigationMode::New));

  Navigation m;
  std::vector<PageStackEntryRef> alle;
  for (int i = 0; i < 102; ++i) {
    alle.push_back(m.Eintrag(std::to_string(i)));
    ASSERT_TRUE(m.C->Gehe(alle.back(), NavigationMode::New));
  }
  // 101 Navigationen nach der ersten: der Stapel hält die neuesten 100.
  ASSERT_EQ(m.C->Zurueckstapel().size(), 100u);
  EXPECT_EQ(m.C->Zurueckstapel().front(), alle[1]);
  EXPECT_EQ(m.C->Zurueckstapel().back(), alle[100]);
}

TEST(Frame, WiedereintrittUndFehler) {
  Navigation n;
  ASSERT_TRUE(n.C->Gehe(n.Eintrag("a"), NavigationMode::New));
  std::string meldung;
  // Navigated is raised while the frame still counts as navigating, so a nested Gehe throws.
  // Catching it inside the handler keeps the error out of the outer navigation, which then
  // succeeds with b.
  auto innen = n.C->Navigated().Abonniere([&](Frame& f, const NavigationEventArgs&) {
    try {
      f.Gehe(n.Eintrag("innen"), NavigationMode::New);
    } catch (const base::UngueltigeOperationFehler& e) {
      meldung = e.what();
    }
  });
  EXPECT_TRUE(n.C->Gehe(n.Eintrag("b"), NavigationMode::New));
  EXPECT_EQ(meldung, Frame::kSchonUnterwegs);
  EXPECT_EQ(n.Titel(), "b");
  innen.Beende();

  // Ein Fehler nach dem Ändern der Stapel: die Knöpfe folgen trotzdem den Stapeln.
  int fehlschlaege = 0;
  bool behandeln = true;
  // Captures behandeln by reference, so changing the variable later switches the same handler from
  // handled to unhandled.
  auto fehlgeschlagen = n.C->NavigationFailed().Abonniere([&](Frame&, NavigationFailedEventArgs& a) {
    ++fehlschlaege;
    EXPECT_TRUE(a.Exception);
    a.Handled = behandeln;
  });
  auto wirft =
      n.C->Navigated().Abonniere([](Frame&, const NavigationEventArgs&) { throw std::runtime_error("weg"); });
  // The throwing Navigated handler runs after the stacks have moved. As the failure is marked
  // handled, GoBack returns false instead of throwing, but the step is not undone: the back stack
  // is empty and b lies on the forward stack.
  EXPECT_FALSE(n.C->GoBack());
  EXPECT_EQ(fehlschlaege, 1);
  EXPECT_EQ(n.C->Zurueckstapel().size(), 0u);
  EXPECT_FALSE(n.C->CanGoBack());
  EXPECT_TRUE(n.C->CanGoForward());
  wirft.Beende();

  // Eine werfende Fabrik, unbehandelt und ohne Handler der Anwendung: der Fehler geht an den Aufrufer.
  behandeln = false;
  auto kaputt = std::make_shared<PageStackEntry>();
  kaputt->Factory = []() -> Ref<UIElement> { throw std::runtime_error("Fabrik"); };
  EXPECT_THROW(n.C->Gehe(kaputt, NavigationMode::New), std::runtime_error);
  EXPECT_EQ(fehlschlaege, 2);
  // Danach navigiert der Rahmen wieder.
  EXPECT_TRUE(n.C->Gehe(n.Eintrag("c"), NavigationMode::New));
}

TEST(Frame, BitteUmZurueck) {
  Navigation n;
  // Sends the back request as window input instead of calling GoBack, and returns whether someone
  // handled it. Zeit++ gives successive requests different times.
  const auto zurueck = [&] {
    EingabeEreignis e;
    e.Art = EingabeArt::Zurueck;
    e.Zeit = n.Zeit++;
    return n.V.Verarbeite(e);
  };
  EXPECT_FALSE(zurueck());
  ASSERT_TRUE(n.C->Gehe(n.Eintrag("a"), NavigationMode::New));
  ASSERT_TRUE(n.C->Gehe(n.Eintrag("b"), NavigationMode::New));
  n.Layout();
  EXPECT_TRUE(zurueck());
  EXPECT_EQ(n.Titel(), "a");
  // a is the first page, so the back stack is empty again and the frame leaves the request
  // unhandled.
  EXPECT_FALSE(zurueck());
}

TEST(Page, TitelIstName) {
  auto s = Neu<Page>();
  s->SetTitle("Start");
  EXPECT_EQ(s->AutomationDaten().Name(), "Start");
  // 3 lies outside the accepted cache modes and is rejected by the setter.
  EXPECT_THROW(s->SetNavigationCacheMode(static_cast<NavigationCacheMode>(3)), base::Fehler);
}

}  // namespace
}  // namespace velmor::ui
