// Das Aussehen der Datums- und Zeitwähler: das Datumsfeld (Textfeld mit Platzhalter, Fehlerzeichen
// und Kalenderknopf), das Datums- und Zeitfeld und das Zeitfeld (Segmente auf der Eingabefläche mit
// Rand, Knöpfen und einer Akzentlinie unter dem fokussierten Segment). Die Klappen bauen die Wähler
// selbst um die Klappfläche des Themas.
//
// Masse mit Bereich: die Drehknöpfe 12 bis 64 breit, die Zeitklappe mindestens 120. Eine
// Fokuslinie der Dicke 0 bleibt verborgen.

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/pickers/DatePicker.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/TimePicker.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Popup.h"
#include "ui/core/Style.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Validation.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarEingabe.h"
#include "ui/theme/KlarRand.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/Vorlagenhilfen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;
using vorlagen::BindeAn;

// These six values are fallbacks only. Each applies when its theme key is missing or holds a value
// that is negative or not finite.
constexpr double kKnopfBreite = 32;
constexpr double kFokuslinie = 2;
constexpr double kKlappenAbstand = 4;
constexpr double kDrehknopf = 24;
constexpr double kZeitklappe = 242;
constexpr double kFeldAbstand = 10;

// One source for the width of the button and for the room that placeholder, error sign and time
// segments leave for it. Changing only one of these places would let text run under the button.
double Knopfbreite(const Control& c) {
  return KlarVorlagen::Mass(c, ThemeMasse::DatumsfeldKnopfBreite, kKnopfBreite);
}
// Gives the height of the line and also the strip that the buttons of the date field and the time
// field leave free at the bottom. 0 is a valid value and is not replaced by the fallback.
double Fokuslinie(const Control& c) {
  return KlarVorlagen::Mass(c, ThemeMasse::FokuslinieDicke, kFokuslinie);
}
double Klappenabstand(const Control& c) {
  return KlarVorlagen::Mass(c, ThemeMasse::DatumsklappeAbstand, kKlappenAbstand);
}
// Mass cleans the value first, then the range applies: a missing key gives 24, a value of 5
// becomes 12, and 5000 is cut to 1000 and then to 64.
double Drehknopf(const Control& c) {
  return std::clamp(KlarVorlagen::Mass(c, ThemeMasse::DatumsfeldDrehknopfBreite, kDrehknopf), 12.0, 64.0);
}
// A theme value of 80 becomes 120, while a missing key gives 242. The upper bound repeats the one
// that Mass already applies.
double Zeitklappe(const Control& c) {
  return std::clamp(KlarVorlagen::Mass(c, ThemeMasse::ZeitklappeBreite, kZeitklappe), 120.0,
                    KlarVorlagen::kMaxMass);
}
// Der linke Wert von „Theme.FeldAbstand“; fehlt er oder ist er ungültig, 10, über 1000 zählt 1000.
double Feldabstand(const Control& c) {
  Thickness t;
  // The lookup is tested first, so t is only judged once it was found. The test for finite values
  // is needed beside the comparison, because NaN < 0 is false and would slip through. Only the
  // left side counts; a bad value on another side changes nothing here.
  if (!c.TryFindResource(&ThemeMasse::FeldAbstand, t) || !std::isfinite(t.Left) || t.Left < 0)
    return kFeldAbstand;
  return std::min(t.Left, KlarVorlagen::kMaxMass);
}

// A missing key gives no brush; no substitute colour is put in at this point.
PinselRef P(const Control& c, const RessourcenSchluessel<PinselRef>& k) {
  return KlarVorlagen::Pinsel(c, k);
}

bool HatFehler(const Control& c) {
  return c.GetValue(Validation::HasErrorProperty());
}

// W is the picker class and must offer KlassenTyp() and SegmentFokus(). The bindings pass a plain
// Control, so the type check has to come before the cast; any other control counts as without
// focus.
template <class W>
bool SegmentFokus(const Control& c) {
  return c.TypVon().IstEin(W::KlassenTyp()) && static_cast<const W&>(c).SegmentFokus();
}

