// Flyouts in einem Fenster mit Wurzel und Eingabeverwaltung: Zeigen an Zielen und Punkten, die
// Lage als Tabelle (auch gespiegelt), leichtes Schliessen, Escape, abgelehntes Schliessen gegen
// den Verlust des Ziels, Fokus hinein und zurück, die volle Ebene und die Fläche nach dem Thema.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/menus/Flyout.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Feld.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

// Window size shared by the layout in Fenster and by the direct calls to Lage. Expected values
// such as 124 and kB - 150 are computed against it, so changing it shifts the cases near the
// edges.
constexpr double kB = 400, kH = 300;
using Zeilen = std::vector<std::string>;

// Fixture with one target at (100, 100), 50 × 20, and one flyout whose four events are written to
// Protokoll in the order they arrive. Input goes straight into V, without a host window.
struct Fenster {
  Ref<FrameworkElement> Inhalt = Neu<FrameworkElement>();
  // The order of the members counts: the root is built around Inhalt, and V in the next line is
  // built from the root.
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  EingabeVerwaltung V{W};
  Ref<FrameworkElement> Ziel = Feld(100, 100, 50, 20, Inhalt.get());
  Ref<Flyout> F = Neu<Flyout>();
  // Mit Hintergrund, damit ein Druck es trifft.
  Ref<Border> Kind = Neu<Border>();
  Zeilen Protokoll;
  // The Closing handler reads this on each event, so a test can switch between refusing and
  // allowing in the middle of its run.
  bool Ablehnen = false;
  std::vector<base::Abonnement> abos;

  Fenster() {
    Kind->SetWidth(80);
    Kind->SetHeight(40);
    Kind->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 10, 20, 30}));
    F->SetContent(Kind);
    abos.push_back(
        F->Opening().Abonniere([this](FlyoutBase&, EventArgs&) { Protokoll.push_back("Opening"); }));
    abos.push_back(F->Opened().Abonniere([this](FlyoutBase&, EventArgs&) { Protokoll.push_back("Opened"); }));
    abos.push_back(F->Closing().Abonniere([this](FlyoutBase&, CancelEventArgs& a) {
      Protokoll.push_back("Closing");
      // Copies the switch into the event arguments, so a refusal looks to the flyout like one from
      // an application handler.
      a.Cancel = Ablehnen;
    }));
    abos.push_back(F->Closed().Abonniere([this](FlyoutBase&, EventArgs&) { Protokoll.push_back("Closed"); }));
    Layout();
  }
  void Layout() {
    // Forces a new measure pass, so that changes made since the last layout are taken into
    // account.
    Inhalt->InvalidateMeasure();
    // ASSERT_TRUE needs a function returning void. On failure it leaves Layout, not the calling
    // test.
    ASSERT_TRUE(LayoutManager::Aktualisiere(W.get(), kB, kH));
  }
  Zeilen Nimm() { return std::exchange(Protokoll, {}); }
  // Gives the rectangle as seen in the window after all transforms, mirroring included. The layout
  // has to be current when it is called.
  static graphics::Rect AufSchirm(const Visual& v) {
    return Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
  }
};

