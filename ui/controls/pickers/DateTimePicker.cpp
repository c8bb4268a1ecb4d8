// Der Datumszeitwähler: Eigenschaften mit ihren Grenzen, Muster und Format des Segmentfelds, Text
// und Lesen, die Klappe mit Kalender und Walzen, Kästchen, Auf- und Ab-Knöpfe, Tasten, Fokus und
// die Standardvorlage.

#include "ui/controls/pickers/DateTimePicker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "base/Vorlaeufig.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/calendar/Datumsleser.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Musterzerleger.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/Waehlerhilfe.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Popup.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

namespace {

using D = base::DateTime;

// The cast is unchecked. It holds because the callers pass objects that come from this class's own
// property callbacks and class handlers, or from its own weak pointers.
DateTimePicker& Dtp(VelmorObject& o) {
  return static_cast<DateTimePicker&>(o);
}

// An enum variable can hold a number outside the four names, so the switch tests the value itself.
// SetFormat turns a false result into an error, while the property's coercion keeps the current
// format.
bool IstFormat(DateTimePickerFormat f) noexcept {
  switch (f) {
    case DateTimePickerFormat::Long:
    case DateTimePickerFormat::Short:
    case DateTimePickerFormat::Time:
    case DateTimePickerFormat::Custom:
      return true;
  }
  return false;
}

// Limits w to the range but keeps its Kind, because only the ticks of the limit are taken over.
// The lower limit is tested first, so callers must not pass an inverted range.
D Halte(D w, D unten, D oben) noexcept {
  if (w < unten)
    return D(unten.Ticks(), w.Kind());
  if (w > oben)
    return D(oben.Ticks(), w.Kind());
  return w;
}

// Das kurze Datum der aktuellen Kultur (Standardformat „d“).
std::string KurzesDatum(D w) {
  // The invariant culture gets a fixed month-first form, so 3 May 2024 reads 05/03/2024. SetValue
  // uses this text to name the allowed range in its error.
  const base::Kultur& k = base::Kultur::Aktuell();
  if (k.IstInvariant())
    return Kalenderformat::Fuer("en-US").Formatiere(w, "MM/dd/yyyy");
  const Kalenderformat& f = Kalenderformat::Fuer(k.Name());
  return f.Formatiere(w, f.KurzesDatum(), true);
}

bool IstZeitfeld(char c) noexcept {
  // The day-period letter t counts as a time field, just as a typed "PM" counts as a word in
  // Wortanfaenge. The two counts must match for Lies to find the split.
  return c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 't';
}

bool IstDatumsfeld(char c) noexcept {
  // Weekday names are also written with d and so count here, which fits a typed text that contains
  // the weekday as a word. Reihenfolge drops them again by their length.
  return c == 'd' || c == 'M' || c == 'y';
}

// Die Felder eines Musters: wie viele zum Datum und zur Zeit gehören, und was zuerst kommt.
struct Feldfolge {
  int datum = 0;
  int zeit = 0;
  bool zeitZuerst = false;
};

Feldfolge FolgeVon(std::string_view muster) {
  Feldfolge f;
  // "dd.MM.yyyy HH:mm" gives datum 3, zeit 2 and zeitZuerst false; "HH:mm dd.MM.yyyy" gives the
  // same counts with zeitZuerst true.
  muster = Musterzerleger::Gekuerzt(muster);
  int p = 0;
  Musterteil teil;
  while (Musterzerleger::Naechster(muster, p, true, teil)) {
    if (!teil.IstFeld)
      continue;
    if (IstZeitfeld(teil.Zeichen)) {
      // This must be tested before the counter goes up, since only the very first counted field
      // may decide the order.
      if (f.datum == 0 && f.zeit == 0)
        f.zeitZuerst = true;
      ++f.zeit;
    } else if (IstDatumsfeld(teil.Zeichen)) {
      ++f.datum;
    }
  }
  return f;
}

// Die Reihenfolge von Tag, Monat und Jahr eines Musters als Muster für den Datumsleser: die ersten
// Felder jeder Art, ohne Wochentage (d ab drei Buchstaben); ohne solche Felder das kurze Datum.
std::string Reihenfolge(std::string_view muster, const Kalenderformat& format) {
  muster = Musterzerleger::Gekuerzt(muster);
  std::string folge;
  int p = 0;
  Musterteil teil;
  while (Musterzerleger::Naechster(muster, p, true, teil)) {
    // For "dddd, d. MMMM yyyy" the weekday is skipped for its four letters, and d, M and y are
    // taken once each, giving "d/M/y". A repeated field does not enter the order a second time.
    if (!teil.IstFeld || !IstDatumsfeld(teil.Zeichen) || (teil.Zeichen == 'd' && teil.Anzahl > 2) ||
        folge.find(teil.Zeichen) != std::string::npos)
      continue;
    if (!folge.empty())
      folge += '/';
    folge += teil.Zeichen;
  }
  return folge.empty() ? format.KurzesDatum() : folge;
}

// Die Anfänge der Wörter und Zahlen eines getippten Texts (Byte-Stellen), höchstens so viele, wie
// ein Leser Teile nimmt.
int Wortanfaenge(std::string_view text, std::array<std::size_t, Datumsleser::kMaxTeile + 1>& anfaenge) {
  // A word begins where the kind of character changes to digits or letters, so "10pm" has two
  // words without a space. "12.3.2024 10:30" gives the five starts 0, 3, 5, 10 and 13.
  int n = 0;
  std::size_t i = 0;
  int art = 0;  // 0 Trenner, 1 Ziffern, 2 Buchstaben
  while (i < text.size()) {
    // The position is saved before LiesCodepunkt moves i on, so each start is the first byte of a
    // character and a later substr cannot cut through one.
    const std::size_t stelle = i;
    const char32_t cp = base::LiesCodepunkt(text, i);
    const int neu = (cp >= U'0' && cp <= U'9') ? 1 : base::IstBuchstabe(cp) ? 2 : 0;
    if (neu != 0 && neu != art) {
      // A text with more words than the array holds is given up with -1. Lies treats that like too
      // few words and returns no date.
      if (n == static_cast<int>(anfaenge.size()))
        return -1;
      anfaenge[static_cast<std::size_t>(n++)] = stelle;
    }
    art = neu;
  }
  return n;
}

}  // namespace

