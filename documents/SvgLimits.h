#pragma once

// Die Grenzen der ganzen SVG-Kette, gegen feindliche Dateien: Zeichen des Dokuments, Tiefe und Zahl
// der Elemente (Laden), Segmente eines Pfads, verschachtelte use-Verweise, gezeichnete Elemente und
// die Arbeit beim Zuordnen der Stilregeln (geprüfte Verbindungen und gemerkte Ergebnisse).

#include <cstdint>

namespace velmor::documents {

struct SvgLimits {
  std::int64_t MaxCharacters = 64 * 1024 * 1024;
  std::int32_t MaxDepth = 100;
  std::int32_t MaxElements = 100000;
  std::int32_t MaxPathSegments = 200000;
  std::int32_t MaxUseDepth = 10;
  std::int32_t MaxDrawnElements = 200000;
  std::int64_t MaxSelectorWork = 20'000'000;
};

}  // namespace velmor::documents
