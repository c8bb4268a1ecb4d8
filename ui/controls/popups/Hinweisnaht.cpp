#include "ui/controls/popups/Hinweisnaht.h"

#include <mutex>

#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/text/Menuenaht.h"

namespace velmor::ui {

void Hinweisnaht::TrageEin() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    Menuenaht& naht = Menuenaht::Von();
    naht.SetzeHinweis = [](UIElement& element, const Ref<VelmorObject>& hinweis) {
      ToolTipService::SetzeOhneHilfetext(&element, hinweis);
    };
    naht.LiesHinweis = [](const UIElement& element) {
      // Erst einrichten: vorher ist die Eigenschaft noch nicht registriert.
      ToolTipService::KlassenTyp().StelleInitialisiert();
      return element.GetValue(ToolTipService::ToolTipProperty);
    };
  });
}

}  // namespace velmor::ui
