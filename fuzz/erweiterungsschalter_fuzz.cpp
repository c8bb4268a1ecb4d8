// Beliebige Bytes als "erweiterungen.json": der Leser darf nur mit seinen Formatfehlern scheitern;
// was er annimmt, sind gültige Kennungen, und geschrieben und wieder gelesen ergibt es dieselbe
// Menge.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Fehler.h"
#include "fuzz/Pruefe.h"
#include "studio/core/ErweiterungsSchalter.h"
#include "studio/protocol/HostAntworten.h"
#include "studio/protocol/ManifestLeser.h"

using velmor::fuzzziel::Pruefe;
using velmor::studio::core::ErweiterungsSchalter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  ErweiterungsSchalter::Menge aus;
  try {
    aus = ErweiterungsSchalter::LiesInhalt(text);
  } catch (const velmor::base::Fehler&) {
    return 0;
  }
  for (const std::string& id : aus)
    Pruefe(velmor::studio::protocol::ManifestLeser::IstGueltigeId(id));
  const std::string geschrieben =
      velmor::studio::protocol::SchalterDateiForm::Schreibe(std::vector<std::string>(aus.begin(), aus.end()));
  Pruefe(ErweiterungsSchalter::LiesInhalt(geschrieben) == aus);
  return 0;
}
