#include "ui/controls/basic/ImageButton.h"

#include <algorithm>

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

namespace {

// Das Bild des Knopfs verlangt nie mehr Platz, als es bekommt: so liegt es im Inhalt, und was bei
// AspectFill oder Center grösser ausfällt, legt Image mittig und beschneidet es auf seinen Kasten,
// statt dass der Kasten über den Knopf hinausragt (der Knopf selbst beschneidet nicht: sein
// Fokusrahmen liegt ausserhalb).
class Knopfbild : public Image {
  VELMOR_TYP()
 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override {
    const graphics::Size s = Image::MeasureOverride(breite, hoehe);
    return {std::min(s.Width, breite), std::min(s.Height, hoehe)};
  }
};

const Typ& Knopfbild::KlassenTyp() {
  static const Typ typ("Image", &Image::KlassenTyp());
  return typ;
}

}  // namespace

ImageButton::ImageButton() : bildTeil_(Neu<Knopfbild>()) {
  bildTeil_->AutomationDaten().SetRolle(AutomationRolle::Bild);
  bildTeil_->SetStretch(ui::Stretch::Uniform);
}

void ImageButton::NachDemBau() {
  Button::NachDemBau();
  SetContent(Ref<VelmorObject>(bildTeil_));
  AddHandler(ClickEvent, [](VelmorObject& s, RoutedEventArgs& e) {
    // Nur der eigene Klick: einer aus einem Knopf in der Vorlage steigt nur durch.
    if (e.Source.get() != &s)
      return;
    auto& knopf = static_cast<ImageButton&>(s);
    knopf.clicked_.Loese(knopf, EventArgs{});
  });
  (void)Abonniere(IsPressedProperty, [](VelmorObject& o, const bool&, const bool& neu) {
    auto& knopf = static_cast<ImageButton&>(o);
    (neu ? knopf.pressed_ : knopf.released_).Loese(knopf, EventArgs{});
  });
}

}  // namespace velmor::ui
