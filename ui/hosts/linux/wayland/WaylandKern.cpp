/*
 * Resolves the sixteen core protocol descriptions from libwayland-client while the object is being
 * built. The constructor fetches each through Hole, which throws where Adresse returns nullptr, so
 * a finished object holds no null description.
 */
#include "ui/hosts/linux/wayland/WaylandKern.h"

#include <dlfcn.h>

#include <string>

#include "base/Fehler.h"
#include "ui/hosts/linux/Bibliotheken.h"

namespace velmor::ui {

WaylandKern::WaylandKern() : griff_(Bibliotheken::Griff("libwayland-client")) {
  Registry = Hole("wl_registry");
  Compositor = Hole("wl_compositor");
  Surface = Hole("wl_surface");
  Shm = Hole("wl_shm");
  ShmPool = Hole("wl_shm_pool");
  Buffer = Hole("wl_buffer");
  Seat = Hole("wl_seat");
  Pointer = Hole("wl_pointer");
  Keyboard = Hole("wl_keyboard");
  Touch = Hole("wl_touch");
  Output = Hole("wl_output");
  Callback = Hole("wl_callback");
  DataDeviceManager = Hole("wl_data_device_manager");
  DataDevice = Hole("wl_data_device");
  DataSource = Hole("wl_data_source");
  DataOffer = Hole("wl_data_offer");
}

// dlsym needs a terminated C string, which a string_view does not promise, so the symbol name is
// built in a std::string: "wl_shm" becomes "wl_shm_interface". If that allocation fails, the
// method returns nullptr, since no exception may leave a noexcept function.
const wl_interface* WaylandKern::Adresse(std::string_view name) const noexcept {
  if (!griff_)
    return nullptr;
  std::string symbol;
  try {
    symbol.assign(name);
    symbol += "_interface";
  } catch (...) {
    return nullptr;
  }
  return static_cast<const wl_interface*>(dlsym(griff_, symbol.c_str()));
}

const wl_interface* WaylandKern::Hole(std::string_view name) const {
  if (const wl_interface* s = Adresse(name))
    return s;
  throw base::UngueltigeOperationFehler("libwayland-client exportiert " + std::string(name) +
                                        "_interface nicht.");
}

}  // namespace velmor::ui
