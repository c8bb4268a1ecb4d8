#pragma once

// Kontextmenüs aus beigetragenen Menüs: der Inhalt wird bei jedem Öffnen neu gefragt, damit er den
// Kontextwerten dieses Augenblicks folgt, und ein Menü ohne Einträge schliesst sofort wieder.

#include <functional>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "studio/core/MenueEintrag.h"
#include "ui/controls/menus/ContextMenu.h"

namespace velmor::ui {
class MenuItem;
}  // namespace velmor::ui

namespace velmor::studio::app {

class Kontextmenue : public ui::ContextMenu {
  VELMOR_TYP()
 public:
  // Die Einträge, die das Menü jetzt zeigen soll.
  using Quelle = std::function<std::vector<core::MenueEintrag>()>;
  // Führt den Befehl eines gewählten Eintrags aus.
  using Ausfuehrer = std::function<void(const std::string& befehl)>;

  // Hängt ein neues Kontextmenü an das Element und gibt es. Das Menü hält Quelle und Ausführer;
  // wer darin auf ein Objekt mit eigener Lebenszeit zeigt, hält es schwach.
  static ui::Ref<Kontextmenue> Haenge(ui::UIElement& element, Quelle quelle, Ausfuehrer ausfuehren);
  // Ein Trenner oder ein Menüpunkt samt Untermenü.
  static ui::Ref<ui::VelmorObject> Punkt(const core::MenueEintrag& eintrag, const Ausfuehrer& ausfuehren);
  // Der Menüpunkt eines Eintrags, der kein Trenner ist: Titel, Kürzel, Freigabe, die Kinder, und ein
  // Klick gibt den Befehl an den Ausführer.
  static ui::Ref<ui::MenuItem> Menuepunkt(const core::MenueEintrag& eintrag, const Ausfuehrer& ausfuehren);

 private:
  void Fuelle();

  Quelle quelle_;
  Ausfuehrer ausfuehren_;
  base::Abonnement geoeffnet_;
};

}  // namespace velmor::studio::app
