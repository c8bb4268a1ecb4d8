/*
 * Holds one content object and shows it through a presenter in its template. Setting the content
 * updates the read-only HasContent and then calls OnContentChanged, which takes a text over as the
 * automation name. The presenter made by Darsteller gets its values through template bindings, not
 * by direct calls from the control.
 */
#include "ui/core/ContentControl.h"

#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

// Counterpart of the extern template in the header: other units that include it rely on this one
// instantiation when linking.
template class VorlagenKontext::Bindung<DataTemplateRef>;

const Typ& ContentControl::KlassenTyp() {
  static const Typ typ("ContentControl", &Control::KlassenTyp(), &ContentControl::Einrichten);
  return typ;
}

void ContentControl::Einrichten() {
  ContentProperty = VelmorProperty<>::Register<ContentControl, Ref<VelmorObject>>(
      "Content", PropertyMetadata<Ref<VelmorObject>>{
                     .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>& neu) {
                       auto& c = static_cast<ContentControl&>(o);
                       // Set before the virtual call, so that overrides of OnContentChanged
                       // already see the new HasContent.
                       c.SetValue(HasContentPropertyKey, neu != nullptr);
                       c.OnContentChanged(neu);
                     }});
  ContentTemplateProperty = VelmorProperty<>::Register<ContentControl, DataTemplateRef>("ContentTemplate");
  HasContentPropertyKey = VelmorProperty<>::RegisterReadOnly<ContentControl, bool>("HasContent");
  HasContentProperty = HasContentPropertyKey->Property;
}

void ContentControl::SetContent(std::string text) {
  SetValue(ContentProperty, Neu<Zeichenkette>(std::move(text)));
}

Ref<ContentPresenter> ContentControl::Darsteller(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto p = k->Teil("PART_Inhalt", Neu<ContentPresenter>());
  k->Binde(p, ContentPresenter::ContentProperty, ContentProperty);
  k->Binde(p, ContentPresenter::ContentTemplateProperty, ContentTemplateProperty);
  // The control's padding becomes the presenter's outer margin, which is how it turns into space
  // around the content.
  k->Binde(p, FrameworkElement::MarginProperty, Control::PaddingProperty);
  k->Binde(p, FrameworkElement::HorizontalAlignmentProperty, Control::HorizontalContentAlignmentProperty);
  k->Binde(p, FrameworkElement::VerticalAlignmentProperty, Control::VerticalContentAlignmentProperty);
  return p;
}

ControlTemplateRef ContentControl::StandardVorlage() const {
  // One template object serves all controls that do not override this; the function ignores the
  // control passed in and works through the context, so it holds on to no instance.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<ContentControl>(
      [](ContentControl&, VorlagenKontext& k) -> Ref<FrameworkElement> { return Darsteller(&k); });
  return vorlage;
}

// An override that does not call this version loses the automation name for text content.
void ContentControl::OnContentChanged(const Ref<VelmorObject>& neu) {
  if (const std::string* text = Zeichenkette::TextVon(neu.get()))
    AutomationDaten().SetName(*text);
}

void ContentControl::WeitereNamensKinder(std::vector<Ref<VelmorObject>>& stapel) {
  // Ein Inhaltselement gehört zum Namensraum des Steuerelements, auch bevor seine Vorlage steht.
  if (Ref<VelmorObject> inhalt = Content())
    stapel.push_back(std::move(inhalt));
}

}  // namespace velmor::ui
