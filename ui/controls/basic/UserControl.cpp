/*
 * Derives a type from ContentControl and turns two inherited UIElement defaults off for it,
 * without registering properties of its own.
 */
#include "ui/controls/basic/UserControl.h"

namespace velmor::ui {

const Typ& UserControl::KlassenTyp() {
  static const Typ typ("UserControl", &ContentControl::KlassenTyp(), &UserControl::Einrichten);
  return typ;
}

void UserControl::Einrichten() {
  const Typ* typ = &KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  UIElement::IsTabStopProperty->OverrideMetadata(typ, false);
}

}  // namespace velmor::ui
