#pragma once

// Eine feste, wiederholbare Folge von Pseudozufallszahlen (lineare Kongruenz modulo 2^64, Knuths
// MMIX-Konstanten) für Tests, Fuzz-Hilfen und Benchmarks, die bei jedem Lauf dieselben Fälle
// brauchen. Nicht für Kennungen oder Schlüssel: dafür Zufall.h.

#include <cstdint>

namespace velmor::base {

class Zufallsfolge {
 public:
  explicit constexpr Zufallsfolge(std::uint64_t saat) noexcept : zustand_(saat) {}

  // Der nächste Zustand; seine oberen Bits sind die brauchbarsten.
  constexpr std::uint64_t Naechste() noexcept {
    zustand_ = zustand_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return zustand_;
  }
  // Gleichverteilt in [von, bis), aus den oberen 53 Bits.
  constexpr double Bruch(double von, double bis) noexcept {
    return von + (bis - von) * (double(Naechste() >> 11) / double(1ULL << 53));
  }

 private:
  std::uint64_t zustand_;
};

}  // namespace velmor::base
