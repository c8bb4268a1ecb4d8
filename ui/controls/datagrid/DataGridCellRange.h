#pragma once

// Ein rechteckiger Zellbereich des Gitters: Zeilen der gezeigten Quelle und Anzeigestellen der
// Spalten, jeweils von einschliesslich bis ausschliesslich.

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace velmor::ui {

struct DataGridCellRange {
  std::int32_t VonZeile = 0;
  std::int32_t BisZeile = 0;
  std::int32_t VonStelle = 0;
  std::int32_t BisStelle = 0;

  // Der Bereich zwischen zwei Eckzellen, beide eingeschlossen.
  static DataGridCellRange Aus(std::int32_t zeileA, std::int32_t stelleA, std::int32_t zeileB,
                               std::int32_t stelleB) noexcept {
    return {std::min(zeileA, zeileB), std::max(zeileA, zeileB) + 1, std::min(stelleA, stelleB),
            std::max(stelleA, stelleB) + 1};
  }
  bool Enthaelt(std::int32_t zeile, std::int32_t stelle) const noexcept {
    return zeile >= VonZeile && zeile < BisZeile && stelle >= VonStelle && stelle < BisStelle;
  }
  friend bool operator==(const DataGridCellRange&, const DataGridCellRange&) = default;
};

std::string Druckform(const DataGridCellRange& b);
std::ostream& operator<<(std::ostream& aus, const DataGridCellRange& b);

}  // namespace velmor::ui
