#pragma once

// SVG-Text steht in einer der zwölf Standardschriften. Eine CSS-Liste von Schriftfamilien wird
// nach 41 bekannten Namen in Serifen-, serifenlose und dicktengleiche Schrift sortiert; der erste
// bekannte Name entscheidet, ohne bekannten Namen wird serifenlos gesetzt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/Standardschriften.h"

namespace velmor::documents {

enum class SvgGenericFamily : std::uint8_t { Serif = 0, SansSerif = 1, Monospace = 2 };

class SvgTextFont {
 public:
  static fonts::StandardFont Resolve(std::optional<std::string_view> familyList, bool bold, bool italic);
  // Ruft f für jeden Namen der Liste in Reihenfolge; hört auf, sobald f wahr gibt.
  template <class F>
  static bool FuerJedenNamen(std::string_view liste, F&& f);
  static std::vector<std::string_view> Split(std::optional<std::string_view> familyList);
  static std::optional<SvgGenericFamily> Classify(std::string_view name);
  static fonts::StandardFont Pick(SvgGenericFamily family, bool bold, bool italic) noexcept;

 private:
  static std::string_view NameAus(std::string_view stueck) noexcept;
};

template <class F>
bool SvgTextFont::FuerJedenNamen(std::string_view liste, F&& f) {
  while (true) {
    const std::size_t komma = liste.find(',');
    const std::string_view name = NameAus(liste.substr(0, komma));
    if (!name.empty() && f(name))
      return true;
    if (komma == std::string_view::npos)
      return false;
    liste.remove_prefix(komma + 1);
  }
}

}  // namespace velmor::documents
