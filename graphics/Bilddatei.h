#pragma once

// Der einzige Weg von kodierten Bildern zu Pixeln: erkennt PNG und JPEG am Inhalt, dekodiert und
// macht daraus eine vormultiplizierte BitmapSource mit 96 DPI. Dateien gehen durch den
// gemeinsamen Bildcache (256 MiB), so dass dieselbe Datei an vielen Stellen einmal dekodiert wird.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "graphics/Bildcache.h"
#include "graphics/BitmapSource.h"
#include "graphics/JpegDecoder.h"
#include "graphics/RgbaImage.h"

namespace velmor::graphics {

class Bilddatei {
 public:
  static constexpr std::int64_t kDateiMax = 268435456;
  static constexpr std::int64_t kCacheBudget = 268435456;

  static Bildcache& GemeinsamerCache();

  static std::shared_ptr<const BitmapSource> Lade(const std::filesystem::path& pfad);
  static std::shared_ptr<const BitmapSource> Lade(const std::filesystem::path& pfad, Bildcache& cache,
                                                  std::int64_t maxBytes);
  // Dekodiert Bytes aus dem Speicher, ohne Cache.
  static std::shared_ptr<const BitmapSource> Dekodiere(std::span<const std::uint8_t> bytes);

  static std::shared_ptr<const BitmapSource> AusRgba(const RgbaImage& bild);
  static std::shared_ptr<const BitmapSource> AusJpeg(const DecodedImage& bild);
};

}  // namespace velmor::graphics
