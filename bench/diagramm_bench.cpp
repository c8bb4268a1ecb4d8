// Wege und Bilder eines Diagramms. Ein Gitter aus 1000 Knoten mit 2000 rechtwinkligen Kanten, von
// denen jede zehnte einen Nachbarknoten überspringt und deshalb einen Umweg braucht: alle Wege aus
// veraltetem Speicher, neben den schlichten Wegen ohne Umwegsuche, und ein Ziehschritt eines Knotens
// (Messen, Wege, Zeichnen der sichtbaren Kanten). Dazu ein Diagramm mit 100000 Knoten und 200000
// Kanten, so gezoomt, dass etwa 50 Knoten sichtbar sind: ein Bild nach einem Rollschritt.
// Ziel: Ziehschritt und Rollschritt je unter 16 ms auf einem Kern.

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <random>

#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();

struct Gitterdiagramm {
  Ref<DiagramSurface> F = Neu<DiagramSurface>();
  std::vector<Ref<DiagramNode>> K;
  std::vector<Ref<DiagramEdge>> E;

  Gitterdiagramm(int spalten, int zeilen, std::size_t kanten, EdgeRouting art) {
    for (int j = 0; j < zeilen; ++j)
      for (int i = 0; i < spalten; ++i) {
        auto k = Neu<DiagramNode>();
        k->SetX(i * 120.0);
        k->SetY(j * 90.0);
        k->SetWidth(60);
        k->SetHeight(40);
        k->Measure(kUnbegrenzt, kUnbegrenzt);
        F->Nodes().Add(k);
        K.push_back(k);
      }
    std::mt19937 zufall(42);
    const auto n = static_cast<int>(K.size());
    for (std::size_t i = 0; E.size() < kanten; ++i) {
      const int s = std::uniform_int_distribution<int>(0, n - 1)(zufall);
      const int sp = s % spalten;
      // Jede zehnte Kante überspringt den rechten Nachbarn, die übrigen gehen zum Nachbarn rechts
      // oder darunter.
      int t;
      if (i % 10 == 0)
        t = sp + 2 < spalten ? s + 2 : s - 2;
      else if (i % 2 == 0)
        t = sp + 1 < spalten ? s + 1 : s - 1;
      else
        t = s + spalten < n ? s + spalten : s - spalten;
      auto e = Neu<DiagramEdge>();
      e->SetSource(K[static_cast<std::size_t>(s)]);
      e->SetTarget(K[static_cast<std::size_t>(t)]);
      e->SetRouting(art);
      F->Edges().Add(e);
      E.push_back(e);
    }
  }
};

void AlleWege(benchmark::State& state, EdgeRouting art) {
  Gitterdiagramm d(40, 25, 2000, art);
  Kantenweg::Punkte weg;
  for (auto _ : state) {
    d.F->VeralteWege();
    for (const auto& e : d.E) {
      d.F->Weg(*e, weg);
      benchmark::DoNotOptimize(weg.data());
    }
  }
  state.counters["Umwegsuchen"] =
      static_cast<double>(d.F->Umwegsuchen()) / static_cast<double>(state.iterations());
}

void BM_WegeRechtwinkligMitUmwegen(benchmark::State& state) {
  AlleWege(state, EdgeRouting::Orthogonal);
}
BENCHMARK(BM_WegeRechtwinkligMitUmwegen)->Unit(benchmark::kMillisecond);

void BM_WegeSchlichtOhneUmwege(benchmark::State& state) {
  AlleWege(state, EdgeRouting::Straight);
}
BENCHMARK(BM_WegeSchlichtOhneUmwege)->Unit(benchmark::kMillisecond);

struct Fenster {
  Ref<DiagrammFlaeche> L;
  Ref<Fensterwurzel> W;
  test::Testfenster T;
  Fenster(DiagramSurface& f, int b, int h)
      : L(Neu<DiagrammFlaeche>(f)), W(Fensterwurzel::Erzeuge(L)), T(W, b, h), breite(b), hoehe(h) {
    f.NimmFlaeche(L);
    Bild();
  }
  void Bild() {
    LayoutManager::Aktualisiere(W.get(), breite, hoehe);
    T.Bild();
  }
  int breite, hoehe;
};

void BM_Ziehschritt(benchmark::State& state) {
  Textanzeige::TrageEin();
  Gitterdiagramm d(40, 25, 2000, EdgeRouting::Orthogonal);
  d.F->SetZoom(0.5);
  Fenster f(*d.F, 1280, 800);
  const Ref<DiagramNode>& k = d.K[40 * 5 + 5];
  double dx = 1;
  for (auto _ : state) {
    k->SetX(k->X() + dx);
    dx = -dx;
    f.Bild();
  }
}
BENCHMARK(BM_Ziehschritt)->Unit(benchmark::kMillisecond);

void BM_RollschrittGrossesDiagramm(benchmark::State& state) {
  Textanzeige::TrageEin();
  Gitterdiagramm d(400, 250, 200000, EdgeRouting::Straight);
  Fenster f(*d.F, 1000, 700);  // Zoom 1: etwa 8 × 8 Knoten sichtbar
  double y = 100;
  for (auto _ : state) {
    f.L->SetOffset({f.L->Offset().X + 48, y});
    y = y == 100 ? 148 : 100;
    f.Bild();
  }
}
BENCHMARK(BM_RollschrittGrossesDiagramm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui
