/*
 * Registers the header properties, turns a text header into the accessibility name, and draws the
 * separator as a line one unit high. A changed header travels through the property's Changed
 * callback into the virtual OnHeaderChanged, where derived classes can react. The separator's
 * template is built once and shared, while colours are bound for each control.
 */
#include "ui/controls/menus/HeaderedItemsControl.h"

#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

const Typ& HeaderedItemsControl::KlassenTyp() {
  static const Typ typ("HeaderedItemsControl", &ItemsControl::KlassenTyp(),
                       &HeaderedItemsControl::Einrichten);
  return typ;
}

void HeaderedItemsControl::Einrichten() {
  HeaderProperty = VelmorProperty<>::Register<HeaderedItemsControl, Ref<VelmorObject>>(
      "Header", PropertyMetadata<Ref<VelmorObject>>{
                    .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>& neu) {
                      static_cast<HeaderedItemsControl&>(o).OnHeaderChanged(neu);
                    }});
  HeaderTemplateProperty =
      VelmorProperty<>::Register<HeaderedItemsControl, DataTemplateRef>("HeaderTemplate");
}

void HeaderedItemsControl::SetHeader(std::string text) {
  // The property holds objects, so the text is wrapped first and then takes the same path as other
  // headers.
  SetHeader(Neu<Zeichenkette>(std::move(text)));
}

void HeaderedItemsControl::OnHeaderChanged(const Ref<VelmorObject>& kopf) {
  if (const std::string* text = Zeichenkette::TextVon(kopf.get()))
    AutomationDaten().SetName(*text);
}

const Typ& Separator::KlassenTyp() {
  static const Typ typ("Separator", &Control::KlassenTyp(), &Separator::Einrichten);
  return typ;
}

void Separator::Einrichten() {}

Separator::Separator() {
  // These defaults are set at theme rank rather than as local values, which leaves the local value
  // free for the application.
  SetValue(FocusableProperty, false, Vorrang::Theme);
  SetValue(PaddingProperty, Thickness{0, 4, 0, 4}, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Trennlinie);
}

ControlTemplateRef Separator::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Separator>([](Separator&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        TextElement::GetForeground(k);
        auto linie = Neu<Border>();
        linie->SetHeight(1);
        k.Binde<Thickness>(linie, Control::PaddingProperty, Control::PaddingProperty);
        // The separator's own Background wins; without one the line takes the effective text
        // colour, so a null background under red text gives a red line. Both properties are named
        // as sources because the function depends on both.
        k.Binde<PinselRef>(
            linie, Border::BackgroundProperty,
            [](Control& c) {
              if (PinselRef p = c.Background())
                return p;
              return TextElement::WirksamerVordergrund(&c);
            },
            nullptr, Control::BackgroundProperty, TextElement::ForegroundProperty);
        return linie;
      });
  return vorlage;
}

}  // namespace velmor::ui
