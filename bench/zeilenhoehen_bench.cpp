// Virtualisiertes Rollen durch eine Liste von 1000000 Zeilen: ein Schritt ist `IndexBei` der
// Oberkante des Sichtfensters und `Oben` der 50 sichtbaren Zeilen. Daneben im selben Lauf ein
// schlichtes Feld der Oberkanten aller 1000000 Zeilen mit std::upper_bound, also was es kostete,
// jede Zeile zu messen und zu merken. Die Einträge der Liste sind die Zeilen der GPL-3 aus Debians
// base-files, nach 36 Zeichen umbrochen (Grundhöhe 20, je Umbruch 20 mehr). Gemessen sind einmal
// 10000 Zeilen an 500 verstreuten Stellen zu je 20, einmal 4096 getrennte Bereiche zu je 20
// Zeilen (die meisten, die der Index führt). Die Schritte springen an zufällige Stellen, so dass
// kein Zwischenspeicher der Suche hilft. Am Ende stehen die Verhältnisse (Index durch Feld) und
// der Speicher beider.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "bench/Lizenzhoehen.h"
#include "bench/Zeitsammler.h"
#include "ui/layout/Zeilenhoehen.h"

namespace {

using velmor::ui::Zeilenhoehen;

constexpr std::int32_t kZeilen = 1000000;
constexpr std::int32_t kSichtbar = 50;
constexpr double kGrund = 20;

// Höhe jeder Zeile der Liste aus den Zeilen der Lizenz; fehlt die Datei, sind alle gleich hoch.
const std::vector<double>& Texthoehen() {
  static const std::vector<double> hoehen = velmor::bench::Lizenzhoehen(kGrund);
  return hoehen;
}

double HoeheVon(std::int32_t zeile) {
  const auto& h = Texthoehen();
  return h[static_cast<std::size_t>(zeile) % h.size()];
}

struct Liste {
  Zeilenhoehen index;
  std::vector<double> oben;   // das Feld: Oberkanten aller Zeilen, wie sie der Index schätzt
  std::vector<double> ziele;  // Oberkanten des Sichtfensters, eine je Schritt
};

// Stellen: wie viele gemessene Stücke zu je 20 Zeilen, gleich weit verteilt mit zufälligem Versatz.
const Liste& Baue(std::int32_t stellen) {
  static std::map<std::int32_t, std::unique_ptr<Liste>> gebaut;
  auto& l = gebaut[stellen];
  if (l)
    return *l;
  l = std::make_unique<Liste>();
  l->index.SetAnzahl(kZeilen);
  l->index.SetGrundhoehe(kGrund);
  velmor::base::Zufallsfolge zufall(static_cast<std::uint64_t>(stellen));
  const std::int32_t abstand = kZeilen / stellen;
  for (std::int32_t s = 0; s < stellen; ++s) {
    const std::int32_t anfang =
        s * abstand +
        static_cast<std::int32_t>((zufall.Naechste() >> 33) % static_cast<std::uint64_t>(abstand - 21));
    for (std::int32_t r = anfang; r < anfang + 20; ++r)
      l->index.Setze(r, HoeheVon(r));
  }
  l->oben.resize(kZeilen + 1);
  for (std::int32_t r = 0; r < kZeilen; ++r)
    l->oben[static_cast<std::size_t>(r) + 1] = l->oben[static_cast<std::size_t>(r)] + l->index.Hoehe(r);
  const double ende = l->oben.back() - kSichtbar * kGrund;
  for (int i = 0; i < 4096; ++i)
    l->ziele.push_back(zufall.Bruch(0, ende));
  // Beide Wege müssen dieselben Zeilen zeigen, sonst vergliche der Lauf Ungleiches.
  std::size_t abweichend = 0;
  for (double y : l->ziele) {
    const auto nach = std::upper_bound(l->oben.begin(), l->oben.end() - 1, y);
    abweichend += l->index.IndexBei(y) != nach - l->oben.begin() - 1;
  }
  if (abweichend)
    std::printf("Achtung: %zu Schritte zeigen andere Zeilen als das Feld\n", abweichend);
  std::printf("%d Stellen: %zu Bereiche, %zu Abweichungen, Index %zu Bytes, Feld %zu Bytes\n", stellen,
              l->index.Bereichszahl(), l->index.Deltazahl(), l->index.Speicher(),
              l->oben.size() * sizeof(double));
  return *l;
}

void BM_Index(benchmark::State& state) {
  const Liste& l = Baue(static_cast<std::int32_t>(state.range(0)));
  state.SetLabel(std::to_string(l.index.GemesseneZeilen()) + " gemessene Zeilen");
  std::size_t i = 0;
  for (auto _ : state) {
    const double y = l.ziele[i++ % l.ziele.size()];
    const std::int32_t erste = l.index.IndexBei(y);
    double summe = 0;
    for (std::int32_t k = 0; k < kSichtbar; ++k)
      summe += l.index.Oben(erste + k);
    benchmark::DoNotOptimize(summe);
  }
  state.counters["Bytes"] = static_cast<double>(l.index.Speicher());
}

void BM_Feld(benchmark::State& state) {
  const Liste& l = Baue(static_cast<std::int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const double y = l.ziele[i++ % l.ziele.size()];
    const auto nach = std::upper_bound(l.oben.begin(), l.oben.end() - 1, y);
    const auto erste = static_cast<std::size_t>(std::max<std::ptrdiff_t>(nach - l.oben.begin() - 1, 0));
    double summe = 0;
    for (std::size_t k = 0; k < kSichtbar; ++k)
      summe += l.oben[std::min(erste + k, l.oben.size() - 1)];
    benchmark::DoNotOptimize(summe);
  }
  state.counters["Bytes"] = static_cast<double>(l.oben.size() * sizeof(double));
}

BENCHMARK(BM_Index)->Arg(500)->Arg(4096);
BENCHMARK(BM_Feld)->Arg(500)->Arg(4096);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_Index/500", "BM_Feld/500");
    s.Verhaeltnis("BM_Index/4096", "BM_Feld/4096");
  });
}
