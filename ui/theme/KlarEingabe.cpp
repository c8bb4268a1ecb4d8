/*
 * Supplies the look of the input controls: each builder makes a tree of parts and binds their
 * colours, sizes and margins to calculations on the control, which run again when a listed trigger
 * property changes. Templates, styles, trigger lists and the colour transition live in one shared
 * set, built on first use and read through the getters. Trage enters the styles in the theme; a
 * style brings its template, and the template calls the builder. Several builders fetch pieces
 * from the shared set themselves, so they must not run while it is still being built.
 */
#include "ui/theme/KlarEingabe.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include "ui/controls/basic/NumberBox.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/TickBar.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/ToggleSwitch.h"
#include "ui/controls/basic/Track.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextBoxBase.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Validation.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/KlarRand.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;

PinselRef P(const Control& c, const RessourcenSchluessel<PinselRef>& schluessel) {
  return KlarVorlagen::Pinsel(c, schluessel);
}

// standard is the value for a theme without the key. Places that read the same key must pass the
// same number, as KippHoehe does with 20 in Kippschalter and KnopfRand; otherwise knob and pill
// would not match.
double M(const Control& c, const RessourcenSchluessel<double>& schluessel, double standard) {
  return KlarVorlagen::Mass(c, schluessel, standard);
}

// Half of d at each corner: a square with side d becomes a circle, a bar of height d gets round
// ends. 20 gives 10.
ui::CornerRadius Rund(double d) {
  const double h = d / 2;
  return ui::CornerRadius{h, h, h, h};
}

bool Ueber(const Control& c) {
  return c.GetValue(UIElement::IsPointerOverProperty);
}

bool Fokus(const Control& c) {
  return c.GetValue(UIElement::IsFocusedProperty);
}

bool Fehler(const Control& c) {
  return Validation::HasError(&c);
}

// Turns a trigger list into the separate trailing arguments that Binde expects; a list of three
// calls it with three sources. N comes from the array type, so a list can grow without changes
// here. berechne and uebergang can be moved because std::apply calls the lambda once.
template <class T, std::size_t N>
void BindeAn(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
             const std::array<const VelmorProperty<>*, N>& ausloeser, VorlagenKontext::Rechnung<T> berechne,
             UebergangRef<T> uebergang = nullptr) {
  std::apply(
      [&](auto... quelle) {
        k.Binde<T>(ziel, eigenschaft, std::move(berechne), std::move(uebergang), quelle...);
      },
      ausloeser);
}

// Der Rahmenpinsel eines Textfelds: kritisch bei einem Prüffehler, im Fokus der eigene Fokusrand
// des Themas, wo es einen hat, sonst der Pinsel des Schlüssels.
PinselRef FeldRand(const Control& c, const RessourcenSchluessel<PinselRef>& schluessel) {
  // The order is the priority: a field with an error stays Kritisch even while it has the focus.
  if (Fehler(c))
    return P(c, Farben::Kritisch);
  if (Fokus(c)) {
    PinselRef fokus;
    if (c.TryFindResource(&ThemeFarben::FeldRandFokus, fokus))
      return fokus;
  }
  return P(c, schluessel);
}

bool Mehrzeilig(const Control& c) {
  return c.TypVon().IstEin(TextBoxBase::KlassenTyp()) && static_cast<const TextBoxBase&>(c).IstMehrzeilig();
}

bool Senkrecht(const Control& c) {
  return c.GetValue(Slider::OrientationProperty) == Orientation::Vertical;
}

PinselRef Vordergrund(const Control& c) {
  return TextElement::WirksamerVordergrund(&c);
}

