// Die Stile der Drehfelder, des Bereichsreglers, der Bewertungsleiste und des Kanalreglers. Die
// Steuerelemente bauen ihre Bäume selbst; das Thema gibt Flächen, Ränder und Masse über Schlüssel
// und dem Bereichsregler die Griffe der Schieberegler.

#include "ui/controls/basic/RangeSlider.h"
#include "ui/controls/basic/RatingBar.h"
#include "ui/controls/basic/Spinner.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarEingabe.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;

// Members are initialised in the order they are written, so BereichsreglerVorlage has to stay
// above BereichsreglerStil, whose lambda reads it through this. Satz() gives the same style
// objects to each theme that registers them, so changing one afterwards would show in all of those
// themes.
struct Reglersatz {
  // The tree is left to RangeSlider::Baue, which receives the grip template from KlarEingabe. That
  // template is fetched when the lambda runs, not while this set is being built.
  const ControlTemplateRef BereichsreglerVorlage = ControlTemplate::Fuer<RangeSlider>(
      [](RangeSlider&, VorlagenKontext& k) { return RangeSlider::Baue(k, KlarEingabe::GriffVorlage()); });
  const Ref<Style> BereichsreglerStil = [this] {
    auto stil = Neu<Style>(&RangeSlider::KlassenTyp());
    stil->Setze(Control::TemplateProperty, BereichsreglerVorlage)
        .Setze(Control::BackgroundProperty, &ThemeFarben::BereichsreglerBahn)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::BereichsreglerSpur);
    return stil;
  }();
  const Ref<Style> BewertungStil = [] {
    auto stil = Neu<Style>(&RatingBar::KlassenTyp());
    stil->Setze(Control::PaddingProperty, Thickness{3, 3, 3, 3})
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  const Ref<Style> DrehfeldStil = [] {
    auto stil = Neu<Style>(&ButtonSpinner::KlassenTyp());
    // The border is a fixed 1 on all four sides, while radius, padding and minimum height come
    // from the field keys in ThemeMasse, so a theme that changes those keys changes the spinner
    // with them.
    stil->Setze(Control::BackgroundProperty, &Farben::Flaeche)
        .Setze(Control::BorderBrushProperty, &Farben::Rand)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::FeldRadius, Ressourcenpruefung::WieFehlend)
        .Setze(Control::PaddingProperty, &ThemeMasse::FeldAbstand, Ressourcenpruefung::WieFehlend)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::FeldHoehe, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  // Ohne Setter: der Knopfstil erreicht den Drehknopf nicht, der Schiebereglerstil den Kanalregler
  // nicht; beide bleiben bei ihren eigenen Vorlagen.
  const Ref<Style> DrehknopfStil = Neu<Style>(&Drehknopf::KlassenTyp());
  const Ref<Style> KanalreglerStil = Neu<Style>(&ColorSlider::KlassenTyp());
};

const Reglersatz& Satz() {
  // The set is built on the first call, once even if several threads arrive together, and the
  // references handed out by the accessors below stay valid until static objects are destroyed at
  // exit.
  static const Reglersatz satz;
  return satz;
}

}  // namespace

const ControlTemplateRef& KlarVorlagen::RangeSliderVorlage() {
  return Satz().BereichsreglerVorlage;
}
const Ref<Style>& KlarVorlagen::RangeSliderStil() {
  return Satz().BereichsreglerStil;
}
const Ref<Style>& KlarVorlagen::RatingBarStil() {
  return Satz().BewertungStil;
}
const Ref<Style>& KlarVorlagen::ButtonSpinnerStil() {
  return Satz().DrehfeldStil;
}
const Ref<Style>& KlarVorlagen::DrehknopfStil() {
  return Satz().DrehknopfStil;
}
const Ref<Style>& KlarVorlagen::ColorSliderStil() {
  return Satz().KanalreglerStil;
}

void KlarVorlagen::TrageDrehknopfStile(Theme& theme) {
  theme.SetzeStil(&ButtonSpinner::KlassenTyp(), ButtonSpinnerStil());
  // The entry itself is what counts here, not its content: the style is empty, but without it the
  // button would be open to the style registered for a base type.
  theme.SetzeStil(&Drehknopf::KlassenTyp(), DrehknopfStil());
}
void KlarVorlagen::TrageBereichsreglerStile(Theme& theme) {
  theme.SetzeStil(&RangeSlider::KlassenTyp(), RangeSliderStil());
}
void KlarVorlagen::TrageBewertungStile(Theme& theme) {
  theme.SetzeStil(&RatingBar::KlassenTyp(), RatingBarStil());
}
void KlarVorlagen::TrageFarbwahlStile(Theme& theme) {
  theme.SetzeStil(&ColorSlider::KlassenTyp(), ColorSliderStil());
}

}  // namespace velmor::ui
