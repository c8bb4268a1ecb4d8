#pragma once

// Wo ein Bild in seinem Rahmen liegt. Die y-Achse zeigt nach oben; (FrameX, FrameY) ist die linke
// untere Ecke. Das Ergebnis darf über den Rahmen hinausragen, beschnitten wird beim Zeichnen.

#include "documents/Satz.h"

#include <cstdint>

namespace velmor::documents {

enum class ImageFit : std::uint8_t { Stretch = 0, FitWidth = 1, FitHeight = 2, Contain = 3, Cover = 4 };
BOOST_DESCRIBE_ENUM(ImageFit, Stretch, FitWidth, FitHeight, Contain, Cover)

enum class ImageAnchor : std::uint8_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  Center = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};
BOOST_DESCRIBE_ENUM(ImageAnchor, TopLeft, TopCenter, TopRight, MiddleLeft, Center, MiddleRight, BottomLeft,
                    BottomCenter, BottomRight)

struct ImagePlacement {
  static constexpr std::string_view kSatzname = "ImagePlacement";
  double FrameX = 0, FrameY = 0, FrameWidth = 0, FrameHeight = 0;
  ImageFit Fit = ImageFit::Contain;
  ImageAnchor Anchor = ImageAnchor::Center;
  double CropScale = 0;
  double OffsetX = 0, OffsetY = 0;

  static ImagePlacement Frame(double x, double y, double width, double height) {
    return ImagePlacement{x, y, width, height};
  }
};
VELMOR_SATZ(ImagePlacement, FrameX, FrameY, FrameWidth, FrameHeight, Fit, Anchor, CropScale, OffsetX, OffsetY)

struct Bildrechteck {
  static constexpr std::string_view kSatzname = "Bildrechteck";
  double X = 0, Y = 0, Width = 0, Height = 0;
};
VELMOR_SATZ(Bildrechteck, X, Y, Width, Height)

class ImageGeometry {
 public:
  ImageGeometry() = delete;
  // aspect = Bildbreite / Bildhöhe; nichts wird geprüft.
  static Bildrechteck Compute(const ImagePlacement& placement, double aspect) noexcept;
  static double HorizontalPosition(const ImagePlacement& placement, double width) noexcept;
  static double VerticalPosition(const ImagePlacement& placement, double height) noexcept;
};

}  // namespace velmor::documents
