#pragma once

// Zufällige Bytes und Wahlen aus einer Zufallsfolge, für die Vergleichstests des Rasterisierers.

#include <cstdint>
#include <utility>

#include "base/Zufallsfolge.h"
#include "graphics/PixelFlaeche.h"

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

// Ein Ausschnitt irgendwo in einer Fläche von breite × hoehe Pixeln, mindestens ein Pixel gross.
inline PixelRechteck ZufallsAusschnitt(base::Zufallsfolge& z, std::int32_t breite, std::int32_t hoehe) {
  const std::int32_t w = 1 + Wahl(z, breite), h = 1 + Wahl(z, hoehe);
  return PixelRechteck{Wahl(z, breite - w + 1), Wahl(z, hoehe - h + 1), w, h};
}

// Der Grund, auf den die Vergleiche ganze Szenen malen: 40 bis 139 × 30 bis 119 Pixel, zwei von
// drei deckend, dazu eine Skalierung von 1, 1,25 oder 2.
struct ZufallsGrund {
  double Skalierung;
  PixelFlaeche Flaeche;
};
inline ZufallsGrund NeuerZufallsGrund(base::Zufallsfolge& z) {
  const double skalierungen[] = {1, 1.25, 2};
  const double skalierung = skalierungen[Wahl(z, 3)];
  const std::int32_t breite = 40 + Wahl(z, 100), hoehe = 30 + Wahl(z, 90);
  PixelFlaeche grund(breite, hoehe);
  for (std::uint32_t& p : grund.Pixel()) {
    const std::uint32_t a = Wahl(z, 3) ? 255u : Byte(z);
    p = Vormultipliziert(z, a);
  }
  return {skalierung, std::move(grund)};
}

}  // namespace velmor::graphics::zufallswahl
