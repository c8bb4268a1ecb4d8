/*
 * Unpacks a WOFF 1.0 file into an sfnt font, where each table is compressed on its own with zlib
 * or stored as it is. A first pass checks every directory entry and adds up the output size; only
 * then is memory allocated, and a second pass fills in the tables. The header is written last,
 * when all offsets are known.
 */
#include "fonts/WoffFont.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/Fehler.h"
#include "fonts/SfntWriter.h"

namespace velmor::fonts {

namespace {

constexpr std::size_t kKopf = 44;
constexpr std::size_t kEintrag = 20;

[[noreturn]] void Wirf(const std::string& meldung) {
  throw base::FormatFehler(meldung);
}

// Genau laenge Bytes aus einem zlib-Strom; mehr oder weniger ist ein Fehler.
bool Entpacke(const std::uint8_t* quelle, std::size_t quellLaenge, std::uint8_t* ziel, std::size_t laenge) {
  // The zeroed structure leaves the allocator fields null, which makes zlib use its own.
  z_stream strom{};
  if (inflateInit(&strom) != Z_OK)
    return false;
  strom.next_in = const_cast<Bytef*>(quelle);
  strom.avail_in = static_cast<uInt>(quellLaenge);
  strom.next_out = ziel;
  strom.avail_out = static_cast<uInt>(laenge);
  // One call has to finish the stream. If 100 bytes are declared and only 90 arrive, avail_out
  // stays at 10 and the table is refused; if more would arrive, Z_STREAM_END is missing.
  const int ergebnis = inflate(&strom, Z_FINISH);
  const bool gut = ergebnis == Z_STREAM_END && strom.avail_out == 0;
  inflateEnd(&strom);
  return gut;
}

}  // namespace

bool WoffFont::IsWoff(ByteSpan bytes) noexcept {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "wOFF", 4) == 0;
}

std::vector<std::uint8_t> WoffFont::Unpack(ByteSpan bytes) {
  if (bytes.size() < kKopf || !IsWoff(bytes))
    Wirf("Keine WOFF-1.0-Datei (Signatur fehlt).");
  const std::uint8_t* d = bytes.data();
  const std::uint32_t flavor = LeseU32(d + 4);
  const std::uint32_t anzahl = LeseU16(d + 12);
  if (anzahl < 1 || anzahl > kMaxTabellen)
    Wirf("WOFF: ungueltige Tabellenzahl " + std::to_string(anzahl) + ".");
  if (!LiegtInnen(bytes, kKopf, static_cast<std::int64_t>(kEintrag) * anzahl))
    Wirf("WOFF: Tabellenverzeichnis abgeschnitten.");

  struct Eintrag {
    std::uint32_t offset, gepackt, laenge;
  };
  std::vector<Eintrag> eintraege(anzahl);
  std::vector<SfntWriter::DirectoryEntry> verzeichnis(anzahl);
  std::uint64_t groesse = 12 + 16ull * anzahl;
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    const std::uint8_t* e = d + kKopf + kEintrag * i;
    Eintrag& t = eintraege[i];
    t.offset = LeseU32(e + 4);
    t.gepackt = LeseU32(e + 8);
    t.laenge = LeseU32(e + 12);
    const std::uint32_t grenze = 0x80000000u;
    // A packed size above the unpacked one is refused, since equality already marks uncompressed
    // data.
    if (t.offset >= grenze || t.gepackt >= grenze || t.laenge >= grenze ||
        !LiegtInnen(bytes, t.offset, t.gepackt) || t.gepackt > t.laenge)
      Wirf("WOFF: ungueltiger Tabelleneintrag.");
    std::copy(e, e + 4, verzeichnis[i].Tag);
    // Taken over from the file, not recomputed from the unpacked table.
    verzeichnis[i].Checksum = LeseU32(e + 16);
    verzeichnis[i].Length = t.laenge;
    groesse += (std::uint64_t{t.laenge} + 3) & ~std::uint64_t{3};
  }
  if (groesse > kMaxSfntGroesse)
    Wirf("WOFF: entpackte sfnt-Datei zu gross.");

  // The zero fill also provides the padding between tables.
  std::vector<std::uint8_t> sfnt(static_cast<std::size_t>(groesse), 0);
  std::size_t stelle = 12 + 16 * static_cast<std::size_t>(anzahl);
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    const Eintrag& t = eintraege[i];
    verzeichnis[i].Offset = static_cast<std::uint32_t>(stelle);
    // Equal lengths mean the table was stored without compression, so running it through zlib
    // would fail.
    if (t.gepackt == t.laenge) {
      std::copy(d + t.offset, d + t.offset + t.laenge, sfnt.data() + stelle);
    } else if (!Entpacke(d + t.offset, t.gepackt, sfnt.data() + stelle, t.laenge)) {
      Wirf("WOFF: Tabelle liess sich nicht dekomprimieren.");
    }
    stelle += (std::size_t{t.laenge} + 3) & ~std::size_t{3};
  }
  SfntWriter::WriteHeader(sfnt.data(), flavor, verzeichnis);
  return sfnt;
}

}  // namespace velmor::fonts