// The upper corners become 0, since the line touches only the lower edge of the field. A field
// with radii 4, 5, 6, 7, counted clockwise from the top left, gives 0, 0, 6, 7.
ui::CornerRadius UntereEcken(const Control& c) {
  const ui::CornerRadius r = c.CornerRadius();
  return ui::CornerRadius{0, 0, r.BottomRight, r.BottomLeft};
}

// Builds and registers the button but leaves its place to the caller, which docks or aligns it and
// adds the margin.
Ref<Button> Klappknopf(VorlagenKontext& k, const char* name, const ControlTemplateRef& vorlage) {
  auto knopf = k.Teil(name, Neu<Button>());
  // The button must not take the keyboard focus, or a click on it would pull the focus out of the
  // text or segment being edited.
  knopf->SetValue(UIElement::FocusableProperty, false);
  knopf->SetValue(Control::TemplateProperty, vorlage);
  knopf->SetPadding(Thickness{});
  knopf->SetHorizontalContentAlignment(HorizontalAlignment::Center);
  knopf->SetVerticalContentAlignment(VerticalAlignment::Center);
  k.Binde<double>(knopf, FrameworkElement::WidthProperty, Knopfbreite, nullptr);
  return knopf;
}

// Fläche und Rand der Segmentfelder; fokus sagt, ob ein Segment den Fokus hat.
template <class W, std::size_t N>
void Eingabeflaeche(VorlagenKontext& k, Grid& wurzel,
                    const std::array<const VelmorProperty<>*, N>& zustaende) {
  // Fill and border are the first children of the root, so everything the caller adds later is
  // drawn above them. This has to run before the content is added.
  auto flaeche = Neu<Border>();
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  // The states in zustaende must cover everything the function reads, here IsEnabled, SegmentFokus
  // and IsPointerOver; a state left out would not repaint the fill when it changes.
  BindeAn<PinselRef>(
      k, flaeche, Border::BackgroundProperty, zustaende,
      [](Control& c) {
        // The order decides when several states hold: disabled beats focus, and focus beats the
        // pointer. A field with a focused segment under the pointer thus shows EingabeAktiv and
        // not FlaecheUeber.
        if (!c.IsEnabled())
          return P(c, Farben::FlaecheAus);
        if (SegmentFokus<W>(c))
          return P(c, Farben::EingabeAktiv);
        return P(c, c.GetValue(UIElement::IsPointerOverProperty) ? Farben::FlaecheUeber : Farben::Flaeche);
      },
      KlarVorlagen::DatumUebergang());
  wurzel.FuegeHinzu(flaeche);

  auto rand = Neu<KlarRand>();
  k.Binde(rand, KlarRand::CornerRadiusProperty, Control::CornerRadiusProperty);
  k.Binde<PinselRef>(
      rand, KlarRand::RandProperty, [](Control& c) { return P(c, Farben::Rand); }, nullptr);
  // Only the lower edge depends on the state: strong while enabled, the same as the other sides
  // when disabled. That is why this binding lists IsEnabled and the one above does not.
  k.Binde<PinselRef>(
      rand, KlarRand::UntenProperty,
      [](Control& c) { return P(c, c.IsEnabled() ? Farben::RandStark : Farben::Rand); }, nullptr,
      UIElement::IsEnabledProperty);
  wurzel.FuegeHinzu(rand);
}

// The caller adds the line after the content so that it lies on top. It takes no hits, so a click
// on the lowest strip still reaches what is beneath.
template <class W, std::size_t N>
Ref<Border> FokusLinie(VorlagenKontext& k, const std::array<const VelmorProperty<>*, N>& zustaende) {
  auto linie = Neu<Border>();
  linie->SetVerticalAlignment(VerticalAlignment::Bottom);
  linie->SetIsHitTestVisible(false);
  k.Binde<double>(linie, FrameworkElement::HeightProperty, Fokuslinie, nullptr);
  k.Binde<ui::CornerRadius>(linie, Border::CornerRadiusProperty, UntereEcken, nullptr,
                            Control::CornerRadiusProperty);
  k.Binde<PinselRef>(
      linie, Border::BackgroundProperty, [](Control& c) { return P(c, Farben::Akzent); }, nullptr);
  BindeAn<ui::Visibility>(k, linie, Visual::VisibilityProperty, zustaende, [](Control& c) {
    // Both conditions are needed: with a focused segment and a theme thickness of 0 the line stays
    // hidden.
    return SegmentFokus<W>(c) && Fokuslinie(c) > 0 ? ui::Visibility::Visible : ui::Visibility::Hidden;
  });
  return linie;
}

