#pragma once

// Eine FreeType-Schrift über Bytes, die sie überleben müssen: die zweite Meinung der
// Vergleichstests.

#include <ft2build.h>

#include <cstdint>
#include <span>
#include FT_FREETYPE_H

namespace velmor::fonts::test {

struct FreeTypeGesicht {
  FT_Library bib = nullptr;
  FT_Face face = nullptr;
  explicit FreeTypeGesicht(std::span<const std::uint8_t> b) {
    FT_Init_FreeType(&bib);
    FT_New_Memory_Face(bib, b.data(), static_cast<FT_Long>(b.size()), 0, &face);
  }
  ~FreeTypeGesicht() {
    if (face)
      FT_Done_Face(face);
    FT_Done_FreeType(bib);
  }
  FreeTypeGesicht(const FreeTypeGesicht&) = delete;
  FreeTypeGesicht& operator=(const FreeTypeGesicht&) = delete;
};

}  // namespace velmor::fonts::test
