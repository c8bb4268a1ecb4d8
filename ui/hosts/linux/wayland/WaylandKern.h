#pragma once

// Die Beschreibungen des Kernprotokolls, wie libwayland-client sie exportiert. Andere Teile lesen
// daraus die Schnittstellen neuer Objekte und das Versionsfeld als höchste Version, die die
// Bibliothek kennt.

#include <wayland-client-core.h>

#include <string_view>

namespace velmor::ui {

class WaylandKern {
 public:
  // Lädt „libwayland-client.so.0“ und holt die sechzehn Beschreibungen; eine fehlende ergibt
  // UngueltigeOperationFehler, eine fehlende Bibliothek BibliothekFehltFehler.
  WaylandKern();

  // Das Symbol name + "_interface" der Bibliothek, oder nullptr.
  const wl_interface* Adresse(std::string_view name) const noexcept;
  // Wie Adresse, doch ohne Symbol „libwayland-client exportiert …_interface nicht.“
  const wl_interface* Hole(std::string_view name) const;

  void* Griff() const noexcept { return griff_; }

  const wl_interface* Registry;
  const wl_interface* Compositor;
  const wl_interface* Surface;
  const wl_interface* Shm;
  const wl_interface* ShmPool;
  const wl_interface* Buffer;
  const wl_interface* Seat;
  const wl_interface* Pointer;
  const wl_interface* Keyboard;
  const wl_interface* Touch;
  const wl_interface* Output;
  const wl_interface* Callback;
  const wl_interface* DataDeviceManager;
  const wl_interface* DataDevice;
  const wl_interface* DataSource;
  const wl_interface* DataOffer;

 private:
  void* griff_;
};

}  // namespace velmor::ui
