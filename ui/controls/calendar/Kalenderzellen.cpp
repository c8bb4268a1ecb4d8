/*
 * Implements the elements a calendar view is made of and passes their clicks on to the owning
 * Calendar. Day and year cells create their text once in the constructor; afterwards Setze
 * rewrites date, text and state in place. Elements know their calendar through a raw pointer set
 * by Verbinde, and without one a click stays with the base class. Automation peers come from
 * replaceable static hooks, with a general peer as fallback. Kalendermonat builds the named parts
 * of a month block and reports to the calendar once its template is applied.
 */
#include "ui/controls/calendar/Kalenderzellen.h"

#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

namespace {

// The text box spans the full width, so it is the text alignment that centres the characters,
// while vertically the box itself is centred.
Ref<Zelltext> Mittig() {
  auto t = Neu<Zelltext>();
  t->SetTextAlignment(text::TextAusrichtung::Mitte);
  t->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  t->SetVerticalAlignment(VerticalAlignment::Center);
  return t;
}

template <class E, class H>
Ref<AutomationPeer> Peer(E& element, const H& haken) {
  // An unset hook and a hook that returns null both lead to the general peer below, so a hook can
  // decline single elements.
  if (haken)
    if (Ref<AutomationPeer> peer = haken(element))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(&element);
}

// IsEnabled und Visibility aus den gemerkten Bytes: jedes Auffrischen fragt alle Zellen, und die
// Speicher der Zellen liegen verstreut auf dem Heap.
void Zugang(UIElement& e, bool frei, bool sichtbar) {
  if (e.IsEnabledRef() != frei)
    e.SetValue(UIElement::IsEnabledProperty, frei);
  // Only Visible and Hidden are ever written. Any other visibility set on a cell from outside is
  // overwritten by the next call.
  const Visibility v = sichtbar ? Visibility::Visible : Visibility::Hidden;
  if (e.VisibilityRef() != v)
    e.SetVisibility(v);
}

}  // namespace

// ---- CalendarDayButton --------------------------------------------------------------------------

const Typ& CalendarDayButton::KlassenTyp() {
  // Built on first use. Einrichten calls KlassenTyp itself, so it must not run before this static
  // is complete: re-entering the initialisation of a local static is undefined behaviour.
  static const Typ t("CalendarDayButton", &Button::KlassenTyp(), &CalendarDayButton::Einrichten);
  return t;
}

// One hook for the whole class, empty until someone assigns to the returned reference. There is no
// lock, so assignment and peer creation must not overlap on different threads.
CalendarDayButton::Peerbauer& CalendarDayButton::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void CalendarDayButton::Einrichten() {
  using B = CalendarDayButton;
  // The static pointers stay null until this has run, and each property is taken from its key, so
  // the key has to be registered first.
  IsTodayPropertyKey = VelmorProperty<>::RegisterReadOnly<B, bool>("IsToday");
  IsTodayProperty = IsTodayPropertyKey->Property;
  IsSelectedPropertyKey = VelmorProperty<>::RegisterReadOnly<B, bool>("IsSelected");
  IsSelectedProperty = IsSelectedPropertyKey->Property;
  IsInactivePropertyKey = VelmorProperty<>::RegisterReadOnly<B, bool>("IsInactive");
  IsInactiveProperty = IsInactivePropertyKey->Property;
  IsBlackedOutPropertyKey = VelmorProperty<>::RegisterReadOnly<B, bool>("IsBlackedOut");
  IsBlackedOutProperty = IsBlackedOutPropertyKey->Property;
  IsHighlightedPropertyKey = VelmorProperty<>::RegisterReadOnly<B, bool>("IsHighlighted");
  IsHighlightedProperty = IsHighlightedPropertyKey->Property;
  IsBoldedPropertyKey = VelmorProperty<>::RegisterReadOnly<B, bool>("IsBolded");
  IsBoldedProperty = IsBoldedPropertyKey->Property;
  UIElement::IsTabStopProperty->OverrideMetadata(&KlassenTyp(), false);
}

CalendarDayButton::CalendarDayButton() {
  text_ = Mittig();
  SetContent(text_);
  SetHorizontalContentAlignment(HorizontalAlignment::Stretch);
  SetVerticalContentAlignment(VerticalAlignment::Stretch);
}

