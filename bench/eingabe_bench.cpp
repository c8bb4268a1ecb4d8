// Die Eingabeverwaltung unter Last. Zeigerbewegungen über einem Baum aus 10000 Elementen (100
// Gruppen zu je 99 Blättern), die bei jeder Bewegung das Schweben wechseln (Ziel: deutlich unter
// 0,1 ms und keine Zuteilung je Ereignis), neben dem blossen Treffertest an denselben Punkten; beides
// auch über Gruppen, die nicht beschneiden, wo die Trefferhüllen die fremden Gruppen überspringen.
// Gemessen (CPU-Zeit, Median aus fünf abwechselnden Läufen auf einem Kern, Last 55 bis 75 auf 15
// Kernen): ohne Beschneidung vor den Hüllen 513 µs je Bewegung (Treffertest allein 653 µs), mit
// ihnen 2,0 µs (0,87 µs); beschnitten 9,0 µs (7,9 µs) vorher, 1,8 µs (1,1 µs) jetzt.
// Tastenereignisse durch 32 Ebenen mit nicht passenden Bindungen auf jeder Ebene (Ziel: keine
// Zuteilung), neben dem Auslösen von KeyDown allein. Das Sammeln der Tabstopps aller 10000
// Elemente (Ziel: unter 1 ms), neben einem rekursiven Gang, der nur die Knoten zählt.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include <vector>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/InputBinding.h"
#include "ui/core/tests/Testbaum.h"

namespace velmor::ui {
namespace {

constexpr int kGruppen = 100;
constexpr int kBlaetter = 99;

using Flaeche = test::Knoten;

Ref<Flaeche> Neue(double x, double y, double b, double h, Visual* eltern) {
  auto f = test::NeuerKnoten(x, y, b, h, eltern);
  f->SetValue(UIElement::FocusableProperty, true);
  return f;
}

struct Baum {
  Ref<Flaeche> wurzel = Neue(0, 0, 1000, 1000, nullptr);
  EingabeVerwaltung verwaltung{wurzel};
  std::int64_t betreten = 0;

  explicit Baum(bool beschneiden) {
    for (int g = 0; g < kGruppen; ++g) {
      auto gruppe = Neue(double(g % 10) * 100, double(g / 10) * 100, 100, 100, wurzel.get());
      // Gruppen beschneiden wie Listen und Bildlaufbereiche: der Treffertest überspringt die
      // Blätter fremder Gruppen, und was bleibt, ist die Arbeit der Verwaltung. Ohne Beschneidung
      // überspringt er sie nach ihren Trefferhüllen.
      gruppe->SetClipToBounds(beschneiden);
      for (int b = 0; b < kBlaetter; ++b)
        Neue(double(b % 10) * 10, double(b / 10) * 10, 9, 9, gruppe.get());
    }
    wurzel->AddHandler(
        UIElement::PointerMovedEvent,
        RoutedEventHandler<PointerEventArgs>([this](VelmorObject&, PointerEventArgs&) { ++betreten; }));
  }
};

Baum& DerBaum() {
  static Baum baum(true);
  return baum;
}

Baum& DerBaumOhneBeschnitt() {
  static Baum baum(false);
  return baum;
}

// Zwei Blätter in verschiedenen Gruppen: jede Bewegung verlässt ein Blatt samt Gruppe und betritt
// die anderen.
constexpr double kPunkte[2][2] = {{5, 5}, {555, 555}};

void Zeigerwechsel(benchmark::State& state, Baum& baum) {
  for (int i = 0; i < 4; ++i)  // füllt Stapel und Ketten
    baum.verwaltung.Verarbeite(EingabeEreignis::Zeiger(
        EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine, ZeigerTasten::Keine,
        ModifierKeys::None, i, kPunkte[i % 2][0], kPunkte[i % 2][1], 0));
  const auto vorher = bench::gZuteilungen.load();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& p = kPunkte[i++ % 2];
    const auto e = EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                           ZeigerTasten::Keine, ModifierKeys::None, 0, p[0], p[1], 0);
    benchmark::DoNotOptimize(baum.verwaltung.Verarbeite(e));
  }
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
}

void BM_ZeigerMitSchwebewechsel(benchmark::State& state) {
  Zeigerwechsel(state, DerBaum());
}
BENCHMARK(BM_ZeigerMitSchwebewechsel)->Unit(benchmark::kMicrosecond);

