#pragma once

// Lesen großer-Endian-Werte aus Schriftdaten. Jede Stelle wird vor dem Lesen gegen das Ende
// geprüft; die Prüfung rechnet in 64 Bit, damit Offset plus Länge aus der Datei nie überläuft.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmor::fonts {

using ByteSpan = std::span<const std::uint8_t>;

// Liegt [pos, pos + anzahl) ganz in daten?
constexpr bool LiegtInnen(ByteSpan daten, std::int64_t pos, std::int64_t anzahl) noexcept {
  return pos >= 0 && anzahl >= 0 && pos <= static_cast<std::int64_t>(daten.size()) &&
         anzahl <= static_cast<std::int64_t>(daten.size()) - pos;
}

// Ohne Prüfung: der Aufrufer hat LiegtInnen schon gefragt.
inline std::uint16_t LeseU16(const std::uint8_t* p) noexcept {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
inline std::int16_t LeseS16(const std::uint8_t* p) noexcept {
  return static_cast<std::int16_t>(LeseU16(p));
}
inline std::uint32_t LeseU32(const std::uint8_t* p) noexcept {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

inline void SchreibeU16(std::uint8_t* p, std::uint32_t wert) noexcept {
  p[0] = static_cast<std::uint8_t>(wert >> 8);
  p[1] = static_cast<std::uint8_t>(wert);
}
inline void SchreibeU32(std::uint8_t* p, std::uint32_t wert) noexcept {
  p[0] = static_cast<std::uint8_t>(wert >> 24);
  p[1] = static_cast<std::uint8_t>(wert >> 16);
  p[2] = static_cast<std::uint8_t>(wert >> 8);
  p[3] = static_cast<std::uint8_t>(wert);
}

inline void HaengeU16An(std::vector<std::uint8_t>& ziel, std::uint32_t wert) {
  ziel.push_back(static_cast<std::uint8_t>(wert >> 8));
  ziel.push_back(static_cast<std::uint8_t>(wert));
}

// Die vier Bytes eines Tabellennamens als ASCII; Bytes ab 0x80 werden zu "?".
inline std::string TagText(const std::uint8_t* p) {
  std::string tag(4, ' ');
  for (int i = 0; i < 4; ++i)
    tag[i] = p[i] < 0x80 ? static_cast<char>(p[i]) : '?';
  return tag;
}

}  // namespace velmor::fonts
