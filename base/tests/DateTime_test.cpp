/*
 * Checks the calendar arithmetic, the printed form and the limits of date values. Constructors and
 * AddDays throw when a value leaves the range, while Versuche, Plus and PlusTage return an empty
 * result instead.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"

namespace velmor::base {
namespace {

TEST(DateTime, TageUndUhrzeit) {
  const auto d = DateTime::Aus(2024, 3, 5, 14, 7, 9, DateTimeKind::Local);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 3);
  EXPECT_EQ(d.Day(), 5);
  EXPECT_EQ(d.Hour(), 14);
  EXPECT_EQ(d.Minute(), 7);
  EXPECT_EQ(d.Second(), 9);
  EXPECT_EQ(d.DayOfWeek(), 2);  // Dienstag
  // 2024 is a leap year: 31 + 29 + 5 = 65.
  EXPECT_EQ(d.DayOfYear(), 65);
  EXPECT_EQ(d.Kind(), DateTimeKind::Local);
  EXPECT_EQ(d.Date(), DateTime::Aus(2024, 3, 5));
  EXPECT_EQ(d.Date().Kind(), DateTimeKind::Local);
  EXPECT_EQ(d.TimeOfDay(), TimeSpan::Aus(14, 7, 9));
  EXPECT_EQ(d, d.MitArt(DateTimeKind::Utc));  // die Art zählt beim Vergleich nicht
  // Weekdays count from Sunday as 0, so the first day of the calendar is a Monday.
  EXPECT_EQ(DateTime::Aus(1, 1, 1).DayOfWeek(), 1);
  EXPECT_EQ(DateTime::Aus(9999, 12, 31).DayOfWeek(), 5);
  EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime::MaxValue().Date(), DateTime::Aus(9999, 12, 31));
  EXPECT_EQ(Druckform(d), "2024-03-05T14:07:09.0000000");
  // Seven decimals show single ticks, so the 5 extra ticks appear as .0000005.
  EXPECT_EQ(Druckform(TimeSpan(-(TimeSpan::TicksPerDay + 5))), "-1.00:00:00.0000005");
}

TEST(DateTime, GrenzenUndFehler) {
  EXPECT_THROW(DateTime::Aus(2023, 2, 29), ArgumentBereichFehler);
  EXPECT_THROW(DateTime::Aus(10000, 1, 1), ArgumentBereichFehler);
  EXPECT_THROW(DateTime::Aus(2024, 1, 1, 24, 0, 0), ArgumentBereichFehler);
  EXPECT_THROW(DateTime(-1), ArgumentBereichFehler);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentBereichFehler);
  // 1900 is divisible by 100 but not by 400, hence no leap year; 2000 is one.
  EXPECT_FALSE(DateTime::Versuche(1900, 2, 29));
  EXPECT_TRUE(DateTime::Versuche(2000, 2, 29));
  EXPECT_FALSE(DateTime::MaxValue().PlusTage(1));
  EXPECT_FALSE(DateTime().Plus(TimeSpan(-1)));
  // So many days cannot be expressed in ticks; the result must be empty, not a wrapped number.
  EXPECT_FALSE(DateTime().PlusTage(INT64_MAX));
  EXPECT_EQ(*DateTime::Aus(2024, 2, 28).PlusTage(2), DateTime::Aus(2024, 3, 1));
  EXPECT_THROW(DateTime::MaxValue().AddDays(1), ArgumentBereichFehler);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

}  // namespace
}  // namespace velmor::base
