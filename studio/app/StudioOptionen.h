#pragma once

// Die Optionen, mit denen das Hauptfenster gebaut wird: wo die Konfiguration liegt, wo Erweiterungen
// gesucht werden, wo der Erweiterungs-Host liegt, der Arbeitsordner der Befehlszeile und das
// Aussehen des Desktops beim Start.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "ui/hosts/Host.h"

namespace velmor::studio::app {

struct StudioOptionen {
  using Neustarter = std::function<base::Aufgabe<void>()>;

  // Der Konfigurationsordner des Benutzers; das Hauptfenster legt ihn an, wenn er fehlt.
  std::string Konfiguration;
  // Die Ordner der Erweiterungen in dieser Folge: "erweiterungen" neben dem Programm, dann
  // "erweiterungen" in der Konfiguration (der eigene des Benutzers, zuletzt).
  std::vector<std::string> Erweiterungsordner;
  std::string Host;
  std::optional<std::string> Arbeitsordner;
  std::optional<ui::SystemDarstellung> System;
  // Statt eines neuen Prozesses beim Neuladen der Erweiterungen, wenn gesetzt.
  Neustarter Neustart;

  // Die Vorgaben: Orte aus StudioOrdner und dem Grundordner des Programms; berührt keine Datei.
  static StudioOptionen Standard(std::optional<std::string> arbeitsordner,
                                 std::optional<ui::SystemDarstellung> system);

  std::string ToString() const;
  // Ein Neustarter zählt nach seiner Anwesenheit.
  friend bool operator==(const StudioOptionen& a, const StudioOptionen& b);
};

}  // namespace velmor::studio::app
