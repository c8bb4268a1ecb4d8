#pragma once

// Die Grenzen der Kennungen und Schlüssel, die eine Erweiterung über den Host schickt. Was außerhalb
// liegt, wird nicht als Fehler gemeldet, sondern als Absage beantwortet oder übergangen; Längen
// zählen in UTF-16-Einheiten.

#include <concepts>
#include <cstddef>
#include <string_view>

#include "protocols/Datensatz.h"

namespace velmor::studio::protocol {

struct Kennungsgrenzen {
  // Einstellungsschlüssel, Kontextschlüssel und Erweiterungskennungen.
  static constexpr std::size_t kSchluesselMax = 256;

  // 1 bis kSchluesselMax Zeichen; false ohne Text.
  static bool IstSchluessel(std::string_view text) noexcept;
  template <std::same_as<protocols::Textwert> T>
  static bool IstSchluessel(const T& text) noexcept {
    return text && IstSchluessel(std::string_view(*text));
  }
};

}  // namespace velmor::studio::protocol
