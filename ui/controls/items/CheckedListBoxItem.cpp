/*
 * Builds the row and passes the state it is given to the check box and the accessibility data.
 * ZeigeZustand can run before the template has made the box, so the state is stored first and Baue
 * replays it.
 */
#include "ui/controls/items/CheckedListBoxItem.h"

#include "base/Fehler.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

const Typ& CheckedListBoxItem::KlassenTyp() {
  static const Typ typ("CheckedListBoxItem", &ListBoxItem::KlassenTyp());
  return typ;
}

CheckedListBoxItem::CheckedListBoxItem() {
  auto& daten = AutomationDaten();
  // Joined to the actions already present, so those of the base class remain.
  daten.SetAktionen(daten.Aktionen() | AutomationAktionen::Umschalten);
}

void CheckedListBoxItem::ZeigeZustand(CheckState zustand) {
  zustand_ = zustand;
  if (kaestchen_) {
    // Stays empty for Indeterminate, which is how the box is told its third state.
    std::optional<bool> wert;
    if (zustand == CheckState::Checked)
      wert = true;
    else if (zustand == CheckState::Unchecked)
      wert = false;
    kaestchen_->SetIsChecked(wert);
  }
  auto& daten = AutomationDaten();
  // Both flags are written on each call, so a change from Checked to Indeterminate clears the
  // first and sets the second.
  daten.SetzeZustand(AutomationZustand::Angekreuzt, zustand == CheckState::Checked);
  daten.SetzeZustand(AutomationZustand::Unbestimmt, zustand == CheckState::Indeterminate);
}

ControlTemplateRef CheckedListBoxItem::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<CheckedListBoxItem>(
      [](CheckedListBoxItem& c, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(&c, &k); });
  return vorlage;
}

Ref<FrameworkElement> CheckedListBoxItem::Baue(CheckedListBoxItem* item, VorlagenKontext* k) {
  if (!item)
    throw base::ArgumentNullFehler("item");
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto kaestchen = Neu<CheckBox>();
  kaestchen->AutomationDaten().SetRolle(AutomationRolle::Kontrollkaestchen);
  kaestchen->SetIsThreeState(true);
  // The box takes neither presses nor focus; VorDruck and VorTaste of the list do the toggling.
  kaestchen->SetIsHitTestVisible(false);
  kaestchen->SetValue(FocusableProperty, false);
  kaestchen->SetValue(IsTabStopProperty, false);
  kaestchen->SetVerticalAlignment(VerticalAlignment::Center);
  // VorDruck compares the press position with the same constant, so the drawn column and the
  // toggling column change together.
  kaestchen->SetWidth(CheckedListBox::kKaestchenBreite);
  item->kaestchen_ = kaestchen;
  item->ZeigeZustand(item->zustand_);

  auto leiste = Neu<DockPanel>();
  // The content has to be added last to get the space that the box leaves.
  leiste->SetLastChildFill(true);
  DockPanel::SetDock(kaestchen.get(), Dock::Left);
  leiste->FuegeHinzu(kaestchen);
  leiste->FuegeHinzu(ContentControl::Darsteller(k));

  auto rahmen = Neu<Border>();
  k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  rahmen->SetChild(leiste);
  return rahmen;
}

}  // namespace velmor::ui
