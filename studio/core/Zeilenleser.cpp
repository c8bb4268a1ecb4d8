/*
 * Decodes UTF-8 byte by byte and cuts the result into lines of limited length. Fuege passes plain
 * ASCII runs straight to Haenge and sends line ends and decoded characters through Zeichen; both
 * fill the same buffer, which Zeilenende hands over. Decoder and line state live in the object, so
 * calls must come in stream order, with Ende last.
 */
#include "studio/core/Zeilenleser.h"

#include <utility>

#include "base/Utf.h"
#include "base/Utf8Dekodierer.h"

namespace velmor::studio::core {

namespace {
constexpr char32_t kErsatz = 0xFFFD;
}

Zeilenleser::Zeilenleser(Empfaenger empfaenger) : empfaenger_(std::move(empfaenger)) {}

// The state is reset before the receiver runs, so the next line starts fresh even if it throws.
// Empty lines are handed over too.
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
  // In ASCII one byte is one UTF-16 unit. With 16380 units held and 10 bytes coming, 4 are kept
  // and the mark follows.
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
  // A two-unit character is never split: at 16383 units it is dropped whole and the mark takes its
  // place.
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
        // After a CR the next byte must pass through Zeichen, which alone swallows the LF of a CR
        // LF pair.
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
      const auto anfang = base::utf8_detail::LiesAnfang(b);
      if (anfang.folge > 0) {
        fehlend_ = static_cast<decltype(fehlend_)>(anfang.folge);
        cp_ = anfang.wert;
        unten_ = anfang.unten;
        oben_ = anfang.oben;
      } else {
        Zeichen(kErsatz);
      }
      continue;
    }
    // For C3 41 this yields U+FFFD, and 41 is then read again as "A".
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
    // The narrower bounds from the start byte hold only for the byte right after it.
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
