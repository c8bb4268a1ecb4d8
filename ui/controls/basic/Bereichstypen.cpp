/*
 * Provides the single set of explicit instantiations that the header declares as extern.
 */
#include "ui/controls/basic/Bereichstypen.h"

namespace velmor::ui {

template class VelmorProperty<TickPlacement>;
template class Wertspeicher<TickPlacement>;
template class VorlagenKontext::Bindung<Orientation>;
template class VorlagenKontext::Bindung<Dock>;

}  // namespace velmor::ui
