#include "protocols/LspPositionen.h"

#include <algorithm>
#include <limits>

#include "base/Utf.h"

namespace velmor::protocols {

namespace {

// Beide Textformen gehen durch denselben Gang: Stellen im Text sind Bytes oder Einheiten, gezählt
// wird immer in UTF-16-Einheiten. Zeilenumbrüche sind ASCII und teilen darum nie ein Zeichen; auch
// eine ungültige Folge endet vor jedem ASCII-Byte.
struct Stueck {
  std::size_t ende;       // Stelle des nächsten CR oder LF, oder die Länge des Texts
  std::size_t einheiten;  // UTF-16-Einheiten von ab bis ende
};

// Sucht den Umbruch und zählt in einem Gang; ASCII ohne Aufruf, der Rest Zeichen für Zeichen.
Stueck BisUmbruch(std::string_view text, std::size_t ab) noexcept {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t einheiten = 0;
  std::size_t i = ab;
  while (i < text.size()) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      if (b == '\r' || b == '\n')
        break;
      ++einheiten;
      ++i;
    } else {
      einheiten += base::LiesCodepunkt(text, i) >= 0x10000 ? 2 : 1;
    }
  }
  return {i, einheiten};
}

Stueck BisUmbruch(std::u16string_view text, std::size_t ab) noexcept {
  std::size_t i = ab;
  while (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
    ++i;
  return {i, i - ab};
}

// Breite des Umbruchs an stelle (dort steht CR oder LF).
template <class C>
std::size_t UmbruchBreite(std::basic_string_view<C> text, std::size_t stelle) noexcept {
  return text[stelle] == C('\r') && stelle + 1 < text.size() && text[stelle + 1] == C('\n') ? 2 : 1;
}

std::int32_t Begrenzt(std::uint64_t wert) noexcept {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(wert, std::numeric_limits<std::int32_t>::max()));
}

template <class C>
std::size_t IndexIn(std::basic_string_view<C> text, protocols::Position position) noexcept {
  if (position.Line < 0)
    return 0;
  std::size_t anfang = 0;   // im Text
  std::size_t einheit = 0;  // gezählt
  for (std::int32_t zeile = 0; zeile < position.Line; ++zeile) {
    const auto [ende, laenge] = BisUmbruch(text, anfang);
    einheit += laenge;
    if (ende == text.size())
      return einheit;
    const std::size_t breite = UmbruchBreite(text, ende);
    einheit += breite;
    anfang = ende + breite;
  }
  if (position.Character < 0)
    return einheit;
  const std::size_t laenge = BisUmbruch(text, anfang).einheiten;
  return einheit + std::min<std::size_t>(static_cast<std::size_t>(position.Character), laenge);
}

template <class C>
protocols::Position PositionIn(std::basic_string_view<C> text, std::int64_t stelle) noexcept {
  const std::uint64_t ziel = stelle < 0 ? 0 : static_cast<std::uint64_t>(stelle);
  std::uint64_t zeile = 0;
  std::size_t anfang = 0;
  std::uint64_t einheit = 0;  // Einheiten vor anfang
  for (;;) {
    const auto [ende, laenge] = BisUmbruch(text, anfang);
    // Bis zum Zeilenende, oder zwischen CR und LF eines Paars: auf dieser Zeile.
    const std::size_t breite = ende == text.size() ? 0 : UmbruchBreite(text, ende);
    if (ende == text.size() || ziel < einheit + laenge + breite)
      return {Begrenzt(zeile), Begrenzt(std::min(ziel - einheit, laenge))};
    ++zeile;
    einheit += laenge + breite;
    anfang = ende + breite;
  }
}

}  // namespace

std::size_t LspPositionen::Index(std::string_view text, protocols::Position position) noexcept {
  return IndexIn(text, position);
}
std::size_t LspPositionen::Index(std::u16string_view text, protocols::Position position) noexcept {
  return IndexIn(text, position);
}

protocols::Position LspPositionen::Position(std::string_view text, std::int64_t stelle) noexcept {
  return PositionIn(text, stelle);
}
protocols::Position LspPositionen::Position(std::u16string_view text, std::int64_t stelle) noexcept {
  return PositionIn(text, stelle);
}

protocols::Range LspPositionen::Bereich(std::string_view text, std::int64_t start,
                                        std::int64_t ende) noexcept {
  return {PositionIn(text, start), PositionIn(text, ende)};
}
protocols::Range LspPositionen::Bereich(std::u16string_view text, std::int64_t start,
                                        std::int64_t ende) noexcept {
  return {PositionIn(text, start), PositionIn(text, ende)};
}

std::size_t LspPositionen::ZeilenEnde(std::string_view text, std::size_t index) noexcept {
  // Fällt index in ein Surrogatpaar, beginnt die Suche vor dem Zeichen; CR und LF stehen nie darin.
  const std::size_t byte = base::Utf8StelleVonUtf16(text, index);
  return base::Utf16Laenge(text.substr(0, byte)) + BisUmbruch(text, byte).einheiten;
}
std::size_t LspPositionen::ZeilenEnde(std::u16string_view text, std::size_t index) noexcept {
  return BisUmbruch(text, std::min(index, text.size())).ende;
}

}  // namespace velmor::protocols
