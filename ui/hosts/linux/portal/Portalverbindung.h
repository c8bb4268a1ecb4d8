#pragma once

// Die eine Verbindung zum Sitzungsbus, über die alle Portaldienste des Prozesses das
// Desktop-Portal erreichen. Der Linux-Host öffnet und schliesst sie; die Dienste schliessen sie
// nie. Eintragen und Lesen gehen von jedem Thread, benutzt wird sie nur auf dem UI-Thread.

#include <memory>

#include "ui/hosts/linux/dbus/DBusVerbindung.h"

namespace velmor::ui {

class Portalverbindung {
 public:
  Portalverbindung() = delete;
  static std::shared_ptr<dbus::DBusVerbindung> Geteilt();
  static void Setze(std::shared_ptr<dbus::DBusVerbindung> verbindung);
  // Leert nur, wenn noch diese Verbindung eingetragen ist; true dann.
  static bool Leere(const dbus::DBusVerbindung* verbindung);
};

}  // namespace velmor::ui
