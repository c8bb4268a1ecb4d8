#pragma once

// Die gemeinsame Grundlage von Menüleiste und Kontextmenü: ein Elementbehälter mit Menüeinträgen
// als Behältern, sein eigener Fokusbereich, und ein Verzeichnis je UI-Thread der Menüs, in denen
// gerade etwas offen ist. Ein Druck irgendwo ausserhalb eines offenen Menüs schliesst es und
// erreicht das Element darunter nicht.
//
// Das Verzeichnis hält die Menüs nur schwach; ein Menü, das sein Fenster verliess, fällt beim
// nächsten Druck heraus.

#include <cstdint>
#include <vector>

#include "ui/controls/items/ItemsControl.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class MenuBase : public ItemsControl {
  VELMOR_TYP()
 public:
  MenuBase();

  static void SchliesseAlle(MenuBase& menue, bool fokusZurueck);
  static bool HatFokus(const MenuBase& menue);
  static void Angemeldet(MenuBase& menue);
  static void Abmelden(MenuBase& menue);
  static void PruefeAnmeldung(MenuBase& menue);
  static bool Enthaelt(const MenuBase& menue, const Visual* visual);
  // Der Stand des Verzeichnisses dieses Threads (die lebenden Menüs, älteste zuerst).
  static std::vector<Ref<MenuBase>> Offene();

  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;

 private:
  static void Einrichten();
  static void DruckIrgendwo(VelmorObject& wurzel, PointerEventArgs& e);
};

}  // namespace velmor::ui