// Der Satz geteilter Stücke, beim ersten Gebrauch in dieser Reihenfolge gebaut.
struct Satz {
  // Must stay the first member. The trigger lists below copy property pointers by value, so the
  // classes that define those properties are initialised beforehand; a pointer copied too early
  // would stay wrong as long as the set exists.
  const bool Bereit = [] {
    TextElement::Bereite();
    for (const Typ* t : {&TextBoxBase::KlassenTyp(), &Slider::KlassenTyp(), &Thumb::KlassenTyp(),
                         &ProgressBar::KlassenTyp(), &ToggleButton::KlassenTyp(), &ToggleSwitch::KlassenTyp(),
                         &DockPanel::KlassenTyp(), &TickBar::KlassenTyp(), &TextBlock::KlassenTyp(),
                         &NumberBox::KlassenTyp(), &NumericUpDown::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();

  const UebergangRef<PinselRef> Farbwechsel =
      std::make_shared<const Uebergang<PinselRef>>(std::chrono::milliseconds(83), Interpolationen::Pinsel());

  // A list must name each property its calculations read from the control, or a change to it goes
  // unnoticed. BackgroundProperty is here because the resting fill of the field is the control's
  // own background.
  const std::array<const VelmorProperty<>*, 5> FeldZustand{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, UIElement::IsFocusedProperty,
      Validation::HasErrorProperty(), Control::BackgroundProperty};
  const std::array<const VelmorProperty<>*, 3> SchienenZustand{
      UIElement::IsEnabledProperty, TextElement::ForegroundProperty, Control::BackgroundProperty};
  const std::array<const VelmorProperty<>*, 4> GriffZustand{
      UIElement::IsPointerOverProperty, Thumb::IsDraggingProperty, UIElement::IsEnabledProperty,
      TextElement::ForegroundProperty};
  const std::array<const VelmorProperty<>*, 2> ZeilenZustand{TextBoxBase::AcceptsReturnProperty,
                                                             TextBoxBase::TextWrappingProperty};
  const std::array<const VelmorProperty<>*, 3> SchalterZustand{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ToggleButton::IsCheckedProperty};

  // The template stores a function, not a tree: Feld runs for each control that applies the
  // template, so no two fields share parts. The control argument is unused because the bindings
  // receive the control when they are computed.
  const ControlTemplateRef FeldVorlage = ControlTemplate::Fuer<TextBoxBase>(
      [](TextBoxBase&, VorlagenKontext& k) { return KlarEingabe::Feld(k); });
  const ControlTemplateRef ReglerVorlage =
      ControlTemplate::Fuer<Slider>([](Slider&, VorlagenKontext& k) { return KlarEingabe::Regler(k); });
  const ControlTemplateRef GriffVorlage =
      ControlTemplate::Fuer<Thumb>([](Thumb&, VorlagenKontext& k) { return KlarEingabe::Griff(k); });
  const ControlTemplateRef BalkenVorlage = ControlTemplate::Fuer<ProgressBar>(
      [](ProgressBar&, VorlagenKontext& k) { return KlarEingabe::Balken(k); });
  const ControlTemplateRef KippschalterVorlage = ControlTemplate::Fuer<ToggleSwitch>(
      [](ToggleSwitch&, VorlagenKontext& k) { return KlarEingabe::Kippschalter(k); });
  const ControlTemplateRef ZahlenfeldVorlage = ControlTemplate::Fuer<NumericUpDown>(
      [](NumericUpDown&, VorlagenKontext& k) { return KlarEingabe::Zahlenfeld(k); });
  const ControlTemplateRef ZahlfeldVorlage = ControlTemplate::Fuer<NumberBox>(
      [](NumberBox&, VorlagenKontext& k) { return KlarEingabe::Zahlfeld(k); });

  // Reads FeldVorlage through this and so has to be declared after it; the other styles depend on
  // their templates in the same way. Colours and most measures are given as theme keys, the border
  // thickness as a fixed 1.
  const Ref<Style> FeldStil = [this] {
    auto stil = Neu<Style>(&TextBoxBase::KlassenTyp());
    stil->Setze(Control::TemplateProperty, FeldVorlage)
        .Setze(Control::BackgroundProperty, &Farben::Flaeche)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, &ThemeMasse::FeldAbstand, Ressourcenpruefung::WieFehlend)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::FeldRadius, Ressourcenpruefung::WieFehlend)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::FeldHoehe, Ressourcenpruefung::WieFehlend);
    return stil;
  }();
  // For a slider the foreground is the rail before the thumb and the background the rail after it.
  // Setting either on a single slider recolours that part without a new template.
  const Ref<Style> ReglerStil = [this] {
    auto stil = Neu<Style>(&Slider::KlassenTyp());
    stil->Setze(Control::TemplateProperty, ReglerVorlage)
        .Setze(TextElement::ForegroundProperty, &Farben::Akzent)
        .Setze(Control::BackgroundProperty, &Farben::RandStark);
    return stil;
  }();
  const Ref<Style> BalkenStil = [this] {
    auto stil = Neu<Style>(&ProgressBar::KlassenTyp());
    stil->Setze(Control::TemplateProperty, BalkenVorlage)
        .Setze(TextElement::ForegroundProperty, &Farben::Akzent)
        .Setze(Control::BackgroundProperty, &Farben::RandStark)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::BalkenAnzeiger,
               Ressourcenpruefung::WieFehlend);
    return stil;
  }();
  const Ref<Style> KippschalterStil = [this] {
    auto stil = Neu<Style>(&ToggleSwitch::KlassenTyp());
    stil->Setze(Control::TemplateProperty, KippschalterVorlage)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe,
               Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    return stil;
  }();
  const Ref<Style> ZahlenfeldStil = [this] {
    auto stil = Neu<Style>(&NumericUpDown::KlassenTyp());
    stil->Setze(Control::TemplateProperty, ZahlenfeldVorlage)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::FeldHoehe, Ressourcenpruefung::WieFehlend);
    return stil;
  }();
  const Ref<Style> ZahlfeldStil = [this] {
    auto stil = Neu<Style>(&NumberBox::KlassenTyp());
    stil->Setze(Control::TemplateProperty, ZahlfeldVorlage);
    return stil;
  }();
};

