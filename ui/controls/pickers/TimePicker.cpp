// Der Zeitwähler: Eigenschaften mit ihren Regeln, der Takt und sein Muster, das Zeigen im
// Segmentfeld, Text und Lesen, die Klappe mit ihren Walzen, Tasten, Fokus und die Standardvorlage.

#include "ui/controls/pickers/TimePicker.h"

#include <algorithm>

#include "base/Fehler.h"
#include "base/Vorlaeufig.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/calendar/Datumsleser.h"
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

using OT = std::optional<base::TimeSpan>;

// Keeps one optional time of day as a property and mirrors it between a segment field, a drop-down
// and text. Writes from any of these end in SelectedTimeProperty, whose change callback first
// refreshes the field and then raises the event. The counter still_ is raised while the class
// itself writes, so that the echo from the field is not taken for input. Opening and closing run
// through IsDropDownOpenProperty, which the button, the keys and the drop-down all set. Field,
// button and drop-down exist only after a template was applied, so the methods check for null and
// OnApplyTemplate catches up on what was requested earlier.
TimePicker& Tp(VelmorObject& o) {
  return static_cast<TimePicker&>(o);
}

// Zero is included and a full day is not: 23:59:59 passes, 24:00 and negative spans fail.
bool ImTag(base::TimeSpan t) noexcept {
  return t.Ticks() >= 0 && t.Ticks() < base::TimeSpan::TicksPerDay;
}

// The segment field works on a full date and time, so a time is placed on this fixed day and read
// back with TimeOfDay: 13:30 becomes 2000-01-01 13:30 and returns as 13:30. The day itself never
// reaches SelectedTime.
base::DateTime Bezugstag() {
  return base::DateTime::Aus(2000, 1, 1);
}

// Two missing times count as equal; the ticks are compared only when both are present, because the
// first test has already ruled out a mixed pair.
bool Gleich(const OT& a, const OT& b) {
  return a.has_value() == b.has_value() && (!a || a->Ticks() == b->Ticks());
}

}  // namespace

const Typ& TimePicker::KlassenTyp() {
  static const Typ t("TimePicker", &Control::KlassenTyp(), &TimePicker::Einrichten);
  return t;
}

TimePicker::Peerbauer& TimePicker::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void TimePicker::Einrichten() {
  Segmentfeld::KlassenTyp().StelleInitialisiert();
  Button::KlassenTyp().StelleInitialisiert();
  const Typ* typ = &KlassenTyp();
  using C = TimePicker;
  const auto anzeige = [](VelmorObject& o) { Tp(o).AnzeigeGeaendert(); };
  // A direct SetValue with a time outside the day does not throw; coercion keeps the current
  // value. SetSelectedTime checks the same range beforehand and throws, so the two ways differ
  // only in how they report a bad value.
  SelectedTimeProperty = VelmorProperty<>::Register<C, OT>(
      "SelectedTime",
      PropertyMetadata<OT>{
          .Changed = [](VelmorObject& o, const OT& alt, const OT& neu) { Tp(o).ZeitGeaendert(alt, neu); },
          .Coerce = [](VelmorObject& o,
                       const OT& w) { return !w || ImTag(*w) ? w : o.GetValue(SelectedTimeProperty); }});
  ClockIdentifierProperty = VelmorProperty<>::Register<C, std::string>(
      "ClockIdentifier",
      PropertyMetadata<std::string>{
          .Changed = [anzeige](VelmorObject& o, const std::string&, const std::string&) { anzeige(o); },
          .Coerce =
              [](VelmorObject& o, const std::string& w) {
                // Empty is allowed here and hands the choice back to the calendar format.
                // SetClockIdentifier rejects an empty string, so that return is possible only
                // through the property.
                return w.empty() || w == kZwoelf || w == kVierundzwanzig
                           ? w
                           : o.GetValue(ClockIdentifierProperty);
              }});
  MinuteIncrementProperty = VelmorProperty<>::Register<C, std::int32_t>(
      "MinuteIncrement",
      PropertyMetadata<std::int32_t>{
          .DefaultValue = 1,
          .Changed = [anzeige](VelmorObject& o, const std::int32_t&, const std::int32_t&) { anzeige(o); },
          .Coerce =
              [](VelmorObject& o, const std::int32_t& w) {
                return w >= 1 && w <= 59 ? w : o.GetValue(MinuteIncrementProperty);
              }});
  UseSecondsProperty = VelmorProperty<>::Register<C, bool>(
      "UseSeconds", PropertyMetadata<bool>{
                        .Changed = [anzeige](VelmorObject& o, const bool&, const bool&) { anzeige(o); }});
  PlaceholderTextProperty = VelmorProperty<>::Register<C, std::string>("PlaceholderText");
  // A disabled picker coerces a request to open into false. The subscription in NachDemBau runs
  // this coercion again when IsEnabled changes, which closes an open drop-down on disabling.
  IsDropDownOpenProperty = VelmorProperty<>::Register<C, bool>(
      "IsDropDownOpen",
      PropertyMetadata<bool>{
          .Changed = [](VelmorObject& o, const bool&, const bool& neu) { Tp(o).OffenGeaendert(neu); },
          .Coerce = [](VelmorObject& o, const bool& w) { return w && Tp(o).IsEnabled(); }});
  KalenderformatProperty = VelmorProperty<>::Register<C, KalenderformatRef>(
      "Kalenderformat",
      PropertyMetadata<KalenderformatRef>{.Changed = [anzeige](VelmorObject& o, const KalenderformatRef&,
                                                               const KalenderformatRef&) { anzeige(o); }});
  SegmentFokusPropertyKey = VelmorProperty<>::RegisterReadOnly<C, bool>("SegmentFokus");
  SegmentFokusProperty = SegmentFokusPropertyKey->Property;

  // The picker takes no focus itself; it belongs to the segment field, which SchliesseKlappe and
  // OnApplyTemplate focus directly.
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  EventManager::RegisterClassHandler(
      typ, UIElement::PreviewKeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Tp(s).Taste(e); }));
  EventManager::RegisterClassHandler(
      typ, UIElement::GotFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) { Tp(s).Fokus(e, true); }),
      true);
  EventManager::RegisterClassHandler(
      typ, UIElement::LostFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) { Tp(s).Fokus(e, false); }),
      true);
}

