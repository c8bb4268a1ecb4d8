#pragma once

// Das einzige Kind eines Behälters wechseln (Überlagerungseintrag, sicherer Bereich): das neue kommt
// zuerst in den Baum, so dass ein Fehler dabei alles beim Alten lässt; erst danach wird das alte
// abgelöst und entfernt.

#include <utility>

#include "ui/core/UIElement.h"

namespace velmor::ui {

// false, wenn neu schon das Kind war; sonst läuft abloesen(alt) vor dem Entfernen des alten.
template <class F>
bool WechsleEinzelkind(Visual& behaelter, Ref<UIElement>& feld, const Ref<UIElement>& neu, F&& abloesen) {
  behaelter.PruefeZugriff();
  if (neu == feld)
    return false;
  if (neu)
    behaelter.AddVisualChild(neu);
  const Ref<UIElement> alt = std::exchange(feld, neu);
  if (alt) {
    abloesen(*alt);
    behaelter.RemoveVisualChild(alt);
  }
  return true;
}

}  // namespace velmor::ui
