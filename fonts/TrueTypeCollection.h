#pragma once

// Schriftsammlungen (.ttc, .otc): mehrere sfnt-Schriften, die sich Tabellen teilen. Eine Schrift
// wird herausgelöst, indem ihre Tabellen mit SfntWriter als eigenständige Datei geschrieben
// werden; TrueTypeFont::Parse liest danach eine gewöhnliche Schrift.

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
  // Für eine Sammlung die Schrift index, sonst (index 0) die Datei selbst.
  static std::shared_ptr<const TrueTypeFont> ParseFont(ByteSpan bytes, int index);
};

}  // namespace velmor::fonts
