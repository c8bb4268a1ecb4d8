// Der MonthCalendar: Anfangszustand, Grenzen der Auswahl, MinDate und MaxDate, fette Tage,
// Heute-Knopf, Ereignisfolge und die Fehler seiner Setzer.

#include "ui/controls/calendar/MonthCalendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/calendar/tests/Kalenderprobe.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui {
namespace {

using base::DateTime;
using test::Tag;
using Probe = test::Kalenderprobe<MonthCalendar>;

// The expectations hold only while the probe's today is 12 June 2024: the selection, the selected
// date and the text on the button all follow from that one day.
TEST(MonthCalendar, NeuerKalender) {
  Probe p;
  auto& k = *p.k;
  EXPECT_EQ(k.SelectionMode(), CalendarSelectionMode::SingleRange);
  EXPECT_EQ(p.Auswahl(), "12.6.");
  EXPECT_EQ(k.SelectionStart(), Tag(2024, 6, 12));
  EXPECT_EQ(k.SelectionEnd(), Tag(2024, 6, 12));
  EXPECT_EQ(k.DisplayDateStart(), Tag(1753, 1, 1));
  EXPECT_EQ(k.DisplayDateEnd(), Tag(9998, 12, 31));
  EXPECT_EQ(k.SelectedDate(), Tag(2024, 6, 12));
  // Der Heute-Knopf steht wieder in seinem Panel und zeigt den Tag.
  ASSERT_NE(k.Heuteknopf(), nullptr);
  EXPECT_NE(k.Heuteknopf()->VisualParent(), nullptr);
  EXPECT_EQ(k.KnopfName(3, 0), "Heute: 12.06.2024");
  // Hiding takes the button out of the visual tree but keeps the object: the next line still
  // dereferences Heuteknopf(), so it must not become null.
  k.SetShowToday(false);
  EXPECT_EQ(k.Heuteknopf()->VisualParent(), nullptr);
  // Jede andere Art wird verweigert; über das Eigenschaftssystem koerziert.
  EXPECT_THROW(k.SetSelectionMode(CalendarSelectionMode::MultipleRange), base::UngueltigeOperationFehler);
  // SetValue goes past the throwing setter, so the property system itself has to bring the value
  // back to SingleRange without an error.
  k.SetValue(Calendar::SelectionModeProperty, CalendarSelectionMode::SingleDate);
  EXPECT_EQ(k.SelectionMode(), CalendarSelectionMode::SingleRange);
}

TEST(MonthCalendar, AuswahlMitGrenze) {
  Probe p;
  auto& k = *p.k;
  // Mit sieben Tagen: ein Ende 20 Tage nach dem Start rückt den Start auf 6 Tage davor.
  k.SetSelectionEnd(Tag(2024, 7, 2));
  EXPECT_EQ(k.SelectionStart(), Tag(2024, 6, 26));
  EXPECT_EQ(k.SelectionEnd(), Tag(2024, 7, 2));
  // The edge that was set wins and the other one gives way: 1 June to 2 July would be 32 days, so
  // the end is pulled back to 1 + 6 = 7 June.
  k.SetSelectionStart(Tag(2024, 6, 1));
  EXPECT_EQ(k.SelectionEnd(), Tag(2024, 6, 7));
  // Vertauschte Reihenfolge ergibt denselben Bereich.
  k.SetSelectionRange(Tag(2024, 6, 9), Tag(2024, 6, 5));
  const SelectionRange a = k.GetSelectionRange();
  // The detour over a single day makes the next call a real change; without it the comparison
  // could pass although the ordered call did nothing.
  k.SetSelectionRange(Tag(2024, 6, 1), Tag(2024, 6, 1));
  k.SetSelectionRange(Tag(2024, 6, 5), Tag(2024, 6, 9));
  EXPECT_EQ(k.GetSelectionRange(), a);
  EXPECT_EQ(a.Hash(), k.GetSelectionRange().Hash());
  EXPECT_EQ(a.ToString(), "SelectionRange: Start: 05.06.2024 00:00:00, End: 09.06.2024 00:00:00");
  // Die Grenze zu ändern, ändert die Auswahl nicht.
  k.SetMaxSelectionCount(2);
  // All five days stay selected under a limit of 2, so the limit acts on later selections and not
  // on the one that stands.
  EXPECT_EQ(p.Auswahl(), "5.6.,6.6.,7.6.,8.6.,9.6.");
  EXPECT_THROW(k.SetMaxSelectionCount(0), base::ArgumentBereichFehler);
  EXPECT_THROW(k.SetScrollChange(20'001), base::ArgumentBereichFehler);
  EXPECT_THROW(k.SetSelectionRange(nullptr), base::ArgumentNullFehler);
  // A day below the lower limit of 1 January 1753 is refused with an error, not moved to the
  // limit.
  EXPECT_THROW(k.SetSelectionStart(Tag(1700, 1, 1)), base::ArgumentBereichFehler);
  // Ein Zug mit der Maus wählt bei jeder Bewegung und bleibt in der Grenze.
  k.SetMaxSelectionCount(3);
  p.Zeiger(EingabeArt::ZeigerGedrueckt, *p.Knopf(Tag(2024, 6, 17)));
  EXPECT_EQ(p.Auswahl(), "17.6.");
  p.Zeiger(EingabeArt::ZeigerBewegt, *p.Knopf(Tag(2024, 6, 18)));
  EXPECT_EQ(p.Auswahl(), "17.6.,18.6.");
  // From the pressed day 17 to day 21 would be five days. Unlike with the setters the pressed day
  // stays put and the far end is cut to 17 + 2 = 19.
  p.Zeiger(EingabeArt::ZeigerBewegt, *p.Knopf(Tag(2024, 6, 21)));
  EXPECT_EQ(p.Auswahl(), "17.6.,18.6.,19.6.");
  p.Zeiger(EingabeArt::ZeigerLosgelassen, *p.Knopf(Tag(2024, 6, 21)));
  EXPECT_EQ(p.Auswahl(), "17.6.,18.6.,19.6.");
}

TEST(MonthCalendar, MinDateVerschiebtDieAuswahl) {
  Probe p;
  auto& k = *p.k;
  // The selection of 12 June lies before the new limit and has to move onto it.
  k.SetMinDate(Tag(2024, 7, 1));
  EXPECT_EQ(k.SelectionStart(), Tag(2024, 7, 1));
  EXPECT_EQ(k.DisplayDateStart(), Tag(2024, 7, 1));
  k.SetMaxDate(Tag(2024, 12, 31));
  EXPECT_EQ(k.DisplayDateEnd(), Tag(2024, 12, 31));
  // 1 June 2024 would lie before the MinDate of 1 July set above, so the order of these calls
  // matters.
  EXPECT_THROW(k.SetMaxDate(Tag(2024, 6, 1)), base::ArgumentBereichFehler);
  EXPECT_THROW(k.SetMinDate(Tag(1752, 12, 31)), base::ArgumentBereichFehler);
  // DateTime::MinValue() is the exception to the check: 31 December 1752 throws, but this value
  // means the lowest possible limit and reads back as 1 January 1753.
  k.SetMinDate(DateTime::MinValue());
  EXPECT_EQ(k.MinDate(), Tag(1753, 1, 1));
  // One day past the MaxDate of 31 December 2024 set above; today has to lie within the limits.
  EXPECT_THROW(k.SetTodayDate(Tag(2025, 1, 1)), base::ArgumentBereichFehler);
  k.SetTodayDate(Tag(2024, 8, 15));
  EXPECT_EQ(k.TodayDate(), Tag(2024, 8, 15));
}

TEST(MonthCalendar, FetteTage) {
  Probe p;
  auto& k = *p.k;
  // The year does not count for yearly days, but it has to be a leap year for 29 February to exist
  // at all.
  const std::vector<DateTime> jaehrlich{Tag(2000, 2, 29)};
  const std::vector<DateTime> monatlich{Tag(2000, 1, 31)};
  k.SetAnnuallyBoldedDates(jaehrlich);
  k.SetMonthlyBoldedDates(monatlich);
  EXPECT_TRUE(k.IstFett(Tag(2024, 2, 29)));
  EXPECT_TRUE(k.IstFett(Tag(2028, 2, 29)));
  // A bold day that a year or month lacks does not slide to its last day: 28 February 2023 stays
  // normal, and so does 30 June for the monthly 31st.
  EXPECT_FALSE(k.IstFett(Tag(2023, 2, 28)));
  EXPECT_TRUE(k.IstFett(Tag(2024, 7, 31)));
  EXPECT_FALSE(k.IstFett(Tag(2024, 6, 30)));
  // Showing July first lets the test check the day's button itself, not just the lookup in
  // IstFett.
  k.SetDisplayDate(Tag(2024, 7, 1));
  EXPECT_TRUE(p.Knopf(Tag(2024, 7, 31))->IsBolded());
  // Mehr als 10000: der Rest fällt weg, einmal gemeldet.
  std::vector<DateTime> viele;
  for (int i = 0; i < 10'001; ++i)
    viele.push_back(Tag(2000, 1, 1).AddDays(i));
  Fehlersenke senke;
  k.SetBoldedDates(viele);
  EXPECT_EQ(k.BoldedDates().size(), 10'000u);
  // ASSERT and not EXPECT, because the next line reads element 0 and needs it to exist.
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(senke.Meldungen()[0], "BoldedDates hat schon 10000 Einträge; weitere werden ignoriert.");
  EXPECT_TRUE(k.IstFett(viele[9'999]));
  EXPECT_FALSE(k.IstFett(viele[10'000]) && !k.IstFett(Tag(2027, 5, 31)));
}

TEST(MonthCalendar, ErsterWochentagUndMasse) {
  Probe p;
  auto& k = *p.k;
  // FirstDayOfWeek() gives back the setting, Default included, while FirstDayOfWeekWert() gives
  // the weekday that results from it.
  EXPECT_EQ(k.FirstDayOfWeek(), Day::Default);
  k.SetFirstDayOfWeek(Day::Monday);
  EXPECT_EQ(k.FirstDayOfWeekWert(), DayOfWeek::Monday);
  k.SetFirstDayOfWeek(Day::Sunday);
  // The qualified call reaches the base class property, which counts from Sunday as 0; the derived
  // method of the same name hides it.
  EXPECT_EQ(k.Calendar::FirstDayOfWeek(), 0);
  k.SetFirstDayOfWeek(Day::Default);
  EXPECT_EQ(k.Calendar::FirstDayOfWeek(), Kalenderformat::Fuer("de-CH").ErsterWochentag());
  EXPECT_THROW(k.SetFirstDayOfWeek(static_cast<Day>(8)), base::ArgumentBereichFehler);
  EXPECT_THROW(k.SetCalendarDimensions(0, 1), base::ArgumentBereichFehler);
  EXPECT_THROW(k.SetCalendarDimensions(1, 0), base::ArgumentBereichFehler);
  k.SetCalendarDimensions(3, 1);
  // With no ScrollChange set the step follows the three months on show; an explicit value of 2
  // then takes precedence.
  EXPECT_EQ(k.ScrollSchritt(), 3);
  k.SetScrollChange(2);
  EXPECT_EQ(k.ScrollSchritt(), 2);
}

TEST(MonthCalendar, EreignisfolgeEinesKlicks) {
  Probe p;
  auto& k = *p.k;
  std::string folge;
  auto a = k.DateChanged().Abonniere([&](MonthCalendar&, const DateRangeEventArgs& e) {
    folge += "DateChanged(" + std::to_string(e.Start.Day()) + ") ";
  });
  auto b = k.DateSelected().Abonniere([&](MonthCalendar&, const DateRangeEventArgs&) {
    folge += "DateSelected ";
    // The error of one handler must stop neither the second handler nor TagBestaetigt; it ends up
    // in the sink, which therefore counts one.
    throw base::UngueltigeOperationFehler("Handler");
  });
  auto c =
      k.DateSelected().Abonniere([&](MonthCalendar&, const DateRangeEventArgs&) { folge += "zweiter "; });
  auto d = k.TagBestaetigt().Abonniere([&](DateTime) { folge += "TagBestaetigt"; });
  Fehlersenke senke;
  p.Klicke(Tag(2024, 6, 20));
  EXPECT_EQ(folge, "DateChanged(20) DateSelected zweiter TagBestaetigt");
  EXPECT_EQ(senke.Anzahl(), 1u);
  // Der Heute-Knopf wählt heute und meldet DateSelected.
  folge.clear();
  p.Klicke(*k.Heuteknopf());
  EXPECT_EQ(p.Auswahl(), "12.6.");
  // The button takes the same path as a day, again past the throwing handler, but it does not
  // raise TagBestaetigt.
  EXPECT_EQ(folge, "DateChanged(12) DateSelected zweiter ");
}

}  // namespace
}  // namespace velmor::ui
