// Der Datumswähler: Eigenschaften mit ihrem Koerzieren, Lesen und Zeigen des Texts, Fehler als
// Daten, die Klappe mit ihrem Kalender, Tasten, Fokus und die Standardvorlage.

#include "ui/controls/pickers/DatePicker.h"

#include <algorithm>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "base/Vorlaeufig.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/calendar/Datumsleser.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderraster.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Popup.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Validation.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

namespace {

DatePicker& Dp(VelmorObject& o) {
  return static_cast<DatePicker&>(o);
}

// Cuts off the time of day and keeps an empty value empty, so limits and selection are compared as
// whole days.
std::optional<base::DateTime> Tagteil(const std::optional<base::DateTime>& w) {
  if (!w)
    return std::nullopt;
  return w->Date();
}

// Two empty values count as equal. The ticks are read only once both sides are known to hold a
// value.
bool Gleich(const std::optional<base::DateTime>& a, const std::optional<base::DateTime>& b) {
  return a.has_value() == b.has_value() && (!a || a->Ticks() == b->Ticks());
}

// Empty text counts as blank too, because the search then finds nothing and returns npos.
bool NurLeerraum(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// No date gives an empty list rather than a null pointer, so handlers of SelectedDateChanged can
// walk it without a check.
std::shared_ptr<const Objektliste> Tagesliste(const std::optional<base::DateTime>& tag) {
  auto liste = std::make_shared<Objektliste>();
  if (tag)
    liste->push_back(Neu<Kalendertag>(*tag));
  return liste;
}

}  // namespace

// An exception_ptr gives no access to its content, so it is rethrown and caught again to reach
// what(). Anything not derived from std::exception yields an empty message.
std::string DatePickerDateValidationErrorEventArgs::Meldung() const {
  if (!Exception)
    return {};
  try {
    std::rethrow_exception(Exception);
  } catch (const std::exception& f) {
    return f.what();
  } catch (...) {
    return {};
  }
}

// Einrichten calls KlassenTyp() again, so it must not run before t has been constructed.
const Typ& DatePicker::KlassenTyp() {
  static const Typ t("DatePicker", &Control::KlassenTyp(), &DatePicker::Einrichten);
  return t;
}

// Returned by reference so that other code can install a builder. OnCreateAutomationPeer falls
// back to the base class while it is empty.
DatePicker::Peerbauer& DatePicker::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// The handlers and bindings of this class use events and properties of these four types, so they
// are set up before anything is registered here.
void DatePicker::Einrichten() {
  Calendar::KlassenTyp().StelleInitialisiert();
  ToolTipService::KlassenTyp().StelleInitialisiert();
  TextBox::KlassenTyp().StelleInitialisiert();
  Button::KlassenTyp().StelleInitialisiert();
  const Typ* typ = &KlassenTyp();
  using C = DatePicker;
  using D = base::DateTime;
  using OD = std::optional<base::DateTime>;

  // A blocked day coerces back to the current value, so a write through the property system leaves
  // the selection as it was, whereas SetSelectedDate throws. Other values lose their time of day.
  SelectedDateProperty = VelmorProperty<>::Register<C, OD>(
      "SelectedDate", PropertyMetadata<OD>{.Changed = [](VelmorObject& o, const OD& alt,
                                                         const OD& neu) { Dp(o).DatumGeaendert(alt, neu); },
                                           .Coerce =
                                               [](VelmorObject& o, const OD& w) {
                                                 if (w && Dp(o).sperren_.Contains(w->Date()))
                                                   return o.GetValue(SelectedDateProperty);
                                                 return Tagteil(w);
                                               }});
  // Zero ticks stand for "not set" and pass through untouched, so that DisplayDate() can put today
  // in their place. Any other value is coerced against the two limits.
  DisplayDateProperty = VelmorProperty<>::Register<C, D>(
      "DisplayDate", PropertyMetadata<D>{.Coerce = [](VelmorObject& o, const D& w) {
        if (w.Ticks() == 0)
          return w;
        return Kalenderregeln::KoerziereAnzeige(w, Tagteil(Dp(o).DisplayDateStart()),
                                                Tagteil(Dp(o).DisplayDateEnd()));
      }});
  // Coercion of both limits takes the selected date into account, which is why DatumGeaendert runs
  // Koerziere() again after a new selection.
  DisplayDateStartProperty = VelmorProperty<>::Register<C, OD>(
      "DisplayDateStart",
      PropertyMetadata<OD>{.Changed = [](VelmorObject& o, const OD&, const OD&) { Dp(o).Koerziere(); },
                           .Coerce =
                               [](VelmorObject& o, const OD& w) {
                                 return Kalenderregeln::KoerziereStart(Tagteil(w), Dp(o).SelectedDate());
                               }});
  DisplayDateEndProperty = VelmorProperty<>::Register<C, OD>(
      "DisplayDateEnd",
      PropertyMetadata<OD>{.Changed = [](VelmorObject& o, const OD&, const OD&) { Dp(o).Koerziere(); },
                           .Coerce =
                               [](VelmorObject& o, const OD& w) {
                                 return Kalenderregeln::KoerziereEnde(Tagteil(w), Dp(o).DisplayDateStart(),
                                                                      Dp(o).SelectedDate());
                               }});
  // A disabled picker coerces "open" to false. Since coercion runs on a write, NachDemBau also
  // triggers it when IsEnabled changes.
  IsDropDownOpenProperty = VelmorProperty<>::Register<C, bool>(
      "IsDropDownOpen",
      PropertyMetadata<bool>{
          .Changed = [](VelmorObject& o, const bool&, const bool& neu) { Dp(o).OffenGeaendert(neu); },
          .Coerce = [](VelmorObject& o, const bool& w) { return w && Dp(o).IsEnabled(); }});
  IsTodayHighlightedProperty =
      VelmorProperty<>::Register<C, bool>("IsTodayHighlighted", PropertyMetadata<bool>{.DefaultValue = true});
  // Empty is valid and means that the weekday comes from the format, see FirstDayOfWeek(). A set
  // value must lie between 0 and 6.
  FirstDayOfWeekProperty = VelmorProperty<>::Register<C, std::optional<DayOfWeek>>(
      "FirstDayOfWeek",
      PropertyMetadata<std::optional<DayOfWeek>>{.Validate = [](const std::optional<DayOfWeek>& w) {
        return !w || (static_cast<std::int32_t>(*w) >= 0 && static_cast<std::int32_t>(*w) <= 6);
      }});
  // Shared by the three properties that decide how the date is written out.
  const auto format = [](VelmorObject& o) { Dp(o).FormatGeaendert(); };
  SelectedDateFormatProperty = VelmorProperty<>::Register<C, DatePickerFormat>(
      "SelectedDateFormat",
      PropertyMetadata<DatePickerFormat>{
          .DefaultValue = DatePickerFormat::Short,
          .Changed = [format](VelmorObject& o, const DatePickerFormat&,
                              const DatePickerFormat&) { format(o); },
          .Validate = [](const DatePickerFormat& w) { return static_cast<std::uint8_t>(w) <= 2; }});
  CustomDateFormatProperty = VelmorProperty<>::Register<C, std::string>(
      "CustomDateFormat",
      PropertyMetadata<std::string>{
          .Changed = [format](VelmorObject& o, const std::string&, const std::string&) { format(o); }});
  PlaceholderTextProperty = VelmorProperty<>::Register<C, std::string>(
      "PlaceholderText",
      PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const std::string&, const std::string&) {
        Dp(o).AktualisierePlatzhalter();
      }});
  TextProperty = VelmorProperty<>::Register<C, std::string>(
      "Text", PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const std::string&,
                                                          const std::string&) { Dp(o).TextGeaendert(); }});
  KalenderformatProperty = VelmorProperty<>::Register<C, KalenderformatRef>(
      "Kalenderformat",
      PropertyMetadata<KalenderformatRef>{.Changed = [format](VelmorObject& o, const KalenderformatRef&,
                                                              const KalenderformatRef&) { format(o); }});
  IstGesperrtProperty = VelmorProperty<>::Register<C, SperrprueferRef>("IstGesperrt");
  // Only the holder of the key can write, while templates bind to the public property. The
  // placeholder in the standard template depends on this one.
  TextfeldFokusPropertyKey = VelmorProperty<>::RegisterReadOnly<C, bool>("TextfeldFokus");
  TextfeldFokusProperty = TextfeldFokusPropertyKey->Property;
  PlatzhalterAnzeigePropertyKey = VelmorProperty<>::RegisterReadOnly<C, std::string>("PlatzhalterAnzeige");
  PlatzhalterAnzeigeProperty = PlatzhalterAnzeigePropertyKey->Property;

  SelectedDateChangedEvent =
      EventManager::Register<SelectionChangedEventArgs>("SelectedDateChanged", RoutingStrategy::Bubble, typ);

  // The picker itself takes no focus; the text field inside it does.
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  EventManager::RegisterClassHandler(
      typ, UIElement::PreviewKeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Dp(s).Taste(e); }));
  EventManager::RegisterClassHandler(
      typ, UIElement::GotFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) { Dp(s).Fokus(e, true); }),
      true);
  EventManager::RegisterClassHandler(
      typ, UIElement::LostFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) { Dp(s).Fokus(e, false); }),
      true);
  EventManager::RegisterClassHandler(
      typ, TextBoxBase::TextChangedEvent,
      RoutedEventHandler<RoutedEventArgs>(
          [](VelmorObject& s, RoutedEventArgs& e) { Dp(s).TextfeldGeaendert(e); }),
      true);
}

