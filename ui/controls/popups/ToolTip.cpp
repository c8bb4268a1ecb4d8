/*
 * Registers the tooltip control with its own defaults for focus, hit testing and padding, and
 * supplies a plain bordered template.
 */
#include "ui/controls/popups/ToolTip.h"

#include "ui/core/Border.h"

namespace velmor::ui {

const Typ& ToolTip::KlassenTyp() {
  static const Typ typ("ToolTip", &ContentControl::KlassenTyp(), &ToolTip::Einrichten);
  return typ;
}

void ToolTip::Einrichten() {
  const Typ* t = &KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(t, false);
  Visual::IsHitTestVisibleProperty->OverrideMetadata(t, false);
  Control::PaddingProperty->OverrideMetadata(t, kInnenabstand);
}

ControlTemplateRef ToolTip::StandardVorlage() const {
  // Built once and shared by all tooltips, so the builder must keep nothing from one instance;
  // colours, borders and corners reach each frame through the bindings on k.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ToolTip>([](ToolTip&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        rahmen->SetChild(Darsteller(&k));
        return rahmen;
      });
  return vorlage;
}

}  // namespace velmor::ui