// Date and text are in place before the first property is written, so whatever reacts to a flag
// already reads the new day. The date is stored even when hatDatum is false; readers have to ask
// HatDatum first.
void CalendarDayButton::Setze(bool hatDatum, base::DateTime datum, const std::u16string* text, bool heute,
                              bool gewaehlt, bool inaktiv, bool gesperrt, bool hell, bool fett) {
  hatDatum_ = hatDatum;
  datum_ = datum;
  if (text)
    text_->SetzeText(*text);
  // Die Flaggen schreibt nur dieser Knopf: ein Vergleich mit den zuletzt geschriebenen spart das
  // Eigenschaftssystem für alle unveränderten.
  const std::uint8_t neu =
      static_cast<std::uint8_t>(heute | gewaehlt << 1 | inaktiv << 2 | gesperrt << 3 | hell << 4 | fett << 5);
  // The XOR leaves just the changed bits. If the cell was today and selected (3) and is now only
  // today (1), anders is 2 and only IsSelected is written. This relies on flaggen_ matching the
  // properties, including its start value 0, which stands for six times false.
  if (const std::uint8_t anders = neu ^ flaggen_) {
    // The order of the keys must follow the bit positions in neu: entry 0 belongs to heute, entry
    // 5 to fett. A new flag needs its bit, its entry here and a higher loop bound.
    const VelmorPropertyKey<bool>* schluessel[] = {IsTodayPropertyKey,       IsSelectedPropertyKey,
                                                   IsInactivePropertyKey,    IsBlackedOutPropertyKey,
                                                   IsHighlightedPropertyKey, IsBoldedPropertyKey};
    flaggen_ = neu;
    for (int i = 0; i < 6; ++i)
      if (anders & (1 << i))
        SetValue(schluessel[i], (neu & (1 << i)) != 0);
  }
  Zugang(*this, hatDatum, hatDatum);
}

// Each stage follows pointers that the stage before has fetched: 1 reads text_ from the button, 2
// reads the character pointer from the text. Called out of order, the result is the same, but the
// reads may wait for memory. Any value other than 0 and 1 counts as stage 2.
void CalendarDayButton::LadeVoraus(int stufe) const noexcept {
  if (!Vorabladen())
    return;
  // make_shared legt den Zählblock unmittelbar vor das Objekt; die Wege nach oben lesen ihn
  // (abgelaufen oder nicht) und die Felder am Anfang des Visuals. Gerechnet wird über die Adresse
  // als Zahl: der Zählblock liegt ausserhalb des Objekts.
  const auto lade = [](std::uintptr_t a) {
    // Five hints, at a - 16, a + 48, a + 112, a + 176 and a + 240: the 16 bytes before the object
    // and the first 256 of it, in steps of 64.
    for (std::uintptr_t versatz = 0; versatz < 256 + 16; versatz += 64)
      __builtin_prefetch(reinterpret_cast<const void*>(a - 16 + versatz));
  };
  if (stufe == 0) {
    lade(reinterpret_cast<std::uintptr_t>(this));
    // The button's own fields come after those of its base classes and may lie beyond the range
    // loaded above, so they get hints of their own.
    __builtin_prefetch(&flaggen_);
    __builtin_prefetch(&text_);
  } else if (const Zelltext* t = text_.get()) {
    if (stufe == 1) {
      lade(reinterpret_cast<std::uintptr_t>(t));
      if (darsteller_)
        lade(darsteller_);
    } else {
      __builtin_prefetch(t->Zeichen().data());
    }
  }
}

void CalendarDayButton::OnApplyTemplate() {
  Button::OnApplyTemplate();
  const Ref<ContentPresenter> darsteller = GetTemplateChild<ContentPresenter>("PART_Inhalt");
  // Only the number outlives this method, the reference does not, so the button doesn't keep the
  // presenter alive. Without a presenter the value is 0, which stage 1 skips.
  darsteller_ = reinterpret_cast<std::uintptr_t>(darsteller.get());
}

// Changes bit 0 and leaves the other five alone: 3 becomes 2 when heute is false. flaggen_ has to
// move along with the property, otherwise the next Setze would compare with an old state and skip
// a needed write.
void CalendarDayButton::SetzeHeute(bool heute) {
  flaggen_ = static_cast<std::uint8_t>((flaggen_ & ~1u) | (heute ? 1u : 0u));
  SetValue(IsTodayPropertyKey, heute);
}

