// Aufbau: format (16 Bit, nur 1), variationRegionListOffset (32 Bit bei +2), itemVariationDataCount
// (+6) und die Datenoffsets ab +8, alle relativ zum Speicher. Regionsliste: axisCount, regionCount,
// je Region und Achse start, peak, end als F2Dot14. ItemVariationData: itemCount, wordDeltaCount
// (Bit 0x8000: lange Wörter, die unteren 15 Bit zählen die breiten Spalten), regionIndexCount, die
// Regionsindizes und itemCount Zeilen. DeltaSetIndexMap: format, entryFormat, mapCount (16 Bit
// für Format 0, sonst 32), Einträge zu ((entryFormat >> 4) & 3) + 1 Bytes.

#include "fonts/ItemVariationStore.h"

#include <algorithm>
#include <string>

#include "fonts/TabellenLeser.h"

namespace velmor::fonts {

// indexMapOffset counts from the start of bytes, not from the store. One reader serves regions,
// data blocks and map, so all of them draw on the same budget. An exception leaves the caller
// without a partial store.
ItemVariationStore ItemVariationStore::Parse(ByteSpan bytes, std::int64_t storeOffset,
                                             std::int64_t indexMapOffset) {
  TabellenLeser leser(bytes, kMaxEintraege);
  const int format = leser.U16(storeOffset);
  if (format != 1)
    throw base::FormatFehler("ItemVariationStore: unbekanntes Format " + std::to_string(format) + ".");
  ItemVariationStore speicher;
  const std::int64_t regionen = storeOffset + std::int64_t{leser.U32(storeOffset + 2)};
  const int datenAnzahl = leser.U16(storeOffset + 6);
  const int achsen = leser.U16(regionen);
  const int regionAnzahl = leser.U16(regionen + 2);
  // Budget and extent are checked before memory is reserved for the regions. An axis takes 6
  // bytes, so 2 axes and 3 regions need 36 bytes after the 4-byte list header.
  leser.Verbrauche(std::int64_t{achsen} * regionAnzahl);
  leser.Pruefe(regionen + 4, 6 * std::int64_t{achsen} * regionAnzahl);
  speicher.Regions.reserve(static_cast<std::size_t>(regionAnzahl));
  for (int r = 0; r < regionAnzahl; ++r) {
    Region region;
    region.reserve(static_cast<std::size_t>(achsen));
    for (int a = 0; a < achsen; ++a) {
      const std::int64_t p = regionen + 4 + 6 * (std::int64_t{r} * achsen + a);
      region.push_back({leser.F2Dot14(p), leser.F2Dot14(p + 2), leser.F2Dot14(p + 4)});
    }
    speicher.Regions.push_back(std::move(region));
  }
  // Several offsets may name the same block. It is then read and stored again, and LiesDaten
  // charges it anew, at least 1 even for an empty block.
  for (int d = 0; d < datenAnzahl; ++d)
    speicher.Data.push_back(LiesDaten(
        leser, storeOffset + std::int64_t{leser.U32(storeOffset + 8 + 4 * static_cast<std::int64_t>(d))}));
  if (indexMapOffset > 0)
    speicher.IndexMap = LiesAbbildung(leser, indexMapOffset);
  return speicher;
}

ItemVariationStore::ItemVariationData ItemVariationStore::LiesDaten(TabellenLeser& leser,
                                                                    std::int64_t offset) {
  const int eintraege = leser.U16(offset);
  const int woerter = leser.U16(offset + 2);
  const int spalten = leser.U16(offset + 4);
  const bool lang = (woerter & 0x8000) != 0;
  // The clamp keeps spalten - breit from going negative when the table claims more wide columns
  // than it has. For 3 columns, 0x0001 gives a row of 2 + 1 + 1 = 4 bytes, and 0x8001 gives 4 + 2
  // + 2 = 8.
  const int breit = std::min(woerter & 0x7FFF, spalten);
  const int breitGroesse = lang ? 4 : 2, schmalGroesse = lang ? 2 : 1;
  const std::int64_t zeile =
      std::int64_t{breit} * breitGroesse + std::int64_t{spalten - breit} * schmalGroesse;
  ItemVariationData daten;
  leser.Verbrauche(1 + spalten);
  for (int s = 0; s < spalten; ++s)
    daten.RegionIndexes.push_back(leser.U16(offset + 6 + 2 * static_cast<std::int64_t>(s)));
  const std::int64_t zeilen = offset + 6 + 2 * std::int64_t{spalten};
  // The extra 1 per row matters when there are no columns: such rows take no bytes, so Pruefe
  // cannot limit them, yet each one still costs a vector.
  leser.Verbrauche(std::int64_t{eintraege} * (1 + spalten));
  leser.Pruefe(zeilen, zeile * eintraege);
  daten.Deltas.reserve(static_cast<std::size_t>(eintraege));
  for (int e = 0; e < eintraege; ++e) {
    std::vector<int> werte;
    werte.reserve(static_cast<std::size_t>(spalten));
    std::int64_t p = zeilen + zeile * e;
    for (int s = 0; s < spalten; ++s) {
      if (s < breit) {
        werte.push_back(lang ? leser.S32(p) : leser.S16(p));
        p += breitGroesse;
      } else {
        // U8 delivers an unsigned value, so the cast restores the sign: 0xFF becomes -1.
        werte.push_back(lang ? leser.S16(p) : static_cast<std::int8_t>(leser.U8(p)));
        p += schmalGroesse;
      }
    }
    daten.Deltas.push_back(std::move(werte));
  }
  return daten;
}

std::vector<std::pair<int, int>> ItemVariationStore::LiesAbbildung(TabellenLeser& leser,
                                                                   std::int64_t offset) {
  const int format = leser.U8(offset);
  const int eintragsFormat = leser.U8(offset + 1);
  const std::int64_t anzahl = format == 0 ? leser.U16(offset + 2) : std::int64_t{leser.U32(offset + 2)};
  const std::int64_t anfang = offset + (format == 0 ? 4 : 6);
  // With entryFormat 0x13 an entry has 2 bytes and 4 inner bits, so 0x0025 splits into outer 2 and
  // inner 5. innenBits lies between 1 and 16, so the shifts stay valid and the outer part fits an
  // int.
  const int groesse = ((eintragsFormat >> 4) & 3) + 1;
  const int innenBits = (eintragsFormat & 0x0F) + 1;
  // The count may have 32 bits, so it must pass the budget and the extent check before reserve
  // uses it.
  leser.Verbrauche(anzahl);
  leser.Pruefe(anfang, anzahl * groesse);
  std::vector<std::pair<int, int>> abbildung;
  abbildung.reserve(static_cast<std::size_t>(anzahl));
  for (std::int64_t i = 0; i < anzahl; ++i) {
    std::uint32_t eintrag = 0;
    for (int b = 0; b < groesse; ++b)
      eintrag = (eintrag << 8) | static_cast<std::uint32_t>(leser.U8(anfang + i * groesse + b));
    abbildung.push_back({static_cast<int>(eintrag >> innenBits),
                         static_cast<int>(eintrag & ((std::uint32_t{1} << innenBits) - 1))});
  }
  return abbildung;
}

// Reads one block on its own with a fresh budget, whereas Parse spreads a single budget over all
// blocks. The same holds for ReadDeltaSetIndexMap.
ItemVariationStore::ItemVariationData ItemVariationStore::ReadItemVariationData(ByteSpan bytes,
                                                                                std::int64_t offset) {
  TabellenLeser leser(bytes, kMaxEintraege);
  return LiesDaten(leser, offset);
}

std::vector<std::pair<int, int>> ItemVariationStore::ReadDeltaSetIndexMap(ByteSpan bytes,
                                                                          std::int64_t offset) {
  TabellenLeser leser(bytes, kMaxEintraege);
  return LiesAbbildung(leser, offset);
}

double ItemVariationStore::Delta(std::uint32_t index, std::span<const double> coords) const noexcept {
  // This test has to come before the map lookup, which would otherwise clamp the value to the last
  // entry and return that entry's delta.
  if (index == 0xFFFFFFFFu)
    return 0;
  std::int64_t aussen = index >> 16, innen = index & 0xFFFF;
  if (IndexMap) {
    if (IndexMap->empty())
      return 0;
    // The map is addressed with the whole 32-bit index, not with its halves. An index past the end
    // uses the last entry: with 3 entries, index 7 reads entry 2.
    const auto& [o, i] = (*IndexMap)[std::min<std::size_t>(index, IndexMap->size() - 1)];
    aussen = o;
    innen = i;
  }
  if (aussen >= static_cast<std::int64_t>(Data.size()))
    return 0;
  const ItemVariationData& daten = Data[static_cast<std::size_t>(aussen)];
  if (innen >= static_cast<std::int64_t>(daten.Deltas.size()))
    return 0;
  const std::vector<int>& zeile = daten.Deltas[static_cast<std::size_t>(innen)];
  double summe = 0;
  // Column s belongs to region RegionIndexes[s]. A column naming an unknown region adds nothing.
  // Deltas 10 and -4 with scalars 0.5 and 1 give 5 - 4 = 1.
  for (std::size_t s = 0; s < zeile.size() && s < daten.RegionIndexes.size(); ++s) {
    const std::size_t region = static_cast<std::size_t>(daten.RegionIndexes[s]);
    if (region < Regions.size())
      summe += zeile[s] * SupportScalar(Regions[region], coords);
  }
  return summe;
}

// Multiplies one factor per axis, so a single axis outside its range makes the whole region 0. A
// region without axes yields 1.
double ItemVariationStore::SupportScalar(const Region& region, std::span<const double> coords) noexcept {
  double skalar = 1;
  for (std::size_t a = 0; a < region.size(); ++a) {
    const RegionAxis& r = region[a];
    // Such an axis has no influence and counts as factor 1: its peak is at the default, its values
    // are out of order, or its range spans both signs.
    if (r.Peak == 0 || r.Start > r.Peak || r.Peak > r.End || (r.Start < 0 && r.End > 0))
      continue;
    const double v = a < coords.size() ? coords[a] : 0;
    // The peak is tested before the borders because it may coincide with one: for start 0, peak 1,
    // end 1, the coordinate 1 must give 1, but the next test would return 0.
    if (v == r.Peak)
      continue;
    if (v <= r.Start || v >= r.End)
      return 0;
    // For 0, 0.5, 1 the coordinate 0.75 gives 0.25 / 0.5 = 0.5. Neither divisor can be 0, since v
    // lies strictly between the peak and the border used.
    skalar *= v < r.Peak ? (v - r.Start) / (r.Peak - r.Start) : (r.End - v) / (r.End - r.Peak);
  }
  return skalar;
}

std::ostream& operator<<(std::ostream& aus, const ItemVariationStore::ItemVariationData& d) {
  aus << "ItemVariationData { RegionIndexes = ";
  SchreibeFolge(aus, d.RegionIndexes);
  aus << ", Deltas = [";
  for (std::size_t i = 0; i < d.Deltas.size(); ++i) {
    aus << (i ? ", " : "");
    SchreibeFolge(aus, d.Deltas[i]);
  }
  return aus << "] }";
}

}  // namespace velmor::fonts
