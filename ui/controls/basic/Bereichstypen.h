#pragma once

// Die Werttypen der Bereichssteuerelemente mit ihrer Wertart und die Vorlagenbindungen, die ihre
// Vorlagen brauchen; einmal übersetzt in Bereichstypen.cpp.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

enum class TickPlacement : std::uint8_t { None = 0, TopLeft = 1, BottomRight = 2, Both = 3 };

constexpr std::string_view ArtName(TickPlacement) noexcept {
  return "TickPlacement";
}
constexpr std::string_view MitgliedsName(TickPlacement w) noexcept {
  constexpr std::string_view namen[] = {"None", "TopLeft", "BottomRight", "Both"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<TickPlacement>;
extern template class Wertspeicher<TickPlacement>;
extern template class VorlagenKontext::Bindung<Orientation>;
extern template class VorlagenKontext::Bindung<Dock>;

}  // namespace velmor::ui
