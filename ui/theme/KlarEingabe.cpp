#include "ui/theme/KlarEingabe.h"

namespace velmor::ui {

void KlarEingabe::Trage(Theme& theme) {
  // Die Eingabefelder tragen ihre Stile hier ein, sobald ihre Vorlagen bestehen.
  (void)theme;
}

}  // namespace velmor::ui