DatePicker::DatePicker() {
  AutomationDaten().SetRolle(AutomationRolle::Datumsfeld);
  AutomationDaten().SetAktionen(AutomationAktionen::AufZuklappen | AutomationAktionen::WertSetzen);
}

// klappe_ is shared and was built with a raw pointer to this picker, so it is released while the
// picker still exists.
DatePicker::~DatePicker() {
  if (klappe_)
    klappe_->Loese();
}

// This work needs shared_from_this(), which does not function inside the constructor.
void DatePicker::NachDemBau() {
  Control::NachDemBau();
  auto selbst = std::static_pointer_cast<DatePicker>(shared_from_this());
  // The aliasing constructor shares ownership with selbst but points to the IKalenderBesitzer
  // base.
  sperren_.Besitzer().Anmelden(
      std::shared_ptr<IKalenderBesitzer>(selbst, static_cast<IKalenderBesitzer*>(this)));
  // Without this an open popup would stay open after the picker is disabled.
  freiAbo_ = Abonniere(IsEnabledProperty, [](VelmorObject& o, const bool&, const bool&) {
    o.CoerceValue(IsDropDownOpenProperty);
  });
  Kalenderformat::BeiAktuellGeaendert<DatePicker>(selbst, [](DatePicker& p) { p.SprachFormatGeaendert(); });
  AktualisierePlatzhalter();
}