TimePicker::TimePicker() {
  AutomationDaten().SetRolle(AutomationRolle::Datumsfeld);
  AutomationDaten().SetAktionen(AutomationAktionen::AufZuklappen | AutomationAktionen::WertSetzen);
}

// The drop-down part was built with a plain pointer to this picker and is held by a shared
// pointer, so it can outlive the picker and must be detached first.
TimePicker::~TimePicker() {
  if (klappe_)
    klappe_->Loese();
}

// This needs shared_from_this, which does not work in a constructor; the subscriptions are
// therefore made only once the object is owned.
void TimePicker::NachDemBau() {
  Control::NachDemBau();
  auto selbst = std::static_pointer_cast<TimePicker>(shared_from_this());
  freiAbo_ = Abonniere(IsEnabledProperty, [](VelmorObject& o, const bool&, const bool&) {
    o.CoerceValue(IsDropDownOpenProperty);
  });
  Kalenderformat::BeiAktuellGeaendert<TimePicker>(selbst, [](TimePicker& p) {
    // A picker with its own format does not depend on the current one, so a change of the current
    // format leaves it untouched.
    if (p.KalenderformatWert())
      return;
    try {
      p.AnzeigeGeaendert();
    } catch (const base::UngueltigeOperationFehler&) {
      // Ein Sprachwechsel darf am Wähler nicht scheitern.
    }
  });
}

// ---- Eigenschaften ------------------------------------------------------------------------------

void TimePicker::SetSelectedTime(std::optional<base::TimeSpan> w) {
  PruefeZugriff();
  if (w && !ImTag(*w))
    throw base::ArgumentBereichFehler(kZeitBereich, "value", base::Druckform(*w));
  SetValue(SelectedTimeProperty, w);
}

// Returns the clock in effect and never an empty string, so the result does not tell whether the
// clock was set or came from the format.
std::string TimePicker::ClockIdentifier() const {
  return ZwoelfStunden() ? kZwoelf : kVierundzwanzig;
}

void TimePicker::SetClockIdentifier(const std::string& w) {
  PruefeZugriff();
  if (w != kZwoelf && w != kVierundzwanzig)
    throw base::ArgumentFehler(kErlaubteTakte, "value");
  SetValue(ClockIdentifierProperty, w);
}