TEST(Flyout, ZeigenAnZielUndPunkt) {
  Fenster w;
  EXPECT_THROW(w.F->ZeigeAn(nullptr), base::ArgumentNullFehler);
  w.F->ZeigeAn(w.Ziel.get());
  EXPECT_EQ(w.Nimm(), (Zeilen{"Opening", "Opened"}));
  EXPECT_TRUE(w.F->IsOpen());
  // Kept for comparison: a repeated call must leave this entry in place, and reopening must
  // replace it.
  const auto eintrag = w.F->Eintrag();
  ASSERT_TRUE(eintrag && eintrag->IstOffen());
  EXPECT_EQ(eintrag->Besitzer(), w.Ziel);
  EXPECT_TRUE(eintrag->Leichtschliessend);
  EXPECT_EQ(w.F->Flaeche()->Padding(), (Thickness{8, 8, 8, 8}));
  w.Layout();
  // The lower edge of the target is 100 + 20 = 120, and the gap of 4 gives 124.
  EXPECT_EQ(Fenster::AufSchirm(*w.F->Flaeche()).Y, 124);

  // Noch einmal am selben Ziel ohne Punkt: nichts.
  w.F->ZeigeAn(w.Ziel.get());
  // The same target without a point while open is no reason to reopen: no events, and the entry
  // stays the same.
  EXPECT_TRUE(w.Nimm().empty());
  EXPECT_EQ(w.F->Eintrag(), eintrag);

  // Mit Punkt, am anderen Ziel: erst zu ohne Closing, dann neu auf; ein neuer Eintrag, dieselbe Fläche.
  const auto flaeche = w.F->Flaeche();
  // The point counts in window coordinates, not from the target: with the target at (100, 100) the
  // surface still lands at (30, 40).
  w.F->ZeigeAn(w.Ziel.get(), graphics::Point{30, 40});
  // Closing is absent because a move to another place is not a request that a handler may refuse.
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closed", "Opening", "Opened"}));
  EXPECT_NE(w.F->Eintrag(), eintrag);
  EXPECT_FALSE(eintrag->IstOffen());
  // The old entry has to let go of the surface, because the same surface is put into the new
  // entry.
  EXPECT_EQ(eintrag->Child(), nullptr);
  EXPECT_EQ(w.F->Flaeche(), flaeche);
  w.Layout();
  EXPECT_EQ(Fenster::AufSchirm(*flaeche).X, 30);
  EXPECT_EQ(Fenster::AufSchirm(*flaeche).Y, 40);
  auto anderes = Feld(10, 10, 20, 20, w.Inhalt.get());
  w.F->ZeigeAn(anderes.get());
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closed", "Opening", "Opened"}));
  EXPECT_EQ(w.F->Ziel(), anderes);

  // Ein Ziel ausserhalb eines Fensters: das offene geht zu, sonst geschieht nichts.
  auto draussen = Neu<FrameworkElement>();
  // The target has no window. The open flyout closes, but nothing is opened, so Opening does not
  // fire and Ziel still names the previous target.
  w.F->ZeigeAn(draussen.get());
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closed"}));
  EXPECT_FALSE(w.F->IsOpen());
  EXPECT_EQ(w.F->Ziel(), anderes);

  // Ohne Inhalt: Opening, aber nichts öffnet sich.
  w.F->SetContent(nullptr);
  // Opening fires before the content is checked, so a handler can still supply content at that
  // moment. With none there, the attempt ends without Opened and without an entry.
  w.F->ZeigeAn(w.Ziel.get());
  EXPECT_EQ(w.Nimm(), (Zeilen{"Opening"}));
  EXPECT_FALSE(w.F->IsOpen());
  EXPECT_EQ(w.F->Eintrag(), nullptr);
}