// The pickers create their popups themselves, so the theme's gap is bound afterwards from outside.
void BindeKlappenabstand(VorlagenKontext& k, const Ref<Popup>& klappe) {
  k.Binde<double>(klappe, Popup::VerticalOffsetProperty, Klappenabstand, nullptr);
}

// All parts share the one cell of the grid and lie over each other in the order they are added.
// Padding and margins alone keep text, error sign and button apart, so their numbers belong
// together. Unlike the two segment fields, this one calls neither Eingabeflaeche nor FokusLinie.
Ref<FrameworkElement> Datumsfeld(VorlagenKontext& k) {
  auto wurzel = Neu<Grid>();

  auto feld = k.Teil(DatePicker::kText, Neu<TextBox>());
  // The padding grows on the right while there is a validation error, hence the trigger. With a
  // button of 32 and the 22 for the sign, the text ends 54 before the right edge.
  k.Binde<Thickness>(
      feld, Control::PaddingProperty, [](Control& c) { return KlarVorlagen::DatumFeldAbstand(c); }, nullptr,
      Validation::HasErrorProperty());
  wurzel->FuegeHinzu(feld);

  auto platzhalter = k.Teil(DatePicker::kPlatzhalter, Neu<TextBlock>());
  // The placeholder lies above the text box and must let clicks through, or a click on it would
  // not reach the box.
  platzhalter->SetIsHitTestVisible(false);
  platzhalter->SetVerticalAlignment(VerticalAlignment::Center);
  platzhalter->SetHorizontalAlignment(HorizontalAlignment::Left);
  k.Binde(platzhalter, TextBlock::TextProperty, DatePicker::PlatzhalterAnzeigeProperty);
  k.Binde<Thickness>(
      platzhalter, FrameworkElement::MarginProperty,
      [](Control& c) {
        // Starts one unit to the right of the text box's padding, so a padding of 10 gives 11, and
        // ends where the button begins.
        return Thickness{KlarVorlagen::DatumFeldAbstand(c).Left + 1, 0, Knopfbreite(c), 0};
      },
      nullptr);
  k.Binde<PinselRef>(
      platzhalter, TextElement::ForegroundProperty,
      [](Control& c) { return P(c, c.IsEnabled() ? Farben::TextSekundaer : Farben::TextAus); }, nullptr,
      UIElement::IsEnabledProperty);
  // Verborgen, nie zusammengeklappt: das Feld behält seine Grösse, wenn er wiederkommt.
  k.Binde<ui::Visibility>(
      platzhalter, Visual::VisibilityProperty,
      [](Control& c) {
        // The picker itself decides whether the placeholder shows; the check only guards the cast.
        // Text and TextfeldFokus, listed below, make the decision run again.
        const bool sichtbar = c.TypVon().IstEin(DatePicker::KlassenTyp()) &&
                              static_cast<const DatePicker&>(c).PlatzhalterSichtbar();
        return sichtbar ? ui::Visibility::Visible : ui::Visibility::Hidden;
      },
      nullptr, DatePicker::TextProperty, DatePicker::TextfeldFokusProperty);
  wurzel->FuegeHinzu(platzhalter);

  auto fehler = k.Teil("PART_Fehlersymbol", Neu<PathIcon>());
  fehler->SetData(Symbole::Fehler());
  fehler->SetWidth(14);
  fehler->SetHeight(14);
  fehler->SetHorizontalAlignment(HorizontalAlignment::Right);
  fehler->SetVerticalAlignment(VerticalAlignment::Center);
  fehler->SetIsHitTestVisible(false);
  k.Binde<Thickness>(
      fehler, FrameworkElement::MarginProperty,
      [](Control& c) {
        // With a button of 32 the sign, 14 wide, covers 36 to 50 from the right edge. Of the 22
        // that the padding reserves, 4 remain between text and sign.
        return Thickness{0, 0, Knopfbreite(c) + 4, 0};
      },
      nullptr);
  k.Binde<PinselRef>(
      fehler, TextElement::ForegroundProperty, [](Control& c) { return P(c, Farben::Kritisch); }, nullptr);
  // Collapsing does no harm here, because the room for the sign comes from the padding of the text
  // box and not from the sign itself.
  k.Binde<ui::Visibility>(
      fehler, Visual::VisibilityProperty,
      [](Control& c) { return HatFehler(c) ? ui::Visibility::Visible : ui::Visibility::Collapsed; }, nullptr,
      Validation::HasErrorProperty());
  wurzel->FuegeHinzu(fehler);

  auto knopf = Klappknopf(k, DatePicker::kKnopf, KlarVorlagen::DatumKnopfVorlage());
  knopf->SetHorizontalAlignment(HorizontalAlignment::Right);
  k.Binde<Thickness>(
      knopf, FrameworkElement::MarginProperty,
      [](Control& c) {
        // Ends the button above the lowest strip of the field, which is as high as the focus line,
        // 2 when the theme gives no value.
        return Thickness{0, 0, 0, Fokuslinie(c)};
      },
      nullptr);
  wurzel->FuegeHinzu(knopf);

  Ref<Popup> klappe = DatePicker::Klappe(&k, KlarVorlagen::DatumKlappenflaeche(k));
  BindeKlappenabstand(k, klappe);
  wurzel->FuegeHinzu(klappe);
  return wurzel;
}

