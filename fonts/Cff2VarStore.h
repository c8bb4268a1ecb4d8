#pragma once

// Der Variationsspeicher einer CFF2-Tabelle, so weit die Zeichenfolgen ihn brauchen: die Regionen
// und je ItemVariationData die Liste ihrer Regionen. Die Deltas selbst stehen in CFF2 als
// Operanden von blend in den Zeichenfolgen, sie werden hier nicht gelesen.

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/ItemVariationStore.h"

namespace velmor::fonts {

class Cff2VarStore {
 public:
  // Die Regionen sind die des allgemeinen Variationsspeichers: ein Tripel je Achse.
  using RegionAxis = ItemVariationStore::RegionAxis;
  using Region = ItemVariationStore::Region;

  std::vector<Region> Regions;
  // Nie leer: ein Speicher ohne ItemVariationData hat eine leere Liste.
  std::vector<std::vector<std::int32_t>> RegionIndexLists{{}};

  static Cff2VarStore Empty() { return {}; }
  // offset ist der Wert von VariationStore (24) im Top DICT. Wirft FormatFehler für ein fremdes
  // Format und ArgumentBereichFehler für Lesen jenseits der Tabelle.
  static Cff2VarStore Parse(ByteSpan table, std::int64_t offset);

  // Je Regionenliste die Skalare ihrer Regionen an den normalisierten Koordinaten.
  std::vector<std::vector<double>> ComputeScalars(std::span<const double> coords) const;
  static double SupportScalar(const Region& region, std::span<const double> coords) noexcept {
    return ItemVariationStore::SupportScalar(region, coords);
  }

  friend bool operator==(const Cff2VarStore&, const Cff2VarStore&) = default;
};

}  // namespace velmor::fonts
