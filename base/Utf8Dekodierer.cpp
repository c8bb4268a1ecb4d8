/*
 * Decodes UTF-8 chunk by chunk into a caller's UTF-16 buffer. Between calls the members hold the
 * value so far, the number of missing bytes and the range allowed next, so E2 at the end of one
 * chunk and 82 AC in the next give U+20AC. After the last chunk, Beende must report a sequence
 * still open.
 */
#include "base/Utf8Dekodierer.h"

#include "base/Utf.h"

namespace velmor::base {

namespace {

inline char16_t* SchreibeEinheiten(char16_t* z, char32_t cp) noexcept {
  if (cp < 0x10000) {
    *z++ = char16_t(cp);
  } else {
    cp -= 0x10000;
    *z++ = char16_t(0xD800 + (cp >> 10));
    *z++ = char16_t(0xDC00 + (cp & 0x3FF));
  }
  return z;
}

}  // namespace

std::size_t Utf8Dekodierer::Dekodiere(std::string_view bytes, char16_t* ziel) noexcept {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* ende = s + bytes.size();
  char16_t* z = ziel;
  while (s < ende) {
    if (fehlend_ == 0) {
      // Der häufige Fall: ASCII-Läufe ohne jede Verzweigung je Folge.
      while (s < ende && *s < 0x80)
        *z++ = *s++;
      if (s == ende)
        break;
      const auto anfang = utf8_detail::LiesAnfang(*s++);
      if (anfang.folge < 0) {
        *z++ = char16_t(kErsatzzeichen);
      } else {
        fehlend_ = std::uint8_t(anfang.folge);
        wert_ = anfang.wert;
        unten_ = anfang.unten;
        oben_ = anfang.oben;
      }
      continue;
    }
    const unsigned char b = *s;
    if (b < unten_ || b > oben_) {
      // Die angefangene Folge endet ungültig; das Byte beginnt von neuem.
      *z++ = char16_t(kErsatzzeichen);
      fehlend_ = 0;
      // s has not moved, so the same byte is now read as a start.
      continue;
    }
    ++s;
    wert_ = (wert_ << 6) | (b & 0x3F);
    // The narrowed range from LiesAnfang applies to the first continuation byte only.
    unten_ = 0x80;
    oben_ = 0xBF;
    if (--fehlend_ == 0)
      z = SchreibeEinheiten(z, wert_);
  }
  return std::size_t(z - ziel);
}

std::size_t Utf8Dekodierer::Beende(char16_t* ziel) noexcept {
  if (fehlend_ == 0)
    return 0;
  fehlend_ = 0;
  *ziel = char16_t(kErsatzzeichen);
  return 1;
}

}  // namespace velmor::base
