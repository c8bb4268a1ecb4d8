#include <stdexcept>

#include "base/Base64.h"
#include "base/Fehler.h"
#include "text/UnicodeLaufTabellen.h"

namespace velmor::text {

namespace {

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
}

std::uint16_t Lauftabelle::Wert(std::int64_t cp) const noexcept {
  if (cp < 0 || cp > 0x10FFFF || anfaenge_.empty())
    return 0;
  std::size_t unten = 0, oben = anfaenge_.size() - 1;
  while (unten < oben) {
    const std::size_t mitte = (unten + oben + 1) / 2;
    if (cp < anfaenge_[mitte])
      oben = mitte - 1;
    else
      unten = mitte;
  }
  return werte_[unten];
}

}  // namespace velmor::text
