#pragma once

// Wie lang ein Text aus einem Debug-Adapter höchstens geglaubt wird.

#include <cstddef>
#include <string>
#include <string_view>

#include "protocols/Datensatz.h"

namespace velmor::protocols {

class DapGrenzen {
 public:
  DapGrenzen() = delete;

  // UTF-16-Einheiten eines Texts, hinter denen geschnitten wird.
  static constexpr std::size_t kTextMax = 65536;

  // Der Text bis kTextMax Einheiten unverändert, sonst seine ersten kTextMax Einheiten (nie
  // zwischen den Hälften eines Surrogatpaars, dann eine weniger) und „…“; null bleibt null.
  static std::string Kuerze(std::string_view text);
  static std::string Kuerze(const std::string& text) { return Kuerze(std::string_view(text)); }
  static std::string Kuerze(const char* text) { return Kuerze(std::string_view(text)); }
  static Textwert Kuerze(const Textwert& text);
};

}  // namespace velmor::protocols
