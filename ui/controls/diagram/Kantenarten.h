#pragma once

// Die zwei Aufzählungen einer Kante: wie ihr Weg gefunden wird und ob am Ziel eine Pfeilspitze sitzt.
// Beide sind 32 Bit breit; gültig ist ein Wert von höchstens 1, vorzeichenbehaftet verglichen.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace velmor::ui {

enum class EdgeRouting : std::int32_t { Straight = 0, Orthogonal = 1 };
enum class EdgeArrowHead : std::int32_t { None = 0, End = 1 };

constexpr std::string_view ArtName(EdgeRouting) noexcept {
  return "EdgeRouting";
}
constexpr std::string_view MitgliedsName(EdgeRouting w) noexcept {
  constexpr std::string_view namen[] = {"Straight", "Orthogonal"};
  const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(w));
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(EdgeArrowHead) noexcept {
  return "EdgeArrowHead";
}
constexpr std::string_view MitgliedsName(EdgeArrowHead w) noexcept {
  constexpr std::string_view namen[] = {"None", "End"};
  const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(w));
  return i < std::size(namen) ? namen[i] : std::string_view();
}

}  // namespace velmor::ui
