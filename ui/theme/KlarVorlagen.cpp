#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui {

void KlarVorlagen::Trage(Theme& theme) {
  // Die Familien tragen ihre Stile hier ein, sobald ihre Vorlagen bestehen.
  (void)theme;
}

}  // namespace velmor::ui
