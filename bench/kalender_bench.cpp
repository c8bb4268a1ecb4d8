// Formatieren und Lesen einer Million Daten mit "dd.MM.yyyy" und "dddd, d. MMMM yyyy" unter de-CH,
// neben ICUs SimpleDateFormat mit den gleichwertigen Mustern im selben Lauf. Die Daten sind über
// vier Jahrhunderte verstreut, damit kein Zwischenspeicher einen Tag wiedererkennt.

#include <benchmark/benchmark.h>

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include <array>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/calendar/Datumsleser.h"
#include "ui/controls/calendar/Kalenderformat.h"

namespace {

using namespace velmor;

// With one million dates per iteration, a reported time in milliseconds reads directly as
// nanoseconds per date: 80 ms per pass is 80 ns each.
constexpr int kAnzahl = 1'000'000;

// Built once, on the first call, and shared by all benchmarks. The fixed seed 5 gives both sides
// the same dates in the same order.
const std::vector<base::DateTime>& Daten() {
  static const auto daten = [] {
    base::Zufallsfolge zufall(5);
    std::vector<base::DateTime> d;
    // 146097 is the number of days in 400 Gregorian years (400 * 365 + 97), so the dates start at
    // 1 January 1800 and span four centuries. That lies well after October 1582, where ICU's
    // calendar by default switches from Julian to Gregorian. The cast drops the fraction, so each
    // value is midnight of a whole day.
    const auto anfang = base::DateTime::Aus(1800, 1, 1).Tageszahl();
    for (int i = 0; i < kAnzahl; ++i)
      d.emplace_back((anfang + static_cast<std::int64_t>(zufall.Bruch(0, 146097))) *
                     base::TimeSpan::TicksPerDay);
    return d;
  }();
  return daten;
}

// Millisekunden seit 1970 für ICU.
double IcuZeit(base::DateTime d) {
  // Ticks are 100 ns long and the constant is the tick count at 1 January 1970. One day later
  // there are 864,000,000,000 ticks more, divided by 10,000 this gives 86,400,000 ms. Earlier
  // dates come out negative.
  return static_cast<double>(d.Ticks() - 621'355'968'000'000'000) / 10'000.0;
}

std::unique_ptr<icu::SimpleDateFormat> IcuFormat(const char16_t* muster) {
  UErrorCode status = U_ZERO_ERROR;
  auto f =
      std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(muster), icu::Locale("de", "CH"), status);
  // The values from IcuZeit are midnights in GMT. In the host's own zone, anywhere west of
  // Greenwich, ICU would write the previous day.
  f->setTimeZone(*icu::TimeZone::getGMT());
  return f;
}

void VelmorFormatKurz(benchmark::State& state) {
  const auto& f = ui::Kalenderformat::Fuer("de-CH");
  std::array<char, 64> ziel;
  for (auto _ : state)
    for (const auto& d : Daten())
      benchmark::DoNotOptimize(f.Formatiere(d, "dd.MM.yyyy", ziel));
}

void IcuFormatKurz(benchmark::State& state) {
  auto f = IcuFormat(u"dd.MM.yyyy");
  icu::UnicodeString ziel;
  for (auto _ : state)
    for (const auto& d : Daten()) {
      // format() appends to its target, so without this the string would grow with each date.
      ziel.remove();
      f->format(IcuZeit(d), ziel);
      benchmark::DoNotOptimize(ziel.length());
    }
}

void VelmorFormatLang(benchmark::State& state) {
  const auto& f = ui::Kalenderformat::Fuer("de-CH");
  std::array<char, 128> ziel;
  for (auto _ : state)
    for (const auto& d : Daten())
      benchmark::DoNotOptimize(f.Formatiere(d, "dddd, d. MMMM yyyy", ziel));
}

void IcuFormatLang(benchmark::State& state) {
  auto f = IcuFormat(u"EEEE, d. MMMM yyyy");
  icu::UnicodeString ziel;
  for (auto _ : state)
    for (const auto& d : Daten()) {
      ziel.remove();
      f->format(IcuZeit(d), ziel);
      benchmark::DoNotOptimize(ziel.length());
    }
}

// Die Texte, die beide lesen: was ICU selbst geschrieben hat (ICU und wir schreiben dasselbe).
const std::vector<std::u16string>& Texte(bool lang) {
  // One cache per length, filled on the first request and left unchanged afterwards, so the
  // returned reference stays valid for the rest of the run.
  static std::vector<std::u16string> kurz, langTexte;
  auto& t = lang ? langTexte : kurz;
  if (t.empty()) {
    auto f = IcuFormat(lang ? u"EEEE, d. MMMM yyyy" : u"dd.MM.yyyy");
    for (const auto& d : Daten()) {
      icu::UnicodeString s;
      f->format(IcuZeit(d), s);
      // getBuffer() does not promise a terminating NUL, hence the explicit length. The characters
      // are copied because s ends with this pass.
      t.emplace_back(reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<std::size_t>(s.length()));
    }
  }
  return t;
}

void VelmorLiesKurz(benchmark::State& state) {
  const auto& f = ui::Kalenderformat::Fuer("de-CH");
  // Fetched before the loop, so that writing the texts does not count towards the reading time.
  const auto& texte = Texte(false);
  // A fixed day instead of the clock keeps the arguments the same in every run.
  const auto heute = base::DateTime::Aus(2024, 6, 15);
  base::DateTime d;
  for (auto _ : state)
    for (const auto& t : texte)
      benchmark::DoNotOptimize(
          ui::Datumsleser::LiesDatumNachMuster(std::u16string_view(t), &f, std::nullopt, heute, d));
}

void IcuLiesKurz(benchmark::State& state) {
  auto f = IcuFormat(u"dd.MM.yyyy");
  const auto& texte = Texte(false);
  for (auto _ : state)
    for (const auto& t : texte) {
      // ICU calls return at once when handed a failed status, so one unreadable text would turn
      // the remaining parses into no-ops if this were not reset.
      UErrorCode status = U_ZERO_ERROR;
      // This constructor only aliases the characters, so ICU is not charged for a copy. The text
      // must outlive the call, which the cache ensures.
      benchmark::DoNotOptimize(
          f->parse(icu::UnicodeString(false, t.data(), static_cast<int32_t>(t.size())), status));
    }
}

// The call is the same as in VelmorLiesKurz and no pattern is passed; only the texts differ, for
// example "Samstag, 15. Juni 2024" instead of "15.06.2024".
void VelmorLiesLang(benchmark::State& state) {
  const auto& f = ui::Kalenderformat::Fuer("de-CH");
  const auto& texte = Texte(true);
  const auto heute = base::DateTime::Aus(2024, 6, 15);
  base::DateTime d;
  for (auto _ : state)
    for (const auto& t : texte)
      benchmark::DoNotOptimize(
          ui::Datumsleser::LiesDatumNachMuster(std::u16string_view(t), &f, std::nullopt, heute, d));
}

void IcuLiesLang(benchmark::State& state) {
  auto f = IcuFormat(u"EEEE, d. MMMM yyyy");
  const auto& texte = Texte(true);
  for (auto _ : state)
    for (const auto& t : texte) {
      UErrorCode status = U_ZERO_ERROR;
      benchmark::DoNotOptimize(
          f->parse(icu::UnicodeString(false, t.data(), static_cast<int32_t>(t.size())), status));
    }
}

}  // namespace

// Each benchmark is registered under its function name, and Unit() adds no suffix to it. The
// strings in main must match these names, so rename both together.
BENCHMARK(VelmorFormatKurz)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuFormatKurz)->Unit(benchmark::kMillisecond);
BENCHMARK(VelmorFormatLang)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuFormatLang)->Unit(benchmark::kMillisecond);
BENCHMARK(VelmorLiesKurz)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuLiesKurz)->Unit(benchmark::kMillisecond);
BENCHMARK(VelmorLiesLang)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuLiesLang)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("VelmorFormatKurz", "IcuFormatKurz");
    s.Verhaeltnis("VelmorFormatLang", "IcuFormatLang");
    s.Verhaeltnis("VelmorLiesKurz", "IcuLiesKurz");
    s.Verhaeltnis("VelmorLiesLang", "IcuLiesLang");
  });
}
