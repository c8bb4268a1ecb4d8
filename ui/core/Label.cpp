#include "ui/core/Label.h"

namespace velmor::ui {

const Typ& Label::KlassenTyp() {
  static const Typ typ("Label", &ContentControl::KlassenTyp(), &Label::Einrichten);
  return typ;
}

void Label::Einrichten() {
  UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
  UIElement::IsTabStopProperty->OverrideMetadata(&KlassenTyp(), false);
}

}  // namespace velmor::ui
