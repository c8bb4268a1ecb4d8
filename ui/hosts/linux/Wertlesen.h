#pragma once

// Kleine Leser für Werte, die vom Desktop kommen (Einstellungsdateien, gsettings, X-Ressourcen,
// Zwischenablage): gestutzt an Unicode-Leerraum, Zahlen unabhängig von der Locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::ui::wertlesen {

// Ohne Unicode-Leerraum an beiden Enden; ungültiges UTF-8 bleibt stehen.
std::string_view Trimme(std::string_view text) noexcept;
// Eine Gleitkommazahl mit Punkt, optional mit Vorzeichen und Exponent, umgeben von Leerraum.
std::optional<double> Gleitzahl(std::string_view text) noexcept;
// Eine ganze Zahl mit optionalem Vorzeichen, umgeben von Leerraum.
std::optional<std::int64_t> Ganzzahl(std::string_view text) noexcept;
// Zeilen wie beim Lesen von Text: CR LF, CR und LF trennen; f(zeile) für höchstens maxZeilen.
template <class F>
void JeZeile(std::string_view text, std::size_t maxZeilen, F&& f) {
  std::size_t zeilen = 0, pos = 0;
  while (zeilen < maxZeilen && pos <= text.size()) {
    const std::size_t ende = text.find_first_of("\r\n", pos);
    if (ende == std::string_view::npos) {
      if (pos < text.size())
        f(text.substr(pos));
      return;
    }
    f(text.substr(pos, ende - pos));
    ++zeilen;
    pos = ende + (text[ende] == '\r' && ende + 1 < text.size() && text[ende + 1] == '\n' ? 2 : 1);
  }
}

}  // namespace velmor::ui::wertlesen
