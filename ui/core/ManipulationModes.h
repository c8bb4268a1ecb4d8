#pragma once

// Was ein Element an Manipulationen annimmt (UIElement::ManipulationMode): Verschieben je Achse,
// Drehen, Skalieren, je mit Trägheit, und ob auch die Maus manipulieren darf.

#include <cstdint>
#include <string_view>

#include "ui/core/Flaggen.h"

namespace velmor::ui {

enum class ManipulationModes : std::uint16_t {
  None = 0,
  TranslateX = 1,
  TranslateY = 2,
  Rotate = 4,
  Scale = 8,
  TranslateInertia = 16,
  RotateInertia = 32,
  ScaleInertia = 64,
  All = 127,
  Maus = 128,
};

template <>
inline constexpr bool IstFlaggen<ManipulationModes> = true;

// Der Name eines einzelnen Mitglieds; leer für Verbindungen mehrerer (sie erscheinen als Zahl).
std::string_view MitgliedsName(ManipulationModes w) noexcept;
constexpr std::string_view ArtName(ManipulationModes) noexcept {
  return "ManipulationModes";
}

}  // namespace velmor::ui
