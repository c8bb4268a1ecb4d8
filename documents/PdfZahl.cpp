/*
 * Rounds a double to four decimals and appends it as text; callers round first, then append.
 * Magnitudes below 1e11 are written from the integer k = value * 10000, and larger ones go to the
 * snprintf route.
 */
#include "documents/PdfZahl.h"

#include <cmath>
#include <cstdio>

namespace velmor::documents {

double RundeVierStellen(double x) noexcept {
  // Written as a negation so that NaN, too, is returned unchanged.
  if (!(std::fabs(x) < 1e16))
    return x;
  // nearbyint rundet in der Vorgabe-Rundungsart Hälften zur geraden Zahl.
  return std::nearbyint(x * 10000.0) / 10000.0;
}

void HaengeVierStellenAn(std::string& ziel, double gerundet) {
  if (gerundet == 0) {
    ziel += '0';
    return;
  }
  // Der gerundete Wert ist k / 10000 mit ganzem k: die Ziffern kommen aus k selbst, ohne den
  // Umweg über die Gleitkommaformatierung, die das Schreiben der Seiten sonst beherrscht.
  if (std::fabs(gerundet) < 1e11) {
    // Below 1e11 the product stays under about 1e15, well inside long long.
    const long long k = std::llround(gerundet * 10000.0);
    if (k == 0) {
      ziel += '0';
      return;
    }
    unsigned long long betrag =
        k < 0 ? 0ull - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    if (k < 0)
      ziel += '-';
    char puffer[24];
    char* ende = puffer + sizeof puffer;
    char* p = ende;
    unsigned long long ganz = betrag / 10000;
    unsigned rest = static_cast<unsigned>(betrag % 10000);
    do {
      *--p = static_cast<char>('0' + ganz % 10);
      ganz /= 10;
    } while (ganz != 0);
    ziel.append(p, static_cast<std::size_t>(ende - p));
    if (rest != 0) {
      char nach[5] = {'.', static_cast<char>('0' + rest / 1000), static_cast<char>('0' + rest / 100 % 10),
                      static_cast<char>('0' + rest / 10 % 10), static_cast<char>('0' + rest % 10)};
      // rest = 2500 gives .2500 and is cut to .25; a non-zero rest stops the loop before the
      // point.
      std::size_t n = 5;
      while (nach[n - 1] == '0')
        --n;
      ziel.append(nach, n);
    }
    return;
  }
  HaengeVierStellenGenauAn(ziel, gerundet);
}

void HaengeVierStellenGenauAn(std::string& ziel, double gerundet) {
  // Room for the longest finite double: 309 digits, sign, point and four decimals.
  char puffer[400];
  int n = std::snprintf(puffer, sizeof puffer, "%.4f", gerundet);
  if (n <= 0 || n >= static_cast<int>(sizeof puffer)) {
    ziel += '0';
    return;
  }
  while (n > 0 && puffer[n - 1] == '0')
    --n;
  if (n > 0 && puffer[n - 1] == '.')
    --n;
  // -0.00001 arrives here as -0 after trimming.
  if (n == 2 && puffer[0] == '-' && puffer[1] == '0') {
    ziel += '0';
    return;
  }
  ziel.append(puffer, static_cast<std::size_t>(n));
}

}  // namespace velmor::documents