const Typ& DateTimePicker::KlassenTyp() {
  static const Typ t("DateTimePicker", &Control::KlassenTyp(), &DateTimePicker::Einrichten);
  return t;
}

DateTimePicker::Peerbauer& DateTimePicker::PeerHaken() {
  // The hook stays empty until someone assigns it through the returned reference;
  // OnCreateAutomationPeer then uses the base class's peer.
  static Peerbauer haken;
  return haken;
}

void DateTimePicker::Einrichten() {
  Segmentfeld::KlassenTyp().StelleInitialisiert();
  Button::KlassenTyp().StelleInitialisiert();
  RepeatButton::KlassenTyp().StelleInitialisiert();
  CheckBox::KlassenTyp().StelleInitialisiert();
  const Typ* typ = &KlassenTyp();
  using C = DateTimePicker;
  const auto anzeigen = [](VelmorObject& o) { Dtp(o).Anzeigen(); };
  // A moved limit may push Value to a new place, so Value is coerced again. Anzeigen follows in
  // any case, because the field needs the new limits even when Value stays the same.
  const auto grenze = [](VelmorObject& o, const D&, const D&) {
    o.CoerceValue(ValueProperty);
    Dtp(o).Anzeigen();
  };
  ValueProperty = VelmorProperty<>::Register<C, D>(
      "Value", PropertyMetadata<D>{
                   .DefaultValue = MinimumDateTime(),
                   .Changed = [](VelmorObject& o, const D&, const D&) { Dtp(o).WertGeaendert(); },
                   .Coerce =
                       [](VelmorObject& o, const D& w) {
                         // Writing through the property is limited silently, unlike SetValue,
                         // which throws. MinDate can lie after MaxDate when the properties are set
                         // directly; std::max then reduces the range to MinDate alone, so Halte
                         // never sees an inverted one.
                         return Halte(w, Dtp(o).MinDate(), std::max(Dtp(o).MinDate(), Dtp(o).MaxDate()));
                       }});
  MinDateProperty = VelmorProperty<>::Register<C, D>(
      "MinDate", PropertyMetadata<D>{.DefaultValue = MinimumDateTime(), .Changed = grenze});
  MaxDateProperty = VelmorProperty<>::Register<C, D>(
      "MaxDate", PropertyMetadata<D>{.DefaultValue = MaximumDateTime(), .Changed = grenze});
  FormatProperty = VelmorProperty<>::Register<C, DateTimePickerFormat>(
      "Format", PropertyMetadata<DateTimePickerFormat>{
                    .DefaultValue = DateTimePickerFormat::Long,
                    .Changed = [](VelmorObject& o, const DateTimePickerFormat&,
                                  const DateTimePickerFormat&) { Dtp(o).FormatGewechselt(); },
                    .Coerce =
                        [](VelmorObject& o, const DateTimePickerFormat& w) {
                          // During coercion GetValue still gives the present format, so an unknown
                          // value leaves things as they are.
                          return IstFormat(w) ? w : o.GetValue(FormatProperty);
                        }});
  CustomFormatProperty = VelmorProperty<>::Register<C, std::string>(
      "CustomFormat",
      PropertyMetadata<std::string>{
          .Changed = [anzeigen](VelmorObject& o, const std::string&, const std::string&) { anzeigen(o); },
          .Coerce =
              [](VelmorObject& o, const std::string& w) {
                // The length is counted in UTF-16 units, by the same measure as in
                // SetCustomFormat. A pattern that is too long is dropped here and the present one
                // stays, without an error.
                return base::Utf16Laenge(w) <= static_cast<std::size_t>(kMaxMuster)
                           ? w
                           : o.GetValue(CustomFormatProperty);
              }});
  ShowCheckBoxProperty = VelmorProperty<>::Register<C, bool>(
      "ShowCheckBox", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        Dtp(o).TeileZeigen();
      }});
  CheckedProperty = VelmorProperty<>::Register<C, bool>(
      "Checked",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               Dtp(o).CheckedGeaendert();
                             }});
  ShowUpDownProperty = VelmorProperty<>::Register<C, bool>(
      "ShowUpDown", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        Dtp(o).UpDownGeaendert();
      }});
  DropDownAlignProperty = VelmorProperty<>::Register<C, LeftRightAlignment>(
      "DropDownAlign", PropertyMetadata<LeftRightAlignment>{.Validate = [](const LeftRightAlignment& w) {
        // Only the underlying values 0 and 1 are accepted; a number cast into the enum fails
        // validation.
        return static_cast<std::uint8_t>(w) <= 1;
      }});
  KalenderformatProperty = VelmorProperty<>::Register<C, KalenderformatRef>(
      "Kalenderformat",
      PropertyMetadata<KalenderformatRef>{.Changed = [anzeigen](VelmorObject& o, const KalenderformatRef&,
                                                                const KalenderformatRef&) { anzeigen(o); }});
  SegmentFokusPropertyKey = VelmorProperty<>::RegisterReadOnly<C, bool>("SegmentFokus");
  SegmentFokusProperty = SegmentFokusPropertyKey->Property;

  // The picker itself takes no focus. Its segment field does, and SegmentFokus reports that to the
  // template.
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  EventManager::RegisterClassHandler(
      typ, UIElement::PreviewKeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Dtp(s).Taste(e); }));
  EventManager::RegisterClassHandler(
      typ, UIElement::GotFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) { Dtp(s).Fokus(e, true); }),
      true);
  EventManager::RegisterClassHandler(typ, UIElement::LostFocusEvent,
                                     RoutedEventHandler<RoutedEventArgs>(
                                         [](VelmorObject& s, RoutedEventArgs& e) { Dtp(s).Fokus(e, false); }),
                                     true);
}