// Built by the first caller and just once, also with several threads, as the language guarantees
// for local statics.
const Satz& Stuecke() {
  static const Satz satz;
  return satz;
}

}  // namespace

// ---- Geteilte Stücke ------------------------------------------------------------------------

const UebergangRef<PinselRef>& KlarEingabe::Farbwechsel() {
  return Stuecke().Farbwechsel;
}
// Returned by reference, so Feld can hold it without a copy. The array size is part of the type:
// adding a trigger means changing the member, this getter and its declaration together.
const std::array<const VelmorProperty<>*, 5>& KlarEingabe::FeldZustand() {
  return Stuecke().FeldZustand;
}
const std::array<const VelmorProperty<>*, 3>& KlarEingabe::SchienenZustand() {
  return Stuecke().SchienenZustand;
}
const std::array<const VelmorProperty<>*, 4>& KlarEingabe::GriffZustand() {
  return Stuecke().GriffZustand;
}
const std::array<const VelmorProperty<>*, 2>& KlarEingabe::ZeilenZustand() {
  return Stuecke().ZeilenZustand;
}
const std::array<const VelmorProperty<>*, 3>& KlarEingabe::SchalterZustand() {
  return Stuecke().SchalterZustand;
}
const ControlTemplateRef& KlarEingabe::FeldVorlage() {
  return Stuecke().FeldVorlage;
}
const ControlTemplateRef& KlarEingabe::ZahlenfeldVorlage() {
  return Stuecke().ZahlenfeldVorlage;
}
const Ref<Style>& KlarEingabe::ZahlenfeldStil() {
  return Stuecke().ZahlenfeldStil;
}
const ControlTemplateRef& KlarEingabe::ZahlfeldVorlage() {
  return Stuecke().ZahlfeldVorlage;
}
const ControlTemplateRef& KlarEingabe::ReglerVorlage() {
  return Stuecke().ReglerVorlage;
}
const ControlTemplateRef& KlarEingabe::GriffVorlage() {
  return Stuecke().GriffVorlage;
}
const ControlTemplateRef& KlarEingabe::BalkenVorlage() {
  return Stuecke().BalkenVorlage;
}
const ControlTemplateRef& KlarEingabe::KippschalterVorlage() {
  return Stuecke().KippschalterVorlage;
}
const Ref<Style>& KlarEingabe::FeldStil() {
  return Stuecke().FeldStil;
}
const Ref<Style>& KlarEingabe::ReglerStil() {
  return Stuecke().ReglerStil;
}
const Ref<Style>& KlarEingabe::BalkenStil() {
  return Stuecke().BalkenStil;
}
const Ref<Style>& KlarEingabe::KippschalterStil() {
  return Stuecke().KippschalterStil;
}

// The text field style is entered under the base class TextBoxBase, not under TextBox.
// GriffVorlage has no entry here, because Regler puts it directly on the thumb of the slider.
void KlarEingabe::Trage(Theme& theme) {
  const Satz& s = Stuecke();
  theme.SetzeStil(&TextBoxBase::KlassenTyp(), s.FeldStil);
  theme.SetzeStil(&Slider::KlassenTyp(), s.ReglerStil);
  // Den Kanalregler, einen Schieberegler mit eigener Vorlage, hält der leere Stil aus
  // KlarVorlagen::Trage vom Schiebereglerstil fern.
  theme.SetzeStil(&ProgressBar::KlassenTyp(), s.BalkenStil);
  theme.SetzeStil(&ToggleSwitch::KlassenTyp(), s.KippschalterStil);
  theme.SetzeStil(&NumericUpDown::KlassenTyp(), s.ZahlenfeldStil);
  theme.SetzeStil(&NumberBox::KlassenTyp(), s.ZahlfeldStil);
}

// ---- Rechnungen -----------------------------------------------------------------------------

