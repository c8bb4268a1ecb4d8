/*
 * Creates the shared naht on first use; the language serialises that initialisation.
 */
#include "ui/controls/items/Wischmenue.h"

namespace velmor::ui {

Wischmenuenaht& Wischmenuenaht::Von() noexcept {
  static Wischmenuenaht naht;
  return naht;
}

}  // namespace velmor::ui
