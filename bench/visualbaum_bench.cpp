// Der visuelle Baum unter Last. Ein Baum aus 10000 Visuals (100 Gruppen zu je 99 Blättern, jedes
// malt ein Rechteck): ein Bild, in dem jede Zeichnung zwischengespeichert ist, ein Bild nach einem
// InvalidateVisual und ein kaltes Bild, neben der Aufnahme derselben Befehle geradewegs in einen
// Kontext (der Vergleich; Ziel: zwischengespeichert und nach einer Änderung unter 2 ms). Ein
// aufsteigendes Ereignis durch 32 Ebenen mit Klassen- und Instanzhandlern neben dem Aufruf derselben
// Handler in einer Schleife, mit den Zuteilungen je Auslösen (Ziel: 0). Treffertests in denselben
// Baum neben einem geradlinigen Treffertest über einfachen Strukturen (Ziel: unter 0,1 ms, ohne dass
// die Gruppen beschneiden).
//
// Gemessen (CPU-Zeit, Median aus fünf abwechselnden Läufen beider Stände auf einem Kern, Last 55 bis
// 75 auf 15 Kernen): der Treffertest, der jedes Kind besuchte, brauchte 309 µs (Minimum 241); mit
// den Trefferhüllen, die fremde Gruppen und Blätter mit einem Vergleich überspringen, 1,2 µs
// (Minimum 1,1), das 0,04-fache der einfachen Strukturen (27 bis 38 µs), die jeden Knoten besuchen.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/Brush.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {
namespace {

using graphics::DrawingContext;
using graphics::DrawingList;
using graphics::Matrix;
using graphics::Rect;

constexpr int kGruppen = 100;
constexpr int kBlaetter = 99;

class Flaeche : public UIElement {
  VELMOR_TYP()
 public:
  std::shared_ptr<graphics::Brush> Pinsel;

 protected:
  void OnRender(DrawingContext& k) override {
    k.DrawRectangle(Pinsel, nullptr, Rect{0, 0, Lage().Width, Lage().Height});
  }
};
const Typ& Flaeche::KlassenTyp() {
  static const Typ typ("Flaeche", &UIElement::KlassenTyp());
  return typ;
}

Rect GruppenLage(int g) {
  return Rect{double(g % 10) * 100, double(g / 10) * 100, 100, 100};
}
Rect BlattLage(int b) {
  return Rect{double(b % 10) * 10, double(b / 10) * 10, 9, 9};
}

struct Baum {
  std::shared_ptr<graphics::Brush> pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 120, 215});
  Ref<Flaeche> wurzel;
  std::vector<Ref<Flaeche>> alle;
  std::shared_ptr<DrawingList> liste = DrawingList::CreateReusable();
  DrawingContext kontext;

  Baum() {
    wurzel = Neue(Rect{0, 0, 1000, 1000});
    for (int g = 0; g < kGruppen; ++g) {
      auto gruppe = Neue(GruppenLage(g));
      wurzel->AddVisualChild(gruppe);
      for (int b = 0; b < kBlaetter; ++b)
        gruppe->AddVisualChild(Neue(BlattLage(b)));
    }
    Bild();
  }
  Ref<Flaeche> Neue(const Rect& r) {
    auto f = Neu<Flaeche>();
    f->Pinsel = pinsel;
    f->SetzeLage(r.X, r.Y, r.Width, r.Height);
    alle.push_back(f);
    return f;
  }
  void Bild() {
    wurzel->NimmSchmutzBereich();
    kontext.Open(liste);
    wurzel->Zeichne(&kontext);
    kontext.Close();
  }
};

Baum& DerBaum() {
  static Baum baum;
  return baum;
}

void BM_BildZwischengespeichert(benchmark::State& state) {
  auto& baum = DerBaum();
  for (auto _ : state) {
    baum.Bild();
    benchmark::DoNotOptimize(baum.liste->Count());
  }
}
BENCHMARK(BM_BildZwischengespeichert)->Unit(benchmark::kMicrosecond);

void BM_BildNachEinerAenderung(benchmark::State& state) {
  auto& baum = DerBaum();
  std::size_t i = 0;
  for (auto _ : state) {
    // 64 wechselnde Blätter: nach dem ersten Umlauf hat jedes seine zwei Listen.
    baum.alle[1 + (i++ % 64) * 151]->InvalidateVisual();
    baum.Bild();
  }
}
BENCHMARK(BM_BildNachEinerAenderung)->Unit(benchmark::kMicrosecond);

void BM_BildKalt(benchmark::State& state) {
  auto& baum = DerBaum();
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& v : baum.alle)
      v->InvalidateVisual();
    state.ResumeTiming();
    baum.Bild();
  }
}
BENCHMARK(BM_BildKalt)->Unit(benchmark::kMicrosecond);

