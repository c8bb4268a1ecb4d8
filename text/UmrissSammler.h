#pragma once

// Sammelt die Umrissschritte einer Glyphe zu einer PathGeometry (Schrifteinheiten, y nach oben,
// Füllregel Nonzero). Der Umrissleser schliesst keine Figur ausdrücklich: ein MoveTo oder Baue
// schliesst die offene. Schritte ohne offene Figur fallen weg, so dass ein kaputter Umriss nie
// den PathBuilder zum Werfen bringt.

#include <memory>

#include "fonts/IGlyphOutlineSink.h"
#include "graphics/PathBuilder.h"

namespace velmor::text {

class UmrissSammler final : public fonts::IGlyphOutlineSink, public fonts::IQuadraticGlyphOutlineSink {
 public:
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void QuadraticTo(double cx, double cy, double x, double y) override;
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override;
  void Schliesse();
  // Schliesst die offene Figur und gibt alles Gesammelte als Geometrie in passender Grösse ab; der
  // Sammler ist danach leer und behält seinen Platz für die nächste Glyphe.
  std::shared_ptr<graphics::PathGeometry> Baue();
  // Verwirft alles Gesammelte, etwa nach einem abgebrochenen Lesen.
  void Leere() noexcept;

  bool Gezeichnet() const noexcept { return gezeichnet_; }

 private:
  graphics::PathBuilder bauer_;
  bool offen_ = false;
  bool gezeichnet_ = false;
};

}  // namespace velmor::text
