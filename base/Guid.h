#pragma once

// Eine GUID (RFC 4122) in der Feldordnung der Windows-Welt: ein 32-Bit-, zwei 16-Bit-Felder und
// acht Bytes. Textformen: "D" 8-4-4-4-12 hexadezimale Ziffern, "N" 32 Ziffern, "B" wie D in
// geschweiften und "P" in runden Klammern. Verglichen wird Feld für Feld vorzeichenlos.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmor::base {

struct Guid {
  std::uint32_t A = 0;
  std::uint16_t B = 0;
  std::uint16_t C = 0;
  std::array<std::uint8_t, 8> D{};

  // Eine der vier Textformen, Gross- und Kleinschreibung gleich; sonst nichts.
  static std::optional<Guid> Lies(std::string_view text) noexcept;
  // form 'D', 'N', 'B' oder 'P' (auch klein), Ziffern klein; die Zahl der Zeichen oder -1, wenn
  // ziel zu klein oder die Form unbekannt ist.
  int Schreibe(std::span<char> ziel, char form = 'D') const noexcept;
  std::string ToString() const;

  friend bool operator==(const Guid&, const Guid&) = default;
  friend std::strong_ordering operator<=>(const Guid&, const Guid&) = default;
};

}  // namespace velmor::base