// Der Vergleich: dieselben Befehle geradewegs in einen Kontext.
void BM_DirektAufgenommen(benchmark::State& state) {
  auto& baum = DerBaum();
  auto liste = DrawingList::CreateReusable();
  DrawingContext k;
  for (auto _ : state) {
    k.Open(liste);
    k.DrawRectangle(baum.pinsel, nullptr, Rect{0, 0, 1000, 1000});
    for (int g = 0; g < kGruppen; ++g) {
      const Rect gl = GruppenLage(g);
      k.PushTransform(Matrix::CreateTranslation(gl.X, gl.Y));
      k.DrawRectangle(baum.pinsel, nullptr, Rect{0, 0, gl.Width, gl.Height});
      for (int b = 0; b < kBlaetter; ++b) {
        const Rect bl = BlattLage(b);
        k.PushTransform(Matrix::CreateTranslation(bl.X, bl.Y));
        k.DrawRectangle(baum.pinsel, nullptr, Rect{0, 0, bl.Width, bl.Height});
        k.Pop();
      }
      k.Pop();
    }
    k.Close();
    benchmark::DoNotOptimize(liste->Count());
  }
}
BENCHMARK(BM_DirektAufgenommen)->Unit(benchmark::kMicrosecond);

// ---- Treffertest -----------------------------------------------------------------------------

void BM_Treffertest(benchmark::State& state) {
  auto& baum = DerBaum();
  base::Zufallsfolge zufall(7);
  std::int64_t treffer = 0;
  for (auto _ : state) {
    const double x = zufall.Bruch(0, 1000), y = zufall.Bruch(0, 1000);
    treffer += baum.wurzel->HitTest(x, y) != nullptr;
  }
  benchmark::DoNotOptimize(treffer);
}
BENCHMARK(BM_Treffertest);

// Der Vergleich: derselbe Baum als einfache Strukturen, von oben nach unten, oberstes Kind zuerst.
struct Knoten {
  Rect lage;
  std::vector<Knoten> kinder;
};
const Knoten* Trifft(const Knoten& k, double x, double y) {
  const double lx = x - k.lage.X, ly = y - k.lage.Y;
  for (auto i = k.kinder.size(); i-- > 0;)
    if (const Knoten* t = Trifft(k.kinder[i], lx, ly))
      return t;
  return Rect{0, 0, k.lage.Width, k.lage.Height}.Contains(lx, ly) ? &k : nullptr;
}

void BM_TreffertestStrukturen(benchmark::State& state) {
  Knoten wurzel{Rect{0, 0, 1000, 1000}, {}};
  for (int g = 0; g < kGruppen; ++g) {
    Knoten gruppe{GruppenLage(g), {}};
    for (int b = 0; b < kBlaetter; ++b)
      gruppe.kinder.push_back(Knoten{BlattLage(b), {}});
    wurzel.kinder.push_back(std::move(gruppe));
  }
  base::Zufallsfolge zufall(7);
  std::int64_t treffer = 0;
  for (auto _ : state) {
    const double x = zufall.Bruch(0, 1000), y = zufall.Bruch(0, 1000);
    treffer += Trifft(wurzel, x, y) != nullptr;
  }
  benchmark::DoNotOptimize(treffer);
}
BENCHMARK(BM_TreffertestStrukturen);

// ---- Routed Events -----------------------------------------------------------------------------

constexpr int kEbenen = 32;

const RoutedEvent<RoutedEventArgs>* Blase() {
  static const auto* e =
      EventManager::Register<RoutedEventArgs>("Blase", RoutingStrategy::Bubble, &Flaeche::KlassenTyp());
  return e;
}

std::int64_t gGerufen = 0;
void Zaehle(VelmorObject&, RoutedEventArgs&) {
  ++gGerufen;
}

void BM_Aufsteigen(benchmark::State& state) {
  static const bool einmal = [] {
    EventManager::RegisterClassHandler(&Flaeche::KlassenTyp(), Blase(),
                                       RoutedEventHandler<RoutedEventArgs>(&Zaehle));
    return true;
  }();
  (void)einmal;
  std::vector<Ref<Flaeche>> kette;
  for (int i = 0; i < kEbenen; ++i) {
    kette.push_back(Neu<Flaeche>());
    kette.back()->AddHandler(Blase(), RoutedEventHandler<RoutedEventArgs>(&Zaehle));
    if (i > 0)
      kette[std::size_t(i - 1)]->AddVisualChild(kette.back());
  }
  RoutedEventArgs args(Blase());
  kette.back()->RaiseEvent(&args);  // füllt den Pool dieses Threads
  const auto vorher = velmor::bench::gZuteilungen.load();
  for (auto _ : state) {
    args.Handled = false;
    kette.back()->RaiseEvent(&args);
  }
  state.counters["Zuteilungen"] =
      double(velmor::bench::gZuteilungen.load() - vorher) / double(state.iterations());
  benchmark::DoNotOptimize(gGerufen);
}
BENCHMARK(BM_Aufsteigen);

// Der Vergleich: dieselben 64 Handler in einer Schleife gerufen.
void BM_HandlerSchleife(benchmark::State& state) {
  auto element = Neu<Flaeche>();
  std::vector<std::function<void(VelmorObject&, RoutedEventArgs&)>> handler(2 * kEbenen, &Zaehle);
  RoutedEventArgs args(Blase());
  for (auto _ : state)
    for (auto& h : handler)
      if (!args.Handled)
        h(*element, args);
  benchmark::DoNotOptimize(gGerufen);
}
BENCHMARK(BM_HandlerSchleife);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (const char* n : {"BM_BildZwischengespeichert", "BM_BildNachEinerAenderung", "BM_BildKalt"})
      s.Verhaeltnis(n, "BM_DirektAufgenommen");
    s.Verhaeltnis("BM_Treffertest", "BM_TreffertestStrukturen");
    s.Verhaeltnis("BM_Aufsteigen", "BM_HandlerSchleife");
  });
}