DateTimePicker::DateTimePicker() {
  AutomationDaten().SetRolle(AutomationRolle::Datumsfeld);
  AutomationDaten().SetAktionen(AutomationAktionen::AufZuklappen | AutomationAktionen::WertSetzen);
  // While still_ is above zero, WertGeaendert raises no event, so setting the start value is not
  // reported as a change.
  const base::Vorlaeufig wache(still_, still_ + 1);
  // The call names the base class on purpose: the picker's own SetValue takes only a date and
  // throws outside the limits, while this one goes through the property and its coercion.
  VelmorObject::SetValue(ValueProperty, Jetzt());
}

DateTimePicker::~DateTimePicker() {
  // The drop-down is shared and was built with a plain pointer to this picker. It has to be
  // detached here, before that pointer becomes invalid.
  if (klappe_)
    klappe_->Loese();
}

void DateTimePicker::NachDemBau() {
  Control::NachDemBau();
  // shared_from_this does not work in the constructor, so these subscriptions wait for this step
  // after construction.
  auto selbst = std::static_pointer_cast<DateTimePicker>(shared_from_this());
  freiAbo_ = Abonniere(IsEnabledProperty, [](VelmorObject& o, const bool&, const bool& frei) {
    // Disabling the picker closes an open drop-down first. Sperre then passes the new state on to
    // the parts in both directions.
    if (!frei)
      Dtp(o).Schliesse();
    Dtp(o).Sperre();
  });
  Kalenderformat::BeiAktuellGeaendert<DateTimePicker>(selbst, [](DateTimePicker& p) {
    // A picker with its own calendar format does not depend on the current one and needs no
    // refresh.
    if (p.KalenderformatWert())
      return;
    try {
      p.Anzeigen();
    } catch (const base::UngueltigeOperationFehler&) {
      // Ein Sprachwechsel darf am Wähler nicht scheitern.
    }
  });
}

// ---- Setzer -------------------------------------------------------------------------------------

void DateTimePicker::SetValue(base::DateTime w) {
  PruefeZugriff();
  // The check comes before the property is touched. Without it the coercion would quietly move a
  // value outside the limits to the nearest one and the caller would not learn of it.
  if (w < MinDate() || w > MaxDate())
    throw base::ArgumentBereichFehler(
        "Der Wert muss zwischen " + KurzesDatum(MinDate()) + " und " + KurzesDatum(MaxDate()) + " liegen.",
        "value", base::Druckform(w));
  VelmorObject::SetValue(ValueProperty, w);
}

void DateTimePicker::SetMinDate(base::DateTime w) {
  PruefeZugriff();
  if (w < MinimumDateTime() || w > MaximumDateTime())
    throw base::ArgumentBereichFehler("MinDate liegt ausserhalb von MinimumDateTime bis MaximumDateTime.",
                                      "value", base::Druckform(w));
  // The order of calls matters when a range moves later: from 2020-2024 to 2026-2028, MaxDate must
  // be set first, otherwise the new MinDate lies after the old MaxDate and throws.
  if (w > MaxDate())
    throw base::ArgumentBereichFehler("MinDate darf nicht nach MaxDate liegen.", "value", base::Druckform(w));
  VelmorObject::SetValue(MinDateProperty, w);
}

void DateTimePicker::SetMaxDate(base::DateTime w) {
  PruefeZugriff();
  if (w < MinimumDateTime() || w > MaximumDateTime())
    throw base::ArgumentBereichFehler("MaxDate liegt ausserhalb von MinimumDateTime bis MaximumDateTime.",
                                      "value", base::Druckform(w));
  // The mirror case of SetMinDate: to move a range earlier, set MinDate first and MaxDate
  // afterwards.
  if (w < MinDate())
    throw base::ArgumentBereichFehler("MaxDate darf nicht vor MinDate liegen.", "value", base::Druckform(w));
  VelmorObject::SetValue(MaxDateProperty, w);
}

void DateTimePicker::SetFormat(DateTimePickerFormat w) {
  PruefeZugriff();
  if (!IstFormat(w))
    throw base::ArgumentBereichFehler("Unbekanntes Format.", "value",
                                      std::to_string(static_cast<int>(static_cast<std::uint8_t>(w))));
  VelmorObject::SetValue(FormatProperty, w);
}

