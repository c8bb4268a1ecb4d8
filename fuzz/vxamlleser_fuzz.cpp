// Markup-Bytes in den Laufzeitleser über einem Datenobjekt aus den ersten Bytes: der Bau darf
// nichts werfen, jede Meldung braucht Id, Zeile und Spalte, und danach laufen Änderungen der Daten
// durch die Bindungen, bis Dispose sie löst. Aufbau der Eingabe: Schlüssel=Wert-Zeilen bis zum
// ersten Nullbyte (ein Wert „{“ macht ein verschachteltes Objekt), dann das Markup.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/text/Textanzeige.h"
#include "ui/markup/VxamlLaufzeitLeser.h"

using namespace velmor::ui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* roh, std::size_t groesse) {
  static const bool eingetragen = (Textanzeige::TrageEin(), true);
  (void)eingetragen;
  const std::string_view eingabe(reinterpret_cast<const char*>(roh), groesse);
  const auto trenner = eingabe.find('\0');
  const std::string_view kopf =
      trenner == std::string_view::npos ? std::string_view() : eingabe.substr(0, trenner);
  const std::string_view markup = trenner == std::string_view::npos ? eingabe : eingabe.substr(trenner + 1);

  auto daten = VxamlObjekt::Neu();
  VxamlObjektRef ziel = daten;
  std::vector<std::string> schluessel;
  for (std::size_t i = 0; i < kopf.size() && schluessel.size() < 64;) {
    auto ende = kopf.find('\n', i);
    if (ende == std::string_view::npos)
      ende = kopf.size();
    const std::string_view zeile = kopf.substr(i, ende - i);
    i = ende + 1;
    const auto gleich = zeile.find('=');
    if (gleich == std::string_view::npos || gleich == 0)
      continue;
    const std::string name(zeile.substr(0, gleich));
    const std::string_view wert = zeile.substr(gleich + 1);
    if (wert == "{") {
      auto innen = VxamlObjekt::Neu();
      ziel->Setze(name, innen);
      ziel = innen;
    } else if (wert == "true" || wert == "false") {
      ziel->Setze(name, wert == "true");
    } else {
      ziel->Setze(name, std::string(wert));
    }
    schluessel.push_back(name);
  }

  std::size_t rufe = 0;
  auto ergebnis = VxamlLaufzeitLeser::Lies(
      markup, daten, [&](const std::string&, const std::string&, const std::string&) { ++rufe; });
  for (const auto& m : ergebnis->Meldungen())
    if (m.Id.size() != 7 || m.Zeile < 1 || m.Spalte < 1 || m.Text.empty())
      std::abort();
  auto abo = ergebnis->Gemeldet().Abonniere([](const VxamlMeldung& m) {
    if (m.Id.empty() || m.Text.empty())
      std::abort();
  });
  for (const auto& name : schluessel) {
    daten->Setze(name, std::int64_t{7});
    daten->Setze(name, std::string("neu"));
  }
  ergebnis->Dispose();
  for (const auto& name : schluessel)
    daten->Setze(name, true);
  return 0;
}