double KlarEingabe::Punkt(const Control& c) {
  // With a theme value of 12 the point measures 12 at rest, 14 under the pointer and 10 while
  // dragged.
  const double d = KlarVorlagen::MassOderNull(c, ThemeMasse::ReglerPunkt, 12);
  // A theme can do without the point by setting 0. Leaving early keeps hovering from turning 0
  // into a point of 2; the negated comparison also catches NaN.
  if (!(d > 0))
    return 0;
  // Asked before hovering because the pointer normally lies over the thumb during a drag, and the
  // larger size would win otherwise. The lower bound keeps a point smaller than 2 from getting a
  // negative size.
  if (c.TypVon().IstEin(Thumb::KlassenTyp()) && static_cast<const Thumb&>(c).IsDragging())
    return std::max(d - 2, 0.0);
  return Ueber(c) ? d + 2 : d;
}

ui::CornerRadius KlarEingabe::LinienRadius(double d) {
  return d > 1 ? Rund(d) : ui::CornerRadius{0, 0, 0, 0};
}

bool KlarEingabe::An(const Control& c) {
  if (!c.TypVon().IstEin(ToggleButton::KlassenTyp()))
    return false;
  // IsChecked can be empty as a third, undetermined state. Empty and false both count as off, and
  // the value is read after the check that there is one.
  const auto g = static_cast<const ToggleButton&>(c).IsChecked();
  return g && *g;
}

// Places the knob through its left margin alone. With 40, 20 and 12 the inset is (20 - 12) / 2 =
// 4: switched off the margin is 4, switched on 40 - 12 - 4 = 24, which leaves 4 on the right as
// well. Measures that do not fit are held at 0 instead of going negative.
Thickness KlarEingabe::KnopfRand(const Control& c) {
  const double w = M(c, ThemeMasse::KippBreite, 40);
  const double h = M(c, ThemeMasse::KippHoehe, 20);
  const double knopf = M(c, ThemeMasse::KippKnopf, 12);
  const double einzug = std::max((h - knopf) / 2, 0.0);
  const double links = An(c) ? std::max(w - knopf - einzug, 0.0) : einzug;
  return Thickness{links, 0, 0, 0};
}

// ---- Textfeld -------------------------------------------------------------------------------