TEST(Flyout, LageNachArtUndPlatz) {
  struct Fall {
    const char* Name;
    FlyoutPlacementMode Art;
    graphics::Rect Ziel;
    graphics::Point Soll;
  };
  // Fläche 80 × 40 in 400 × 300.
  const Fall faelle[] = {
      {"unten", FlyoutPlacementMode::Bottom, {100, 100, 50, 20}, {100, 124}},
      {"unten kein Platz: oben", FlyoutPlacementMode::Bottom, {100, 250, 50, 20}, {100, 206}},
      {"unten und oben kein Platz: unten", FlyoutPlacementMode::Bottom, {100, 20, 50, 260}, {100, 284}},
      {"oben", FlyoutPlacementMode::Top, {100, 100, 50, 20}, {100, 56}},
      {"oben kein Platz: unten", FlyoutPlacementMode::Top, {100, 10, 50, 20}, {100, 34}},
      {"oben und unten kein Platz: oben", FlyoutPlacementMode::Top, {100, 20, 50, 260}, {100, -24}},
      {"rechts", FlyoutPlacementMode::Right, {100, 100, 50, 20}, {154, 100}},
      {"rechts kein Platz: links", FlyoutPlacementMode::Right, {330, 100, 50, 20}, {246, 100}},
      {"links", FlyoutPlacementMode::Left, {100, 100, 50, 20}, {16, 100}},
      {"links kein Platz: rechts", FlyoutPlacementMode::Left, {20, 100, 50, 20}, {74, 100}},
      {"voll: Mitte", FlyoutPlacementMode::Full, {100, 100, 50, 20}, {160, 130}},
      {"auto unten", FlyoutPlacementMode::Auto, {100, 100, 50, 20}, {100, 124}},
      {"auto oben", FlyoutPlacementMode::Auto, {100, 250, 50, 20}, {100, 206}},
      {"auto rechts", FlyoutPlacementMode::Auto, {100, 20, 50, 260}, {154, 20}},
      {"auto links", FlyoutPlacementMode::Auto, {300, 20, 50, 260}, {216, 20}},
      {"auto nirgends: unten", FlyoutPlacementMode::Auto, {20, 20, 360, 260}, {20, 284}},
  };
  // Below y 250 the surface would end at 250 + 20 + 4 + 40 = 314, beyond 300, so it goes above to
  // 250 - 4 - 40 = 206. If neither side fits, the requested side stays, even at -24. Right of x
  // 330 it would end at 464, so it goes left to 330 - 4 - 80 = 246. Auto tries below, above, right
  // and left in this order, then falls back to below.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Fenster w;
    auto ziel = Feld(f.Ziel.X, f.Ziel.Y, f.Ziel.Width, f.Ziel.Height, w.Inhalt.get());
    w.Layout();
    w.F->SetPlacement(f.Art);
    w.F->ZeigeAn(ziel.get());
    // Window and surface size are passed in, so the table checks the calculation alone. The
    // surface shown in the fixture has padding around Kind, which plays no part here.
    EXPECT_EQ(w.F->Lage(kB, kH, 80, 40), f.Soll);
  }
  // A flyout that was never shown has no target to be placed at, and the result is the origin.
  EXPECT_EQ(Neu<Flyout>()->Lage(kB, kH, 80, 40), (graphics::Point{0, 0}));
  // The cast produces a value outside the defined modes, and the setter rejects it instead of
  // storing it.
  EXPECT_THROW(Neu<Flyout>()->SetPlacement(static_cast<FlyoutPlacementMode>(6)), base::ArgumentFehler);

  // Gespiegelt: die Ebene spiegelt die Ecke; die Fläche steht unter dem Ziel, rechtsbündig.
  Fenster w;
  w.Inhalt->SetFlowDirection(FlowDirection::RightToLeft);
  w.Layout();
  w.F->ZeigeAn(w.Ziel.get());
  w.Layout();
  const graphics::Rect ziel = Fenster::AufSchirm(*w.Ziel), flaeche = Fenster::AufSchirm(*w.F->Flaeche());
  // Mirrored, the target lies 100 from the right edge: 400 - 100 - 50 = 250. Its right edge is
  // then 300, and the surface has to end there too.
  EXPECT_EQ(ziel.X, kB - 150);
  EXPECT_EQ(flaeche.Y, 124);
  EXPECT_EQ(flaeche.X + flaeche.Width, ziel.X + ziel.Width);
  // Rechts heisst hinter dem Ende: auf dem Schirm links vom Ziel.
  w.F->SetPlacement(FlyoutPlacementMode::Right);
  w.Layout();
  EXPECT_EQ(Fenster::AufSchirm(*w.F->Flaeche()).X + w.F->Flaeche()->Lage().Width,
            ziel.X - FlyoutBase::kAbstand);
}

