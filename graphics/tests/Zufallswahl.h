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

// Ein zufälliges vormultipliziertes Pixel mit der Deckung a.
inline std::uint32_t Vormultipliziert(base::Zufallsfolge& z, std::uint32_t a) {
  return a << 24 | (Byte(z) * a / 255) << 16 | (Byte(z) * a / 255) << 8 | Byte(z) * a / 255;
}

}  // namespace velmor::graphics::zufallswahl
