#pragma once

// Eine FreeType-Schrift über Bytes für die Vergleichstests; die Bytes müssen sie überleben.
// FreeType binden nur die Tests, die diese Datei einbinden.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <span>
#include <vector>

namespace velmor::fonts::test {

struct Gesicht {
  FT_Library bib = nullptr;
  FT_Face face = nullptr;
  explicit Gesicht(std::span<const std::uint8_t> bytes, long index = 0) {
    FT_Init_FreeType(&bib);
    FT_New_Memory_Face(bib, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face);
  }
  Gesicht(const Gesicht&) = delete;
  Gesicht& operator=(const Gesicht&) = delete;
  ~Gesicht() {
    if (face)
      FT_Done_Face(face);
    FT_Done_FreeType(bib);
  }

  // Vorschub, Punkte mit ihrer Art und Konturenden einer Glyphe in Schrifteinheiten; {-1}, wenn
  // FreeType sie nicht laden kann.
  std::vector<long> Umriss(int glyph) const {
    if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
      return {-1};
    const FT_Outline& o = face->glyph->outline;
    std::vector<long> w{face->glyph->metrics.horiAdvance, o.n_points, o.n_contours};
    for (int i = 0; i < o.n_points; ++i) {
      w.push_back(o.points[i].x);
      w.push_back(o.points[i].y);
      w.push_back(o.tags[i] & 3);
    }
    for (int i = 0; i < o.n_contours; ++i)
      w.push_back(o.contours[i]);
    return w;
  }
};

// Der Name, unter dem die Tests der variablen Schriften sie kennen.
using FreeTypeGesicht = Gesicht;

}  // namespace velmor::fonts::test
