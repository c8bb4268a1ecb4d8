/*
 * Instantiates the property and value-store templates for the value types of the buttons.
 */
#include "ui/controls/basic/Knopftypen.h"

namespace velmor::ui {

#define VELMOR_KNOPFTYP(T)          \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
VELMOR_KNOPFTYPEN(VELMOR_KNOPFTYP)
#undef VELMOR_KNOPFTYP

}  // namespace velmor::ui