void BM_ZeigerOhneBeschnitt(benchmark::State& state) {
  Zeigerwechsel(state, DerBaumOhneBeschnitt());
}
BENCHMARK(BM_ZeigerOhneBeschnitt)->Unit(benchmark::kMicrosecond);

// Der Vergleich: nur der Treffertest an denselben Punkten.
void Treffertest(benchmark::State& state, Baum& baum) {
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& p = kPunkte[i++ % 2];
    benchmark::DoNotOptimize(baum.wurzel->HitTest(p[0], p[1]));
  }
}

void BM_TreffertestAllein(benchmark::State& state) {
  Treffertest(state, DerBaum());
}
BENCHMARK(BM_TreffertestAllein)->Unit(benchmark::kMicrosecond);

void BM_TreffertestOhneBeschnitt(benchmark::State& state) {
  Treffertest(state, DerBaumOhneBeschnitt());
}
BENCHMARK(BM_TreffertestOhneBeschnitt)->Unit(benchmark::kMicrosecond);

constexpr int kEbenen = 32;

struct Kette {
  std::vector<Ref<Flaeche>> ebenen;
  std::unique_ptr<EingabeVerwaltung> verwaltung;
  std::int64_t laeufe = 0;

  Kette() {
    for (int i = 0; i < kEbenen; ++i) {
      ebenen.push_back(Neue(0, 0, 10, 10, i > 0 ? ebenen.back().get() : nullptr));
      auto b = Neu<KeyBinding>();
      b->SetGesture(KeyGesture{static_cast<Key>(static_cast<int>(Key::F1) + i % 24), ModifierKeys::Control});
      b->SetCommand(std::make_shared<RelayCommand>([this] { ++laeufe; }));
      ebenen.back()->InputBindings().Add(b);
    }
    verwaltung = std::make_unique<EingabeVerwaltung>(ebenen.front());
    verwaltung->Fokussiere(ebenen.back().get());
  }
};

void BM_TasteDurch32Ebenen(benchmark::State& state) {
  Kette k;
  const auto e = EingabeEreignis::Taste(true, Key::Q, ModifierKeys::Control, false, 0);
  k.verwaltung->Verarbeite(e);
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    benchmark::DoNotOptimize(k.verwaltung->Verarbeite(e));
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
}
BENCHMARK(BM_TasteDurch32Ebenen);

// Der Vergleich: KeyDown allein durch dieselbe Kette, ohne Vorschau und ohne Verwaltung.
void BM_KeyDownAllein(benchmark::State& state) {
  Kette k;
  KeyEventArgs a(UIElement::KeyDownEvent);
  a.Key = Key::Q;
  a.Modifikatoren = ModifierKeys::Control;
  for (auto _ : state) {
    a.Source = nullptr;
    a.Handled = false;
    k.ebenen.back()->RaiseEvent(&a);
  }
}
BENCHMARK(BM_KeyDownAllein);

void BM_TabStopps(benchmark::State& state) {
  auto& baum = DerBaum();
  for (auto _ : state)
    benchmark::DoNotOptimize(baum.verwaltung.SammleTabStopps().size());
}
BENCHMARK(BM_TabStopps)->Unit(benchmark::kMicrosecond);

std::int64_t Zaehle(const Visual& v) {
  std::int64_t n = 1;
  for (std::int32_t i = 0; i < v.KinderAnzahl(); ++i)
    n += Zaehle(*v.GetVisualChild(i));
  return n;
}

// Der Vergleich: ein rekursiver Gang über dieselben Knoten, der nichts liest.
void BM_RekursiverGang(benchmark::State& state) {
  auto& baum = DerBaum();
  for (auto _ : state)
    benchmark::DoNotOptimize(Zaehle(*baum.wurzel));
}
BENCHMARK(BM_RekursiverGang)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_ZeigerMitSchwebewechsel", "BM_TreffertestAllein");
    s.Verhaeltnis("BM_ZeigerOhneBeschnitt", "BM_TreffertestOhneBeschnitt");
    s.Verhaeltnis("BM_TasteDurch32Ebenen", "BM_KeyDownAllein");
    s.Verhaeltnis("BM_TabStopps", "BM_RekursiverGang");
  });
}
