#include "protocols/LspPositionen.h"

#include <algorithm>
#include <limits>

#include "base/Utf.h"

namespace velmor::protocols {

namespace {

// Beide Textformen gehen durch denselben Gang: Stellen im Text sind Bytes oder Einheiten, gezählt
// wird immer in UTF-16-Einheiten. Zeilenumbrüche sind ASCII und teilen darum nie ein Zeichen.
std::size_t Einheiten(std::string_view stueck) noexcept {
  return base::Utf16Laenge(stueck);
}
std::size_t Einheiten(std::u16string_view stueck) noexcept {
  return stueck.size();
}

template <class C>
std::size_t NaechsterUmbruch(std::basic_string_view<C> text, std::size_t ab) noexcept {
  for (std::size_t i = ab; i < text.size(); ++i)
    if (text[i] == C('\r') || text[i] == C('\n'))
      return i;
  return text.size();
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
    const std::size_t ende = NaechsterUmbruch(text, anfang);
    einheit += Einheiten(text.substr(anfang, ende - anfang));
    if (ende == text.size())
      return einheit;
    const std::size_t breite = UmbruchBreite(text, ende);
    einheit += breite;
    anfang = ende + breite;
  }
  if (position.Character < 0)
    return einheit;
  const std::size_t ende = NaechsterUmbruch(text, anfang);
  const std::size_t laenge = Einheiten(text.substr(anfang, ende - anfang));
  return einheit + std::min<std::size_t>(static_cast<std::size_t>(position.Character), laenge);
}

template <class C>
protocols::Position PositionIn(std::basic_string_view<C> text, std::int64_t stelle) noexcept {
  const std::uint64_t ziel = stelle < 0 ? 0 : static_cast<std::uint64_t>(stelle);
  std::uint64_t zeile = 0;
  std::size_t anfang = 0;
  std::uint64_t einheit = 0;  // Einheiten vor anfang
  for (;;) {
    const std::size_t ende = NaechsterUmbruch(text, anfang);
    const std::uint64_t laenge = Einheiten(text.substr(anfang, ende - anfang));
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
  const std::size_t ende = NaechsterUmbruch(text, byte);
  if (ende == text.size())
    return Einheiten(text);
  return Einheiten(text.substr(0, ende));
}
std::size_t LspPositionen::ZeilenEnde(std::u16string_view text, std::size_t index) noexcept {
  return NaechsterUmbruch(text, std::min(index, text.size()));
}

}  // namespace velmor::protocols
