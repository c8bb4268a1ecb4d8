/*
 * Implements an on/off switch on top of ToggleButton, including its default look built in code.
 * StandardVorlage hands out one shared template, and BaueVorlage creates the parts for a control
 * and binds them to its state. The bindings call the static helpers An, Durchmesser, KnopfRand and
 * Beschriftung, which derive each visual value from the control passed in and keep no state.
 * Brushes and the transition are created on first use and then shared by all switches.
 */
#include "ui/controls/basic/ToggleSwitch.h"

#include <chrono>

#include "graphics/Brush.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

const Typ& ToggleSwitch::KlassenTyp() {
  static const Typ typ("ToggleSwitch", &ToggleButton::KlassenTyp(), &ToggleSwitch::Einrichten);
  return typ;
}

void ToggleSwitch::Einrichten() {
  TextElement::Bereite();
  OnContentProperty = VelmorProperty<>::Register<ToggleSwitch, Ref<VelmorObject>>("OnContent");
  OffContentProperty = VelmorProperty<>::Register<ToggleSwitch, Ref<VelmorObject>>("OffContent");
}

// Replaces the three-way step of the base class and ignores IsThreeState. Both off and the
// undetermined state go to on, whereas the base would turn undetermined into off.
void ToggleSwitch::OnToggle() {
  SetValue(IsCheckedProperty, std::optional<bool>(IsChecked() != true), Vorrang::Lokal);
}

// The type check comes before the cast, so null or an element of another type simply counts as
// off, as does the undetermined state.
bool ToggleSwitch::An(const VelmorObject* element) {
  return element && element->TypVon().IstEin(ToggleButton::KlassenTyp()) &&
         static_cast<const ToggleButton*>(element)->IsChecked() == true;
}

double ToggleSwitch::Durchmesser(const VelmorObject* element) {
  const bool gedrueckt = element && element->TypVon().IstEin(ButtonBase::KlassenTyp()) &&
                         static_cast<const ButtonBase*>(element)->IsPressed();
  return gedrueckt ? 14 : 12;
}

// The knob is left-aligned in a pill 40 wide, so this margin is its position. At diameter 12 it
// covers 4 to 16 when off and 24 to 36 when on, leaving 4 free on either side; while pressed it
// grows to the right, to 18 or 38.
Thickness ToggleSwitch::KnopfRand(const VelmorObject* element) {
  return Thickness{An(element) ? 24.0 : 4.0, 0, 0, 0};
}

// Stricter than An: the label properties exist only on ToggleSwitch, so any other type gets null
// before the cast.
Ref<VelmorObject> ToggleSwitch::Beschriftung(const VelmorObject* element) {
  if (!element || !element->TypVon().IstEin(KlassenTyp()))
    return nullptr;
  const auto& s = static_cast<const ToggleSwitch&>(*element);
  Ref<VelmorObject> text = An(element) ? s.OnContent() : s.OffContent();
  return text ? text : s.Content();
}

const UebergangRef<Thickness>& ToggleSwitch::KnopfUebergang() {
  static const UebergangRef<Thickness> uebergang = std::make_shared<const Uebergang<Thickness>>(
      std::chrono::milliseconds(167), Interpolationen::Dicke(), Beschleunigungen::KubischAus());
  return uebergang;
}

const PinselRef& ToggleSwitch::Umriss() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0x9E, 0x60, 0x60, 0x60));
  return pinsel;
}

const PinselRef& ToggleSwitch::KnopfAn() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0xFF, 0xFF, 0xFF, 0xFF));
  return pinsel;
}

