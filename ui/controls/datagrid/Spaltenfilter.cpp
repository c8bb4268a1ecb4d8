/*
 * Reads a typed column filter into a comparison and a value, and writes a filter back out as text.
 * Zerlege strips blanks at both ends, looks for a comparison sign at the front and takes the rest
 * as the value. The blank helpers work on UTF-8 bytes and return the length of one blank, with 0
 * ending the loops in Befreie.
 */
#include "ui/controls/datagrid/Spaltenfilter.h"

#include <array>
#include <utility>

namespace velmor::ui {

namespace {

constexpr bool IstLeer(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Befreit von ASCII-Leerraum und den Leerzeichen aus Unicode, die eine Tastatur oder ein Einfügen
// bringt (geschütztes Leerzeichen, schmale und typografische Leerzeichen, U+3000).
std::size_t LeerVorne(std::string_view t) noexcept {
  if (t.empty())
    return 0;
  if (IstLeer(t[0]))
    return 1;
  // Where char is signed, a byte such as 0xC2 would be negative and never equal the constant,
  // hence the cast.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
  if (t.size() >= 2 && b(0) == 0xC2 && (b(1) == 0xA0 || b(1) == 0x85))
    return 2;
  if (t.size() >= 3 && b(0) == 0xE2 && b(1) == 0x80 &&
      ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
    return 3;
  if (t.size() >= 3 && b(0) == 0xE2 && b(1) == 0x81 && b(2) == 0x9F)
    return 3;
  if (t.size() >= 3 && b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80)
    return 3;
  return 0;
}

std::size_t LeerHinten(std::string_view t) noexcept {
  if (t.empty())
    return 0;
  if (IstLeer(t.back()))
    return 1;
  for (std::size_t n : {std::size_t{2}, std::size_t{3}})
    if (t.size() >= n && LeerVorne(t.substr(t.size() - n)) == n)
      return n;
  return 0;
}

std::string_view Befreie(std::string_view t) noexcept {
  while (std::size_t n = LeerVorne(t))
    t.remove_prefix(n);
  while (std::size_t n = LeerHinten(t))
    t.remove_suffix(n);
  return t;
}

}  // namespace

std::string_view MitgliedsName(FilterVergleich w) noexcept {
  switch (w) {
    case FilterVergleich::Enthaelt:
      return "Enthaelt";
    case FilterVergleich::Gleich:
      return "Gleich";
    case FilterVergleich::Ungleich:
      return "Ungleich";
    case FilterVergleich::Kleiner:
      return "Kleiner";
    case FilterVergleich::KleinerGleich:
      return "KleinerGleich";
    case FilterVergleich::Groesser:
      return "Groesser";
    case FilterVergleich::GroesserGleich:
      return "GroesserGleich";
  }
  // Reached only by a number outside the enumeration; ToString then prints that number.
  return {};
}

std::string Spaltenfilter::ToString() const {
  std::string s = "Spaltenfilter { Schluessel = ";
  s += Schluessel;
  s += ", Vergleich = ";
  const std::string_view n = MitgliedsName(Vergleich);
  s += n.empty() ? std::to_string(static_cast<int>(Vergleich)) : std::string(n);
  s += ", Wert = ";
  s += Wert;
  s += " }";
  return s;
}

Spaltenfilter::Zerlegt Spaltenfilter::Zerlege(std::string_view text) {
  Zerlegt z;
  text = Befreie(text);
  if (text.empty())
    return z;
  // The signs of two characters must come first. If "<" were tried earlier, "<=5" would become
  // Kleiner with the value "=5".
  static constexpr std::array<std::pair<std::string_view, FilterVergleich>, 6> kVergleiche{{
      {"<=", FilterVergleich::KleinerGleich},
      {">=", FilterVergleich::GroesserGleich},
      {"<>", FilterVergleich::Ungleich},
      {"=", FilterVergleich::Gleich},
      {"<", FilterVergleich::Kleiner},
      {">", FilterVergleich::Groesser},
  }};
  z.IstFilter = true;
  for (const auto& [zeichen, vergleich] : kVergleiche)
    if (text.starts_with(zeichen)) {
      z.Vergleich = vergleich;
      // Stripped again, because blanks may follow the sign: ">= 5" gives "5". A lone "=" is still
      // a filter, with an empty value.
      z.Wert = std::string(Befreie(text.substr(zeichen.size())));
      return z;
    }
  z.Wert = std::string(text);
  return z;
}

}  // namespace velmor::ui
