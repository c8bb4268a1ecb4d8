/*
 * Passes outline steps on to a path builder behind a flag that says whether a figure is open, so
 * closing or building without an open figure sends no stray Close.
 */
#include "text/UmrissSammler.h"

namespace velmor::text {

void UmrissSammler::MoveTo(double x, double y) {
  Schliesse();
  bauer_.MoveTo(x, y);
  offen_ = gezeichnet_ = true;
}

void UmrissSammler::LineTo(double x, double y) {
  if (offen_)
    bauer_.LineTo(x, y);
}

void UmrissSammler::QuadraticTo(double cx, double cy, double x, double y) {
  if (offen_)
    bauer_.QuadraticTo(cx, cy, x, y);
}

void UmrissSammler::CubicTo(double x1, double y1, double x2, double y2, double x, double y) {
  if (offen_)
    bauer_.CubicTo(x1, y1, x2, y2, x, y);
}

void UmrissSammler::Schliesse() {
  if (offen_)
    bauer_.Close();
  offen_ = false;
}

std::shared_ptr<graphics::PathGeometry> UmrissSammler::Baue() {
  Schliesse();
  auto umriss = bauer_.Build(graphics::FillRule::Nonzero);
  // Must follow Build, as it discards the collected steps; it also resets gezeichnet_, so ask
  // Gezeichnet before Baue.
  Leere();
  return umriss;
}

void UmrissSammler::Leere() noexcept {
  bauer_.Leere();
  offen_ = gezeichnet_ = false;
}

}  // namespace velmor::text
