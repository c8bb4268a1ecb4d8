#pragma once

// Schreibt eine Pixelfläche als PNG (8 Bit je Kanal, RGBA, ohne Zeilenfilter, zlib). Die Fläche
// hält vormultiplizierte Pixel; die Datei bekommt sie wieder geteilt, wie PNG es verlangt.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "graphics/PixelFlaeche.h"

namespace velmor::studio::app {

std::vector<std::uint8_t> KodierePng(const graphics::PixelFlaeche& flaeche);
// Atomar über eine Nachbardatei; EaFehler, die die Datei nennen.
void SchreibePng(const std::filesystem::path& pfad, const graphics::PixelFlaeche& flaeche);

}  // namespace velmor::studio::app