TEST(Flyout, LeichtesSchliessenEscapeUndZielverlust) {
  Fenster w;
  w.F->ZeigeAn(w.Ziel.get());
  w.Layout();
  // Drops the events from opening, so the checks below see just those from closing.
  w.Nimm();
  // Ein Druck in die Fläche lässt offen; daneben fragt Closing, das hier ablehnt.
  w.V.Verarbeite(Druck(120, 140));
  w.V.Verarbeite(Los(120, 140));
  EXPECT_TRUE(w.F->IsOpen());
  w.Ablehnen = true;
  bool inhaltGedrueckt = false;
  w.Inhalt->AddHandler(UIElement::PointerPressedEvent,
                       RoutedEventHandler<PointerEventArgs>(
                           [&](VelmorObject&, PointerEventArgs&) { inhaltGedrueckt = true; }));
  // (350, 280) lies beside the surface but within the window, over Inhalt.
  w.V.Verarbeite(Druck(350, 280));
  w.V.Verarbeite(Los(350, 280));
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closing"}));
  EXPECT_TRUE(w.F->IsOpen());
  // The press is used up by the question to close, even when the answer is no. Without this, one
  // click beside the flyout would also operate the content behind it.
  EXPECT_FALSE(inhaltGedrueckt);
  // Escape über die Wurzel, abgelehnt und gewährt.
  w.V.Verarbeite(Taste(Key::Escape));
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closing"}));
  w.Ablehnen = false;
  w.V.Verarbeite(Taste(Key::Escape));
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closing", "Closed"}));
  EXPECT_FALSE(w.F->IsOpen());
  // Closing also removes the surface from the overlay layer. A leftover child would count against
  // the layer's limit.
  EXPECT_EQ(w.W->Ebene().KinderAnzahl(), 0);
  // Der Druck daneben schliesst und geht an niemanden weiter.
  w.F->ZeigeAn(w.Ziel.get());
  w.Layout();
  w.V.Verarbeite(Druck(350, 280));
  w.V.Verarbeite(Los(350, 280));
  EXPECT_EQ(w.Nimm(), (Zeilen{"Opening", "Opened", "Closing", "Closed"}));
  EXPECT_FALSE(inhaltGedrueckt);

  // Verlässt das Ziel den Baum, geht das Flyout zu, auch wenn Closing ablehnen würde.
  w.F->ZeigeAn(w.Ziel.get());
  // From here on the handler would refuse. The removal below still closes the flyout, because
  // without its target it cannot stay open, so Closing is not asked at all.
  w.Ablehnen = true;
  w.Nimm();
  w.Inhalt->RemoveVisualChild(w.Ziel);
  EXPECT_EQ(w.Nimm(), (Zeilen{"Closed"}));
  EXPECT_FALSE(w.F->IsOpen());
  // Das Flyout hält sein Ziel nicht am Leben.
  Schwach<FrameworkElement> ziel = w.Ziel;
  // The tree has already released the target, so this was the last strong reference. Ziel then
  // returns null instead of an element that is gone.
  w.Ziel.reset();
  EXPECT_TRUE(ziel.expired());
  EXPECT_EQ(w.F->Ziel(), nullptr);
}

TEST(Flyout, FokusHineinUndNurVonDrinnenZurueck) {
  for (const bool drin : {true, false}) {
    SCOPED_TRACE(drin);
    Fenster w;
    auto neben = Feld(200, 0, 20, 20, w.Inhalt.get());
    auto stapel = Neu<FrameworkElement>();
    auto unsichtbar = Feld(0, 0, 10, 10, stapel.get());
    auto gesperrt = Feld(0, 0, 10, 10, stapel.get());
    auto erstes = Feld(0, 0, 10, 10, stapel.get());
    // Every candidate is focusable, so when the first two in the stack are skipped, it is because
    // one is collapsed and the other disabled.
    for (auto* e : {w.Ziel.get(), neben.get(), unsichtbar.get(), gesperrt.get(), erstes.get()})
      e->SetValue(UIElement::FocusableProperty, true);
    unsichtbar->SetVisibility(Visibility::Collapsed);
    gesperrt->SetValue(UIElement::IsEnabledProperty, false);
    w.F->SetContent(stapel);
    ASSERT_TRUE(w.V.Fokussiere(w.Ziel.get()));
    w.F->ZeigeAn(w.Ziel.get());
    // Opening moves the focus to the first child that can really take it, here the third in the
    // stack.
    EXPECT_EQ(w.V.Fokus(), erstes.get());
    if (!drin) {
      // Moves the focus out of the flyout while it stays open. Closing must then leave it alone,
      // otherwise it would be taken away from where the user has gone.
      ASSERT_TRUE(w.V.Fokussiere(neben.get()));
    }
    w.Layout();
    // A press beside the surface closes the flyout. Focus returns to the target just when it was
    // still inside.
    w.V.Verarbeite(Druck(390, 290));
    EXPECT_FALSE(w.F->IsOpen());
    EXPECT_EQ(w.V.Fokus(), drin ? w.Ziel.get() : neben.get());
  }
}

