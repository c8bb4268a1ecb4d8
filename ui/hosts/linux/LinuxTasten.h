#pragma once

// Tasten von X11 und Wayland: X-Keysyms und die Tastencodes des Linux-Eingabesystems (evdev) als
// Key der Oberfläche, dazu die Modifikatorbits der Modifikatortasten. Beide Rückenden fragen erst
// nach dem Keysym (es folgt der Belegung) und nur, wenn der nichts ergibt, nach der Lage der Taste
// auf einer US-Tastatur; Satzzeichen-Keysyms geben deshalb bewusst None. Ausnahme ist „ö“/„Ö“: die
// Taste heisst in Kürzeln „Ö“ (OemTilde) und liegt auf einer deutschen Tastatur dort, wo die
// US-Tastatur das Semikolon hat; so trifft sie ihr Kürzel unter jeder Belegung, die sie hat.

#include <cstdint>

#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {

class LinuxTasten {
 public:
  LinuxTasten() = delete;
  // Die Keysyms des Ziffernblocks geben dieselben Tasten wie die Haupttasten.
  static Key AusSymbol(std::uint32_t keysym) noexcept;
  static Key AusEvdev(std::uint32_t code) noexcept;
  static ModifierKeys Modifikator(std::uint32_t code) noexcept;
};

}  // namespace velmor::ui
