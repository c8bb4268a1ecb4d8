#pragma once

// Das Vollbild der Zeigebenchmarks beider Rückenden: 1920 × 1080 Pixel mit einem Muster ohne
// grosse gleiche Flächen, gezeigt ganz oder in 20 Rechtecken mit zusammen 10 % der Fläche.

#include <cstdint>
#include <vector>

#include "graphics/PixelFlaeche.h"

namespace velmor::bench {

constexpr int kVollbildB = 1920, kVollbildH = 1080;

inline void FuelleVollbild(graphics::PixelFlaeche& flaeche) {
  for (int y = 0; y < kVollbildH; ++y)
    for (int x = 0; x < kVollbildB; ++x)
      flaeche(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u);
}

// art 0: das ganze Bild; sonst 20 Rechtecke mit zusammen 10 % der Fläche.
inline std::vector<graphics::PixelRechteck> Vollbildbereiche(int art) {
  if (art == 0)
    return {{0, 0, kVollbildB, kVollbildH}};
  std::vector<graphics::PixelRechteck> r;
  for (int i = 0; i < 20; ++i)
    r.push_back({(i % 5) * 380 + 10, (i / 5) * 260 + 10, 192, 54});
  return r;
}

}  // namespace velmor::bench
