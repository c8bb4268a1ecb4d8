#pragma once

// Der Platz des Wayland-Rückendes im Linux-Host. Der Host kennt eine Anzeigeverbindung nur als
// ILinuxAnzeige: eine Quelle seiner Schleife, die Fenster erzeugt und zählt. Bis das Rückende da
// ist, gibt WaylandWeg::Verbinde nichts und HatRahmen false; dann wählt der Host immer X11, wo ein
// X-Server antwortet. Das Rückende trägt hier seine Verbindung (WaylandVerbindung::Verbinde) und
// den Test auf das Global zxdg_decoration_manager_v1 ein, sonst ändert sich am Host nichts.

#include <cstddef>
#include <memory>

#include "ui/hosts/Host.h"
#include "ui/hosts/linux/LinuxSchleife.h"

namespace velmor::ui {

class ILinuxAnzeige : public ISchleifenQuelle {
 public:
  // ArgumentNullFehler „optionen“; das Fenster trägt sich bei der Verbindung ein.
  virtual std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* optionen) = 0;
  // Die Einträge der Fenstertabelle.
  virtual std::size_t Fensterzahl() const = 0;
  virtual void Dispose() = 0;
};

class WaylandWeg {
 public:
  WaylandWeg() = delete;
  // Die Verbindung über WAYLAND_DISPLAY, oder nichts.
  static std::unique_ptr<ILinuxAnzeige> Verbinde();
  // Der Compositor zeichnet die Fensterrahmen selbst (er bietet zxdg_decoration_manager_v1).
  static bool HatRahmen(ILinuxAnzeige& verbindung);
};

}  // namespace velmor::ui
