// Die drei gregorianischen Wochenregeln gegen ICUs Kalender mit demselben ersten Wochentag und
// derselben Mindestzahl von Tagen in der ersten Woche (1, 4, 7). ICU zählt die letzten Tage eines
// Dezembers zur Woche 1 des nächsten Jahres, wenn diese Woche dort beginnt; unsere Regeln lassen
// einen Tag nie in eine Woche des nächsten Jahres fallen und zählen weiter. Nur diese Tage weichen ab.

#include <gtest/gtest.h>

#include <unicode/gregocal.h>

#include <memory>

#include "ui/controls/calendar/Kalenderformat.h"

namespace velmor::ui {
namespace {

using base::DateTime;

TEST(IcuWochen, GregorianischeRegelnWieIcu) {
  struct Regel {
    Wochenzaehlung zaehlung;
    int mindestens;
  };
  const Regel regeln[] = {{Wochenzaehlung::ErsterTag, 1}, {Wochenzaehlung::ViertageWoche, 4},
                          {Wochenzaehlung::VolleWoche, 7}};
  const auto& t = Kalendertexte::En();
  for (const auto& regel : regeln) {
    const Kalenderformat f("xx-XX", "en", t.Monate, t.MonateKurz, t.Wochentage, t.WochentageKurz, t.WochentageKnapp,
                           t.WochentageBuchstabe, 0, regel.zaehlung, "d", "d", "d", "H", "H", "", "");
    for (int erster = 0; erster < 7; ++erster) {
      UErrorCode status = U_ZERO_ERROR;
      auto kalender = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), status);
      ASSERT_TRUE(U_SUCCESS(status));
      kalender->setGregorianChange(-8.64e15 * 100, status);  // rein gregorianisch, auch vor 1582
      kalender->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(erster + 1));
      kalender->setMinimalDaysInFirstWeek(static_cast<uint8_t>(regel.mindestens));
      int verglichen = 0, abweichend = 0;
      for (int jahr = 1801; jahr <= 2400; ++jahr) {
        const auto neujahr = DateTime::Aus(jahr, 1, 1);
        const int tage = DateTime::IsLeapYear(jahr) ? 366 : 365;
        for (int i = 0; i < tage; ++i) {
          const auto d = neujahr.AddDays(i);
          kalender->clear();
          kalender->set(jahr, d.Month() - 1, d.Day());
          const int icu = kalender->get(UCAL_WEEK_OF_YEAR, status);
          ASSERT_TRUE(U_SUCCESS(status));
          const int unsere = f.Woche(d, erster);
          if (icu == 1 && d.Month() == 12) {
            ++abweichend;
            ASSERT_GE(d.Day(), 26);
            ASSERT_GT(unsere, 51);
            continue;
          }
          ++verglichen;
          ASSERT_EQ(unsere, icu) << base::Druckform(d) << " erster " << erster << " mindestens " << regel.mindestens;
        }
      }
      EXPECT_GT(verglichen, 215000);
      EXPECT_LT(abweichend, 600 * 6);
    }
  }
}

}  // namespace
}  // namespace velmor::ui
