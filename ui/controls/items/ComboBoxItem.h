#pragma once

// Der Container des Kombinationsfelds: eine Listenzeile, die nicht selbst den Fokus nimmt (er bleibt
// beim Kombinationsfeld) und in der offenen Liste die Hervorhebung der Tastatur trägt
// (IsHighlighted, nur vom Kombinationsfeld geschrieben). Ein linker Druck wählt über das
// Kombinationsfeld.

#include "ui/controls/items/ListBoxItem.h"

namespace velmor::ui {

class ComboBox;

class ComboBoxItem : public ListBoxItem {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsHighlightedProperty;

  bool IsHighlighted() const { return GetValue(IsHighlightedProperty); }

 private:
  friend class ComboBox;

  static void Einrichten();
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);
  void SetzeHervorgehoben(bool wert) { SetValue(IsHighlightedPropertyKey, wert); }

  static inline const VelmorPropertyKey<bool>* IsHighlightedPropertyKey;
};

}  // namespace velmor::ui
