/*
 * Turns list elements into text and finds the first element that starts with or equals a given
 * text. TextVon is one way to supply the text, but both searches take it through a callback, so
 * callers can use another source. Suche converts to UTF-16 and hands the comparison to BeginntMit,
 * which folds case through Gross; SucheGleich compares bytes first and converts only where invalid
 * UTF-8 is involved.
 */
#include "ui/controls/items/Textergaenzung.h"

#include <algorithm>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/items/Fehlerregel.h"
#include "ui/core/ContentControl.h"

namespace velmor::ui {

std::optional<std::string> Textergaenzung::TextVon(const ObjektRef& element) {
  // Nested ContentControls are unwrapped by recursion until a value of another type, or none, is
  // reached.
  return NachFehlerregel(std::optional<std::string>(), [&]() -> std::optional<std::string> {
    const VelmorObject* wert = element.get();
    if (wert && wert->TypVon().IstEin(ContentControl::KlassenTyp()))
      return TextVon(static_cast<const ContentControl*>(wert)->Content());
    if (!wert)
      return std::nullopt;
    return wert->ToString();
  });
}

char16_t Textergaenzung::Gross(char16_t einheit) noexcept {
  // Half a surrogate pair is not a character of its own, so it must not reach the case mapping.
  if (einheit >= 0xD800 && einheit <= 0xDFFF)
    return einheit;
  const char32_t gross = base::GrossEinfach(static_cast<char32_t>(einheit));
  // Eine Grossform ausserhalb der Grundebene passt nicht in eine Einheit; dann bleibt sie.
  return gross <= 0xFFFF ? static_cast<char16_t>(gross) : einheit;
}

void Textergaenzung::GrossForm(std::u16string& text) noexcept {
  for (char16_t& e : text)
    e = Gross(e);
}

bool Textergaenzung::BeginntMit(std::u16string_view text, std::u16string_view anfang,
                                bool caseSensitive) noexcept {
  // Must come before the loop, which reads text[i] up to the length of anfang. An empty anfang
  // matches every text here.
  if (anfang.size() > text.size())
    return false;
  if (caseSensitive)
    return text.substr(0, anfang.size()) == anfang;
  for (std::size_t i = 0; i < anfang.size(); ++i)
    if (Gross(text[i]) != Gross(anfang[i]))
      return false;
  return true;
}

std::int32_t Textergaenzung::Suche(const IList& elemente, std::string_view anfang, bool caseSensitive,
                                   std::int32_t grenze, const Textrueckruf& textVon) {
  if (anfang.empty() || !textVon)
    return -1;
  const std::u16string gesucht = base::Utf8ZuUtf16(anfang);
  const std::int32_t n = std::min(grenze, elemente.Count());
  // With grenze 0 or below the loop does not run and the result is -1.
  for (std::int32_t i = 0; i < n; ++i) {
    const std::optional<std::string> text = textVon(elemente.Item(i));
    if (text && BeginntMit(base::Utf8ZuUtf16(*text), gesucht, caseSensitive))
      return i;
  }
  return -1;
}

std::int32_t Textergaenzung::SucheGleich(const IList& elemente, std::string_view text, std::int32_t grenze,
                                         const Textrueckruf& textVon) {
  if (!textVon)
    return -1;
  // Gültiges UTF-8 hat genau dann dieselben UTF-16-Einheiten, wenn die Bytes gleich sind; ungültige
  // Folgen werden beim Umwandeln zu U+FFFD und gelten dann als gleich.
  const bool gueltig = base::IstGueltigesUtf8(text);
  // Converted up front only when text is invalid; for valid text the conversion waits until an
  // element with invalid text turns up. Unlike in Suche, an empty text is searched for and finds
  // an element whose text is empty.
  const std::u16string gesucht = gueltig ? std::u16string() : base::Utf8ZuUtf16(text);
  const std::int32_t n = std::min(grenze, elemente.Count());
  for (std::int32_t i = 0; i < n; ++i) {
    const std::optional<std::string> t = textVon(elemente.Item(i));
    if (!t)
      continue;
    if (*t == text)
      return i;
    if ((!gueltig || !base::IstGueltigesUtf8(*t)) &&
        base::Utf8ZuUtf16(*t) == (gueltig ? base::Utf8ZuUtf16(text) : gesucht))
      return i;
  }
  return -1;
}

}  // namespace velmor::ui