// ---- Eigenschaften ------------------------------------------------------------------------------

void DatePicker::SetSelectedDate(std::optional<base::DateTime> w) {
  PruefeZugriff();
  // Refuses before anything has changed. The coercion alone would keep the old date silently and
  // the caller would not notice.
  if (w && sperren_.Contains(w->Date()))
    throw base::ArgumentBereichFehler(kGesperrt, "value", base::Druckform(*w));
  const std::optional<base::DateTime> alt = SelectedDate();
  SetValue(SelectedDateProperty, w);
  // If the value stayed the same, DatumGeaendert has not run. With 5 March selected and "abc"
  // rejected in the field, setting 5 March again must still remove the error and restore the date
  // text, so it is done here.
  if (Gleich(alt, SelectedDate())) {
    LoescheFehler();
    ZeigeDatum(SelectedDate());
  }
}

// Today is looked up on each read and not stored, so an unset display date moves on with the
// calendar.
base::DateTime DatePicker::DisplayDate() const {
  const base::DateTime w = GetValue(DisplayDateProperty);
  return w.Ticks() == 0 ? Kalenderdienst::Heute() : w;
}

int DatePicker::FirstDayOfWeek() const {
  if (const auto w = GetValue(FirstDayOfWeekProperty))
    return static_cast<int>(*w);
  return Format().ErsterWochentag();
}

// The pointer is built with an empty owner and does not keep vorlage alive. The caller must ensure
// that it outlives its use by this picker and the bound calendar.
void DatePicker::SetKalenderformat(const Kalenderformat& vorlage) {
  SetKalenderformat(KalenderformatRef(std::shared_ptr<void>(), &vorlage));
}

