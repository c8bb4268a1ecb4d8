// Das Aussehen der Kalender: die Regeln einer Tageszelle (Fläche, Text, Ring, Schrift, Band), der
// Monatsblock mit Kopf und Pfeilknöpfen, die Vorlagen der Tageszelle, der Kopf- und Pfeilknöpfe,
// der Monats- und Jahreszellen, des Kalenders und seiner weiteren Monate, und ihre Stile.
//
// Zustände zeigt das Thema als Fläche oder, mit „Theme.KalenderZustandAlsRand“, als Ring; in einem
// Kalender ohne eigene Fläche (der Klappe eines Datumsfelds) in den zarten Flächen der Palette.
// Kopfknöpfe und Tageszellen gleiten über KalenderUebergang; Monats- und Jahreszellen wechseln sofort.

#include <algorithm>
#include <array>
#include <chrono>

#include "graphics/Brush.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/UniformGrid.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/Vorlagenhilfen.h"

namespace velmor::ui {

namespace {

using vorlagen::BindeAn;
using vorlagen::BindeAnWenn;
using vorlagen::Flagge;

constexpr double kZellRadius = 20;
constexpr double kRingDicke = 2;
// The weight of days that are bold through selection or through being today, and the result of
// FettGewicht when the theme has no entry for it.
constexpr std::int32_t kFett = 700;

// The type check is what makes the static_cast valid. Any other control gives null, so callers
// test the result before they use it.
const CalendarDayButton* AlsTag(const Control& c) {
  return c.TypVon().IstEin(CalendarDayButton::KlassenTyp()) ? static_cast<const CalendarDayButton*>(&c)
                                                            : nullptr;
}

const CalendarButton* AlsZelle(const Control& c) {
  return c.TypVon().IstEin(CalendarButton::KlassenTyp()) ? static_cast<const CalendarButton*>(&c) : nullptr;
}

// Decides whether feedback goes into the background or into the border. The templates ask it in
// both bindings with opposite outcomes, so one feedback brush never lands in both.
bool Ring(const Control& c) {
  return Flagge(c, ThemeMasse::KalenderZustandAlsRand, false);
}

// TagFlaeche, TagText, TagRing and BandZelle all ask this, so that the surface, text, ring and
// shape of the current day change together when the theme flips the flag.
bool HeuteGefuellt(const Control& c) {
  return Flagge(c, ThemeMasse::KalenderHeuteGefuellt, true);
}

double Zellradius(const Control& c) {
  return KlarVorlagen::Mass(c, ThemeMasse::KalenderZellRadius, kZellRadius);
}

Thickness Ringdicke(const Control& c) {
  const double d = KlarVorlagen::Mass(c, ThemeMasse::KalenderRingDicke, kRingDicke);
  return Thickness{d, d, d, d};
}

ui::CornerRadius Rund(double r) {
  return ui::CornerRadius{r, r, r, r};
}

// Wie weit ein Knopf nach seinem Kalender sucht: Zelle, Raster, Monatsblock und Vorlagenwurzel
// liegen wenige Stufen unter ihm.
constexpr int kKalendertiefe = 32;

// Der Knopf liegt in einem Kalender ohne eigene Fläche, etwa in der Klappe eines Datumsfelds: unter
// ihm liegt eine fremde Fläche, hell in derselben Farbe wie „Theme.KalenderTagUeber“.
bool AufFremderFlaeche(const Control& c) {
  // The walk starts at the parent, and the first Calendar it meets decides; one further out is not
  // looked at. Without a Calendar within kKalendertiefe steps the answer is false, and the regular
  // calendar colours apply.
  Ref<Visual> v = c.VisualParent();
  for (int i = 0; v && i < kKalendertiefe; ++i, v = v->VisualParent()) {
    if (!v->TypVon().IstEin(Calendar::KlassenTyp()))
      continue;
    // A missing brush and a solid brush with alpha 0 both count as no surface. Another kind of
    // brush, such as a gradient, makes the dynamic_cast yield null and so counts as a surface of
    // the calendar's own.
    const PinselRef grund = static_cast<const Calendar&>(*v).Background();
    const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(grund.get());
    return !grund || (voll && voll->Color().A == 0);
  }
  return false;
}

// Die Rückmeldung von Zeiger und Druck: gedrückt vor darüber, gesperrt nichts. Auf einer fremden
// Fläche zeigen die zarten Flächen den Zustand: sie dunkeln jede Fläche darunter ab, im dunklen
// Thema hellen sie sie auf, wo „Theme.KalenderTagUeber“ auf der Klappenfläche verschwände.
PinselRef Rueckmeldung(const Control& c) {
  // Only two states give feedback here, 1 for the pointer over the control and 2 for pressed.
  // Every other number ends in a null brush, which draws nothing.
  const int zustand = KlarVorlagen::Von(c);
  if (zustand != 1 && zustand != 2)
    return nullptr;
  if (AufFremderFlaeche(c))
    return KlarVorlagen::Pinsel(c, zustand == 2 ? Klar::Farben::AltGedrueckt : Klar::Farben::AltUeber);
  return KlarVorlagen::Pinsel(
      c, zustand == 2 ? ThemeFarben::KalenderTagGedrueckt : ThemeFarben::KalenderTagUeber);
}

// Only day cells can be blacked out in this sense; for header buttons and month cells the answer
// is false.
bool Gesperrt(const Control& c) {
  const CalendarDayButton* t = AlsTag(c);
  return t && t->IsBlackedOut();
}

PinselRef Pinsel(const Control& c, const RessourcenSchluessel<PinselRef>& k) {
  return KlarVorlagen::Pinsel(c, k);
}

// Kopf- und Pfeilknöpfe: Fläche oder Ring um den Inhalt, darüber der Fokusrahmen.
Ref<FrameworkElement> Kopfknopf(VorlagenKontext& k) {
  auto flaeche = Neu<Border>();
  flaeche->SetCornerRadius(Rund(4));
  // This binding and the one for the border brush below complement each other: in ring mode the
  // background is null and the border carries the feedback, otherwise the reverse. Both need the
  // same state list and transition, so that the two looks react alike.
  BindeAn<PinselRef>(
      k, flaeche, Border::BackgroundProperty, KlarVorlagen::KalenderknopfZustaende(),
      [](Control& c) { return Ring(c) ? nullptr : Rueckmeldung(c); }, KlarVorlagen::KalenderUebergang());
  // Without ring mode the thickness is zero.
  k.Binde<Thickness>(
      flaeche, Border::BorderThicknessProperty,
      [](Control& c) { return Ring(c) ? Ringdicke(c) : Thickness{}; }, nullptr);
  BindeAn<PinselRef>(
      k, flaeche, Border::BorderBrushProperty, KlarVorlagen::KalenderknopfZustaende(),
      [](Control& c) { return Ring(c) ? Rueckmeldung(c) : nullptr; }, KlarVorlagen::KalenderUebergang());
  Ref<UIElement> inhalt = ContentControl::Darsteller(&k);
  BindeAn<PinselRef>(
      k, inhalt, TextElement::ForegroundProperty, KlarVorlagen::KalenderknopfZustaende(), [](Control& c) {
        return Pinsel(c, c.IsEnabled() ? ThemeFarben::KalenderTitelText : ThemeFarben::KalenderGesperrtText);
      });
  flaeche->SetChild(inhalt);
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// Eine Tageszelle, von unten nach oben: Rückmeldering, Fläche, Heutering, Inhalt, Sperrlinie und
// der Fokusrahmen.
Ref<FrameworkElement> Tageszelle(VorlagenKontext& k) {
  const auto& zustaende = KlarVorlagen::KalendertagZustaende();
  // The feedback layer depends on pointer, press, enabled state and blackout, so it gets the
  // shorter list. Surface, text, font weight and today's ring also depend on selection, range,
  // month or today and get the long one.
  const auto& randZustaende = KlarVorlagen::KalendertagRandZustaende();

  // This layer lies below PART_Flaeche. An opaque fill there, for example that of a selected day,
  // covers the feedback background.
  auto rueck = Neu<Border>();
  rueck->SetMargin(Thickness{2, 2, 2, 2});
  k.Binde<ui::CornerRadius>(
      rueck, Border::CornerRadiusProperty, [](Control& c) { return Rund(Zellradius(c)); }, nullptr);
  // A blacked-out day gets no feedback in either mode, since both this rule and the border rule
  // below test Gesperrt. For other days exactly one of the two passes on the result of
  // Rueckmeldung.
  BindeAn<PinselRef>(
      k, rueck, Border::BackgroundProperty, randZustaende,
      [](Control& c) { return Ring(c) || Gesperrt(c) ? nullptr : Rueckmeldung(c); },
      KlarVorlagen::KalenderUebergang());
  k.Binde<Thickness>(
      rueck, Border::BorderThicknessProperty, [](Control& c) { return Ring(c) ? Ringdicke(c) : Thickness{}; },
      nullptr);
  BindeAn<PinselRef>(
      k, rueck, Border::BorderBrushProperty, randZustaende,
      [](Control& c) { return !Ring(c) || Gesperrt(c) ? nullptr : Rueckmeldung(c); },
      KlarVorlagen::KalenderUebergang());

  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  flaeche->SetMargin(Thickness{2, 2, 2, 2});
  // A cell in a band has square corners, so that neighbouring cells can join into one strip.
  BindeAn<ui::CornerRadius>(k, flaeche, Border::CornerRadiusProperty, zustaende, [](Control& c) {
    return KlarVorlagen::BandZelle(c) ? ui::CornerRadius{} : Rund(Zellradius(c));
  });
  // In a band the side margins drop from 2 to 0 while top and bottom stay at 2. In a cell 40 wide
  // the surface grows from 36 to the full 40 and meets its neighbour without a gap.
  BindeAn<Thickness>(k, flaeche, FrameworkElement::MarginProperty, zustaende, [](Control& c) {
    return KlarVorlagen::BandZelle(c) ? Thickness{0, 2, 0, 2} : Thickness{2, 2, 2, 2};
  });
  BindeAn<PinselRef>(k, flaeche, Border::BackgroundProperty, zustaende, [](Control& c) -> PinselRef {
    const CalendarDayButton* t = AlsTag(c);
    return t ? KlarVorlagen::TagFlaeche(*t) : nullptr;
  });
  k.Binde<Thickness>(
      flaeche, Border::BorderThicknessProperty,
      [](Control& c) { return Ring(c) ? Ringdicke(c) : Thickness{}; }, nullptr);
  // The counterpart to the range fill in TagFlaeche: that one needs ring mode off, this one needs
  // it on. A highlighted day therefore shows its range colour either as a fill or as an edge.
  BindeAn<PinselRef>(k, flaeche, Border::BorderBrushProperty, zustaende, [](Control& c) -> PinselRef {
    const CalendarDayButton* t = AlsTag(c);
    if (t && t->IsHighlighted() && t->IsEnabled() && t->HatDatum() && Ring(c))
      return Pinsel(c, ThemeFarben::KalenderBereichFlaeche);
    return nullptr;
  });

  auto heute = Neu<Border>();
  heute->SetMargin(Thickness{2, 2, 2, 2});
  heute->SetBorderThickness(Thickness{2, 2, 2, 2});
  k.Binde<ui::CornerRadius>(
      heute, Border::CornerRadiusProperty, [](Control& c) { return Rund(Zellradius(c)); }, nullptr);
  // The edge keeps its thickness whether or not a ring is shown. TagRing decides on its own by
  // returning a brush or null, so gaining or losing the ring does not change the measurements.
  k.Binde<Thickness>(
      heute, Border::BorderThicknessProperty, [](Control& c) { return Ringdicke(c); }, nullptr);
  BindeAn<PinselRef>(k, heute, Border::BorderBrushProperty, zustaende, [](Control& c) -> PinselRef {
    const CalendarDayButton* t = AlsTag(c);
    return t ? KlarVorlagen::TagRing(*t) : nullptr;
  });

  Ref<UIElement> inhalt = ContentControl::Darsteller(&k);
  BindeAn<PinselRef>(k, inhalt, TextElement::ForegroundProperty, zustaende, [](Control& c) -> PinselRef {
    const CalendarDayButton* t = AlsTag(c);
    return t ? KlarVorlagen::TagText(*t) : nullptr;
  });
  // Gilt TagFett nicht, fällt der Wert weg und die geerbte Schrift gilt wieder.
  BindeAnWenn<std::int32_t>(
      k, inhalt, TextElement::FontWeightProperty, zustaende,
      [](Control& c) {
        const CalendarDayButton* t = AlsTag(c);
        return t && KlarVorlagen::TagFett(*t);
      },
      [](Control& c) {
        // An explicitly bolded day takes the weight from the theme, the other bold cases the fixed
        // one. With a theme weight of 600, a bolded day gets 600 and a day that is bold through
        // its selection gets 700. The test comes first, so a day that is both gets 600.
        const CalendarDayButton* t = AlsTag(c);
        return t && t->IsBolded() ? KlarVorlagen::FettGewicht(c) : kFett;
      });

  auto linie = Neu<Border>();
  linie->SetHeight(1);
  linie->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  linie->SetVerticalAlignment(VerticalAlignment::Center);
  // The line stays 10 short of each side: in a cell 40 wide it is 20 long.
  linie->SetMargin(Thickness{10, 0, 10, 0});
  // The line is added above the content, so it must stay out of hit testing and leave pointer
  // input to the cell.
  linie->SetIsHitTestVisible(false);
  k.Binde<PinselRef>(
      linie, Border::BackgroundProperty,
      [](Control& c) { return Pinsel(c, ThemeFarben::KalenderGesperrtText); }, nullptr);
  k.Binde<Visibility>(
      linie, Visual::VisibilityProperty,
      [](Control& c) {
        // The theme flag matters only once the day is blacked out. On all other days the line is
        // collapsed whatever the theme says.
        if (!Gesperrt(c))
          return Visibility::Collapsed;
        return Flagge(c, ThemeMasse::KalenderGesperrtDurchgestrichen, true) ? Visibility::Visible
                                                                            : Visibility::Collapsed;
      },
      nullptr, CalendarDayButton::IsBlackedOutProperty);

  // The order of these calls is the stacking order. The line has to come after the content to
  // strike through the number, and today's ring after the surface, or a fill would cover it.
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(rueck);
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(heute);
  wurzel->FuegeHinzu(inhalt);
  wurzel->FuegeHinzu(linie);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// Gesperrt, ohne Wert oder keine Monats- oder Jahreszelle: nichts.
bool ZelleAus(const Control& c) {
  // The null test guards more than the look: the background and border rules below dereference
  // AlsZelle(c) directly and may do so only after this function has returned false.
  const CalendarButton* z = AlsZelle(c);
  return !z || !z->HatDatum() || !z->IsEnabled();
}

// Eine Monats- oder Jahreszelle: Fläche mit Ring, Inhalt, Fokusrahmen.
Ref<FrameworkElement> Monatszelle(VorlagenKontext& k) {
  const auto& zustaende = KlarVorlagen::CalendarButtonZustaende();
  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  flaeche->SetMargin(Thickness{2, 2, 2, 2});
  // Month and year cells use half the day radius, so with a theme value of 20 they are rounded by
  // 10.
  k.Binde<ui::CornerRadius>(
      flaeche, Border::CornerRadiusProperty, [](Control& c) { return Rund(Zellradius(c) / 2); }, nullptr);
  k.Binde<Thickness>(
      flaeche, Border::BorderThicknessProperty, [](Control& c) { return Ringdicke(c); }, nullptr);
  BindeAn<PinselRef>(k, flaeche, Border::BackgroundProperty, zustaende, [](Control& c) -> PinselRef {
    if (ZelleAus(c))
      return nullptr;
    // Selection wins over the pointer here: a cell with selected days keeps its selection fill
    // while hovered or pressed, and feedback fills only the others.
    if (AlsZelle(c)->HasSelectedDays())
      return Pinsel(c, ThemeFarben::KalenderAuswahlFlaeche);
    return Ring(c) ? nullptr : Rueckmeldung(c);
  });
  BindeAn<PinselRef>(k, flaeche, Border::BorderBrushProperty, zustaende, [](Control& c) -> PinselRef {
    if (ZelleAus(c))
      return nullptr;
    // On the edge the order is reversed. In ring mode feedback replaces the selection edge for as
    // long as it lasts; when Rueckmeldung returns null, control falls through to the selection
    // edge.
    if (Ring(c))
      if (PinselRef r = Rueckmeldung(c))
        return r;
    return AlsZelle(c)->HasSelectedDays() ? Pinsel(c, ThemeFarben::KalenderAuswahlRand) : nullptr;
  });

  // Der Darsteller meldet sich selbst als „PART_Inhalt“.
  Ref<UIElement> inhalt = ContentControl::Darsteller(&k);
  BindeAn<PinselRef>(k, inhalt, TextElement::ForegroundProperty, zustaende, [](Control& c) -> PinselRef {
    const CalendarButton* z = AlsZelle(c);
    if (!z)
      return nullptr;
    // Disabled comes before selected, matching ZelleAus, which removes the selection fill from a
    // disabled cell. Text in the selection colour would otherwise stand on a surface that is not
    // there.
    if (!z->IsEnabled())
      return Pinsel(c, ThemeFarben::KalenderGesperrtText);
    if (z->HasSelectedDays())
      return Pinsel(c, ThemeFarben::KalenderAuswahlText);
    return Pinsel(c, z->IsInactive() ? ThemeFarben::KalenderAndererMonatText : ThemeFarben::KalenderTagText);
  });

  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(inhalt);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

Ref<FrameworkElement> KalenderWurzel(VorlagenKontext& k) {
  auto rahmen = Neu<Border>();
  // The frame takes its look from the calendar's own properties. The same Background is what
  // AufFremderFlaeche examines, so clearing it removes the surface and also switches the buttons
  // to the subtle feedback colours.
  k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k.Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k.Binde(rahmen, Border::PaddingProperty, Control::PaddingProperty);

  auto stapel = Neu<StackPanel>();
  auto raster = k.Teil(Calendar::kRaster, Neu<UniformGrid>());
  // One column and one row hold the single month block built here. Passing true makes this block
  // the one that also carries the grid of months and years.
  raster->SetColumns(1);
  raster->SetRows(1);
  raster->FuegeHinzu(k.Teil(Calendar::kMonat, KlarVorlagen::MonatBlock(k, true)));
  stapel->FuegeHinzu(raster);

  auto heute = k.Teil(Calendar::kHeute, Neu<Kalenderknopf>());
  heute->SetTemplate(KlarVorlagen::KalenderKopfknopfVorlage());
  heute->SetPadding(Thickness{8, 0, 8, 0});
  heute->SetValue(FrameworkElement::MinHeightProperty, 32.0);
  heute->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  heute->SetHorizontalContentAlignment(HorizontalAlignment::Left);
  stapel->FuegeHinzu(heute);
  rahmen->SetChild(stapel);
  return rahmen;
}

// The property pointers are static members that a type's setup fills in, as KlarGlyphe::Einrichten
// does. The arrays and styles of Kalendersatz copy these pointers, so a type that is not yet set
// up would leave null entries in them. A type whose properties are newly used here belongs in this
// list.
void BereiteTypen() {
  TextElement::Bereite();
  for (const Typ* t :
       {&ButtonBase::KlassenTyp(), &Calendar::KlassenTyp(), &CalendarDayButton::KlassenTyp(),
        &CalendarButton::KlassenTyp(), &Kalenderknopf::KlassenTyp(), &Kalendermonat::KlassenTyp(),
        &Kalendergitter::KlassenTyp(), &Kalenderraster::KlassenTyp(), &UniformGrid::KlassenTyp(),
        &Grid::KlassenTyp(), &KlarGlyphe::KlassenTyp()})
    t->StelleInitialisiert();
}

struct Kalendersatz {
  // Members are initialised in the order of their declaration, so this one must stay first: its
  // initialiser prepares the types before any array below reads a property. The comma expression
  // discards the call and stores true.
  const bool Bereit = (BereiteTypen(), true);

  // The size is part of the type and appears again in the return type of KalendertagZustaende, so
  // adding a state means changing both.
  const std::array<const VelmorProperty<>*, 9> TagZustaende{UIElement::IsEnabledProperty,
                                                            UIElement::IsPointerOverProperty,
                                                            ButtonBase::IsPressedProperty,
                                                            CalendarDayButton::IsTodayProperty,
                                                            CalendarDayButton::IsSelectedProperty,
                                                            CalendarDayButton::IsInactiveProperty,
                                                            CalendarDayButton::IsBlackedOutProperty,
                                                            CalendarDayButton::IsHighlightedProperty,
                                                            CalendarDayButton::IsBoldedProperty};
  const std::array<const VelmorProperty<>*, 4> TagRandZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty,
      CalendarDayButton::IsBlackedOutProperty};
  const std::array<const VelmorProperty<>*, 3> KnopfZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty};
  const std::array<const VelmorProperty<>*, 5> ZellZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty,
      CalendarButton::IsInactiveProperty, CalendarButton::HasSelectedDaysProperty};

  // The builders reach back into Satz() through getters such as KalenderknopfZustaende. They may
  // therefore run only after this object is complete, since entering the initialisation of a local
  // static again from within itself is undefined behaviour.
  const ControlTemplateRef KopfknopfVorlage =
      ControlTemplate::Fuer<ButtonBase>([](ButtonBase&, VorlagenKontext& k) { return Kopfknopf(k); });
  const ControlTemplateRef TagVorlage = ControlTemplate::Fuer<CalendarDayButton>(
      [](CalendarDayButton&, VorlagenKontext& k) { return Tageszelle(k); });
  const ControlTemplateRef KalenderVorlage =
      ControlTemplate::Fuer<Calendar>([](Calendar&, VorlagenKontext& k) { return KalenderWurzel(k); });
  const ControlTemplateRef MonatVorlage = ControlTemplate::Fuer<Kalendermonat>(
      [](Kalendermonat&, VorlagenKontext& k) { return KlarVorlagen::MonatBlock(k, false); });
  const ControlTemplateRef ZellVorlage = ControlTemplate::Fuer<CalendarButton>(
      [](CalendarButton&, VorlagenKontext& k) { return Monatszelle(k); });

  // The style lambdas read the templates through this, not through the getters, which would enter
  // Satz() while it is still being built. That also requires the templates to be declared above
  // the styles. Colours are given as theme keys, so the style itself holds no brush.
  const Ref<Style> KalenderStil = [this] {
    auto stil = Neu<Style>(&Calendar::KlassenTyp());
    stil->Setze(Control::TemplateProperty, KalenderVorlage)
        .Setze(Control::BackgroundProperty, &ThemeFarben::KalenderFlaeche)
        .Setze(Control::BorderBrushProperty, &ThemeFarben::KalenderRand)
        .Setze(Control::PaddingProperty, Thickness{8, 8, 8, 8})
        .Setze(Control::BorderThicknessProperty, &ThemeMasse::KalenderRandDicke,
               Ressourcenpruefung::WieFehlend)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::KalenderTagText);
    return stil;
  }();
  const Ref<Style> MonatStil = [this] {
    auto stil = Neu<Style>(&Kalendermonat::KlassenTyp());
    stil->Setze(Control::TemplateProperty, MonatVorlage);
    return stil;
  }();
  // Background is set to null because the template never reads it: the fill of a day comes from
  // TagFlaeche. Width and height share one theme key, which keeps the cell square.
  const Ref<Style> TagStil = [this] {
    auto stil = Neu<Style>(&CalendarDayButton::KlassenTyp(), KlarVorlagen::SchaltflaecheStil());
    stil->Setze(Control::TemplateProperty, TagVorlage)
        .Setze(Control::BackgroundProperty, PinselRef())
        .Setze(FrameworkElement::WidthProperty, &ThemeMasse::KalenderZelle, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::HeightProperty, &ThemeMasse::KalenderZelle, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MinHeightProperty, 0.0)
        .Setze(Control::PaddingProperty, Thickness{0, 0, 0, 0})
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Center)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Center);
    return stil;
  }();
  // Unlike day cells, these have no width or height of their own and stretch in both directions,
  // so their size comes from the grid they lie in.
  const Ref<Style> ZellStil = [this] {
    auto stil = Neu<Style>(&CalendarButton::KlassenTyp(), KlarVorlagen::SchaltflaecheStil());
    stil->Setze(Control::TemplateProperty, ZellVorlage)
        .Setze(Control::BackgroundProperty, PinselRef())
        .Setze(FrameworkElement::MinHeightProperty, 0.0)
        .Setze(Control::PaddingProperty, Thickness{0, 0, 0, 0})
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Stretch)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Stretch)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Center);
    return stil;
  }();
};

