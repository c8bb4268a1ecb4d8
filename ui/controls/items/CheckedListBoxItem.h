#pragma once

// Der Container der Liste mit Kästchen: eine Zeile mit einem Kästchen in drei Zuständen vor dem
// Inhalt. Das Kästchen nimmt nie selbst Eingaben; es zeigt nur, was die Liste ihm sagt.

#include "ui/controls/items/CheckedListBox.h"
#include "ui/controls/items/ListBoxItem.h"

namespace velmor::ui {

class CheckBox;

class CheckedListBoxItem : public ListBoxItem {
  VELMOR_TYP()
 public:
  CheckedListBoxItem();

  CheckState Zustand() const noexcept { return zustand_; }
  const Ref<CheckBox>& Kaestchen() const noexcept { return kaestchen_; }
  void ZeigeZustand(CheckState zustand);

  // Die eingebaute Vorlage: das Kästchen links, der Inhalt im Rest, in einem Rahmen mit dem
  // Hintergrund des Elements.
  static Ref<FrameworkElement> Baue(CheckedListBoxItem* item, VorlagenKontext* k);

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  CheckState zustand_ = CheckState::Unchecked;
  Ref<CheckBox> kaestchen_;
};

}  // namespace velmor::ui
