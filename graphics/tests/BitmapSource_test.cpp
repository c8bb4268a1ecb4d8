/*
 * Tests the checks BitmapSource makes on size and resolution, and who owns the pixels afterwards.
 * Failures are compared by parameter name and full message, which also pins down the order in
 * which the checks run.
 */
#include "graphics/BitmapSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "base/Fehler.h"

namespace velmor::graphics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Checks the parameter name here and hands the message back for the caller to compare; without an
// exception the result is "kein Fehler".
template <typename F>
std::string Meldung(F&& f, const char* parameter) {
  try {
    f();
  } catch (const base::ArgumentBereichFehler& e) {
    EXPECT_EQ(e.Parameter(), parameter);
    return std::string(e.Meldung());
  }
  return "kein Fehler";
}

// The pixel counts are chosen so that a mismatch cannot explain the refusal: 65536 × 65536 is
// 2^32, which would wrap to the passed 0 in 32 bits.
TEST(BitmapSource, Groessengrenzen) {
  EXPECT_NO_THROW(BitmapSource::PruefeGroesse(15360, 8640, 132710400));
  EXPECT_EQ(Meldung([] { BitmapSource::PruefeGroesse(15361, 8640, 15361 * 8640); }, "breite"),
            "Unzulässiges Bild 15361 × 8640 mit 132719040 Pixeln.");
  // Das Produkt läuft nicht über, auch wenn es 32 Bit sprengt.
  EXPECT_EQ(Meldung([] { BitmapSource::PruefeGroesse(65536, 65536, 0); }, "breite"),
            "Unzulässiges Bild 65536 × 65536 mit 0 Pixeln.");
  EXPECT_EQ(Meldung([] { BitmapSource::PruefeGroesse(0, 5, 0); }, "breite"),
            "Unzulässiges Bild 0 × 5 mit 0 Pixeln.");
  // The product of the two negatives is 6 and matches the count, so the signs must be checked
  // separately.
  EXPECT_EQ(Meldung([] { BitmapSource::PruefeGroesse(-2, -3, 6); }, "breite"),
            "Unzulässiges Bild -2 × -3 mit 6 Pixeln.");
  const std::vector<std::uint32_t> kurz(4 * 3 - 1);
  EXPECT_EQ(Meldung([&] { BitmapSource::Create(4, 3, kurz, 96, 96); }, "breite"),
            "Unzulässiges Bild 4 × 3 mit 11 Pixeln.");
}

TEST(BitmapSource, AufloesungUndMasse) {
  const std::vector<std::uint32_t> pixel(96 * 96, 0xFF102030u);
  struct Fall {
    double dpiX, dpiY;
    const char* parameter;
    const char* meldung;
  };
  // NaN fails every ordered comparison, so a check for "too small or too large" alone would let it
  // through. In that row dpiY is invalid too, which shows that dpiX is reported first.
  const Fall faelle[] = {
      {0.5, 96, "dpiX", "Unzulässige Auflösung 0.5 DPI."},
      {96, 100001, "dpiY", "Unzulässige Auflösung 100001 DPI."},
      {kNaN, 0, "dpiX", "Unzulässige Auflösung NaN DPI."},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Meldung([&] { BitmapSource::Create(96, 96, pixel, f.dpiX, f.dpiY); }, f.parameter), f.meldung);
  // Die Grösse wird vor der Auflösung geprüft.
  EXPECT_EQ(Meldung([&] { BitmapSource::Create(96, 95, pixel, 0, 0); }, "breite"),
            "Unzulässiges Bild 96 × 95 mit 9216 Pixeln.");

  EXPECT_NO_THROW(BitmapSource::Create(96, 96, pixel, 1, 100000));
  const auto bild = BitmapSource::Create(96, 96, pixel, 192, 192);
  // 96 pixels at 192 DPI measure 96 × 96 / 192 = 48 units.
  EXPECT_EQ(bild->Width(), 48);
  EXPECT_EQ(bild->Height(), 48);
  EXPECT_EQ(bild->Pixels(), pixel);
  EXPECT_NE(bild->Pixels().data(), pixel.data());

  std::vector<std::uint32_t> uebernommen(6, 1);
  // The address must be taken before the move; the constructor keeps this buffer, whereas Create
  // above made a copy.
  const auto* daten = uebernommen.data();
  const BitmapSource direkt(3, 2, std::move(uebernommen), 96, 48);
  EXPECT_EQ(direkt.Pixels().data(), daten);
  EXPECT_EQ(direkt.Height(), 4);
}

}  // namespace
}  // namespace velmor::graphics
