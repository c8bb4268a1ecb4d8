/*
 * Checks how a TeachingTip is placed, opened, closed and cleaned up after a failure, using a real
 * overlay layer. Nearly all tests build a Tippfenster, whose handlers write button, Closing and
 * Closed events into one log in the order they arrive. The tests drive the tip through SetIsOpen()
 * or simulated input, then compare that log, the announcements, IsOpen() and the overlay entry
 * from Offen(). A simulated click on the card needs an opened tip and then Flaechen().
 */
#include "ui/controls/popups/TeachingTip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/popups/tests/Ansagen.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

// A window of 800 × 600 with one tip. Protokoll stores the numeric reason after Closing and
// Closed, so a single vector comparison checks order and reasons together. Setting Abbrechen makes
// the Closing handler cancel. The handlers capture this, and Abos holds their subscriptions as
// long as the fixture lives.
struct Tippfenster : Klappfenster {
  Ref<TeachingTip> Tipp = Neu<TeachingTip>();
  std::shared_ptr<Ansagen> Gesagt = Ansagen::An(*W);
  std::vector<std::string> Protokoll;
  std::vector<base::Abonnement> Abos;
  bool Abbrechen = false;

  Tippfenster() : Klappfenster(800, 600) {
    Tipp->SetTitle("Neu");
    Tipp->SetSubtitle("Hier öffnen");
    Setze(Tipp, 0, 0, 10, 10);
    Abos.push_back(Tipp->ActionButtonClick().Abonniere(
        [this](TeachingTip&, TeachingTipEventArgs&) { Protokoll.push_back("Aktion"); }));
    Abos.push_back(Tipp->CloseButtonClick().Abonniere(
        [this](TeachingTip&, TeachingTipEventArgs&) { Protokoll.push_back("Knopf"); }));
    Abos.push_back(Tipp->Closing().Abonniere([this](TeachingTip&, TeachingTipClosingEventArgs& e) {
      Protokoll.push_back("Closing " + std::to_string(static_cast<int>(e.Reason)));
      e.Cancel = Abbrechen;
    }));
    Abos.push_back(Tipp->Closed().Abonniere([this](TeachingTip&, TeachingTipClosedEventArgs& e) {
      Protokoll.push_back("Closed " + std::to_string(static_cast<int>(e.Reason)));
    }));
  }
  // Ohne Thema treffen die eingebauten Knöpfe den Zeiger nicht: gefüllte Flächen.
  void Flaechen() {
    // Call this after the tip has opened: KarteVon() is dereferenced, and it is null on a tip that
    // did not manage to open.
    for (const Ref<Button>& k :
         {Tipp->KarteVon()->Kreuz(), Tipp->KarteVon()->Aktionsknopf(), Tipp->KarteVon()->Schliessknopf()})
      k->SetTemplate(Flaechenvorlage());
    Layout();
  }
};

