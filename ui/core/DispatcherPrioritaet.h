#pragma once

#include <cstdint>

namespace velmor::ui {

// Die Vorränge der Arbeit eines Dispatchers; höhere laufen zuerst.
enum class DispatcherPrioritaet : std::uint8_t {
  Hintergrund = 0,
  Rendern = 1,
  Layout = 2,
  Normal = 3,
  Eingabe = 4
};

inline constexpr int kDispatcherPrioritaeten = 5;

}  // namespace velmor::ui
