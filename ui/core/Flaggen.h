#pragma once

// Rechnen mit Flaggenaufzählungen. Eine Aufzählung wird zur Flaggenaufzählung, indem ihr Kopf
// IstFlaggen<E> auf true setzt; dann gelten |, &, ~ sowie Hat (irgendein Bit gemeinsam) und
// Enthaelt (alle Bits der Flagge gesetzt, die Flagge nicht leer) über dem zugrunde liegenden Typ.

#include <type_traits>

namespace velmor::ui {

template <class E>
inline constexpr bool IstFlaggen = false;

template <class E>
concept Flaggen = std::is_enum_v<E> && IstFlaggen<E>;

template <Flaggen E>
constexpr E operator|(E a, E b) noexcept {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) | static_cast<U>(b)));
}
template <Flaggen E>
constexpr E operator&(E a, E b) noexcept {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) & static_cast<U>(b)));
}
template <Flaggen E>
constexpr E operator~(E a) noexcept {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(~static_cast<U>(a)));
}
template <Flaggen E>
constexpr bool Hat(E menge, E flagge) noexcept {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(menge) & static_cast<U>(flagge)) != 0;
}
template <Flaggen E>
constexpr bool Enthaelt(E menge, E flagge) noexcept {
  using U = std::underlying_type_t<E>;
  return static_cast<U>(flagge) != 0 &&
         (static_cast<U>(menge) & static_cast<U>(flagge)) == static_cast<U>(flagge);
}

}  // namespace velmor::ui