Ref<FrameworkElement> DatumZeitfeld(VorlagenKontext& k) {
  // The states come from the shared set below. It is complete by the time this runs, since
  // building the set only stores the template function and applying the template calls it.
  const auto& zustaende = KlarVorlagen::DatumZustaende();
  auto wurzel = Neu<Grid>();
  Eingabeflaeche<DateTimePicker>(k, *wurzel, zustaende);

  // The order of the children fixes their places: check box at the left, drop button at the far
  // right, then the two spin buttons to its left. The segments come last, once the docked parts
  // have taken their strips.
  auto leiste = Neu<DockPanel>();
  auto haken = k.Teil(DateTimePicker::kHaken, Neu<CheckBox>());
  haken->SetVerticalAlignment(VerticalAlignment::Center);
  // Overrides a minimum width that a check box style may bring; with the empty padding the box
  // takes no more room than it needs.
  haken->SetValue(FrameworkElement::MinWidthProperty, 0.0);
  haken->SetPadding(Thickness{});
  // Nie links aus dem Feld heraus, auch bei einem Abstand unter 2.
  k.Binde<Thickness>(
      haken, FrameworkElement::MarginProperty,
      [](Control& c) {
        // A field padding of 10 gives 8 and a padding of 1 gives 0, where the plain difference
        // would be -1.
        return Thickness{std::max(Feldabstand(c) - 2, 0.0), 0, 0, 0};
      },
      nullptr);
  DockPanel::SetDock(haken.get(), Dock::Left);
  leiste->FuegeHinzu(haken);

  auto knopf = Klappknopf(k, DateTimePicker::kKnopf, KlarVorlagen::DatumKnopfVorlage());
  DockPanel::SetDock(knopf.get(), Dock::Right);
  leiste->FuegeHinzu(knopf);

  // The button for down is docked first and so sits next to the drop button; the one for up ends
  // to the left of it. Swapping the two values would swap the buttons on screen.
  for (const bool hoch : {false, true}) {
    auto dreh = k.Teil(hoch ? DateTimePicker::kHoch : DateTimePicker::kRunter,
                       KlarEingabe::Pfeilknopf(k, hoch ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten));
    // Only the down button has a margin on its right, so the gap of 2 lies towards the drop button
    // and the pair itself stays closed.
    dreh->SetMargin(hoch ? Thickness{0, 2, 0, 4} : Thickness{0, 2, 2, 4});
    k.Binde<double>(dreh, FrameworkElement::WidthProperty, Drehknopf, nullptr);
    DockPanel::SetDock(dreh.get(), Dock::Right);
    leiste->FuegeHinzu(dreh);
  }

  auto segmente = k.Teil(DateTimePicker::kSegmente, Neu<Segmentfeld>());
  segmente->SetVerticalAlignment(VerticalAlignment::Center);
  segmente->SetHorizontalAlignment(HorizontalAlignment::Left);
  k.Binde<Thickness>(
      segmente, FrameworkElement::MarginProperty,
      [](Control& c) {
        return Thickness{Feldabstand(c), 0, 4, 0};
      },
      nullptr);
  leiste->FuegeHinzu(segmente);
  wurzel->FuegeHinzu(leiste);

  // Added after the bar so that the accent line is drawn over its lower edge.
  wurzel->FuegeHinzu(FokusLinie<DateTimePicker>(k, zustaende));

  Ref<Border> flaeche = KlarVorlagen::DatumKlappenflaeche(k);
  // Only a lower bound, so the surface may grow with wider content; the time field below binds the
  // same measure as a fixed width.
  k.Binde<double>(flaeche, FrameworkElement::MinWidthProperty, Zeitklappe, nullptr);
  Ref<Popup> klappe = DateTimePicker::Klappe(&k, flaeche);
  BindeKlappenabstand(k, klappe);
  wurzel->FuegeHinzu(klappe);
  return wurzel;
}

