#pragma once

// Datum und Uhrzeit als Zahl von 100-Nanosekunden-Schritten seit Mitternacht des 1. Januar des
// Jahres 1 im proleptischen gregorianischen Kalender, bis zum letzten Schritt des 31. Dezember
// 9999, mit einer Art (unbestimmt, Weltzeit, Ortszeit), die mitgeführt und beim Vergleichen
// übergangen wird. TimeSpan ist eine vorzeichenbehaftete Zahl derselben Schritte. Wochentage
// zählen von Sonntag 0 bis Samstag 6.

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace velmor::base {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() noexcept = default;
  constexpr explicit TimeSpan(std::int64_t ticks) noexcept : ticks_(ticks) {}
  // Stunden, Minuten, Sekunden; ohne Überlaufprüfung, für kleine Werte.
  static constexpr TimeSpan Aus(std::int64_t stunden, std::int64_t minuten, std::int64_t sekunden) noexcept {
    return TimeSpan(stunden * TicksPerHour + minuten * TicksPerMinute + sekunden * TicksPerSecond);
  }
  static constexpr TimeSpan FromDays(std::int64_t tage) noexcept { return TimeSpan(tage * TicksPerDay); }
  static constexpr TimeSpan FromHours(std::int64_t stunden) noexcept {
    return TimeSpan(stunden * TicksPerHour);
  }
  static constexpr TimeSpan FromSeconds(std::int64_t sekunden) noexcept {
    return TimeSpan(sekunden * TicksPerSecond);
  }

  constexpr std::int64_t Ticks() const noexcept { return ticks_; }
  // Die Bestandteile, abgeschnitten zur Null hin (wie die Zahl selbst das Vorzeichen trägt).
  constexpr std::int64_t Days() const noexcept { return ticks_ / TicksPerDay; }
  constexpr int Hours() const noexcept { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const noexcept { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const noexcept { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const noexcept {
    return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
  }
  constexpr double TotalSeconds() const noexcept { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const noexcept {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
  }

  friend constexpr bool operator==(TimeSpan a, TimeSpan b) noexcept = default;
  friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) noexcept = default;
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) noexcept {
    return TimeSpan(a.ticks_ + b.ticks_);
  }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) noexcept {
    return TimeSpan(a.ticks_ - b.ticks_);
  }
  friend constexpr TimeSpan operator-(TimeSpan a) noexcept { return TimeSpan(-a.ticks_); }

 private:
  std::int64_t ticks_ = 0;
};

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr std::int64_t MinTicks = 0;
  // Der letzte Schritt des 31. Dezember 9999.
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

  constexpr DateTime() noexcept = default;
  // Ausserhalb des Bereichs ein ArgumentBereichFehler („ticks“).
  DateTime(std::int64_t ticks, DateTimeKind art = DateTimeKind::Unspecified);
  // Ein Tag und eine Uhrzeit; ungültige Angaben sind ein ArgumentBereichFehler.
  static DateTime Aus(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0,
                      DateTimeKind art = DateTimeKind::Unspecified);
  // Wie Aus, aber ohne Fehler: nichts, wenn der Tag nicht existiert.
  static std::optional<DateTime> Versuche(int jahr, int monat, int tag,
                                          DateTimeKind art = DateTimeKind::Unspecified) noexcept;
  static constexpr DateTime MinValue() noexcept { return DateTime(); }
  static DateTime MaxValue() noexcept { return DateTime(MaxTicks); }

  static constexpr bool IsLeapYear(int jahr) noexcept {
    return jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0);
  }
  // 0, wenn Jahr oder Monat ausserhalb liegen.
  static int DaysInMonth(int jahr, int monat) noexcept;

  constexpr std::int64_t Ticks() const noexcept { return static_cast<std::int64_t>(daten_ & kTickMaske); }
  constexpr DateTimeKind Kind() const noexcept { return static_cast<DateTimeKind>(daten_ >> 62); }
  DateTime MitArt(DateTimeKind art) const noexcept { return DateTime(Ticks(), art, Roh{}); }

  int Year() const noexcept;
  int Month() const noexcept;
  int Day() const noexcept;
  // Sonntag 0 bis Samstag 6.
  int DayOfWeek() const noexcept;
  // 1 bis 366.
  int DayOfYear() const noexcept;
  int Hour() const noexcept { return static_cast<int>(Ticks() / TimeSpan::TicksPerHour % 24); }
  int Minute() const noexcept { return static_cast<int>(Ticks() / TimeSpan::TicksPerMinute % 60); }
  int Second() const noexcept { return static_cast<int>(Ticks() / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const noexcept {
    return static_cast<int>(Ticks() / TimeSpan::TicksPerMillisecond % 1000);
  }
  TimeSpan TimeOfDay() const noexcept { return TimeSpan(Ticks() % TimeSpan::TicksPerDay); }
  // Mitternacht desselben Tages, dieselbe Art.
  DateTime Date() const noexcept {
    return DateTime(Ticks() - Ticks() % TimeSpan::TicksPerDay, Kind(), Roh{});
  }
  // Tage seit dem 1. Januar des Jahres 1.
  std::int64_t Tageszahl() const noexcept { return Ticks() / TimeSpan::TicksPerDay; }

  // Verschoben, dieselbe Art; nichts, wenn das Ergebnis ausserhalb der Jahre 1 bis 9999 läge.
  std::optional<DateTime> Plus(TimeSpan dauer) const noexcept;
  std::optional<DateTime> PlusTage(std::int64_t tage) const noexcept;
  // Wie Plus, aber ausserhalb ein ArgumentBereichFehler.
  DateTime Add(TimeSpan dauer) const;
  DateTime AddDays(std::int64_t tage) const { return Add(TimeSpan::FromDays(tage)); }

  // Verglichen wird nur der Zeitpunkt, nie die Art.
  friend bool operator==(DateTime a, DateTime b) noexcept { return a.Ticks() == b.Ticks(); }
  friend std::strong_ordering operator<=>(DateTime a, DateTime b) noexcept { return a.Ticks() <=> b.Ticks(); }
  friend TimeSpan operator-(DateTime a, DateTime b) noexcept { return TimeSpan(a.Ticks() - b.Ticks()); }

  // Tag, Monat und Jahr aus der Tageszahl; für Rechnungen, die keinen DateTime brauchen.
  static void ZerlegeTage(std::int64_t tage, int& jahr, int& monat, int& tag) noexcept;
  // Die Tageszahl eines gültigen Tages.
  static std::int64_t TageVon(int jahr, int monat, int tag) noexcept;

 private:
  static constexpr std::uint64_t kTickMaske = (std::uint64_t{1} << 62) - 1;
  struct Roh {};
  constexpr DateTime(std::int64_t ticks, DateTimeKind art, Roh) noexcept
      : daten_(static_cast<std::uint64_t>(ticks) | (static_cast<std::uint64_t>(art) << 62)) {}

  std::uint64_t daten_ = 0;
};

// "2024-03-05T14:07:09.0000000", ein "Z" für Weltzeit; "TimeSpan" als "[-][t.]hh:mm:ss[.fffffff]".
std::string Druckform(DateTime wert);
std::string Druckform(TimeSpan wert);
std::ostream& operator<<(std::ostream& aus, DateTime wert);
std::ostream& operator<<(std::ostream& aus, TimeSpan wert);

}  // namespace velmor::base
