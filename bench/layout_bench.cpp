// Das Layout unter Last: ein Baum aus 10000 Blättern in Stapeln, vier Ebenen tief (10 × 10 × 10 ×
// 10), ganz gemessen und angeordnet (Ziel: innerhalb eines Bilds bei 60 Hz), dann die Breite eines
// Blatts geändert (Ziel: nur der Pfad des Blatts wird neu gemessen, weit unter 1 ms), mit der Zahl
// der MeasureOverride-Aufrufe je Durchgang. Der Vergleich: eine einfache rekursive Funktion, die
// dieselben Grössen über einfachen Strukturen rechnet.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/core/FrameworkElement.h"
#include "ui/core/tests/Teststapel.h"

namespace velmor::ui {
namespace {

using graphics::Size;

constexpr int kVerzweigung = 10;
constexpr int kTiefe = 4;

using test::Stapel;

class Blatt : public FrameworkElement {
  VELMOR_TYP()
 protected:
  Size MeasureOverride(double, double) override {
    ++Stapel::MessungenGesamt;
    return Size{20, 2};
  }
};
const Typ& Blatt::KlassenTyp() {
  static const Typ typ("Blatt", &FrameworkElement::KlassenTyp());
  return typ;
}

struct Baum {
  Ref<Stapel> wurzel = Neu<Stapel>();
  std::vector<Ref<Blatt>> blaetter;
  Baum() { Fuelle(*wurzel, 1); }
  void Fuelle(Stapel& s, int ebene) {
    for (int i = 0; i < kVerzweigung; ++i) {
      if (ebene == kTiefe) {
        auto b = Neu<Blatt>();
        s.AddVisualChild(b);
        blaetter.push_back(b);
      } else {
        auto k = Neu<Stapel>();
        s.AddVisualChild(k);
        Fuelle(*k, ebene + 1);
      }
    }
  }
};

Baum& DerBaum() {
  static Baum baum;
  return baum;
}

void BM_GanzesLayout(benchmark::State& state) {
  auto& baum = DerBaum();
  int i = 0;
  std::int64_t messungen = 0;
  for (auto _ : state) {
    const std::int64_t vorher = Stapel::MessungenGesamt;
    // Eine neue Breite an der Wurzel misst und ordnet jedes Element neu.
    LayoutManager::Aktualisiere(baum.wurzel.get(), 1000 + (i++ & 1), 1e6);
    messungen += Stapel::MessungenGesamt - vorher;
  }
  state.counters["MeasureOverride"] = double(messungen) / double(state.iterations());
}
BENCHMARK(BM_GanzesLayout)->Unit(benchmark::kMillisecond);

void BM_EinBlattGeaendert(benchmark::State& state) {
  auto& baum = DerBaum();
  LayoutManager::Aktualisiere(baum.wurzel.get(), 1000, 1e6);
  int i = 0;
  std::int64_t messungen = 0;
  for (auto _ : state) {
    baum.blaetter[4321]->SetWidth(30 + (i++ & 1));
    const std::int64_t vorher = Stapel::MessungenGesamt;
    LayoutManager::Aktualisiere(baum.wurzel.get(), 1000, 1e6);
    messungen += Stapel::MessungenGesamt - vorher;
  }
  state.counters["MeasureOverride"] = double(messungen) / double(state.iterations());
}
BENCHMARK(BM_EinBlattGeaendert)->Unit(benchmark::kMicrosecond);

// Der Vergleich: dieselben Grössen und Lagen über einfachen Strukturen.
struct Knoten {
  std::vector<Knoten> kinder;
  double bedarfB = 0, bedarfH = 0;
  double x = 0, y = 0, b = 0, h = 0;
};

void Baue(Knoten& k, int ebene) {
  if (ebene > kTiefe)
    return;
  k.kinder.resize(kVerzweigung);
  for (auto& kind : k.kinder)
    Baue(kind, ebene + 1);
}

void Miss(Knoten& k, double verfuegbar) {
  if (k.kinder.empty()) {
    k.bedarfB = std::min(20.0, verfuegbar), k.bedarfH = 2;
    return;
  }
  k.bedarfB = k.bedarfH = 0;
  for (auto& kind : k.kinder) {
    Miss(kind, verfuegbar);
    k.bedarfB = std::max(k.bedarfB, kind.bedarfB);
    k.bedarfH += kind.bedarfH;
  }
  k.bedarfB = std::min(k.bedarfB, verfuegbar);
}

void Ordne(Knoten& k, double x, double y, double b, double h) {
  k.x = std::round(x), k.y = std::round(y), k.b = std::round(x + b) - k.x, k.h = std::round(y + h) - k.y;
  double unten = 0;
  for (auto& kind : k.kinder) {
    Ordne(kind, 0, unten, b, kind.bedarfH);
    unten += kind.bedarfH;
  }
}

void BM_RekursiveFunktion(benchmark::State& state) {
  Knoten wurzel;
  Baue(wurzel, 1);
  int i = 0;
  for (auto _ : state) {
    const double b = 1000 + (i++ & 1);
    Miss(wurzel, b);
    Ordne(wurzel, 0, 0, b, 1e6);
    benchmark::DoNotOptimize(wurzel.kinder[3].h);
  }
}
BENCHMARK(BM_RekursiveFunktion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_GanzesLayout", "BM_RekursiveFunktion");
    s.Verhaeltnis("BM_EinBlattGeaendert", "BM_RekursiveFunktion");
  });
}