// Lays its parts over each other like the date field instead of docking them, since there is only
// one button to keep clear of.
Ref<FrameworkElement> Zeitfeld(VorlagenKontext& k) {
  const auto& zustaende = KlarVorlagen::ZeitZustaende();
  auto wurzel = Neu<Grid>();
  Eingabeflaeche<TimePicker>(k, *wurzel, zustaende);

  auto segmente = k.Teil(TimePicker::kSegmente, Neu<Segmentfeld>());
  segmente->SetVerticalAlignment(VerticalAlignment::Center);
  segmente->SetHorizontalAlignment(HorizontalAlignment::Left);
  k.Binde<Thickness>(
      segmente, FrameworkElement::MarginProperty,
      [](Control& c) {
        // The right margin equals the button width, so a long time ends at the button and not
        // under it.
        return Thickness{Feldabstand(c), 0, Knopfbreite(c), 0};
      },
      nullptr);
  wurzel->FuegeHinzu(segmente);

  auto knopf = Klappknopf(k, TimePicker::kKnopf, KlarVorlagen::ZeitKnopfVorlage());
  knopf->SetHorizontalAlignment(HorizontalAlignment::Right);
  k.Binde<Thickness>(
      knopf, FrameworkElement::MarginProperty,
      [](Control& c) {
        // The focus line runs along the whole lower edge; without this margin the button would
        // reach down into its strip.
        return Thickness{0, 0, 0, Fokuslinie(c)};
      },
      nullptr);
  wurzel->FuegeHinzu(knopf);

  wurzel->FuegeHinzu(FokusLinie<TimePicker>(k, zustaende));

  Ref<Border> flaeche = KlarVorlagen::DatumKlappenflaeche(k);
  // The width is fixed here, 242 without a theme value, whatever the content would ask for.
  k.Binde<double>(flaeche, FrameworkElement::WidthProperty, Zeitklappe, nullptr);
  Ref<Popup> klappe = TimePicker::Klappe(&k, flaeche);
  BindeKlappenabstand(k, klappe);
  wurzel->FuegeHinzu(klappe);
  return wurzel;
}

