#pragma once

// Ob ein Visual gezeichnet wird und Platz einnimmt: Hidden zeichnet nicht, behält aber seinen Platz
// im Layout; Collapsed nimmt auch keinen Platz ein.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/core/Wertart.h"

namespace velmor::ui {

enum class Visibility : std::uint8_t { Visible = 0, Hidden = 1, Collapsed = 2 };

template <>
struct Wertart<Visibility> {
  static constexpr std::string_view Name = "Visibility";
  static bool Gleich(Visibility a, Visibility b) noexcept { return a == b; }
  static std::string Text(Visibility w) {
    switch (w) {
      case Visibility::Visible:
        return "Visible";
      case Visibility::Hidden:
        return "Hidden";
      case Visibility::Collapsed:
        return "Collapsed";
    }
    return wertart_detail::Zahl(static_cast<std::int64_t>(w));
  }
};

}  // namespace velmor::ui
