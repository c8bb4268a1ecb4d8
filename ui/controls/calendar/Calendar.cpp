// Der Zustand des Kalenders: Eigenschaften mit ihrem Koerzieren, SelectedDate im Gleichschritt mit
// SelectedDates, Sperren, Auswahl, heute und die Ereignisse. Ansicht und Zellen stehen in
// CalendarAnsicht.cpp, Navigation, Tasten und Zeiger in CalendarEingabe.cpp.

#include "ui/controls/calendar/Calendar.h"

#include <algorithm>
#include <unordered_set>

#include "base/Fehler.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderraster.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/calendar/Monatsblock.h"
#include "ui/controls/items/Selector.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

// Explicit instantiations: the member code of these templates is generated in this translation
// unit for the types the calendar adds.
template class VelmorProperty<CalendarMode>;
template class Wertspeicher<CalendarMode>;
template class VelmorProperty<CalendarSelectionMode>;
template class Wertspeicher<CalendarSelectionMode>;
template class VelmorProperty<KalenderformatRef>;
template class Wertspeicher<KalenderformatRef>;
template class VelmorProperty<SperrprueferRef>;
template class Wertspeicher<SperrprueferRef>;

// The views point at string literals and stay valid for the whole run. A value cast from outside
// the enum falls through the switch and yields an empty view.
std::string_view MitgliedsName(CalendarMode w) noexcept {
  switch (w) {
    case CalendarMode::Month:
      return "Month";
    case CalendarMode::Year:
      return "Year";
    case CalendarMode::Decade:
      return "Decade";
  }
  return {};
}

std::string_view MitgliedsName(CalendarSelectionMode w) noexcept {
  switch (w) {
    case CalendarSelectionMode::SingleDate:
      return "SingleDate";
    case CalendarSelectionMode::SingleRange:
      return "SingleRange";
    case CalendarSelectionMode::MultipleRange:
      return "MultipleRange";
    case CalendarSelectionMode::None:
      return "None";
  }
  return {};
}

void MeldeKalenderfehler(std::exception_ptr fehler) noexcept {
  Calendar::MeldeSicher(std::move(fehler));
}

const Typ& Kalendertag::KlassenTyp() {
  static const Typ t("Kalendertag", &VelmorObject::KlassenTyp());
  return t;
}

namespace {

// An unchecked cast. It holds because the callbacks using it belong to properties registered for
// Calendar or to handlers a calendar attached to itself.
Calendar& Kal(VelmorObject& o) {
  return static_cast<Calendar&>(o);
}

// Cuts the time of day, so 14:30 becomes midnight of the same day; a missing value stays missing.
std::optional<base::DateTime> Tagteil(const std::optional<base::DateTime>& w) {
  if (!w)
    return std::nullopt;
  return w->Date();
}

// Wraps the days as objects, in the same order, because the lists of SelectionChangedEventArgs
// hold objects and not plain values.
std::shared_ptr<const Objektliste> Kaesten(std::span<const base::DateTime> tage) {
  auto liste = std::make_shared<Objektliste>();
  liste->reserve(tage.size());
  for (const base::DateTime t : tage)
    liste->push_back(Neu<Kalendertag>(t));
  return liste;
}

}  // namespace

const Typ& Calendar::KlassenTyp() {
  static const Typ t("Calendar", &Control::KlassenTyp(), &Calendar::Einrichten);
  return t;
}

