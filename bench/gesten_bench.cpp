// Die Kosten einer Bewegung in einer laufenden Manipulation mit zwei Fingern (Skalieren und
// Verschieben, mit ManipulationDelta je Bewegung; Ziel: keine Zuteilung je Bewegung), neben
// derselben Fingerbewegung in einem Fenster ohne manipulierbares Element, wo nur die Zeigerereignisse
// laufen.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Gesten.h"
#include "ui/core/tests/Testbaum.h"

namespace velmor::ui {
namespace {

using Flaeche = test::Knoten;

Ref<Flaeche> Neue(double x, double y, double b, double h, Visual* eltern) {
  auto f = test::NeuerKnoten(x, y, b, h, eltern);
  return f;
}

// Press and release pass Links as the last button argument, a move passes Keine; the argument
// before it is Keine only for a release.
EingabeEreignis Finger(EingabeArt art, std::uint32_t id, double x, double y, std::int64_t t) {
  const bool unten = art != EingabeArt::ZeigerLosgelassen;
  return EingabeEreignis::Zeiger(art, id, ZeigerArt::Touch, unten ? ZeigerTasten::Links : ZeigerTasten::Keine,
                                 art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links,
                                 ModifierKeys::None, t, x, y, 0.5f);
}

// The initialisers run in declaration order and each builds on earlier members, so inhalt must
// stay before ziel and wurzel before verwaltung.
struct Fenster {
  Ref<Flaeche> inhalt = Neue(0, 0, 1000, 1000, nullptr);
  Ref<Flaeche> ziel = Neue(100, 100, 600, 600, inhalt.get());
  Ref<Flaeche> blatt = Neue(50, 50, 100, 100, ziel.get());
  Ref<Fensterwurzel> wurzel = Fensterwurzel::Erzeuge(inhalt);
  EingabeVerwaltung verwaltung{wurzel};
  std::int64_t deltas = 0;
  std::int64_t zeit = 0;

  explicit Fenster(bool manipulierbar) {
    if (manipulierbar)
      ziel->SetManipulationMode(ManipulationModes::Scale | ManipulationModes::TranslateX |
                                ManipulationModes::TranslateY);
    // Attached in both variants, so the two trees differ only in the mode of ziel. The lambda
    // holds this, so a Fenster must stay where it was built.
    ziel->AddHandler(UIElement::ManipulationDeltaEvent,
                     RoutedEventHandler<ManipulationDeltaEventArgs>(
                         [this](VelmorObject&, ManipulationDeltaEventArgs&) { ++deltas; }));
    // Both points lie inside ziel, which spans 100 to 700 on each axis.
    verwaltung.Verarbeite(Finger(EingabeArt::ZeigerGedrueckt, 1, 200, 200, zeit));
    verwaltung.Verarbeite(Finger(EingabeArt::ZeigerGedrueckt, 2, 400, 400, zeit));
    // Der Anspruch: beide Finger auseinander, bis die Manipulation läuft; füllt Stapel und Routen.
    for (int i = 1; i <= 8; ++i)
      Bewege(i);
  }
  // Only finger 2 moves while finger 1 rests at 200, 200. Odd i puts it at 420, 420 and even i
  // back at 400, 400, so the finger distance swings between about 311 and 283. The warm-up ends on
  // i = 8 and the measured loop starts again at 1, so no step repeats a position.
  void Bewege(std::int64_t i) {
    zeit += 8;
    const double d = (i % 2) ? 20 : 0;
    verwaltung.Verarbeite(Finger(EingabeArt::ZeigerBewegt, 2, 400 + d, 400 + d, zeit));
  }
};

void Laufe(benchmark::State& state, bool manipulierbar) {
  Fenster f(manipulierbar);
  // Without this check a manipulation that never began would be timed as plain pointer events.
  if (manipulierbar && !Gesten::Hole(*f.wurzel).Gestartet())
    state.SkipWithError("Die Manipulation läuft nicht.");
  // Read after the constructor, so building the tree and the eight warm-up moves do not count.
  const auto vorher = bench::gZuteilungen.load();
  const auto deltas = f.deltas;
  std::int64_t i = 0;
  for (auto _ : state)
    f.Bewege(++i);
  // One iteration is one move; dividing as double keeps rare allocations visible, 1 in 1000 moves
  // giving 0.001.
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  state.counters["Deltas"] = double(f.deltas - deltas) / double(state.iterations());
}

void BM_ZweiFingerManipulation(benchmark::State& state) {
  Laufe(state, true);
}
BENCHMARK(BM_ZweiFingerManipulation);

// Der Vergleich: dieselben Bewegungen ohne manipulierbares Element.
void BM_ZeigerOhneManipulation(benchmark::State& state) {
  Laufe(state, false);
}
BENCHMARK(BM_ZeigerOhneManipulation);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // The strings must match the registered function names.
    s.Verhaeltnis("BM_ZweiFingerManipulation", "BM_ZeigerOhneManipulation");
  });
}
