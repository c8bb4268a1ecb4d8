#include "ui/theme/KlarGitter.h"

namespace velmor::ui {

void KlarGitter::Trage(Theme& theme) {
  // Die Köpfe des Datengitters tragen ihre Stile hier ein, sobald es sie gibt.
  (void)theme;
}

}  // namespace velmor::ui
