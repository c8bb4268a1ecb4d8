#include "ui/theme/KlarEingabe.h"

#include "ui/controls/basic/ToggleSwitch.h"
#include "ui/core/Style.h"

namespace velmor::ui {

void KlarEingabe::Trage(Theme& theme) {
  // Die Eingabefelder tragen ihre Stile hier ein, sobald ihre Vorlagen bestehen. Bis dahin hält ein
  // leerer Stil den Knopfstil vom Schalter fern, der sonst über ButtonBase statt seiner eigenen
  // Vorlage eine Knopffläche bekäme.
  theme.SetzeStil(&ToggleSwitch::KlassenTyp(), Neu<Style>(&ToggleSwitch::KlassenTyp()));
}

}  // namespace velmor::ui
