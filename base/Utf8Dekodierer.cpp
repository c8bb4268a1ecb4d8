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
      const unsigned char b0 = *s++;
      unten_ = 0x80;
      oben_ = 0xBF;
      if (b0 >= 0xC2 && b0 <= 0xDF) {
        fehlend_ = 1;
        wert_ = b0 & 0x1F;
      } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        fehlend_ = 2;
        wert_ = b0 & 0x0F;
        if (b0 == 0xE0)
          unten_ = 0xA0;
        if (b0 == 0xED)
          oben_ = 0x9F;  // keine Surrogate
      } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        fehlend_ = 3;
        wert_ = b0 & 0x07;
        if (b0 == 0xF0)
          unten_ = 0x90;
        if (b0 == 0xF4)
          oben_ = 0x8F;
      } else {
        *z++ = char16_t(kErsatzzeichen);
      }
      continue;
    }
    const unsigned char b = *s;
    if (b < unten_ || b > oben_) {
      // Die angefangene Folge endet ungültig; das Byte beginnt von neuem.
      *z++ = char16_t(kErsatzzeichen);
      fehlend_ = 0;
      continue;
    }
    ++s;
    wert_ = (wert_ << 6) | (b & 0x3F);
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
