#pragma once

#include <cstdint>
#include <vector>

namespace velmor::graphics {

// Gerade (nicht vormultiplizierte) 8-Bit-RGBA-Werte eines Bilds: Zeilen von oben nach unten,
// Pixel von links nach rechts, je Pixel Rot, Grün, Blau, Alpha.
class RgbaImage {
 public:
  RgbaImage(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rgba);

  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  const std::vector<std::uint8_t>& Rgba() const noexcept { return rgba_; }
  std::vector<std::uint8_t> NimmRgba() && { return std::move(rgba_); }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace velmor::graphics
