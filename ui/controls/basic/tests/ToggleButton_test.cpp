// Umschalter und Kontrollkästchen: Zyklen mit und ohne dritten Zustand, Zustandszeichen und
// Ereignisse, ein scheiternder Haken einer Unterklasse löst sein Ereignis trotzdem aus.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// The missing value is tested first, since the second condition dereferences the optional. The
// result is a std::string so that callers can append it to a literal.
std::string Zeichen(std::optional<bool> w) {
  return !w ? "?" : *w ? "1" : "0";
}

TEST(ToggleButton, Zyklen) {
  struct Fall {
    bool dreiZustaende;
    std::optional<bool> start;
    // Its length also sets the number of clicks: "1?0" means three, and one sign is compared per
    // click.
    std::string folge;  // Zustand nach jedem Klick
    std::string ereignisse;
  };
  // Without the third state, an unset start still leads to 0 and then 1, and unset does not come
  // back. With it the cycle is 0, 1, ?, 0, so a start at ? gives "01?" and the events U, C, I.
  const Fall faelle[] = {
      {true, false, "1?0", "CIU"},
      {false, false, "101", "CUC"},
      {false, std::nullopt, "01", "UC"},
      {true, std::nullopt, "01?", "UCI"},
  };
  for (const auto& f : faelle) {
    Knopfbaum t;
    auto k = t.Lege<CheckBox>(10, 10);
    k->SetIsThreeState(f.dreiZustaende);
    // Set before the handlers are attached, otherwise the start value would add its own letter to
    // the events.
    k->SetIsChecked(f.start);
    std::string ereignisse;
    // Only the first element spells out std::pair; the other two take their type from it.
    for (auto [e, z] : {std::pair{ToggleButton::CheckedEvent, 'C'},
                        {ToggleButton::UncheckedEvent, 'U'},
                        {ToggleButton::IndeterminateEvent, 'I'}})
      k->AddHandler(e, RoutedEventHandler<RoutedEventArgs>(
                           [&ereignisse, z](VelmorObject&, RoutedEventArgs&) { ereignisse += z; }));
    std::string folge;
    // The key events name no target, so the box needs the focus to receive the space bar.
    ASSERT_TRUE(k->Focus());
    for (std::size_t i = 0; i < f.folge.size(); ++i) {
      t.Sende(Taste(Key::Space));
      t.Sende(Taste(Key::Space, false));
      folge += Zeichen(k->IsChecked());
      const auto zustand = k->AutomationDaten().Zustand();
      // For an unset value the comparison with true is false, so exactly one of the two flags is
      // expected for ?, and none for 0.
      EXPECT_EQ(Enthaelt(zustand, AutomationZustand::Angekreuzt), k->IsChecked() == true);
      EXPECT_EQ(Enthaelt(zustand, AutomationZustand::Unbestimmt), !k->IsChecked().has_value());
    }
    EXPECT_EQ(folge, f.folge);
    EXPECT_EQ(ereignisse, f.ereignisse);
  }
  auto k = Neu<ToggleButton>();
  EXPECT_EQ(k->AutomationDaten().Rolle(), AutomationRolle::Umschaltflaeche);
  EXPECT_EQ(k->AutomationDaten().Aktionen(), AutomationAktionen::Umschalten);
}

// The value changes before Click is raised, and the command runs after the event. Both entries
// therefore show 1, although the button started unchecked.
TEST(ToggleButton, ClickSiehtDenNeuenZustand) {
  auto k = Neu<ToggleButton>();
  std::vector<std::string> log;
  k->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) {
                  log.push_back("Click " + Zeichen(k->IsChecked()));
                }));
  k->SetCommand(std::make_shared<RelayCommand>([&] { log.push_back("Befehl " + Zeichen(k->IsChecked())); }));
  k->OnClick();
  EXPECT_EQ(log, (std::vector<std::string>{"Click 1", "Befehl 1"}));
}

// Ein Umschalter, dessen Haken beim Ankreuzen scheitert.
class Scheiternder : public ToggleButton {
  VELMOR_TYP()
 protected:
  // Fails for true alone; unchecking or going to the third state passes quietly.
  void OnIsCheckedChanged(std::optional<bool> neu) override {
    if (neu == true)
      throw base::UngueltigeOperationFehler("Haken scheitert.");
  }
};
const Typ& Scheiternder::KlassenTyp() {
  static const Typ typ("Scheiternder", &ToggleButton::KlassenTyp());
  return typ;
}

TEST(ToggleButton, ScheiternderHakenLoestDasEreignisTrotzdemAus) {
  Fehlersenke senke(false);
  auto k = Neu<Scheiternder>();
  int checked = 0;
  k->AddHandler(ToggleButton::CheckedEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++checked; }));
  std::string meldung;
  // The exception does reach the caller of SetIsChecked. It is caught here so that the checks
  // below can show that the value, the event and the automation state were nevertheless completed.
  try {
    k->SetIsChecked(true);
  } catch (const std::exception& e) {
    meldung = e.what();
  }
  EXPECT_EQ(meldung, "Haken scheitert.");
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(k->IsChecked(), std::optional<bool>(true));
  EXPECT_TRUE(Enthaelt(k->AutomationDaten().Zustand(), AutomationZustand::Angekreuzt));
}

}  // namespace
}  // namespace velmor::ui::test
