// Füttert den Leser des Schriftspeichers mit beliebigen Bytes. Was er annimmt, muss Satz für Satz
// speicherbar sein, sich schreiben lassen und beim erneuten Lesen genau dasselbe ergeben.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "text/Schriftspeicher.h"

using velmor::fuzzziel::Pruefe;
using velmor::text::Schriftspeicher;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const auto inhalt = Schriftspeicher::Lies(text);
  if (!inhalt)
    return 0;
  for (const auto& o : inhalt->Ordner)
    Pruefe(Schriftspeicher::Speicherbar(o));
  for (const auto& d : inhalt->Dateien)
    Pruefe(Schriftspeicher::Speicherbar(d));
  const std::string geschrieben = Schriftspeicher::Schreibe(*inhalt);
  const auto wieder = Schriftspeicher::Lies(geschrieben);
  Pruefe(wieder && *wieder == *inhalt);
  Pruefe(Schriftspeicher::Schreibe(*wieder) == geschrieben);
  return 0;
}
