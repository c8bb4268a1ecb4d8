#pragma once

// Der Platz des Wayland-Rückendes im Linux-Host. Der Host kennt eine Anzeigeverbindung nur als
// ILinuxAnzeige: eine Quelle seiner Schleife, die Fenster erzeugt und zählt. WaylandWeg::Verbinde
// gibt die WaylandVerbindung über WAYLAND_DISPLAY in dieser Form, HatRahmen sagt, ob der
// Compositor das Global zxdg_decoration_manager_v1 bietet und die Fensterrahmen selbst zeichnet.

#include <cstddef>
#include <memory>

#include "ui/hosts/Host.h"
#include "ui/hosts/linux/LinuxSchleife.h"

namespace velmor::ui {

class WaylandVerbindung;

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
  // Die Wayland-Verbindung hinter einer Anzeige, die Verbinde gab; sonst nullptr.
  static WaylandVerbindung* Verbindung(ILinuxAnzeige* anzeige) noexcept;
};

}  // namespace velmor::ui
