#pragma once

#include <cstdint>

namespace velmor::ui {

// Vorrangstufen eines Werts, von niedrig nach hoch. Die Zahl einer Stufe ist zugleich ihr Bit in
// der Maske eines Wertspeichers und der Index ihres Fachs; 0 benutzt keine Stufe.
enum class Vorrang : std::uint8_t { Geerbt = 1, Theme = 2, Style = 3, Trigger = 4, Animation = 5, Lokal = 6 };

inline constexpr int kStufenFaecher = 7;

}  // namespace velmor::ui
