#pragma once

// Ein Knopf mit einem Zustand: angekreuzt, nicht angekreuzt oder (nur mit IsThreeState, oder von
// aussen gesetzt) unbestimmt. Ein Klick schaltet erst um und löst dann Click aus, so dass Handler
// und Befehl schon den neuen Zustand sehen. Jeder Wechsel setzt die Zustandszeichen der
// Barrierefreiheit und löst Checked, Unchecked oder Indeterminate aus, auch wenn der Haken einer
// Unterklasse scheitert; dessen Fehler kommt danach.

#include <optional>

#include "ui/controls/basic/ButtonBase.h"

namespace velmor::ui {

class ToggleButton : public ButtonBase {
  VELMOR_TYP()
  // Sein Umschalten nimmt den eigenen Schritt des Steuerelements.
  friend class ToggleButtonAutomationPeer;

 public:
  static inline const RoutedEvent<RoutedEventArgs>* CheckedEvent;
  static inline const RoutedEvent<RoutedEventArgs>* UncheckedEvent;
  static inline const RoutedEvent<RoutedEventArgs>* IndeterminateEvent;
  static inline const VelmorProperty<std::optional<bool>>* IsCheckedProperty;
  static inline const VelmorProperty<bool>* IsThreeStateProperty;

  ToggleButton();

  std::optional<bool> IsChecked() const { return GetValue(IsCheckedProperty); }
  void SetIsChecked(std::optional<bool> w) { SetValue(IsCheckedProperty, w); }
  bool IsThreeState() const { return GetValue(IsThreeStateProperty); }
  void SetIsThreeState(bool w) { SetValue(IsThreeStateProperty, w); }

  void OnClick() override;

 protected:
  // Bestimmt und setzt den nächsten Zustand.
  virtual void OnToggle();
  // Der Wert, der für IsThreeState gespeichert wird.
  virtual bool PruefeDreiZustaende(bool vorgeschlagen);
  virtual void OnIsCheckedChanged(std::optional<bool> neu);

  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();
  void ZustandGeaendert(std::optional<bool> neu);
};

// Das Kontrollkästchen: ein Umschalter, dessen Aussehen das Thema bestimmt.
class CheckBox : public ToggleButton {
  VELMOR_TYP()
};

}  // namespace velmor::ui
