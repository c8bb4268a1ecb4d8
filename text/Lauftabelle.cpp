/*
 * Unpacks a Base64 coded run table of Unicode values and answers queries by code point. The
 * constructor decodes the run starts and their values, then spreads them over pages of 256 code
 * points up to kSeitenEnde, with seiten_ holding where each page's block begins in bloecke_.
 * WertGesucht searches the runs themselves and does not need the pages.
 */
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "base/Base64.h"
#include "base/Fehler.h"
#include "text/UnicodeLaufTabellen.h"

namespace velmor::text {

namespace {

// Seven bits per byte, lowest group first; a set top bit announces another byte. 0x96 0x01 gives
// 22 + (1 << 7) = 150. A sixth byte or the end of the data throws.
std::uint32_t LiesVarint(const std::string& bytes, std::size_t& pos) {
  std::uint32_t wert = 0;
  for (int verschiebung = 0;; verschiebung += 7) {
    if (pos >= bytes.size() || verschiebung > 28)
      throw base::FormatFehler("Unicode-Tabelle", "abgeschnitten.");
    const auto b = static_cast<unsigned char>(bytes[pos++]);
    wert |= std::uint32_t(b & 0x7F) << verschiebung;
    if ((b & 0x80) == 0)
      return wert;
  }
}

}  // namespace

Lauftabelle::Lauftabelle(std::string_view base64, int bytesJeWert) {
  const std::string bytes = base::DekodiereBase64(base64);
  std::size_t pos = 0;
  const std::uint32_t anzahl = LiesVarint(bytes, pos);
  anfaenge_.reserve(anzahl);
  std::uint32_t anfang = 0;
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    // Starts are stored as distances from the previous one: 5, 3, 10 become 5, 8, 18.
    anfang += LiesVarint(bytes, pos);
    anfaenge_.push_back(anfang);
  }
  if (bytes.size() - pos != std::size_t(anzahl) * bytesJeWert)
    throw base::FormatFehler("Unicode-Tabelle", "Anzahl der Werte passt nicht.");
  werte_.reserve(anzahl);
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    std::uint16_t wert = static_cast<unsigned char>(bytes[pos++]);
    if (bytesJeWert == 2)
      wert = std::uint16_t(wert << 8 | static_cast<unsigned char>(bytes[pos++]));
    werte_.push_back(wert);
  }
  if (anfaenge_.empty())
    return;
  // Die Seiten in einem Gang über die Läufe; gleiche Seiten (meist ein einziger Wert) teilen sich
  // einen Block.
  std::unordered_map<std::u16string, std::uint32_t> bekannt;
  std::u16string seite(256, u'\0');
  std::size_t lauf = 0;
  seiten_.reserve(kSeitenEnde >> 8);
  for (std::uint32_t anfang = 0; anfang < kSeitenEnde; anfang += 256) {
    for (std::uint32_t i = 0; i < 256; ++i) {
      // lauf is not reset per page, because the code points only rise.
      while (lauf + 1 < anfaenge_.size() && anfaenge_[lauf + 1] <= anfang + i)
        ++lauf;
      seite[i] = static_cast<char16_t>(werte_[lauf]);
    }
    const auto [it, neu] = bekannt.try_emplace(seite, static_cast<std::uint32_t>(bloecke_.size()));
    if (neu)
      bloecke_.insert(bloecke_.end(), seite.begin(), seite.end());
    seiten_.push_back(it->second);
  }
}

std::uint16_t Lauftabelle::WertGesucht(std::int64_t cp) const noexcept {
  if (cp < 0 || cp > 0x10FFFF || anfaenge_.empty())
    return 0;
  std::size_t unten = 0, oben = anfaenge_.size() - 1;
  while (unten < oben) {
    // Rounding up lets unten advance when two runs remain; rounding down would loop forever.
    const std::size_t mitte = (unten + oben + 1) / 2;
    if (cp < anfaenge_[mitte])
      oben = mitte - 1;
    else
      unten = mitte;
  }
  return werte_[unten];
}

}  // namespace velmor::text
