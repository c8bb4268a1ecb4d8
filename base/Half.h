#pragma once

// Eine Gleitkommazahl mit 16 Bit nach IEEE 754 (1 Vorzeichen, 5 Exponent, 10 Mantisse), wie
// Werte von Grafikkarten und Dateiformaten sie tragen. Umwandlungen runden zur nächsten, bei
// Gleichstand zur geraden Mantisse; Vergleiche laufen über float (NaN ist nichts gleich, +0 = −0).

#include <compare>
#include <cstdint>

namespace velmor::base {

class Half {
 public:
  static constexpr float kMax = 65504.0f;

  constexpr Half() noexcept = default;
  explicit Half(float wert) noexcept : bits_(AusDouble(wert)) {}
  explicit Half(double wert) noexcept : bits_(AusDouble(wert)) {}
  static constexpr Half AusBits(std::uint16_t bits) noexcept {
    Half h;
    h.bits_ = bits;
    return h;
  }

  constexpr std::uint16_t Bits() const noexcept { return bits_; }
  float ZuFloat() const noexcept;
  explicit operator float() const noexcept { return ZuFloat(); }
  constexpr bool IstNaN() const noexcept { return (bits_ & 0x7C00) == 0x7C00 && (bits_ & 0x03FF) != 0; }
  constexpr bool IstUnendlich() const noexcept { return (bits_ & 0x7FFF) == 0x7C00; }

  friend bool operator==(Half a, Half b) noexcept { return a.ZuFloat() == b.ZuFloat(); }
  friend std::partial_ordering operator<=>(Half a, Half b) noexcept { return a.ZuFloat() <=> b.ZuFloat(); }

  // Die kürzesten Ziffern (höchstens 5), die zurückgelesen genau diesen Wert ergeben: ziffern
  // bekommt sie ohne Vorzeichen und Punkt, exponent die Zehnerpotenz der ersten Ziffer.
  // Nur für endliche Werte; die Zahl der Ziffern.
  int KuerzesteZiffern(char (&ziffern)[8], int& exponent) const noexcept;

 private:
  static std::uint16_t AusDouble(double wert) noexcept;
  std::uint16_t bits_ = 0;
};

}  // namespace velmor::base
