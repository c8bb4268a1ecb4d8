/*
 * Checks blending of one float source colour into a packed 32-bit pixel, from whole pixels down to
 * single formulas. Mische is tested on complete words, Kanal on one channel of the separable
 * modes, Mischfarbe with Lum, Sat, SetSat and ClipColor on the modes that need all three channels,
 * and Byte on the final conversion. Expected words are built with Wort, so a pixel result also
 * includes the rounding to bytes.
 */
#include "graphics/Mischmodi.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velmor::graphics {
namespace {

// Packs alpha into the top byte, then red, green and blue. Nothing is masked, so each argument
// must lie in 0..255 or it spills into its neighbour; the cast before the shift keeps an alpha of
// 128 or more out of the sign bit of int.
std::uint32_t Wort(int a, int r, int g, int b) {
  return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

TEST(Mischmodi, UeberDurchsichtigemZielBleibtDieQuelle) {
  for (int m = 0; m < 16; ++m) {
    std::uint32_t ziel = 0;
    Mischmodi::Mische(ziel, BlendMode(m), 0.4f, 0.2f, 0.1f, 0.5f);
    // With nothing underneath, all 16 modes must agree. 0.5 · 255 = 127.5 becomes 128 and 0.1 ·
    // 255 = 25.5 becomes 26; red is 0.4 · 255 = 102, so the colour is not multiplied by alpha on
    // the way.
    EXPECT_EQ(ziel, Wort(128, 102, 51, 26)) << m;
  }
}

TEST(Mischmodi, Randfaelle) {
  struct Fall {
    const char* name;
    BlendMode modus;
    std::uint32_t ziel;
    float r, g, b, a;
    std::uint32_t erwartet;
  };
  // Worked rows: Multiply gives 0.5 · 128 = 64; a black half-alpha source over white leaves 0.5 ·
  // 255, rounded to 128; Exclusion with white gives 255 - 51 = 204. ColorDodge with source 1 and
  // ColorBurn with source 0 would divide by zero, so backdrop 0 and backdrop 1 must keep their
  // value there.
  const Fall faelle[] = {
      {"Multiply mit Weiss", BlendMode::Multiply, Wort(255, 51, 102, 153), 1, 1, 1, 1,
       Wort(255, 51, 102, 153)},
      {"Multiply", BlendMode::Multiply, Wort(255, 255, 128, 0), 0.5f, 0.5f, 0.5f, 1, Wort(255, 128, 64, 0)},
      {"Screen mit Schwarz", BlendMode::Screen, Wort(255, 51, 102, 153), 0, 0, 0, 1, Wort(255, 51, 102, 153)},
      {"Difference mit sich selbst", BlendMode::Difference, Wort(255, 51, 102, 153), 0.2f, 0.4f, 0.6f, 1,
       Wort(255, 0, 0, 0)},
      {"ColorDodge mit Hintergrund 0", BlendMode::ColorDodge, Wort(255, 0, 255, 0), 1, 1, 1, 1,
       Wort(255, 0, 255, 0)},
      {"ColorBurn mit Hintergrund 1", BlendMode::ColorBurn, Wort(255, 255, 0, 255), 0, 0, 0, 1,
       Wort(255, 255, 0, 255)},
      {"halbe Quelle über deckendem Ziel", BlendMode::Multiply, Wort(255, 255, 255, 255), 0, 0, 0, 0.5f,
       Wort(255, 128, 128, 128)},
      {"Alpha 0 lässt das Pixel", BlendMode::Screen, Wort(10, 5, 6, 7), 0.5f, 0.5f, 0.5f, 0,
       Wort(10, 5, 6, 7)},
      {"Darken", BlendMode::Darken, Wort(255, 200, 50, 100), 0.4f, 0.4f, 0.4f, 1, Wort(255, 102, 50, 100)},
      {"Lighten", BlendMode::Lighten, Wort(255, 200, 50, 100), 0.4f, 0.4f, 0.4f, 1, Wort(255, 200, 102, 102)},
      {"Exclusion mit Weiss kehrt um", BlendMode::Exclusion, Wort(255, 255, 0, 51), 1, 1, 1, 1,
       Wort(255, 0, 255, 204)},
  };
  for (const auto& f : faelle) {
    std::uint32_t ziel = f.ziel;
    Mischmodi::Mische(ziel, f.modus, f.r, f.g, f.b, f.a);
    EXPECT_EQ(ziel, f.erwartet) << f.name << ": " << std::hex << ziel;
  }
}

TEST(Mischmodi, KanalFormeln) {
  struct Fall {
    BlendMode modus;
    float cb, cs, b;
  };
  // cb is the backdrop, cs the source. Overlay picks its branch by cb (2 · 0.25 · 0.8 = 0.4),
  // HardLight by cs. SoftLight has three branches: 0.5 - 0.5 · 0.5 · 0.5 = 0.375 for a dark
  // source, a polynomial for a dark backdrop (0.2 + 0.6 · (0.448 - 0.2) = 0.3488), and the square
  // root otherwise (√0.64 = 0.8). ColorDodge caps 0.6 / 0.5 = 1.2 at 1, and ColorBurn stops at 0.
  const Fall faelle[] = {
      {BlendMode::Overlay, 0.25f, 0.8f, 0.4f},     {BlendMode::Overlay, 0.75f, 0.5f, 0.75f},
      {BlendMode::HardLight, 0.8f, 0.25f, 0.4f},   {BlendMode::HardLight, 0.5f, 0.75f, 0.75f},
      {BlendMode::SoftLight, 0.5f, 0.25f, 0.375f}, {BlendMode::SoftLight, 0.2f, 0.8f, 0.3488f},
      {BlendMode::SoftLight, 0.64f, 1, 0.8f},      {BlendMode::ColorDodge, 0.3f, 0.5f, 0.6f},
      {BlendMode::ColorDodge, 0.6f, 0.5f, 1},      {BlendMode::ColorBurn, 0.5f, 0.25f, 0},
      {BlendMode::ColorBurn, 0.75f, 0.5f, 0.5f},   {BlendMode::Normal, 0.1f, 0.7f, 0.7f},
  };
  for (const auto& f : faelle)
    EXPECT_NEAR(Mischmodi::Kanal(f.modus, f.cb, f.cs), f.b, 1e-6)
        << int(f.modus) << " " << f.cb << " " << f.cs;
}

TEST(Mischmodi, NichtTrennbareModi) {
  // Helligkeit von Grau über Rot: roter Farbton mit der Helligkeit des Graus.
  std::uint32_t ziel = Wort(255, 255, 0, 0);
  // Exactly the value of byte 128, so that the mirrored case below, which has 128 in the pixel,
  // can be compared word for word.
  const float grau = 128 / 255.0f;
  Mischmodi::Mische(ziel, BlendMode::Luminosity, grau, grau, grau, 1);
  const int r = int(ziel >> 16 & 255), g = int(ziel >> 8 & 255), b = int(ziel & 255);
  EXPECT_GT(r, g);
  EXPECT_EQ(g, b);
  // Three separately rounded bytes can miss the brightness slightly: (255, 74, 74) gives 76.5 +
  // 51.8 = 128.3.
  EXPECT_NEAR(0.3 * r + 0.59 * g + 0.11 * b, 128, 1);
  // Farbe von Rot über Grau: dasselbe von der anderen Seite.
  std::uint32_t ziel2 = Wort(255, 128, 128, 128);
  Mischmodi::Mische(ziel2, BlendMode::Color, 1, 0, 0, 1);
  EXPECT_EQ(ziel2, ziel);
  // Farbton und Sättigung tauschen die Rollen.
  const Mischmodi::Farbe cb{0.2f, 0.4f, 0.6f}, cs{0.9f, 0.1f, 0.5f};
  // Hue takes only the hue from cs; saturation and brightness stay those of cb. The saturations
  // hold because no channel leaves 0..1 here; clipping would pull the channels together and lower
  // them.
  const auto h = Mischmodi::Mischfarbe(BlendMode::Hue, cb, cs);
  EXPECT_NEAR(Mischmodi::Lum(h), Mischmodi::Lum(cb), 1e-6);
  EXPECT_NEAR(Mischmodi::Sat(h), Mischmodi::Sat(cb), 1e-6);
  const auto s = Mischmodi::Mischfarbe(BlendMode::Saturation, cb, cs);
  EXPECT_NEAR(Mischmodi::Sat(s), Mischmodi::Sat(cs), 1e-6);
  EXPECT_NEAR(Mischmodi::Lum(s), Mischmodi::Lum(cb), 1e-6);
  // Grau hat keine Sättigung, die es übertragen könnte.
  const auto null = Mischmodi::SetSat({0.5f, 0.5f, 0.5f}, 0.7f);
  EXPECT_EQ(null.r + null.g + null.b, 0);
  // ClipColor zieht Werte über 1 zur Helligkeit hin, bis der grösste 1 ist.
  const auto c = Mischmodi::ClipColor({1.2f, 0.5f, 0.1f});
  // The brightness is 0.36 + 0.295 + 0.011 = 0.666. Distances from it shrink by 0.334 / 0.534,
  // which brings 1.2 to 1 and leaves the brightness unchanged.
  EXPECT_NEAR(c.r, 1, 1e-6);
  EXPECT_NEAR(Mischmodi::Lum(c), Mischmodi::Lum({1.2f, 0.5f, 0.1f}), 1e-6);
}

TEST(Mischmodi, Byte) {
  struct Fall {
    float v;
    std::uint32_t b;
  };
  // Out-of-range values are clamped and the rest rounded: 0.001 · 255 = 0.255 gives 0, 127.5 gives
  // 128. NaN must become 0 explicitly, since converting it to an integer is undefined in C++.
  const Fall faelle[] = {
      {-1, 0}, {0, 0}, {0.001f, 0}, {0.5f, 128}, {1, 255}, {2, 255}, {__builtin_nanf(""), 0}};
  for (const auto& f : faelle)
    EXPECT_EQ(Mischmodi::Byte(f.v), f.b) << f.v;
}

}  // namespace
}  // namespace velmor::graphics
