/*
 * Implements the setters, checks and reactions of a calendar whose selection is one run of days.
 * gewaehlt_ holds that run, and start and end are read from it each time. The selection setters
 * cut dates to whole days, check them against MinDate and MaxDate, trim the run to
 * MaxSelectionCount, replace it through SetSelRange and then scroll with ZeigeDatum. A new MinDate
 * or MaxDate arrives through the property callbacks, which move the selection and the displayed
 * span along. The bold lists are condensed into bit masks and a set, which IstFettAm consults for
 * a single day.
 */
#include "ui/controls/calendar/MonthCalendar.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "base/Fehler.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderraster.h"
#include "ui/controls/calendar/Kalenderzellen.h"

namespace velmor::ui {

namespace {

// The cast is unchecked, so only callbacks of properties registered for MonthCalendar may go
// through here.
MonthCalendar& Monat(VelmorObject& o) {
  return static_cast<MonthCalendar&>(o);
}

// The time of day is dropped before comparing, but a and b come back as given, so callers pass
// whole days with a not after b.
base::DateTime KlemmeTag(base::DateTime d, base::DateTime a, base::DateTime b) {
  d = d.Date();
  return d < a ? a : d > b ? b : d;
}

// Tage verschoben, an den Enden des Datumsbereichs gesättigt.
base::DateTime PlusSatt(base::DateTime d, std::int64_t tage) {
  if (const auto r = d.PlusTage(tage))
    return *r;
  // The upper end is cut to its day because the selection setters work with dates at midnight.
  return tage < 0 ? base::DateTime::MinValue() : base::DateTime::MaxValue().Date();
}

std::string Allgemein(base::DateTime d) {
  const Kalenderformat& f = Kalenderformat::Aktuell();
  std::string t = f.Formatiere(d, f.KurzesDatum());
  t += ' ';
  t += f.Formatiere(d, f.LangeZeit());
  return t;
}

}  // namespace

// ---- SelectionRange -----------------------------------------------------------------------------

SelectionRange::SelectionRange(base::DateTime a, base::DateTime b) noexcept
    : start_(a < b ? a : b), end_(a < b ? b : a) {}

// Mixes the same ticks that operator== compares, so equal ranges get equal hashes.
std::size_t SelectionRange::Hash() const noexcept {
  const auto s = static_cast<std::size_t>(start_.Ticks()), e = static_cast<std::size_t>(end_.Ticks());
  return s ^ (e + 0x9e3779b97f4a7c15ULL + (s << 6) + (s >> 2));
}

std::string SelectionRange::ToString() const {
  return "SelectionRange: Start: " + Allgemein(start_) + ", End: " + Allgemein(end_);
}

// ---- MonthCalendar ------------------------------------------------------------------------------

const Typ& MonthCalendar::KlassenTyp() {
  // Built on the first call; taking Calendar::KlassenTyp() as an argument makes the base type
  // exist before this one.
  static const Typ t("MonthCalendar", &Calendar::KlassenTyp(), &MonthCalendar::Einrichten);
  return t;
}

// The property pointers are null until this has run.
void MonthCalendar::Einrichten() {
  using M = MonthCalendar;
  using D = base::DateTime;
  SelectionModeProperty->OverrideMetadata(&KlassenTyp(), CalendarSelectionMode::SingleRange);
  MaxSelectionCountProperty = VelmorProperty<>::Register<M, std::int32_t>(
      "MaxSelectionCount", PropertyMetadata<std::int32_t>{
                               .DefaultValue = 7, .Validate = [](const std::int32_t& w) { return w > 0; }});
  ScrollChangeProperty = VelmorProperty<>::Register<M, std::int32_t>(
      "ScrollChange", PropertyMetadata<std::int32_t>{
                          .Validate = [](const std::int32_t& w) { return w >= 0 && w <= 20'000; }});
  ShowTodayProperty = VelmorProperty<>::Register<M, bool>(
      "ShowToday", PropertyMetadata<bool>{.DefaultValue = true,
                                          .Changed = [](VelmorObject& o, const bool&, const bool& neu) {
                                            Monat(o).ZeigeHeuteknopf(neu);
                                            Monat(o).Aktualisiere();
                                          }});
  MinDateProperty = VelmorProperty<>::Register<M, D>(
      "MinDate",
      PropertyMetadata<D>{.DefaultValue = KleinstesDatum(),
                          .Changed = [](VelmorObject& o, const D&, const D&) { Monat(o).BereichGeaendert(); },
                          .Coerce =
                              [](VelmorObject& o, const D& w) {
                                // The value is first brought into the span from KleinstesDatum()
                                // to GroesstesDatum() and then held at MaxDate, so
                                // DateTime::MinValue() ends up as 1753-01-01.
                                const D d = KlemmeTag(w, KleinstesDatum(), GroesstesDatum());
                                const D ober = Monat(o).GetValue(MaxDateProperty);
                                return d > ober ? ober : d;
                              }});
  MaxDateProperty = VelmorProperty<>::Register<M, D>(
      "MaxDate",
      PropertyMetadata<D>{.DefaultValue = GroesstesDatum(),
                          .Changed = [](VelmorObject& o, const D&, const D&) { Monat(o).BereichGeaendert(); },
                          .Coerce =
                              [](VelmorObject& o, const D& w) {
                                const D d = KlemmeTag(w, KleinstesDatum(), GroesstesDatum());
                                // Mirrors the MinDate rule: with MinDate at 10 May, a value of 1
                                // May that reaches the property directly becomes 10 May, whereas
                                // SetMaxDate would have thrown.
                                const D unter = Monat(o).GetValue(MinDateProperty);
                                return d < unter ? unter : d;
                              }});
}

MonthCalendar::MonthCalendar() {
  gewaehlt_.SetzeAuswahlart(CalendarSelectionMode::SingleRange);
  SetValue(DisplayDateStartProperty, std::optional<base::DateTime>(KleinstesDatum()));
  SetValue(DisplayDateEndProperty, std::optional<base::DateTime>(GroesstesDatum()));
}

void MonthCalendar::NachDemBau() {
  Calendar::NachDemBau();
  // Erst jetzt ist der Kalender Besitzer seiner Auswahl und hört die Wahl von heute.
  const base::DateTime heute = TodayDate();
  // A failure while selecting today is reported instead of thrown, so construction goes on and the
  // month of today is still shown below.
  try {
    gewaehlt_.AddRangeGekappt(heute, heute, true, 1);
  } catch (...) {
    MeldeSicher(std::current_exception());
  }
  ZeigeDatum(heute, false);
}

void MonthCalendar::SetMaxSelectionCount(std::int32_t w) {
  if (w <= 0)
    throw base::ArgumentBereichFehler("value", std::to_string(w));
  SetValue(MaxSelectionCountProperty, w);
}

void MonthCalendar::SetScrollChange(std::int32_t w) {
  if (w < 0 || w > 20'000)
    throw base::ArgumentBereichFehler("value", std::to_string(w));
  SetValue(ScrollChangeProperty, w);
}

void MonthCalendar::SetMinDate(base::DateTime w) {
  // DateTime::MinValue() is let through although it lies below the smallest date; the property's
  // Coerce lifts it to 1753-01-01.
  if (w < KleinstesDatum() && w != base::DateTime::MinValue())
    throw base::ArgumentBereichFehler("value", base::Druckform(w));
  if (w.Date() > MaxDate())
    throw base::ArgumentBereichFehler("value.Date", base::Druckform(w));
  SetValue(MinDateProperty, w);
}

void MonthCalendar::SetMaxDate(base::DateTime w) {
  // Only the lower side is checked here. A date beyond GroesstesDatum() does not throw but is
  // lowered by Coerce: 9999-12-31 is stored as 9998-12-31.
  if (w.Date() < MinDate())
    throw base::ArgumentBereichFehler("value.Date", base::Druckform(w));
  SetValue(MaxDateProperty, w);
}

void MonthCalendar::SetSelectionMode(CalendarSelectionMode w) {
  if (w != CalendarSelectionMode::SingleRange)
    throw base::UngueltigeOperationFehler(kNurBereich);
  Calendar::SetSelectionMode(w);
}

// Both bounds are inclusive and the time of day counts: with MaxDate at 10 May, 10 May 15:00 is
// refused. The setters therefore pass Date().
void MonthCalendar::PruefeBereich(base::DateTime datum, const char* name) const {
  if (datum < MinDate() || datum > MaxDate())
    throw base::ArgumentBereichFehler(name, base::Druckform(datum));
}

// An empty selection reports TodayDate() for both ends, so callers get a date in every case and
// cannot tell from it whether anything is selected.
base::DateTime MonthCalendar::SelectionStart() const {
  const auto k = gewaehlt_.Kleinster();
  return k ? *k : TodayDate();
}

base::DateTime MonthCalendar::SelectionEnd() const {
  const auto g = gewaehlt_.Groesster();
  return g ? *g : TodayDate();
}

void MonthCalendar::SetSelRange(base::DateTime von, base::DateTime bis) {
  // Comparing the two ends is enough because the selection has no gaps. An unchanged range returns
  // here without touching gewaehlt_; an empty selection has no smallest day and goes on to the
  // addition.
  const auto k = gewaehlt_.Kleinster(), g = gewaehlt_.Groesster();
  if (k && g && *k == std::min(von, bis) && *g == std::max(von, bis))
    return;
  gewaehlt_.AddRangeGekappt(von, bis, true, kMaxTage);
}

void MonthCalendar::SetSelectionStart(base::DateTime w) {
  PruefeZugriff();
  const base::DateTime d = w.Date();
  if (d == SelectionStart())
    return;
  PruefeBereich(d, "value");
  // The old end stays unless the new start lies behind it. With a limit of 7 and 10 to 12 May
  // selected, start 20 May gives 20 to 20 May, while start 1 May would span 12 days and is cut to
  // 1 to 7 May.
  base::DateTime ende = std::max(SelectionEnd(), d);
  const std::int64_t n = MaxSelectionCount();
  if ((ende - d).Days() >= n)
    ende = PlusSatt(d, n - 1);
  SetSelRange(d, ende);
  ZeigeDatum(d, false);
}

void MonthCalendar::SetSelectionEnd(base::DateTime w) {
  PruefeZugriff();
  const base::DateTime d = w.Date();
  if (d == SelectionEnd())
    return;
  PruefeBereich(d, "value");
  // Here the new end is kept and the start gives way: with a limit of 7 and 10 to 12 May selected,
  // end 20 May moves the start to 14 May.
  base::DateTime start = std::min(d, SelectionStart());
  const std::int64_t n = MaxSelectionCount();
  if ((d - start).Days() >= n)
    start = PlusSatt(d, -(n - 1));
  SetSelRange(start, d);
  ZeigeDatum(start, false);
}

void MonthCalendar::SetSelectionRange(const SelectionRange* w) {
  if (!w)
    throw base::ArgumentNullFehler("value");
  SetSelectionRange(w->Start(), w->End());
}

void MonthCalendar::SetSelectionRange(base::DateTime datum1, base::DateTime datum2) {
  PruefeZugriff();
  const base::DateTime a = datum1.Date(), b = datum2.Date();
  // Both dates are checked before anything changes, so a refused call leaves the selection as it
  // was.
  PruefeBereich(a, "date1");
  PruefeBereich(b, "date2");
  base::DateTime start = std::min(a, b), ende = std::max(a, b);
  const std::int64_t n = MaxSelectionCount();
  if ((ende - start).Days() >= n) {
    // If the range is too long, the end that looks newly set wins. With a limit of 7 and a
    // selection starting on 10 May, 10 to 20 May keeps its end and becomes 14 to 20 May, while 1
    // to 20 May keeps its start and becomes 1 to 7 May.
    if (start != SelectionStart())
      ende = PlusSatt(start, n - 1);
    else
      start = PlusSatt(ende, -(n - 1));
  }
  SetSelRange(start, ende);
  ZeigeDatum(start, false);
}

// Runs after a change of MinDate or MaxDate. Each end is clamped by itself, so a selection of 10
// to 12 May shrinks to the single day 15 May when MinDate moves there. An error while selecting is
// reported and the displayed span is still adjusted.
void MonthCalendar::BereichGeaendert() {
  const base::DateTime unten = MinDate(), oben = MaxDate();
  const base::DateTime s = SelectionStart(), e = SelectionEnd();
  const base::DateTime s2 = KlemmeTag(s, unten, oben), e2 = KlemmeTag(e, unten, oben);
  if (s2 != s || e2 != e) {
    try {
      SetSelRange(s2, e2);
    } catch (...) {
      MeldeSicher(std::current_exception());
    }
  }
  SetValue(DisplayDateStartProperty, std::optional<base::DateTime>(unten));
  SetValue(DisplayDateEndProperty, std::optional<base::DateTime>(oben));
  ZeigeDatum(s2, false);
}

base::DateTime MonthCalendar::TodayDate() const {
  return heute_ ? *heute_ : Kalenderdienst::Heute();
}

void MonthCalendar::SetTodayDate(base::DateTime w) {
  PruefeZugriff();
  const base::DateTime d = w.Date();
  // Only an explicitly set today is compared. Setting the day that Kalenderdienst already gives
  // still stores it, and from then on TodayDate() no longer asks the service.
  if (heute_ && *heute_ == d)
    return;
  PruefeBereich(d, "value");
  heute_ = d;
  Aktualisiere();
}

Day MonthCalendar::FirstDayOfWeek() const {
  const auto w = FirstDayOfWeekWert();
  if (!w)
    return Day::Default;
  // Turns a count from Sunday = 0 into one from Monday = 0: Sunday 0 becomes 6, Monday 1 becomes
  // 0.
  return static_cast<Day>((static_cast<int>(*w) + 6) % 7);
}

void MonthCalendar::SetFirstDayOfWeek(Day w) {
  const auto zahl = static_cast<int>(w);
  if (zahl < 0 || zahl > 7)
    throw base::ArgumentBereichFehler("Erlaubt sind die Werte von Day.", "value", std::to_string(zahl));
  // Default must be caught before the arithmetic, since (7 + 1) % 7 would turn it into Monday.
  if (w == Day::Default)
    Calendar::SetFirstDayOfWeek(std::nullopt);
  else
    Calendar::SetFirstDayOfWeek(static_cast<DayOfWeek>((zahl + 1) % 7));
}

void MonthCalendar::SetCalendarDimensions(int x, int y) {
  if (x < 1)
    throw base::ArgumentBereichFehler("Mindestens ein Monat in der Breite.", "x", std::to_string(x));
  if (y < 1)
    throw base::ArgumentBereichFehler("Mindestens ein Monat in der Höhe.", "y", std::to_string(y));
  SetzeMonate(x, y);
}

int MonthCalendar::ScrollSchritt() const {
  const int s = ScrollChange();
  // 0 means a whole page, and the lower limit of 1 keeps the step from becoming zero.
  return s != 0 ? s : std::max(Anzahl(), 1);
}

int MonthCalendar::Kappe() const {
  return std::min(MaxSelectionCount(), kMaxTage);
}

std::vector<base::DateTime> MonthCalendar::Nimm(std::span<const base::DateTime> tage, const char* name,
                                                bool eindeutig) {
  std::vector<base::DateTime> liste;
  std::unordered_set<std::int64_t> gesehen;
  for (std::size_t i = 0; i < tage.size() && liste.size() < kMaxFett; ++i) {
    // Duplicates are judged by day without the time and do not use up a place in the list; the
    // first one given stays, with its time of day.
    if (eindeutig && !gesehen.insert(tage[i].Date().Ticks()).second)
      continue;
    liste.push_back(tage[i]);
  }
  if (tage.size() > kMaxFett)
    Kalenderregeln::MeldeUeberlauf(
        fmt::format("{} hat schon {} Einträge; weitere werden ignoriert.", name, kMaxFett));
  return liste;
}

void MonthCalendar::SetBoldedDates(std::span<const base::DateTime> tage) {
  PruefeZugriff();
  fett_ = Nimm(tage, "BoldedDates", true);
  // The set is rebuilt from the shortened list, so both hold the same days: fett_ for returning
  // them, fettMenge_ for the lookup.
  fettMenge_.clear();
  for (const base::DateTime t : fett_)
    fettMenge_.insert(t.Date().Ticks());
  Aktualisiere();
}

void MonthCalendar::SetAnnuallyBoldedDates(std::span<const base::DateTime> tage) {
  PruefeZugriff();
  jaehrlich_ = Nimm(tage, "AnnuallyBoldedDates", false);
  // One word per month, bit day − 1, with the year ignored: 25 December sets bit 24 in
  // jahresMasken_[11]. Clearing first removes the marks of the previous list.
  jahresMasken_.fill(0);
  for (const base::DateTime t : jaehrlich_)
    jahresMasken_[static_cast<std::size_t>(t.Month() - 1)] |= std::uint32_t{1} << (t.Day() - 1);
  Aktualisiere();
}

void MonthCalendar::SetMonthlyBoldedDates(std::span<const base::DateTime> tage) {
  PruefeZugriff();
  monatlich_ = Nimm(tage, "MonthlyBoldedDates", false);
  monatsMaske_ = 0;
  for (const base::DateTime t : monatlich_)
    monatsMaske_ |= std::uint32_t{1} << (t.Day() - 1);
  Aktualisiere();
}

bool MonthCalendar::IstFettAm(base::DateTime datum, int monat, int tag) const noexcept {
  // monat must be 1 to 12 and tag 1 to 31, as they serve unchecked as index and shift. The masks
  // are tried first, and the hash lookup is left out when no single days are set.
  const std::uint32_t bit = std::uint32_t{1} << (tag - 1);
  return (jahresMasken_[static_cast<std::size_t>(monat - 1)] & bit) != 0 || (monatsMaske_ & bit) != 0 ||
         (!fettMenge_.empty() && fettMenge_.contains(datum.Date().Ticks()));
}

void MonthCalendar::Melde(const Kalenderereignis<MonthCalendar&, const DateRangeEventArgs&>& ereignis) {
  if (!ereignis.HatAbonnenten())
    return;
  // The range is read at the moment of reporting, so the selection must be changed before this is
  // called.
  const DateRangeEventArgs args{SelectionStart(), SelectionEnd()};
  ereignis.Loese(*this, args);
}

void MonthCalendar::HeuteZeileGeklickt(UIElement& knopf) {
  // The type is tested before the cast; after that, only a button of this very calendar with role
  // 3 counts.
  if (!knopf.TypVon().IstEin(Kalenderknopf::KlassenTyp()))
    return;
  const auto& k = static_cast<const Kalenderknopf&>(knopf);
  if (k.Besitzer() != this || k.Rolle() != 3)
    return;
  const base::DateTime heute = TodayDate();
  if (heute < MinDate() || heute > MaxDate())
    return;
  try {
    SetSelRange(heute, heute);
  } catch (...) {
    MeldeSicher(std::current_exception());
  }
  ZeigeDatum(heute, true);
  // Reported even when today was already the whole selection and SetSelRange changed nothing.
  Melde(dateSelected_);
}

}  // namespace velmor::ui