// The first call builds all lists, templates and styles at once, and C++ guarantees that this
// happens only once even with several threads. The getters at the end of the file return
// references into this object, so every caller shares the same instances.
const Kalendersatz& Satz() {
  static const Kalendersatz satz;
  return satz;
}

}  // namespace

// ---- Regeln der Tageszelle ----------------------------------------------------------------------

PinselRef KlarVorlagen::TagFlaeche(const CalendarDayButton& t) {
  if (!t.IsEnabled() || !t.HatDatum())
    return nullptr;
  // The order sets the priority: a filled today wins over the range, and the range over the
  // selection. A day that is today, highlighted and selected gets KalenderHeuteFlaeche.
  if (t.IsToday() && HeuteGefuellt(t))
    return Pinsel(t, ThemeFarben::KalenderHeuteFlaeche);
  // In ring mode the range does not fill, so a highlighted day goes on to the selection test and
  // stays empty if it is not selected.
  if (t.IsHighlighted() && !Ring(t))
    return Pinsel(t, ThemeFarben::KalenderBereichFlaeche);
  if (t.IsSelected())
    return Pinsel(t, ThemeFarben::KalenderAuswahlFlaeche);
  return nullptr;
}

PinselRef KlarVorlagen::TagText(const CalendarDayButton& t) {
  const bool gefuellt = HeuteGefuellt(t);
  // A filled today comes first, even before the blackout, because its text has to suit the fill
  // that TagFlaeche chose.
  if (t.IsToday() && gefuellt)
    return Pinsel(t, ThemeFarben::KalenderHeuteText);
  if (t.IsBlackedOut())
    return Pinsel(t, ThemeFarben::KalenderGesperrtText);
  // A selected day of another month does not get the selection text. It fails this test and the
  // next one and ends at KalenderAndererMonatText.
  if (t.IsSelected() && !t.IsInactive())
    return Pinsel(t, ThemeFarben::KalenderAuswahlText);
  if (t.IsToday() && !t.IsInactive())
    return Pinsel(t, ThemeFarben::KalenderHeuteText);
  if (t.IsInactive())
    return Pinsel(t, ThemeFarben::KalenderAndererMonatText);
  return Pinsel(t, ThemeFarben::KalenderTagText);
}

