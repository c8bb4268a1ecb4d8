#pragma once

// Schriftsammlungen (.ttc, .otc): mehrere sfnt-Schriften, die sich Tabellen teilen. ParseFont liest
// eine Schrift an Ort und Stelle: ihre Tabellen bleiben Ausschnitte der geteilten Sammlung, geprüft
// wie beim Herauslösen. ExtractFont schreibt sie mit SfntWriter als eigenständige Datei.

#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

class TrueTypeCollection {
 public:
  static constexpr std::uint32_t kMaxSchriften = 4096;
  static constexpr std::uint32_t kMaxTabellen = 4096;

  static bool IsCollection(ByteSpan bytes) noexcept;
  // Wirft FormatFehler ("TTC: …").
  static int FontCount(ByteSpan bytes);
  static std::vector<std::uint8_t> ExtractFont(ByteSpan bytes, int index);
  // Für eine Sammlung die Schrift index, sonst (index 0) die Datei selbst. Die erste Form kopiert die
  // Bytes, die zweite teilt sie mit allen Schriften der Sammlung.
  static std::shared_ptr<const TrueTypeFont> ParseFont(ByteSpan bytes, int index);
  static std::shared_ptr<const TrueTypeFont> ParseFont(std::shared_ptr<const std::vector<std::uint8_t>> datei,
                                                       int index);
};

}  // namespace velmor::fonts
