/*
 * Checks when a card counts as a button and when it is a plain container. The fixture places one
 * card, counts its Click events and sends single pointer steps, so a press, a move and a release
 * can be split up and recombined. The remaining tests cover keys, switching clickability at run
 * time, and the shadow brush per elevation with the card's defaults.
 */
#include "ui/controls/popups/Card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

struct Kartenfenster : Klappfenster {
  Ref<Card> Karte = Neu<Card>();
  int Klicks = 0;

  explicit Kartenfenster(bool klickbar = true) {
    Karte->SetIsClickable(klickbar);
    Setze(Karte, 50, 50, 200, 100);
    Karte->AddHandler(Card::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                            [this](VelmorObject&, RoutedEventArgs&) { ++Klicks; }));
  }
  // Sends one pointer step and returns the result of Verarbeite, which the tests read as "the card
  // took the event". The layout passes before and after keep positions current for the hit and for
  // the checks that follow.
  bool Druck(EingabeArt art, graphics::Point p, ZeigerTasten taste = ZeigerTasten::Links) {
    Layout();
    // A press passes taste in both button arguments; for other steps the first is Keine, so a left
    // release gives Keine, then Links.
    const bool r = V.Verarbeite(EingabeEreignis::Zeiger(
        art, 1, ZeigerArt::Maus, art == EingabeArt::ZeigerGedrueckt ? taste : ZeigerTasten::Keine, taste,
        ModifierKeys::None, Zeit, p.X, p.Y, 0.5f));
    Layout();
    return r;
  }
};

TEST(Card, Klickfolgen) {
  const graphics::Point drin{100, 100}, draussen{400, 300};
  Kartenfenster f;
  EXPECT_TRUE(f.Druck(EingabeArt::ZeigerGedrueckt, drin));
  EXPECT_TRUE(f.Karte->DruckLaeuft());
  // Pressing inside and releasing outside must end the press without a click.
  f.Druck(EingabeArt::ZeigerBewegt, draussen, ZeigerTasten::Keine);
  f.Druck(EingabeArt::ZeigerLosgelassen, draussen);
  EXPECT_EQ(f.Klicks, 0);
  EXPECT_FALSE(f.Karte->DruckLaeuft());

  f.Druck(EingabeArt::ZeigerGedrueckt, drin);
  f.Druck(EingabeArt::ZeigerLosgelassen, drin);
  EXPECT_EQ(f.Klicks, 1);

  // The right button is not taken at all: the press returns false, whereas the left one returned
  // true above.
  EXPECT_FALSE(f.Druck(EingabeArt::ZeigerGedrueckt, drin, ZeigerTasten::Rechts));
  f.Druck(EingabeArt::ZeigerLosgelassen, drin, ZeigerTasten::Rechts);
  EXPECT_EQ(f.Klicks, 1);

  // Der verlorene Fang vergisst den Druck ohne Klick.
  f.Druck(EingabeArt::ZeigerGedrueckt, drin);
  f.V.GibFrei(f.Karte.get(), 1);
  EXPECT_FALSE(f.Karte->DruckLaeuft());
  f.Druck(EingabeArt::ZeigerLosgelassen, drin);
  EXPECT_EQ(f.Klicks, 1);

  // Gesperrt: der Druck läuft, das Loslassen klickt nicht.
  f.Karte->SetIsEnabled(false);
  f.Klick(drin);
  EXPECT_EQ(f.Klicks, 1);
}

TEST(Card, TastenNurOhneWiederholungUndModifikator) {
  Kartenfenster f;
  // Keys go to the focused element, so without focus the rows below would prove nothing.
  ASSERT_TRUE(f.Karte->Focus());
  struct Fall {
    Key Taste;
    ModifierKeys Mod;
    bool Wiederholt;
    int Klicks;
  };
  // Klicks is the running total, not the count per row: it rises to 2 in the first two rows and
  // stays there for repeats, Shift and other keys. The order of the rows therefore matters.
  const Fall faelle[] = {
      {Key::Enter, ModifierKeys::None, false, 1},  {Key::Space, ModifierKeys::None, false, 2},
      {Key::Enter, ModifierKeys::None, true, 2},   {Key::Space, ModifierKeys::None, true, 2},
      {Key::Enter, ModifierKeys::Shift, false, 2}, {Key::A, ModifierKeys::None, false, 2},
  };
  for (const Fall& fall : faelle) {
    f.Taste(fall.Taste, fall.Mod, fall.Wiederholt);
    EXPECT_EQ(f.Klicks, fall.Klicks);
  }
}

TEST(Card, NichtKlickbarLaesstAllesDurch) {
  Kartenfenster f(false);
  EXPECT_FALSE(f.Karte->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(f.Karte->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
  EXPECT_FALSE(f.Druck(EingabeArt::ZeigerGedrueckt, {100, 100}));
  f.Druck(EingabeArt::ZeigerLosgelassen, {100, 100});
  EXPECT_EQ(f.Klicks, 0);
  // Focusability, role and action follow the property at run time, in both directions.
  f.Karte->SetIsClickable(true);
  EXPECT_TRUE(f.Karte->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(f.Karte->AutomationDaten().Rolle(), AutomationRolle::Schaltflaeche);
  EXPECT_EQ(f.Karte->AutomationDaten().Aktionen(), AutomationAktionen::Ausloesen);
  f.Karte->SetIsClickable(false);
  EXPECT_EQ(f.Karte->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
}

TEST(Card, SchattenJeStufe) {
  for (std::int32_t stufe : {0, 1, 5}) {
    SCOPED_TRACE(stufe);
    const auto* p = dynamic_cast<const graphics::SolidColorBrush*>(Card::Schatten(stufe).get());
    ASSERT_TRUE(p);
    // Alpha grows by 14 per step: 0, 14 and 70 for elevations 0, 1 and 5. Elevation 0 still yields
    // a brush, just a fully transparent one.
    EXPECT_EQ(p->Color(), graphics::Color::FromArgb(static_cast<std::uint8_t>(14 * stufe), 0, 0, 0));
  }
  // The static function caps at 5, while the property setter further down rejects 6 with an
  // exception.
  EXPECT_EQ(Card::Schatten(9), Card::Schatten(5));
  auto karte = Neu<Card>();
  EXPECT_EQ(karte->Elevation(), 1);
  EXPECT_THROW(karte->SetElevation(6), std::exception);
  EXPECT_EQ(karte->Padding(), (Thickness{16, 16, 16, 16}));
  EXPECT_EQ(karte->CornerRadius(), (ui::CornerRadius{8, 8, 8, 8}));
}

}  // namespace
}  // namespace velmor::ui::test
