/*
 * Joins text fragments into lines, with rest_ holding what has no line end yet. Nimm appends to it
 * and cuts out finished lines; Schliesse ends the remainder.
 */
#include "studio/core/Ausgabefuge.h"

namespace velmor::studio::core {

std::vector<std::string> Ausgabefuge::Nimm(std::string_view kategorie, std::string_view text) {
  std::vector<std::string> zeilen;
  if (kategorie != kategorie_) {
    // The old category's remainder goes out first, which keeps the order of output.
    if (auto rest = Schliesse())
      zeilen.push_back(std::move(*rest));
    kategorie_ = kategorie;
  }
  rest_ += text;
  std::size_t anfang = 0;
  for (std::size_t lf = rest_.find('\n'); lf != std::string::npos; lf = rest_.find('\n', anfang)) {
    std::size_t ende = lf;
    if (ende > anfang && rest_[ende - 1] == '\r')
      --ende;
    std::string zeile = rest_.substr(anfang, ende - anfang);
    zeile += '\n';
    zeilen.push_back(std::move(zeile));
    anfang = lf + 1;
  }
  // Example: "a\r" yields nothing yet; a following "\nb" yields "a\n" and leaves "b".
  rest_.erase(0, anfang);
  // Ein CR am Ende wartet noch auf sein LF; zu langer Rest endet trotzdem.
  if (rest_.size() > kMaxRest)
    zeilen.push_back(*Schliesse());
  return zeilen;
}

std::optional<std::string> Ausgabefuge::Schliesse() {
  if (rest_.empty())
    return std::nullopt;
  std::string zeile = std::move(rest_);
  rest_.clear();
  if (zeile.back() == '\r')
    zeile.pop_back();
  zeile += '\n';
  return zeile;
}

}  // namespace velmor::studio::core
