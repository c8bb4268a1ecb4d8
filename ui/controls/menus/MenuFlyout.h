#pragma once

// Ein Flyout, dessen Fläche ein Menü ist: es besitzt ein Kontextmenü und öffnet es an seinem Ziel,
// mit den Ereignissen des Flyouts. Dazu die Eintragsklassen mit den Namen der Flyout-Schreibweise;
// Optionseinträge halten je Gruppe genau einen angekreuzt.

#include <optional>
#include <string>

#include "base/Ereignis.h"
#include "ui/controls/basic/FlyoutBase.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/MenuItem.h"

namespace velmor::ui {

class MenuFlyout : public FlyoutBase {
  VELMOR_TYP()
 public:
  MenuFlyout();

  const Ref<ContextMenu>& Menue() const noexcept { return menue_; }
  ItemCollection& Items() const noexcept { return menue_->Items(); }
  bool SelbstGeoeffnet() const noexcept { return selbst_; }

 protected:
  bool OeffneAn(UIElement& ziel, std::optional<graphics::Point> punkt) override;
  const Visual* Behaelter() const override { return menue_.get(); }
  void SchliesseInhalt() override;

 private:
  static void Einrichten();
  void MenueZu();

  Ref<ContextMenu> menue_;
  base::Abonnement zuAbo_;
  bool selbst_ = false;
};

class MenuFlyoutItem : public MenuItem {
  VELMOR_TYP()
 public:
  std::string Text() const;
  void SetText(std::string text) { SetHeader(std::move(text)); }
  std::string KeyboardAcceleratorTextOverride() const { return InputGestureText(); }
  void SetKeyboardAcceleratorTextOverride(std::string w) { SetInputGestureText(std::move(w)); }
};

class ToggleMenuFlyoutItem : public MenuFlyoutItem {
  VELMOR_TYP()
 public:
  ToggleMenuFlyoutItem();
};

class RadioMenuFlyoutItem : public MenuFlyoutItem {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* GroupNameProperty;

  RadioMenuFlyoutItem();
  std::string GroupName() const { return GetValue(GroupNameProperty); }
  void SetGroupName(std::string w) { SetValue(GroupNameProperty, std::move(w)); }

  // Kreuzt zuerst diesen Eintrag an und nimmt die Gruppe zurück, dann der Klick ohne Umschalten:
  // Click-Handler und Befehl sehen schon die neue Wahl.
  void OnClick() override;

  static void WaehleAllein(ItemCollection& elemente, const RadioMenuFlyoutItem& eintrag);
  static void Bereinige(ItemCollection& elemente);

 private:
  static void Einrichten();
};

class MenuFlyoutSubItem : public MenuItem {
  VELMOR_TYP()
 public:
  std::string Text() const;
  void SetText(std::string text) { SetHeader(std::move(text)); }
};

class MenuFlyoutSeparator : public Separator {
  VELMOR_TYP()
};

}  // namespace velmor::ui
