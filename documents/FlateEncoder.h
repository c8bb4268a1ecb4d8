#pragma once

// Flate-Kompression der Ströme, die der PDF-Schreiber selbst erzeugt: zlib-Format mit Kopf und
// Adler-32, zlibs Vorgabestufe, 15-Bit-Fenster und Vorgabestrategie.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "documents/PdfObjekte.h"

namespace velmor::documents {

class Zlib {
 public:
  Zlib() = delete;
  static std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> daten);
  // Hängt die komprimierten Bytes an ziel an (ohne Zwischenpuffer).
  static void DeflateAn(std::span<const std::uint8_t> daten, std::vector<std::uint8_t>& ziel);
};

class FlateEncoder {
 public:
  FlateEncoder() = delete;
  // Ein neuer Strom aus einer Kopie des Wörterbuchs; trägt das Wörterbuch schon einen Filter,
  // bleiben die Daten, wie sie sind. Kein Wörterbuch ist ein ArgumentNullFehler („baseDictionary“).
  static std::shared_ptr<PdfStream> CompressStream(const PdfDictionary* baseDictionary, PdfBytes daten);
};

}  // namespace velmor::documents
