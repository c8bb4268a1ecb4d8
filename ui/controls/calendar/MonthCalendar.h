/*
 * Declares the calendar type together with its weekday count, its date range and its event
 * arguments. MonthCalendar builds on Calendar: the limits are properties, while the selection is
 * read from the base class and falls back to today when empty. Calendar reaches back through the
 * protected overrides to ask for the bold days, today and the scroll step and to announce
 * selection changes, which are passed on as DateChanged and DateSelected. Building takes two
 * steps, the constructor and then NachDemBau, which selects today.
 */
#pragma once

// Ein Kalender, der immer einen zusammenhängenden Bereich von höchstens MaxSelectionCount Tagen
// zwischen MinDate und MaxDate wählt. Er zeigt bis zu zwölf Monate, blättert um ScrollChange
// Monate (0: so viele, wie er zeigt), hebt fette Tage hervor (einzelne, jährliche, monatliche,
// je höchstens 10 000), kann einen Heute-Knopf zeigen und ein anderes Heute vorgeben und meldet
// Änderungen über die schlichten Ereignisse DateChanged und DateSelected.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/controls/calendar/Calendar.h"

namespace velmor::ui {

// Der erste Wochentag in der Zählung ab Montag; Default folgt dem Kalenderformat.
enum class Day : std::uint8_t {
  // The numbers are part of the conversion to DayOfWeek, which shifts them by one modulo 7, so
  // they must keep their order and values.
  Monday = 0,
  Tuesday = 1,
  Wednesday = 2,
  Thursday = 3,
  Friday = 4,
  Saturday = 5,
  Sunday = 6,
  // Lies outside the seven days and is handled apart, never converted.
  Default = 7
};

// Ordered once in the constructor and without setters, so Start is not after End. Times of day are
// kept, as nothing here cuts them off.
class SelectionRange {
 public:
  // Der frühere Tag wird Start, der spätere End.
  SelectionRange(base::DateTime a, base::DateTime b) noexcept;

  base::DateTime Start() const noexcept { return start_; }
  base::DateTime End() const noexcept { return end_; }
  std::size_t Hash() const noexcept;
  // „SelectionRange: Start: …, End: …“ im allgemeinen Datums- und Zeitformat der aktuellen Kultur.
  std::string ToString() const;

  // Compares ticks only, so the kind of the dates plays no part.
  friend bool operator==(const SelectionRange& a, const SelectionRange& b) noexcept {
    return a.start_.Ticks() == b.start_.Ticks() && a.end_.Ticks() == b.end_.Ticks();
  }

 private:
  base::DateTime start_, end_;
};

// A copy of both ends taken when the event is raised; later changes of the selection do not show
// in it.
struct DateRangeEventArgs {
  base::DateTime Start;
  base::DateTime End;
};

class MonthCalendar : public Calendar {
  VELMOR_TYP()
 public:
  // Applies to each of the three bold lists separately.
  static constexpr std::size_t kMaxFett = 10'000;
  static constexpr const char* kNurBereich =
      "Ein MonthCalendar wählt immer einen zusammenhängenden Bereich (SelectionMode = SingleRange).";

  // Filled by Einrichten; before that the pointers are null and the getters below must not be
  // used.
  static inline const VelmorProperty<std::int32_t>* MaxSelectionCountProperty;
  static inline const VelmorProperty<std::int32_t>* ScrollChangeProperty;
  static inline const VelmorProperty<bool>* ShowTodayProperty;
  static inline const VelmorProperty<base::DateTime>* MinDateProperty;
  static inline const VelmorProperty<base::DateTime>* MaxDateProperty;

  // The bounds for MinDate and MaxDate themselves, and also their default values.
  static base::DateTime KleinstesDatum() { return base::DateTime::Aus(1753, 1, 1); }
  static base::DateTime GroesstesDatum() { return base::DateTime::Aus(9998, 12, 31); }

  MonthCalendar();
  void NachDemBau();

  std::int32_t MaxSelectionCount() const { return GetValue(MaxSelectionCountProperty); }
  void SetMaxSelectionCount(std::int32_t w);
  std::int32_t ScrollChange() const { return GetValue(ScrollChangeProperty); }
  void SetScrollChange(std::int32_t w);
  bool ShowToday() const { return GetValue(ShowTodayProperty); }
  void SetShowToday(bool w) { SetValue(ShowTodayProperty, w); }
  base::DateTime MinDate() const { return GetValue(MinDateProperty); }
  void SetMinDate(base::DateTime w);
  base::DateTime MaxDate() const { return GetValue(MaxDateProperty); }
  void SetMaxDate(base::DateTime w);

  // Verweigert jede Art ausser SingleRange.
  void SetSelectionMode(CalendarSelectionMode w);

