/*
 * Instantiates the WindowState property and value-store templates that the header declares extern.
 */
#include "ui/controls/windows/Fenstertypen.h"

namespace velmor::ui {

template class VelmorProperty<WindowState>;
template class Wertspeicher<WindowState>;

}  // namespace velmor::ui
