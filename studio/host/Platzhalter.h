#pragma once

// Die Platzhalter einer Beschreibung: "${arbeitsordner}" (der offene Arbeitsordner),
// "${erweiterungsordner}" (der Ordner der Erweiterung) und "${makeZiel}" (das erste Ziel des
// Makefiles im Arbeitsordner). Sie stehen in jedem Text einer Beschreibung, nicht in den Namen
// ihrer Objekte; ersetzt wird erst, wenn der Host einen Eintrag braucht. Ein Platzhalter ohne
// Wert (kein Ordner offen, kein Makefile) lässt den ganzen Eintrag fallen, statt einen halben
// Pfad zu bauen.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JsonWert.h"

namespace velmor::studio::host {

struct Platzhalterwerte {
  std::optional<std::string> Arbeitsordner;
  std::string Erweiterungsordner;
  std::optional<std::string> MakeZiel;
};

struct Platzhalter {
  static constexpr std::string_view kArbeitsordner = "arbeitsordner";
  static constexpr std::string_view kErweiterungsordner = "erweiterungsordner";
  static constexpr std::string_view kMakeZiel = "makeZiel";

  // Die Namen aller "${…}" in den Texten von wert, in ihrer Folge (auch unbekannte); ein "${"
  // ohne "}" zählt als Name "${" selbst, damit die Prüfung ihn ablehnt.
  static std::vector<std::string> Namen(const base::JsonWert& wert);
  static bool IstBekannt(std::string_view name);
  // Die Liste der bekannten Namen für eine Meldung: "${arbeitsordner}, ${erweiterungsordner}, …".
  static std::string Bekannte();

  // wert mit jedem Platzhalter ersetzt; nichts, wenn einer keinen Wert hat oder unbekannt ist.
  static std::optional<base::JsonWert> Ersetze(const base::JsonWert& wert, const Platzhalterwerte& werte);
  static std::optional<std::string> Ersetze(std::string_view text, const Platzhalterwerte& werte);

  // Das erste Ziel des Makefiles im Ordner (GNUmakefile, makefile, Makefile, wie make sucht): die
  // erste Zeile der Form "name:", deren Name kein ".", "%" oder "$" enthält. Zuweisungen (":=",
  // "::=") und Befehlszeilen (mit Tabulator) zählen nicht. Nichts ohne Makefile oder Ziel.
  static std::optional<std::string> MakeZiel(const std::filesystem::path& ordner);
  // Dasselbe für den Text eines Makefiles.
  static std::optional<std::string> MakeZielAus(std::string_view text);
};

}  // namespace velmor::studio::host
