// Pfade und Werte in JsonBruecke::Setze: ein Pfad, den die Prüfung der Daten ablehnt, ändert nichts,
// ein angenommener legt den Wert genau dort ab, und das Ergebnis lässt sich zurückwandeln. Aufbau:
// der Pfad bis zum ersten Nullbyte, danach ein JSON-Wert.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "studio/app/JsonBruecke.h"

using namespace velmor;
using studio::app::JsonBruecke;
using studio::protocol::DatenWerte;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* roh, std::size_t groesse) {
  const std::string_view eingabe(reinterpret_cast<const char*>(roh), groesse);
  const auto trenner = eingabe.find('\0');
  const std::string_view pfad = eingabe.substr(0, trenner);
  const std::string_view json =
      trenner == std::string_view::npos ? std::string_view("1") : eingabe.substr(trenner + 1);

  std::any wert = std::string("w");
  try {
    const auto gelesen = protocols::RohJson::AusText(std::string(json));
    std::size_t anzahl = 0;
    std::optional<std::string> fehler;
    const auto daten = DatenWerte::Lies(gelesen, 0, anzahl, fehler);
    if (!fehler)
      wert = JsonBruecke::Wandle(daten);
  } catch (const base::Fehler&) {
  }

  auto wurzel = ui::VxamlObjekt::Neu();
  wurzel->Setze("a", std::string("vorher"));
  const bool gueltig = DatenWerte::IstPfad(pfad);
  const bool gesetzt = JsonBruecke::Setze(wurzel, pfad, wert);
  if (gesetzt && !gueltig)
    std::abort();
  if (!gesetzt && (wurzel->Groesse() != 1 || !(*wurzel)["a"].has_value()))
    std::abort();
  if (gesetzt && !pfad.empty()) {
    // Der Wert liegt am Ende des Pfads.
    ui::VxamlObjektRef o = wurzel;
    std::size_t i = 0;
    for (auto punkt = pfad.find('.'); punkt != std::string_view::npos; punkt = pfad.find('.', i)) {
      const auto* innen = ui::VxamlDatenGrenzen::AlsObjekt((*o)[pfad.substr(i, punkt - i)]);
      if (!innen)
        std::abort();
      o = *innen;
      i = punkt + 1;
    }
    if (!o->Enthaelt(pfad.substr(i)))
      std::abort();
  }
  try {
    (void)JsonBruecke::Roh(wurzel, 0);
  } catch (const base::ArgumentFehler&) {
  }
  return 0;
}