PinselRef KlarVorlagen::TagRing(const CalendarDayButton& t) {
  if (!t.HatDatum())
    return nullptr;
  const bool gefuellt = HeuteGefuellt(t);
  // Selection always brings a ring; being today only changes its colour, and only when today is
  // filled. A selected today without a fill gets KalenderAuswahlRand, and its own ring is left
  // out.
  if (t.IsSelected())
    return Pinsel(
        t, t.IsToday() && gefuellt ? ThemeFarben::KalenderHeuteRand : ThemeFarben::KalenderAuswahlRand);
  // An unselected today needs the ring only when it has no fill to mark it.
  return t.IsToday() && !gefuellt ? Pinsel(t, ThemeFarben::KalenderHeuteRand) : nullptr;
}

bool KlarVorlagen::TagFett(const CalendarDayButton& t) {
  if (!t.HatDatum())
    return false;
  // Explicitly bolded days need no theme flag; the two cases below each depend on one.
  if (t.IsBolded())
    return true;
  if (t.IsSelected() && !t.IsInactive() && Flagge(t, ThemeMasse::KalenderAuswahlFett, false))
    return true;
  // Today's flag applies only while the day is not selected. Once it is, the selection flag above
  // alone decides.
  if (t.IsToday() && !t.IsSelected())
    return Flagge(t, ThemeMasse::KalenderHeuteFett, false);
  return false;
}