// An empty function is stored as a null pointer, so "no check" has one form in the property.
void DatePicker::SetIstGesperrt(Sperrpruefer w) {
  SetValue(IstGesperrtProperty, w ? std::make_shared<const Sperrpruefer>(std::move(w)) : SperrprueferRef());
}

const Kalenderformat& DatePicker::Format() const {
  if (const KalenderformatRef f = KalenderformatWert())
    return *f;
  return Kalenderformat::Aktuell();
}

// The order matters: the end is coerced against the start, and the displayed date against both.
void DatePicker::Koerziere() {
  CoerceValue(DisplayDateStartProperty);
  CoerceValue(DisplayDateEndProperty);
  CoerceValue(DisplayDateProperty);
}

// Limits come first, because the popup is then moved to a DisplayDate() that already respects
// them. The event is raised last, so handlers find text, error state and popup up to date.
void DatePicker::DatumGeaendert(std::optional<base::DateTime> alt, std::optional<base::DateTime> neu) {
  Koerziere();
  LoescheFehler();
  ZeigeDatum(neu);
  if (IsDropDownOpen() && klappe_)
    klappe_->Folge(DisplayDate(), neu.has_value(), neu.value_or(base::DateTime()));
  SelectionChangedEventArgs e(SelectedDateChangedEvent, Tagesliste(neu), Tagesliste(alt));
  RaiseEvent(&e);
}

// Custom with an empty pattern leaves the switch and ends at the short date, just like Short.
std::string DatePicker::AnzeigeMuster() const {
  const Kalenderformat& f = Format();
  switch (SelectedDateFormat()) {
    case DatePickerFormat::Long:
      return f.LangesDatum();
    case DatePickerFormat::Custom:
      if (std::string eigen = CustomDateFormat(); !eigen.empty())
        return eigen;
      break;
    default:
      break;
  }
  return f.KurzesDatum();
}

// While an error is shown the field holds the rejected text. Writing the selected date over it
// would take away what the user still wants to correct.
void DatePicker::FormatGeaendert() {
  if (!Validation::HasError(this))
    ZeigeDatum(SelectedDate());
  AktualisierePlatzhalter();
}

// With a format of its own the date text does not depend on the language, so only the placeholder
// and the button name are renewed.
void DatePicker::SprachFormatGeaendert() {
  try {
    if (KalenderformatWert())
      AktualisierePlatzhalter();
    else
      FormatGeaendert();
  } catch (const base::UngueltigeOperationFehler&) {
    // Ein Sprachwechsel darf am Wähler nicht scheitern.
  }
}

// The button name is renewed here as well, because a language change passes through this method
// and both texts come from Standardtexte.
void DatePicker::AktualisierePlatzhalter() {
  std::string text = PlaceholderText();
  if (text.empty())
    text = std::string(Standardtexte::Text(Standardtext::DatumWaehlen));
  SetValue(PlatzhalterAnzeigePropertyKey, text);
  if (knopf_)
    knopf_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::KalenderOeffnen)));
}

bool DatePicker::PlatzhalterSichtbar() const {
  return Text().empty() && !TextfeldFokus();
}

// ---- Text ---------------------------------------------------------------------------------------

bool DatePicker::VomTextfeld(const RoutedEventArgs& e) const {
  // Events from other controls inside the picker arrive at the same handlers, so the source is
  // compared by identity with the current text field.
  return textfeld_ && e.Source.get() == static_cast<const VelmorObject*>(textfeld_.get());
}

// Typing only carries the text over into the Text property. The raised counter stops TextGeaendert
// from parsing half a date at each keystroke; the text then differs from letzterText_, and that
// difference lets Enter, loss of focus or opening the popup call Uebernimm. A counter above zero
// on entry means the picker itself wrote to the field.
void DatePicker::TextfeldGeaendert(RoutedEventArgs& e) {
  if (!VomTextfeld(e) || gleichlauf_ > 0)
    return;
  const base::Vorlaeufig wache(gleichlauf_, gleichlauf_ + 1);
  SetText(textfeld_->Text());
}

// Reached with the counter at zero when Text is set from outside. Such text is copied to the field
// and parsed at once, unlike typed text.
void DatePicker::TextGeaendert() {
  if (gleichlauf_ > 0)
    return;
  {
    // The guard ends with this block, before Uebernimm. A SelectedDateChanged handler that sets
    // Text again must find the counter at zero, or its text would not be parsed.
    const base::Vorlaeufig wache(gleichlauf_, gleichlauf_ + 1);
    if (textfeld_ && textfeld_->Text() != Text())
      textfeld_->SetText(Text());
  }
  Uebernimm();
}