// Empty until someone assigns a builder; OnCreateAutomationPeer then falls back to the general
// peer.
Calendar::Peerbauer& Calendar::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void Calendar::Einrichten() {
  CalendarDayButton::KlassenTyp().StelleInitialisiert();
  CalendarButton::KlassenTyp().StelleInitialisiert();
  Kalendermonat::KlassenTyp().StelleInitialisiert();
  const Typ* typ = &KlassenTyp();
  using C = Calendar;
  using D = base::DateTime;
  using OD = std::optional<base::DateTime>;

  // The result depends on both bounds, so the value must be coerced again whenever one of them
  // moves; Koerziere does this last.
  DisplayDateProperty = VelmorProperty<>::Register<C, D>(
      "DisplayDate",
      PropertyMetadata<D>{
          .Changed = [](VelmorObject& o, const D& alt, const D& neu) { Kal(o).AnzeigeGeaendert(alt, neu); },
          .Coerce =
              [](VelmorObject& o, const D& w) {
                return Kalenderregeln::KoerziereAnzeige(w.Date(), Kal(o).Untergrenze(), Kal(o).Obergrenze());
              }});
  // The earliest selected day goes into the result. A change of the selection can therefore move
  // this bound, which is why GewaehltGeaendert coerces again.
  DisplayDateStartProperty = VelmorProperty<>::Register<C, OD>(
      "DisplayDateStart",
      PropertyMetadata<OD>{
          .Changed = [](VelmorObject& o, const OD&, const OD&) { Kal(o).GrenzenGeaendert(); },
          .Coerce =
              [](VelmorObject& o, const OD& w) {
                return Kalenderregeln::KoerziereStart(Tagteil(w), Kal(o).SelectedDates().Kleinster());
              }});
  // Depends on the start as well as on the latest selected day, so the start has to be settled
  // before it.
  DisplayDateEndProperty = VelmorProperty<>::Register<C, OD>(
      "DisplayDateEnd",
      PropertyMetadata<OD>{
          .Changed = [](VelmorObject& o, const OD&, const OD&) { Kal(o).GrenzenGeaendert(); },
          .Coerce =
              [](VelmorObject& o, const OD& w) {
                return Kalenderregeln::KoerziereEnde(Tagteil(w), Kal(o).DisplayDateStart(),
                                                     Kal(o).SelectedDates().Groesster());
              }});
  DisplayModeProperty = VelmorProperty<>::Register<C, CalendarMode>(
      "DisplayMode", PropertyMetadata<CalendarMode>{
                         .Changed = [](VelmorObject& o, const CalendarMode& alt,
                                       const CalendarMode& neu) { Kal(o).AnsichtGeaendert(alt, neu); },
                         .Validate = [](const CalendarMode& w) { return static_cast<std::uint8_t>(w) < 3; }});
  SelectionModeProperty = VelmorProperty<>::Register<C, CalendarSelectionMode>(
      "SelectionMode",
      PropertyMetadata<CalendarSelectionMode>{
          .Changed = [](VelmorObject& o, const CalendarSelectionMode&,
                        const CalendarSelectionMode&) { Kal(o).AuswahlartGeaendert(); },
          .Coerce =
              [](VelmorObject& o, const CalendarSelectionMode& w) {
                // Compares the exact type: a calendar of a derived class gets SingleRange whatever
                // is set, so None set there reads back as SingleRange.
                return &o.TypVon() == &Calendar::KlassenTyp() ? w : CalendarSelectionMode::SingleRange;
              },
          .Validate = [](const CalendarSelectionMode& w) { return static_cast<std::uint8_t>(w) < 4; }});
  SelectedDateProperty = VelmorProperty<>::Register<C, OD>(
      "SelectedDate",
      PropertyMetadata<OD>{.Changed = [](VelmorObject& o, const OD& alt,
                                         const OD& neu) { Kal(o).GewaehltesGeaendert(alt, neu); },
                           .Coerce = [](VelmorObject&, const OD& w) { return Tagteil(w); }});
  // Captured by copy in the callbacks below, since those live on after this function has returned.
  const auto auffrischen = [](VelmorObject& o) { Kal(o).Aktualisiere(); };
  FirstDayOfWeekProperty = VelmorProperty<>::Register<C, std::optional<DayOfWeek>>(
      "FirstDayOfWeek",
      PropertyMetadata<std::optional<DayOfWeek>>{
          .Changed = [auffrischen](VelmorObject& o, const std::optional<DayOfWeek>&,
                                   const std::optional<DayOfWeek>&) { auffrischen(o); },
          .Validate =
              [](const std::optional<DayOfWeek>& w) {
                // No value is valid too and means the first weekday of the format; see
                // FirstDayOfWeek().
                return !w || (static_cast<std::int32_t>(*w) >= 0 && static_cast<std::int32_t>(*w) <= 6);
              }});
  IsTodayHighlightedProperty = VelmorProperty<>::Register<C, bool>(
      "IsTodayHighlighted",
      PropertyMetadata<bool>{
          .DefaultValue = true,
          .Changed = [auffrischen](VelmorObject& o, const bool&, const bool&) { auffrischen(o); }});
  ShowWeekNumbersProperty = VelmorProperty<>::Register<C, bool>(
      "ShowWeekNumbers", PropertyMetadata<bool>{.Changed = [auffrischen](VelmorObject& o, const bool&,
                                                                         const bool&) { auffrischen(o); }});
  KalenderformatProperty = VelmorProperty<>::Register<C, KalenderformatRef>(
      "Kalenderformat", PropertyMetadata<KalenderformatRef>{
                            .Changed = [auffrischen](VelmorObject& o, const KalenderformatRef&,
                                                     const KalenderformatRef&) { auffrischen(o); }});
  IstGesperrtProperty = VelmorProperty<>::Register<C, SperrprueferRef>(
      "IstGesperrt", PropertyMetadata<SperrprueferRef>{
                         .Changed = [auffrischen](VelmorObject& o, const SperrprueferRef&,
                                                  const SperrprueferRef&) { auffrischen(o); }});

  SelectedDatesChangedEvent =
      EventManager::Register<SelectionChangedEventArgs>("SelectedDatesChanged", RoutingStrategy::Bubble, typ);
  DisplayDateChangedEvent = EventManager::Register<CalendarDateChangedEventArgs>(
      "DisplayDateChanged", RoutingStrategy::Bubble, typ);
  DisplayModeChangedEvent = EventManager::Register<CalendarModeChangedEventArgs>(
      "DisplayModeChanged", RoutingStrategy::Bubble, typ);

  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  // Registered for handled events as well, so focus changes are noticed even if an element further
  // in has already dealt with them.
  const RoutedEventHandler<RoutedEventArgs> fokus(&Calendar::FokusWechsel);
  EventManager::RegisterClassHandler(typ, UIElement::GotFocusEvent, fokus, true);
  EventManager::RegisterClassHandler(typ, UIElement::LostFocusEvent, fokus, true);
}

