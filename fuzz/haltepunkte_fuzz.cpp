// Füttert den Leser der Haltepunktdatei mit beliebigen Bytes. Was er annimmt, liegt im
// Arbeitsbereich, hat eine nicht negative Zeile und ergibt geschrieben und wieder gelesen genau
// dieselben Haltepunkte.

#include <cstdint>
#include <string_view>

#include "base/JsonLeser.h"
#include "fuzz/Pruefe.h"
#include "studio/core/Haltepunkte.h"

using velmor::fuzzziel::Pruefe;
using velmor::studio::core::Haltepunkte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const std::filesystem::path ordner = "/arbeitsbereich/projekt";
  const Haltepunkte::Gelesen gelesen = Haltepunkte::LiesInhalt(text, ordner);
  if (!gelesen.lesbar) {
    Pruefe(gelesen.punkte.empty() && gelesen.warnung && !gelesen.warnung->empty());
    return 0;
  }
  for (const auto& h : gelesen.punkte) {
    Pruefe(h.Zeile >= 0);
    Pruefe(h.Datei.rfind("/arbeitsbereich/projekt", 0) == 0);
  }
  const std::string geschrieben = Haltepunkte::SchreibeInhalt(gelesen.punkte, ordner);
  velmor::base::JsonLeser().Pruefe(geschrieben);
  const Haltepunkte::Gelesen wieder = Haltepunkte::LiesInhalt(geschrieben, ordner);
  Pruefe(wieder.lesbar && !wieder.warnung && wieder.punkte == gelesen.punkte);
  Pruefe(Haltepunkte::SchreibeInhalt(wieder.punkte, ordner) == geschrieben);
  return 0;
}