void DateTimePicker::SetCustomFormat(const std::string& w) {
  PruefeZugriff();
  // This setter reports an overlong pattern as an error, whereas a write through the property only
  // keeps the old pattern.
  if (base::Utf16Laenge(w) > static_cast<std::size_t>(kMaxMuster))
    throw base::ArgumentFehler("Das Muster darf höchstens " + std::to_string(kMaxMuster) + " Zeichen haben.",
                               "value");
  VelmorObject::SetValue(CustomFormatProperty, w);
}

void DateTimePicker::SetKalenderformat(const Kalenderformat& vorlage) {
  SetKalenderformat(Vorlagenref(vorlage));
}

// ---- Muster, Text, Lesen -----------------------------------------------------------------------

const Kalenderformat& DateTimePicker::Wirksam() const {
  // The returned reference is kept alive by the property, not by the local f. Do not hold it
  // across a change of Kalenderformat.
  if (const KalenderformatRef f = KalenderformatWert())
    return *f;
  return Kalenderformat::Aktuell();
}

std::string DateTimePicker::Muster() const {
  const Kalenderformat& f = Wirksam();
  switch (Format()) {
    case DateTimePickerFormat::Long:
      return f.LangesDatum();
    case DateTimePickerFormat::Time:
      return f.LangeZeit();
    case DateTimePickerFormat::Custom:
      // Custom with an empty pattern leaves the switch and ends at the short date, the same result
      // as Short, so this method never passes on an empty custom pattern.
      if (std::string eigen = CustomFormat(); !eigen.empty())
        return eigen;
      break;
    default:
      break;
  }
  return f.KurzesDatum();
}

KalenderformatRef DateTimePicker::SegmentFormat() const {
  KalenderformatRef eigen = KalenderformatWert();
  const Kalenderformat& f = eigen ? *eigen : Kalenderformat::Aktuell();
  // Some formats have no texts for morning and afternoon, and a t in the pattern would then have
  // nothing to show. In that case the whole format is replaced by that of en-CH, not just the two
  // texts. The same format serves display and reading, so shown text can be typed back in.
  if ((f.Vormittag().empty() || f.Nachmittag().empty()) && Muster().find('t') != std::string::npos)
    return Vorlagenref(Kalenderformat::Fuer("en-CH"));
  return eigen ? eigen : Vorlagenref(f);
}

std::string DateTimePicker::Text() const {
  // With a template the text comes from the field's segments, including what is being edited
  // there; without one it is formatted from Value.
  if (feld_)
    return Segmenttext(*feld_, kMaxText);
  return SegmentFormat()->Formatiere(Value(), Muster());
}

void DateTimePicker::SetText(const std::string& text) {
  // The same error covers unreadable text and a date outside the limits, since LiesText returns
  // false for both. Blank text does not throw, it sets the current time.
  if (!LiesText(text))
    throw base::FormatFehler("„" + text + "“ ist kein Datum.");
}

std::optional<base::DateTime> DateTimePicker::Lies(std::string_view text) const {
  const KalenderformatRef format = SegmentFormat();
  const base::DateTime heute = Kalenderdienst::Heute();
  const auto zeitLesen = [&](std::string_view t) -> std::optional<base::TimeSpan> {
    base::TimeSpan zeit;
    // A time must lie from zero up to, but not including, 24 hours. Otherwise adding it in
    // zusammen would move the result to another day.
    if (!Datumsleser::LiesZeit(t, format.get(), zeit).Erfolg() || zeit.Ticks() < 0 ||
        zeit.Ticks() >= base::TimeSpan::TicksPerDay)
      return std::nullopt;
    return zeit;
  };
  const std::string muster = Muster();
  // Pattern and order are worked out once, because datumLesen may run for many splits below.
  const std::string folge = Reihenfolge(muster, *format);
  const auto datumLesen = [&](std::string_view t) -> std::optional<base::DateTime> {
    base::DateTime datum;
    if (!Datumsleser::LiesDatumNachMuster(t, format.get(), std::string_view(folge), heute, datum).Erfolg())
      return std::nullopt;
    return datum;
  };
  const auto zusammen = [](base::DateTime tag, base::TimeSpan zeit) {
    // The day's own time is cut off before the new one is added, and the Kind comes from the day.
    // With Value as the day, typing 10:30 keeps its date and Kind.
    return base::DateTime(tag.Date().Ticks() + zeit.Ticks(), tag.Kind());
  };

  if (Format() == DateTimePickerFormat::Time) {
    const auto zeit = zeitLesen(text);
    if (!zeit)
      return std::nullopt;
    return zusammen(Value(), *zeit);
  }
  const Feldfolge felder = FolgeVon(muster);
  // Without time fields the whole text is read as a date, and nothing of Value is merged in.
  if (felder.zeit == 0)
    return datumLesen(text);
  // A custom pattern such as "HH:mm" lands here and acts like the Time format: the date of Value
  // stays.
  if (felder.datum == 0) {
    const auto zeit = zeitLesen(text);
    if (!zeit)
      return std::nullopt;
    return zusammen(Value(), *zeit);
  }
  // Datum und Zeit in einem Text: geteilt wird nur an einem Wortanfang, zuerst dort, wo das Muster
  // die Grenze hat, dann immer weiter davon weg.
  std::array<std::size_t, Datumsleser::kMaxTeile + 1> anfaenge{};
  const int woerter = Wortanfaenge(text, anfaenge);
  // Both halves need at least one word. This also catches the -1 for too many words.
  if (woerter < 2)
    return std::nullopt;
  // The pattern's first group tells how many words should stand before the split. For "dd.MM.yyyy
  // HH:mm" that is 3, so "12.3.2024 10:30" is cut at byte 10 into "12.3.2024 " and "10:30".
  const int soll = felder.zeitZuerst ? felder.zeit : felder.datum;
  for (int abstand = 0; abstand < woerter; ++abstand) {
    // At distance 0 both sides would be the same split, so it is tried once. With "dddd, d MMMM
    // yyyy HH:mm" and the typed "3 March 2024 10:30" the target is 4; if that split cannot be
    // read, 3 comes next and separates date and time correctly.
    for (int seite = 0; seite < (abstand == 0 ? 1 : 2); ++seite) {
      const int j = seite == 0 ? soll - abstand : soll + abstand;
      // Position 0 would leave the front half empty, and positions from woerter on have no
      // recorded start.
      if (j < 1 || j >= woerter)
        continue;
      const std::string_view vorn = text.substr(0, anfaenge[static_cast<std::size_t>(j)]);
      const std::string_view hinten = text.substr(anfaenge[static_cast<std::size_t>(j)]);
      const std::string_view datumsteil = felder.zeitZuerst ? hinten : vorn;
      const std::string_view zeitteil = felder.zeitZuerst ? vorn : hinten;
      const auto datum = datumLesen(datumsteil);
      if (!datum)
        continue;
      // The first split with two readable halves wins. An unreadable time does not end the search,
      // it moves on to the next split.
      if (const auto zeit = zeitLesen(zeitteil))
        return zusammen(*datum, *zeit);
    }
  }
  return std::nullopt;
}