Calendar::Calendar() {
  AutomationDaten().SetRolle(AutomationRolle::Kalender);
  AutomationDaten().SetLiveSetting(AutomationLiveSetting::Polite);
  // Each collection gets the address of the other. Both are members and live as long as the
  // calendar, but the addresses would not survive moving the object.
  gewaehlt_.SetzeSperren(&sperren_);
  sperren_.SetzeGewaehlt(&gewaehlt_);
  const base::DateTime heute = Kalenderdienst::Heute();
  // Set before DisplayDate, because the change callback triggered by the next line already
  // compares this day with the new display date.
  aktuell_ = heute;
  SetValue(DisplayDateProperty, heute);

  // The pointer handlers and KeyUp also receive handled events, while PreviewKeyDown and the wheel
  // skip them. The handlers take the calendar from the sender and capture nothing.
  AddHandler(
      PointerPressedEvent, [](VelmorObject& s, PointerEventArgs& e) { Kal(s).ZeigerRunter(e); }, true);
  AddHandler(
      PointerMovedEvent, [](VelmorObject& s, PointerEventArgs& e) { Kal(s).ZeigerBewegt(e); }, true);
  AddHandler(
      PointerReleasedEvent, [](VelmorObject& s, PointerEventArgs& e) { Kal(s).ZeigerHoch(e); }, true);
  AddHandler(
      PointerCaptureLostEvent, [](VelmorObject& s, PointerEventArgs& e) { Kal(s).ZeigerVerloren(e); }, true);
  AddHandler(PreviewKeyDownEvent, [](VelmorObject& s, KeyEventArgs& e) { Kal(s).TasteRunter(e); });
  AddHandler(PointerWheelChangedEvent,
             [](VelmorObject& s, PointerWheelEventArgs& e) { Kal(s).RadGedreht(e); });
  AddHandler(
      KeyUpEvent, [](VelmorObject& s, KeyEventArgs& e) { Kal(s).TasteHoch(e); }, true);
}

Calendar::~Calendar() {
  LoeseTeile();
}