// Writes property and field under one guard, so neither change is taken for input and parsed.
void DatePicker::SetzeText(const std::string& text) {
  const base::Vorlaeufig wache(gleichlauf_, gleichlauf_ + 1);
  SetText(text);
  if (textfeld_ && textfeld_->Text() != text)
    textfeld_->SetText(text);
}

void DatePicker::ZeigeDatum(std::optional<base::DateTime> datum) {
  std::string text;
  if (datum)
    text = Format().Formatiere(*datum, AnzeigeMuster(), true);
  // Remembered before it is written, so the picker's own text never looks like pending input.
  letzterText_ = text;
  SetzeText(text);
}

// Both limits are inclusive: with a start of 5 March, the 5th passes and the 4th is Ausserhalb.
// The limits are tested first, so a day that is both outside and blocked is reported as outside.
// The caller's own check runs last.
DatePicker::Pruefung DatePicker::Pruefe(base::DateTime datum) {
  const base::DateTime tag = datum.Date();
  if (const auto start = DisplayDateStart(); start && tag < start->Date())
    return Pruefung::Ausserhalb;
  if (const auto ende = DisplayDateEnd(); ende && tag > ende->Date())
    return Pruefung::Ausserhalb;
  if (sperren_.Contains(tag))
    return Pruefung::Gesperrt;
  if (const SperrprueferRef p = GetValue(IstGesperrtProperty); p && *p) {
    try {
      if ((*p)(tag))
        return Pruefung::Gesperrt;
    } catch (...) {
      // If the error is reported as dealt with, the day counts as free; otherwise the exception
      // goes on to the caller.
      if (!MeldeWaehlerfehler(std::current_exception()))
        throw;
    }
  }
  return Pruefung::Frei;
}

// Parses Text and either selects the date or records an error. A rejected text leaves both the
// selection and the typed text unchanged.
void DatePicker::Uebernimm() {
  PruefeZugriff();
  // Handlers of the events raised below may set Text and so come back here. The depth limit ends
  // such a chain.
  if (lesetiefe_ >= kMaxLesetiefe)
    return;
  const base::Vorlaeufig wache(lesetiefe_, lesetiefe_ + 1);
  const std::string text = Text();
  // Set before parsing, so a rejected text is not parsed again on loss of focus. Enter still
  // retries it, because Taste also looks at the error.
  letzterText_ = text;
  // Blank text is no error but clears the selection. The field is emptied explicitly, since with
  // no date selected before there is no change to do it.
  if (NurLeerraum(text)) {
    LoescheFehler();
    ZeigeDatum(std::nullopt);
    SetValue(SelectedDateProperty, std::optional<base::DateTime>());
    return;
  }
  const Kalenderformat& f = Format();
  // Owns the pattern, because the string_view passed to the reader needs storage that lives
  // through the call.
  std::optional<std::string> reihenfolge;
  if (SelectedDateFormat() == DatePickerFormat::Custom && !CustomDateFormat().empty())
    reihenfolge = CustomDateFormat();
  base::DateTime datum;
  const Leseergebnis r = Datumsleser::LiesDatumNachMuster(
      text, &f, reihenfolge ? std::optional<std::string_view>(*reihenfolge) : std::nullopt,
      Kalenderdienst::Heute(), datum);
  if (!r.Erfolg()) {
    // Long input is shortened for the message. The ellipsis is added only if something was really
    // cut off.
    std::string kurz(base::SchneideUtf16(text, kKurztext));
    if (kurz.size() < text.size())
      kurz += "…";
    const std::string meldung = "„" + kurz + "“ ist kein Datum (Stelle " + std::to_string(r.Stelle) + ").";
    Fehler(std::string(r.Text()), std::make_exception_ptr(base::FormatFehler(meldung)), text);
    return;
  }
  switch (Pruefe(datum)) {
    case Pruefung::Ausserhalb:
      Fehler(std::string(Standardtexte::Text(Standardtext::DatumAusserhalb)),
             std::make_exception_ptr(base::ArgumentBereichFehler(kAusserhalb, "text", text)), text);
      return;
    case Pruefung::Gesperrt:
      Fehler(std::string(Standardtexte::Text(Standardtext::DatumGesperrt)),
             std::make_exception_ptr(base::ArgumentBereichFehler(kDatumGesperrt, "text", text)), text);
      return;
    case Pruefung::Frei:
      break;
  }
  LoescheFehler();
  // Shown before the value is set: if the user typed the already selected day in another notation,
  // no change follows, yet the field should still get the standard form.
  ZeigeDatum(datum);
  SetValue(SelectedDateProperty, std::optional<base::DateTime>(datum));
}

