/*
 * Cuts a date pattern into fields and literal text, one piece per call of Naechster. The caller
 * keeps the position and passes it back in, so no state is held here.
 */
#include "ui/controls/calendar/Musterzerleger.h"

#include "base/Utf.h"

namespace velmor::ui {

namespace {

// Länge der UTF-8-Folge, die an i beginnt (ein ungültiges Byte zählt für sich).
int FolgeLaenge(std::string_view text, std::size_t i) noexcept {
  std::size_t p = i;
  base::LiesCodepunkt(text, p);
  return static_cast<int>(p - i);
}

}  // namespace

bool Musterzerleger::IstFeldbuchstabe(char c) noexcept {
  switch (c) {
    case 'd':
    case 'M':
    case 'y':
    case 'H':
    case 'h':
    case 'm':
    case 's':
    case 't':
      return true;
    default:
      return false;
  }
}

int Musterzerleger::MaxLauf(char buchstabe) noexcept {
  if (buchstabe == 'M' || buchstabe == 'd')
    return 4;
  if (buchstabe == 'y')
    return 5;
  return 2;
}

std::string_view Musterzerleger::Gekuerzt(std::string_view muster) noexcept {
  return base::SchneideUtf16(muster, kMaxMuster);
}

bool Musterzerleger::Naechster(std::string_view muster, int& position, bool volleJahre,
                               Musterteil& teil) noexcept {
  teil = Musterteil{};
  const int laenge = static_cast<int>(muster.size());
  // teil has already been reset, so the caller gets an empty piece along with false.
  if (position < 0 || position >= laenge)
    return false;
  const int p = position;
  const char c = muster[static_cast<std::size_t>(p)];
  teil.Anfang = p;
  if (c == '\'') {
    int q = p + 1;
    while (q < laenge && muster[static_cast<std::size_t>(q)] != '\'')
      ++q;
    teil.TextAnfang = p + 1;
    teil.TextEnde = q;
    // Without a closing quote the text runs to the end of the pattern. Two quotes in a row give an
    // empty text but still move on by two.
    teil.Ende = q < laenge ? q + 1 : laenge;
  } else if (c == '\\') {
    if (p + 1 < laenge) {
      teil.TextAnfang = p + 1;
      teil.TextEnde = p + 1 + FolgeLaenge(muster, static_cast<std::size_t>(p + 1));
      teil.Ende = teil.TextEnde;
    } else {
      // A backslash at the very end has nothing to escape and stands for itself.
      teil.TextAnfang = p;
      teil.TextEnde = laenge;
      teil.Ende = laenge;
    }
  } else if (IstFeldbuchstabe(c)) {
    // MMMMM thus yields a field of 4 and then one of 1.
    const int grenze = (c == 'y' && volleJahre) ? laenge : MaxLauf(c);
    int q = p;
    while (q < laenge && muster[static_cast<std::size_t>(q)] == c && q - p < grenze)
      ++q;
    teil.IstFeld = true;
    teil.Zeichen = c;
    teil.Anzahl = q - p;
    teil.TextAnfang = p;
    teil.TextEnde = q;
    teil.Ende = q;
  } else {
    teil.TextAnfang = p;
    teil.TextEnde = p + FolgeLaenge(muster, static_cast<std::size_t>(p));
    teil.Ende = teil.TextEnde;
  }
  // Every branch sets Ende behind p, so repeated calls reach the end.
  position = teil.Ende;
  return true;
}

}  // namespace velmor::ui
