/*
 * Defines the alignment values for both axes and maps them to their type and member names at
 * compile time or run time.
 */
#pragma once

// Wie ein Element in seinem Platz liegt, waagrecht und senkrecht.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace velmor::ui {

enum class HorizontalAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, Stretch = 3 };
enum class VerticalAlignment : std::uint8_t { Top = 0, Center = 1, Bottom = 2, Stretch = 3 };

// The unnamed parameter merely selects the overload; its value is ignored.
constexpr std::string_view ArtName(HorizontalAlignment) noexcept {
  return "HorizontalAlignment";
}
constexpr std::string_view ArtName(VerticalAlignment) noexcept {
  return "VerticalAlignment";
}
constexpr std::string_view MitgliedsName(HorizontalAlignment w) noexcept {
  // Indexed by the numeric enum value, so the order must match the enumerators: 2 gives "Right",
  // while a cast 7 gives an empty view.
  constexpr std::string_view namen[] = {"Left", "Center", "Right", "Stretch"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view MitgliedsName(VerticalAlignment w) noexcept {
  constexpr std::string_view namen[] = {"Top", "Center", "Bottom", "Stretch"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

}  // namespace velmor::ui
