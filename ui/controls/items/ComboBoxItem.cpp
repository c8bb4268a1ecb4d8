/*
 * Registers the read-only highlight property and routes a left press on an item to the ComboBox
 * that owns it, which decides what the click does.
 */
#include "ui/controls/items/ComboBoxItem.h"

#include "ui/controls/items/ComboBox.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

const Typ& ComboBoxItem::KlassenTyp() {
  static const Typ typ("ComboBoxItem", &ListBoxItem::KlassenTyp(), &ComboBoxItem::Einrichten);
  return typ;
}

void ComboBoxItem::Einrichten() {
  IsHighlightedPropertyKey = VelmorProperty<>::RegisterReadOnly<ComboBoxItem, bool>("IsHighlighted");
  IsHighlightedProperty = IsHighlightedPropertyKey->Property;
  EventManager::RegisterClassHandler(&KlassenTyp(), PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Gedrueckt), false);
}

void ComboBoxItem::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  auto& item = static_cast<ComboBoxItem&>(sender);
  const Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&item);
  // An item under another kind of owner leaves the press unhandled; this check also makes the cast
  // below valid.
  if (!besitzer || !besitzer->TypVon().IstEin(ComboBox::KlassenTyp()))
    return;
  // Set before the call, so the press already counts as handled while the ComboBox reacts.
  e.Handled = true;
  static_cast<ComboBox&>(*besitzer).EintragGeklickt(item);
}

}  // namespace velmor::ui
