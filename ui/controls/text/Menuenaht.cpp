/*
 * Hands out one process-wide seam object, built on the first call.
 */
#include "ui/controls/text/Menuenaht.h"

namespace velmor::ui {

Menuenaht& Menuenaht::Von() noexcept {
  static Menuenaht naht;
  return naht;
}

}  // namespace velmor::ui
