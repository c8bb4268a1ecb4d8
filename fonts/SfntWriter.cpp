/*
 * Builds an sfnt font file in one growing byte vector: the size is checked first, tables are
 * appended in tag order behind a zeroed header area, and header and directory are written over
 * that area once offsets and checksums are known. The file checksum goes into the head table last,
 * because it covers the finished header. Directory offsets are 32 bits wide, and the size check up
 * front is what keeps the narrowing casts lossless.
 */
#include "fonts/SfntWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

#include "base/Fehler.h"

namespace velmor::fonts {

namespace {

constexpr std::uint32_t kPruefsummenZiel = 0xB1B0AFBA;
constexpr std::size_t kKopfGroesse = 12;
constexpr std::size_t kEintragGroesse = 16;
constexpr std::size_t kHeadKorrektur = 8;

// Next multiple of 4: 5 becomes 8, while 0 and 8 stay as they are.
std::size_t Aufgerundet(std::size_t n) {
  return (n + 3) & ~std::size_t{3};
}

}  // namespace

std::uint32_t SfntWriter::Checksum(ByteSpan bytes, std::size_t start, std::size_t length) {
  // Testing start first keeps bytes.size() - start from wrapping below zero.
  if (start > bytes.size() || length > bytes.size() - start)
    throw base::ArgumentBereichFehler("length", std::to_string(length));
  const std::uint8_t* p = bytes.data() + start;
  // Acht Bytes je Schritt: ein Laden, ein Umordnen, zwei Wörter.
  std::uint64_t summe = 0;
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    // The words are big-endian, so a little-endian host has to swap the loaded bytes. Carries
    // gather in the upper half of the 64-bit sum and drop out in the final cast, which equals
    // adding modulo 2^32.
    w = __builtin_bswap64(w);
    summe += (w >> 32) + (w & 0xFFFFFFFFu);
  }
  // Up to seven bytes remain, and zeros complete them to two words. Bytes 01 02 03 04 05 give
  // 0x01020304 + 0x05000000 = 0x06020304.
  std::uint8_t rest[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::copy(p + i, p + length, rest);
  summe += LeseU32(rest) + LeseU32(rest + 4);
  return static_cast<std::uint32_t>(summe);
}

SfntWriter::SearchParams SfntWriter::Search(std::uint32_t tableCount) noexcept {
  SearchParams s;
  if (tableCount == 0)
    return s;
  std::uint32_t potenz = 1;
  std::uint16_t log = 0;
  // Ten tables: potenz ends at 8 and log at 3, so the range is 128 and the shift 160 - 128 = 32.
  while (potenz * 2 <= tableCount) {
    potenz *= 2;
    ++log;
  }
  s.SearchRange = static_cast<std::uint16_t>(16 * potenz);
  s.EntrySelector = log;
  s.RangeShift = static_cast<std::uint16_t>(16 * tableCount - 16 * potenz);
  return s;
}

// Writes in place: ziel must already have room for 12 bytes plus 16 per entry. The entries keep
// the order given, so the caller sorts them.
void SfntWriter::WriteHeader(std::uint8_t* ziel, std::uint32_t sfntVersion,
                             std::span<const DirectoryEntry> eintraege) {
  const auto n = static_cast<std::uint32_t>(eintraege.size());
  const SearchParams s = Search(n);
  SchreibeU32(ziel, sfntVersion);
  SchreibeU16(ziel + 4, n);
  SchreibeU16(ziel + 6, s.SearchRange);
  SchreibeU16(ziel + 8, s.EntrySelector);
  SchreibeU16(ziel + 10, s.RangeShift);
  std::uint8_t* p = ziel + kKopfGroesse;
  for (const DirectoryEntry& e : eintraege) {
    std::copy(e.Tag, e.Tag + 4, p);
    SchreibeU32(p + 4, e.Checksum);
    SchreibeU32(p + 8, e.Offset);
    SchreibeU32(p + 12, e.Length);
    p += kEintragGroesse;
  }
}

std::size_t SfntWriter::PruefeGroesse(std::span<const SfntTable> tables) {
  if (tables.size() > std::numeric_limits<std::uint16_t>::max())
    throw base::ArgumentBereichFehler("tables", std::to_string(tables.size()));
  // Two tables of 5 and 8 bytes make 12 + 32 + 8 + 8 = 60.
  std::size_t groesse = kKopfGroesse + kEintragGroesse * tables.size();
  for (const SfntTable& t : tables) {
    groesse += Aufgerundet(t.Data.size());
    if (groesse > std::numeric_limits<std::uint32_t>::max())
      throw base::ArgumentFehler("Die sfnt-Datei würde 4 GiB überschreiten.", "tables");
  }
  return groesse;
}

std::vector<std::uint8_t> SfntWriter::Write(std::uint32_t sfntVersion, std::span<const SfntTable> tables) {
  const std::size_t groesse = PruefeGroesse(tables);
  std::vector<std::size_t> reihe(tables.size());
  std::iota(reihe.begin(), reihe.end(), std::size_t{0});
  // Byteweise Ordnung der auf vier Zeichen gebrachten Namen; gleiche bleiben in Eingabefolge.
  std::vector<DirectoryEntry> eintraege(tables.size());
  for (std::size_t i = 0; i < tables.size(); ++i) {
    for (std::size_t k = 0; k < 4; ++k)
      eintraege[i].Tag[k] =
          k < tables[i].Tag.size() ? static_cast<std::uint8_t>(tables[i].Tag[k]) : std::uint8_t{' '};
  }
  // Only indices are sorted, the tables stay put. Capitals come first in byte order: "OS/2"
  // precedes "cmap".
  std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t a, std::size_t b) {
    return std::lexicographical_compare(eintraege[a].Tag, eintraege[a].Tag + 4, eintraege[b].Tag,
                                        eintraege[b].Tag + 4);
  });

  // In Reihenfolge angehängt statt vorab genullt: die Tabellen liegen lückenlos hintereinander.
  std::vector<std::uint8_t> datei;
  datei.reserve(groesse);
  datei.resize(kKopfGroesse + kEintragGroesse * tables.size(), 0);
  std::vector<DirectoryEntry> geordnet;
  geordnet.reserve(tables.size());
  std::size_t stelle = kKopfGroesse + kEintragGroesse * tables.size();
  std::int64_t headStelle = -1;
  for (std::size_t i : reihe) {
    const SfntTable& t = tables[i];
    datei.insert(datei.end(), t.Data.begin(), t.Data.end());
    datei.resize(stelle + Aufgerundet(t.Data.size()), 0);
    DirectoryEntry e = eintraege[i];
    const bool istHead = std::equal(e.Tag, e.Tag + 4, "head");
    if (istHead && t.Data.size() >= 12) {
      // The correction field must be zero while checksums are formed; only the copy in datei is
      // changed. Bytes 8 to 11 are written, hence the minimum of 12.
      SchreibeU32(datei.data() + stelle + kHeadKorrektur, 0);
      headStelle = static_cast<std::int64_t>(stelle);
    }
    e.Offset = static_cast<std::uint32_t>(stelle);
    e.Length = static_cast<std::uint32_t>(t.Data.size());
    // Taken from datei, not from t.Data, whose head field may still hold another correction.
    e.Checksum = Checksum(datei, stelle, t.Data.size());
    geordnet.push_back(e);
    stelle += Aufgerundet(t.Data.size());
  }
  WriteHeader(datei.data(), sfntVersion, geordnet);
  if (headStelle >= 0) {
    // Die Tabellen liegen ausgerichtet: die Summe der Datei ist Kopf plus Tabellensummen.
    std::uint32_t summe = Checksum(datei, 0, kKopfGroesse + kEintragGroesse * tables.size());
    for (const DirectoryEntry& e : geordnet)
      summe += e.Checksum;
    // Unsigned wrap-around is intended: with this value stored, the words of the whole file add up
    // to kPruefsummenZiel. The directory keeps the head checksum formed with the zeroed field.
    const std::uint32_t korrektur = kPruefsummenZiel - summe;
    SchreibeU32(datei.data() + headStelle + kHeadKorrektur, korrektur);
  }
  return datei;
}

}  // namespace velmor::fonts
