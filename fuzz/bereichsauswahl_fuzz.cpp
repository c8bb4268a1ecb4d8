// Führt Gesten, Einfügungen und Entfernungen aus den Eingabebytes zugleich auf der Bereichsauswahl
// und auf dem schlichten Modell mit einer Marke je Zeile aus; jede Abweichung bricht ab.
//
// Erste zwei Bytes: Zahl der Zeilen (bis 63) und Grenze der Bereiche (1 bis 8); dann vier Bytes
// je Schritt (Art, A, B, Tasten).

#include <cstdint>
#include <cstdio>

#include "fuzz/Pruefe.h"
#include "ui/controls/datagrid/tests/Auswahlskript.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2)
    return 0;
  ui::test::Skriptlauf lauf(daten[0] & 63, 1 + daten[1] % 8);
  for (std::size_t i = 2; i + 4 <= groesse && i < 2 + 4 * 2000; i += 4) {
    const std::string abweichung = lauf.Fuehre(ui::test::DekodiereSchritt(daten + i));
    if (!abweichung.empty()) {
      std::fprintf(stderr, "%s\n", abweichung.c_str());
      Pruefe(false);
    }
  }
  return 0;
}
