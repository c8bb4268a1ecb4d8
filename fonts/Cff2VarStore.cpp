/*
 * Reads the region list and the per-data region indices of a CFF2 variation store, then turns
 * coordinates into blend scalars. Parse walks from the store header to the regions and from there
 * to the index lists, passing through Stelle before it reads a block. ComputeScalars needs only
 * the two filled vectors, not the table bytes.
 */
#include "fonts/Cff2VarStore.h"

#include <string>

#include "base/Fehler.h"

namespace velmor::fonts {

namespace {

// Callers state the full byte count up front, because the reads through the returned pointer are
// not checked again.
const std::uint8_t* Stelle(ByteSpan t, std::int64_t pos, std::int64_t anzahl) {
  if (!LiegtInnen(t, pos, anzahl))
    throw base::ArgumentBereichFehler("CFF2: VariationStore jenseits der Tabelle.", "position",
                                      std::to_string(pos));
  return t.data() + pos;
}

}  // namespace

Cff2VarStore Cff2VarStore::Parse(ByteSpan t, std::int64_t offset) {
  // Vor dem ItemVariationStore steht eine unbenutzte Länge; seine Offsets zählen ab seinem Anfang.
  const std::int64_t store = offset + 2;
  const int format = LeseU16(Stelle(t, store, 2));
  if (format != 1)
    throw base::FormatFehler("CFF2: unbekanntes ItemVariationStore-Format " + std::to_string(format) + ".");
  const std::uint8_t* kopf = Stelle(t, store, 8);
  const std::int64_t regionen = store + LeseU32(kopf + 2);
  const int datenAnzahl = LeseU16(kopf + 6);

  Cff2VarStore s;
  const std::uint8_t* rl = Stelle(t, regionen, 4);
  const int achsen = LeseU16(rl);
  const int anzahl = LeseU16(rl + 2);
  const std::uint8_t* r = Stelle(t, regionen + 4, static_cast<std::int64_t>(anzahl) * achsen * 6);
  s.Regions.resize(static_cast<std::size_t>(anzahl));
  for (auto& region : s.Regions) {
    region.resize(static_cast<std::size_t>(achsen));
    for (auto& a : region) {
      // Signed 2.14 fixed point: a raw 16384 becomes 1.0 and -8192 becomes -0.5.
      a = {LeseS16(r) / 16384.0, LeseS16(r + 2) / 16384.0, LeseS16(r + 4) / 16384.0};
      r += 6;
    }
  }

  // The default single empty list goes only when real lists follow, so the vector never ends up
  // empty.
  if (datenAnzahl > 0)
    s.RegionIndexLists.clear();
  const std::uint8_t* offsets = Stelle(t, store + 8, static_cast<std::int64_t>(datenAnzahl) * 4);
  for (int i = 0; i < datenAnzahl; ++i) {
    const std::int64_t d = store + LeseU32(offsets + 4 * i);
    // Skips two 16-bit fields in front of the region count.
    const int n = LeseU16(Stelle(t, d + 4, 2));
    const std::uint8_t* idx = Stelle(t, d + 6, static_cast<std::int64_t>(n) * 2);
    auto& liste = s.RegionIndexLists.emplace_back(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
      liste[static_cast<std::size_t>(j)] = LeseU16(idx + 2 * j);
  }
  return s;
}

std::vector<std::vector<double>> Cff2VarStore::ComputeScalars(std::span<const double> coords) const {
  std::vector<std::vector<double>> ergebnis;
  ergebnis.reserve(RegionIndexLists.size());
  for (const auto& liste : RegionIndexLists) {
    auto& skalare = ergebnis.emplace_back(liste.size(), 0.0);
    // An index without a region keeps scalar 0, so position j still matches entry j of the list.
    for (std::size_t j = 0; j < liste.size(); ++j)
      if (liste[j] >= 0 && static_cast<std::size_t>(liste[j]) < Regions.size())
        skalare[j] = SupportScalar(Regions[static_cast<std::size_t>(liste[j])], coords);
  }
  return ergebnis;
}

}  // namespace velmor::fonts
