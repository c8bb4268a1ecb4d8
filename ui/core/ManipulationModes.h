#pragma once

// Was ein Element an Manipulationen annimmt (UIElement::ManipulationMode): Verschieben je Achse,
// Drehen, Skalieren, je mit Trägheit, und ob auch die Maus manipulieren darf.

#include <cstdint>
#include <string_view>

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

constexpr ManipulationModes operator|(ManipulationModes a, ManipulationModes b) noexcept {
  return static_cast<ManipulationModes>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr ManipulationModes operator&(ManipulationModes a, ManipulationModes b) noexcept {
  return static_cast<ManipulationModes>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
constexpr ManipulationModes operator~(ManipulationModes a) noexcept {
  return static_cast<ManipulationModes>(static_cast<std::uint16_t>(~static_cast<std::uint16_t>(a)));
}
constexpr bool Hat(ManipulationModes menge, ManipulationModes flagge) noexcept {
  return (static_cast<std::uint16_t>(menge) & static_cast<std::uint16_t>(flagge)) != 0;
}

// Der Name eines einzelnen Mitglieds; leer für Verbindungen mehrerer (sie erscheinen als Zahl).
std::string_view MitgliedsName(ManipulationModes w) noexcept;
constexpr std::string_view ArtName(ManipulationModes) noexcept {
  return "ManipulationModes";
}

}  // namespace velmor::ui
