/*
 * Expands the header's type list into the instantiations its extern declarations refer to.
 */
#include "ui/controls/basic/Bildtypen.h"

namespace velmor::ui {

#define VELMOR_BILDTYP(T)           \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
VELMOR_BILDTYPEN(VELMOR_BILDTYP)
#undef VELMOR_BILDTYP

}  // namespace velmor::ui
