#pragma once

// Ein Symbol der Anwendung im Tray des Desktops. Der Dienst, der Symbole zeigt, gilt je Thread
// (der des UI-Threads zählt); wechselt er, ziehen die sichtbaren Symbole vom alten zum neuen um.
// Der Headless-Host setzt seinen Dienst für die Dauer seines Laufs, der Linux-Host den Tray der
// Statusanzeigen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/BitmapSource.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/NativesMenue.h"

namespace velmor::ui {

class TrayIcon {
 public:
  std::shared_ptr<graphics::BitmapSource> Bild;
  std::string Text;
  // Das Menü des Symbols, oder nichts.
  std::shared_ptr<IMenueQuelle> Menue;
  // Wenn der Benutzer das Symbol aktiviert.
  std::function<void()> Aktivierung;

  static const std::shared_ptr<ITaskleistendienst>& Dienst() noexcept;
  // Nichts, wenn es schon der Dienst ist; sonst ziehen die sichtbaren Symbole um.
  static void SetzeDienst(std::shared_ptr<ITaskleistendienst> dienst);
  static std::vector<std::shared_ptr<TrayIcon>>& Sichtbare();
};

}  // namespace velmor::ui
