#pragma once

// JPEG nach ITU-T T.81: sequentiell und progressiv, Huffman- und arithmetisch kodiert, 8 und 12
// Bit, 1, 3 oder 4 Komponenten in 4:4:4, 4:2:2 oder 4:2:0, mit Neustartintervallen und der
// Adobe-Farbumwandlung. Alle Koeffizienten des Bilds werden bis zum Ende gehalten und dann einmal
// transformiert. Verlustfreie und hierarchische Bilder werden abgelehnt; aus Anwendungssegmenten
// wird nur die Adobe-Umwandlung gelesen (kein Exif, kein Farbprofil).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velmor::graphics {

enum class JpegColorSpace : std::int32_t { Gray = 0, Rgb = 1, Cmyk = 2 };

// Dekodierte Samples: Grau, RGB oder CMYK (Tintenmengen, 0 = keine Tinte), je Pixel zusammen.
class DecodedImage {
 public:
  DecodedImage(std::int32_t width, std::int32_t height, JpegColorSpace colorSpace,
               std::vector<std::uint8_t> pixels);

  static int ComponentsOf(JpegColorSpace farbraum);

  std::int32_t Width() const noexcept { return width_; }
  std::int32_t Height() const noexcept { return height_; }
  JpegColorSpace ColorSpace() const noexcept { return farbraum_; }
  int Components() const noexcept { return ComponentsOf(farbraum_); }
  const std::vector<std::uint8_t>& Pixels() const noexcept { return pixels_; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  JpegColorSpace farbraum_;
  std::vector<std::uint8_t> pixels_;
};

class JpegDecoder {
 public:
  static constexpr std::int64_t kPixelMax = 64000000;

  // Ein fertig dekodierter Frame: alle Scans gelesen, transformiert.
  class JpegFrame {
   public:
    JpegFrame(JpegFrame&&) noexcept;
    JpegFrame& operator=(JpegFrame&&) noexcept;
    ~JpegFrame();

    DecodedImage ToImage() const;
    // Für YCbCr mit drei Komponenten dieselben Farben wie ToImage gleich als deckende Pixelwörter
    // (Alpha in Bit 24-31, dann Rot, Grün, Blau), ohne den Umweg über RGB-Bytes; sonst leer.
    std::optional<std::vector<std::uint32_t>> ToWorte() const;
    std::int32_t Width() const noexcept;
    std::int32_t Height() const noexcept;

    struct Zustand;

   private:
    friend class JpegDecoder;
    explicit JpegFrame(std::unique_ptr<Zustand> zustand);
    std::unique_ptr<Zustand> zustand_;
  };

  static bool IsJpeg(std::span<const std::uint8_t> bytes) noexcept;
  static JpegFrame ParseFrame(std::span<const std::uint8_t> bytes);
  static DecodedImage Decode(std::span<const std::uint8_t> bytes) { return ParseFrame(bytes).ToImage(); }
};

}  // namespace velmor::graphics