// These registrations need shared_from_this(), which does not work before a shared_ptr owns the
// object, so they cannot stand in the constructor.
void Calendar::NachDemBau() {
  FrameworkElement::NachDemBau();
  auto selbst = std::static_pointer_cast<Calendar>(shared_from_this());
  // Shares the ownership of selbst but points to the interface part of the object.
  const std::shared_ptr<IKalenderBesitzer> besitzer(selbst, static_cast<IKalenderBesitzer*>(this));
  gewaehlt_.Besitzer().Anmelden(besitzer);
  sperren_.Besitzer().Anmelden(besitzer);
  Kalenderformat::BeiAktuellGeaendert<Calendar>(selbst, [](Calendar& c) {
    // A calendar with its own format does not read the current one in Format(), so a change there
    // leaves it as it is.
    if (c.KalenderformatWert())
      return;
    try {
      c.Aktualisiere();
    } catch (...) {
      // Ein Sprachwechsel darf an einem Kalender nicht scheitern; das nächste Auffrischen holt nach.
    }
  });
}

// For places that must not throw. It is noexcept, so an exception leaving it would end the
// program; the inner catch prevents that. A null pointer is ignored.
void Calendar::MeldeSicher(std::exception_ptr fehler) noexcept {
  if (!fehler)
    return;
  try {
    Anwendung::MeldeAusnahme(fehler);
  } catch (...) {
    // Was die Meldung selbst wirft, verlässt den Kalender nicht.
  }
}

// Builds the texts once and returns references that stay valid. 7 gives "7", 27 gives '2' and then
// '7'; entry 0 stays empty. Values outside are clamped: -3 gives the empty text and 60 gives "53".
const std::u16string& Calendar::Zahltext(int zahl) {
  static const std::array<std::u16string, 54> tafel = [] {
    std::array<std::u16string, 54> t;
    for (int i = 1; i <= 53; ++i) {
      if (i >= 10)
        t[static_cast<std::size_t>(i)].push_back(static_cast<char16_t>(u'0' + i / 10));
      t[static_cast<std::size_t>(i)].push_back(static_cast<char16_t>(u'0' + i % 10));
    }
    return t;
  }();
  return tafel[static_cast<std::size_t>(std::clamp(zahl, 0, 53))];
}

// ---- Eigenschaften ------------------------------------------------------------------------------

void Calendar::SetSelectedDate(std::optional<base::DateTime> w) {
  PruefeZugriff();
  // The checks come before SetValue so that the caller gets the exception. A refusal met later, in
  // GewaehltesGeaendert, is rolled back and merely reported. Clearing skips both checks and is
  // allowed even with selection mode None.
  if (w) {
    if (SelectionMode() == CalendarSelectionMode::None)
      throw base::UngueltigeOperationFehler(kKeineAuswahl);
    if (sperren_.Contains(w->Date()))
      throw base::ArgumentBereichFehler(kGesperrt, "value", base::Druckform(*w));
  }
  SetValue(SelectedDateProperty, w);
}

int Calendar::FirstDayOfWeek() const {
  if (const auto w = FirstDayOfWeekWert())
    return static_cast<int>(*w);
  return Format().ErsterWochentag();
}

void Calendar::SetKalenderformat(const Kalenderformat& vorlage) {
  // A shared_ptr without ownership: it tests as set but does not keep the format alive, so the
  // caller must let the format outlive its use here.
  SetKalenderformat(KalenderformatRef(std::shared_ptr<void>(), &vorlage));
}

void Calendar::SetIstGesperrt(Sperrpruefer w) {
  // An empty function is stored as a null reference, so testing the reference is enough to know
  // whether there is a check.
  SetValue(IstGesperrtProperty, w ? std::make_shared<const Sperrpruefer>(std::move(w)) : SperrprueferRef());
}

// The reference is valid as long as the property or the current format keeps the object, so it
// should not be held across a change of format.
const Kalenderformat& Calendar::Format() const {
  if (const KalenderformatRef f = KalenderformatWert())
    return *f;
  return Kalenderformat::Aktuell();
}

std::optional<base::DateTime> Calendar::Untergrenze() const {
  return Tagteil(DisplayDateStart());
}