void TimePicker::SetMinuteIncrement(std::int32_t w) {
  PruefeZugriff();
  if (w < 1 || w > 59)
    throw base::ArgumentBereichFehler(kMinutenschritt, "value", std::to_string(w));
  SetValue(MinuteIncrementProperty, w);
}

void TimePicker::SetKalenderformat(const Kalenderformat& vorlage) {
  SetKalenderformat(Vorlagenref(vorlage));
}

// The local handle ends with the call, so the returned reference relies on the property still
// holding that format. Use it at once and do not store it.
const Kalenderformat& TimePicker::Wirksam() const {
  if (const KalenderformatRef f = KalenderformatWert())
    return *f;
  return Kalenderformat::Aktuell();
}

// An explicit clock wins; the format is asked only when the property is empty.
bool TimePicker::ZwoelfStunden() const {
  const std::string takt = GetValue(ClockIdentifierProperty);
  if (!takt.empty())
    return takt == kZwoelf;
  return Wirksam().ZwoelfStunden();
}

std::string_view TimePicker::Muster() const {
  if (ZwoelfStunden())
    return UseSeconds() ? "h:mm:ss tt" : "h:mm tt";
  return UseSeconds() ? "HH:mm:ss" : "HH:mm";
}

KalenderformatRef TimePicker::SegmentFormat() const {
  KalenderformatRef eigen = KalenderformatWert();
  const Kalenderformat& f = eigen ? *eigen : Kalenderformat::Aktuell();
  // One missing designator is enough to switch, because the tt in the 12-hour pattern needs a text
  // for both halves of the day. An own format is passed on with its ownership, the others are
  // wrapped without any.
  if (ZwoelfStunden() && (f.Vormittag().empty() || f.Nachmittag().empty()))
    return Vorlagenref(Kalenderformat::Fuer("en-CH"));
  return eigen ? eigen : Vorlagenref(f);
}

// ---- Wert und Anzeige ---------------------------------------------------------------------------

void TimePicker::ZeigeWert() {
  if (!feld_)
    return;
  // Setting format, pattern and value can make the field report a change; while the counter is
  // raised, FeldGeaendert ignores such reports.
  const base::Vorlaeufig wache(still_, still_ + 1);
  feld_->SetKalenderformat(SegmentFormat());
  feld_->SetMuster(std::string(Muster()));
  const auto zeit = SelectedTime();
  const base::DateTime soll = Bezugstag().Add(zeit.value_or(base::TimeSpan()));
  // An equal value is not written again, so a time that was just typed in the field does not come
  // back to it as a new value.
  if (feld_->Wert().Ticks() != soll.Ticks())
    feld_->SetWert(soll);
  // A missing time leaves the field at midnight but marked as empty. This flag is what separates
  // no time from 00:00, and FeldGeaendert does not read an empty field.
  feld_->SetIstLeer(!zeit.has_value());
}

// The field is refreshed before the event, so handlers already see the new time in it. The event
// is built to rethrow: an error that nobody accepts leaves through the call that set the time.
void TimePicker::ZeitGeaendert(std::optional<base::TimeSpan> alt, std::optional<base::TimeSpan> neu) {
  ZeigeWert();
  TimePickerSelectedValueChangedEventArgs e{alt, neu};
  zeitGeaendert_.Loese(*this, e);
}

void TimePicker::AnzeigeGeaendert() {
  ZeigeWert();
  // A closed drop-down needs no update here, since OeffneKlappe sets it up anew on each opening.
  if (IsDropDownOpen())
    StelleKlappe();
}

void TimePicker::FeldGeaendert(Segmentfeld& feld) {
  // Three reports are dropped: echoes of the picker's own writes, those of a field from an earlier
  // template, and those of a field that is still empty.
  if (still_ > 0 || &feld != feld_.get() || feld.IstLeer())
    return;
  const base::TimeSpan zeit = feld.Wert().TimeOfDay();
  {
    const base::Vorlaeufig wache(still_, still_ + 1);
    SetValue(SelectedTimeProperty, OT(zeit));
  }
  // If coercion or a handler left a different time than the one typed, the field would go on
  // showing the typed one; it is then set back to the property.
  if (!Gleich(SelectedTime(), OT(zeit)))
    ZeigeWert();
}

