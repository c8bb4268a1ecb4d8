/*
 * Keeps one shared hook record and asks it for an element's window, giving null without a hook.
 */
#include "ui/controls/basic/Knopfnaht.h"

#include "ui/core/UIElement.h"

namespace velmor::ui {

Fensternaht::Haken& Fensternaht::Eintrag() {
  static Haken haken;
  return haken;
}

Ref<VelmorObject> Fensternaht::FensterVon(UIElement& element) {
  const Haken& h = Eintrag();
  return h.FensterVon ? h.FensterVon(element) : nullptr;
}

}  // namespace velmor::ui