  base::DateTime SelectionStart() const;
  void SetSelectionStart(base::DateTime w);
  base::DateTime SelectionEnd() const;
  void SetSelectionEnd(base::DateTime w);
  // Built from two separate reads of the selection; when it is empty, both ends are today.
  SelectionRange GetSelectionRange() const { return {SelectionStart(), SelectionEnd()}; }
  // Kein Bereich ist ein ArgumentNullFehler („value“).
  void SetSelectionRange(const SelectionRange* w);
  void SetSelectionRange(base::DateTime datum1, base::DateTime datum2);

  base::DateTime TodayDate() const;
  void SetTodayDate(base::DateTime w);
  // Tells whether TodayDate() comes from SetTodayDate or from the calendar service.
  bool TodayDateSet() const noexcept { return heute_.has_value(); }

  Day FirstDayOfWeek() const;
  void SetFirstDayOfWeek(Day w);
  bool ShowTodayCircle() const { return IsTodayHighlighted(); }
  void SetShowTodayCircle(bool w) { SetIsTodayHighlighted(w); }
  // Changes one dimension and passes the other on unchanged, so the check for at least 1 lies in
  // SetCalendarDimensions alone.
  void SetMonateSpalten(int w) { SetCalendarDimensions(w, MonateZeilen()); }
  void SetMonateZeilen(int w) { SetCalendarDimensions(MonateSpalten(), w); }
  void SetCalendarDimensions(int x, int y);

  // Returns a copy; changing it has no effect until it is handed back to the setter, which also
  // rebuilds the lookup data.
  std::vector<base::DateTime> BoldedDates() const { return fett_; }
  void SetBoldedDates(std::span<const base::DateTime> tage);
  std::vector<base::DateTime> AnnuallyBoldedDates() const { return jaehrlich_; }
  void SetAnnuallyBoldedDates(std::span<const base::DateTime> tage);
  std::vector<base::DateTime> MonthlyBoldedDates() const { return monatlich_; }
  void SetMonthlyBoldedDates(std::span<const base::DateTime> tage);
  bool IstFett(base::DateTime datum) const noexcept { return IstFettAm(datum, datum.Month(), datum.Day()); }

  Kalenderereignis<MonthCalendar&, const DateRangeEventArgs&>& DateChanged() noexcept { return dateChanged_; }
  Kalenderereignis<MonthCalendar&, const DateRangeEventArgs&>& DateSelected() noexcept {
    return dateSelected_;
  }

  void PruefeBereich(base::DateTime datum, const char* name) const;
  void HeuteZeileGeklickt(UIElement& knopf);
  int ScrollSchritt() const override;

 protected:
  bool IstMonatskalender() const noexcept override { return true; }
  // Empty means that no own today was set.
  std::optional<base::DateTime> HeuteErsatz() const override { return heute_; }
  // Asked for single days, so it relies on the prepared masks and the set instead of searching the
  // lists.
  bool IstFettTag(base::DateTime d, int monat, int tag) const override { return IstFettAm(d, monat, tag); }
  void NachAuswahlGeaendert() override { Melde(dateChanged_); }
  void NachTagGewaehlt() override { Melde(dateSelected_); }
  void HeuteKnopfGeklickt(UIElement& knopf) override { HeuteZeileGeklickt(knopf); }
  bool ZeigtHeute() const override { return ShowToday(); }
  // The smaller of MaxSelectionCount and kMaxTage.
  int Kappe() const override;

 private:
  static void Einrichten();
  void BereichGeaendert();
  void SetSelRange(base::DateTime von, base::DateTime bis);
  void Melde(const Kalenderereignis<MonthCalendar&, const DateRangeEventArgs&>& ereignis);
  // Monat (1 bis 12) und Tag im Monat gehören zu datum.
  bool IstFettAm(base::DateTime datum, int monat, int tag) const noexcept;
  static std::vector<base::DateTime> Nimm(std::span<const base::DateTime> tage, const char* name,
                                          bool eindeutig);

  // The entries as they were accepted, kept for the getters; the fields below are derived from
  // them and must be renewed with them.
  std::vector<base::DateTime> fett_, jaehrlich_, monatlich_;
  // Ticks of each day at midnight, so a lookup must also cut off the time.
  std::unordered_set<std::int64_t> fettMenge_;
  // Index month − 1, bit day − 1; 31 days fit into the 32 bits.
  std::array<std::uint32_t, 12> jahresMasken_{};
  // Bit day − 1 for every month alike: an entry on the 31st sets bit 30 and has no effect in
  // shorter months.
  std::uint32_t monatsMaske_ = 0;
  std::optional<base::DateTime> heute_;
  Kalenderereignis<MonthCalendar&, const DateRangeEventArgs&> dateChanged_, dateSelected_;
};

}  // namespace velmor::ui