// The order of the members matters: types first, then the state lists and templates, and last the
// styles, whose initialisers read the templates.
struct Waehlersatz {
  const bool Bereit = [] {
    TextElement::Bereite();
    // Lists the pickers together with the parts their templates create, so that the properties
    // named further down belong to initialised types.
    for (const Typ* t :
         {&DatePicker::KlassenTyp(), &DateTimePicker::KlassenTyp(), &TimePicker::KlassenTyp(),
          &Segmentfeld::KlassenTyp(), &TextBox::KlassenTyp(), &TextBlock::KlassenTyp(), &Popup::KlassenTyp(),
          &KlarRand::KlassenTyp(), &Grid::KlassenTyp(), &DockPanel::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();

  // Each picker class has its own SegmentFokus property, so the two lists cannot be merged. Each
  // list drives both the fill and the focus line of its field.
  const std::array<const VelmorProperty<>*, 3> DatumZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, DateTimePicker::SegmentFokusProperty};
  const std::array<const VelmorProperty<>*, 3> ZeitZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, TimePicker::SegmentFokusProperty};

  const ControlTemplateRef DatumVorlage =
      ControlTemplate::Fuer<DatePicker>([](DatePicker&, VorlagenKontext& k) { return Datumsfeld(k); });
  const ControlTemplateRef DatumZeitVorlage = ControlTemplate::Fuer<DateTimePicker>(
      [](DateTimePicker&, VorlagenKontext& k) { return DatumZeitfeld(k); });
  const ControlTemplateRef ZeitVorlage =
      ControlTemplate::Fuer<TimePicker>([](TimePicker&, VorlagenKontext& k) { return Zeitfeld(k); });

  // Static, so that the member initialisers below can call it without relying on the half-built
  // object. The template is passed in and must already exist.
  static Ref<Style> Stil(const Typ& typ, const ControlTemplateRef& vorlage, bool ecken) {
    auto stil = Neu<Style>(&typ);
    // Colour and height go in as addresses of their keys and are looked up at the element, so one
    // style fits every theme.
    stil->Setze(Control::TemplateProperty, vorlage)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::FeldHoehe, Ressourcenpruefung::WieFehlend);
    // Only the two segment fields bind their surface, border and focus line to the control's
    // CornerRadius. The tree of the date field reads no radius from the picker, so its style sets
    // none.
    if (ecken)
      stil->Setze(Control::CornerRadiusProperty, &ThemeMasse::FeldRadius, Ressourcenpruefung::WieFehlend);
    return stil;
  }
  const Ref<Style> DatumStil = Stil(DatePicker::KlassenTyp(), DatumVorlage, false);
  const Ref<Style> DatumZeitStil = Stil(DateTimePicker::KlassenTyp(), DatumZeitVorlage, true);
  const Ref<Style> ZeitStil = Stil(TimePicker::KlassenTyp(), ZeitVorlage, true);
};

// Lives in the unnamed namespace, so it is independent of the function of the same name in the
// suggestion file. It is built on first use and shared from then on.
const Waehlersatz& Satz() {
  static const Waehlersatz satz;
  return satz;
}

}  // namespace

// The reference points into the shared set and stays valid as long as that set does.
const std::array<const VelmorProperty<>*, 3>& KlarVorlagen::DatumZustaende() {
  return Satz().DatumZustaende;
}
const std::array<const VelmorProperty<>*, 3>& KlarVorlagen::ZeitZustaende() {
  return Satz().ZeitZustaende;
}
const ControlTemplateRef& KlarVorlagen::DatePickerVorlage() {
  return Satz().DatumVorlage;
}
const ControlTemplateRef& KlarVorlagen::DateTimePickerVorlage() {
  return Satz().DatumZeitVorlage;
}
const ControlTemplateRef& KlarVorlagen::TimePickerVorlage() {
  return Satz().ZeitVorlage;
}
const Ref<Style>& KlarVorlagen::DatePickerStil() {
  return Satz().DatumStil;
}
const Ref<Style>& KlarVorlagen::DateTimePickerStil() {
  return Satz().DatumZeitStil;
}
const Ref<Style>& KlarVorlagen::TimePickerStil() {
  return Satz().ZeitStil;
}

// The style of the segment field inside two of these pickers is not entered here;
// TrageDatumsfeldStile does that.
void KlarVorlagen::TrageWaehlerStile(Theme& theme) {
  theme.SetzeStil(&DatePicker::KlassenTyp(), DatePickerStil());
  theme.SetzeStil(&DateTimePicker::KlassenTyp(), DateTimePickerStil());
  theme.SetzeStil(&TimePicker::KlassenTyp(), TimePickerStil());
}

}  // namespace velmor::ui
