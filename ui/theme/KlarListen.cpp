#include "ui/theme/KlarListen.h"

namespace velmor::ui {

void KlarListen::Trage(Theme& theme) {
  // Die Listen tragen ihre Stile hier ein, sobald ihre Vorlagen bestehen.
  (void)theme;
}

}  // namespace velmor::ui