// A filled today is excluded although it may lie within the range: it shows its own colour and
// keeps its rounded shape, so it interrupts the band. Taking any Control lets the template rules
// pass theirs on unchecked, and other types give false.
bool KlarVorlagen::BandZelle(const Control& c) {
  const CalendarDayButton* t = AlsTag(c);
  return t && t->IsHighlighted() && t->IsEnabled() && t->HatDatum() && !(t->IsToday() && HeuteGefuellt(c)) &&
         Flagge(c, ThemeMasse::KalenderBereichAlsBand, false);
}

std::int32_t KlarVorlagen::FettGewicht(const Control& c) {
  // Only a failed lookup gives 700. A value that is found but out of range is not treated as
  // missing: 0 becomes 1 and 1200 becomes 1000.
  std::int32_t gewicht = kFett;
  if (!c.TryFindResource(&ThemeMasse::KalenderFettGewicht, gewicht))
    return kFett;
  // Schriftgewichte gibt es von 1 bis 1000; ein Wert daneben wird die nächste Grenze.
  return std::clamp<std::int32_t>(gewicht, 1, 1000);
}

// ---- Monatsblock --------------------------------------------------------------------------------

Ref<FrameworkElement> KlarVorlagen::Pfeilknopf(VorlagenKontext& k, GlyphenForm form) {
  auto zeichen = Neu<KlarGlyphe>();
  zeichen->SetForm(form);
  // The size equals KlarGlyphe::kEntwurf, so the sign is drawn at scale 1. In the button of 32 ×
  // 32 it has 6 units of room on each side, which is why the padding is zero.
  zeichen->SetWidth(20);
  zeichen->SetHeight(20);
  // The binding runs through the context of the surrounding template, so c is the calendar or
  // month, not the arrow button. The arrow keeps its colour while its button is hovered or
  // pressed.
  k.Binde<PinselRef>(
      zeichen, KlarGlyphe::FuellungProperty,
      [](Control& c) { return Pinsel(c, ThemeFarben::KalenderWochentagText); }, nullptr);
  auto knopf = Neu<Kalenderknopf>();
  knopf->SetTemplate(KalenderKopfknopfVorlage());
  knopf->SetWidth(32);
  knopf->SetHeight(32);
  knopf->SetPadding(Thickness{0, 0, 0, 0});
  knopf->SetHorizontalContentAlignment(HorizontalAlignment::Center);
  knopf->SetVerticalContentAlignment(VerticalAlignment::Center);
  knopf->SetContent(Ref<VelmorObject>(zeichen));
  return knopf;
}

