// Zuschneiden einer CJK-Schrift mit TrueType-Umrissen (Droid Sans Fallback, etwa 20000 Glyphen) auf
// 200 und auf 5000 Glyphen, wie die Schrifteinbettung eines PDF es für eine Seite und für ein langes
// Dokument verlangt. Es gibt keinen Gegner im selben Lauf: fontTools dient nur als Prüfer der
// Richtigkeit; gemessen und berichtet wird die Zeit je Ausschnitt.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Schriftdateien.h"
#include "fonts/TrueTypeSubsetter.h"

namespace {

using namespace velmor;

std::shared_ptr<const fonts::TrueTypeFont> Schrift() {
  static const auto schrift = [] {
    const auto* bytes = bench::Schriftdatei("DroidSansFallbackFull.ttf");
    return bytes ? fonts::TrueTypeFont::Parse(*bytes) : nullptr;
  }();
  return schrift;
}

void Zuschnitt(benchmark::State& state) {
  const auto schrift = Schrift();
  if (!schrift) {
    state.SkipWithError("DroidSansFallbackFull.ttf fehlt (fonts-droid-fallback)");
    return;
  }
  // Über die ganze Schrift verstreute Glyphen, wie die Zeichen eines echten Textes.
  std::vector<int> ids;
  const int anzahl = static_cast<int>(state.range(0));
  for (int i = 0; i < anzahl; ++i)
    ids.push_back(1 + static_cast<int>((static_cast<long long>(i) * 7919) % (schrift->GlyphCount() - 1)));
  std::size_t groesse = 0;
  for (auto _ : state) {
    auto r = fonts::TrueTypeSubsetter::SubsetWithMap(schrift.get(), ids);
    groesse = r.FontBytes.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["Bytes"] = static_cast<double>(groesse);
}

}  // namespace

BENCHMARK(Zuschnitt)->Arg(200)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