void CalendarDayButton::OnClick() {
  Button::OnClick();
  // Read only after the base class has handled the click, so a connection changed by a click
  // handler already counts here.
  if (besitzer_)
    besitzer_->TagGeklickt(*this);
}

Ref<AutomationPeer> CalendarDayButton::OnCreateAutomationPeer() {
  return Peer(*this, PeerHaken());
}

// ---- CalendarButton -----------------------------------------------------------------------------

const Typ& CalendarButton::KlassenTyp() {
  static const Typ t("CalendarButton", &Button::KlassenTyp(), &CalendarButton::Einrichten);
  return t;
}

CalendarButton::Peerbauer& CalendarButton::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void CalendarButton::Einrichten() {
  using B = CalendarButton;
  // A separate property from the IsInactive of CalendarDayButton, with the same name but another
  // owner; the keys are not interchangeable.
  IsInactivePropertyKey = VelmorProperty<>::RegisterReadOnly<B, bool>("IsInactive");
  IsInactiveProperty = IsInactivePropertyKey->Property;
  HasSelectedDaysPropertyKey = VelmorProperty<>::RegisterReadOnly<B, bool>("HasSelectedDays");
  HasSelectedDaysProperty = HasSelectedDaysPropertyKey->Property;
  UIElement::IsTabStopProperty->OverrideMetadata(&KlassenTyp(), false);
}

CalendarButton::CalendarButton() {
  text_ = Mittig();
  SetContent(text_);
  SetHorizontalContentAlignment(HorizontalAlignment::Stretch);
  SetVerticalContentAlignment(VerticalAlignment::Stretch);
}

// Unlike the day button, this writes text and both flags on each call, without comparing first.
// With a date but frei false, the cell stays visible and is merely disabled; without a date it is
// hidden and disabled, whatever frei says.
void CalendarButton::Setze(bool hatDatum, base::DateTime datum, std::u16string_view text, bool inaktiv,
                           bool mitTagen, bool frei) {
  hatDatum_ = hatDatum;
  datum_ = datum;
  text_->SetzeText(text);
  SetValue(IsInactivePropertyKey, inaktiv);
  SetValue(HasSelectedDaysPropertyKey, mitTagen);
  Zugang(*this, hatDatum && frei, hatDatum);
}

void CalendarButton::OnClick() {
  Button::OnClick();
  if (besitzer_)
    besitzer_->ButtonGeklickt(*this);
}

Ref<AutomationPeer> CalendarButton::OnCreateAutomationPeer() {
  return Peer(*this, PeerHaken());
}

// ---- Navigation, Raster, Zeilen, Köpfe ------------------------------------------------------------

const Typ& Kalenderknopf::KlassenTyp() {
  static const Typ t("Kalenderknopf", &Button::KlassenTyp());
  return t;
}

Kalenderknopf::Peerbauer& Kalenderknopf::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Ref<AutomationPeer> Kalenderknopf::OnCreateAutomationPeer() {
  return Peer(*this, PeerHaken());
}

const Typ& Kalendergitter::KlassenTyp() {
  static const Typ t("Kalendergitter", &StackPanel::KlassenTyp());
  return t;
}

Kalendergitter::Peerbauer& Kalendergitter::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Ref<AutomationPeer> Kalendergitter::OnCreateAutomationPeer() {
  return Peer(static_cast<UIElement&>(*this), PeerHaken());
}

const Typ& Kalenderraster::KlassenTyp() {
  static const Typ t("Kalenderraster", &UniformGrid::KlassenTyp());
  return t;
}

Kalenderraster::Kalenderraster() {
  // Four columns by three rows give the twelve cells of a year or decade view.
  SetColumns(4);
  SetRows(3);
}

Ref<AutomationPeer> Kalenderraster::OnCreateAutomationPeer() {
  // Uses the hook of Kalendergitter, so that one function receives both kinds of table as
  // UIElement and has to tell them apart itself.
  return Peer(static_cast<UIElement&>(*this), Kalendergitter::PeerHaken());
}

const Typ& Kalenderzeile::KlassenTyp() {
  static const Typ t("Kalenderzeile", &UniformGrid::KlassenTyp());
  return t;
}

Kalenderzeile::Peerbauer& Kalenderzeile::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Kalenderzeile::Kalenderzeile(int zeile) : zeile_(zeile) {
  // Only the row count is fixed here; the number of columns is left open.
  SetRows(1);
  AutomationDaten().SetRolle(AutomationRolle::Tabellenzeile);
}

