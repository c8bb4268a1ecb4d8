/*
 * Builds a repeat button that fills its slot: the factory applies the caller's template, then sets
 * focusability, both minimum sizes and both alignments directly on the new button.
 */
#include "ui/controls/basic/Bereichsknopf.h"

namespace velmor::ui {

Ref<RepeatButton> Bereichsknopf::Neu(const ControlTemplateRef& vorlage) {
  auto knopf = ui::Neu<RepeatButton>();
  knopf->SetTemplate(vorlage);
  knopf->VelmorObject::SetValue(UIElement::FocusableProperty, false);
  knopf->VelmorObject::SetValue(FrameworkElement::MinWidthProperty, 0.0);
  knopf->VelmorObject::SetValue(FrameworkElement::MinHeightProperty, 0.0);
  knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  knopf->SetVerticalAlignment(VerticalAlignment::Stretch);
  return knopf;
}

}  // namespace velmor::ui