TEST(TeachingTip, LageAlsTafel) {
  using M = TeachingTipPlacementMode;
  // The expected points follow from a gap of 12. Beside a target the card is centred on it: for
  // "Auto unten" x = 300 + 50 - 100 = 250 and y = 100 + 40 + 12 = 152. "Top ohne Platz" would
  // start at 50 - 12 - 100, which is negative, so it flips to 50 + 40 + 12 = 102. Center ignores
  // the target and uses the window, (800 - 200) / 2 = 300. Without a target the card sits 12 from
  // the lower right corner.
  struct Fall {
    const char* Name;
    M Modus;
    graphics::Rect Ziel;  // Breite 0: kein Ziel
    graphics::Point Erwartet;
  };
  // Fenster 800 × 600, Karte 200 × 100.
  const Fall faelle[] = {
      {"Auto unten", M::Auto, {300, 100, 100, 40}, {250, 152}},
      {"Auto oben", M::Auto, {300, 500, 100, 40}, {250, 388}},
      {"Auto rechts", M::Auto, {100, 60, 100, 480}, {212, 250}},
      {"Auto links", M::Auto, {600, 60, 100, 480}, {388, 250}},
      {"Auto ohne Platz", M::Auto, {100, 60, 600, 480}, {300, 552}},
      {"Top", M::Top, {300, 300, 100, 40}, {250, 188}},
      {"Top ohne Platz", M::Top, {300, 50, 100, 40}, {250, 102}},
      {"Bottom", M::Bottom, {300, 100, 100, 40}, {250, 152}},
      {"Bottom ohne Platz", M::Bottom, {300, 500, 100, 40}, {250, 388}},
      {"Left", M::Left, {400, 100, 100, 40}, {188, 70}},
      {"Left ohne Platz", M::Left, {50, 100, 100, 40}, {162, 70}},
      {"Right", M::Right, {100, 100, 100, 40}, {212, 70}},
      {"Right ohne Platz", M::Right, {600, 100, 100, 40}, {388, 70}},
      {"Center", M::Center, {300, 100, 100, 40}, {300, 250}},
      {"ohne Ziel", M::Auto, {0, 0, 0, 0}, {588, 488}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    Tippfenster f;
    f.Tipp->SetPreferredPlacement(fall.Modus);
    if (fall.Ziel.Width > 0)
      f.Tipp->SetTarget(f.Feld(fall.Ziel.X, fall.Ziel.Y, fall.Ziel.Width, fall.Ziel.Height));
    const graphics::Point p = f.Tipp->Lage(800, 600, 200, 100);
    EXPECT_EQ(p.X, fall.Erwartet.X);
    EXPECT_EQ(p.Y, fall.Erwartet.Y);
  }
  // Ein Ziel ausserhalb jedes Baums zählt wie keins.
  Tippfenster f;
  f.Tipp->SetTarget(Neu<Border>());
  EXPECT_EQ(f.Tipp->Lage(800, 600, 200, 100).X, 588);
}

TEST(TeachingTip, OeffnetMitKarteUndAnsage) {
  Tippfenster f;
  f.Tipp->SetIsOpen(true);
  f.Layout();
  ASSERT_TRUE(f.Tipp->Offen());
  EXPECT_TRUE(f.Tipp->Offen()->IstOffen());
  // Das Element selbst bleibt ohne Grösse an seiner Stelle.
  f.Tipp->ClearValue(FrameworkElement::WidthProperty);
  // The fixture placed the tip with a size of 10 × 10. Once Width and Height are cleared, Bedarf()
  // shows what the element itself asks for, which is nothing even while its card is open.
  f.Tipp->ClearValue(FrameworkElement::HeightProperty);
  f.Layout();
  EXPECT_EQ(f.Tipp->Bedarf().Width, 0);
  EXPECT_EQ(f.Tipp->Bedarf().Height, 0);
  const Ref<TeachingTip::Karte> karte = f.Tipp->KarteVon();
  EXPECT_EQ(karte->Titel()->Text(), "Neu");
  EXPECT_EQ(karte->AutomationDaten().Name(), "Neu");
  EXPECT_EQ(karte->Kreuz()->Visibility(), Visibility::Visible);
  EXPECT_EQ(karte->Schliessknopf()->Visibility(), Visibility::Collapsed);
  f.Tipp->SetCloseButtonContent("Verstanden");
  EXPECT_EQ(karte->Kreuz()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(karte->Schliessknopf()->Visibility(), Visibility::Visible);

  // Der Titel gilt sofort, der Inhalt erst beim nächsten Öffnen.
  f.Tipp->SetTitle("Neuer");
  EXPECT_EQ(karte->Titel()->Text(), "Neuer");
  f.Tipp->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>("mehr")));
  EXPECT_FALSE(karte->Inhalt()->Content());
  f.Tipp->SetIsOpen(false);
  f.Tipp->SetSubtitle("");
  f.Tipp->SetIsOpen(true);
  EXPECT_EQ(karte->Inhalt()->Content(), f.Tipp->Content());
  EXPECT_EQ(f.Tipp->KarteVon(), karte);
  // Two openings give two announcements; the title change made while open gives none. The second
  // is the bare title without a colon, because the subtitle was emptied before reopening.
  EXPECT_EQ(f.Gesagt->Liste, (std::vector<Ansage>{{"Neu: Hier öffnen", 1}, {"Neuer", 1}}));
}

