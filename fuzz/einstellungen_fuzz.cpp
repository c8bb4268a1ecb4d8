// Füttert den Leser der Einstellungsdateien mit beliebigen Bytes. Was er annimmt, muss sich
// schreiben lassen, streng gültig sein und beim erneuten Lesen genau dieselben Werte ergeben.

#include <cstdint>
#include <string_view>

#include "base/JsonLeser.h"
#include "fuzz/Pruefe.h"
#include "studio/core/Einstellungen.h"

using velmor::fuzzziel::Pruefe;
using velmor::studio::core::Einstellungen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const Einstellungen::Gelesen gelesen = Einstellungen::LiesInhalt(text);
  if (gelesen.problem) {
    Pruefe(gelesen.werte.empty() && !gelesen.problem->empty());
    return 0;
  }
  for (const auto& [schluessel, roh] : gelesen.werte)
    velmor::base::JsonLeser().Pruefe(roh);
  const std::string geschrieben = Einstellungen::SchreibeInhalt(gelesen.werte);
  velmor::base::JsonLeser().Pruefe(geschrieben);
  const Einstellungen::Gelesen wieder = Einstellungen::LiesInhalt(geschrieben);
  Pruefe(!wieder.problem && wieder.werte == gelesen.werte);
  Pruefe(Einstellungen::SchreibeInhalt(wieder.werte) == geschrieben);
  return 0;
}
