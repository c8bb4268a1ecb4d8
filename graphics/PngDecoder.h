#pragma once

// PNG nach dem Standard: alle fünf Farbtypen mit jeder erlaubten Bittiefe, Palette mit
// Transparenz, Transparenzschlüssel, Adam7 und alle Zeilenfilter. 16-Bit-Werte behalten ihr
// höherwertiges Byte. Prüfsummen werden nicht gelesen, Chunks außer IHDR, PLTE, tRNS, IDAT und
// IEND übergangen. Grenzen: 64 Millionen Pixel, 64 MiB IDAT, 128 MiB entpackte Daten.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graphics/RgbaImage.h"

namespace velmor::graphics {

struct PngChunks {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  int BitDepth = 0;
  int ColorType = 0;
  bool Interlaced = false;
  std::optional<std::vector<std::uint8_t>> Palette;
  std::optional<std::vector<std::uint8_t>> Transparency;
  std::vector<std::uint8_t> Idat;

  int Channels() const noexcept { return ColorType == 2 ? 3 : ColorType == 4 ? 2 : ColorType == 6 ? 4 : 1; }
};

// Ein Bild als vormultiplizierte Pixelwörter (Alpha in Bit 24-31, dann Rot, Grün, Blau, jeder Kanal
// (c · a + 127) / 255), wie BitmapSource sie hält.
struct PngWorte {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint32_t> Pixel;
};

class PngDecoder {
 public:
  static constexpr std::int64_t kPixelMax = 64000000;
  static constexpr std::int64_t kIdatMax = 67108864;
  static constexpr std::int64_t kEntpacktMax = 134217728;

  static bool IsPng(std::span<const std::uint8_t> bytes) noexcept;
  static RgbaImage Decode(std::span<const std::uint8_t> bytes);
  // Dasselbe Bild gleich als vormultiplizierte Wörter, mit denselben Fehlern. RGBA und RGB mit 8 Bit
  // ohne Interlace (RGB ohne Transparenzschlüssel) gehen ohne den Umweg über RGBA-Bytes: RGBA wird an
  // Ort und Stelle entpackt, entfiltert und Zeile für Zeile in Wörter verwandelt.
  static PngWorte DecodeVormultipliziert(std::span<const std::uint8_t> bytes);

  static PngChunks ReadChunks(std::span<const std::uint8_t> bytes);

 private:
  static RgbaImage DecodeChunks(const PngChunks& k);
};

}  // namespace velmor::graphics