void DatePicker::Fehler(const std::string& meldung, std::exception_ptr fehler, const std::string& text) {
  Validation::Setze(this, meldung);
  if (textfeld_)
    Validation::Setze(textfeld_.get(), meldung);
  // The previous tooltip is saved only at the first of several errors. At the second, the property
  // already holds an error message, which would otherwise be restored as the user's own tip.
  if (!fehler_) {
    hinweisLokal_ = TryReadLocalValue(ToolTipService::ToolTipProperty, alterHinweis_);
    if (!hinweisLokal_)
      alterHinweis_ = nullptr;
  }
  fehler_ = true;
  ToolTipService::SetToolTip(this, meldung);
  // Raised last, so handlers already see the error and the tooltip in place.
  DatePickerDateValidationErrorEventArgs e(std::move(fehler), text);
  pruefFehler_.Loese(*this, e);
}

void DatePicker::LoescheFehler() {
  if (fehler_) {
    fehler_ = false;
    // A tip that was set locally is put back. Otherwise the local value is cleared, so that one
    // from a style or default can apply again.
    if (hinweisLokal_)
      ToolTipService::SetToolTip(this, alterHinweis_);
    else
      ClearValue(ToolTipService::ToolTipProperty);
    alterHinweis_ = nullptr;
    hinweisLokal_ = false;
  }
  // Asks Validation itself and not fehler_, so an error that got there by another way than
  // Fehler() is removed too.
  if (Validation::HasError(this))
    Validation::Setze(this, std::nullopt);
  if (textfeld_ && Validation::HasError(textfeld_.get()))
    Validation::Setze(textfeld_.get(), std::nullopt);
}

// ---- Klappe -------------------------------------------------------------------------------------

Ref<Popup> DatePicker::Klappe(VorlagenKontext* k, Ref<Border> rahmen) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  const Ref<Control> besitzer = k->Besitzer();
  // This check backs the unchecked cast to DatePicker below.
  if (!besitzer || !besitzer->TypVon().IstEin(KlassenTyp()))
    throw base::UngueltigeOperationFehler(kNurInVorlage);
  auto& picker = static_cast<DatePicker&>(*besitzer);
  auto klappe = Kalenderklappe::Baue(k, &picker, std::move(rahmen));
  // Binde takes an owning reference, while Kalender() gives access without one, so it is obtained
  // from the object.
  const Ref<Calendar> kalender = std::static_pointer_cast<Calendar>(klappe->Kalender()->shared_from_this());
  k->Binde(kalender, Calendar::DisplayDateStartProperty, DisplayDateStartProperty);
  k->Binde(kalender, Calendar::DisplayDateEndProperty, DisplayDateEndProperty);
  k->Binde(kalender, Calendar::FirstDayOfWeekProperty, FirstDayOfWeekProperty);
  k->Binde(kalender, Calendar::IsTodayHighlightedProperty, IsTodayHighlightedProperty);
  k->Binde(kalender, Calendar::KalenderformatProperty, KalenderformatProperty);
  k->Binde(kalender, Calendar::IstGesperrtProperty, IstGesperrtProperty);
  // Fetched first, because klappe is empty after the move in the next step.
  Ref<Popup> popup = klappe->Klappe();
  picker.KlappeGebaut(std::move(klappe));
  return popup;
}

// A newly applied template brings a new popup, and the old one must let go of the picker. Its
// calendar does not know the blocked days yet, so they are marked as pending and handed over on
// opening.
void DatePicker::KlappeGebaut(std::shared_ptr<Kalenderklappe> klappe) {
  if (klappe_ && klappe_ != klappe)
    klappe_->Loese();
  klappe_ = std::move(klappe);
  if (sperren_.Count() > 0)
    sperrenAusstehend_ = true;
}

