// Beliebige Bytes in Emulator::Schreibe, in Stücken mit Größenänderungen dazwischen. Nach jedem
// Schritt gelten die Invarianten (Cursor im Bildschirm, jede Zeile so breit wie der Bildschirm,
// lebender Rückblick in seiner Kapazität, Zähler fallen nie), und ein zweiter Emulator, der jedes
// Zeichen über den allgemeinen Druckweg schreibt, kommt zum selben Zustand.
//
// Aufbau der Eingabe: je Schritt ein Kopfbyte; unter 0xF0 ist es die Länge des folgenden Stücks,
// sonst folgen zwei Bytes mit der neuen Spalten- und Zeilenzahl.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "terminal/Emulator.h"
#include "terminal/tests/Invarianten.h"

using velmor::fuzzziel::Pruefe;
using velmor::terminal::Emulator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  Emulator schnell(20, 6, 8);
  Emulator allgemein(20, 6, 8);
  allgemein.SetzeNurAllgemeinerWeg(true);
  velmor::terminal::test::Zaehlerstand vorher;
  std::size_t i = 0;
  while (i < groesse) {
    const std::uint8_t kopf = daten[i++];
    if (kopf >= 0xF0) {
      if (i + 2 > groesse)
        break;
      const int spalten = daten[i] % 90, zeilen = daten[i + 1] % 40;
      i += 2;
      schnell.SetzeGroesse(spalten, zeilen);
      allgemein.SetzeGroesse(spalten, zeilen);
    } else {
      const std::size_t n = std::min<std::size_t>(kopf, groesse - i);
      const std::string_view stueck(reinterpret_cast<const char*>(daten + i), n);
      i += n;
      schnell.Schreibe(stueck);
      allgemein.Schreibe(stueck);
    }
    Pruefe(velmor::terminal::test::PruefeInvarianten(schnell, vorher).empty());
    Pruefe(velmor::terminal::test::GleicherZustand(schnell, allgemein));
  }
  return 0;
}