bool DateTimePicker::LiesText(std::string_view text) {
  PruefeZugriff();
  // Blank text means the current time. It counts as read, and the property's coercion brings it
  // within MinDate and MaxDate.
  if (text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos) {
    VelmorObject::SetValue(ValueProperty, Jetzt());
    return true;
  }
  const std::optional<base::DateTime> neu = Lies(text);
  // This must be tested here, because the property would limit the date instead of refusing it,
  // and the user would get a day that was not typed.
  if (!neu || *neu < MinDate() || *neu > MaxDate())
    return false;
  VelmorObject::SetValue(ValueProperty, *neu);
  return true;
}

base::DateTime DateTimePicker::Jetzt() {
  // Only the widest limits are applied here; MinDate and MaxDate follow in the coercion of Value.
  return Halte(Ortszeit(), MinimumDateTime(), MaximumDateTime());
}

// ---- Anzeige und Änderungen ---------------------------------------------------------------------

void DateTimePicker::Melde(const Waehlerereignis<DateTimePicker&>& ereignis) {
  // A handler that changes the value raises the event again from within. After kMaxTiefe nested
  // calls further events are dropped, but the changes to the properties remain.
  if (tiefe_ >= kMaxTiefe)
    return;
  const base::Vorlaeufig wache(tiefe_, tiefe_ + 1);
  ereignis.Loese(*this);
}

void DateTimePicker::Anzeigen() {
  if (!feld_)
    return;
  // Each of the calls below may make the field report a change. FeldGeaendert ignores it while
  // still_ is raised, so an intermediate state of the field cannot overwrite Value.
  const base::Vorlaeufig wache(still_, still_ + 1);
  feld_->SetKalenderformat(SegmentFormat());
  feld_->SetMuster(Muster());
  feld_->SetMinimum(MinDate());
  feld_->SetMaximum(MaxDate());
  // The value comes last, when format, pattern and limits are already the new ones. It is written
  // only if the ticks differ, so a change that came from the field itself is not sent back to it.
  if (feld_->Wert().Ticks() != Value().Ticks())
    feld_->SetWert(Value());
}

void DateTimePicker::WertGeaendert() {
  // The field is brought up to date before the event, so a handler that reads Text already sees
  // the new value.
  Anzeigen();
  if (still_ == 0)
    Melde(wertGeaendert_);
}

void DateTimePicker::FeldGeaendert(Segmentfeld& feld) {
  // Besides changes caused by Anzeigen, this ignores a field that belonged to an earlier template.
  if (still_ > 0 || &feld != feld_.get())
    return;
  // If the coercion changes the value, WertGeaendert runs Anzeigen and the field receives the
  // corrected one.
  VelmorObject::SetValue(ValueProperty, feld.Wert());
}

void DateTimePicker::FormatGewechselt() {
  // The field must have its new segments first, since StelleKlappe reads them to decide which
  // parts the drop-down shows.
  Anzeigen();
  if (offen_)
    StelleKlappe();
  Melde(formatGeaendert_);
}

void DateTimePicker::CheckedGeaendert() {
  // The check box is only written when it differs, and with still_ raised, so its handler does not
  // set Checked again.
  if (haken_ && haken_->IsChecked() != std::optional<bool>(Checked())) {
    const base::Vorlaeufig wache(still_, still_ + 1);
    haken_->SetIsChecked(Checked());
  }
  Sperre();
  // A changed check mark is reported by the same event as a changed value.
  Melde(wertGeaendert_);
}

void DateTimePicker::UpDownGeaendert() {
  // The drop-down is closed before its button disappears, since Oeffne and Taste do nothing while
  // ShowUpDown is set.
  if (ShowUpDown() && offen_)
    Schliesse();
  TeileZeigen();
}

