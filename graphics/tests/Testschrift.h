#pragma once

// Eine kleine Umrissschrift für Tests, solange es keine echte gibt: 1000 Einheiten je Em, Glyphe 1
// ein Rechteck von (100, 0) bis (600, 700), Glyphe 2 ein Leerzeichen ohne Umriss, Glyphe 3 zwei
// Farbebenen, Glyphe 4 ein Farbbild. Zählt, wie oft ein Umriss geholt wird; begrenzt die
// Umrissglyphen.

#include <memory>
#include <vector>

#include "graphics/IGlyphTypeface.h"
#include "graphics/PathGeometry.h"

namespace velmor::graphics::testhilfe {

class Testschrift final : public IGlyphTypeface {
 public:
  int umrisse = 0;
  std::int32_t einheiten = 1000;
  std::shared_ptr<BitmapSource> farbbild;

  std::int32_t UnitsPerEm() override { return einheiten; }
  bool TryGetGlyphOutline(std::uint32_t glyphe, std::shared_ptr<PathGeometry>& umriss) override {
    umriss.reset();
    if (glyphe != 1)
      return false;
    ++umrisse;
    umriss = PathGeometry::Rectangle(100, 0, 500, 700);
    return true;
  }
  bool TryGetFarbebenen(std::uint32_t glyphe, std::vector<Farbebene>& ebenen) override {
    ebenen.clear();
    if (glyphe != 3)
      return false;
    ebenen.push_back({PathGeometry::Rectangle(0, 0, 1000, 1000), nullptr, Matrix::Identity()});
    ebenen.push_back({PathGeometry::Rectangle(0, 0, 500, 500),
                      std::make_shared<SolidColorBrush>(Color{255, 0, 0, 255}), Matrix::Identity()});
    return true;
  }
  // Glyphe 1 mit ihrem Rechteck, 2 malt nichts; die Farbglyphen bleiben unbegrenzt.
  bool TryGetGlyphGrenzen(std::uint32_t glyphe, Rect& grenzen) override {
    grenzen = Rect{0, 0, -1, -1};
    if (glyphe == 1)
      grenzen = Rect{100, 0, 500, 700};
    return glyphe != 3 && glyphe != 4;
  }
  bool TryGetFarbbild(std::uint32_t glyphe, Farbbild& bild, double) override {
    bild = Farbbild{};
    if (glyphe != 4 || !farbbild)
      return false;
    bild = Farbbild{farbbild, Rect{0, 0, 1000, 1000}};
    return true;
  }
};

}  // namespace velmor::graphics::testhilfe
