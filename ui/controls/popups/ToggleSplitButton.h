#pragma once

// Ein SplitButton mit Zustand: jede Aktion des Hauptteils schaltet IsChecked um (lokal), meldet
// IsCheckedChanged und löst dann Click aus; der Befehl läuft zuletzt.

#include "base/Ereignis.h"
#include "ui/controls/popups/SplitButton.h"
#include "ui/core/CancelEventArgs.h"

namespace velmor::ui {

class ToggleSplitButton : public SplitButton {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsCheckedProperty;

  ToggleSplitButton();

  bool IsChecked() const { return GetValue(IsCheckedProperty); }
  void SetIsChecked(bool w) { SetValue(IsCheckedProperty, w); }
  base::Abonnierbar<ToggleSplitButton&, EventArgs&>& IsCheckedChanged() noexcept { return geaendert_; }

  void OnClick() override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();

  base::Ereignis<ToggleSplitButton&, EventArgs&> geaendert_;
};

}  // namespace velmor::ui
