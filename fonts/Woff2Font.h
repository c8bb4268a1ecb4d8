#pragma once

// WOFF 2.0: alle Tabellen einer sfnt-Schrift in einem Brotli-Strom, glyf und loca in der
// verdichteten Form, hmtx wahlweise ohne die aus glyf ableitbaren linken Ränder. Entpackt wird
// in Schritten von 64 KiB bis höchstens 128 MiB; eine umgeformte hmtx wird wiederhergestellt,
// nie unverändert übernommen (sie ergäbe falsche Vorschübe).

#include <cstdint>
#include <string>
#include <vector>

#include "fonts/Bytes.h"

namespace velmor::fonts {

class Woff2Font {
 public:
  static constexpr std::uint32_t kMaxTabellen = 4096;
  static constexpr std::uint64_t kMaxGroesse = 134217728;  // 128 MiB, entpackt wie ausgegeben
  static constexpr std::size_t kSchritt = 65536;

  // Eine Tabelle des WOFF2-Verzeichnisses.
  struct Entry {
    std::string Tag;
    std::vector<std::uint8_t> Data;
    std::uint32_t OrigLength = 0;
    std::uint32_t StreamLength = 0;
    std::uint8_t Flags = 0;
    bool Transformed = false;
  };

  static bool IsWoff2(ByteSpan bytes) noexcept;
  // Wirft FormatFehler mit der Meldung des Fehlers; jeder andere Fehler beim Entpacken wird zu
  // "WOFF2: fehlerhafter Aufbau.".
  static std::vector<std::uint8_t> Unpack(ByteSpan bytes);

  // UIntBase128 ab pos; rückt pos dahinter.
  static std::uint32_t ReadBase128(ByteSpan bytes, std::size_t& pos);
  // Der Name der bekannten Tabelle 0 bis 62.
  static const char* KnownTag(int index) noexcept;

  // Die hmtx-Tabelle aus ihrer umgeformten Form und der wiederhergestellten glyf/loca.
  static std::vector<std::uint8_t> RebuildHmtx(ByteSpan transformed, int glyphCount, int numberOfHMetrics,
                                               ByteSpan glyf, ByteSpan loca, int indexFormat);
};

}  // namespace velmor::fonts
