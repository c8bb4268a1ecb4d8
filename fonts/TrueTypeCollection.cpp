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
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "ttcf", 4) == 0;
}

int TrueTypeCollection::FontCount(ByteSpan bytes) {
  if (!IsCollection(bytes))
    Wirf("keine Schriftsammlung (Kennung „ttcf“ fehlt).");
  const std::uint32_t anzahl = LeseU32(bytes.data() + 8);
  if (anzahl < 1 || anzahl > kMaxSchriften)
    Wirf("ungültige Zahl der Schriften.");
  if (!LiegtInnen(bytes, 12, 4 * static_cast<std::int64_t>(anzahl)))
    Wirf("Verzeichnis der Schriften abgeschnitten.");
  return static_cast<int>(anzahl);
}

std::vector<std::uint8_t> TrueTypeCollection::ExtractFont(ByteSpan bytes, int index) {
  const int anzahl = FontCount(bytes);
  if (index < 0 || index >= anzahl)
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  const std::uint32_t kopf = LeseU32(bytes.data() + 12 + 4 * static_cast<std::size_t>(index));
  if (!LiegtInnen(bytes, kopf, 12))
    Wirf("Schriftkopf jenseits der Datei.");
  const std::uint32_t version = LeseU32(bytes.data() + kopf);
  const std::uint32_t tabellen = LeseU16(bytes.data() + kopf + 4);
  if (tabellen > kMaxTabellen || !LiegtInnen(bytes, std::int64_t{kopf} + 12, 16 * std::int64_t{tabellen}))
    Wirf("Tabellenverzeichnis abgeschnitten.");
  std::vector<SfntTable> liste;
  liste.reserve(tabellen);
  for (std::uint32_t i = 0; i < tabellen; ++i) {
    const std::uint8_t* satz = bytes.data() + kopf + 12 + 16 * i;
    const std::uint32_t offset = LeseU32(satz + 8);
    const std::uint32_t laenge = LeseU32(satz + 12);
    if (!LiegtInnen(bytes, offset, laenge))
      Wirf("Tabelle jenseits der Datei.");
    liste.push_back(SfntTable{TagText(satz), bytes.subspan(offset, laenge)});
  }
  return SfntWriter::Write(version, liste);
}

std::shared_ptr<const TrueTypeFont> TrueTypeCollection::ParseFont(ByteSpan bytes, int index) {
  if (!IsCollection(bytes)) {
    if (index != 0)
      throw base::ArgumentBereichFehler("index", std::to_string(index));
    return TrueTypeFont::Parse(bytes);
  }
  return TrueTypeFont::Parse(std::make_shared<const std::vector<std::uint8_t>>(ExtractFont(bytes, index)));
}

}  // namespace velmor::fonts
