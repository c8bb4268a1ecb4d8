#include "graphics/Pixelmischung.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/Zufallsfolge.h"

namespace velmor::graphics::pixel {
namespace {

class Zufall {
 public:
  std::uint32_t Wort() { return std::uint32_t(folge_.Naechste() >> 32); }
  float Bruch() { return float(Wort() >> 8) / float(1 << 24); }

 private:
  base::Zufallsfolge folge_{99};
};

// Die schnellen Formen geben Wort für Wort dasselbe wie die einfache: einzeln, mit Vollfarbe und
// Deckung, über Läufe (auch solche, die wegen fast voller Deckung einfach gefüllt werden) und beim
// Füllen an jeder Ausrichtung.
TEST(Pixelmischung, WieDieEinfacheForm) {
  Zufall z;
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t ziel = z.Wort();
    const float a = i % 7 == 0 ? 1.0f : z.Bruch();
    const float r = z.Bruch() * a, g = z.Bruch() * a, b = z.Bruch() * a;
    // Deckungen nahe 1 und nahe 0 sind die Ränder der Abkürzungen.
    const float f = i % 5 == 0 ? 1.0f - z.Bruch() * 1e-6f : i % 5 == 1 ? z.Bruch() * 0.01f : z.Bruch();
    std::uint32_t erwartet = ziel;
    UeberEinfach(erwartet, r * f, g * f, b * f, a * f);
    std::uint32_t einzeln = ziel;
    UeberAnteil(einzeln, Vollfarbe(r, g, b, a), f);
    ASSERT_EQ(einzeln, erwartet) << i;
    std::uint32_t lauf[3] = {ziel, ziel ^ 0x01010101u, ziel};
    UeberLaufAnteil(lauf, 3, Vollfarbe(r, g, b, a), f);
    std::uint32_t zweites = ziel ^ 0x01010101u;
    UeberEinfach(zweites, r * f, g * f, b * f, a * f);
    ASSERT_EQ(lauf[0], erwartet) << i;
    ASSERT_EQ(lauf[1], zweites) << i;
    ASSERT_EQ(lauf[2], erwartet) << i;
  }
  std::vector<std::uint32_t> feld(64, 7);
  for (std::size_t von = 0; von < 8; ++von)
    for (std::size_t n = 0; n + von <= 40; ++n) {
      std::fill(feld.begin(), feld.end(), 7u);
      FuelleWorte(feld.data() + von, n, 0xff102030u);
      for (std::size_t i = 0; i < feld.size(); ++i)
        ASSERT_EQ(feld[i], i >= von && i < von + n ? 0xff102030u : 7u) << von << " " << n << " " << i;
    }
}

}  // namespace
}  // namespace velmor::graphics::pixel