Ref<FrameworkElement> KlarEingabe::Feld(VorlagenKontext& k) {
  const auto& zustand = FeldZustand();

  auto flaeche = Neu<Border>();
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  // The first condition that applies wins: disabled, focus, pointer, rest. A focused field keeps
  // its active fill while the pointer is over it. The change fades through Farbwechsel; the edge
  // bindings below pass no transition.
  BindeAn<PinselRef>(
      k, flaeche, Border::BackgroundProperty, zustand,
      [](Control& c) {
        if (!c.IsEnabled())
          return P(c, Farben::FlaecheAus);
        if (Fokus(c))
          return P(c, Farben::EingabeAktiv);
        if (Ueber(c))
          return P(c, Farben::FlaecheUeber);
        return c.Background();
      },
      Farbwechsel());

  // The edge is a layer of its own over the fill because its bottom side has a separate brush,
  // which a single border brush cannot give.
  auto rand = Neu<KlarRand>();
  k.Binde(rand, KlarRand::CornerRadiusProperty, Control::CornerRadiusProperty);
  BindeAn<PinselRef>(k, rand, KlarRand::RandProperty, zustand,
                     [](Control& c) { return FeldRand(c, Farben::Rand); });
  BindeAn<PinselRef>(k, rand, KlarRand::UntenProperty, zustand, [](Control& c) {
    return FeldRand(c, c.IsEnabled() ? Farben::RandStark : Farben::Rand);
  });

  auto platzhalter = k.Teil("PART_Platzhalter", Neu<TextBlock>());
  platzhalter->SetIsHitTestVisible(false);
  platzhalter->SetTextWrapping(TextWrapping::NoWrap);
  platzhalter->SetTextTrimming(TextTrimming::CharacterEllipsis);
  k.Binde(platzhalter, TextBlock::TextProperty, TextBoxBase::PlaceholderTextProperty);
  k.Binde(platzhalter, FrameworkElement::MarginProperty, Control::PaddingProperty);
  BindeAn<VerticalAlignment>(
      k, platzhalter, FrameworkElement::VerticalAlignmentProperty, ZeilenZustand(),
      [](Control& c) { return Mehrzeilig(c) ? VerticalAlignment::Top : VerticalAlignment::Center; });
  k.Binde(platzhalter, TextBlock::TextAlignmentProperty, TextBoxBase::TextAlignmentProperty);
  k.Binde<PinselRef>(
      platzhalter, TextElement::ForegroundProperty,
      [](Control& c) { return P(c, ThemeFarben::PlatzhalterText); }, nullptr);
  // Three results: Visible while the hint applies, Collapsed without hint text, otherwise Hidden.
  // Hidden keeps the space of the hint, so a field that sizes itself to its content does not
  // shrink as soon as something is typed.
  k.Binde<Visibility>(
      platzhalter, Visual::VisibilityProperty,
      [](Control& c) {
        if (c.GetValue(TextBoxBase::PlatzhalterSichtbarProperty))
          return Visibility::Visible;
        return c.GetValue(TextBoxBase::PlaceholderTextProperty).empty() ? Visibility::Collapsed
                                                                        : Visibility::Hidden;
      },
      nullptr, TextBoxBase::PlatzhalterSichtbarProperty, TextBoxBase::PlaceholderTextProperty);

  auto traeger = k.Teil("PART_ContentHost", Neu<ScrollViewer>());
  k.Binde(traeger, FrameworkElement::MarginProperty, Control::PaddingProperty);
  BindeAn<VerticalAlignment>(
      k, traeger, FrameworkElement::VerticalAlignmentProperty, ZeilenZustand(),
      [](Control& c) { return Mehrzeilig(c) ? VerticalAlignment::Stretch : VerticalAlignment::Center; });

  auto linie = k.Teil("PART_Fokuslinie", Neu<Border>());
  linie->SetVerticalAlignment(VerticalAlignment::Bottom);
  k.Binde<double>(
      linie, FrameworkElement::HeightProperty,
      [](Control& c) { return M(c, ThemeMasse::FokuslinieDicke, 2); }, nullptr);
  // Rounded at the bottom alone, to match the lower corners of the field: a radius of 4 gives 0,
  // 0, 4, 4, in the order top left, top right, bottom right, bottom left.
  k.Binde<ui::CornerRadius>(
      linie, Border::CornerRadiusProperty,
      [](Control& c) {
        const ui::CornerRadius r = c.CornerRadius();
        return ui::CornerRadius{0, 0, r.BottomRight, r.BottomLeft};
      },
      nullptr, Control::CornerRadiusProperty);
  BindeAn<PinselRef>(k, linie, Border::BackgroundProperty, zustand,
                     [](Control& c) { return P(c, Fehler(c) ? Farben::Kritisch : Farben::Akzent); });
  BindeAn<Visibility>(k, linie, Visual::VisibilityProperty, zustand, [](Control& c) {
    if (!Fokus(c) && !Fehler(c))
      return Visibility::Hidden;
    double dicke = 0;
    // Hides the line when the theme sets a thickness of 0 or less. A theme without the key passes
    // this test, and the height binding uses 2.
    if (c.TryFindResource(&ThemeMasse::FokuslinieDicke, dicke) && !(dicke > 0))
      return Visibility::Hidden;
    return Visibility::Visible;
  });

  // The layers share one cell and are drawn in the order they are added: fill, edge, hint, text,
  // focus line. Adding the fill later would cover the text.
  auto gitter = Neu<Grid>();
  gitter->FuegeHinzu(flaeche);
  gitter->FuegeHinzu(rand);
  gitter->FuegeHinzu(platzhalter);
  gitter->FuegeHinzu(traeger);
  gitter->FuegeHinzu(linie);
  return gitter;
}

// ---- Schieberegler --------------------------------------------------------------------------

Ref<FrameworkElement> KlarEingabe::Regler(VorlagenKontext& k) {
  Ref<Track> bahn = Slider::Bahn(k);
  // A rail without a thumb or without one of its buttons is accepted; the part concerned is
  // skipped. Width and height use one calculation, which keeps the thumb square and the ring in
  // Griff round.
  if (const Ref<Thumb>& griff = bahn->Thumb()) {
    griff->SetTemplate(GriffVorlage());
    const auto groesse = [](Control& c) { return M(c, ThemeMasse::GriffGroesse, 20); };
    k.Binde<double>(griff, FrameworkElement::WidthProperty, groesse, nullptr);
    k.Binde<double>(griff, FrameworkElement::HeightProperty, groesse, nullptr);
  }
  // Die Bahn bindet dieselben Flächen schon an den Vordergrund und den Hintergrund; die Bindungen
  // hier kommen danach und schreiben deshalb bei jedem Auslöser und jedem Themenwechsel zuletzt.
  if (const Ref<RepeatButton>& vorher = bahn->DecreaseRepeatButton())
    BindeAn<PinselRef>(k, vorher, Control::BackgroundProperty, SchienenZustand(),
                       [](Control& c) { return c.IsEnabled() ? Vordergrund(c) : P(c, Farben::AkzentAus); });
  if (const Ref<RepeatButton>& nachher = bahn->IncreaseRepeatButton())
    BindeAn<PinselRef>(k, nachher, Control::BackgroundProperty, SchienenZustand(), [](Control& c) {
      return c.IsEnabled() ? c.Background() : P(c, Farben::RandStarkAus);
    });

  const auto sekundaer = [](Control& c) { return P(c, Farben::TextSekundaer); };
  auto oben = Slider::Teilstriche(k, TickPlacement::TopLeft, sekundaer);
  auto unten = Slider::Teilstriche(k, TickPlacement::BottomRight, sekundaer);
  oben->SetReservedSpace(20);
  unten->SetReservedSpace(20);
  k.Binde<ui::Dock>(
      oben, DockPanel::DockProperty, [](Control& c) { return Senkrecht(c) ? ui::Dock::Left : ui::Dock::Top; },
      nullptr, Slider::OrientationProperty);
  k.Binde<ui::Dock>(
      unten, DockPanel::DockProperty,
      [](Control& c) { return Senkrecht(c) ? ui::Dock::Right : ui::Dock::Bottom; }, nullptr,
      Slider::OrientationProperty);

  // A DockPanel gives the last child the space that is left, so the rail has to be added after
  // both rows of marks.
  auto panel = Neu<DockPanel>();
  panel->FuegeHinzu(oben);
  panel->FuegeHinzu(unten);
  panel->FuegeHinzu(bahn);
  return panel;
}