namespace {

PinselRef HintergrundOderUmriss(const Control& c) {
  PinselRef hintergrund = c.Background();
  return hintergrund ? hintergrund : ToggleSwitch::Umriss();
}

// The functions given to Binde capture nothing and read everything from the control they receive,
// which lets one template serve many switches. The properties at the end of each call are the
// binding's inputs; when a function starts reading another property, that list has to grow with
// it.
Ref<FrameworkElement> BaueVorlage(ToggleSwitch&, VorlagenKontext& k) {
  const auto* an = ToggleButton::IsCheckedProperty;
  const auto* frei = UIElement::IsEnabledProperty;
  const auto* vorne = TextElement::ForegroundProperty;
  const auto* hinten = Control::BackgroundProperty;
  const auto* gedrueckt = ButtonBase::IsPressedProperty;

  auto pille = k.Teil("PART_Pille", Neu<Border>());
  pille->SetWidth(ToggleSwitch::kPillenBreite);
  pille->SetHeight(ToggleSwitch::kPillenHoehe);
  pille->SetCornerRadius(CornerRadius{10, 10, 10, 10});
  pille->SetBorderThickness(Thickness{1, 1, 1, 1});
  pille->SetVerticalAlignment(VerticalAlignment::Center);
  // Fill and outline take turns: switched on, the pill is filled with the effective foreground and
  // has no border brush; switched off, it has no fill and only the outline.
  k.Binde<PinselRef>(
      pille, Border::BackgroundProperty,
      [](Control& c) { return ToggleSwitch::An(&c) ? TextElement::WirksamerVordergrund(&c) : nullptr; },
      nullptr, an, frei, vorne, hinten);
  k.Binde<PinselRef>(
      pille, Border::BorderBrushProperty,
      [](Control& c) { return ToggleSwitch::An(&c) ? nullptr : HintergrundOderUmriss(c); }, nullptr, an, frei,
      vorne, hinten);

  auto knopf = k.Teil("PART_Knopf", Neu<Border>());
  knopf->SetHorizontalAlignment(HorizontalAlignment::Left);
  knopf->SetVerticalAlignment(VerticalAlignment::Center);
  // Width and height share one function, so the knob stays square, and the radius below is half of
  // it (6, or 7 while pressed), which makes it a circle.
  for (const auto* seite : {FrameworkElement::WidthProperty, FrameworkElement::HeightProperty})
    k.Binde<double>(
        knopf, seite, [](Control& c) { return ToggleSwitch::Durchmesser(&c); }, nullptr, gedrueckt);
  k.Binde<CornerRadius>(
      knopf, Border::CornerRadiusProperty,
      [](Control& c) {
        const double r = ToggleSwitch::Durchmesser(&c) / 2;
        return CornerRadius{r, r, r, r};
      },
      nullptr, gedrueckt);
  // This is the one binding with a transition. Its only input is the checked state, so the knob
  // glides when switched, while the size change on pressing is applied without one.
  k.Binde<Thickness>(
      knopf, FrameworkElement::MarginProperty, [](Control& c) { return ToggleSwitch::KnopfRand(&c); },
      ToggleSwitch::KnopfUebergang(), an);
  k.Binde<PinselRef>(
      knopf, Border::BackgroundProperty,
      [](Control& c) { return ToggleSwitch::An(&c) ? ToggleSwitch::KnopfAn() : HintergrundOderUmriss(c); },
      nullptr, an, frei, vorne, hinten);

  // No rows or columns are defined, so both parts share a single cell; the knob is added after the
  // pill in order to lie on top of it.
  auto feld = Neu<Grid>();
  feld->SetVerticalAlignment(VerticalAlignment::Center);
  feld->FuegeHinzu(pille);
  feld->FuegeHinzu(knopf);

  auto inhalt = k.Teil("PART_Inhalt", Neu<ContentPresenter>());
  inhalt->SetMargin(Thickness{12, 0, 0, 0});
  inhalt->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<Ref<VelmorObject>>(
      inhalt, ContentPresenter::ContentProperty, [](Control& c) { return ToggleSwitch::Beschriftung(&c); },
      nullptr, an, ToggleSwitch::OnContentProperty, ToggleSwitch::OffContentProperty,
      ContentControl::ContentProperty);
  k.Binde(inhalt, ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty);

  auto reihe = Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->FuegeHinzu(feld);
  reihe->FuegeHinzu(inhalt);
  return reihe;
}

}  // namespace

ControlTemplateRef ToggleSwitch::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<ToggleSwitch>(&BaueVorlage);
  return vorlage;
}

}  // namespace velmor::ui
