/*
 * Checks the ranges of the small time values when they are constructed and formats an offset as
 * text. DateTimeOffset keeps local time plus whole minutes and derives UTC from them by
 * subtraction.
 */
#include "base/Datumswerte.h"

#include <cstdlib>

#include "base/Fehler.h"

namespace velmor::base {

DateOnly::DateOnly(std::int32_t tage) : tage_(tage) {
  if (tage < 0 || std::int64_t{tage} * TimeSpan::TicksPerDay > DateTime::MaxTicks)
    throw ArgumentBereichFehler("tage", std::to_string(tage));
}

TimeOnly::TimeOnly(std::int64_t ticks) : ticks_(ticks) {
  if (ticks < 0 || ticks >= TimeSpan::TicksPerDay)
    throw ArgumentBereichFehler("ticks", std::to_string(ticks));
}

DateTimeOffset::DateTimeOffset(base::DateTime ortszeit, TimeSpan versatz)
    : ortszeit_(ortszeit.MitArt(DateTimeKind::Unspecified)) {
  const std::int64_t t = versatz.Ticks();
  if (t % TimeSpan::TicksPerMinute != 0 || std::llabs(t / TimeSpan::TicksPerMinute) > kMaxVersatzMinuten)
    throw ArgumentBereichFehler("versatz", Druckform(versatz));
  versatzMinuten_ = static_cast<std::int16_t>(t / TimeSpan::TicksPerMinute);
  // UtcTicks reads versatzMinuten_, so this must follow the assignment. Local 00:30 on the first
  // day of year 1 with +01:00 would fall before the earliest time and is rejected.
  const std::int64_t utc = UtcTicks();
  if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks)
    throw ArgumentBereichFehler("versatz", Druckform(versatz));
}

// Expects less than 100 hours. For -330 minutes the digits are 330/600 = 0, 330/60%10 = 5,
// 330%60/10 = 3 and 330%10 = 0, giving "-05:30".
std::string VersatzText(TimeSpan versatz) {
  std::int64_t minuten = versatz.Ticks() / TimeSpan::TicksPerMinute;
  const char vorzeichen = minuten < 0 ? '-' : '+';
  minuten = std::llabs(minuten);
  char puffer[8];
  puffer[0] = vorzeichen;
  puffer[1] = static_cast<char>('0' + minuten / 600);
  puffer[2] = static_cast<char>('0' + minuten / 60 % 10);
  puffer[3] = ':';
  puffer[4] = static_cast<char>('0' + minuten % 60 / 10);
  puffer[5] = static_cast<char>('0' + minuten % 10);
  return std::string(puffer, 6);
}

}  // namespace velmor::base
