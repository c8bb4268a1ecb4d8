/*
 * Holds the explicit instantiations matching the header's extern template declarations.
 */
#include "ui/controls/windows/Medientypen.h"

namespace velmor::ui {

template class VelmorProperty<Medienfuellung>;
template class Wertspeicher<Medienfuellung>;

}  // namespace velmor::ui
