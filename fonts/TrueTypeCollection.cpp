/*
 * Finds one font inside a TTC file and either copies it out as a file of its own or parses it.
 * Both ways go through LiesKopf, which checks every offset before it is used. Parsing first tries
 * to read the font where it lies in the shared file and rebuilds a separate one only if that
 * yields nothing. Bytes that are no collection count as a single font with index 0.
 */
#include "fonts/TrueTypeCollection.h"

#include <cstring>

#include "base/Fehler.h"
#include "fonts/SfntWriter.h"

namespace velmor::fonts {

namespace {

[[noreturn]] void Wirf(const char* satz) {
  throw base::FormatFehler("TTC", satz);
}

}  // namespace

bool TrueTypeCollection::IsCollection(ByteSpan bytes) noexcept {
  // Twelve bytes are required because FontCount reads the font count at offset 8 straight after
  // this test.
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "ttcf", 4) == 0;
}

int TrueTypeCollection::FontCount(ByteSpan bytes) {
  if (!IsCollection(bytes))
    Wirf("keine Schriftsammlung (Kennung „ttcf“ fehlt).");
  const std::uint32_t anzahl = LeseU32(bytes.data() + 8);
  if (anzahl < 1 || anzahl > kMaxSchriften)
    Wirf("ungültige Zahl der Schriften.");
  // One 4-byte offset per font follows the header: three fonts occupy bytes 12 to 23.
  if (!LiegtInnen(bytes, 12, 4 * static_cast<std::int64_t>(anzahl)))
    Wirf("Verzeichnis der Schriften abgeschnitten.");
  return static_cast<int>(anzahl);
}

namespace {

// The table entries are views into the file bytes, which must outlive this record.
struct Schriftkopf {
  std::uint32_t stelle = 0, version = 0;
  std::vector<SfntTable> tabellen;
};

// Kopf und Tabellen der Schrift index, mit allen Prüfungen des Herauslösens.
Schriftkopf LiesKopf(ByteSpan bytes, int index) {
  const int anzahl = TrueTypeCollection::FontCount(bytes);
  if (index < 0 || index >= anzahl)
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  Schriftkopf k;
  k.stelle = LeseU32(bytes.data() + 12 + 4 * static_cast<std::size_t>(index));
  if (!LiegtInnen(bytes, k.stelle, 12))
    Wirf("Schriftkopf jenseits der Datei.");
  k.version = LeseU32(bytes.data() + k.stelle);
  const std::uint32_t tabellen = LeseU16(bytes.data() + k.stelle + 4);
  if (tabellen > TrueTypeCollection::kMaxTabellen ||
      !LiegtInnen(bytes, std::int64_t{k.stelle} + 12, 16 * std::int64_t{tabellen}))
    Wirf("Tabellenverzeichnis abgeschnitten.");
  k.tabellen.reserve(tabellen);
  for (std::uint32_t i = 0; i < tabellen; ++i) {
    const std::uint8_t* satz = bytes.data() + k.stelle + 12 + 16 * i;
    const std::uint32_t offset = LeseU32(satz + 8);
    const std::uint32_t laenge = LeseU32(satz + 12);
    // Offsets count from the start of the whole file, not from the font header, so several fonts
    // can name the same table.
    if (!LiegtInnen(bytes, offset, laenge))
      Wirf("Tabelle jenseits der Datei.");
    k.tabellen.push_back(SfntTable{TagText(satz), bytes.subspan(offset, laenge)});
  }
  return k;
}

}  // namespace

std::vector<std::uint8_t> TrueTypeCollection::ExtractFont(ByteSpan bytes, int index) {
  const Schriftkopf k = LiesKopf(bytes, index);
  return SfntWriter::Write(k.version, k.tabellen);
}

std::shared_ptr<const TrueTypeFont> TrueTypeCollection::ParseFont(ByteSpan bytes, int index) {
  if (!IsCollection(bytes)) {
    if (index != 0)
      throw base::ArgumentBereichFehler("index", std::to_string(index));
    return TrueTypeFont::Parse(bytes);
  }
  // Copies the viewed bytes, so that the overload below gets a file with shared ownership.
  return ParseFont(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()), index);
}

std::shared_ptr<const TrueTypeFont> TrueTypeCollection::ParseFont(
    std::shared_ptr<const std::vector<std::uint8_t>> datei, int index) {
  if (!datei)
    throw base::ArgumentNullFehler("datei");
  if (!IsCollection(*datei)) {
    if (index != 0)
      throw base::ArgumentBereichFehler("index", std::to_string(index));
    return TrueTypeFont::Parse(std::move(datei));
  }
  // Dieselben Prüfungen wie beim Herauslösen, auch die der Grösse der Datei, die entstünde.
  const Schriftkopf k = LiesKopf(*datei, index);
  // Called only for its exceptions; the returned size is not needed.
  SfntWriter::PruefeGroesse(k.tabellen);
  // datei is passed on without a move: the views in k.tabellen point into it and the rebuild below
  // still reads them.
  if (auto schrift = TrueTypeFont::ParseInSammlung(datei, k.stelle))
    return schrift;
  return TrueTypeFont::Parse(
      std::make_shared<const std::vector<std::uint8_t>>(SfntWriter::Write(k.version, k.tabellen)));
}

}  // namespace velmor::fonts