Ref<AutomationPeer> Kalenderzeile::OnCreateAutomationPeer() {
  return Peer(*this, PeerHaken());
}

const Typ& Kalenderkopf::KlassenTyp() {
  static const Typ t("Kalenderkopf", &Border::KlassenTyp());
  return t;
}

Kalenderkopf::Peerbauer& Kalenderkopf::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Kalenderkopf::Kalenderkopf() {
  AutomationDaten().SetRolle(AutomationRolle::Spaltenkopf);
}

Ref<AutomationPeer> Kalenderkopf::OnCreateAutomationPeer() {
  return Peer(*this, PeerHaken());
}

// ---- Kalendermonat ------------------------------------------------------------------------------

const Typ& Kalendermonat::KlassenTyp() {
  static const Typ t("Kalendermonat", &Control::KlassenTyp(), &Kalendermonat::Einrichten);
  return t;
}

void Kalendermonat::Einrichten() {
  // The block itself takes no focus at all, whereas the cells above only give up their tab stop.
  UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
  UIElement::IsTabStopProperty->OverrideMetadata(&KlassenTyp(), false);
}

Kalendermonat::Kalendermonat() = default;

Ref<FrameworkElement> Kalendermonat::BaueBlock(VorlagenKontext& k, bool zwoelfer) {
  auto block = Neu<StackPanel>();
  auto kopf = Neu<Grid>();
  // The arrows take the width they need and the title gets the rest. The back button is never
  // given a column and relies on the default, the first.
  for (const GridLength breite : {GridLength::Auto(), GridLength::Star(1), GridLength::Auto()}) {
    auto spalte = Neu<ColumnDefinition>();
    spalte->SetWidth(breite);
    kopf->ColumnDefinitions().Add(spalte);
  }
  auto zurueck = k.Teil(Calendar::kZurueck, Neu<Kalenderknopf>());
  auto titel = k.Teil(Calendar::kTitel, Neu<Kalenderknopf>());
  auto vor = k.Teil(Calendar::kVor, Neu<Kalenderknopf>());
  auto pfeil = [](bool links) {
    auto t = Mittig();
    t->SetzeText(links ? std::u16string_view(u"<") : std::u16string_view(u">"));
    return t;
  };
  zurueck->SetContent(pfeil(true));
  vor->SetContent(pfeil(false));
  Grid::SetColumn(titel.get(), 1);
  Grid::SetColumn(vor.get(), 2);
  titel->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  kopf->FuegeHinzu(zurueck);
  kopf->FuegeHinzu(titel);
  kopf->FuegeHinzu(vor);
  block->FuegeHinzu(kopf);

  // Das Tagesraster und das Zwölferraster liegen in derselben Zelle übereinander.
  auto flaeche = Neu<Grid>();
  auto gitter = k.Teil(Calendar::kGitter, Neu<Kalendergitter>());
  auto wochentage = k.Teil(Calendar::kWochentage, Neu<UniformGrid>());
  wochentage->SetRows(1);
  // Stays empty here, as does the weekday row; the template supplies just the named containers.
  auto tage = k.Teil(Calendar::kTage, Neu<StackPanel>());
  gitter->FuegeHinzu(wochentage);
  gitter->FuegeHinzu(tage);
  flaeche->FuegeHinzu(gitter);
  if (zwoelfer) {
    auto monate = k.Teil(Calendar::kMonate, Neu<Kalenderraster>());
    // Added after the day grid and therefore on top of it, so it starts hidden to let the days
    // show first.
    monate->SetVisibility(Visibility::Hidden);
    flaeche->FuegeHinzu(monate);
  }
  block->FuegeHinzu(flaeche);
  return block;
}

ControlTemplateRef Kalendermonat::StandardVorlage() const {
  // Created once and shared by all month blocks. The builder ignores the control it is given;
  // anything specific to one block has to be set after the template is applied.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<Kalendermonat>(
      [](Kalendermonat&, VorlagenKontext& k) -> Ref<FrameworkElement> { return BaueBlock(k, false); });
  return vorlage;
}

void Kalendermonat::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // Connect the block before its template is applied: Verbinde only stores the pointer and does
  // not make up for a missed report.
  if (besitzer_)
    besitzer_->MonatsvorlageAngewendet(*this);
}

}  // namespace velmor::ui
