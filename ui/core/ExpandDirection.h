#pragma once

// In welche Richtung ein Expander seinen Inhalt aufklappt; die Kopfzeile liegt auf der
// Gegenseite.

#include <cstdint>
#include <iterator>
#include <string_view>

namespace velmor::ui {

enum class ExpandDirection : std::uint8_t { Down = 0, Up = 1, Left = 2, Right = 3 };

constexpr std::string_view ArtName(ExpandDirection) noexcept {
  return "ExpandDirection";
}
constexpr std::string_view MitgliedsName(ExpandDirection w) noexcept {
  constexpr std::string_view namen[] = {"Down", "Up", "Left", "Right"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

}  // namespace velmor::ui
