/*
 * Creates the named content part of a control template and binds its content, data template and
 * both alignments to the control's properties, so later changes there reach the presenter.
 */
#include "ui/controls/items/Inhaltsteil.h"

#include "ui/core/ContentControl.h"

namespace velmor::ui {

Ref<ContentPresenter> InhaltOhneRand(VorlagenKontext& k) {
  auto p = k.Teil("PART_Inhalt", Neu<ContentPresenter>());
  k.Binde(p, ContentPresenter::ContentProperty, ContentControl::ContentProperty);
  k.Binde(p, ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty);
  k.Binde(p, FrameworkElement::HorizontalAlignmentProperty, Control::HorizontalContentAlignmentProperty);
  k.Binde(p, FrameworkElement::VerticalAlignmentProperty, Control::VerticalContentAlignmentProperty);
  return p;
}

}  // namespace velmor::ui
