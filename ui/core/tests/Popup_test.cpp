// Das Popup: Lage als Tabelle (Kippen, Klemmen, rechts nach links, Mitte, absolut), verzögertes
// Öffnen bis zum ersten Messen im Fenster, Fokus zurück nur aus dem Popup, leichtes Schliessen,
// Fehler der Ebene an der Fehlersenke und Namen im Kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Popup.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Feld.h"

namespace velmor::ui::test {
namespace {

constexpr double kB = 400, kH = 300;

// Members initialise in this order: W needs Inhalt, V needs W, and the two subscriptions need P
// and Protokoll. The handlers capture this and append to Protokoll, so the subscriptions stand
// last and are destroyed before it. P gets its child here but joins the tree only when a test adds
// it to Inhalt.
struct Fenster {
  Ref<FrameworkElement> Inhalt = Neu<FrameworkElement>();
  Ref<Popup> P = Neu<Popup>();
  Ref<FrameworkElement> Kind = Feld(0, 0, 80, 40);
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  EingabeVerwaltung V{W};
  std::vector<std::string> Protokoll;
  base::Abonnement Auf = P->Opened().Abonniere([this](Popup&) { Protokoll.push_back("Opened"); });
  base::Abonnement Zu = P->Closed().Abonniere([this](Popup&) { Protokoll.push_back("Closed"); });

