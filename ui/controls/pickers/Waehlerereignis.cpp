/*
 * Passes a handler's error to Anwendung; a null error or a failing report counts as not accepted.
 */
#include "ui/controls/pickers/Waehlerereignis.h"

#include "ui/core/Anwendung.h"

namespace velmor::ui {

bool MeldeWaehlerfehler(std::exception_ptr fehler) noexcept {
  if (!fehler)
    return false;
  try {
    return Anwendung::MeldeAusnahme(std::move(fehler));
  } catch (...) {
    return false;
  }
}

}  // namespace velmor::ui
