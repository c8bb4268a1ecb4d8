// Das Andocken unter Last. Ein Teilungsbaum aus 200 Gruppen (eine waagrechte Wurzel mit 10
// senkrechten Teilungen zu je 20 Gruppen) ganz gemessen und angeordnet, neben denselben Gruppen in
// schlichten Stapeln (Ziel: innerhalb 1 ms). Eine Gruppe mit 1000 Inhalten nach einem Einfügen (und
// dem Entfernen danach), neben demselben Einfügen in einen Stapel aus 1000 Rahmen (Ziel: kein Reiter
// neu angelegt, keine Zuteilung für die 999 unveränderten Inhalte): gezählt werden Zuteilungen und
// neu angelegte Reiter je Durchgang.

#include <benchmark/benchmark.h>

#include "bench/Zuteilungen.h"

#include <vector>

#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/core/Border.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/Klar.h"

namespace velmor::ui {
namespace {

constexpr int kSpalten = 10;
constexpr int kZeilen = 20;
constexpr int kInhalte = 1000;

Ref<DockTabGroup> Gruppe(int n) {
  auto g = Neu<DockTabGroup>();
  for (int i = 0; i < n; ++i) {
    auto c = Neu<DockPane>();
    c->SetTitle("Fenster " + std::to_string(i));
    g->Contents().Add(c);
  }
  return g;
}

template <class Aussen, class Innen>
Ref<Aussen> Baum() {
  Klar::SetzeAlsStandard();
  auto wurzel = Neu<Aussen>();
  wurzel->SetOrientation(Orientation::Horizontal);
  for (int s = 0; s < kSpalten; ++s) {
    auto spalte = Neu<Innen>();
    spalte->SetOrientation(Orientation::Vertical);
    for (int z = 0; z < kZeilen; ++z)
      spalte->FuegeHinzu(Gruppe(2));
    wurzel->FuegeHinzu(spalte);
  }
  return wurzel;
}

template <class Aussen, class Innen>
void Layout(benchmark::State& state) {
  auto wurzel = Baum<Aussen, Innen>();
  double breite = 1920;
  LayoutManager::Aktualisiere(wurzel.get(), breite, 1080);
  for (auto _ : state) {
    // Eine andere Breite misst den ganzen Baum neu.
    breite = breite == 1920 ? 1919 : 1920;
    LayoutManager::Aktualisiere(wurzel.get(), breite, 1080);
  }
}

void BM_Teilungsbaum(benchmark::State& state) {
  Layout<DockSplitPanel, DockSplitPanel>(state);
}
void BM_Stapelbaum(benchmark::State& state) {
  Layout<StackPanel, StackPanel>(state);
}
BENCHMARK(BM_Teilungsbaum)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stapelbaum)->Unit(benchmark::kMicrosecond);

void BM_GruppeEinfuegen(benchmark::State& state) {
  Klar::SetzeAlsStandard();
  auto g = Gruppe(kInhalte);
  LayoutManager::Aktualisiere(g.get(), 1920, 400);
  auto neu = Neu<DockPane>();
  neu->SetTitle("Neu");
  std::uint64_t zuteilungen = 0, neueReiter = 0, durchgaenge = 0;
  for (auto _ : state) {
    const std::vector<Ref<DockTabHeader>> vorher = g->Reiter();
    const std::uint64_t z0 = bench::gZuteilungen.load();
    g->Contents().Insert(0, neu);
    zuteilungen += bench::gZuteilungen.load() - z0;
    for (std::size_t i = 1; i < g->Reiter().size(); ++i)
      neueReiter += g->Reiter()[i] != vorher[i - 1];
    state.PauseTiming();
    g->Contents().RemoveAt(0);
    state.ResumeTiming();
    ++durchgaenge;
  }
  state.counters["Zuteilungen"] = static_cast<double>(zuteilungen) / static_cast<double>(durchgaenge);
  state.counters["NeueReiter"] = static_cast<double>(neueReiter) / static_cast<double>(durchgaenge);
}

void BM_StapelEinfuegen(benchmark::State& state) {
  auto s = Neu<StackPanel>();
  for (int i = 0; i < kInhalte; ++i)
    s->FuegeHinzu(Neu<Border>());
  auto neu = Neu<Border>();
  std::uint64_t zuteilungen = 0, durchgaenge = 0;
  for (auto _ : state) {
    const std::uint64_t z0 = bench::gZuteilungen.load();
    s->FuegeEin(0, neu);
    zuteilungen += bench::gZuteilungen.load() - z0;
    state.PauseTiming();
    s->Entferne(neu);
    state.ResumeTiming();
    ++durchgaenge;
  }
  state.counters["Zuteilungen"] = static_cast<double>(zuteilungen) / static_cast<double>(durchgaenge);
}
BENCHMARK(BM_GruppeEinfuegen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StapelEinfuegen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
