#include "base/Uri.h"

#include "base/Utf.h"

namespace velmor::base {

namespace {

constexpr bool IstBuchstabe(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IstEscape(std::string_view text, std::size_t i) noexcept {
  return i + 2 < text.size() && text[i] == '%' && HexZiffer(text[i + 1]) >= 0 && HexZiffer(text[i + 2]) >= 0;
}

}  // namespace

std::optional<AbsoluteUri> LiesAbsoluteUri(std::string_view text) noexcept {
  const std::size_t doppelpunkt = text.find(':');
  if (doppelpunkt == 0 || doppelpunkt == std::string_view::npos || !IstBuchstabe(text[0]))
    return std::nullopt;
  for (std::size_t i = 1; i < doppelpunkt; ++i) {
    const char c = text[i];
    if (!IstBuchstabe(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
      return std::nullopt;
  }
  AbsoluteUri uri;
  uri.Schema = text.substr(0, doppelpunkt);
  std::string_view rest = text.substr(doppelpunkt + 1);
  if (const auto raute = rest.find('#'); raute != std::string_view::npos) {
    uri.Fragment = rest.substr(raute + 1);
    rest = rest.substr(0, raute);
  }
  if (const auto frage = rest.find('?'); frage != std::string_view::npos) {
    uri.Abfrage = rest.substr(frage + 1);
    rest = rest.substr(0, frage);
  }
  if (rest.starts_with("//")) {
    uri.HatAutoritaet = true;
    rest.remove_prefix(2);
    const auto ende = rest.find('/');
    uri.Autoritaet = rest.substr(0, ende);
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende);
  }
  uri.Pfad = rest;
  return uri;
}

std::string EntschluesseProzent(std::string_view text) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (!IstEscape(text, i)) {
      ergebnis += text[i++];
      continue;
    }
    const std::size_t anfang = i;
    std::string bytes;
    while (IstEscape(text, i)) {
      bytes += static_cast<char>(HexZiffer(text[i + 1]) * 16 + HexZiffer(text[i + 2]));
      i += 3;
    }
    if (IstGueltigesUtf8(bytes))
      ergebnis += bytes;
    else
      ergebnis.append(text.substr(anfang, i - anfang));
  }
  return ergebnis;
}

}  // namespace velmor::base
