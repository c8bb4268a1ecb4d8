/*
 * Converts between calendar dates and a running day number, and builds, shifts and prints points
 * in time counted in ticks. Dates go in through TageVon, which adds the days before the year and
 * before the month, and come back out through ZerlegeTage, its inverse. Both read the same month
 * table. Aus and Versuche check their input first, because TageVon and the private constructor
 * taking Roh check nothing.
 */
#include "base/DateTime.h"

#include <ostream>

#include <fmt/format.h>

#include "base/Fehler.h"

namespace velmor::base {

namespace {

// Entry m holds the days up to the end of month m. The leading 0 lets monat - 1 work for January,
// and the last entry stops the month search in ZerlegeTage.
constexpr int kTageBisMonat[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Tage vor dem 1. Januar eines Jahres, gezählt ab dem 1. Januar des Jahres 1.
constexpr std::int64_t TageVorJahr(int jahr) noexcept {
  const std::int64_t j = jahr - 1;
  // For 2024, j is 2023: 738395 days plus 505 - 20 + 5 leap days gives 738885.
  return j * 365 + j / 4 - j / 100 + j / 400;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind art) {
  // Must come before the packing: the kind occupies bits 62 and 63, which a negative tick count
  // would overwrite. MaxTicks lies below 2^62.
  if (ticks < MinTicks || ticks > MaxTicks)
    throw ArgumentBereichFehler("Der Zeitpunkt liegt ausserhalb der Jahre 1 bis 9999.", "ticks",
                                std::to_string(ticks));
  daten_ = static_cast<std::uint64_t>(ticks) | (static_cast<std::uint64_t>(art) << 62);
}

int DateTime::DaysInMonth(int jahr, int monat) noexcept {
  if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12)
    return 0;
  const auto& t = kTageBisMonat[IsLeapYear(jahr) ? 1 : 0];
  return t[monat] - t[monat - 1];
}

// The month indexes the table unchecked, so callers must validate the date first.
std::int64_t DateTime::TageVon(int jahr, int monat, int tag) noexcept {
  return TageVorJahr(jahr) + kTageBisMonat[IsLeapYear(jahr) ? 1 : 0][monat - 1] + tag - 1;
}

void DateTime::ZerlegeTage(std::int64_t tage, int& jahr, int& monat, int& tag) noexcept {
  // 400 Jahre haben 146097 Tage, 100 Jahre 36524, 4 Jahre 1461, ein Jahr 365.
  std::int64_t n = tage;
  const std::int64_t y400 = n / 146097;
  n -= y400 * 146097;
  // Day 146096 gives 4 here and is held at 3. Then y4 is 24, y1 is likewise cut from 4 to 3, and
  // the result is 31 December 400.
  std::int64_t y100 = n / 36524;
  if (y100 == 4)
    y100 = 3;  // der letzte Tag eines 400-Jahre-Abschnitts
  n -= y100 * 36524;
  const std::int64_t y4 = n / 1461;
  n -= y4 * 1461;
  std::int64_t y1 = n / 365;
  if (y1 == 4)
    y1 = 3;  // der 31. Dezember eines Schaltjahres
  jahr = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  n -= y1 * 365;
  const auto& t = kTageBisMonat[IsLeapYear(jahr) ? 1 : 0];
  // Dividing by 32 never overshoots, since no month is longer than 31 days. With n = 59 the guess
  // is 2: 29 February in a leap year, otherwise the loop moves on to 1 March.
  int m = static_cast<int>(n >> 5) + 1;  // höchstens eins zu klein
  while (n >= t[m])
    ++m;
  monat = m;
  tag = static_cast<int>(n - t[m - 1]) + 1;
}

DateTime DateTime::Aus(int jahr, int monat, int tag, int stunde, int minute, int sekunde, DateTimeKind art) {
  if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > DaysInMonth(jahr, monat))
    throw ArgumentBereichFehler("Diesen Tag gibt es nicht.", "tag",
                                fmt::format("{:04}-{:02}-{:02}", jahr, monat, tag));
  if (stunde < 0 || stunde > 23 || minute < 0 || minute > 59 || sekunde < 0 || sekunde > 59)
    throw ArgumentBereichFehler("Diese Uhrzeit gibt es nicht.", "stunde",
                                fmt::format("{:02}:{:02}:{:02}", stunde, minute, sekunde));
  const std::int64_t ticks =
      TageVon(jahr, monat, tag) * TimeSpan::TicksPerDay + TimeSpan::Aus(stunde, minute, sekunde).Ticks();
  return DateTime(ticks, art, Roh{});
}

std::optional<DateTime> DateTime::Versuche(int jahr, int monat, int tag, DateTimeKind art) noexcept {
  if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > DaysInMonth(jahr, monat))
    return std::nullopt;
  return DateTime(TageVon(jahr, monat, tag) * TimeSpan::TicksPerDay, art, Roh{});
}

