#pragma once

// Ob ein Visual gezeichnet wird und Platz einnimmt: Hidden zeichnet nicht, behält aber seinen Platz
// im Layout; Collapsed nimmt auch keinen Platz ein.

#include <cstdint>
#include <iterator>
#include <string_view>

namespace velmor::ui {

enum class Visibility : std::uint8_t { Visible = 0, Hidden = 1, Collapsed = 2 };

constexpr std::string_view ArtName(Visibility) noexcept {
  return "Visibility";
}
constexpr std::string_view MitgliedsName(Visibility w) noexcept {
  constexpr std::string_view namen[] = {"Visible", "Hidden", "Collapsed"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

}  // namespace velmor::ui