TEST(Flyout, VolleEbeneWirdGemeldet) {
  for (const bool behandelt : {true, false}) {
    SCOPED_TRACE(behandelt);
    Fenster w;
    std::vector<Ref<OverlayEintrag>> voll;
    // Fills the overlay layer to its limit, so the flyout's own entry is the one that no longer
    // fits.
    for (int i = 0; i < OverlayEbene::kMaxEintraege; ++i) {
      voll.push_back(Neu<OverlayEintrag>(Ref<UIElement>(w.Inhalt)));
      w.W->Ebene().Oeffne(voll.back());
    }
    // The flag decides whether the reported error counts as handled. If handled, ZeigeAn returns
    // normally; if not, the error leaves the call. It is reported once in both cases.
    Fehlersenke senke(behandelt);
    if (behandelt)
      w.F->ZeigeAn(w.Ziel.get());
    else
      EXPECT_ANY_THROW(w.F->ZeigeAn(w.Ziel.get()));
    EXPECT_EQ(senke.Anzahl(), 1u);
    EXPECT_EQ(w.Nimm(), (Zeilen{"Opening"}));
    EXPECT_FALSE(w.F->IsOpen());
    EXPECT_EQ(w.F->Eintrag(), nullptr);
    // The failed attempt is undone completely: the content is released from the surface and no
    // entry remains. Otherwise the later attempt would start from a half-open state.
    EXPECT_EQ(w.F->Flaeche()->Child(), nullptr);
    EXPECT_EQ(w.W->Ebene().KinderAnzahl(), OverlayEbene::kMaxEintraege);
    // Mit Platz öffnet es wieder.
    w.W->Ebene().Schliesse(voll.back());
    // Once one entry has been closed, the same flyout opens normally, so the failure leaves
    // nothing behind.
    w.F->ZeigeAn(w.Ziel.get());
    EXPECT_TRUE(w.F->IsOpen());
  }
}

TEST(Flyout, FlaecheAusDemThemaOderMitErsatz) {
  const RessourcenSchluessel<PinselRef> flaeche("Theme.KlappknopfKlappeFlaeche");
  const RessourcenSchluessel<PinselRef> rand("Theme.KlappknopfKlappeRand");
  const RessourcenSchluessel<ui::CornerRadius> radius("Theme.KlappknopfKlappeRadius");
  const RessourcenSchluessel<bool> schatten("Theme.KlappknopfKlappeSchatten");
  // The static pointers refer to keys that live on this function's stack. They apply to all
  // flyouts in the process, which is why they are set back to null at the end.
  FlyoutBase::FlaecheSchluessel = &flaeche;
  FlyoutBase::RandSchluessel = &rand;
  FlyoutBase::RadiusSchluessel = &radius;
  FlyoutBase::SchattenSchluessel = &schatten;
  const auto blau = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 255});
  const auto grau = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 128, 128, 128});

  for (const bool mitThema : {true, false}) {
    SCOPED_TRACE(mitThema);
    Fenster w;
    if (mitThema) {
      // Im Wörterbuch eines Vorfahren des Ziels.
      auto& res = w.Inhalt->Resources();
      // The values sit on Inhalt and not on the target, so the lookup has to climb from the target
      // through its ancestors.
      res.Setze(&flaeche, PinselRef(blau));
      res.Setze(&rand, PinselRef(grau));
      res.Setze(&radius, ui::CornerRadius{3, 3, 3, 3});
      res.Setze(&schatten, true);
    }
    w.F->ZeigeAn(w.Ziel.get());
    const Border& b = *w.F->Flaeche();
    EXPECT_EQ(b.Background(), mitThema ? PinselRef(blau) : nullptr);
    EXPECT_EQ(b.BorderBrush(), mitThema ? PinselRef(grau) : nullptr);
    // Without theme values there is a fallback radius of 8, while both brushes stay empty.
    EXPECT_EQ(b.CornerRadius(), mitThema ? (ui::CornerRadius{3, 3, 3, 3}) : (ui::CornerRadius{8, 8, 8, 8}));
    // With the shadow value set, the lower edge is 2 thick instead of 1. The fallback has no
    // shadow and an even edge.
    EXPECT_EQ(b.BorderThickness(), (Thickness{1, 1, 1, mitThema ? 2.0 : 1.0}));
  }
  // Has to happen before the keys go out of scope, or later flyouts would follow pointers to
  // destroyed objects.
  FlyoutBase::FlaecheSchluessel = nullptr;
  FlyoutBase::RandSchluessel = nullptr;
  FlyoutBase::RadiusSchluessel = nullptr;
  FlyoutBase::SchattenSchluessel = nullptr;
}

