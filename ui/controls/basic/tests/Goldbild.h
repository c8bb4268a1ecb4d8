/*
 * Loads the stored image and counts the pixels of the window's surface that differ from it, so a
 * changed drawing gives one failure with a number. With the variable set it overwrites the file
 * and returns before any check, so such a run compares nothing.
 */
#pragma once

// Vergleicht die Fläche eines Testfensters Pixelwort für Pixelwort mit einem PNG unter
// tests/data/gold (gelesen mit dem eigenen Decoder); VELMOR_GOLD_NEU=1 schreibt es neu.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/PngDecoder.h"
#include "graphics/tests/PngSchreiber.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {

inline void VergleicheMitGold(const std::string& name, const Testfenster& fenster) {
  const char* neu = std::getenv("VELMOR_GOLD_NEU");
  const auto ordner = std::filesystem::path(VELMOR_TESTDATEN) / "gold";
  const auto pfad = ordner / (name + ".png");
  const graphics::PixelFlaeche& flaeche = fenster.Flaeche();
  if (neu && std::string(neu) == "1") {
    std::filesystem::create_directories(ordner);
    graphics::testhilfe::SchreibePng(pfad, flaeche);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(pfad)) << name << ": Goldbild fehlt (mit VELMOR_GOLD_NEU=1 erzeugen)";
  std::ifstream ein(pfad, std::ios::binary);
  const std::vector<std::uint8_t> daten{std::istreambuf_iterator<char>(ein),
                                        std::istreambuf_iterator<char>()};
  const graphics::RgbaImage soll = graphics::PngDecoder::Decode(daten);
  // A size mismatch leaves the function here, since the loop below indexes the decoded bytes with
  // the surface's width.
  ASSERT_EQ(soll.Width(), flaeche.Breite());
  ASSERT_EQ(soll.Height(), flaeche.Hoehe());
  int abweichend = 0;
  for (int y = 0; y < flaeche.Hoehe(); ++y)
    for (int x = 0; x < flaeche.Breite(); ++x) {
      const std::uint8_t* p =
          soll.Rgba().data() + (std::size_t(y) * std::size_t(flaeche.Breite()) + std::size_t(x)) * 4;
      // The decoded bytes come as R, G, B, A, while Pixel has alpha in the top byte: opaque red FF
      // 00 00 FF becomes 0xFFFF0000.
      const std::uint32_t w =
          std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
      abweichend += w != fenster.Pixel(x, y);
    }
  EXPECT_EQ(abweichend, 0) << name;
}

}  // namespace velmor::ui::test
