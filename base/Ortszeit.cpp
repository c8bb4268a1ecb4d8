/*
 * Converts between the wall clock, UTC and the local time of the process. AusSekunden turns Unix
 * seconds into a DateTime for both WeltzeitAus and WeltzeitVon, so both give nothing outside the
 * DateTime range. OrtszeitVon builds on WeltzeitAus and takes the offset from localtime_r;
 * WeltzeitVon goes the other way through mktime. The C library works in whole seconds, so
 * fractions travel separately as ticks of 100 ns.
 */
#include "base/Ortszeit.h"

#include <time.h>

#include <cerrno>
#include <chrono>

namespace velmor::base {

namespace {

// 1. Januar 1970 in Schritten seit dem 1. Januar des Jahres 1.
constexpr std::int64_t kUnixBeginn = 621'355'968'000'000'000;

// rest is in ticks and is added, so callers must round sekunden down, also before 1970. Far-off
// seconds would overflow 64 bits, hence the checked steps before the range test.
std::optional<DateTime> AusSekunden(std::int64_t sekunden, std::int64_t rest, DateTimeKind art) noexcept {
  std::int64_t ticks;
  if (__builtin_mul_overflow(sekunden, TimeSpan::TicksPerSecond, &ticks) ||
      __builtin_add_overflow(ticks, kUnixBeginn + rest, &ticks) || ticks < DateTime::MinTicks ||
      ticks > DateTime::MaxTicks)
    return std::nullopt;
  return DateTime().MitArt(art).Plus(TimeSpan(ticks));
}

}  // namespace

std::optional<DateTime> WeltzeitAus(WandZeit zeit) noexcept {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(zeit.time_since_epoch()).count();
  std::int64_t sek = ns / 1'000'000'000, rest = ns % 1'000'000'000;
  // Division truncates toward zero; this makes it round down. For -1 ns, sek 0 and rest -1 become
  // -1 and 999,999,999, the last tick before 1970.
  if (rest < 0) {
    rest += 1'000'000'000;
    --sek;
  }
  return AusSekunden(sek, rest / 100, DateTimeKind::Utc);
}

WandZeit WandzeitAus(DateTime weltzeit) noexcept {
  // Die Wanduhr zählt Nanosekunden in 64 Bit und reicht nur etwa von 1677 bis 2262; was darüber
  // hinausgeht, bleibt an ihrem Rand stehen, statt überzulaufen.
  using Dauer = WandZeit::duration;
  // In ticks, so that ticks * 100 below still fits into 64 bits.
  constexpr std::int64_t kGrenze =
      std::chrono::duration_cast<std::chrono::nanoseconds>(Dauer::max()).count() / 100;
  const std::int64_t ticks = weltzeit.Ticks() - kUnixBeginn;
  if (ticks >= kGrenze)
    return WandZeit::max();
  if (ticks <= -kGrenze)
    return WandZeit::min();
  return WandZeit(std::chrono::duration_cast<Dauer>(std::chrono::nanoseconds(ticks * 100)));
}

std::optional<Ortszeitpunkt> OrtszeitVon(WandZeit zeit) noexcept {
  const auto welt = WeltzeitAus(zeit);
  if (!welt)
    return std::nullopt;
  const std::int64_t sek = (welt->Ticks() - kUnixBeginn) / TimeSpan::TicksPerSecond -
                           ((welt->Ticks() - kUnixBeginn) % TimeSpan::TicksPerSecond < 0 ? 1 : 0);
  const time_t t = static_cast<time_t>(sek);
  struct tm teile {};
  if (!localtime_r(&t, &teile))
    return std::nullopt;
  const TimeSpan versatz = TimeSpan::FromSeconds(teile.tm_gmtoff);
  auto ort = welt->Plus(versatz);
  if (!ort)
    return std::nullopt;
  return Ortszeitpunkt{*welt, ort->MitArt(DateTimeKind::Local), versatz};
}

std::optional<Rueckrechnung> WeltzeitVon(DateTime ortszeit) noexcept {
  struct tm teile {};
  teile.tm_year = ortszeit.Year() - 1900;
  teile.tm_mon = ortszeit.Month() - 1;
  teile.tm_mday = ortszeit.Day();
  teile.tm_hour = ortszeit.Hour();
  teile.tm_min = ortszeit.Minute();
  teile.tm_sec = ortszeit.Second();
  teile.tm_isdst = -1;
  // mktime normalises teile in place; the copy keeps the requested fields for the comparison.
  struct tm gewuenscht = teile;
  errno = 0;
  const time_t t = mktime(&teile);
  // -1 is also the valid result for the second before 1970, so only errno, cleared above, tells a
  // failure.
  if (t == static_cast<time_t>(-1) && errno != 0)
    return std::nullopt;
  // mktime schiebt eine Ortszeit aus einer Lücke hinter die Lücke; der Vergleich der Felder zeigt das.
  const bool existiert = teile.tm_year == gewuenscht.tm_year && teile.tm_mon == gewuenscht.tm_mon &&
                         teile.tm_mday == gewuenscht.tm_mday && teile.tm_hour == gewuenscht.tm_hour &&
                         teile.tm_min == gewuenscht.tm_min && teile.tm_sec == gewuenscht.tm_sec;
  const auto welt = AusSekunden(static_cast<std::int64_t>(t), ortszeit.Ticks() % TimeSpan::TicksPerSecond,
                                DateTimeKind::Utc);
  if (!welt)
    return std::nullopt;
  return Rueckrechnung{*welt, existiert};
}

}  // namespace velmor::base
