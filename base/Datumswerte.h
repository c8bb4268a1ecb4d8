#pragma once

// Drei kleine Zeitwerte neben DateTime: ein Tag ohne Uhrzeit (DateOnly), eine Uhrzeit ohne Tag
// (TimeOnly) und ein Zeitpunkt mit seinem Versatz zur Weltzeit (DateTimeOffset). DateTimeOffset
// vergleicht nach dem Zeitpunkt in Weltzeit; zwei Werte desselben Augenblicks mit verschiedenem
// Versatz sind gleich.

#include <compare>
#include <cstdint>
#include <string>

#include "base/DateTime.h"

namespace velmor::base {

class DateOnly {
 public:
  constexpr DateOnly() noexcept = default;
  // Tage seit dem 1. Januar des Jahres 1; ausserhalb ein ArgumentBereichFehler („tage“).
  explicit DateOnly(std::int32_t tage);
  static DateOnly Von(DateTime zeitpunkt) noexcept {
    DateOnly d;
    d.tage_ = static_cast<std::int32_t>(zeitpunkt.Tageszahl());
    return d;
  }
  constexpr std::int32_t DayNumber() const noexcept { return tage_; }
  DateTime ZuDateTime() const noexcept { return DateTime(std::int64_t{tage_} * TimeSpan::TicksPerDay); }
  friend constexpr bool operator==(DateOnly, DateOnly) noexcept = default;
  friend constexpr auto operator<=>(DateOnly, DateOnly) noexcept = default;

 private:
  std::int32_t tage_ = 0;
};

class TimeOnly {
 public:
  constexpr TimeOnly() noexcept = default;
  // 0 bis einen Schritt vor Mitternacht; sonst ein ArgumentBereichFehler („ticks“).
  explicit TimeOnly(std::int64_t ticks);
  constexpr std::int64_t Ticks() const noexcept { return ticks_; }
  TimeSpan ZuTimeSpan() const noexcept { return TimeSpan(ticks_); }
  friend constexpr bool operator==(TimeOnly, TimeOnly) noexcept = default;
  friend constexpr auto operator<=>(TimeOnly, TimeOnly) noexcept = default;

 private:
  std::int64_t ticks_ = 0;
};

class DateTimeOffset {
 public:
  static constexpr std::int32_t kMaxVersatzMinuten = 14 * 60;

  constexpr DateTimeOffset() noexcept = default;
  // ortszeit ist die Uhrzeit am Ort; der Versatz (ganze Minuten, höchstens 14 Stunden) und die
  // daraus folgende Weltzeit müssen passen, sonst ein ArgumentBereichFehler („versatz“).
  DateTimeOffset(DateTime ortszeit, TimeSpan versatz);

  base::DateTime Ortszeit() const noexcept { return ortszeit_; }
  TimeSpan Offset() const noexcept {
    return TimeSpan(std::int64_t{versatzMinuten_} * TimeSpan::TicksPerMinute);
  }
  std::int64_t UtcTicks() const noexcept {
    return ortszeit_.Ticks() - std::int64_t{versatzMinuten_} * TimeSpan::TicksPerMinute;
  }
  friend bool operator==(const DateTimeOffset& a, const DateTimeOffset& b) noexcept {
    return a.UtcTicks() == b.UtcTicks();
  }
  friend std::strong_ordering operator<=>(const DateTimeOffset& a, const DateTimeOffset& b) noexcept {
    return a.UtcTicks() <=> b.UtcTicks();
  }

 private:
  base::DateTime ortszeit_;
  std::int16_t versatzMinuten_ = 0;
};

// "+01:00", "-05:30", "+00:00".
std::string VersatzText(TimeSpan versatz);

}  // namespace velmor::base
