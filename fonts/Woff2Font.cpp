/*
 * Turns a WOFF2 file back into a plain sfnt font. Entpacke reads the directory, decompresses the
 * single Brotli stream, cuts it into tables in directory order, undoes the transforms and places
 * the tables behind a new sfnt header. The order matters: glyf and loca are rebuilt before hmtx,
 * which may take its left side bearings from them, and checksums are formed last, over the final
 * bytes. Unpack wraps this run and settles which exceptions reach the caller.
 */
#include "fonts/Woff2Font.h"

#include <brotli/decode.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "base/Fehler.h"
#include "fonts/SfntWriter.h"
#include "fonts/Woff2GlyfTransform.h"

namespace velmor::fonts {

namespace {

constexpr std::size_t kKopf = 48;

[[noreturn]] void Wirf(const std::string& meldung) {
  throw base::FormatFehler(meldung);
}
[[noreturn]] void Kaputt() {
  Wirf("WOFF2: fehlerhafter Aufbau.");
}

// The position is the code held in the low six bits of a directory flag byte, so the order must
// not change. Code 63 has no entry; its tag follows in the file as four bytes.
constexpr const char* kBekannteTags[63] = {
    "cmap", "head", "hhea", "hmtx", "maxp", "name", "OS/2", "post", "cvt ", "fpgm", "glyf", "loca", "prep",
    "CFF ", "VORG", "EBDT", "EBLC", "gasp", "hdmx", "kern", "LTSH", "PCLT", "VDMX", "vhea", "vmtx", "BASE",
    "GDEF", "GPOS", "GSUB", "EBSC", "JSTF", "MATH", "CBDT", "CBLC", "COLR", "CPAL", "SVG ", "sbix", "acnt",
    "avar", "bdat", "bloc", "bsln", "cvar", "fdsc", "feat", "fmtx", "fvar", "gvar", "hsty", "just", "lcar",
    "mort", "morx", "opbd", "prop", "trak", "Zapf", "Silf", "Glat", "Gloc", "Feat", "Sill"};

struct BrotliLoeser {
  void operator()(BrotliDecoderState* s) const { BrotliDecoderDestroyInstance(s); }
};

// Grows the output by at most kSchritt bytes per round, so memory follows what the stream really
// yields. The decoder advances verfuegbar and ein, which carry the input position from round to
// round.
std::vector<std::uint8_t> Dekomprimiere(const std::uint8_t* quelle, std::size_t laenge) {
  std::unique_ptr<BrotliDecoderState, BrotliLoeser> zustand(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!zustand)
    Kaputt();
  std::vector<std::uint8_t> aus;
  std::size_t verfuegbar = laenge;
  const std::uint8_t* ein = quelle;
  for (;;) {
    const std::size_t alt = aus.size();
    // The output is full, but the decoder may not have reported the end yet. A one-byte probe
    // separates the cases: if the byte gets filled, there is more data than allowed; if the stream
    // ends without it, the result is complete.
    if (alt >= Woff2Font::kMaxGroesse) {
      // Ein Byte mehr als erlaubt würde noch kommen: nur dann ist die Grenze überschritten.
      if (BrotliDecoderIsFinished(zustand.get()))
        return aus;
      std::uint8_t probe;
      std::uint8_t* z = &probe;
      std::size_t frei = 1;
      const auto r = BrotliDecoderDecompressStream(zustand.get(), &verfuegbar, &ein, &frei, &z, nullptr);
      if (frei == 0)
        Wirf("WOFF2: dekomprimierte Daten zu gross.");
      if (r == BROTLI_DECODER_RESULT_SUCCESS)
        return aus;
      Kaputt();
    }
    const std::size_t schritt = std::min<std::size_t>(Woff2Font::kSchritt, Woff2Font::kMaxGroesse - alt);
    aus.resize(alt + schritt);
    std::uint8_t* z = aus.data() + alt;
    std::size_t frei = schritt;
    const auto r = BrotliDecoderDecompressStream(zustand.get(), &verfuegbar, &ein, &frei, &z, nullptr);
    aus.resize(alt + schritt - frei);
    if (r == BROTLI_DECODER_RESULT_SUCCESS)
      return aus;
    if (r != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT)
      Kaputt();  // Fehler oder abgeschnittener Strom
  }
}

std::uint32_t Pruefsumme(const std::vector<std::uint8_t>& d) {
  return SfntWriter::Checksum(d, 0, d.size());
}

std::vector<std::uint8_t> Entpacke(ByteSpan bytes) {
  if (bytes.size() < kKopf || !Woff2Font::IsWoff2(bytes))
    Wirf("Keine WOFF-2.0-Datei (Signatur fehlt).");
  const std::uint8_t* d = bytes.data();
  const std::uint32_t flavor = LeseU32(d + 4);
  const std::uint32_t anzahl = LeseU16(d + 12);
  if (anzahl < 1 || anzahl > Woff2Font::kMaxTabellen)
    Wirf("WOFF2: ungueltige Tabellenzahl " + std::to_string(anzahl) + ".");
  const std::uint32_t gepackt = LeseU32(d + 20);
  // Eine Sammlung hat hinter dem Verzeichnis ein zweites, das hier nicht gelesen wird; sie als
  // Einzelschrift zu nehmen, ergäbe eine falsche Datei.
  if (flavor == 0x74746366)
    throw base::FormatFehler("WOFF2: Schriftsammlungen werden nicht unterstuetzt.");

  std::vector<Woff2Font::Entry> tabellen(anzahl);
  std::size_t pos = kKopf;
  // Tag and second length are optional, so entries vary in size and must be read in sequence.
  // After the last one, pos stands on the first byte of the Brotli stream.
  for (Woff2Font::Entry& t : tabellen) {
    if (pos >= bytes.size())
      Kaputt();
    t.Flags = d[pos++];
    const int index = t.Flags & 0x3F;
    if (index == 63) {
      if (!LiegtInnen(bytes, static_cast<std::int64_t>(pos), 4))
        Kaputt();
      t.Tag = TagText(d + pos);
      pos += 4;
    } else {
      t.Tag = Woff2Font::KnownTag(index);
    }
    t.OrigLength = Woff2Font::ReadBase128(bytes, pos);
    const int version = t.Flags >> 6;
    // The top two bits read differently by table: version 0 means transformed for glyf and loca,
    // but plain for the others. 0x0A is glyf in version 0, transformed; 0xCA is glyf in version 3,
    // plain; 0x43 is hmtx in version 1, transformed.
    t.Transformed = (t.Tag == "glyf" || t.Tag == "loca") ? version == 0 : version != 0;
    t.StreamLength = t.Transformed ? Woff2Font::ReadBase128(bytes, pos) : t.OrigLength;
  }
  if (!LiegtInnen(bytes, static_cast<std::int64_t>(pos), gepackt))
    Kaputt();
  const std::vector<std::uint8_t> strom = Dekomprimiere(d + pos, gepackt);
  std::size_t stelle = 0;
  for (Woff2Font::Entry& t : tabellen) {
    // stelle never passes strom.size(), so this subtraction cannot wrap around.
    if (t.StreamLength > strom.size() - stelle)
      Wirf("WOFF2: Tabellendaten abgeschnitten.");
    t.Data.assign(strom.begin() + static_cast<std::ptrdiff_t>(stelle),
                  strom.begin() + static_cast<std::ptrdiff_t>(stelle + t.StreamLength));
    stelle += t.StreamLength;
  }

  const auto finde = [&](std::string_view tag) -> Woff2Font::Entry* {
    for (Woff2Font::Entry& t : tabellen)
      if (t.Tag == tag)
        return &t;
    return nullptr;
  };
  Woff2Font::Entry* glyf = finde("glyf");
  Woff2Font::Entry* loca = finde("loca");
  Woff2Font::Entry* head = finde("head");
  int indexFormat = -1;
  // Done ahead of the loop below because hmtx may stand before glyf in the directory.
  if (glyf && glyf->Transformed) {
    Woff2GlyfTransform::Result r = Woff2GlyfTransform::Rebuild(glyf->Data);
    glyf->Data = std::move(r.Glyf);
    if (loca)
      loca->Data = std::move(r.Loca);
    indexFormat = r.IndexFormat;
    // Bytes 50 and 51 of head state the loca format. Rebuild can choose the long form although the
    // short one was requested, so the field must follow the rebuilt loca.
    if (head && head->Data.size() >= 52)
      SchreibeU16(head->Data.data() + 50, static_cast<std::uint32_t>(r.IndexFormat));
  }
  for (Woff2Font::Entry& t : tabellen) {
    if (!t.Transformed || t.Tag == "glyf" || t.Tag == "loca")
      continue;
    if (t.Tag != "hmtx")
      throw base::FormatFehler("WOFF2: umgeformte Tabelle '" + t.Tag + "' wird nicht unterstuetzt.");
    Woff2Font::Entry* hhea = finde("hhea");
    Woff2Font::Entry* maxp = finde("maxp");
    // Die linken Ränder kommen aus den Rahmen der wiederhergestellten glyf-Tabelle.
    if (indexFormat < 0 || !loca || !hhea || hhea->Data.size() < 36 || !maxp || maxp->Data.size() < 6)
      throw base::FormatFehler("WOFF2: umgeformte hmtx ohne umgeformte glyf-Tabelle.");
    t.Data = Woff2Font::RebuildHmtx(t.Data, LeseU16(maxp->Data.data() + 4), LeseU16(hhea->Data.data() + 34),
                                    glyf->Data, loca->Data, indexFormat);
  }

  // Header, 16 bytes per directory entry, then each table rounded up to a multiple of four: 10
  // bytes take 12. The 64-bit sum cannot overflow before the limit is checked.
  std::uint64_t groesse = 12 + 16ull * anzahl;
  for (const Woff2Font::Entry& t : tabellen)
    groesse += (std::uint64_t{t.Data.size()} + 3) & ~std::uint64_t{3};
  if (groesse > Woff2Font::kMaxGroesse)
    Wirf("WOFF2: entpackte sfnt-Datei zu gross.");
  std::vector<std::uint8_t> sfnt(static_cast<std::size_t>(groesse), 0);
  std::vector<SfntWriter::DirectoryEntry> verzeichnis(anzahl);
  std::size_t ziel = 12 + 16 * static_cast<std::size_t>(anzahl);
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    const Woff2Font::Entry& t = tabellen[i];
    for (int k = 0; k < 4; ++k)
      verzeichnis[i].Tag[k] = static_cast<std::uint8_t>(t.Tag[k]);
    // Must come after all changes to the table, including the format field patched into head.
    verzeichnis[i].Checksum = Pruefsumme(t.Data);
    verzeichnis[i].Offset = static_cast<std::uint32_t>(ziel);
    verzeichnis[i].Length = static_cast<std::uint32_t>(t.Data.size());
    std::copy(t.Data.begin(), t.Data.end(), sfnt.begin() + static_cast<std::ptrdiff_t>(ziel));
    ziel += (t.Data.size() + 3) & ~std::size_t{3};
  }
  SfntWriter::WriteHeader(sfnt.data(), flavor, verzeichnis);
  return sfnt;
}

}  // namespace