// Shared by the calendar's template, which passes true, and by that of Kalendermonat, which passes
// false. The named parts are registered in the context passed in, so each template gets its own
// set under the same names.
Ref<FrameworkElement> KlarVorlagen::MonatBlock(VorlagenKontext& k, bool monate) {
  auto titel = k.Teil(Calendar::kTitel, Neu<Kalenderknopf>());
  titel->SetTemplate(KalenderKopfknopfVorlage());
  titel->SetPadding(Thickness{8, 0, 8, 0});
  titel->SetValue(FrameworkElement::MinHeightProperty, 32.0);
  auto zurueck = k.Teil(Calendar::kZurueck, Pfeilknopf(k, GlyphenForm::PfeilLinks));
  auto vor = k.Teil(Calendar::kVor, Pfeilknopf(k, GlyphenForm::PfeilRechts));

  auto kopf = Neu<Grid>();
  // Four columns serve both arrangements. The title always stays in column 1, which takes the
  // remaining width; only the arrows move.
  for (const GridLength breite :
       {GridLength::Auto(), GridLength::Star(1), GridLength::Auto(), GridLength::Auto()}) {
    auto spalte = Neu<ColumnDefinition>();
    spalte->SetWidth(breite);
    kopf->ColumnDefinitions().Add(spalte);
  }
  Grid::SetColumn(titel.get(), 1);
  // Mit dem Titel oben steht er links und beide Pfeile rechts; sonst flankieren sie ihn.
  const auto oben = [](const Control& c) { return Flagge(c, ThemeMasse::KalenderTitelOben, false); };
  // The lambda oben is captured by value because the binding keeps its rule beyond the end of this
  // function; a reference to the local would dangle.
  k.Binde<HorizontalAlignment>(
      titel, FrameworkElement::HorizontalAlignmentProperty,
      [oben](Control& c) { return oben(c) ? HorizontalAlignment::Left : HorizontalAlignment::Stretch; },
      nullptr);
  k.Binde<HorizontalAlignment>(
      titel, Control::HorizontalContentAlignmentProperty,
      [oben](Control& c) { return oben(c) ? HorizontalAlignment::Left : HorizontalAlignment::Center; },
      nullptr);
  // With the title on top the arrows sit in columns 2 and 3, otherwise in 0 and 2. The column left
  // empty is sized Auto and takes no width, so no gap appears.
  k.Binde<std::int32_t>(
      zurueck, Grid::ColumnProperty, [oben](Control& c) { return oben(c) ? 2 : 0; }, nullptr);
  k.Binde<std::int32_t>(
      vor, Grid::ColumnProperty, [oben](Control& c) { return oben(c) ? 3 : 2; }, nullptr);
  kopf->FuegeHinzu(zurueck);
  kopf->FuegeHinzu(titel);
  kopf->FuegeHinzu(vor);

  const auto wochentagText = [](Control& c) { return Pinsel(c, ThemeFarben::KalenderWochentagText); };
  auto wochentage = k.Teil(Calendar::kWochentage, Neu<UniformGrid>());
  wochentage->SetRows(1);
  TextElement::SetFontSize(*wochentage, 12);
  k.Binde<PinselRef>(wochentage, TextElement::ForegroundProperty, wochentagText, nullptr);
  auto tage = k.Teil(Calendar::kTage, Neu<StackPanel>());
  tage->SetOrientation(Orientation::Vertical);
  // Day cells set their own text brush through TagText, so this colour serves text in the panel
  // that brings none.
  k.Binde<PinselRef>(tage, TextElement::ForegroundProperty, wochentagText, nullptr);
  auto gitter = k.Teil(Calendar::kGitter, Neu<Kalendergitter>());
  gitter->SetOrientation(Orientation::Vertical);
  gitter->FuegeHinzu(wochentage);
  gitter->FuegeHinzu(tage);

  auto koerper = Neu<Grid>();
  koerper->FuegeHinzu(gitter);
  // The grid of 4 × 3 = 12 cells shares the body with the day grid and lies above it. It starts as
  // Hidden, not Collapsed, so it is not seen but still counts in the layout.
  if (monate) {
    auto zwoelf = k.Teil(Calendar::kMonate, Neu<Kalenderraster>());
    zwoelf->SetColumns(4);
    zwoelf->SetRows(3);
    zwoelf->SetVisibility(Visibility::Hidden);
    koerper->FuegeHinzu(zwoelf);
  }

  auto block = Neu<StackPanel>();
  block->SetOrientation(Orientation::Vertical);
  block->FuegeHinzu(kopf);
  block->FuegeHinzu(koerper);
  return block;
}