std::optional<base::DateTime> Calendar::Obergrenze() const {
  return Tagteil(DisplayDateEnd());
}

// Both bounds are inclusive and a missing one is open. Since whole days are compared, 23:59 on the
// last day still lies inside.
bool Calendar::InGrenzen(base::DateTime tag) const {
  const auto u = Untergrenze(), o = Obergrenze();
  const base::DateTime d = tag.Date();
  return (!u || d >= *u) && (!o || d <= *o);
}

// Uses the same rule as the coercion of DisplayDate, so the current day and the display date are
// limited alike.
base::DateTime Calendar::Klemme(base::DateTime tag) const {
  return Kalenderregeln::KoerziereAnzeige(tag.Date(), Untergrenze(), Obergrenze());
}

// The order matters: the end reads the start, and the display date reads both.
void Calendar::Koerziere() {
  CoerceValue(DisplayDateStartProperty);
  CoerceValue(DisplayDateEndProperty);
  CoerceValue(DisplayDateProperty);
}

void Calendar::KlemmeAktuellen() {
  aktuell_ = Klemme(aktuell_);
}

void Calendar::GrenzenGeaendert() {
  Koerziere();
  // Must follow Koerziere, since it clamps to the bounds settled there.
  KlemmeAktuellen();
  Aktualisiere();
}

void Calendar::AnzeigeGeaendert(base::DateTime alt, base::DateTime neu) {
  // The current day stays if it has a cell in the view around the new date; otherwise it jumps to
  // that date.
  if (!Finde(aktuell_, neu))
    aktuell_ = neu;
  Aktualisiere();
  // Im Bau gibt es noch niemanden, der zuhört, und keine Quelle.
  if (weak_from_this().expired())
    return;
  // Ein Auslösen aus einem Handler bekommt eigene Argumente; die Leihe endet auch bei einem Fehler.
  GeteilteArgumente<CalendarDateChangedEventArgs>::Leihe leihe(anzeigeArgs_, DisplayDateChangedEvent);
  // Declared outside the branch so that the separate arguments live until RaiseEvent has returned.
  std::unique_ptr<CalendarDateChangedEventArgs> eigene;
  CalendarDateChangedEventArgs* args = leihe.get();
  if (!args) {
    eigene = std::make_unique<CalendarDateChangedEventArgs>(DisplayDateChangedEvent);
    args = eigene.get();
  }
  args->OldDate = alt;
  args->NewDate = neu;
  RaiseEvent(args);
}

// Drops the running drag but leaves anker_ alone; whoever wants to lose the anchor too, such as
// AuswahlartGeaendert, resets it separately.
void Calendar::BeendeZeigerauswahl() {
  zeigerAuswahl_ = false;
  zugStart_.reset();
  zugEnde_.reset();
}

void Calendar::AnsichtGeaendert(CalendarMode alt, CalendarMode neu) {
  BeendeZeigerauswahl();
  // Leaving the month view hands the current day to DisplayDate, and returning takes it back from
  // there. Between year and decade neither is touched. The assignment can raise DisplayDateChanged
  // before DisplayModeChanged.
  if (alt == CalendarMode::Month)
    SetValue(DisplayDateProperty, aktuell_);
  else if (neu == CalendarMode::Month)
    aktuell_ = Klemme(DisplayDate());
  // Refreshed before the event is raised, so that handlers already find the new view.
  Aktualisiere();
  if (weak_from_this().expired())
    return;
  GeteilteArgumente<CalendarModeChangedEventArgs>::Leihe leihe(ansichtArgs_, DisplayModeChangedEvent);
  std::unique_ptr<CalendarModeChangedEventArgs> eigene;
  CalendarModeChangedEventArgs* args = leihe.get();
  if (!args) {
    eigene = std::make_unique<CalendarModeChangedEventArgs>(DisplayModeChangedEvent);
    args = eigene.get();
  }
  args->OldMode = alt;
  args->NewMode = neu;
  RaiseEvent(args);
}

