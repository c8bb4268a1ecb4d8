#include "documents/PdfZahl.h"

#include <cmath>
#include <cstdio>

namespace velmor::documents {

double RundeVierStellen(double x) noexcept {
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
  // Ganze Zahlen ohne den Umweg über die Gleitkommaformatierung: der häufigste Fall.
  if (std::fabs(gerundet) < 1e15 && gerundet == std::trunc(gerundet)) {
    char puffer[24];
    const int n = std::snprintf(puffer, sizeof puffer, "%lld", static_cast<long long>(gerundet));
    ziel.append(puffer, static_cast<std::size_t>(n));
    return;
  }
  char puffer[64];
  int n = std::snprintf(puffer, sizeof puffer, "%.4f", gerundet);
  if (n <= 0 || n >= static_cast<int>(sizeof puffer)) {
    ziel += '0';
    return;
  }
  while (n > 0 && puffer[n - 1] == '0')
    --n;
  if (n > 0 && puffer[n - 1] == '.')
    --n;
  if (n == 2 && puffer[0] == '-' && puffer[1] == '0') {
    ziel += '0';
    return;
  }
  ziel.append(puffer, static_cast<std::size_t>(n));
}

}  // namespace velmor::documents
