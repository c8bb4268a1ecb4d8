#pragma once

// Vergleicht die Fläche eines Testfensters Pixelwort für Pixelwort mit einem PNG unter
// tests/data/gold (gelesen mit dem eigenen Decoder); VELMOR_GOLD_NEU=1 schreibt es neu.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {

inline void VergleicheMitGold(const std::string& name, const Testfenster& fenster) {
  int abweichend = 0;
  const bool verglichen = text::test::VergleicheGoldbild(
      name + ".png", fenster.Flaeche(),
      [&](std::uint32_t soll, std::uint32_t ist) { abweichend += soll != ist; });
  if (verglichen) {
    EXPECT_EQ(abweichend, 0) << name;
  }
}

}  // namespace velmor::ui::test
