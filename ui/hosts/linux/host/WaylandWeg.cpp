#include "ui/hosts/linux/host/WaylandWeg.h"

namespace velmor::ui {

std::unique_ptr<ILinuxAnzeige> WaylandWeg::Verbinde() {
  return nullptr;
}

bool WaylandWeg::HatRahmen(ILinuxAnzeige&) {
  return false;
}

}  // namespace velmor::ui