void DateTimePicker::Sperre() {
  // The check box is left out of the list below on purpose: if it were disabled together with the
  // field, the user could not set the mark again.
  const bool frei = IsEnabled() && (!ShowCheckBox() || Checked());
  for (UIElement* e : {static_cast<UIElement*>(feld_.get()), static_cast<UIElement*>(knopf_.get()),
                       static_cast<UIElement*>(hoch_.get()), static_cast<UIElement*>(runter_.get())})
    if (e)
      e->SetIsEnabled(frei);
}

void DateTimePicker::TeileZeigen() {
  if (haken_)
    haken_->SetVisibility(ShowCheckBox() ? Visibility::Visible : Visibility::Collapsed);
  if (knopf_)
    knopf_->SetVisibility(ShowUpDown() ? Visibility::Collapsed : Visibility::Visible);
  for (RepeatButton* b : {hoch_.get(), runter_.get()})
    if (b)
      b->SetVisibility(ShowUpDown() ? Visibility::Visible : Visibility::Collapsed);
  // Showing or hiding the check box can change whether the parts are enabled, so the lock is
  // worked out again here.
  Sperre();
  AutomationDaten().SetAktionen(ShowUpDown()
                                    ? AutomationAktionen::WertSetzen
                                    : AutomationAktionen::AufZuklappen | AutomationAktionen::WertSetzen);
}

// ---- Klappe -------------------------------------------------------------------------------------

Ref<Popup> DateTimePicker::Klappe(VorlagenKontext* k, Ref<Border> rahmen) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  const Ref<Control> besitzer = k->Besitzer();
  // The check protects the static_cast below, because a template of another control could also
  // call this method.
  if (!besitzer || !besitzer->TypVon().IstEin(KlassenTyp()))
    throw base::UngueltigeOperationFehler(kNurInVorlage);
  auto& picker = static_cast<DateTimePicker&>(*besitzer);
  auto klappe = Zeitklappe::Baue(k, &picker, std::move(rahmen), true);
  // A new template brings a new drop-down. The old one is detached so that it no longer calls the
  // picker, unless Baue returned the same object.
  if (picker.klappe_ && picker.klappe_ != klappe)
    picker.klappe_->Loese();
  picker.klappe_ = klappe;
  return klappe->Klappe();
}

void DateTimePicker::Oeffne() {
  PruefeZugriff();
  // A request in one of these states is ignored without an error, and no event is raised.
  if (offen_ || ShowUpDown() || !IsEnabled() || (ShowCheckBox() && !Checked()))
    return;
  // The state is set before the drop-down opens. If there is no template yet, the picker counts as
  // open and OnApplyTemplate opens the drop-down later.
  offen_ = true;
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, true);
  OeffneKlappe();
  // Opening can lead straight to closing through ZeitklappeZu. The opened event is then left out,
  // so it cannot follow the closed event.
  if (offen_)
    Melde(aufgeklappt_);
}

void DateTimePicker::OeffneKlappe() {
  if (!klappe_ || klappe_->Geloest())
    return;
  // The parts have to be chosen before measuring, because the width of the drop-down depends on
  // whether calendar and wheels are shown.
  StelleKlappe();
  double versatz = 0;
  if (DropDownAlign() == LeftRightAlignment::Right) {
    const Ref<Border>& rahmen = klappe_->Rahmen();
    rahmen->Measure(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    // Before the first layout the width is 0, so a set Width serves instead; isfinite excludes an
    // unset one.
    double breite = Endlage().Width;
    if (breite <= 0 && std::isfinite(Width()))
      breite = Width();
    // A picker 300 wide with a drop-down 240 wide gives an offset of 60, which aligns the right
    // edges. A wider drop-down gets 0 and starts at the left edge.
    versatz = std::max(0.0, breite - rahmen->Bedarf().Width);
  }
  klappe_->Klappe()->SetHorizontalOffset(versatz);
  klappe_->Oeffne(true, Value().Date(), Value().TimeOfDay());
}

void DateTimePicker::StelleKlappe() {
  if (!klappe_ || !feld_)
    return;
  // The flags come from the segments in the field, not from the pattern text. With hour, minute
  // and second segments, zeit and sekunden are set but datum is not, so the drop-down shows only
  // the wheels.
  bool datum = false, zeit = false, zwoelf = false, sekunden = false;
  for (int i = 0; i < feld_->SegmentAnzahl(); ++i) {
    switch (feld_->SegmentAn(i).Art) {
      case Segmentart::Stunde:
      case Segmentart::Minute:
        zeit = true;
        break;
      case Segmentart::Stunde12:
      case Segmentart::Tageszeit:
        zeit = zwoelf = true;
        break;
      case Segmentart::Sekunde:
        zeit = sekunden = true;
        break;
      case Segmentart::Tag:
      case Segmentart::Monat:
      case Segmentart::Monatsname:
      case Segmentart::JahrKurz:
      case Segmentart::JahrLang:
        datum = true;
        break;
      default:
        break;
    }
  }
  klappe_->Teile(datum, zeit);
  const KalenderformatRef f = SegmentFormat();
  // SegmentFormat may return a format without these texts when the pattern has no t, so the wheels
  // get AM and PM as labels.
  klappe_->Stelle(zwoelf, sekunden, 1, f->Vormittag().empty() ? std::string("AM") : f->Vormittag(),
                  f->Nachmittag().empty() ? std::string("PM") : f->Nachmittag());
  if (Calendar* kalender = klappe_->Kalender()) {
    kalender->SetKalenderformat(KalenderformatWert());
    // The calendar works with whole days, so the day of MinDate itself stays selectable. A time
    // before MinDate on that day is corrected later by the coercion of Value.
    kalender->SetDisplayDateStart(MinDate().Date());
    kalender->SetDisplayDateEnd(MaxDate().Date());
  }
}

void DateTimePicker::Schliesse() {
  PruefeZugriff();
  if (!offen_)
    return;
  // Closing the drop-down may call ZeitklappeZu and thereby Zu. The second look at offen_ makes
  // sure the closing steps run here only if that did not happen, and not twice.
  if (klappe_)
    klappe_->Schliesse();
  if (offen_)
    Zu();
}

void DateTimePicker::Zu() {
  // The flag falls first, so calls that come back in through the focus change or the event find
  // the picker closed.
  offen_ = false;
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, false);
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  UIElement* fokus = v ? v->Fokus() : nullptr;
  // Focus returns to the field only if nobody has it or it lies inside the drop-down. If the user
  // has clicked another control, it stays there.
  if (!fokus || (klappe_ && LiegtIn(fokus, klappe_->Rahmen().get()))) {
    // If there is no field or it does not accept focus, the wish is remembered and met by the next
    // OnApplyTemplate.
    if (!feld_ || !feld_->Focus())
      fokusNachVorlage_ = true;
  }
  Melde(zugeklappt_);
}