TEST(TeachingTip, Schliessgruende) {
  enum class Weg { Kreuz, Knopf, Escape, Leicht, IsOpen };
  struct Fall {
    const char* Name;
    Weg Art;
    std::vector<std::string> Erwartet;
  };
  // The number is the close reason: 0 for the cross, the close button and Escape, 1 for a light
  // dismiss, 2 for SetIsOpen(false). The ways with reason 0 also raise CloseButtonClick, and they
  // do so before Closing.
  const Fall faelle[] = {
      {"Kreuz", Weg::Kreuz, {"Knopf", "Closing 0", "Closed 0"}},
      {"Knopf", Weg::Knopf, {"Knopf", "Closing 0", "Closed 0"}},
      {"Escape", Weg::Escape, {"Knopf", "Closing 0", "Closed 0"}},
      {"leicht", Weg::Leicht, {"Closing 1", "Closed 1"}},
      {"IsOpen", Weg::IsOpen, {"Closing 2", "Closed 2"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    Tippfenster f;
    f.Tipp->SetIsLightDismissEnabled(fall.Art == Weg::Leicht);
    if (fall.Art == Weg::Knopf)
      f.Tipp->SetCloseButtonContent("Zu");
    f.Tipp->SetIsOpen(true);
    f.Flaechen();
    const Ref<TeachingTip::Karte> karte = f.Tipp->KarteVon();
    switch (fall.Art) {
      case Weg::Kreuz:
        f.Klick(*karte->Kreuz());
        break;
      case Weg::Knopf:
        f.Klick(*karte->Schliessknopf());
        break;
      case Weg::Escape:
        // Key input goes to the focused element, so the focus has to be inside the card before
        // Escape is sent.
        ASSERT_TRUE(karte->Kreuz()->Focus());
        f.Taste(Key::Escape);
        break;
      case Weg::Leicht:
        f.Klick(graphics::Point{5, 300});
        break;
      case Weg::IsOpen:
        f.Tipp->SetIsOpen(false);
        break;
    }
    EXPECT_EQ(f.Protokoll, fall.Erwartet);
    EXPECT_FALSE(f.Tipp->IsOpen());
    EXPECT_FALSE(f.Tipp->Offen());
    EXPECT_FALSE(karte->VisualParent());
  }
}

TEST(TeachingTip, ClosingVerweigertUndAktionSchliesstNicht) {
  Tippfenster f;
  f.Tipp->SetActionButtonContent("Mehr");
  f.Tipp->SetIsOpen(true);
  f.Flaechen();
  f.Klick(*f.Tipp->KarteVon()->Aktionsknopf());
  EXPECT_EQ(f.Protokoll, (std::vector<std::string>{"Aktion"}));
  EXPECT_TRUE(f.Tipp->IsOpen());

  f.Abbrechen = true;
  // A refused close puts IsOpen back to true and leaves the entry open. The cross is refused in
  // the same way, but its click event has already run by then, hence "Knopf" before "Closing 0" in
  // the log.
  f.Tipp->SetIsOpen(false);
  EXPECT_TRUE(f.Tipp->IsOpen());
  EXPECT_TRUE(f.Tipp->Offen()->IstOffen());
  f.Klick(*f.Tipp->KarteVon()->Kreuz());
  EXPECT_TRUE(f.Tipp->Offen());
  EXPECT_EQ(f.Protokoll, (std::vector<std::string>{"Aktion", "Closing 2", "Knopf", "Closing 0"}));
  // Das Zurücksetzen nach dem Abbruch öffnet nicht noch einmal.
  EXPECT_EQ(f.Gesagt->Liste.size(), 1u);
}

TEST(TeachingTip, AusserhalbDesFenstersBleibtZu) {
  auto tipp = Neu<TeachingTip>();
  tipp->SetIsOpen(true);
  // A tip outside any tree has no overlay layer to open on, so IsOpen falls back to false and no
  // card is made.
  EXPECT_FALSE(tipp->IsOpen());
  EXPECT_FALSE(tipp->KarteVon());
  EXPECT_THROW(tipp->SetPreferredPlacement(static_cast<TeachingTipPlacementMode>(6)), std::exception);
}

TEST(TeachingTip, BesitzerVerlaesstDenBaum) {
  Tippfenster f;
  auto ziel = f.Feld(100, 100, 50, 20);
  f.Tipp->SetTarget(ziel);
  f.Tipp->SetIsOpen(true);
  ASSERT_TRUE(f.Tipp->Offen());
  f.Inhalt->Children().Remove(ziel);
  f.Layout();
  EXPECT_FALSE(f.Tipp->IsOpen());
  EXPECT_FALSE(f.Tipp->Offen());
  EXPECT_FALSE(f.Tipp->KarteVon()->VisualParent());
  // Losing the target closes the tip without asking: Closed comes with no Closing before it, so a
  // handler has no chance to cancel.
  EXPECT_EQ(f.Protokoll, (std::vector<std::string>{"Closed 2"}));
  // Wieder im Baum geht er ganz normal auf.
  f.Inhalt->FuegeHinzu(ziel);
  f.Tipp->SetIsOpen(true);
  EXPECT_TRUE(f.Tipp->Offen());
}

TEST(TeachingTip, FehlerDerEbeneHinterlaesstNichtsOffenes) {
  Tippfenster f;
  OverlayEbene* ebene = OverlayEbene::Von(f.Tipp.get());
  ASSERT_TRUE(ebene);
  // Fills the layer to its limit so that the next entry, the one for the tip, is refused.
  for (std::int32_t i = 0; i < OverlayEbene::kMaxEintraege; ++i)
    ebene->Oeffne(Neu<OverlayEintrag>(std::static_pointer_cast<UIElement>(f.Inhalt)));
  EXPECT_THROW(f.Tipp->SetIsOpen(true), base::UngueltigeOperationFehler);
  EXPECT_FALSE(f.Tipp->IsOpen());
  EXPECT_FALSE(f.Tipp->Offen());
  EXPECT_TRUE(f.Gesagt->Liste.empty());
  // Closing after the failed opening raises neither Closing nor Closed, because nothing was open.
  f.Tipp->SetIsOpen(false);
  EXPECT_TRUE(f.Protokoll.empty());
  ebene->SchliesseAlle();
  f.Tipp->SetIsOpen(true);
  EXPECT_TRUE(f.Tipp->Offen());
}

}  // namespace
}  // namespace velmor::ui::test
