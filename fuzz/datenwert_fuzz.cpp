// Füttert DatenWerte::Lies mit allem, was der strenge JSON-Leser annimmt. Lesen darf nie werfen;
// was ohne Fehler gelesen wurde, muss sich schreiben lassen, und das Geschriebene muss wieder
// gelesen und geschrieben spätestens beim zweiten Mal denselben Text ergeben (ganzzahlige
// Gleitzahlen kommen als Ganzzahlen zurück, -0.0 erst als "-0" und dann als 0).

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/JsonLeser.h"
#include "fuzz/Pruefe.h"
#include "studio/protocol/DatenWert.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor;
using studio::protocol::DatenWert;
using studio::protocol::DatenWerte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  protocols::RohJson roh;
  try {
    roh = protocols::RohJson(base::JsonLeser().Lies(text));
  } catch (const base::JsonLeseFehler&) {
    return 0;
  }
  std::size_t anzahl = 0;
  std::optional<std::string> fehler;
  const DatenWert wert = DatenWerte::Lies(roh, 0, anzahl, fehler);
  Pruefe(anzahl <= DatenWerte::kWerteMax + 1);
  if (fehler) {
    Pruefe(!fehler->empty());
    return 0;
  }
  protocols::RohJson einmal;
  try {
    einmal = DatenWerte::ZuJson(wert);
  } catch (const base::ArgumentFehler& e) {
    // Nur die Größe darf scheitern: \u-Folgen machen den Text bis zu sechsmal länger als gelesen.
    Pruefe(e.what() == DatenWerte::GroesseText());
    return 0;
  }
  std::size_t zweiteAnzahl = 0;
  const DatenWert zurueck = DatenWerte::Lies(einmal, 0, zweiteAnzahl, fehler);
  Pruefe(!fehler && zweiteAnzahl <= anzahl);  // doppelte Schlüssel zählen nur beim ersten Lesen
  const protocols::RohJson zweimal = DatenWerte::ZuJson(zurueck);
  std::size_t dritteAnzahl = 0;
  const DatenWert fest = DatenWerte::Lies(zweimal, 0, dritteAnzahl, fehler);
  Pruefe(!fehler && dritteAnzahl == zweiteAnzahl);
  Pruefe(DatenWerte::ZuJson(fest).AlsText() == zweimal.AlsText());
  // Derselbe Wert eingebettet misst sich zweimal und besteht beide Male.
  Pruefe(DatenWerte::ZuJson(roh).AlsText() == einmal.AlsText());
  return 0;
}