void DateTimePicker::ZeitklappeZu() {
  // The drop-down reports its closing here. The test keeps a closing already handled from being
  // announced again.
  if (offen_)
    Zu();
}

void DateTimePicker::ZeitUebernommen(bool hatDatum, base::DateTime datum, base::TimeSpan zeit) {
  if (!klappe_)
    return;
  // A part that is not shown keeps its share of Value. With Value at 3 May 14:30 and only the
  // calendar visible, choosing 10 May gives 10 May 14:30.
  const D tag = klappe_->ZeigtKalender() && hatDatum ? datum.Date() : Value().Date();
  const base::TimeSpan uhr = klappe_->ZeigtZeit() ? zeit : Value().TimeOfDay();
  VelmorObject::SetValue(ValueProperty, D(tag.Ticks() + uhr.Ticks(), Value().Kind()));
}

// ---- Eingabe ------------------------------------------------------------------------------------

void DateTimePicker::Taste(KeyEventArgs& e) {
  // With up and down buttons there is no drop-down, so the keys pass on untouched.
  if (e.Handled || ShowUpDown())
    return;
  // The bit is tested on its own, so Alt counts even when further modifiers are held.
  const bool alt =
      (static_cast<std::uint8_t>(e.Modifikatoren) & static_cast<std::uint8_t>(ModifierKeys::Alt)) != 0;
  if (e.Key == Key::F4 || (alt && (e.Key == Key::Up || e.Key == Key::Down))) {
    if (offen_)
      Schliesse();
    else
      Oeffne();
    // The key is used up even if Oeffne refused, for example because the check mark is missing.
    e.Handled = true;
  }
}

void DateTimePicker::Fokus(RoutedEventArgs& e, bool bekommen) {
  // Focus events of the button or check box also arrive here. Comparing the source makes
  // SegmentFokus stand for the field alone.
  if (feld_ && e.Source.get() == static_cast<const VelmorObject*>(feld_.get()))
    VelmorObject::SetValue(SegmentFokusPropertyKey, bekommen);
}

void DateTimePicker::Drehe(int schritt) {
  if (!feld_)
    return;
  // Turning acts on the field's current segment, so the field gets the focus first if it does not
  // have it yet.
  if (!feld_->HatTastaturfokus())
    feld_->Focus();
  feld_->Drehe(schritt);
}

// ---- Vorlage ------------------------------------------------------------------------------------

