/*
 * Pins down the pixel buffer and its rectangle type by fixed numbers: buffer size and zero fill,
 * the largest accepted size, rounding when colour is multiplied by alpha, and rectangle
 * intersection. Rejected sizes must throw with the exact message.
 */
#include "graphics/PixelFlaeche.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"

namespace velmor::graphics {
namespace {

TEST(PixelFlaeche, GroessenUndGrenze) {
  const PixelFlaeche leer(0, 7);
  EXPECT_TRUE(leer.Pixel().empty());
  const PixelFlaeche f(3, 2);
  EXPECT_EQ(f.Pixel(), std::vector<std::uint32_t>(6, 0));
  EXPECT_EQ(f.Gesamt(), (PixelRechteck{0, 0, 3, 2}));
  const PixelFlaeche gross(15360, 8640);
  EXPECT_EQ(gross.Pixel().size(), 132710400u);
  struct Fall {
    std::int32_t w, h;
    const char* meldung;
  };
  // One row above the accepted 15360 × 8640 already fails. In the last case the product is 2^62 -
  // 2^32 + 1, whose low 32 bits are 1, so a 32-bit multiplication would take it for a single
  // pixel.
  const Fall faelle[] = {{15360, 8641, "Unzulässige Flächengrösse 15360 × 8641."},
                         {-1, 5, "Unzulässige Flächengrösse -1 × 5."},
                         {5, -2, "Unzulässige Flächengrösse 5 × -2."},
                         {2147483647, 2147483647, "Unzulässige Flächengrösse 2147483647 × 2147483647."}};
  for (const auto& fall : faelle) {
    try {
      PixelFlaeche p(fall.w, fall.h);
      ADD_FAILURE() << fall.meldung;
    } catch (const base::ArgumentBereichFehler& e) {
      EXPECT_EQ(e.Meldung(), fall.meldung);
      // The parameter named is the width even when only the height is negative.
      EXPECT_EQ(e.Parameter(), "breite");
    }
  }
}

TEST(PixelFlaeche, Vormultipliziert) {
  EXPECT_EQ(PixelFlaeche::Vormultipliziert(Color{128, 255, 0, 0}), 0x80800000u);
  EXPECT_EQ(PixelFlaeche::Vormultipliziert(Color{255, 1, 2, 3}), 0xff010203u);
  EXPECT_EQ(PixelFlaeche::Vormultipliziert(Color{0, 255, 255, 255}), 0u);
  // Rounds to nearest: 128/255 gives 1, 127/255 gives 0.
  EXPECT_EQ(PixelFlaeche::Vormultipliziert(Color{1, 255, 128, 127}), 0x01010100u);
}

TEST(PixelRechteck, SchnittUndDruckform) {
  struct Fall {
    PixelRechteck a, b, s;
  };
  // Touching edges give the all-zero rectangle. In the last case 100 + 2147483647 exceeds 32 bits;
  // the width must still be 2147483647 - 100.
  const Fall faelle[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 0, 0}},
      {{-5, -5, 3, 3}, {0, 0, 4, 4}, {0, 0, 0, 0}},
      {{0, 0, 2147483647, 5}, {100, 1, 2147483647, 2}, {100, 1, 2147483547, 2}},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(PixelRechteck::Schnitt(f.a, f.b), f.s) << f.a << " " << f.b;
    EXPECT_EQ(PixelRechteck::Schnitt(f.b, f.a), f.s);
  }
  EXPECT_EQ(Druckform(PixelRechteck{1, 2, 3, 0}),
            "PixelRechteck { X = 1, Y = 2, Breite = 3, Hoehe = 0, Rechts = 4, Unten = 2, IstLeer = True }");
}

}  // namespace
}  // namespace velmor::graphics
