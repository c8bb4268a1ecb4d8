#include "ui/controls/basic/ImageButton.h"

namespace velmor::ui {

const Typ& ImageButton::KlassenTyp() {
  static const Typ typ("ImageButton", &Button::KlassenTyp(), &ImageButton::Einrichten);
  return typ;
}

void ImageButton::Einrichten() {
  SourceProperty = VelmorProperty<>::Register<ImageButton, BildRef>(
      "Source", PropertyMetadata<BildRef>{.Changed = [](VelmorObject& o, const BildRef&, const BildRef& neu) {
        static_cast<ImageButton&>(o).bildTeil_->SetSource(neu);
      }});
  AspectProperty = VelmorProperty<>::Register<ImageButton, ui::Aspect>(
      "Aspect", PropertyMetadata<ui::Aspect>{
                    .DefaultValue = ui::Aspect::AspectFit,
                    .Changed =
                        [](VelmorObject& o, const ui::Aspect&, const ui::Aspect& neu) {
                          static_cast<ImageButton&>(o).bildTeil_->SetStretch(Streckart(neu));
                        },
                    .Validate = [](const ui::Aspect& w) { return static_cast<std::uint8_t>(w) < 4; }});
}

ui::Stretch ImageButton::Streckart(ui::Aspect aspect) noexcept {
  switch (aspect) {
    case ui::Aspect::AspectFill:
      return ui::Stretch::UniformToFill;
    case ui::Aspect::Fill:
      return ui::Stretch::Fill;
    case ui::Aspect::Center:
      return ui::Stretch::None;
    case ui::Aspect::AspectFit:
      break;
  }
  return ui::Stretch::Uniform;
}

ImageButton::ImageButton() : bildTeil_(Neu<Image>()) {
  bildTeil_->AutomationDaten().SetRolle(AutomationRolle::Bild);
  bildTeil_->SetStretch(ui::Stretch::Uniform);
  // Ein Bild, das grösser ausfällt als der Inhalt (AspectFill, Center), bleibt um die Mitte des
  // Knopfs gelegt und wird an seinem Rand beschnitten, statt oben links über den Knopf zu ragen.
  bildTeil_->SetHorizontalAlignment(HorizontalAlignment::Center);
  bildTeil_->SetVerticalAlignment(VerticalAlignment::Center);
  SetValue(ClipToBoundsProperty, true, Vorrang::Theme);
}

void ImageButton::NachDemBau() {
  Button::NachDemBau();
  SetContent(Ref<VelmorObject>(bildTeil_));
  AddHandler(ClickEvent, [](VelmorObject& s, RoutedEventArgs&) {
    auto& knopf = static_cast<ImageButton&>(s);
    knopf.clicked_.Loese(knopf, EventArgs{});
  });
  (void)Abonniere(IsPressedProperty, [](VelmorObject& o, const bool&, const bool& neu) {
    auto& knopf = static_cast<ImageButton&>(o);
    (neu ? knopf.pressed_ : knopf.released_).Loese(knopf, EventArgs{});
  });
}

}  // namespace velmor::ui