void Calendar::AuswahlartGeaendert() {
  anker_.reset();
  BeendeZeigerauswahl();
  // The collection learns the new mode before it is emptied. Changing the mode thus drops the
  // earlier selection, even where the new mode could have held it.
  gewaehlt_.SetzeAuswahlart(SelectionMode());
  gewaehlt_.ClearItems();
  Aktualisiere();
}

void Calendar::GewaehltesGeaendert(std::optional<base::DateTime> alt, std::optional<base::DateTime> neu) {
  // The collection itself is writing SelectedDate, in GewaehltGeaendert or in the rollback below;
  // passing that on would change the collection a second time.
  if (schreibtAuswahl_)
    return;
  try {
    if (neu) {
      // If the day is already the first one selected, the collection stays untouched, so a range
      // starting with it is not reduced to a single day.
      if (gewaehlt_.Count() > 0 && gewaehlt_[0] == *neu)
        return;
      gewaehlt_.Ersetze(*neu);
    } else if (gewaehlt_.Count() > 0) {
      gewaehlt_.ClearItems();
    }
  } catch (const base::UngueltigeOperationFehler&) {
    const auto fehler = std::current_exception();
    // Rollback: if day 9 is refused after day 5, SelectedDate returns to 5. The flag keeps this
    // write away from the collection, and the error is reported instead of reaching the setter's
    // caller.
    schreibtAuswahl_ = true;
    SetValue(SelectedDateProperty, alt);
    schreibtAuswahl_ = false;
    MeldeSicher(fehler);
  } catch (const base::ArgumentFehler&) {
    const auto fehler = std::current_exception();
    schreibtAuswahl_ = true;
    SetValue(SelectedDateProperty, alt);
    schreibtAuswahl_ = false;
    MeldeSicher(fehler);
  }
}

// Compares the days as sets, without order or time of day: removed {3, 4} and added {4, 3} is no
// change. Two empty lists are none either.
bool Calendar::IstAenderung(std::span<const base::DateTime> a, std::span<const base::DateTime> b) {
  if (a.size() != b.size())
    return true;
  if (a.empty())
    return false;
  std::unordered_set<std::int64_t> menge;
  for (const base::DateTime t : a)
    menge.insert(t.Date().Ticks());
  for (const base::DateTime t : b)
    if (!menge.contains(t.Date().Ticks()))
      return true;
  // Needed for duplicates: with {3, 4} against {3, 3} the sizes match and each day of b occurs in
  // a, but the sets have two days and one.
  std::unordered_set<std::int64_t> andere;
  for (const base::DateTime t : b)
    andere.insert(t.Date().Ticks());
  return andere.size() != menge.size();
}

void Calendar::GewaehltGeaendert(std::span<const base::DateTime> entfernt,
                                 std::span<const base::DateTime> hinzu) {
  const std::optional<base::DateTime> erster =
      gewaehlt_.Count() > 0 ? std::optional<base::DateTime>(gewaehlt_[0]) : std::nullopt;
  if (!Wertart<std::optional<base::DateTime>>::Gleich(erster, SelectedDate())) {
    // Resets the flag even if a handler throws during SetValue; if it stayed set, later changes of
    // SelectedDate would no longer reach the collection.
    struct Wache {
      bool& b;
      ~Wache() { b = false; }
    } wache{schreibtAuswahl_};
    schreibtAuswahl_ = true;
    SetValue(SelectedDateProperty, erster);
  }
  // The bounds depend on the earliest and latest selected day, so they are coerced before the
  // current day is clamped to them.
  Koerziere();
  if (SelectionMode() == CalendarSelectionMode::SingleDate && erster)
    aktuell_ = Klemme(*erster);
  Aktualisiere();
  if (!IstAenderung(entfernt, hinzu) || weak_from_this().expired())
    return;
  // Arguments of its own for each raise, so a handler may change the selection again without
  // overwriting these. Added days come first, removed days second.
  SelectionChangedEventArgs args(SelectedDatesChangedEvent, Kaesten(hinzu), Kaesten(entfernt));
  RaiseEvent(&args);
  NachAuswahlGeaendert();
}

void Calendar::SperrenGeaendert() {
  Aktualisiere();
}

// ---- Sperren und Auswahl ------------------------------------------------------------------------

