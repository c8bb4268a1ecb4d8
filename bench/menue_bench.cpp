// Die Suche der Menüleiste für den Host läuft in jedem Bild, in dem der Host eine Menüleiste
// anbietet: über einem Fenster mit 100 000 Elementen, neben einer blossen Breitensuche durch
// denselben Baum. Ziel: höchstens das 1,2-Fache, ohne Zuteilung je Bild.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"
#include "ui/controls/menus/Menu.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui {
namespace {

struct Baum {
  Ref<FrameworkElement> Inhalt = Neu<FrameworkElement>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  Ref<Menu> M = Neu<Menu>();

  // Zehn Äste zu je 100 Zweigen zu je 99 Blättern; die Leiste liegt als letztes Blatt ganz hinten.
  Baum() {
    for (int a = 0; a < 10; ++a) {
      auto ast = Neu<FrameworkElement>();
      Inhalt->AddVisualChild(ast);
      for (int z = 0; z < 100; ++z) {
        auto zweig = Neu<FrameworkElement>();
        ast->AddVisualChild(zweig);
        for (int b = 0; b < 98; ++b)
          zweig->AddVisualChild(Neu<FrameworkElement>());
      }
    }
    auto letzter = Inhalt->GetVisualChild(9)->GetVisualChild(99);
    letzter->AddVisualChild(M);
  }
};

void Systemmenue(benchmark::State& state) {
  Baum baum;
  benchmark::DoNotOptimize(Menu::Systemmenue(*baum.W));
  const std::uint64_t vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    benchmark::DoNotOptimize(Menu::Systemmenue(*baum.W));
  state.counters["Zuteilungen je Bild"] =
      static_cast<double>(bench::gZuteilungen.load() - vorher) / static_cast<double>(state.iterations());
}
BENCHMARK(Systemmenue)->Unit(benchmark::kMicrosecond);

// Der Vergleich: eine blosse Breitensuche nach dem Typ, mit derselben stehenden Schlange.
void BlosseBreitensuche(benchmark::State& state) {
  Baum baum;
  std::vector<Visual*> schlange;
  for (auto _ : state) {
    schlange.clear();
    schlange.push_back(baum.Inhalt.get());
    Visual* fund = nullptr;
    for (std::size_t i = 0; i < schlange.size(); ++i) {
      Visual* v = schlange[i];
      if (v->TypVon().IstEin(Menu::KlassenTyp())) {
        fund = v;
        break;
      }
      const std::int32_t n = v->KinderAnzahl();
      for (std::int32_t k = 0; k < n; ++k)
        schlange.push_back(v->GetVisualChild(k).get());
    }
    benchmark::DoNotOptimize(fund);
  }
}
BENCHMARK(BlosseBreitensuche)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("Systemmenue", "BlosseBreitensuche");
  });
}
