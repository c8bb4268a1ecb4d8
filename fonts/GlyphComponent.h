#pragma once

// Ein Teil einer zusammengesetzten glyf-Glyphe: Glyphe, Versatz in Schrifteinheiten und die
// 2x2-Matrix in der Reihenfolge der glyf-Beschreibung. Ein Punkt (x, y) des Teils landet bei
// (ScaleX·x + Scale10·y + Dx, Scale01·x + ScaleY·y + Dy).

#include <cstdint>
#include <ostream>

namespace velmor::fonts {

struct GlyphComponent {
  std::int32_t GlyphId = 0;
  std::int32_t Dx = 0;
  std::int32_t Dy = 0;
  double ScaleX = 1;
  double Scale01 = 0;
  double Scale10 = 0;
  double ScaleY = 1;

  bool IsIdentity() const noexcept { return ScaleX == 1 && ScaleY == 1 && Scale01 == 0 && Scale10 == 0; }
  bool operator==(const GlyphComponent&) const = default;
};

inline std::ostream& operator<<(std::ostream& aus, const GlyphComponent& k) {
  return aus << "GlyphComponent { GlyphId = " << k.GlyphId << ", Dx = " << k.Dx << ", Dy = " << k.Dy
             << ", ScaleX = " << k.ScaleX << ", Scale01 = " << k.Scale01 << ", Scale10 = " << k.Scale10
             << ", ScaleY = " << k.ScaleY << ", IsIdentity = " << (k.IsIdentity() ? "true" : "false") << " }";
}

}  // namespace velmor::fonts
