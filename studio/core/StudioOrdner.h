#pragma once

// Die festen Orte der IDE: der Konfigurationsordner des Benutzers und das Programm des
// Erweiterungshosts. Jeder Wert wird beim Lesen neu bestimmt; angelegt wird nichts.

#include <string>
#include <string_view>

namespace velmor::studio::core {

struct StudioOrdner {
  static constexpr std::string_view kName = "velmor-studio";
  static constexpr std::string_view kHostOrdner = "host";
  static constexpr std::string_view kHostProgramm = "Velmor.Studio.Host";
  // Die Endung der Bibliotheksdatei, die ein Laufzeitstarter ausführt, wenn das Programm fehlt.
  static constexpr std::string_view kHostBibliotheksEndung = ".dll";

  // "velmor-studio" in XDG_CONFIG_HOME, sonst in ".config" im Heimordner. Ein leeres oder
  // relatives XDG_CONFIG_HOME zählt nach dem XDG-Standard als nicht gesetzt.
  static std::string Konfiguration();

  // "host/Velmor.Studio.Host" neben dem eigenen Programm, wenn es die Datei gibt, sonst
  // "host/Velmor.Studio.Host.dll". Ob der Host da ist, zeigt erst sein Start.
  static std::string Host();
  // Dasselbe für ein Programm in programmOrdner; Host() nimmt den Ordner des eigenen Programms.
  static std::string HostIn(const std::string& programmOrdner);
};

}  // namespace velmor::studio::core
