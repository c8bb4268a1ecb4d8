#pragma once

// Eine Dezimalzahl mit 96-Bit-Betrag, Vorzeichen und Skala 0 bis 28: Wert = Betrag / 10^Skala.
// Sie rechnet Geldbeträge und gezählte Mengen ohne binäre Rundung. Die Skala bleibt beim Lesen
// erhalten ("1,50" hat Skala 2); verglichen wird nach dem Wert (1,5 = 1,50).

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmor::base {

class Decimal {
 public:
  static constexpr int kMaxSkala = 28;

  constexpr Decimal() noexcept = default;
  // Ein Betrag über 2^96 - 1 oder eine Skala über 28 ist ein ArgumentBereichFehler.
  Decimal(unsigned __int128 betrag, int skala, bool negativ);
  static Decimal Aus(std::int64_t wert) noexcept;

  // Liest "[-]Ziffern[.Ziffern][e[+|-]Ziffern]" (nur ASCII, ohne Leerraum, Punkt als Trenner):
  // mehr als 28 Nachkommastellen oder 29 gültige Ziffern werden zur geraden Ziffer gerundet;
  // nichts, wenn der Wert nicht hineinpasst oder der Text anders aussieht.
  static std::optional<Decimal> Lies(std::string_view text) noexcept;

  unsigned __int128 Betrag() const noexcept { return betrag_; }
  int Skala() const noexcept { return skala_; }
  bool IstNegativ() const noexcept { return negativ_; }
  double ZuDouble() const noexcept;

  // Alle Ziffern mit '.' vor den Nachkommastellen und '-' davor (ASCII); die Zahl der Zeichen,
  // oder -1, wenn ziel zu klein ist. Höchstens 31 Zeichen.
  int Schreibe(std::span<char> ziel) const noexcept;
  std::string ToString() const;

  friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return (a <=> b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;

 private:
  unsigned __int128 betrag_ = 0;
  std::uint8_t skala_ = 0;
  bool negativ_ = false;
};

}  // namespace velmor::base
