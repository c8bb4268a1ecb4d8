/*
 * Implements a button whose click moves IsChecked to its next state. OnClick calls OnToggle, which
 * writes the property; the property's change callback enters ZustandGeaendert, which updates the
 * accessibility flags, calls the subclass hook and raises the matching event. Setting IsChecked
 * directly takes the same path from the callback onwards, so the notifications do not depend on a
 * click.
 */
#include "ui/controls/basic/ToggleButton.h"

#include <exception>

#include "ui/core/EventManager.h"

namespace velmor::ui {

const Typ& ToggleButton::KlassenTyp() {
  static const Typ typ("ToggleButton", &ButtonBase::KlassenTyp(), &ToggleButton::Einrichten);
  return typ;
}

const Typ& CheckBox::KlassenTyp() {
  static const Typ typ("CheckBox", &ToggleButton::KlassenTyp());
  return typ;
}

void ToggleButton::Einrichten() {
  const Typ* t = &KlassenTyp();
  CheckedEvent = EventManager::Register<RoutedEventArgs>("Checked", RoutingStrategy::Bubble, t);
  UncheckedEvent = EventManager::Register<RoutedEventArgs>("Unchecked", RoutingStrategy::Bubble, t);
  IndeterminateEvent = EventManager::Register<RoutedEventArgs>("Indeterminate", RoutingStrategy::Bubble, t);
  IsCheckedProperty = VelmorProperty<>::Register<ToggleButton, std::optional<bool>>(
      "IsChecked",
      PropertyMetadata<std::optional<bool>>{
          .DefaultValue = false,
          .Changed = [](VelmorObject& o, const std::optional<bool>&, const std::optional<bool>& neu) {
            static_cast<ToggleButton&>(o).ZustandGeaendert(neu);
          }});
  // Coercion goes through the virtual PruefeDreiZustaende, so a subclass can replace the proposed
  // value.
  IsThreeStateProperty = VelmorProperty<>::Register<ToggleButton, bool>(
      "IsThreeState", PropertyMetadata<bool>{.Coerce = [](VelmorObject& o, const bool& w) {
        return static_cast<ToggleButton&>(o).PruefeDreiZustaende(w);
      }});
}

ToggleButton::ToggleButton() {
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Umschaltflaeche);
  daten.SetAktionen(AutomationAktionen::Umschalten);
}

void ToggleButton::OnClick() {
  OnToggle();
  ButtonBase::OnClick();
}

void ToggleButton::OnToggle() {
  const std::optional<bool> jetzt = IsChecked();
  // The order is false, true, then empty if IsThreeState is set, then false again. The initial
  // false covers both remaining cases: true without three states, and the empty state, which is
  // left even when IsThreeState is off.
  std::optional<bool> naechster = false;
  if (jetzt == false)
    naechster = true;
  else if (jetzt == true && IsThreeState())
    naechster = std::nullopt;
  SetValue(IsCheckedProperty, naechster, Vorrang::Lokal);
}

bool ToggleButton::PruefeDreiZustaende(bool vorgeschlagen) {
  return vorgeschlagen;
}

void ToggleButton::OnIsCheckedChanged(std::optional<bool>) {}

void ToggleButton::ZustandGeaendert(std::optional<bool> neu) {
  auto& daten = AutomationDaten();
  // An empty optional compares unequal to true, so the two flags are never set together.
  daten.SetzeZustand(AutomationZustand::Angekreuzt, neu == true);
  daten.SetzeZustand(AutomationZustand::Unbestimmt, !neu.has_value());
  std::exception_ptr fehler;
  try {
    OnIsCheckedChanged(neu);
  } catch (...) {
    fehler = std::current_exception();
  }
  // The empty case must be tested first, because dereferencing an empty optional is undefined.
  RoutedEventArgs e(!neu ? IndeterminateEvent : *neu ? CheckedEvent : UncheckedEvent);
  RaiseEvent(&e);
  if (fehler)
    std::rethrow_exception(fehler);
}

Ref<AutomationPeer> ToggleButton::OnCreateAutomationPeer() {
  return KnopfPeer(Knopfpeer::ToggleButton);
}

}  // namespace velmor::ui
