// Auswahl in grossen Diagrammen: ein Schritt des Auswahlrahmens über 100000 Knoten (durch die
// Eingabeverwaltung; einmal bleibt die Auswahl gleich, einmal wechseln 2500 Knoten) und SelectNodes
// mit 50000 Knoten, je neben dem Peer, der dieselbe geordnete Liste nur mit einer Streumenge baut.
// Ziel: höchstens das Doppelte des Peers. Ein Rahmenschritt prüft nur die Knoten, an denen eine
// Rahmenkante vorbeizog; den Rest des Schritts kostet der Treffertest der Eingabeverwaltung, der für
// den Zeiger über dem Fang alle Knoten absucht.

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui {
namespace {

constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();

struct Grossdiagramm {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<DiagramSurface> F = Neu<DiagramSurface>();
  std::unique_ptr<test::Testfenster> T;
  std::vector<Ref<DiagramNode>> K;

  Grossdiagramm() {
    Textanzeige::TrageEin();
    for (int j = 0; j < 250; ++j)
      for (int i = 0; i < 400; ++i) {
        auto k = Neu<DiagramNode>();
        k->SetX(i * 20.0);
        k->SetY(j * 20.0);
        k->SetWidth(10);
        k->SetHeight(10);
        k->Measure(kUnbegrenzt, kUnbegrenzt);
        F->Nodes().Add(k);
        K.push_back(k);
      }
    F->SetZoom(0.1);
    F->SetWidth(800);
    F->SetHeight(600);
    Wurzel->SetWidth(800);
    Wurzel->SetHeight(600);
    Wurzel->FuegeHinzu(F);
    T = std::make_unique<test::Testfenster>(Wurzel, 800, 600);
    T->Eingabe();
    LayoutManager::Aktualisiere(Wurzel.get(), 800, 600);
  }
  void Zeiger(EingabeArt art, double x, double y) {
    T->Sende(EingabeEreignis::Zeiger(
        art, 1, ZeigerArt::Maus, ZeigerTasten::Links,
        art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::Keine, ModifierKeys::None, 0,
        x, y, 0.5f));
  }
};

Grossdiagramm& Diagramm() {
  static Grossdiagramm d;
  return d;
}

// Der Rahmen von (2, 2) bis fast ans Ende; beide Ziele wählen dieselben Knoten.
void BM_RahmenschrittUeber100000Knoten(benchmark::State& state) {
  Grossdiagramm& d = Diagramm();
  d.F->ClearSelection();
  d.Zeiger(EingabeArt::ZeigerGedrueckt, 2, 2);
  d.Zeiger(EingabeArt::ZeigerBewegt, 790, 590);
  const std::size_t gewaehlt = d.F->AusgewaehlteKnoten().size();
  bool hin = false;
  for (auto _ : state) {
    d.Zeiger(EingabeArt::ZeigerBewegt, hin ? 790 : 790.5, 590);
    hin = !hin;
  }
  d.Zeiger(EingabeArt::ZeigerLosgelassen, 790, 590);
  state.counters["Gewaehlt"] = static_cast<double>(gewaehlt);
}
BENCHMARK(BM_RahmenschrittUeber100000Knoten)->Unit(benchmark::kMillisecond);

// Wie oben, aber die rechte Rahmenkante springt zwischen 770 und 790: je Schritt wechseln zehn Spalten
// (2500 Knoten) hinein oder hinaus, mit einer Meldung.
void BM_RahmenschrittMitWechsel(benchmark::State& state) {
  Grossdiagramm& d = Diagramm();
  d.F->ClearSelection();
  d.Zeiger(EingabeArt::ZeigerGedrueckt, 2, 2);
  d.Zeiger(EingabeArt::ZeigerBewegt, 770, 590);
  const std::size_t schmal = d.F->AusgewaehlteKnoten().size();
  d.Zeiger(EingabeArt::ZeigerBewegt, 790, 590);
  const std::size_t breit = d.F->AusgewaehlteKnoten().size();
  bool hin = false;
  for (auto _ : state) {
    d.Zeiger(EingabeArt::ZeigerBewegt, hin ? 790 : 770, 590);
    hin = !hin;
  }
  d.Zeiger(EingabeArt::ZeigerLosgelassen, 790, 590);
  state.counters["Gewechselt"] = static_cast<double>(breit - schmal);
}
BENCHMARK(BM_RahmenschrittMitWechsel)->Unit(benchmark::kMillisecond);

// Der Peer: dieselbe Prüfung aller WorldRect gegen das Weltrechteck, Liste und Streumenge.
void BM_RahmenPeerStreumenge(benchmark::State& state) {
  Grossdiagramm& d = Diagramm();
  const graphics::Point a = d.F->ViewToWorld({2, 2}), b = d.F->ViewToWorld({790, 590});
  for (auto _ : state) {
    std::vector<Ref<DiagramNode>> liste;
    std::unordered_set<const DiagramNode*> drin;
    for (const Ref<DiagramNode>& k : d.F->Nodes()) {
      const graphics::Rect w = k->WorldRect();
      if (w.X >= a.X && w.Y >= a.Y && w.Right() <= b.X && w.Bottom() <= b.Y && drin.insert(k.get()).second)
        liste.push_back(k);
    }
    benchmark::DoNotOptimize(liste.data());
    // Wie Setze vergleicht der Peer mit der bisherigen Liste.
    benchmark::DoNotOptimize(liste == d.F->AusgewaehlteKnoten());
  }
}
BENCHMARK(BM_RahmenPeerStreumenge)->Unit(benchmark::kMillisecond);

void BM_SelectNodes50000(benchmark::State& state) {
  Grossdiagramm& d = Diagramm();
  const std::vector<Ref<DiagramNode>> haelfte(d.K.begin(), d.K.begin() + 50000);
  d.F->SelectNodes(haelfte, false);
  for (auto _ : state)
    d.F->SelectNodes(haelfte, false);
}
BENCHMARK(BM_SelectNodes50000)->Unit(benchmark::kMillisecond);

void BM_SelectNodesPeerStreumenge(benchmark::State& state) {
  Grossdiagramm& d = Diagramm();
  const std::vector<Ref<DiagramNode>> haelfte(d.K.begin(), d.K.begin() + 50000);
  const DiagramSurface* f = d.F.get();
  for (auto _ : state) {
    std::vector<Ref<DiagramNode>> liste;
    std::unordered_set<const DiagramNode*> drin;
    for (const Ref<DiagramNode>& k : haelfte)
      if (k && k->Besitzer().get() == f && drin.insert(k.get()).second)
        liste.push_back(k);
    benchmark::DoNotOptimize(liste == d.F->AusgewaehlteKnoten());
  }
}
BENCHMARK(BM_SelectNodesPeerStreumenge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui
