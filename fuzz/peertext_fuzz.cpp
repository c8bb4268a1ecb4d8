// Text vom Bus an die Peers von Zahlenfeld, Auswahldrehfeld und Segmentzelle: nichts als die
// erwartete Ablehnung darf herauskommen, und der Wert bleibt in seinen Grenzen. Aufbau in Texteingabe.h.

#include <cstddef>
#include <cstdint>

#include "fuzz/Pruefe.h"
#include "ui/accessibility/peers/tests/Texteingabe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  velmor::fuzzziel::Pruefe(velmor::ui::test::SetzeTextVomBus(daten, groesse));
  return 0;
}