bool Calendar::WahlGesperrt(base::DateTime datum) {
  return sperren_.Contains(datum.Date()) || PrueferGesperrt(datum);
}

// Reads the flag of the day's cell instead of calling the check. Outside the month view, or for a
// day without a cell, the answer is false.
bool Calendar::PrueferGesperrt(base::DateTime datum) const {
  if (DisplayMode() != CalendarMode::Month)
    return false;
  const Fund f = Finde(datum.Date(), DisplayDate());
  // The found block may lie beyond the blocks that exist at the moment, so the index is checked
  // before the flag is read.
  if (!f || f.Block >= Bloecke())
    return false;
  return GesperrtFlagge(f.Block, f.Zelle);
}

// The ends may come in either order. The list of blocked days is asked about the whole range, the
// cell flags just about days shown at the moment.
bool Calendar::BereichGesperrt(base::DateTime von, base::DateTime bis) {
  if (sperren_.EnthaeltIrgendeinen(von, bis))
    return true;
  if (DisplayMode() != CalendarMode::Month)
    return false;
  const base::DateTime a = std::min(von, bis).Date(), b = std::max(von, bis).Date();
  for (int i = 0; i < Bloecke(); ++i)
    for (int k = 0; k < kZellen; ++k) {
      // A cell may have no button yet, or a button without a date; both are skipped.
      const CalendarDayButton* knopf = Tagesknopf(i, k);
      if (knopf && knopf->HatDatum() && knopf->Datum() >= a && knopf->Datum() <= b && GesperrtFlagge(i, k))
        return true;
    }
  return false;
}

// Built on first use and then reused. It captures this, so neither the reference nor a copy may be
// called after the calendar is gone.
const std::function<bool(base::DateTime)>& Calendar::SperrFunk() {
  if (!sperrFunk_)
    sperrFunk_ = [this](base::DateTime d) { return PrueferGesperrt(d); };
  return sperrFunk_;
}

int Calendar::Kappe() const {
  return kMaxTage;
}

// Replaces the selection or adds to it, with at most Kappe() passed on as the limit. Errors are
// reported and not thrown, unlike in PeerFuegeHinzu, which calls the collection directly.
void Calendar::RangeAuswahl(base::DateTime von, base::DateTime bis, bool ersetzen) {
  try {
    gewaehlt_.AddRangeGekappt(von.Date(), bis.Date(), ersetzen, Kappe(), SperrFunk());
  } catch (...) {
    MeldeSicher(std::current_exception());
  }
}

// One day is a range with equal ends that replaces the selection. A blocked day or the mode None
// is passed over silently.
void Calendar::Waehle(base::DateTime datum) {
  if (SelectionMode() == CalendarSelectionMode::None || WahlGesperrt(datum))
    return;
  RangeAuswahl(datum, datum, true);
}

void Calendar::Umschalten(base::DateTime datum) {
  if (SelectionMode() == CalendarSelectionMode::None || WahlGesperrt(datum))
    return;
  // Three ways: a selected day is removed; in SingleDate another day replaces the old one; in the
  // range modes it is added to what is there.
  if (gewaehlt_.EnthaeltTag(datum.Date())) {
    try {
      gewaehlt_.EntferneTag(datum.Date());
    } catch (...) {
      MeldeSicher(std::current_exception());
    }
  } else if (SelectionMode() == CalendarSelectionMode::SingleDate) {
    Waehle(datum);
  } else {
    RangeAuswahl(datum, datum, false);
  }
}

void Calendar::PruefeAuswahl() const {
  if (SelectionMode() == CalendarSelectionMode::None)
    throw base::UngueltigeOperationFehler(kKeineAuswahl);
}

void Calendar::PeerWaehle(base::DateTime datum) {
  // Throws for the mode None, which Waehle would merely ignore. A blocked day stays without an
  // exception here too.
  PruefeAuswahl();
  Waehle(datum);
  // In the range modes the day also becomes the anchor.
  if (SelectionMode() == CalendarSelectionMode::SingleRange ||
      SelectionMode() == CalendarSelectionMode::MultipleRange)
    anker_ = datum.Date();
}

