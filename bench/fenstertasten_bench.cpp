// Der Standardknopf eines Fensters folgt dem Fokus: bei jedem Fokuswechsel sucht das Fenster seinen
// Standardknopf und schreibt IsDefaulted. Tab durch 1000 fokussierbare Knöpfe eines gezeigten
// Fensters mit 100000 Elementen (Ziel: das Fenster legt unter 1 ms je Schritt dazu), neben
// denselben Tab-Schritten in einem gleich gebauten Baum ohne Fenster; dazu der Fokuswechsel allein
// (ohne das Sammeln der Tabstopps) in beiden Bäumen, der den Anteil des Fensters freilegt.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Zeitsammler.h"

#include "ui/controls/basic/Button.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

constexpr int kGruppen = 100;
constexpr int kKnoepfe = 10;
constexpr int kBlaetter = 989;

// 100 Gruppen zu je 10 Knöpfen und 989 Blättern, dazu ein Standardknopf am Ende: gut 100000
// Elemente, 1001 Tabstopps.
Ref<StackPanel> Baue() {
  auto stapel = Neu<StackPanel>();
  for (int g = 0; g < kGruppen; ++g) {
    auto gruppe = Neu<StackPanel>();
    for (int i = 0; i < kBlaetter + kKnoepfe; ++i) {
      if (i % 99 == 0 && i / 99 < kKnoepfe) {
        auto k = Neu<Button>();
        k->SetHeight(2);
        gruppe->Children().Add(k);
      } else {
        auto b = Neu<Border>();
        b->SetHeight(0.01);
        gruppe->Children().Add(b);
      }
    }
    stapel->Children().Add(gruppe);
  }
  auto standard = Neu<Button>();
  standard->SetIsDefault(true);
  stapel->Children().Add(standard);
  return stapel;
}

struct ImFenster {
  HeadlessHost host;
  Ref<Window> fenster = Neu<Window>();
  EingabeVerwaltung* verwaltung = nullptr;
  std::vector<UIElement*> knoepfe;

  ImFenster() {
    fenster->SetHeight(100000);
    fenster->SetContent(Baue());
    fenster->Show(&host);
    host.Fenster().at(0)->Takt(16);
    verwaltung = EingabeVerwaltung::Von(fenster.get());
    for (const auto& s : verwaltung->SammleTabStopps())
      knoepfe.push_back(s.Element);
  }
};

struct OhneFenster {
  Ref<StackPanel> baum = Baue();
  Ref<Fensterwurzel> wurzel = Fensterwurzel::Erzeuge(baum);
  EingabeVerwaltung verwaltung{wurzel};
  std::vector<UIElement*> knoepfe;

  OhneFenster() {
    wurzel->Measure(800, 100000);
    wurzel->Arrange(0, 0, 800, 100000);
    for (const auto& s : verwaltung.SammleTabStopps())
      knoepfe.push_back(s.Element);
  }
};

ImFenster& Fenster() {
  static ImFenster f;
  return f;
}

OhneFenster& Baum() {
  static OhneFenster f;
  return f;
}

void BM_TabMitStandardknopf(benchmark::State& state) {
  auto& f = Fenster();
  for (auto _ : state)
    benchmark::DoNotOptimize(f.verwaltung->BewegeFokus(false, true));
}
BENCHMARK(BM_TabMitStandardknopf)->Unit(benchmark::kMicrosecond);

void BM_TabAllein(benchmark::State& state) {
  auto& f = Baum();
  for (auto _ : state)
    benchmark::DoNotOptimize(f.verwaltung.BewegeFokus(false, true));
}
BENCHMARK(BM_TabAllein)->Unit(benchmark::kMicrosecond);

void Wechsle(benchmark::State& state, EingabeVerwaltung& v, const std::vector<UIElement*>& knoepfe) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(v.Fokussiere(knoepfe[i]));
    i = (i + 1) % knoepfe.size();
  }
}

void BM_FokusMitStandardknopf(benchmark::State& state) {
  auto& f = Fenster();
  Wechsle(state, *f.verwaltung, f.knoepfe);
  if (!f.knoepfe.empty() && !f.verwaltung->Fokus())
    state.SkipWithError("kein Fokus");
}
BENCHMARK(BM_FokusMitStandardknopf)->Unit(benchmark::kMicrosecond);

void BM_FokusAllein(benchmark::State& state) {
  auto& f = Baum();
  Wechsle(state, f.verwaltung, f.knoepfe);
}
BENCHMARK(BM_FokusAllein)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_TabMitStandardknopf", "BM_TabAllein");
    s.Verhaeltnis("BM_FokusMitStandardknopf", "BM_FokusAllein");
  });
}
