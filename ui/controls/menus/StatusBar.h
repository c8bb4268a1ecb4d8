#pragma once

// Die Statusleiste am unteren Fensterrand: Statustexte und kleine Steuerelemente in einer Reihe.
// Einträge stehen in StatusBarItem-Behältern; das StatusBarPanel gibt ihnen von links ihre
// natürliche Breite, teilt den Rest unter den Federn (Spring) auf und drückt von rechts her
// zusammen, was nicht mehr passt. Trenner bekommen den Trennerstil des Themas.

#include <string>

#include "ui/controls/items/ItemsControl.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class Separator;

class StatusBar : public ItemsControl {
  VELMOR_TYP()
 public:
  // Unter diesem Schlüssel legt das Thema den Stil der Trenner in der Leiste ab.
  static const RessourcenSchluessel<Ref<ui::Style>>& SeparatorStyleKey();

  StatusBar();

  // Gibt einem Trenner den Trennerstil auf der Stufe Theme; ein eigener Stil gewinnt.
  void Trennerstil(Separator& trenner);

  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;

 protected:
  ControlTemplateRef StandardVorlage() const override;
};

class StatusStrip : public StatusBar {
  VELMOR_TYP()
};

class StatusBarItem : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* SpringProperty;

  bool Spring() const { return GetValue(SpringProperty); }
  void SetSpring(bool w) { SetValue(SpringProperty, w); }

 private:
  static void Einrichten();
};

class ToolStripStatusLabel : public StatusBarItem {
  VELMOR_TYP()
 public:
  // Der Inhalt, wenn er ein Text ist, sonst der leere Text.
  std::string Text() const;
};

class StatusBarPanel : public Panel {
  VELMOR_TYP()

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
};

}  // namespace velmor::ui
