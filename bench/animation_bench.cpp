// Animationen unter Last: 1000 Elemente blenden zugleich einen Pinsel und eine Zahl über 60 Bilder
// (Ziel: nach dem ersten Bild keine Zuteilung, ein Bild aus 2000 Läufen deutlich unter 1 ms), neben
// einer Schleife, die dieselben Werte mit SetValue schreibt und je Bild neue Pinsel anlegt.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include <chrono>
#include <vector>

#include "ui/core/Animation.h"

namespace velmor::ui {
namespace {

constexpr int kElemente = 1000;
// Counts the steps after the starting frame, so both benchmarks pass through kBilder + 1 = 61
// frames in each iteration.
constexpr int kBilder = 60;
constexpr std::int64_t kBildMs = 16;

class Flaeche : public UIElement {
  VELMOR_TYP()
};
const Typ& Flaeche::KlassenTyp() {
  static const Typ typ("Flaeche", &UIElement::KlassenTyp());
  return typ;
}

class Werte {
 public:
  // Both pointers stay null until the initializer handed to typ below has registered the
  // properties, so that has to happen before any use as a key.
  static inline const VelmorProperty<double>* Zahl;
  static inline const VelmorProperty<PinselRef>* Pinsel;
  static const Typ& KlassenTyp() {
    static const Typ typ("Werte", &VelmorObject::KlassenTyp(), [] {
      Zahl = VelmorProperty<>::RegisterAttached<Werte, double>("Zahl");
      Pinsel = VelmorProperty<>::RegisterAttached<Werte, PinselRef>("Pinsel");
    });
    return typ;
  }
};

// Member order matters: verwaltung is built from wurzel, and zahl and pinsel read dauer. The
// constructor body runs after all member initializers and registers the properties before either
// benchmark can use them.
struct Baum {
  Baum() {
    Werte::KlassenTyp().StelleInitialisiert();
    for (int i = 0; i < kElemente; ++i) {
      auto e = Neu<Flaeche>();
      wurzel->AddVisualChild(e);
      elemente.push_back(e);
    }
  }
  Ref<Flaeche> wurzel = Neu<Flaeche>();
  EingabeVerwaltung verwaltung{wurzel};
  std::vector<Ref<Flaeche>> elemente;
  PinselRef blau = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 255});
  PinselRef rot = std::make_shared<graphics::SolidColorBrush>(graphics::Color{200, 255, 0, 0});
  // 16 ms * 60 = 960 ms, exactly the offset of the last tick in BM_Animationsbilder.
  std::chrono::nanoseconds dauer = std::chrono::milliseconds(kBildMs * kBilder);
  UebergangRef<double> zahl = std::make_shared<const Uebergang<double>>(dauer, Interpolationen::Zahl());
  UebergangRef<PinselRef> pinsel =
      std::make_shared<const Uebergang<PinselRef>>(dauer, Interpolationen::Pinsel());
  // Lives as long as the tree, so a repeated call of the benchmark function continues the clock
  // instead of jumping back.
  std::int64_t zeit = 0;
};

// Both benchmarks share this tree. It is built on the first call, which they make ahead of their
// timing loops, so the construction is not measured.
Baum& DerBaum() {
  static Baum b;
  return b;
}

void BM_Animationsbilder(benchmark::State& state) {
  auto& b = DerBaum();
  bool hin = true;
  std::uint64_t nachErstem = 0;
  for (auto _ : state) {
    for (const auto& e : b.elemente) {
      Animator::Animiere<double>(e, Werte::Zahl, hin ? 100.0 : 0.0, b.zahl);
      Animator::Animiere<PinselRef>(e, Werte::Pinsel, hin ? b.rot : b.blau, b.pinsel);
    }
    b.verwaltung.Takt(b.zeit);
    // Read only after the first tick, which leaves allocations made by starting the animations and
    // by that frame out of the counter. Their time is still measured.
    const auto vorher = bench::gZuteilungen.load();
    for (int i = 1; i <= kBilder; ++i)
      b.verwaltung.Takt(b.zeit + i * kBildMs);
    nachErstem += bench::gZuteilungen.load() - vorher;
    // Moves on by 61 * 16 = 976 ms, one frame past the last tick at 960 ms, so no time is used
    // twice.
    b.zeit += (kBilder + 1) * kBildMs;
    hin = !hin;
  }
  state.counters["ZuteilungenNachErstemBild"] = double(nachErstem) / double(state.iterations());
  // Rate and inversion together give time per frame: 100 iterations in 6.1 s are 6100 frames,
  // shown as 1 ms.
  state.counters["Bild"] = benchmark::Counter(double(state.iterations()) * (kBilder + 1),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animationsbilder)->Unit(benchmark::kMillisecond);

// Der Vergleich: dieselben Zwischenwerte, direkt geschrieben, ein neuer Pinsel je Wert.
void BM_SetValueSchleife(benchmark::State& state) {
  auto& b = DerBaum();
  bool hin = true;
  std::uint64_t zuteilungen = 0;
  for (auto _ : state) {
    const auto vorher = bench::gZuteilungen.load();
    const auto* von = static_cast<const graphics::SolidColorBrush*>((hin ? b.blau : b.rot).get());
    const auto* nach = static_cast<const graphics::SolidColorBrush*>((hin ? b.rot : b.blau).get());
    for (int i = 0; i <= kBilder; ++i) {
      // The cast avoids integer division. Step 30 gives t = 0.5 and z = 50 in both directions;
      // steps 0 and 60 hit the end values exactly.
      const double t = double(i) / kBilder;
      const double z = hin ? 100.0 * t : 100.0 * (1 - t);
      const graphics::Color c = Interpolationen::Mische(von->Color(), nach->Color(), t);
      for (const auto& e : b.elemente) {
        e->SetValue(Werte::Zahl, z);
        // One brush per element and frame, 61000 per iteration, although the colour is mixed once
        // per frame.
        e->SetValue(Werte::Pinsel, std::make_shared<graphics::SolidColorBrush>(c));
      }
    }
    // Covers all 61 frames, the first included, unlike the counter in BM_Animationsbilder.
    zuteilungen += bench::gZuteilungen.load() - vorher;
    hin = !hin;
  }
  state.counters["Zuteilungen"] = double(zuteilungen) / double(state.iterations());
  state.counters["Bild"] = benchmark::Counter(double(state.iterations()) * (kBilder + 1),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetValueSchleife)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // The strings repeat the function names that BENCHMARK registers, so renaming a benchmark
    // means changing them here too.
    s.Verhaeltnis("BM_Animationsbilder", "BM_SetValueSchleife");
  });
}