// This template belongs to the thumb, so c in the bindings is the Thumb and not the slider:
// hovering counts over the thumb alone, and Punkt can ask it for IsDragging.
Ref<FrameworkElement> KlarEingabe::Griff(VorlagenKontext& k) {
  auto ring = Neu<Border>();
  ring->SetBorderThickness(Thickness{1, 1, 1, 1});
  k.Binde<ui::CornerRadius>(
      ring, Border::CornerRadiusProperty, [](Control& c) { return Rund(M(c, ThemeMasse::GriffGroesse, 20)); },
      nullptr);
  k.Binde<PinselRef>(
      ring, Border::BackgroundProperty, [](Control& c) { return P(c, Farben::KnopfFlaeche); }, nullptr);
  k.Binde<PinselRef>(
      ring, Border::BorderBrushProperty,
      [](Control& c) {
        PinselRef eigen;
        if (c.TryFindResource(&ThemeFarben::GriffRand, eigen))
          return eigen;
        return P(c, Farben::Rand);
      },
      nullptr);

  auto punkt = Neu<Border>();
  punkt->SetHorizontalAlignment(HorizontalAlignment::Center);
  punkt->SetVerticalAlignment(VerticalAlignment::Center);
  const auto& zustand = GriffZustand();
  // Width, height and corner radius derive from Punkt with the same triggers, so the point stays a
  // circle: growing from 12 to 14 takes the radius from 6 to 7.
  BindeAn<double>(k, punkt, FrameworkElement::WidthProperty, zustand, [](Control& c) { return Punkt(c); });
  BindeAn<double>(k, punkt, FrameworkElement::HeightProperty, zustand, [](Control& c) { return Punkt(c); });
  BindeAn<ui::CornerRadius>(k, punkt, Border::CornerRadiusProperty, zustand,
                            [](Control& c) { return Rund(Punkt(c)); });
  BindeAn<PinselRef>(k, punkt, Border::BackgroundProperty, zustand,
                     [](Control& c) { return c.IsEnabled() ? Vordergrund(c) : P(c, Farben::AkzentAus); });

  auto gitter = Neu<Grid>();
  gitter->FuegeHinzu(ring);
  gitter->FuegeHinzu(punkt);
  return gitter;
}

// ---- Fortschrittsbalken ---------------------------------------------------------------------

Ref<FrameworkElement> KlarEingabe::Balken(VorlagenKontext& k) {
  const auto anzeiger = [](Control& c) { return M(c, ThemeMasse::BalkenAnzeiger, 3); };
  auto gitter = k.Teil("PART_Track", Neu<Grid>());
  k.Binde<double>(gitter, FrameworkElement::MinHeightProperty, anzeiger, nullptr);

  auto linie = Neu<Border>();
  linie->SetVerticalAlignment(VerticalAlignment::Center);
  // The line may be thinner than the indicator, 1 against 3 by default, and both are centred
  // vertically. At 1 LinienRadius leaves the line square, while the indicator gets round ends.
  const auto dicke = [](Control& c) { return M(c, ThemeMasse::BalkenLinie, 1); };
  k.Binde<double>(linie, FrameworkElement::HeightProperty, dicke, nullptr);
  k.Binde<ui::CornerRadius>(
      linie, Border::CornerRadiusProperty, [dicke](Control& c) { return LinienRadius(dicke(c)); }, nullptr);
  k.Binde(linie, Border::BackgroundProperty, Control::BackgroundProperty);

  // Left aligned, so it grows from the left edge. Its width is neither set nor bound here and is
  // left to the owner of PART_Indicator.
  auto zeiger = k.Teil("PART_Indicator", Neu<Border>());
  zeiger->SetHorizontalAlignment(HorizontalAlignment::Left);
  zeiger->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<double>(zeiger, FrameworkElement::HeightProperty, anzeiger, nullptr);
  k.Binde<ui::CornerRadius>(
      zeiger, Border::CornerRadiusProperty, [anzeiger](Control& c) { return Rund(anzeiger(c)); }, nullptr);
  k.Binde<PinselRef>(
      zeiger, Border::BackgroundProperty,
      [](Control& c) { return c.IsEnabled() ? Vordergrund(c) : P(c, Farben::AkzentAus); }, nullptr,
      UIElement::IsEnabledProperty, TextElement::ForegroundProperty);

  gitter->FuegeHinzu(linie);
  gitter->FuegeHinzu(zeiger);
  return gitter;
}

