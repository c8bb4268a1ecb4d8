#pragma once

// Kleine Textschritte, die Parser, Medienabfragen und Schlüsselbilder teilen: Leerraum ist
// ASCII-Leerraum (Leerzeichen, Tab, LF, VT, FF, CR), Vergleiche ohne Fall nur für ASCII.

#include <string>
#include <string_view>

namespace velmor::documents::csstext {

constexpr bool IstLeer(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr std::string_view Trimme(std::string_view t) noexcept {
  while (!t.empty() && IstLeer(t.front()))
    t.remove_prefix(1);
  while (!t.empty() && IstLeer(t.back()))
    t.remove_suffix(1);
  return t;
}

// Ruft f für jedes durch Leerraum getrennte Wort; hört auf, sobald f wahr gibt, und gibt dann wahr.
template <class F>
constexpr bool FuerJedesWort(std::string_view text, F&& f) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IstLeer(text[i]))
      ++i;
    const std::size_t anfang = i;
    while (i < text.size() && !IstLeer(text[i]))
      ++i;
    if (i > anfang && f(text.substr(anfang, i - anfang)))
      return true;
  }
  return false;
}

// Beginnt text an der Stelle mit wort (ASCII ohne Fall)?
bool BeginntMitOhneFall(std::string_view text, std::size_t stelle, std::string_view wort) noexcept;

}  // namespace velmor::documents::csstext
