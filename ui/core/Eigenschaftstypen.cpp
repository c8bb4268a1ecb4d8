#include "ui/core/Eigenschaftstypen.h"

#include "ui/core/Fokus.h"

namespace velmor::ui {

#define VELMOR_EIGENSCHAFT(T)       \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
VELMOR_EIGENSCHAFTSTYPEN(VELMOR_EIGENSCHAFT)
#undef VELMOR_EIGENSCHAFT

// Typen, deren Kopf das Objektmodell selbst braucht, tragen ihre extern-Zeile bei sich.
template class VelmorProperty<KeyboardNavigationMode>;
template class Wertspeicher<KeyboardNavigationMode>;

}  // namespace velmor::ui
