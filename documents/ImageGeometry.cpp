/*
 * Computes the rectangle of an image from its frame, fit mode and anchor. Compute finds the size
 * first and then asks the two position functions for the axes the mode leaves open.
 */
#include "documents/ImageGeometry.h"

namespace velmor::documents {

double ImageGeometry::HorizontalPosition(const ImagePlacement& p, double w) noexcept {
  switch (p.Anchor) {
    case ImageAnchor::TopLeft:
    case ImageAnchor::MiddleLeft:
    case ImageAnchor::BottomLeft:
      return p.FrameX;
    case ImageAnchor::TopRight:
    case ImageAnchor::MiddleRight:
    case ImageAnchor::BottomRight:
      return p.FrameX + p.FrameWidth - w;
    default:
      return p.FrameX + (p.FrameWidth - w) * 0.5;
  }
}

double ImageGeometry::VerticalPosition(const ImagePlacement& p, double h) noexcept {
  switch (p.Anchor) {
    case ImageAnchor::TopLeft:
    case ImageAnchor::TopCenter:
    case ImageAnchor::TopRight:
      // With y pointing up, alignment to the top subtracts the image height from the upper edge.
      return p.FrameY + p.FrameHeight - h;
    case ImageAnchor::BottomLeft:
    case ImageAnchor::BottomCenter:
    case ImageAnchor::BottomRight:
      return p.FrameY;
    default:
      return p.FrameY + (p.FrameHeight - h) * 0.5;
  }
}

Bildrechteck ImageGeometry::Compute(const ImagePlacement& p, double aspect) noexcept {
  // A positive CropScale overrides Fit and Anchor: width 200, scale 1.5 and aspect 2 give 300 by
  // 150, shifted by the offsets.
  if (p.CropScale > 0) {
    const double w = p.FrameWidth * p.CropScale;
    return {p.FrameX + p.OffsetX, p.FrameY + p.OffsetY, w, w / aspect};
  }
  double w = p.FrameWidth;
  double h = w / aspect;
  switch (p.Fit) {
    case ImageFit::Stretch:
      return {p.FrameX, p.FrameY, p.FrameWidth, p.FrameHeight};
    case ImageFit::FitWidth:
      return {p.FrameX, VerticalPosition(p, h), w, h};
    case ImageFit::FitHeight:
      h = p.FrameHeight;
      w = h * aspect;
      return {HorizontalPosition(p, w), p.FrameY, w, h};
    case ImageFit::Cover:
      // A frame of 100 by 100 with aspect 2 starts at height 50, so it grows to 200 by 100 and
      // overhangs sideways.
      if (h < p.FrameHeight) {
        h = p.FrameHeight;
        w = p.FrameHeight * aspect;
      }
      break;
    default:  // Contain und alles darüber
      // The negated comparison is also true for NaN, as from 0 / 0, so the height then comes from
      // the frame.
      if (!(h <= p.FrameHeight)) {
        h = p.FrameHeight;
        w = p.FrameHeight * aspect;
      }
      break;
  }
  return {HorizontalPosition(p, w), VerticalPosition(p, h), w, h};
}

}  // namespace velmor::documents
