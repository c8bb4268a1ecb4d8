#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui {

#define VELMOR_EIGENSCHAFT(T)       \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
VELMOR_EIGENSCHAFTSTYPEN(VELMOR_EIGENSCHAFT)
#undef VELMOR_EIGENSCHAFT

}  // namespace velmor::ui
