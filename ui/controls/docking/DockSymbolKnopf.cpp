/*
 * Builds a small icon button whose look comes from a template of its own. The constructor stores
 * the glyph and sets template, minimum sizes and padding as local values; the template then reads
 * the glyph from the button and ties its background to the pressed and pointer-over states.
 */
#include "ui/controls/docking/DockSymbolKnopf.h"

#include "ui/controls/basic/PathIcon.h"
#include "ui/core/Border.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

const Typ& DockSymbolKnopf::KlassenTyp() {
  static const Typ t("DockSymbolKnopf", &Button::KlassenTyp());
  return t;
}

namespace {
// One shared brush serves both as the resting state and as the fallback when the theme lacks a
// colour.
const PinselRef& Durchsichtig() {
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0, 0, 0, 0));
  return p;
}
}  // namespace

const ControlTemplateRef& DockSymbolKnopf::Vorlage() {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<DockSymbolKnopf>(
      [](DockSymbolKnopf& knopf, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rand = Neu<Border>();
        rand->SetCornerRadius(ui::CornerRadius{4, 4, 4, 4});
        k.Binde<PinselRef>(
            rand, Border::BackgroundProperty,
            [](Control& c) -> PinselRef {
              auto& b = static_cast<ButtonBase&>(c);
              PinselRef p;
              // Pressed is tested first because the pointer is normally over the button as well,
              // and the hover colour would otherwise win.
              if (b.IsPressed())
                return c.TryFindResource(&Klar::Farben::FlaecheGedrueckt, p) && p ? p : Durchsichtig();
              if (b.GetValue(UIElement::IsPointerOverProperty))
                return c.TryFindResource(&Klar::Farben::FlaecheUeber, p) && p ? p : Durchsichtig();
              return Durchsichtig();
            },
            nullptr, ButtonBase::IsPressedProperty, UIElement::IsPointerOverProperty);
        k.Binde<Thickness>(rand, Border::PaddingProperty, Control::PaddingProperty);
        auto bild = Neu<PathIcon>();
        // Read once when the button's tree is built, not bound: symbol_ is set in the constructor
        // and the class offers no setter.
        bild->SetData(knopf.Symbol());
        bild->SetWidth(10);
        bild->SetHeight(10);
        bild->SetHorizontalAlignment(HorizontalAlignment::Center);
        bild->SetVerticalAlignment(VerticalAlignment::Center);
        rand->SetChild(bild);
        return rand;
      });
  return vorlage;
}

DockSymbolKnopf::DockSymbolKnopf(GeometrieRef symbol, const std::string& name) : symbol_(std::move(symbol)) {
  SetValue(TemplateProperty, Vorlage(), Vorrang::Lokal);
  // With both minimums at zero the size follows from glyph and padding: 10 + 6 + 6 = 22 wide and
  // 10 + 4 + 4 = 18 high.
  SetValue(MinWidthProperty, 0.0, Vorrang::Lokal);
  SetValue(MinHeightProperty, 0.0, Vorrang::Lokal);
  SetValue(PaddingProperty, Thickness{6, 4, 6, 4}, Vorrang::Lokal);
  SetValue(VerticalAlignmentProperty, VerticalAlignment::Center, Vorrang::Lokal);
  AutomationDaten().SetName(name);
}

}  // namespace velmor::ui