// Year, Month and Day each repeat the whole decomposition; ZerlegeTage yields all three at once.
int DateTime::Year() const noexcept {
  int j, m, t;
  ZerlegeTage(Tageszahl(), j, m, t);
  return j;
}
int DateTime::Month() const noexcept {
  int j, m, t;
  ZerlegeTage(Tageszahl(), j, m, t);
  return m;
}
int DateTime::Day() const noexcept {
  int j, m, t;
  ZerlegeTage(Tageszahl(), j, m, t);
  return t;
}
int DateTime::DayOfWeek() const noexcept {
  // Der 1. Januar des Jahres 1 war ein Montag.
  return static_cast<int>((Tageszahl() + 1) % 7);
}
int DateTime::DayOfYear() const noexcept {
  return static_cast<int>(Tageszahl() - TageVorJahr(Year())) + 1;
}

std::optional<DateTime> DateTime::Plus(TimeSpan dauer) const noexcept {
  std::int64_t summe;
  // The overflow test comes first, because after an overflow summe holds a wrapped value that
  // could look valid.
  if (__builtin_add_overflow(Ticks(), dauer.Ticks(), &summe) || summe < MinTicks || summe > MaxTicks)
    return std::nullopt;
  return DateTime(summe, Kind(), Roh{});
}

std::optional<DateTime> DateTime::PlusTage(std::int64_t tage) const noexcept {
  // Keeps the multiplication in FromDays from overflowing. The whole range spans 3652059 days, so
  // no reachable result is lost.
  if (tage > 3'660'000 || tage < -3'660'000)
    return std::nullopt;
  return Plus(TimeSpan::FromDays(tage));
}

DateTime DateTime::Add(TimeSpan dauer) const {
  if (auto r = Plus(dauer))
    return *r;
  throw ArgumentBereichFehler("Das Ergebnis liegt ausserhalb der Jahre 1 bis 9999.", "dauer",
                              std::to_string(dauer.Ticks()));
}

std::string Druckform(DateTime wert) {
  int j, m, t;
  DateTime::ZerlegeTage(wert.Tageszahl(), j, m, t);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", j, m, t, wert.Hour(), wert.Minute(),
                     wert.Second(), wert.Ticks() % TimeSpan::TicksPerSecond,
                     wert.Kind() == DateTimeKind::Utc ? "Z" : "");
}

std::string Druckform(TimeSpan wert) {
  std::string text;
  // Negated as unsigned, because the magnitude of the smallest int64 does not fit a signed value.
  std::uint64_t t = wert.Ticks() < 0 ? 0 - static_cast<std::uint64_t>(wert.Ticks())
                                     : static_cast<std::uint64_t>(wert.Ticks());
  if (wert.Ticks() < 0)
    text += '-';
  const auto tage = t / TimeSpan::TicksPerDay;
  t %= TimeSpan::TicksPerDay;
  if (tage != 0)
    text += fmt::format("{}.", tage);
  text += fmt::format("{:02}:{:02}:{:02}", t / TimeSpan::TicksPerHour, t / TimeSpan::TicksPerMinute % 60,
                      t / TimeSpan::TicksPerSecond % 60);
  // The fraction appears only when it is not zero: -15000000 ticks print as "-00:00:01.5000000".
  if (const auto bruch = t % TimeSpan::TicksPerSecond)
    text += fmt::format(".{:07}", bruch);
  return text;
}

std::ostream& operator<<(std::ostream& aus, DateTime wert) {
  return aus << Druckform(wert);
}
std::ostream& operator<<(std::ostream& aus, TimeSpan wert) {
  return aus << Druckform(wert);
}

}  // namespace velmor::base
