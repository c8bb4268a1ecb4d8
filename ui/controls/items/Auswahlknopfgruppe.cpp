/*
 * Tries at most two containers by index, counts a missing one as a refusal, and falls back to the
 * group.
 */
#include "ui/controls/items/Auswahlknopfgruppe.h"

#include <algorithm>

#include "ui/controls/items/ItemsControl.h"

namespace velmor::ui {

void Auswahlknopfgruppe::FokusNachEntfernen(ItemsControl& gruppe, std::int32_t index) {
  const std::int32_t anzahl = gruppe.AnzeigeAnzahl();
  if (anzahl > 0) {
    // With two buttons left, a removed index 2 becomes 1, and the second try goes to 0.
    index = std::clamp(index, 0, anzahl - 1);
    const Ref<UIElement> hier = gruppe.Generator().ContainerFromIndex(index);
    if (hier && hier->Focus())
      return;
    if (index > 0) {
      const Ref<UIElement> davor = gruppe.Generator().ContainerFromIndex(index - 1);
      if (davor && davor->Focus())
        return;
    }
  }
  gruppe.Focus();
}

}  // namespace velmor::ui