// ---- Schalter -------------------------------------------------------------------------------

Ref<FrameworkElement> KlarEingabe::Kippschalter(VorlagenKontext& k) {
  const auto& zustand = SchalterZustand();

  auto pille = k.Teil("PART_Pille", Neu<Border>());
  pille->SetBorderThickness(Thickness{1, 1, 1, 1});
  pille->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<double>(
      pille, FrameworkElement::WidthProperty, [](Control& c) { return M(c, ThemeMasse::KippBreite, 40); },
      nullptr);
  k.Binde<double>(
      pille, FrameworkElement::HeightProperty, [](Control& c) { return M(c, ThemeMasse::KippHoehe, 20); },
      nullptr);
  k.Binde<ui::CornerRadius>(
      pille, Border::CornerRadiusProperty, [](Control& c) { return Rund(M(c, ThemeMasse::KippHoehe, 20)); },
      nullptr);
  // Six colours from two questions: on or off, and within each disabled before hovered before
  // rest. A disabled switch under the pointer therefore shows no hover colour.
  BindeAn<PinselRef>(
      k, pille, Border::BackgroundProperty, zustand,
      [](Control& c) {
        if (An(c))
          return P(c, !c.IsEnabled() ? Farben::AkzentAus : Ueber(c) ? Farben::AkzentUeber : Farben::Akzent);
        return P(c, !c.IsEnabled() ? Farben::FlaecheAus : Ueber(c) ? Farben::AltUeber : Farben::AltFlaeche);
      },
      Farbwechsel());
  // Switched on, the pill has no edge brush. The thickness of 1 stays, so its size is the same in
  // both states. The return type is spelled out because nullptr and a brush have different types.
  BindeAn<PinselRef>(k, pille, Border::BorderBrushProperty, zustand, [](Control& c) -> PinselRef {
    if (An(c))
      return nullptr;
    return P(c, c.IsEnabled() ? Farben::RandStark : Farben::RandStarkAus);
  });

  auto knopf = k.Teil("PART_Knopf", Neu<Border>());
  knopf->SetHorizontalAlignment(HorizontalAlignment::Left);
  knopf->SetVerticalAlignment(VerticalAlignment::Center);
  const auto kante = [](Control& c) { return M(c, ThemeMasse::KippKnopf, 12); };
  k.Binde<double>(knopf, FrameworkElement::WidthProperty, kante, nullptr);
  k.Binde<double>(knopf, FrameworkElement::HeightProperty, kante, nullptr);
  k.Binde<ui::CornerRadius>(
      knopf, Border::CornerRadiusProperty, [kante](Control& c) { return Rund(kante(c)); }, nullptr);
  // The knob slides by an animated left margin: KnopfUebergang moves it between 4 and 24 with the
  // default measures. IsChecked is the sole trigger, so hovering does not restart the movement.
  k.Binde<Thickness>(
      knopf, FrameworkElement::MarginProperty, [](Control& c) { return KnopfRand(c); },
      ToggleSwitch::KnopfUebergang(), ToggleButton::IsCheckedProperty);
  BindeAn<PinselRef>(k, knopf, Border::BackgroundProperty, zustand, [](Control& c) {
    if (An(c))
      return P(c, c.IsEnabled() ? Farben::TextAufAkzent : Farben::TextAufAkzentAus);
    return P(c, c.IsEnabled() ? Farben::TextSekundaer : Farben::TextAus);
  });

  // Pill and knob share one cell, with the knob on top because it is added second. Its margin
  // counts from the left edge of this cell, which is as wide as the pill.
  auto feld = Neu<Grid>();
  feld->SetVerticalAlignment(VerticalAlignment::Center);
  feld->FuegeHinzu(pille);
  feld->FuegeHinzu(knopf);

  auto inhalt = k.Teil("PART_Inhalt", Neu<ContentPresenter>());
  inhalt->SetMargin(Thickness{12, 0, 0, 0});
  inhalt->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<Ref<VelmorObject>>(
      inhalt, ContentPresenter::ContentProperty, [](Control& c) { return ToggleSwitch::Beschriftung(&c); },
      nullptr, ToggleButton::IsCheckedProperty, ToggleSwitch::OnContentProperty,
      ToggleSwitch::OffContentProperty, ContentControl::ContentProperty);
  k.Binde(inhalt, ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty);
  k.Binde<PinselRef>(
      inhalt, TextElement::ForegroundProperty,
      [](Control& c) { return P(c, c.IsEnabled() ? Farben::TextPrimaer : Farben::TextAus); }, nullptr,
      UIElement::IsEnabledProperty);

  auto reihe = Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->FuegeHinzu(feld);
  reihe->FuegeHinzu(inhalt);
  return reihe;
}

