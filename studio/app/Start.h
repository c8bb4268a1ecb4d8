#pragma once

// Was das Programm vor dem ersten Fenster einmal tut: die Eintragungen, die die Bibliotheken dem
// Start überlassen, die Wahl des Hosts und die Textform eines Fehlers.

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "ui/hosts/Host.h"

namespace velmor::studio::app {

// Linux-Host, Text in Inhaltsdarstellern, Bildlaufleisten des Bildlaufbereichs, das eingebaute
// Thema als Standard samt seinen Vorlagen, Menüs beim Host. Ein zweiter Aufruf tut nichts.
void RegistriereBibliotheken();

// Die Wahl des Hosts: ohne VELMOR_UI_HOST, WAYLAND_DISPLAY und DISPLAY (leer zählt wie nicht
// gesetzt) der Headless-Host, sonst die Wahl des Frameworks.
using Umgebungsleser = std::function<std::optional<std::string>(const char* name)>;
std::optional<ui::HostArt> WaehleHost(const Umgebungsleser& umgebung);
std::optional<ui::HostArt> WaehleHost();
std::optional<std::string> Umgebung(const char* name);

// "Typ: Meldung" eines Fehlers.
std::string Fehlertext(const std::exception_ptr& fehler);

}  // namespace velmor::studio::app
