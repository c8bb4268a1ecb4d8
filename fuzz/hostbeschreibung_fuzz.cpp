// Füttert den Leser der Beschreibungen des Erweiterungs-Hosts und die Suche nach dem ersten Ziel
// eines Makefiles mit beliebigen Bytes. Keiner darf werfen; eine angenommene Beschreibung hat
// keine Funde, eine abgelehnte mindestens einen, und jeder Eintrag lässt sich mit Werten für alle
// Platzhalter ersetzen.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/Pruefe.h"
#include "studio/host/Beschreibung.h"
#include "studio/host/Platzhalter.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor::studio;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  protocol::Manifest manifest;
  manifest.Id = "probe";
  manifest.Ordner = "/erweiterung";
  manifest.Einstieg = "probe.dll";
  std::vector<protocol::SprachBeitrag> sprachen(2);
  sprachen[0].Id = "c";
  sprachen[1].Id = "cpp";
  protocol::DebuggerBeitrag lldb;
  lldb.Typ = "lldb";
  manifest.Beitraege.Sprachen = velmor::protocols::Feld<protocol::SprachBeitrag>(std::move(sprachen));
  manifest.Beitraege.Debugger = velmor::protocols::Feld<protocol::DebuggerBeitrag>({lldb});
  const host::Beschreibungsergebnis ergebnis =
      host::BeschreibungsLeser::Lies(text, manifest, "/erweiterung/host.json");
  Pruefe(ergebnis.Beschreibung.has_value() == ergebnis.Fehler.empty());
  if (ergebnis.Beschreibung) {
    host::Platzhalterwerte werte{"/projekt", "/erweiterung", "ziel"};
    for (const auto& s : ergebnis.Beschreibung->Sprachserver)
      Pruefe(!s.Sprachen.empty() && host::Platzhalter::Ersetze(s.Vorlage, werte).has_value());
    for (const auto& a : ergebnis.Beschreibung->Aufgaben)
      Pruefe(a.Programm.has_value() && host::Platzhalter::Ersetze(a.Vorlage, werte).has_value());
    for (const auto& a : ergebnis.Beschreibung->Debugadapter)
      Pruefe(a.Typ == "lldb" && host::Platzhalter::Ersetze(a.Vorlage, werte).has_value());
  }
  if (const auto ziel = host::Platzhalter::MakeZielAus(text))
    Pruefe(!ziel->empty() && ziel->find_first_of(".%$:\n") == std::string::npos);
  return 0;
}