// ---- Pfeilknopf -----------------------------------------------------------------------------

Ref<RepeatButton> KlarEingabe::Pfeilknopf(VorlagenKontext& k, GlyphenForm form) {
  auto glyphe = Neu<KlarGlyphe>();
  glyphe->SetWidth(24);
  glyphe->SetHeight(24);
  glyphe->SetForm(form);
  // c is the number field that owns the template, not the arrow button, so the arrow changes
  // colour with the field as a whole.
  k.Binde<PinselRef>(
      glyphe, KlarGlyphe::FuellungProperty,
      [](Control& c) { return P(c, c.IsEnabled() ? Farben::TextSekundaer : Farben::TextAus); }, nullptr,
      UIElement::IsEnabledProperty);
  auto knopf = Neu<RepeatButton>();
  // Without focus of its own, a pressed arrow leaves the focus in the text box, and typing can go
  // on.
  knopf->SetValue(UIElement::FocusableProperty, false);
  knopf->SetMargin(Thickness{4, 0, 0, 0});
  knopf->SetPadding(Thickness{0, 0, 0, 0});
  knopf->SetContent(glyphe);
  // As wide as the field is high, up to 32: a height of 28 gives 28, one of 40 gives 32.
  k.Binde<double>(
      knopf, FrameworkElement::WidthProperty,
      [](Control& c) { return std::min(M(c, ThemeMasse::FeldHoehe, 32), 32.0); }, nullptr);
  return knopf;
}

// Docking to the right fills from the outside in: the down button, added first, lies at the edge,
// the up button beside it, and the text takes the rest. From left to right that is text, up, down.
Ref<FrameworkElement> KlarEingabe::Zahlenfeld(VorlagenKontext& k) {
  auto feld = Neu<DockPanel>();
  auto runter = k.Teil("PART_Runter", Pfeilknopf(k, GlyphenForm::PfeilUnten));
  DockPanel::SetDock(runter.get(), Dock::Right);
  feld->FuegeHinzu(runter);
  auto hoch = k.Teil("PART_Hoch", Pfeilknopf(k, GlyphenForm::PfeilOben));
  DockPanel::SetDock(hoch.get(), Dock::Right);
  feld->FuegeHinzu(hoch);
  auto text = k.Teil("PART_Text", Neu<TextBox>());
  text->SetValue(FrameworkElement::MinWidthProperty, 32.0);
  feld->FuegeHinzu(text);
  return feld;
}

// The heading is docked first, so it spans the full width above text and buttons. The buttons sit
// in a StackPanel that runs from left to right, so up is added before down and the visible order
// still matches Zahlenfeld. The text box comes last and gets the remaining space.
Ref<FrameworkElement> KlarEingabe::Zahlfeld(VorlagenKontext& k) {
  auto feld = Neu<DockPanel>();
  auto kopf = k.Teil("PART_Kopf", Neu<TextBlock>());
  kopf->SetMargin(Thickness{0, 0, 0, 4});
  DockPanel::SetDock(kopf.get(), Dock::Top);
  feld->FuegeHinzu(kopf);
  auto knoepfe = k.Teil("PART_Knoepfe", Neu<StackPanel>());
  knoepfe->SetOrientation(Orientation::Horizontal);
  knoepfe->SetVerticalAlignment(VerticalAlignment::Center);
  DockPanel::SetDock(knoepfe.get(), Dock::Right);
  knoepfe->FuegeHinzu(k.Teil("PART_Hoch", Pfeilknopf(k, GlyphenForm::PfeilOben)));
  knoepfe->FuegeHinzu(k.Teil("PART_Runter", Pfeilknopf(k, GlyphenForm::PfeilUnten)));
  feld->FuegeHinzu(knoepfe);
  feld->FuegeHinzu(k.Teil("PART_Text", Neu<TextBox>()));
  return feld;
}

}  // namespace velmor::ui
