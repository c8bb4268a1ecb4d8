#pragma once

// Der OpenType-Variationsspeicher (ItemVariationStore, Format 1) mit optionaler
// DeltaSetIndexMap: Regionen, Deltazeilen und das interpolierte Delta eines Variationsindex an
// normalisierten Achsenkoordinaten. Hält nach Parse keinen Verweis auf die Bytes.
//
// Parse zählt Regionsachsen, Zeilen, Deltas und Abbildungseinträge gegen kMaxEintraege: Teiltabellen
// dürfen mehrfach genannt werden, und ohne Grenze verlangte ein kleiner Speicher beliebig viel
// Speicher. Ist das Budget verbraucht, endet das Lesen wie an einem Zugriff jenseits der Bytes.

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"

namespace velmor::fonts {

class TabellenLeser;

class ItemVariationStore {
 public:
  static constexpr std::int64_t kMaxEintraege = 4'000'000;

  struct RegionAxis {
    double Start = 0, Peak = 0, End = 0;
    bool operator==(const RegionAxis&) const = default;
  };
  using Region = std::vector<RegionAxis>;  // ein Tripel je Achse

  struct ItemVariationData {
    std::vector<int> RegionIndexes;        // einer je Deltaspalte
    std::vector<std::vector<int>> Deltas;  // je Eintrag ein Wert je Spalte
    bool operator==(const ItemVariationData&) const = default;
  };

  // FormatFehler "ItemVariationStore: unbekanntes Format {n}." für ein anderes Format als 1;
  // LesenBeendet für Daten jenseits der Bytes. indexMapOffset 0 oder darunter: keine Abbildung.
  static ItemVariationStore Parse(ByteSpan bytes, std::int64_t storeOffset, std::int64_t indexMapOffset);
  static ItemVariationData ReadItemVariationData(ByteSpan bytes, std::int64_t offset);
  static std::vector<std::pair<int, int>> ReadDeltaSetIndexMap(ByteSpan bytes, std::int64_t offset);

  // 0 für 0xFFFFFFFF und für Indizes ausserhalb der Daten.
  double Delta(std::uint32_t index, std::span<const double> coords) const noexcept;
  static double SupportScalar(const Region& region, std::span<const double> coords) noexcept;

  std::vector<Region> Regions;
  std::vector<ItemVariationData> Data;
  std::optional<std::vector<std::pair<int, int>>> IndexMap;  // (Outer, Inner)

 private:
  static ItemVariationData LiesDaten(TabellenLeser& leser, std::int64_t offset);
  static std::vector<std::pair<int, int>> LiesAbbildung(TabellenLeser& leser, std::int64_t offset);
};

std::ostream& operator<<(std::ostream& aus, const ItemVariationStore::ItemVariationData& d);

}  // namespace velmor::fonts