void Calendar::PeerFuegeHinzu(base::DateTime datum) {
  PruefeAuswahl();
  // Comes before the limit to one entry, so adding a day that is already selected succeeds without
  // effect in the single modes as well.
  if (gewaehlt_.EnthaeltTag(datum.Date()))
    return;
  // Outside MultipleRange just the first day can be added: an empty selection passes, a filled one
  // throws.
  if (SelectionMode() != CalendarSelectionMode::MultipleRange && gewaehlt_.Count() > 0)
    throw base::UngueltigeOperationFehler(kNurEine);
  gewaehlt_.AddRangeGekappt(datum.Date(), datum.Date(), false, Kappe(), SperrFunk());
}

void Calendar::PeerEntferne(base::DateTime datum) {
  PruefeAuswahl();
  gewaehlt_.EntferneTag(datum.Date());
}

// Appends to the list without clearing it, block by block and cell by cell. The pointers do not
// own the buttons, and selected days without a cell are left out.
void Calendar::SammleAuswahl(std::vector<UIElement*>& liste) const {
  if (DisplayMode() != CalendarMode::Month)
    return;
  for (int i = 0; i < Bloecke(); ++i)
    for (int k = 0; k < kZellen; ++k)
      if (CalendarDayButton* knopf = Tagesknopf(i, k); knopf && knopf->HatDatum() && knopf->IsSelected())
        liste.push_back(knopf);
}

// Before the blocks are built this is the planned number, such as 2 columns × 3 rows = 6;
// afterwards it is the real one.
int Calendar::Anzahl() const {
  return bloecke_.empty() ? spalten_ * zeilen_ : Bloecke();
}

// ---- Heute --------------------------------------------------------------------------------------

base::DateTime Calendar::Heute() const {
  if (const auto ersatz = HeuteErsatz())
    return *ersatz;
  return Kalenderdienst::Heute();
}

void Calendar::PruefeHeute() {
  const base::DateTime heute = Heute();
  // OnRender calls this on each drawing, so an unchanged day must cost little. The first call
  // passes, since no day has been remembered yet.
  if (letztesHeute_ && *letztesHeute_ == heute)
    return;
  letztesHeute_ = heute;
  AktualisiereHeuteknopf();
  if (DisplayMode() == CalendarMode::Month) {
    // With highlighting off, the buttons are still visited and get false, which also clears the
    // mark left on yesterday's cell.
    const bool hervor = IsTodayHighlighted();
    for (int i = 0; i < Bloecke(); ++i)
      for (int k = 0; k < kZellen; ++k)
        if (CalendarDayButton* knopf = Tagesknopf(i, k); knopf && knopf->HatDatum())
          knopf->SetzeHeute(hervor && knopf->Datum() == heute);
  }
  AutomationBeobachtung::Geaendert(this);
}

void Calendar::OnRender(graphics::DrawingContext& kontext) {
  Control::OnRender(kontext);
  if (!tageswechselGemeldet_) {
    // Set before registering, so a failing registration is reported once and not again with each
    // drawing.
    tageswechselGemeldet_ = true;
    auto selbst = std::static_pointer_cast<Calendar>(shared_from_this());
    try {
      Tageswechsel::Melde(std::shared_ptr<IHeutePruefer>(selbst, static_cast<IHeutePruefer*>(this)));
    } catch (...) {
      MeldeSicher(std::current_exception());
    }
  }
  PruefeHeute();
}

Ref<AutomationPeer> Calendar::OnCreateAutomationPeer() {
  // The installed builder may return null for this calendar; then the general peer below is used
  // as well.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

void Calendar::FokussiereTag(base::DateTime datum) {
  PruefeZugriff();
  // The mode comes first, because switching to the month view overwrites the current day with the
  // display date. Set after that, the requested day survives.
  if (DisplayMode() != CalendarMode::Month)
    SetDisplayMode(CalendarMode::Month);
  SetValue(DisplayDateProperty, datum);
  aktuell_ = Klemme(datum);
  // Set before the refresh; the focus itself is left until after arranging, when the cells of the
  // new month are in place.
  fokusNachAnordnen_ = true;
  Aktualisiere();
  Markiere(false);
}

}  // namespace velmor::ui
