#pragma once

// Wohin ein Popup sein Kind legt, bezogen auf sein Ziel: darunter, darüber, rechts, links, mittig
// oder an eine feste Stelle der Überlagerungsebene.

#include <cstdint>
#include <iterator>
#include <string_view>

namespace velmor::ui {

enum class PlacementMode : std::uint8_t {
  Bottom = 0,
  Top = 1,
  Right = 2,
  Left = 3,
  Center = 4,
  Absolute = 5
};

constexpr std::string_view ArtName(PlacementMode) noexcept {
  return "PlacementMode";
}
constexpr std::string_view MitgliedsName(PlacementMode w) noexcept {
  constexpr std::string_view namen[] = {"Bottom", "Top", "Right", "Left", "Center", "Absolute"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

}  // namespace velmor::ui