// ---- Registratur --------------------------------------------------------------------------------

const std::array<const VelmorProperty<>*, 9>& KlarVorlagen::KalendertagZustaende() {
  return Satz().TagZustaende;
}
const std::array<const VelmorProperty<>*, 4>& KlarVorlagen::KalendertagRandZustaende() {
  return Satz().TagRandZustaende;
}
const std::array<const VelmorProperty<>*, 3>& KlarVorlagen::KalenderknopfZustaende() {
  return Satz().KnopfZustaende;
}
const std::array<const VelmorProperty<>*, 5>& KlarVorlagen::CalendarButtonZustaende() {
  return Satz().ZellZustaende;
}
const ControlTemplateRef& KlarVorlagen::KalenderKopfknopfVorlage() {
  return Satz().KopfknopfVorlage;
}
const ControlTemplateRef& KlarVorlagen::CalendarDayButtonVorlage() {
  return Satz().TagVorlage;
}
const ControlTemplateRef& KlarVorlagen::CalendarVorlage() {
  return Satz().KalenderVorlage;
}
const ControlTemplateRef& KlarVorlagen::KalendermonatVorlage() {
  return Satz().MonatVorlage;
}
const ControlTemplateRef& KlarVorlagen::CalendarButtonVorlage() {
  return Satz().ZellVorlage;
}
const Ref<Style>& KlarVorlagen::CalendarStil() {
  return Satz().KalenderStil;
}
const Ref<Style>& KlarVorlagen::KalendermonatStil() {
  return Satz().MonatStil;
}
const Ref<Style>& KlarVorlagen::CalendarDayButtonStil() {
  return Satz().TagStil;
}
const Ref<Style>& KlarVorlagen::CalendarButtonStil() {
  return Satz().ZellStil;
}

// Kalenderknopf gets no style here; its template is set directly wherever this file creates one.
void KlarVorlagen::TrageKalenderStile(Theme& theme) {
  theme.SetzeStil(&Calendar::KlassenTyp(), CalendarStil());
  theme.SetzeStil(&Kalendermonat::KlassenTyp(), KalendermonatStil());
  theme.SetzeStil(&CalendarDayButton::KlassenTyp(), CalendarDayButtonStil());
  theme.SetzeStil(&CalendarButton::KlassenTyp(), CalendarButtonStil());
}

}  // namespace velmor::ui
