/*
 * Checks the pure functions of Segmente without a window: splitting a pattern into pieces, reading
 * a piece's number from a DateTime, and setting or turning it. Arten turns the split into a short
 * string so that a table can state the expected pieces. The tables for setting and turning compare
 * whole points in time, which also shows that the other parts of the date stay as they were or are
 * cut to fit.
 */
#include "ui/controls/pickers/Segmente.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor::ui {
namespace {

using base::DateTime;
using S = Segmentart;

// Writes an editable piece as kind number, x and letter count, and a literal as its raw stretch of
// the pattern in quotes. "h:mm tt" becomes 7x1 ':' 8x2 ' ' 10x2. The kind number is the enum
// value, so reordering Segmentart changes the expected strings. A trailing + marks overflow.
std::string Arten(std::string_view muster) {
  Segment s[32];
  bool ueber = false;
  const int n = Segmente::Zerlege(muster, s, 32, ueber);
  std::string r;
  for (int i = 0; i < n; ++i) {
    if (!r.empty())
      r += ' ';
    if (s[i].Art == S::Literal)
      r += "'" + std::string(muster.substr(s[i].Anfang, s[i].Ende - s[i].Anfang)) + "'";
    else
      r += std::to_string(static_cast<int>(s[i].Art)) + "x" + std::to_string(s[i].Anzahl);
  }
  return r + (ueber ? " +" : "");
}

TEST(Segmente, ZerlegtMusterInSegmente) {
  // Literals keep the quote marks of the pattern, as Anfang and Ende point into the raw text: the
  // blank, 'um' and the next blank form a single literal. A run of seven y stays one piece of the
  // same kind as yyyy.
  const struct {
    const char* muster;
    const char* erwartet;
  } faelle[] = {
      {"dd.MM.yyyy HH:mm", "1x2 '.' 2x2 '.' 5x4 ' ' 6x2 ':' 8x2"},
      {"dddd, d. MMMM yyyy", "11x4 ', ' 1x1 '. ' 3x4 ' ' 5x4"},
      {"h:mm tt", "7x1 ':' 8x2 ' ' 10x2"},
      {"yy 'um' H 'Uhr'", "4x2 ' 'um' ' 6x1 ' 'Uhr''"},
      {"yyyyyyy", "5x7"},
      {"", ""},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Arten(f.muster), f.erwartet) << f.muster;
}

TEST(Segmente, UeberlaufNachDerKapazitaet) {
  Segment s[32];
  bool ueber = false;
  std::string muster;
  // Twenty times "d." gives 40 pieces, eight more than fit.
  for (int i = 0; i < 20; ++i)
    muster += "d.";
  EXPECT_EQ(Segmente::Zerlege(muster, s, 32, ueber), 32);
  EXPECT_TRUE(ueber);
  // Three pieces in three places are an exact fit, not an overflow. ueber is still true from the
  // call before, so Zerlege has to reset it itself.
  EXPECT_EQ(Segmente::Zerlege("d.d", s, 3, ueber), 3);
  EXPECT_FALSE(ueber);
}

TEST(Segmente, LiesUndBereich) {
  const DateTime w = DateTime::Aus(2024, 2, 29, 0, 30, 15);
  // Half past midnight reads as 12 on the twelve-hour clock and as 0, the morning half, for
  // Tageszeit.
  EXPECT_EQ(Segmente::Lies(S::Stunde12, w), 12);
  EXPECT_EQ(Segmente::Lies(S::Tageszeit, w), 0);
  EXPECT_EQ(Segmente::Lies(S::Tageszeit, DateTime::Aus(2024, 1, 1, 12)), 1);
  EXPECT_EQ(Segmente::Lies(S::Sekunde, w), 15);
  // The weekday has no number to edit and reads as 0, although this date is a Thursday.
  EXPECT_EQ(Segmente::Lies(S::Wochentag, w), 0);
  int mn = 0, mx = 0;
  // The upper limit of the day depends on the month in w: 29 in February of a leap year.
  Segmente::Bereich(S::Tag, w, mn, mx);
  EXPECT_EQ(mn, 1);
  EXPECT_EQ(mx, 29);
  Segmente::Bereich(S::Stunde, w, mn, mx);
  EXPECT_EQ(mx, 23);
  Segmente::Bereich(S::Literal, w, mn, mx);
  EXPECT_EQ(mn + mx, 0);
}

TEST(Segmente, SetzeUndDreh) {
  const DateTime maerz31 = DateTime::Aus(2024, 3, 31, 10, 5);
  const DateTime feb29 = DateTime::Aus(2024, 2, 29, 8);
  const DateTime halb1 = DateTime::Aus(2024, 5, 5, 0, 30);
  const DateTime ende = DateTime::Aus(9999, 12, 31, 23, 59, 59);
  // Setze limits its input to the range, so day 40 in February 2024 gives 29, and a new month or
  // year cuts the day to fit. Dreh wraps without carrying: minute 59 goes to 0 and the hour stays
  // 7. Years do not wrap but stop at 1 and 9999. Turning Stunde12 stays within its half of the
  // day, so 11:00 goes to 00:00, and turning Tageszeit by 5 switches the half once.
  const struct {
    const char* name;
    DateTime ist;
    DateTime soll;
  } faelle[] = {
      {"Monat 31.3. auf Februar", Segmente::Setze(S::Monat, maerz31, 2), DateTime::Aus(2024, 2, 29, 10, 5)},
      {"Jahr 29.2.2024 auf 2023", Segmente::Setze(S::JahrLang, feb29, 2023), DateTime::Aus(2023, 2, 28, 8)},
      {"Tag über den Bereich", Segmente::Setze(S::Tag, feb29, 40), feb29},
      {"Tag auf 1", Segmente::Setze(S::Tag, maerz31, 1), DateTime::Aus(2024, 3, 1, 10, 5)},
      {"Jahr 0 wird 1", Segmente::Setze(S::JahrKurz, feb29, 0), DateTime::Aus(1, 2, 28, 8)},
      {"Dreh Tag am Monatsende", Segmente::Dreh(S::Tag, maerz31, 1), DateTime::Aus(2024, 3, 1, 10, 5)},
      {"Dreh Monat Januar abwärts", Segmente::Dreh(S::Monat, DateTime::Aus(2024, 1, 15), -1),
       DateTime::Aus(2024, 12, 15)},
      {"Dreh Monat 31.1. aufwärts", Segmente::Dreh(S::Monatsname, DateTime::Aus(2023, 1, 31), 1),
       DateTime::Aus(2023, 2, 28)},
      {"Dreh Minute 59", Segmente::Dreh(S::Minute, DateTime::Aus(2024, 1, 1, 7, 59), 1),
       DateTime::Aus(2024, 1, 1, 7)},
      {"Dreh Jahr 9999", Segmente::Dreh(S::JahrLang, ende, 1), ende},
      {"Dreh Jahr 1 abwärts", Segmente::Dreh(S::JahrKurz, DateTime::Aus(1, 1, 1), -1),
       DateTime::Aus(1, 1, 1)},
      {"Dreh Wochentag", Segmente::Dreh(S::Wochentag, feb29, 1), feb29},
      {"00:30 zeigt 12, Tageszeit PM", Segmente::Setze(S::Tageszeit, halb1, 1),
       DateTime::Aus(2024, 5, 5, 12, 30)},
      {"00:30, Stunde12 auf 12", Segmente::Setze(S::Stunde12, halb1, 12), halb1},
      {"12:30, Dreh Stunde12 von 12", Segmente::Dreh(S::Stunde12, DateTime::Aus(2024, 5, 5, 12, 30), 1),
       DateTime::Aus(2024, 5, 5, 13, 30)},
      {"13:30, Tageszeit AM", Segmente::Setze(S::Tageszeit, DateTime::Aus(2024, 5, 5, 13, 30), 0),
       DateTime::Aus(2024, 5, 5, 1, 30)},
      {"Dreh Tageszeit schaltet", Segmente::Dreh(S::Tageszeit, halb1, 5), DateTime::Aus(2024, 5, 5, 12, 30)},
      {"Dreh Stunde12 von 12 am Vormittag", Segmente::Dreh(S::Stunde12, halb1, 1),
       DateTime::Aus(2024, 5, 5, 1, 30)},
      {"Dreh Stunde12 von 11 ohne Tageszeitwechsel",
       Segmente::Dreh(S::Stunde12, DateTime::Aus(2024, 5, 5, 11), 1), DateTime::Aus(2024, 5, 5, 0)},
  };
  // Ticks carry no Kind, so this comparison says nothing about it; the lines below check it
  // separately.
  for (const auto& f : faelle)
    EXPECT_EQ(f.ist.Ticks(), f.soll.Ticks()) << f.name;
  // Die Art bleibt.
  const DateTime lokal(feb29.Ticks(), base::DateTimeKind::Local);
  EXPECT_EQ(Segmente::Setze(S::Monat, lokal, 3).Kind(), base::DateTimeKind::Local);
  EXPECT_EQ(Segmente::Dreh(S::JahrLang, lokal, 1).Kind(), base::DateTimeKind::Local);
}

}  // namespace
}  // namespace velmor::ui
