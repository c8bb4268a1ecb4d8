#include "ui/controls/basic/Knopfnaht.h"

#include "ui/core/UIElement.h"

namespace velmor::ui {

const Typ& FlyoutBase::KlassenTyp() {
  static const Typ typ("FlyoutBase", &VelmorObject::KlassenTyp());
  return typ;
}

FlyoutBase::Zeiger& FlyoutBase::ZeigeAnHaken() {
  static Zeiger haken;
  return haken;
}

bool FlyoutBase::ZeigeAn(FlyoutBase& flyout, UIElement& ziel) {
  const Zeiger& haken = ZeigeAnHaken();
  return haken && haken(flyout, ziel);
}

Fensternaht::Haken& Fensternaht::Eintrag() {
  static Haken haken;
  return haken;
}

Ref<VelmorObject> Fensternaht::FensterVon(UIElement& element) {
  const Haken& h = Eintrag();
  return h.FensterVon ? h.FensterVon(element) : nullptr;
}

}  // namespace velmor::ui
