/*
 * Carries the brush and the numbers that shape an outline from the caller to whatever draws or
 * hit-tests it, behind read-only getters. The brush is held by shared ownership, so several pens
 * can use one.
 */
#pragma once

// Wie ein Umriss gezogen wird. Ein Stift wird beim Bau geprüft und ändert sich danach nicht;
// Längen des Strichmusters zählen in Strichbreiten.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "graphics/Brush.h"

namespace velmor::graphics {

enum class PenLineCap : std::int32_t { Flat = 0, Square = 1, Round = 2 };
enum class PenLineJoin : std::int32_t { Miter = 0, Bevel = 1, Round = 2 };

class Pen {
 public:
  // With just a brush and a width the pen gets flat ends, mitred corners up to the limit 10 and an
  // empty dash pattern.
  Pen(std::shared_ptr<graphics::Brush> pinsel, double thickness, double miterLimit = 10,
      PenLineCap lineCap = PenLineCap::Flat, PenLineJoin lineJoin = PenLineJoin::Miter, double dashOffset = 0,
      std::span<const double> dashArray = {});

  const std::shared_ptr<graphics::Brush>& Brush() const noexcept { return pinsel_; }
  double Thickness() const noexcept { return dicke_; }
  double MiterLimit() const noexcept { return gehrung_; }
  PenLineCap LineCap() const noexcept { return ende_; }
  PenLineJoin LineJoin() const noexcept { return ecke_; }
  double DashOffset() const noexcept { return versatz_; }
  // The reference points into the pen, so it is valid only while the pen lives.
  const std::vector<double>& DashArray() const noexcept { return muster_; }

 private:
  std::shared_ptr<graphics::Brush> pinsel_;
  double dicke_, gehrung_;
  PenLineCap ende_;
  PenLineJoin ecke_;
  double versatz_;
  std::vector<double> muster_;
};

}  // namespace velmor::graphics
