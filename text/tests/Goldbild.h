#pragma once

// Vergleich gezeichneter Flächen mit Goldbildern im Datenordner der Tests. VELMOR_GOLD_NEU=1
// schreibt das Bild neu, statt zu vergleichen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "base/tests/Orte.h"
#include "fonts/tests/Schriftbau.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/PngDecoder.h"
#include "graphics/tests/PngSchreiber.h"

namespace velmor::text::test {

// Ruft je Pixel jeder(soll, ist) mit den Werten als ARGB auf und gibt wahr; falsch ohne Aufruf, wenn
// das Bild neu geschrieben wurde oder (als Fehlschlag) fehlt oder eine andere Grösse hat.
inline bool VergleicheGoldbild(const std::string& name, const graphics::PixelFlaeche& ist,
                               const std::function<void(std::uint32_t, std::uint32_t)>& jeder) {
  const auto pfad = ::velmor::base::test::Testdaten() / "gold" / name;
  const char* neu = std::getenv("VELMOR_GOLD_NEU");
  if (neu && std::string(neu) == "1") {
    std::filesystem::create_directories(pfad.parent_path());
    graphics::testhilfe::SchreibePng(pfad, ist);
    return false;
  }
  const auto daten = fonts::test::LiesDatei(pfad);
  if (!daten) {
    ADD_FAILURE() << "Goldbild fehlt: " << name << " (mit VELMOR_GOLD_NEU=1 erzeugen)";
    return false;
  }
  const graphics::RgbaImage soll = graphics::PngDecoder::Decode(*daten);
  if (soll.Width() != ist.Breite() || soll.Height() != ist.Hoehe()) {
    ADD_FAILURE() << "Goldbild " << name << " hat eine andere Grösse";
    return false;
  }
  for (int y = 0; y < ist.Hoehe(); ++y)
    for (int x = 0; x < ist.Breite(); ++x) {
      const std::uint8_t* p =
          soll.Rgba().data() + (std::size_t(y) * std::size_t(ist.Breite()) + std::size_t(x)) * 4;
      jeder(std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2],
            ist(x, y));
    }
  return true;
}

}  // namespace velmor::text::test
