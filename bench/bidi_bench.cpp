// Ebenen und sichtbare Reihenfolge eines gemischten Absatzes (Arabisch, Hebräisch, Latein, Ziffern,
// Klammern) von 100000 Zeichen, neben FriBidi im selben Lauf.

#include <benchmark/benchmark.h>

#include <fribidi/fribidi.h>
#include "bench/Zeitsammler.h"

#include <cstdio>
#include <vector>

#include "text/BidiAlgorithm.h"

namespace {

std::vector<std::int32_t> Absatz() {
  const char32_t bausteine[] =
      U"Hallo \u0645\u0631\u062D\u0628\u0627 (\u05E9\u05DC\u05D5\u05DD 123) world, 4.5% "
      U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629 [abc] \u05D0\u05D1\u05D2! ";
  std::vector<std::int32_t> cps;
  while (cps.size() < 100000)
    for (const char32_t* c = bausteine; *c && cps.size() < 100000; ++c)
      cps.push_back(static_cast<std::int32_t>(*c));
  return cps;
}

void Velmor(benchmark::State& state) {
  const auto cps = Absatz();
  for (auto _ : state)
    benchmark::DoNotOptimize(velmor::text::BidiAlgorithm::Resolve(cps, -1));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cps.size()));
}

void FriBidi(benchmark::State& state) {
  const auto cps = Absatz();
  const std::vector<FriBidiChar> text(cps.begin(), cps.end());
  const auto n = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> typen(text.size());
  std::vector<FriBidiBracketType> klammern(text.size());
  std::vector<FriBidiLevel> ebenen(text.size());
  std::vector<FriBidiStrIndex> abbildung(text.size());
  for (auto _ : state) {
    fribidi_get_bidi_types(text.data(), n, typen.data());
    fribidi_get_bracket_types(text.data(), n, typen.data(), klammern.data());
    FriBidiParType richtung = FRIBIDI_PAR_ON;
    benchmark::DoNotOptimize(
        fribidi_get_par_embedding_levels_ex(typen.data(), klammern.data(), n, &richtung, ebenen.data()));
    for (FriBidiStrIndex i = 0; i < n; ++i)
      abbildung[i] = i;
    benchmark::DoNotOptimize(
        fribidi_reorder_line(0, typen.data(), n, 0, richtung, ebenen.data(), nullptr, abbildung.data()));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK(Velmor)->Unit(benchmark::kMillisecond);
BENCHMARK(FriBidi)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(
      argc, argv, [](const velmor::bench::Zeitsammler& s) { s.Verhaeltnis("Velmor", "FriBidi"); });
}
