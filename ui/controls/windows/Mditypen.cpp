#include "ui/controls/windows/Mditypen.h"

namespace velmor::ui {

template class VelmorProperty<MdiDarstellung>;
template class Wertspeicher<MdiDarstellung>;

}  // namespace velmor::ui