void DatePicker::OffenGeaendert(bool offen) {
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, offen);
  if (offen) {
    // Typed text that is still pending is applied first, so the calendar opens at the date in the
    // field.
    if (Text() != letzterText_)
      Uebernimm();
    // Uebernimm raises events, and a handler may have closed the picker again. The same holds
    // after OeffneKlappe, so the opened event is raised only if it is still open.
    if (!IsDropDownOpen())
      return;
    OeffneKlappe();
    if (IsDropDownOpen())
      geoeffnet_.Loese(*this);
    return;
  }
  SchliesseKlappe();
  geschlossen_.Loese(*this);
}

// Without a popup nothing happens yet; OnApplyTemplate comes back here once the template exists.
void DatePicker::OeffneKlappe() {
  if (!klappe_ || klappe_->Geloest())
    return;
  if (sperrenAusstehend_)
    SperrenAbgleichen();
  const auto tag = SelectedDate();
  klappe_->Oeffne(DisplayDate(), tag.has_value(), tag.value_or(base::DateTime()));
}

void DatePicker::SchliesseKlappe() {
  if (klappe_)
    klappe_->Schliesse();
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  UIElement* fokus = v ? v->Fokus() : nullptr;
  // Focus goes back to the text field only if it was nowhere or inside the popup. If the user has
  // moved to another control, it stays there.
  if (fokus && !(klappe_ && klappe_->Enthaelt(fokus)))
    return;
  // If the field is absent or refuses the focus, the wish is kept for the next OnApplyTemplate.
  if (!textfeld_ || !textfeld_->Focus())
    fokusNachVorlage_ = true;
}

void DatePicker::SperrenAbgleichen() {
  sperrenAusstehend_ = false;
  if (klappe_)
    klappe_->UebernimmSperren(sperren_);
}

// Only marks the change, so several in a row cost one transfer. An open popup receives them in the
// next MeasureOverride, a closed one on opening.
void DatePicker::SperrenGeaendert() {
  sperrenAusstehend_ = true;
  if (IsDropDownOpen())
    InvalidateMeasure();
}

graphics::Size DatePicker::MeasureOverride(double breite, double hoehe) {
  if (sperrenAusstehend_ && IsDropDownOpen())
    SperrenAbgleichen();
  return Control::MeasureOverride(breite, hoehe);
}

void DatePicker::KlappeZu() {
  if (IsDropDownOpen())
    SetIsDropDownOpen(false);
}

// A click obeys the same rules as typed text, but a day that is not free is ignored without an
// error and the popup stays open. Closing comes last, so handlers of the closed event already see
// the new date.
void DatePicker::TagGewaehlt(base::DateTime datum) {
  if (!klappe_ || klappe_->Geloest())
    return;
  if (Pruefe(datum) != Pruefung::Frei)
    return;
  LoescheFehler();
  ZeigeDatum(datum.Date());
  SetValue(SelectedDateProperty, std::optional<base::DateTime>(datum.Date()));
  SetIsDropDownOpen(false);
}

// ---- Eingabe ------------------------------------------------------------------------------------

void DatePicker::Taste(KeyEventArgs& e) {
  if (e.Handled)
    return;
  // Tested as a bit, so Alt counts even together with other modifiers.
  const bool alt =
      (static_cast<std::uint8_t>(e.Modifikatoren) & static_cast<std::uint8_t>(ModifierKeys::Alt)) != 0;
  if (e.Key == Key::F4 || (alt && (e.Key == Key::Up || e.Key == Key::Down))) {
    SetIsDropDownOpen(!IsDropDownOpen());
    e.Handled = true;
    return;
  }
  // Enter acts only on pending or rejected text. Handled is not set here, so the key travels on.
  if (e.Key == Key::Enter && e.Modifikatoren == ModifierKeys::None && VomTextfeld(e) &&
      (Text() != letzterText_ || Validation::HasError(this)))
    Uebernimm();
}

void DatePicker::Fokus(RoutedEventArgs& e, bool bekommen) {
  if (!VomTextfeld(e))
    return;
  SetValue(TextfeldFokusPropertyKey, bekommen);
  // Leaving the field applies pending text; unchanged text is not parsed again.
  if (!bekommen && Text() != letzterText_)
    Uebernimm();
}

