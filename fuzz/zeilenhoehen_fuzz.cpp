// Folgen von Setze, Anzahl, Grundhöhe und Leere an einen Zeilenhöhen-Index mit höchstens 2000
// Zeilen; nach jedem Schritt stimmt er mit dem dichten Modell überein (Zähler, Schätzung, Höhen,
// Oberkanten genau und bis auf Rundung, der Index an Kanten, dazwischen und an NaN).
// Eingabe: zwei Bytes Anzahl, dann je vier Bytes ein Schritt (Art, Zeile, zwei Bytes Wert).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/layout/Zeilenhoehen.h"
#include "ui/layout/tests/Zeilenmodell.h"

using velmor::fuzzziel::Pruefe;
using velmor::ui::Zeilenhoehen;
using velmor::ui::test::Zeilenmodell;

namespace {

constexpr std::int32_t kMaxZeilen = 2000;

double Wert(std::uint8_t art, std::uint8_t fein, double grundhoehe) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kUnendlich = std::numeric_limits<double>::infinity();
  const double besondere[] = {kNaN, -1, 0, kUnendlich, -kUnendlich, 1e308, 1e15, 0.3, 1e-300, grundhoehe};
  if (art % 16 < sizeof(besondere) / sizeof(besondere[0]))
    return besondere[art % 16];
  return 0.25 * (1 + fein);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2)
    return 0;
  Zeilenhoehen z;
  Zeilenmodell m;
  std::int32_t anzahl = (daten[0] | daten[1] << 8) % (kMaxZeilen + 1);
  z.SetAnzahl(anzahl);
  m.SetAnzahl(anzahl);
  for (std::size_t i = 2; i + 4 <= groesse; i += 4) {
    const std::uint8_t art = daten[i], a = daten[i + 1], b = daten[i + 2], c = daten[i + 3];
    std::int32_t zeile = 0;
    switch (art % 8) {
      case 5:
        if (b & 1)
          anzahl = (a | c << 8) % (kMaxZeilen + 1) - (b == 255);
        z.SetAnzahl(anzahl);
        m.SetAnzahl(anzahl);
        anzahl = m.anzahl;
        break;
      case 6: {
        const double h = Wert(b, c, m.grundhoehe);
        z.SetGrundhoehe(h);
        m.SetGrundhoehe(h);
        break;
      }
      case 7:
        z.Leere();
        m.Leere();
        break;
      default: {
        zeile = static_cast<std::int32_t>((a | (art >> 3) << 8) % static_cast<unsigned>(anzahl + 4)) - 2;
        const double h = Wert(b, c, m.grundhoehe);
        z.Setze(zeile, h);
        m.Setze(zeile, h);
      }
    }
    std::vector<std::int32_t> zeilen{-1, 0, zeile - 1, zeile, zeile + 1, anzahl, anzahl + 1, a, b, c};
    const double gesamt = z.Oben(anzahl);
    const std::vector<double> versaetze{-1,
                                        0,
                                        gesamt,
                                        gesamt * (c / 255.0),
                                        z.Oben(zeile),
                                        z.Oben(zeile) + 0.5,
                                        std::numeric_limits<double>::quiet_NaN()};
    const std::string fehler = m.Vergleiche(z, zeilen, versaetze);
    if (!fehler.empty())
      std::fprintf(stderr, "%s\n", fehler.c_str());
    Pruefe(fehler.empty());
  }
  return 0;
}
