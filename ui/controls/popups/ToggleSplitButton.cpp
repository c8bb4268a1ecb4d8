/*
 * Adds an on/off state to the split button and routes its changes through the property's change
 * callback. That callback updates the automation state first and then raises the change event, so
 * a click and a direct SetIsChecked notify in the same way.
 */
#include "ui/controls/popups/ToggleSplitButton.h"

#include "ui/controls/popups/Klapppeers.h"
#include "ui/core/AutomationDaten.h"

namespace velmor::ui {

const Typ& ToggleSplitButton::KlassenTyp() {
  static const Typ typ("ToggleSplitButton", &SplitButton::KlassenTyp(), &ToggleSplitButton::Einrichten);
  return typ;
}

void ToggleSplitButton::Einrichten() {
  IsCheckedProperty = VelmorProperty<>::Register<ToggleSplitButton, bool>(
      "IsChecked", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& k = static_cast<ToggleSplitButton&>(o);
        k.AutomationDaten().SetzeZustand(AutomationZustand::Angekreuzt, neu);
        EventArgs leer;
        k.geaendert_.Loese(k, leer);
      }});
}

ToggleSplitButton::ToggleSplitButton() {
  AutomationDaten().SetAktionen(AutomationAktionen::Ausloesen | AutomationAktionen::Umschalten);
}

void ToggleSplitButton::OnClick() {
  SetIsChecked(!IsChecked());
  SplitButton::OnClick();
}

Ref<AutomationPeer> ToggleSplitButton::OnCreateAutomationPeer() {
  // An empty hook or a null peer from it falls through to the default peer below.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<Umschaltteilknopfpeer>(this);
}

}  // namespace velmor::ui
