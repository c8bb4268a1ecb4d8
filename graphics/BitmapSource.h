#pragma once

// Bilder für Bildbefehle und Farbglyphen. Pixel sind 32-Bit-Wörter (Alpha in Bit 24-31, dann Rot,
// Grün, Blau), die Farbkanäle mit Alpha vormultipliziert, zeilenweise von oben; dieselbe Form wie
// in der Pixelfläche, so dass nichts umgerechnet wird.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace velmor::graphics {

class ImageSource {
 public:
  virtual ~ImageSource() = default;
  virtual double Width() const noexcept = 0;
  virtual double Height() const noexcept = 0;
};

class BitmapSource final : public ImageSource {
 public:
  // 15360 × 8640: mehr hält kein Bild des Systems.
  static constexpr std::int64_t kMaxPixel = 132710400;
  static constexpr double kMinDpi = 1;
  static constexpr double kMaxDpi = 100000;

  // Übernimmt das Feld ohne Kopie (für die Bilddecoder).
  BitmapSource(std::int32_t pixelWidth, std::int32_t pixelHeight, std::vector<std::uint32_t> pixels,
               double dpiX, double dpiY);
  // Mit einer Kopie der Pixel.
  static std::shared_ptr<BitmapSource> Create(std::int32_t pixelWidth, std::int32_t pixelHeight,
                                              std::span<const std::uint32_t> pixels, double dpiX,
                                              double dpiY);

  static void PruefeGroesse(std::int64_t breite, std::int64_t hoehe, std::int64_t pixelzahl);
  static void PruefeDpi(std::string_view name, double wert);

  std::int32_t PixelWidth() const noexcept { return breite_; }
  std::int32_t PixelHeight() const noexcept { return hoehe_; }
  const std::vector<std::uint32_t>& Pixels() const noexcept { return pixel_; }
  double DpiX() const noexcept { return dpiX_; }
  double DpiY() const noexcept { return dpiY_; }
  double Width() const noexcept override { return breite_ * 96.0 / dpiX_; }
  double Height() const noexcept override { return hoehe_ * 96.0 / dpiY_; }

 private:
  std::int32_t breite_, hoehe_;
  std::vector<std::uint32_t> pixel_;
  double dpiX_, dpiY_;
};

}  // namespace velmor::graphics