void DateTimePicker::OnApplyTemplate() {
  // The old parts are released before the members are overwritten. Otherwise buttons of a replaced
  // template could still operate the picker.
  if (knopf_)
    knopf_->RemoveHandler(ButtonBase::ClickEvent, klick_);
  if (hoch_)
    hoch_->RemoveHandler(ButtonBase::ClickEvent, klickHoch_);
  if (runter_)
    runter_->RemoveHandler(ButtonBase::ClickEvent, klickRunter_);
  if (haken_) {
    haken_->RemoveHandler(ToggleButton::CheckedEvent, hakenAn_);
    haken_->RemoveHandler(ToggleButton::UncheckedEvent, hakenAus_);
  }
  feldAbo_ = {};
  // The remembered focus wish is taken and cleared in one step, so it is met at most once.
  const bool fokus = std::exchange(fokusNachVorlage_, false);

  feld_ = GetTemplateChild<Segmentfeld>(kSegmente, true);
  knopf_ = GetTemplateChild<Button>(kKnopf);
  hoch_ = GetTemplateChild<RepeatButton>(kHoch);
  runter_ = GetTemplateChild<RepeatButton>(kRunter);
  haken_ = GetTemplateChild<CheckBox>(kHaken);

  // The handlers are stored in the picker itself. A strong pointer in them would keep it alive for
  // ever.
  const std::weak_ptr<VelmorObject> schwach = weak_from_this();
  // The handlers are created once and reused for every template, so removal above uses the same
  // objects that were added.
  if (!klick_) {
    klick_ = RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
      if (auto p = schwach.lock())
        Dtp(*p).IstOffen() ? Dtp(*p).Schliesse() : Dtp(*p).Oeffne();
    });
    klickHoch_ = RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
      if (auto p = schwach.lock())
        Dtp(*p).Drehe(+1);
    });
    klickRunter_ = RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
      if (auto p = schwach.lock())
        Dtp(*p).Drehe(-1);
    });
    const auto haken = [schwach](VelmorObject& s, RoutedEventArgs&) {
      auto p = schwach.lock();
      // Ignored are a picker that is gone, a change the picker is making itself, and a check box
      // from an earlier template.
      if (!p || Dtp(*p).still_ > 0 || &s != static_cast<VelmorObject*>(Dtp(*p).haken_.get()))
        return;
      // An undetermined check mark counts as not set.
      Dtp(*p).SetChecked(Dtp(*p).haken_->IsChecked().value_or(false));
    };
    hakenAn_ = RoutedEventHandler<RoutedEventArgs>(haken);
    hakenAus_ = RoutedEventHandler<RoutedEventArgs>(haken);
  }
  if (knopf_) {
    knopf_->AddHandler(ButtonBase::ClickEvent, klick_);
    knopf_->AutomationDaten().SetzeZustand(AutomationZustand::HatPopup, true);
    knopf_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::KalenderOeffnen)));
  }
  if (hoch_) {
    hoch_->AddHandler(ButtonBase::ClickEvent, klickHoch_);
    hoch_->AutomationDaten().SetName("+");
  }
  if (runter_) {
    runter_->AddHandler(ButtonBase::ClickEvent, klickRunter_);
    runter_->AutomationDaten().SetName("\u2212");
  }
  if (haken_) {
    {
      // The mark is carried over before the handlers are attached, and with still_ raised, so
      // applying a template does not change Checked.
      const base::Vorlaeufig wache(still_, still_ + 1);
      haken_->SetIsChecked(Checked());
    }
    haken_->AutomationDaten().SetName(AutomationDaten().Name());
    haken_->AddHandler(ToggleButton::CheckedEvent, hakenAn_);
    haken_->AddHandler(ToggleButton::UncheckedEvent, hakenAus_);
  }
  if (feld_) {
    feldAbo_ = feld_->WertGeaendert().Abonniere([schwach](Segmentfeld& f) {
      if (auto p = schwach.lock())
        Dtp(*p).FeldGeaendert(f);
    });
    Anzeigen();
    if (fokus)
      feld_->Focus();
  }
  // This runs after all parts have been fetched, so visibility and lock reach the new ones as
  // well.
  TeileZeigen();
  // A picker opened before its template arrived, or during a template change, shows its drop-down
  // now.
  if (offen_)
    OeffneKlappe();
}

ControlTemplateRef DateTimePicker::StandardVorlage() const {
  // The template object is created once and shared by all pickers; the function inside it builds
  // new elements for the picker it is applied to.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<DateTimePicker>([](DateTimePicker&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        auto leiste = Neu<DockPanel>();
        auto haken = k.Teil(kHaken, Neu<CheckBox>());
        haken->AutomationDaten().SetRolle(AutomationRolle::Kontrollkaestchen);
        haken->SetVerticalAlignment(VerticalAlignment::Center);
        haken->SetMargin(Thickness{4, 0, 0, 0});
        DockPanel::SetDock(haken.get(), Dock::Left);
        leiste->FuegeHinzu(haken);
        auto knopf = k.Teil(kKnopf, Neu<Button>());
        // The button takes no focus, so a click on it does not pull the focus out of the segment
        // field. The same holds for the two repeat buttons below.
        knopf->VelmorObject::SetValue(UIElement::FocusableProperty, false);
        knopf->SetWidth(28);
        DockPanel::SetDock(knopf.get(), Dock::Right);
        auto bild = Neu<PathIcon>();
        bild->SetData(Symbole::Kalender());
        bild->SetWidth(16);
        bild->SetHeight(16);
        knopf->SetContent(bild);
        leiste->FuegeHinzu(knopf);
        // Both buttons dock to the right in the order they are added, so the down button sits
        // further right and the up button to its left.
        for (const auto& [name, zeichen] : {std::pair{kRunter, "▼"}, std::pair{kHoch, "▲"}}) {
          auto b = k.Teil(name, Neu<RepeatButton>());
          b->SetContent(std::string(zeichen));
          b->VelmorObject::SetValue(UIElement::FocusableProperty, false);
          b->SetWidth(22);
          DockPanel::SetDock(b.get(), Dock::Right);
          leiste->FuegeHinzu(b);
        }
        auto feld = k.Teil(kSegmente, Neu<Segmentfeld>());
        feld->SetVerticalAlignment(VerticalAlignment::Center);
        feld->SetMargin(Thickness{6, 0, 6, 0});
        leiste->FuegeHinzu(feld);
        // Klappe also stores the drop-down in the picker, so by the time OnApplyTemplate runs,
        // OeffneKlappe can already use it.
        leiste->FuegeHinzu(DateTimePicker::Klappe(&k, nullptr));
        rahmen->SetChild(leiste);
        return rahmen;
      });
  return vorlage;
}

Ref<AutomationPeer> DateTimePicker::OnCreateAutomationPeer() {
  if (const auto& haken = PeerHaken())
    return haken(*this);
  return Control::OnCreateAutomationPeer();
}

}  // namespace velmor::ui
