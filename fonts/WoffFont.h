#pragma once

// WOFF 1.0: eine sfnt-Schrift, deren Tabellen einzeln mit zlib gepackt sind. Entpackt wird in einen
// Puffer der endgültigen Größe; Kopf, Metadaten und private Daten des WOFF-Kopfs werden nicht
// gelesen, die Prüfsummen der Tabellen so übernommen, wie sie gespeichert sind.

#include <cstdint>
#include <vector>

#include "fonts/Bytes.h"

namespace velmor::fonts {

class WoffFont {
 public:
  static constexpr std::uint32_t kMaxTabellen = 4096;
  static constexpr std::uint64_t kMaxSfntGroesse = 134217728;  // 128 MiB

  static bool IsWoff(ByteSpan bytes) noexcept;
  // Wirft FormatFehler mit der Meldung des Fehlers.
  static std::vector<std::uint8_t> Unpack(ByteSpan bytes);
};

}  // namespace velmor::fonts
