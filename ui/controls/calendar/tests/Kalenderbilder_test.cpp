// Goldbilder der eingebauten Vorlage ohne Thema: Monats-, Jahres- und Jahrzehntansicht und ein
// MonthCalendar mit drei mal vier Monaten, gerastert im Testfenster.

#include <gtest/gtest.h>

#include "ui/controls/calendar/MonthCalendar.h"
#include "ui/controls/calendar/tests/Kalenderprobe.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui {
namespace {

using test::Tag;

TEST(Kalenderbilder, DreiAnsichten) {
  const struct {
    CalendarMode ansicht;
    const char* name;
  } faelle[] = {{CalendarMode::Month, "kalender_monat"},
                {CalendarMode::Year, "kalender_jahr"},
                {CalendarMode::Decade, "kalender_jahrzehnt"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Kalenderprobe<> p(Tag(2024, 6, 12), 240, 240);
    p.k->SetShowWeekNumbers(f.ansicht == CalendarMode::Month);
    p.k->SetSelectedDate(Tag(2024, 6, 20));
    p.k->SetDisplayMode(f.ansicht);
    p.Ordne();
    p.F.Bild();
    test::VergleicheMitGold(f.name, p.F);
  }
}

TEST(Kalenderbilder, DreiMalVierMonate) {
  test::Kalenderprobe<MonthCalendar> p(Tag(2024, 6, 12), 900, 760);
  p.k->SetCalendarDimensions(3, 4);
  p.k->SetDisplayDate(Tag(2024, 1, 1));
  p.Ordne();
  p.F.Bild();
  test::VergleicheMitGold("monatskalender_3x4", p.F);
}

}  // namespace
}  // namespace velmor::ui
