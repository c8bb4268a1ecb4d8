/*
 * Converts between UTF-8 and UTF-16 and measures, compares and cuts UTF-8 text by UTF-16 units
 * without building the UTF-16 form. The UTF-8 readers share LiesCodepunkt, so conversion, length,
 * comparison and offsets agree on how many U+FFFD a broken text yields. Their loops end because
 * each call moves pos forward by at least one byte. No state is kept between calls; the position
 * belongs to the caller.
 */
#include "base/Utf.h"

#include <utility>

#include "base/Utf8Dekodierer.h"

namespace velmor::base {

namespace {

constexpr bool IstFolgebyte(unsigned char b) noexcept {
  return (b & 0xC0) == 0x80;
}

}  // namespace

// A broken sequence ends in front of the byte that does not fit, so that byte is read again as a
// possible start. E2 82 41 gives one U+FFFD with pos on 41, and the next call returns 'A'.
char32_t LiesCodepunkt(std::string_view text, std::size_t& pos) noexcept {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  const unsigned char b0 = s[pos];
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  const auto anfang = utf8_detail::LiesAnfang(b0);
  if (anfang.folge < 0) {
    ++pos;
    return kErsatzzeichen;
  }
  const int folge = anfang.folge;
  char32_t cp = anfang.wert;
  const unsigned char unten = anfang.unten, oben = anfang.oben;
  std::size_t i = pos + 1;
  for (int k = 0; k < folge; ++k, ++i) {
    if (i >= n) {
      pos = i;
      return kErsatzzeichen;
    }
    const unsigned char b = s[i];
    // Only the first continuation byte has a range that depends on the lead byte. E0 80 80 fails
    // here on the first 80, because E0 demands at least A0; each 80 then counts as an error of its
    // own, three U+FFFD in all.
    const bool passt = k == 0 ? (b >= unten && b <= oben) : IstFolgebyte(b);
    if (!passt) {
      pos = i;
      return kErsatzzeichen;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  pos = i;
  return cp;
}

void HaengeUtf8An(std::string& ziel, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    cp = kErsatzzeichen;
  if (cp < 0x80) {
    ziel.push_back(char(cp));
  } else if (cp < 0x800) {
    ziel.push_back(char(0xC0 | (cp >> 6)));
    ziel.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC splits into 2, 02 and 2C (4, 6 and 6 bits) and becomes E2 82 AC.
    ziel.push_back(char(0xE0 | (cp >> 12)));
    ziel.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    ziel.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    ziel.push_back(char(0xF0 | (cp >> 18)));
    ziel.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    ziel.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    ziel.push_back(char(0x80 | (cp & 0x3F)));
  }
}

void HaengeUtf16An(std::u16string& ziel, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    cp = kErsatzzeichen;
  if (cp < 0x10000) {
    ziel.push_back(char16_t(cp));
  } else {
    // After the subtraction at most 20 bits remain, ten for each half, so the OR cannot disturb
    // the surrogate prefixes. U+1F600 leaves F600 and gives D83D DE00.
    cp -= 0x10000;
    ziel.push_back(char16_t(0xD800 | (cp >> 10)));
    ziel.push_back(char16_t(0xDC00 | (cp & 0x3FF)));
  }
}

std::size_t SchreibeUtf16(std::string_view text, std::span<char16_t> ziel, bool* ganz) noexcept {
  std::size_t n = 0, pos = 0;
  while (pos < text.size()) {
    const std::size_t vorher = pos;
    const char32_t cp = LiesCodepunkt(text, pos);
    const std::size_t noetig = cp >= 0x10000 ? 2 : 1;
    if (n + noetig > ziel.size()) {
      // Going back matters for ganz: if the character that does not fit is the last one, pos would
      // already stand at the end and the text would count as complete.
      pos = vorher;
      break;
    }
    if (noetig == 2) {
      ziel[n++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      ziel[n++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      ziel[n++] = static_cast<char16_t>(cp);
    }
  }
  if (ganz)
    *ganz = pos >= text.size();
  return n;
}

std::u16string Utf8ZuUtf16(std::string_view text) {
  // Jede Folge ergibt höchstens so viele Einheiten, wie sie Bytes hat; ASCII geht ohne Dekodieren.
  std::u16string ergebnis(text.size(), u'\0');
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
      ergebnis[n++] = c;
      ++pos;
      continue;
    }
    const char32_t cp = LiesCodepunkt(text, pos);
    if (cp < 0x10000) {
      ergebnis[n++] = static_cast<char16_t>(cp);
    } else {
      ergebnis[n++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      ergebnis[n++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  ergebnis.resize(n);
  return ergebnis;
}

std::string Utf16ZuUtf8(std::u16string_view text) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate is joined only with a low one directly after it, and the extra step of i
    // consumes that second half. Any other surrogate goes on alone and becomes U+FFFD in
    // HaengeUtf8An.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    HaengeUtf8An(ergebnis, cp);
  }
  return ergebnis;
}

bool IstGueltigesUtf8(std::string_view text) noexcept {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t vorher = pos;
    // The return value alone cannot tell an error from a real U+FFFD, and neither can the length:
    // the cut-off sequence F0 9F 98 also consumes three bytes. Hence the bytes are compared as
    // well.
    if (LiesCodepunkt(text, pos) == kErsatzzeichen) {
      // Ein echtes U+FFFD im Text ist gültig: es belegt genau drei Bytes EF BF BD.
      if (pos - vorher != 3 || text.substr(vorher, 3) != "\xEF\xBF\xBD")
        return false;
    }
  }
  return true;
}

std::string BereinigeUtf8(std::string_view text) {
  if (IstGueltigesUtf8(text))
    return std::string(text);
  std::string ergebnis;
  // The result can outgrow the input, since a single bad byte turns into the three bytes of
  // U+FFFD.
  ergebnis.reserve(text.size() + 8);
  for (std::size_t pos = 0; pos < text.size();)
    HaengeUtf8An(ergebnis, LiesCodepunkt(text, pos));
  return ergebnis;
}

std::size_t Utf16Laenge(std::string_view text) noexcept {
  std::size_t laenge = 0;
  for (std::size_t pos = 0; pos < text.size();)
    laenge += LiesCodepunkt(text, pos) >= 0x10000 ? 2 : 1;
  return laenge;
}

namespace {

// Die erste UTF-16-Einheit eines Codepunkts und, jenseits von U+FFFF, die zweite.
std::pair<char16_t, char16_t> Einheiten(char32_t cp) noexcept {
  if (cp < 0x10000)
    return {static_cast<char16_t>(cp), 0};
  cp -= 0x10000;
  return {static_cast<char16_t>(0xD800 + (cp >> 10)), static_cast<char16_t>(0xDC00 + (cp & 0x3FF))};
}

}  // namespace

// Invalid sequences compare as U+FFFD, so 0 does not prove that the bytes are equal. At the first
// difference the unit pairs decide: U+1F600 starts with D83D and sorts before U+FFFD, although its
// UTF-8 bytes sort after it.
int VergleicheUtf16(std::string_view a, std::string_view b) noexcept {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = LiesCodepunkt(a, i);
    const char32_t y = LiesCodepunkt(b, j);
    if (x == y)
      continue;
    const auto ex = Einheiten(x);
    const auto ey = Einheiten(y);
    return ex < ey ? -1 : 1;
  }
  if (i < a.size())
    return 1;
  return j < b.size() ? -1 : 0;
}

std::size_t Utf8StelleVonUtf16(std::string_view text, std::size_t einheit) noexcept {
  std::size_t gezaehlt = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t naechste = pos;
    const std::size_t breite = LiesCodepunkt(text, naechste) >= 0x10000 ? 2 : 1;
    // For "a", U+1F600, "b" and einheit 2, the pair would reach 3, so the result is 1, the byte
    // where the pair starts; einheit 3 gives 5.
    if (gezaehlt + breite > einheit)
      return pos;
    gezaehlt += breite;
    pos = naechste;
  }
  return text.size();
}

std::string_view SchneideUtf16(std::string_view text, std::size_t einheiten) noexcept {
  return text.substr(0, Utf8StelleVonUtf16(text, einheiten));
}

std::u16string_view SchneideUtf16(std::u16string_view text, std::size_t einheiten) noexcept {
  // This early return also keeps the later read of text[einheiten] in range.
  if (einheiten >= text.size())
    return text;
  // Endet der Schnitt zwischen hohem und tiefem Surrogat, fällt das ganze Paar weg.
  if (einheiten > 0 && text[einheiten - 1] >= 0xD800 && text[einheiten - 1] <= 0xDBFF &&
      text[einheiten] >= 0xDC00 && text[einheiten] <= 0xDFFF)
    --einheiten;
  return text.substr(0, einheiten);
}

// Bytes from 0x80 up stay as they are, so multi-byte UTF-8 sequences survive and the length does
// not change.
std::string KleinAscii(std::string_view text) {
  std::string ergebnis(text);
  for (char& c : ergebnis)
    c = KleinAscii(c);
  return ergebnis;
}

std::string GrossAscii(std::string_view text) {
  std::string ergebnis(text);
  for (char& c : ergebnis)
    c = GrossAscii(c);
  return ergebnis;
}

bool GleichOhneAsciiFall(std::string_view a, std::string_view b) noexcept {
  // ASCII case never changes the length, so different sizes settle the answer at once. Letters
  // outside ASCII must match byte for byte.
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (KleinAscii(a[i]) != KleinAscii(b[i]))
      return false;
  return true;
}

}  // namespace velmor::base