// ---- Vorlage ------------------------------------------------------------------------------------

void DatePicker::OnApplyTemplate() {
  // The old button may outlive its template and would otherwise still toggle this picker.
  if (knopf_)
    knopf_->RemoveHandler(ButtonBase::ClickEvent, klick_);
  const bool fokus = std::exchange(fokusNachVorlage_, false);
  textfeld_ = GetTemplateChild<TextBox>(kText, true);
  knopf_ = GetTemplateChild<Button>(kKnopf);
  if (knopf_) {
    // Built once and kept, so that AddHandler and RemoveHandler receive the same handler. The weak
    // pointer keeps the button from holding the picker alive.
    if (!klick_) {
      const std::weak_ptr<VelmorObject> schwach = weak_from_this();
      klick_ = RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
        if (auto s = schwach.lock())
          Dp(*s).SetIsDropDownOpen(!Dp(*s).IsDropDownOpen());
      });
    }
    knopf_->AddHandler(ButtonBase::ClickEvent, klick_);
    knopf_->AutomationDaten().SetzeZustand(AutomationZustand::HatPopup, true);
    knopf_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::KalenderOeffnen)));
  }
  if (textfeld_) {
    // Text may have been set before the field existed. The guard keeps this copy from coming back
    // as input.
    if (textfeld_->Text() != Text()) {
      const base::Vorlaeufig wache(gleichlauf_, gleichlauf_ + 1);
      textfeld_->SetText(Text());
    }
    if (Validation::HasError(this))
      Validation::Setze(textfeld_.get(), Validation::Fehler(this));
    if (fokus)
      textfeld_->Focus();
  }
  // The picker may have been opened before it had a popup. This runs the whole opening path again,
  // including its event.
  if (IsDropDownOpen())
    OffenGeaendert(true);
}

// One template serves all pickers of the class, so the builder must not hold on to a single picker
// and reaches its owner through k.
ControlTemplateRef DatePicker::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<DatePicker>([](DatePicker&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto wurzel = Neu<DockPanel>();
        auto knopf = k.Teil(kKnopf, Neu<Button>());
        // A click on the button must not take the focus from the text field.
        knopf->SetValue(UIElement::FocusableProperty, false);
        knopf->SetWidth(28);
        DockPanel::SetDock(knopf.get(), Dock::Right);
        auto bild = Neu<PathIcon>();
        bild->SetData(Symbole::Kalender());
        bild->SetWidth(16);
        bild->SetHeight(16);
        knopf->SetContent(bild);
        wurzel->FuegeHinzu(knopf);

        auto raster = Neu<Grid>();
        auto feld = k.Teil(kText, Neu<TextBox>());
        k.Binde(feld, Control::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(feld, Control::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(feld, Control::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(feld, Control::PaddingProperty, Control::PaddingProperty);
        raster->FuegeHinzu(feld);
        auto platzhalter = k.Teil(kPlatzhalter, Neu<TextBlock>());
        // Lies over the text field, so clicks have to pass through to it.
        platzhalter->SetIsHitTestVisible(false);
        platzhalter->SetVerticalAlignment(VerticalAlignment::Center);
        platzhalter->SetMargin(Thickness{6, 0, 6, 0});
        k.Binde(platzhalter, TextBlock::TextProperty, PlatzhalterAnzeigeProperty);
        // Recomputed when Text or TextfeldFokus changes, the two values PlatzhalterSichtbar()
        // reads. A further condition there needs its property listed here too.
        k.Binde(
            platzhalter, UIElement::VisibilityProperty,
            [](Control& c) {
              return static_cast<DatePicker&>(c).PlatzhalterSichtbar() ? Visibility::Visible
                                                                       : Visibility::Hidden;
            },
            nullptr, TextProperty, TextfeldFokusProperty);
        raster->FuegeHinzu(platzhalter);
        raster->FuegeHinzu(DatePicker::Klappe(&k, nullptr));
        wurzel->FuegeHinzu(raster);
        return wurzel;
      });
  return vorlage;
}

Ref<AutomationPeer> DatePicker::OnCreateAutomationPeer() {
  if (const auto& haken = PeerHaken())
    return haken(*this);
  return Control::OnCreateAutomationPeer();
}

}  // namespace velmor::ui
