#pragma once

// Zufällige Bytes und Wahlen aus einer Zufallsfolge, für die Vergleichstests des Rasterisierers.

#include <cstdint>

#include "base/Zufallsfolge.h"

namespace velmor::graphics::zufallswahl {

inline std::uint8_t Byte(base::Zufallsfolge& z) {
  return std::uint8_t(z.Naechste() >> 56);
}

// Eine von n Möglichkeiten, 0 bis n − 1.
inline int Wahl(base::Zufallsfolge& z, int n) {
  return int((z.Naechste() >> 32) % std::uint64_t(n));
}

}  // namespace velmor::graphics::zufallswahl
