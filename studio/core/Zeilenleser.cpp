#include "studio/core/Zeilenleser.h"

#include <utility>

#include "base/Utf.h"

namespace velmor::studio::core {

namespace {
constexpr char32_t kErsatz = 0xFFFD;
}

Zeilenleser::Zeilenleser(Empfaenger empfaenger) : empfaenger_(std::move(empfaenger)) {}

void Zeilenleser::Zeilenende() {
  std::string zeile = std::move(zeile_);
  zeile_.clear();
  einheiten_ = 0;
  gekappt_ = false;
  empfaenger_(std::move(zeile));
}

void Zeilenleser::Haenge(std::string_view ascii) {
  if (gekappt_)
    return;
  const std::size_t platz = kMaxZeile - einheiten_;
  if (ascii.size() <= platz) {
    zeile_.append(ascii);
    einheiten_ += ascii.size();
    return;
  }
  zeile_.append(ascii.substr(0, platz));
  zeile_.append(kGekappt);
  einheiten_ = kMaxZeile;
  gekappt_ = true;
}

void Zeilenleser::Zeichen(char32_t cp) {
  if (nachCr_) {
    nachCr_ = false;
    if (cp == U'\n')
      return;
  }
  if (cp == U'\r') {
    nachCr_ = true;
    Zeilenende();
    return;
  }
  if (cp == U'\n') {
    Zeilenende();
    return;
  }
  if (gekappt_)
    return;
  const std::size_t einheiten = cp >= 0x10000 ? 2 : 1;
  if (einheiten_ + einheiten > kMaxZeile) {
    zeile_.append(kGekappt);
    gekappt_ = true;
    return;
  }
  base::HaengeUtf8An(zeile_, cp);
  einheiten_ += einheiten;
}

void Zeilenleser::Fuege(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (fehlend_ == 0) {
      if (b < 0x80) {
        if (b == '\r' || b == '\n' || nachCr_) {
          Zeichen(b);
          ++i;
          continue;
        }
        // Der häufige Fall: ein Lauf von ASCII ohne Zeilenende geht in einem Stück an die Zeile.
        std::size_t ende = i + 1;
        while (ende < bytes.size()) {
          const auto c = static_cast<unsigned char>(bytes[ende]);
          if (c >= 0x80 || c == '\r' || c == '\n')
            break;
          ++ende;
        }
        Haenge(bytes.substr(i, ende - i));
        i = ende;
        continue;
      }
      ++i;
      if (b >= 0xC2 && b <= 0xDF) {
        fehlend_ = 1;
        cp_ = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        if (b == 0xE0)
          unten_ = 0xA0;
        if (b == 0xED)
          oben_ = 0x9F;
        fehlend_ = 2;
        cp_ = b & 0xF;
      } else if (b >= 0xF0 && b <= 0xF4) {
        if (b == 0xF0)
          unten_ = 0x90;
        if (b == 0xF4)
          oben_ = 0x8F;
        fehlend_ = 3;
        cp_ = b & 0x7;
      } else {
        Zeichen(kErsatz);
      }
      continue;
    }
    if (b < unten_ || b > oben_) {
      // Die Folge bricht ab; das Byte beginnt neu und wird darum nicht verbraucht.
      cp_ = 0;
      fehlend_ = 0;
      unten_ = 0x80;
      oben_ = 0xBF;
      Zeichen(kErsatz);
      continue;
    }
    ++i;
    unten_ = 0x80;
    oben_ = 0xBF;
    cp_ = (cp_ << 6) | (b & 0x3F);
    if (--fehlend_ == 0) {
      const char32_t fertig = cp_;
      cp_ = 0;
      Zeichen(fertig);
    }
  }
}

void Zeilenleser::Ende() {
  if (fehlend_ != 0) {
    cp_ = 0;
    fehlend_ = 0;
    unten_ = 0x80;
    oben_ = 0xBF;
    Zeichen(kErsatz);
  }
  nachCr_ = false;
  if (!zeile_.empty())
    Zeilenende();
  zeile_.clear();
  einheiten_ = 0;
  gekappt_ = false;
}

}  // namespace velmor::studio::core