std::string TimePicker::Text() const {
  // With a field the text comes from its segments. Before a template is applied the same format
  // and pattern are used directly, and a missing time gives an empty string.
  if (feld_)
    return Segmenttext(*feld_, kMaxText);
  const auto zeit = SelectedTime();
  if (!zeit)
    return {};
  return SegmentFormat()->Formatiere(Bezugstag().Add(*zeit), Muster());
}

bool TimePicker::LiesText(std::string_view text) {
  PruefeZugriff();
  // Blank text is a valid input: it clears the time and reports success. Unreadable text or a time
  // outside the day returns false before anything is written.
  if (text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos) {
    SetValue(SelectedTimeProperty, OT());
    return true;
  }
  base::TimeSpan zeit;
  const KalenderformatRef f = SegmentFormat();
  const Leseergebnis r = Datumsleser::LiesZeit(text, f.get(), zeit);
  if (!r.Erfolg() || !ImTag(zeit))
    return false;
  SetValue(SelectedTimeProperty, OT(zeit));
  return true;
}

base::TimeSpan TimePicker::Jetzt() {
  return Ortszeit().TimeOfDay();
}

// ---- Klappe -------------------------------------------------------------------------------------

Ref<Popup> TimePicker::Klappe(VorlagenKontext* k, Ref<Border> rahmen) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  const Ref<Control> besitzer = k->Besitzer();
  // The owner is cast without a further check below, so its type must be verified here; a template
  // of another control ends in an exception.
  if (!besitzer || !besitzer->TypVon().IstEin(KlassenTyp()))
    throw base::UngueltigeOperationFehler(kNurInVorlage);
  auto& picker = static_cast<TimePicker&>(*besitzer);
  auto klappe = Zeitklappe::Baue(k, &picker, std::move(rahmen), false);
  // A new template builds a new drop-down while the old one still points to this picker. The old
  // one is detached before its handle is overwritten.
  if (picker.klappe_ && picker.klappe_ != klappe)
    picker.klappe_->Loese();
  picker.klappe_ = klappe;
  return klappe->Klappe();
}

void TimePicker::StelleKlappe() {
  if (!klappe_)
    return;
  const KalenderformatRef f = SegmentFormat();
  klappe_->Stelle(ZwoelfStunden(), UseSeconds(), MinuteIncrement(), f->Vormittag(), f->Nachmittag());
}

void TimePicker::OffenGeaendert(bool offen) {
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, offen);
  if (offen)
    OeffneKlappe();
  else
    SchliesseKlappe();
}

void TimePicker::OeffneKlappe() {
  // Without a usable drop-down the property simply stays true; OnApplyTemplate calls this method
  // again once the parts exist.
  if (!klappe_ || klappe_->Geloest())
    return;
  // Clock, seconds, minute step and designators must be set before the time is handed over,
  // because they decide what the wheels can show. Without a selected time the drop-down starts at
  // the current local time, which does not change SelectedTime.
  StelleKlappe();
  const auto zeit = SelectedTime();
  klappe_->Oeffne(false, base::DateTime(), zeit ? *zeit : Jetzt());
}

void TimePicker::SchliesseKlappe() {
  if (klappe_)
    klappe_->Schliesse();
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  UIElement* fokus = v ? v->Fokus() : nullptr;
  // Focus returns to the field only if nothing has it or it lies inside the drop-down. If the user
  // has already moved to another control, it stays there.
  if (fokus && !(klappe_ && LiegtIn(fokus, klappe_->Rahmen().get())))
    return;
  // When there is no field or it refuses the focus, the wish is remembered and OnApplyTemplate
  // fulfils it once.
  if (!feld_ || !feld_->Focus())
    fokusNachVorlage_ = true;
}

void TimePicker::ZeitklappeZu() {
  if (IsDropDownOpen())
    SetIsDropDownOpen(false);
}

// Only the time counts; the date parameters serve the shared interface and are ignored here.
void TimePicker::ZeitUebernommen(bool, base::DateTime, base::TimeSpan zeit) {
  SetValue(SelectedTimeProperty, OT(zeit));
}

// ---- Eingabe ------------------------------------------------------------------------------------