TEST(Flyout, GoldbilderDerFlaeche) {
  const RessourcenSchluessel<PinselRef> flaeche("Theme.KlappknopfKlappeFlaeche");
  const RessourcenSchluessel<PinselRef> rand("Theme.KlappknopfKlappeRand");
  const RessourcenSchluessel<ui::CornerRadius> radius("Theme.KlappknopfKlappeRadius");
  const RessourcenSchluessel<bool> schatten("Theme.KlappknopfKlappeSchatten");
  FlyoutBase::FlaecheSchluessel = &flaeche;
  FlyoutBase::RandSchluessel = &rand;
  FlyoutBase::RadiusSchluessel = &radius;
  FlyoutBase::SchattenSchluessel = &schatten;
  for (const bool mitThema : {true, false}) {
    SCOPED_TRACE(mitThema);
    auto inhalt = Neu<FrameworkElement>();
    auto wurzel = Fensterwurzel::Erzeuge(inhalt);
    auto ziel = Feld(20, 20, 60, 20, inhalt.get());
    if (mitThema) {
      auto& res = inhalt->Resources();
      res.Setze(&flaeche,
                PinselRef(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 230, 236, 245})));
      res.Setze(&rand,
                PinselRef(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 90, 100, 120})));
      res.Setze(&radius, ui::CornerRadius{6, 6, 6, 6});
      res.Setze(&schatten, true);
    }
    auto kind = Neu<Border>();
    kind->SetWidth(60);
    kind->SetHeight(30);
    kind->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 60, 40}));
    auto f = Neu<Flyout>();
    f->SetContent(kind);
    Testfenster t(wurzel, 160, 120);
    // The layout size has to match the 160 × 120 of the test window, or the image would show a
    // different arrangement.
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 160, 120));
    // Draws once before the flyout opens. The compared image is therefore the second one, in which
    // the flyout has to appear in a window that has already been drawn.
    t.Bild();
    f->ZeigeAn(ziel.get());
    ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 160, 120));
    t.Bild();
    VergleicheMitGold(mitThema ? "flyout_thema" : "flyout_ersatz", t);
  }
  FlyoutBase::FlaecheSchluessel = nullptr;
  FlyoutBase::RandSchluessel = nullptr;
  FlyoutBase::RadiusSchluessel = nullptr;
  FlyoutBase::SchattenSchluessel = nullptr;
}

// Eine Fläche, die von selbst zugeht, wie ein Menü.
class Selbstschliesser final : public FlyoutBase {
 protected:
  // Reports success without creating an overlay entry. The base class then treats the flyout as
  // open, and its end has to be announced through SelbstGeschlossen.
  bool OeffneAn(UIElement&, std::optional<graphics::Point>) override { return true; }
};

TEST(Flyout, SelbstGeschlossenOhneClosing) {
  Fenster w;
  auto f = Neu<Selbstschliesser>();
  Zeilen z;
  auto a = f->Closing().Abonniere([&](FlyoutBase&, CancelEventArgs& c) {
    z.push_back("Closing");
    // Would refuse any closing. That it has no effect shows that Closing is not raised here.
    c.Cancel = true;
  });
  auto b = f->Closed().Abonniere([&](FlyoutBase&, EventArgs&) { z.push_back("Closed"); });
  w.Ziel->SetValue(UIElement::FocusableProperty, true);
  f->ZeigeAn(w.Ziel.get());
  EXPECT_TRUE(f->IsOpen());
  // Ohne Fokus im Fenster bekommt ihn das Ziel.
  EXPECT_EQ(w.V.Fokus(), nullptr);
  // Reports a closing that has already happened, so there is nothing left to refuse and just
  // Closed follows.
  f->SelbstGeschlossen();
  EXPECT_FALSE(f->IsOpen());
  EXPECT_EQ(z, Zeilen{"Closed"});
  // Nothing in the window had the focus, so the target receives it. This keeps the keyboard usable
  // after the surface has gone.
  EXPECT_EQ(w.V.Fokus(), w.Ziel.get());
  // A second report on a closed flyout is ignored; Closed must not arrive twice.
  f->SelbstGeschlossen();
  EXPECT_EQ(z, Zeilen{"Closed"});
}

TEST(Flyout, ContextFlyoutAmElement) {
  auto e = Neu<FrameworkElement>();
  auto f = Neu<Flyout>();
  EXPECT_THROW(FlyoutBase::SetContextFlyout(nullptr, f), base::ArgumentNullFehler);
  EXPECT_EQ(FlyoutBase::GetContextFlyout(*e), nullptr);
  FlyoutBase::SetContextFlyout(e.get(), f);
  EXPECT_EQ(FlyoutBase::GetContextFlyout(*e), f);
  // Das Element hält das Flyout, das Flyout nicht das Element.
  Schwach<FrameworkElement> schwach = e;
  // The flyout f is still alive here. If it held its element, the pair would keep each other alive
  // and the element would not expire.
  e.reset();
  EXPECT_TRUE(schwach.expired());
}

}  // namespace
}  // namespace velmor::ui::test
