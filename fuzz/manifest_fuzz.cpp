// Füttert den Manifestleser mit beliebigen Bytes. Er darf für keinen Inhalt werfen; ein
// angenommenes Manifest hat eine gültige, kleine Kennung, und abgelehnt wird nie ohne Warnung.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/JsonLeser.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "studio/protocol/ManifestLeser.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor::studio::protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const ManifestErgebnis ergebnis = ManifestLeser::Lies(text, "ordner");
  if (!ergebnis.Manifest) {
    Pruefe(!ergebnis.Fehler.empty());
    return 0;
  }
  const Manifest& m = *ergebnis.Manifest;
  Pruefe(ManifestLeser::IstGueltigeId(m.Id) && velmor::base::KleinAscii(m.Id) == m.Id);
  Pruefe(m.Ordner == "ordner" && !m.Name.empty() && !m.Einstieg.empty());
  Pruefe(m.Beitraege.Debugger.size() <= ManifestLeser::kMaxDebugger);
  for (const auto& befehl : m.Beitraege.Befehle)
    Pruefe(ManifestLeser::IstGueltigeId(befehl.Id));
  // Der Quelltext einer Vorgabe ist für sich gültiges JSON der passenden Art.
  for (const auto& einstellung : m.Beitraege.Einstellungen) {
    const velmor::base::JsonWert vorgabe = velmor::base::JsonLeser().Lies(einstellung.Vorgabe);
    Pruefe(einstellung.Typ == "bool"   ? vorgabe.IstWahrheitswert()
           : einstellung.Typ == "zahl" ? vorgabe.IstZahl()
                                       : vorgabe.IstText());
  }
  for (const auto& sprache : m.Beitraege.Sprachen)
    Pruefe(sprache.Endungen.size() >= 1 && sprache.Endungen.size() <= ManifestLeser::kMaxEndungen);
  return 0;
}
