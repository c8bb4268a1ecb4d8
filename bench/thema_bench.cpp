// Das eingebaute Thema: ein kalter Bau (Klar::Baue) neben ebenso vielen blossen Schreibvorgängen in
// ein Wörterbuch mit denselben Schlüsseln und Werten (Ziel: höchstens doppelt so lang); Klar::Hell und
// ein Treffer im Speicher von Klar::Erzeuge aus 8 Threads (Ziel: Hell ohne Sperre und ohne
// Zuteilung, sobald gebaut; die Zahl der Zuteilungen je Aufruf steht als Zähler daneben).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"
#include "ui/theme/Klar.h"

namespace velmor::ui {
namespace {

void BM_KlarBaueKalt(benchmark::State& state) {
  std::size_t eintraege = 0;
  for (auto _ : state) {
    Ref<Theme> t = Klar::Baue(false, std::nullopt, Klar::kStandardschrift);
    eintraege = t->Resources().Anzahl();
    benchmark::DoNotOptimize(t);
  }
  state.counters["Eintraege"] = double(eintraege);
}
BENCHMARK(BM_KlarBaueKalt)->Unit(benchmark::kMicrosecond);

// Dieselben Schlüssel mit neuen Werten ihres Typs in ein frisches Wörterbuch, ohne Tafeln und Nachschlagen.
void BM_BlosseSchreibvorgaenge(benchmark::State& state) {
  const ResourceDictionary& vorbild = Klar::Hell()->Resources();
  std::vector<const RessourcenSchluessel<PinselRef>*> alle;
  for (const auto* k : Klar::Farben::Alle())
    alle.push_back(k);
  for (const auto* k : ThemeFarben::Alle())
    if (const auto* p = dynamic_cast<const RessourcenSchluessel<PinselRef>*>(k))
      alle.push_back(p);
  std::vector<const RessourcenSchluessel<double>*> masse;
  for (const auto* k : ThemeMasse::Alle())
    if (const auto* d = dynamic_cast<const RessourcenSchluessel<double>*>(k))
      masse.push_back(d);
  // Auf die Zahl der Einträge des Themes aufgefüllt: die übrigen Masse als Zahlen geschrieben.
  const std::size_t soll = vorbild.Anzahl();
  for (auto _ : state) {
    auto w = std::make_shared<ResourceDictionary>();
    std::size_t n = 0;
    for (const auto* k : alle) {
      w->Setze(k, Klar::Pinsel(0xFF000000u | static_cast<std::uint32_t>(n)));
      ++n;
    }
    for (std::size_t i = 0; n < soll; ++i, ++n)
      w->Setze(masse[i % masse.size()], double(n));
    benchmark::DoNotOptimize(w);
  }
  state.counters["Eintraege"] = double(soll);
}
BENCHMARK(BM_BlosseSchreibvorgaenge)->Unit(benchmark::kMicrosecond);

void BM_KlarHell(benchmark::State& state) {
  Klar::Hell();
  const std::uint64_t vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    benchmark::DoNotOptimize(Klar::Hell().get());
  state.counters["Zuteilungen"] =
      benchmark::Counter(double(bench::gZuteilungen.load() - vorher), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KlarHell)->Threads(8);

void BM_ErzeugeTreffer(benchmark::State& state) {
  const graphics::Color gruen{255, 0x10, 0x7C, 0x10};
  Klar::Erzeuge(false, gruen);
  for (auto _ : state)
    benchmark::DoNotOptimize(Klar::Erzeuge(false, gruen));
}
BENCHMARK(BM_ErzeugeTreffer)->Threads(8);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_KlarBaueKalt", "BM_BlosseSchreibvorgaenge");
  });
}
