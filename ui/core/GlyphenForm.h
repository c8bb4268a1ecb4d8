#pragma once

// Die Formen der kleinen gezeichneten Zeichen des eingebauten Themes (Haken, Strich, Pfeile). Der
// Kern kennt nur die Aufzählung: der Expander sagt, welcher Pfeil zu seinem Zustand gehört; das
// Zeichen selbst zeichnet das Theme.

#include <cstdint>
#include <iterator>
#include <string_view>

namespace velmor::ui {

enum class GlyphenForm : std::uint8_t {
  Keine = 0,
  Haken = 1,
  Strich = 2,
  PfeilOben = 3,
  PfeilUnten = 4,
  PfeilLinks = 5,
  PfeilRechts = 6
};

constexpr std::string_view ArtName(GlyphenForm) noexcept {
  return "GlyphenForm";
}
constexpr std::string_view MitgliedsName(GlyphenForm w) noexcept {
  constexpr std::string_view namen[] = {"Keine",      "Haken",      "Strich",     "PfeilOben",
                                        "PfeilUnten", "PfeilLinks", "PfeilRechts"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

}  // namespace velmor::ui
