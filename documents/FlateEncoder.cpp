/*
 * Compresses byte sequences with zlib and builds PDF streams from them. CompressStream copies the
 * dictionary, packs the data through Deflate and records the filter, while DeflateAn does the
 * actual work on the end of an existing buffer.
 */
#include "documents/FlateEncoder.h"

#include <zlib.h>

#include <limits>

#include "base/Fehler.h"

namespace velmor::documents {

// Bytes already in ziel stay untouched. daten must not point into ziel, because resizing can move
// its memory while zlib is still reading.
void Zlib::DeflateAn(std::span<const std::uint8_t> daten, std::vector<std::uint8_t>& ziel) {
  z_stream strom{};
  if (deflateInit2(&strom, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw base::UngueltigeOperationFehler("zlib liess sich nicht zum Komprimieren vorbereiten.");
  const std::size_t anfang = ziel.size();
  ziel.resize(anfang + deflateBound(&strom, static_cast<uLong>(daten.size())) + 16);
  strom.next_in = const_cast<Bytef*>(daten.data());
  std::size_t rest = daten.size();
  std::size_t geschrieben = anfang;
  int ergebnis = Z_OK;
  // zlib's avail_in and avail_out are of type uInt, so larger inputs and outputs are handled in
  // pieces.
  constexpr std::size_t kStueck = std::numeric_limits<uInt>::max() / 2;
  do {
    const std::size_t jetzt = rest < kStueck ? rest : kStueck;
    strom.avail_in = static_cast<uInt>(jetzt);
    rest -= jetzt;
    // Only the last piece may finish the stream. Empty input still passes through once with
    // Z_FINISH and gives a valid empty zlib stream.
    const int art = rest == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      if (geschrieben == ziel.size())
        ziel.resize(ziel.size() + ziel.size() / 2 + 64);
      const std::size_t platz = std::min<std::size_t>(ziel.size() - geschrieben, kStueck);
      strom.next_out = ziel.data() + geschrieben;
      strom.avail_out = static_cast<uInt>(platz);
      ergebnis = deflate(&strom, art);
      geschrieben += platz - strom.avail_out;
    } while (strom.avail_out == 0 || (art == Z_FINISH && ergebnis != Z_STREAM_END));
  } while (rest > 0);
  deflateEnd(&strom);
  ziel.resize(geschrieben);
}

std::vector<std::uint8_t> Zlib::Deflate(std::span<const std::uint8_t> daten) {
  std::vector<std::uint8_t> ziel;
  DeflateAn(daten, ziel);
  return ziel;
}

std::shared_ptr<PdfStream> FlateEncoder::CompressStream(const PdfDictionary* baseDictionary, PdfBytes daten) {
  if (baseDictionary == nullptr)
    throw base::ArgumentNullFehler("baseDictionary");
  auto woerterbuch = std::make_shared<PdfDictionary>();
  for (const auto& [schluessel, wert] : *baseDictionary)
    woerterbuch->Set(schluessel, wert);
  // Data that already carries a filter must not be packed again, since the entry would then no
  // longer describe the bytes.
  if (baseDictionary->Get("Filter") != nullptr)
    return std::make_shared<PdfStream>(std::move(woerterbuch), std::move(daten));
  auto gepackt = PdfBytes::Aus(Zlib::Deflate(daten.Sicht()));
  woerterbuch->Set("Filter", std::make_shared<PdfName>("FlateDecode"));
  return std::make_shared<PdfStream>(std::move(woerterbuch), std::move(gepackt));
}

}  // namespace velmor::documents
