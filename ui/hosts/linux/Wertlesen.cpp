/*
 * Cuts Unicode white space off both ends of a text and reads numbers from it. Both number readers
 * share one template, which trims first, then takes the sign itself and accepts the rest only if
 * it is a number to its last character.
 */
#include "ui/hosts/linux/Wertlesen.h"

#include <charconv>

#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::ui::wertlesen {

std::string_view Trimme(std::string_view text) noexcept {
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t p = anfang;
    if (!base::IstLeerraum(base::LiesCodepunkt(text, p)))
      break;
    anfang = p;
  }
  std::size_t ende = text.size();
  while (ende > anfang) {
    std::size_t start = ende - 1;
    while (start > anfang && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
      --start;
    std::size_t p = start;
    const char32_t cp = base::LiesCodepunkt(text, p);
    // Stepping back over continuation bytes may reach a start whose code point does not end
    // exactly at ende; such broken UTF-8 stops the trimming and stays.
    if (p != ende || !base::IstLeerraum(cp))
      break;
    ende = start;
  }
  return text.substr(anfang, ende - anfang);
}

namespace {

// Vorzeichen von Hand: from_chars nimmt kein "+", und "--1" oder "+-1" sollen nicht lesen.
template <class T>
std::optional<T> Zahl(std::string_view text) noexcept {
  text = Trimme(text);
  bool negativ = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negativ = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text[0] == '+' || text[0] == '-')
    return std::nullopt;
  T wert{};
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  // A leftover, such as the x in "12x", or a value beyond the range of T gives nothing instead of
  // a partial number.
  if (fehler != std::errc() || ende != text.data() + text.size())
    return std::nullopt;
  return negativ ? -wert : wert;
}

}  // namespace

std::optional<double> Gleitzahl(std::string_view text) noexcept {
  return Zahl<double>(text);
}

std::optional<std::int64_t> Ganzzahl(std::string_view text) noexcept {
  return Zahl<std::int64_t>(text);
}

}  // namespace velmor::ui::wertlesen
