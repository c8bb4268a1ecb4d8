#pragma once

// Die Kernbeschreibungen aus libwayland-client, einmal je Testprogramm geladen.

#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/wayland/WaylandKern.h"

namespace velmor::ui::test {

inline const WaylandKern& Kern() {
  Bibliotheken::Richte();
  static WaylandKern kern;
  return kern;
}

}  // namespace velmor::ui::test