const char* Woff2Font::KnownTag(int index) noexcept {
  return index >= 0 && index < 63 ? kBekannteTags[index] : "????";
}

bool Woff2Font::IsWoff2(ByteSpan bytes) noexcept {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "wOF2", 4) == 0;
}

// Seven bits per byte, highest group first; a set top bit announces another byte. 0x81 0x00 gives
// 1 * 128 + 0 = 128.
std::uint32_t Woff2Font::ReadBase128(ByteSpan bytes, std::size_t& pos) {
  std::uint32_t wert = 0;
  for (int i = 0; i < 5; ++i) {
    if (pos >= bytes.size())
      Kaputt();
    const std::uint8_t b = bytes[pos++];
    if (i == 0 && b == 0x80)
      Wirf("WOFF2: UIntBase128 mit fuehrender Null.");
    // The next shift pushes out the top seven bits, so they must still be empty or the value would
    // lose digits.
    if (wert & 0xFE000000u)
      Wirf("WOFF2: UIntBase128 zu gross.");
    wert = (wert << 7) | (b & 0x7F);
    if (!(b & 0x80))
      return wert;
  }
  Wirf("WOFF2: UIntBase128 laenger als 5 Byte.");
}

// The stream holds all advances, then the bearings of the full metrics, then those of the
// remaining glyphs. A bearing block whose flag bit is set is absent and gets filled from the
// outlines. With 5 glyphs and 2 full metrics the result has 2 * 4 + 3 * 2 = 14 bytes.
std::vector<std::uint8_t> Woff2Font::RebuildHmtx(ByteSpan daten, int glyphCount, int numberOfHMetrics,
                                                 ByteSpan glyf, ByteSpan loca, int indexFormat) {
  Woff2GlyfTransform::Reader r(daten.data(), daten.size());
  const std::uint8_t flags = r.Byte();
  const bool ohneLsb = flags & 1;
  const bool ohneRestLsb = flags & 2;
  // Mindestens eines der Felder muss fehlen, und die oberen Bits sind reserviert.
  if ((flags & 0xFC) || !(flags & 3))
    Wirf("WOFF2: ungueltige hmtx-Umformung.");
  if (numberOfHMetrics < 1 || numberOfHMetrics > glyphCount)
    Wirf("WOFF2: ungueltige hmtx-Umformung.");
  // A glyph lies between two neighbouring loca entries, so entry g + 1 must exist too. Empty,
  // out-of-range or too short outlines yield 0 instead of an error.
  const auto xMin = [&](int g) -> int {
    const std::size_t breite = indexFormat ? 4 : 2;
    if ((static_cast<std::size_t>(g) + 2) * breite > loca.size())
      return 0;
    // Short loca entries hold half the offset: 150 stands for byte 300.
    const auto lies = [&](int i) -> std::size_t {
      return indexFormat ? LeseU32(loca.data() + i * 4) : 2u * LeseU16(loca.data() + i * 2);
    };
    const std::size_t anfang = lies(g), ende = lies(g + 1);
    if (ende <= anfang || ende > glyf.size() || ende - anfang < 10)
      return 0;
    return LeseS16(glyf.data() + anfang + 2);
  };
  std::vector<int> vorschub(numberOfHMetrics);
  for (int& v : vorschub)
    v = r.U16();
  std::vector<std::uint8_t> aus;
  aus.reserve(4 * numberOfHMetrics + 2 * (glyphCount - numberOfHMetrics));
  for (int g = 0; g < numberOfHMetrics; ++g) {
    HaengeU16An(aus, static_cast<std::uint32_t>(vorschub[g]));
    const int lsb = ohneLsb ? xMin(g) : r.S16();
    HaengeU16An(aus, static_cast<std::uint32_t>(lsb) & 0xFFFF);
  }
  for (int g = numberOfHMetrics; g < glyphCount; ++g) {
    const int lsb = ohneRestLsb ? xMin(g) : r.S16();
    HaengeU16An(aus, static_cast<std::uint32_t>(lsb) & 0xFFFF);
  }
  return aus;
}

std::vector<std::uint8_t> Woff2Font::Unpack(ByteSpan bytes) {
  // Format errors keep their message and bad_alloc passes through unchanged; other standard
  // exceptions become the general message. Handlers are tried in order, so the specific ones must
  // precede std::exception.
  try {
    return Entpacke(bytes);
  } catch (const base::FormatFehler&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    Kaputt();
  }
}

}  // namespace velmor::fonts