  Fenster() { P->SetChild(Kind); }
  void Layout() { ASSERT_TRUE(LayoutManager::Aktualisiere(W.get(), kB, kH)); }
  // Maps the element's own rectangle into window coordinates. It reads the arranged size, so
  // Layout must have run first.
  graphics::Rect AufSchirm(const Visual& v) const {
    return Visual::Transformiere(v.LokalZuWurzel(), graphics::Rect{0, 0, v.Lage().Width, v.Lage().Height});
  }
};

TEST(Popup, Lage) {
  struct Fall {
    const char* name;
    PlacementMode art;
    graphics::Rect ziel;
    bool rtl;
    double ho, vo;
    graphics::Point soll;
  };
  // Expected corners for an 80 × 40 popup in the 400 × 300 window. Bottom puts y at 270 + 20 =
  // 290, which would end at 330, so it flips to 270 - 40 = 230. Right to left aligns the right
  // edges and mirrors the offset: 150 - 80 - 5 = 65. For Top, a positive vertical offset moves
  // away from the target: 100 - 40 - 2 = 58. Center gives 100 + 25 - 40 + 1 = 86.
  const Fall faelle[] = {
      {"unten passt", PlacementMode::Bottom, {100, 100, 50, 20}, false, 5, 3, {105, 123}},
      {"unten kippt nach oben", PlacementMode::Bottom, {100, 270, 50, 20}, false, 0, 0, {100, 230}},
      {"weder oben noch unten: bleibt unten",
       PlacementMode::Bottom,
       {100, 20, 50, 260},
       false,
       0,
       0,
       {100, 280}},
      {"oben passt", PlacementMode::Top, {100, 100, 50, 20}, false, 0, 2, {100, 58}},
      {"oben kippt nach unten", PlacementMode::Top, {100, 10, 50, 20}, false, 0, 0, {100, 30}},
      {"unten rechts nach links", PlacementMode::Bottom, {100, 100, 50, 20}, true, 5, 0, {65, 120}},
      {"rechts", PlacementMode::Right, {100, 100, 50, 20}, false, 4, 1, {154, 101}},
      {"rechts kippt nach links", PlacementMode::Right, {340, 100, 50, 20}, false, 0, 0, {260, 100}},
      {"rechts unter rechts nach links: links",
       PlacementMode::Right,
       {100, 100, 50, 20},
       true,
       0,
       0,
       {20, 100}},
      {"rechts nach links ohne Platz links", PlacementMode::Right, {30, 100, 50, 20}, true, 0, 0, {80, 100}},
      {"links", PlacementMode::Left, {100, 100, 50, 20}, false, 0, 0, {20, 100}},
      {"mitte", PlacementMode::Center, {100, 100, 50, 20}, false, 1, 1, {86, 91}},
      {"absolut", PlacementMode::Absolute, {100, 100, 50, 20}, false, 7, 9, {7, 9}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Fenster w;
    auto ziel = Feld(f.ziel.X, f.ziel.Y, f.ziel.Width, f.ziel.Height, w.Inhalt.get());
    if (f.rtl)
      ziel->SetFlowDirection(FlowDirection::RightToLeft);
    w.Inhalt->AddVisualChild(w.P);
    w.P->SetPlacementTarget(ziel);
    w.P->SetPlacement(f.art);
    w.P->SetHorizontalOffset(f.ho);
    w.P->SetVerticalOffset(f.vo);
    // The target gets its position from this pass. The popup stays closed throughout; Lage works
    // from the sizes passed to it.
    w.Layout();
    EXPECT_EQ(w.P->Lage(kB, kH, 80, 40), f.soll);
  }
  EXPECT_ANY_THROW(Neu<Popup>()->SetHorizontalOffset(INFINITY));
}

TEST(Popup, OeffnetGeklemmtUndVerschiebtOhneNeuesMessen) {
  Fenster w;
  // Below the target y would be 280 and above it -20, so neither side fits. The popup stays below
  // and is then clamped to 300 - 40 = 260, whereas the table above expects the unclamped 280 from
  // Lage.
  auto ziel = Feld(100, 20, 50, 260, w.Inhalt.get());
  w.Inhalt->AddVisualChild(w.P);
  w.P->SetPlacementTarget(ziel);
  w.P->SetIsOpen(true);
  // The popup already hangs in the window, so Opened arrives before any layout.
  EXPECT_EQ(w.Protokoll, std::vector<std::string>{"Opened"});
  w.Layout();
  EXPECT_EQ(w.AufSchirm(*w.Kind), (graphics::Rect{100, 260, 80, 40}));
  // An open popup claims no space in its parent, since its child is shown by the overlay layer.
  EXPECT_EQ(w.P->Bedarf(), (graphics::Size{0, 0}));
  w.P->SetPlacement(PlacementMode::Absolute);
  w.P->SetHorizontalOffset(11);
  w.Layout();
  EXPECT_EQ(w.AufSchirm(*w.Kind), (graphics::Rect{11, 0, 80, 40}));
}

TEST(Popup, OeffnetErstImFensterBeimMessen) {
  Fenster w;
  w.P->SetIsOpen(true);
  EXPECT_TRUE(w.Protokoll.empty());
  EXPECT_FALSE(w.P->Eintrag()->IstOffen());
  w.Inhalt->AddVisualChild(w.P);
  // Joining the tree is not enough; the pending request is honoured only in the layout pass below.
  EXPECT_TRUE(w.Protokoll.empty());
  w.Layout();
  EXPECT_TRUE(w.P->Eintrag()->IstOffen());
  EXPECT_EQ(w.Protokoll, std::vector<std::string>{"Opened"});
  // Verlässt das Popup den Baum, schliesst es über den verlorenen Besitzer.
  w.Inhalt->RemoveVisualChild(w.P);
  EXPECT_FALSE(w.P->IsOpen());
  EXPECT_EQ(w.Protokoll, (std::vector<std::string>{"Opened", "Closed"}));
}

TEST(Popup, FokusZurueckNurAusDemPopup) {
  for (const bool drin : {true, false}) {
    SCOPED_TRACE(drin);
    Fenster w;
    auto vorher = Feld(0, 0, 20, 20, w.Inhalt.get());
    auto danach = Feld(30, 0, 20, 20, w.Inhalt.get());
    for (auto* e : {vorher.get(), danach.get(), w.Kind.get()})
      e->SetValue(UIElement::FocusableProperty, true);
    w.Inhalt->AddVisualChild(w.P);
    w.Layout();
    // The focus held at the moment of opening is the one to return to, so it is set before
    // SetIsOpen.
    ASSERT_TRUE(w.V.Fokussiere(vorher.get()));
    w.P->SetIsOpen(true);
    // The child must be in the window before it can take the focus in the next step.
    w.Layout();
    ASSERT_TRUE(w.V.Fokussiere(drin ? w.Kind.get() : danach.get()));
    w.P->SetIsOpen(false);
    // Closing hands the focus back only if it lies inside the popup; focus moved to danach
    // meanwhile stays there.
    EXPECT_EQ(w.V.Fokus(), drin ? vorher.get() : danach.get());
  }
}

TEST(Popup, LeichtesSchliessenMeldetClosedEinmal) {
  Fenster w;
  w.Inhalt->AddVisualChild(w.P);
  w.P->SetStaysOpen(false);
  // With both offsets at zero the child covers 0 to 80 by 0 to 40, so (10, 10) hits it and (300,
  // 250) misses.
  w.P->SetPlacement(PlacementMode::Absolute);
  w.P->SetIsOpen(true);
  w.Layout();
  w.V.Verarbeite(Druck(10, 10));  // auf dem Kind: bleibt offen
  w.V.Verarbeite(Los(10, 10));
  EXPECT_TRUE(w.P->IsOpen());
  w.V.Verarbeite(Druck(300, 250));
  w.V.Verarbeite(Los(300, 250));
  EXPECT_FALSE(w.P->IsOpen());
  EXPECT_FALSE(w.P->Eintrag()->IstOffen());
  EXPECT_EQ(w.Protokoll, (std::vector<std::string>{"Opened", "Closed"}));
  // The same press outside now leaves the popup open.
  w.P->SetStaysOpen(true);
  w.P->SetIsOpen(true);
  w.Layout();
  w.V.Verarbeite(Druck(300, 250));
  EXPECT_TRUE(w.P->IsOpen());
}

TEST(Popup, FehlerDerEbeneSetztIsOpenZurueck) {
  Fenster w;
  w.Inhalt->AddVisualChild(w.P);
  std::vector<Ref<OverlayEintrag>> voll;
  // Fills the layer to its limit, so that the next opening is refused.
  for (int i = 0; i < OverlayEbene::kMaxEintraege; ++i) {
    voll.push_back(Neu<OverlayEintrag>(Ref<UIElement>(w.Inhalt)));
    w.W->Ebene().Oeffne(voll.back());
  }
  {
    // With errors handled, the sink counts one and SetIsOpen returns normally; unhandled, the
    // error leaves SetIsOpen. IsOpen falls back to false both ways, and neither event is raised.
    Fehlersenke senke(true);
    w.P->SetIsOpen(true);
    EXPECT_FALSE(w.P->IsOpen());
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
  {
    Fehlersenke senke(false);
    EXPECT_ANY_THROW(w.P->SetIsOpen(true));
    EXPECT_FALSE(w.P->IsOpen());
  }
  EXPECT_TRUE(w.Protokoll.empty());
}

TEST(Popup, FindNameSiehtInsKind) {
  Fenster w;
  w.Inhalt->AddVisualChild(w.P);
  w.Kind->SetName("drinnen");
  // The search starts at the popup's parent and reaches the child although the popup was never
  // opened or laid out.
  EXPECT_EQ(w.Inhalt->FindName("drinnen"), w.Kind);
}

}  // namespace
}  // namespace velmor::ui::test