void TimePicker::Taste(KeyEventArgs& e) {
  if (e.Handled)
    return;
  // The test looks at the Alt bit alone, so further modifiers do not matter. Both arrows toggle:
  // Alt+Up also opens a closed drop-down.
  const bool alt =
      (static_cast<std::uint8_t>(e.Modifikatoren) & static_cast<std::uint8_t>(ModifierKeys::Alt)) != 0;
  if (e.Key == Key::F4 || (alt && (e.Key == Key::Up || e.Key == Key::Down))) {
    SetIsDropDownOpen(!IsDropDownOpen());
    e.Handled = true;
  }
}

void TimePicker::Fokus(RoutedEventArgs& e, bool bekommen) {
  if (feld_ && e.Source.get() == static_cast<const VelmorObject*>(feld_.get()))
    SetValue(SegmentFokusPropertyKey, bekommen);
}

// ---- Vorlage ------------------------------------------------------------------------------------

void TimePicker::OnApplyTemplate() {
  // The handler must come off the old button before knopf_ is overwritten, otherwise that button
  // could no longer be reached.
  if (knopf_)
    knopf_->RemoveHandler(ButtonBase::ClickEvent, klick_);
  feldAbo_ = {};
  const bool fokus = std::exchange(fokusNachVorlage_, false);
  feld_ = GetTemplateChild<Segmentfeld>(kSegmente, true);
  knopf_ = GetTemplateChild<Button>(kKnopf);
  if (knopf_) {
    // The handler is created once and reused for later templates, so that RemoveHandler gets the
    // same one that was added. It holds the picker weakly, as the button is owned by the picker
    // and a strong handle would form a cycle.
    if (!klick_) {
      const std::weak_ptr<VelmorObject> schwach = weak_from_this();
      klick_ = RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject& s, RoutedEventArgs&) {
        auto p = schwach.lock();
        if (p && &s == static_cast<VelmorObject*>(Tp(*p).knopf_.get()))
          Tp(*p).SetIsDropDownOpen(!Tp(*p).IsDropDownOpen());
      });
    }
    knopf_->AddHandler(ButtonBase::ClickEvent, klick_);
    knopf_->AutomationDaten().SetzeZustand(AutomationZustand::HatPopup, true);
    knopf_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::ZeitWaehlen)));
  }
  if (feld_) {
    const std::weak_ptr<VelmorObject> schwach = weak_from_this();
    feldAbo_ = feld_->WertGeaendert().Abonniere([schwach](Segmentfeld& f) {
      if (auto p = schwach.lock())
        Tp(*p).FeldGeaendert(f);
    });
    ZeigeWert();
    if (fokus)
      feld_->Focus();
  }
  // The property may have been set to true before the parts existed, or a new template replaced an
  // open drop-down; the opening is made up for here.
  if (IsDropDownOpen())
    OeffneKlappe();
}

ControlTemplateRef TimePicker::StandardVorlage() const {
  // The template is built once and shared by the pickers, so the builder must not capture an
  // instance; it finds the owner through the context.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<TimePicker>([](TimePicker&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        auto leiste = Neu<DockPanel>();
        auto knopf = k.Teil(kKnopf, Neu<Button>());
        // A click on the button must not pull the focus out of the segments.
        knopf->SetValue(UIElement::FocusableProperty, false);
        knopf->SetWidth(28);
        DockPanel::SetDock(knopf.get(), Dock::Right);
        auto bild = Neu<PathIcon>();
        bild->SetData(Symbole::Uhr());
        bild->SetWidth(16);
        bild->SetHeight(16);
        knopf->SetContent(bild);
        leiste->FuegeHinzu(knopf);
        auto feld = k.Teil(kSegmente, Neu<Segmentfeld>());
        feld->SetVerticalAlignment(VerticalAlignment::Center);
        feld->SetMargin(Thickness{6, 0, 6, 0});
        leiste->FuegeHinzu(feld);
        leiste->FuegeHinzu(TimePicker::Klappe(&k, nullptr));
        rahmen->SetChild(leiste);
        return rahmen;
      });
  return vorlage;
}

Ref<AutomationPeer> TimePicker::OnCreateAutomationPeer() {
  if (const auto& haken = PeerHaken())
    return haken(*this);
  return Control::OnCreateAutomationPeer();
}

}  // namespace velmor::ui
