/*
 * Takes over a pixel buffer and throws unless both sides are positive and it holds exactly four
 * bytes per pixel.
 */
#include "graphics/RgbaImage.h"

#include <string>

#include "base/Fehler.h"

namespace velmor::graphics {

RgbaImage::RgbaImage(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
  if (width <= 0)
    throw base::ArgumentBereichFehler("width", std::to_string(width));
  if (height <= 0)
    throw base::ArgumentBereichFehler("height", std::to_string(height));
  // Widened before multiplying: 32768 by 16384 pixels need 2147483648 bytes, one more than a
  // 32-bit signed integer can hold.
  const std::int64_t erwartet = std::int64_t(width) * height * 4;
  if (static_cast<std::int64_t>(rgba_.size()) != erwartet)
    throw base::ArgumentFehler("Erwartet " + std::to_string(erwartet) + " RGBA-Bytes, erhalten " +
                                   std::to_string(rgba_.size()) + ".",
                               "rgba");
}

}  // namespace velmor::graphics
