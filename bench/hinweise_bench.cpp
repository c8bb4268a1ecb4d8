// Der Hinweisdienst sieht jede Zeigerbewegung eines Fensters. 10000 Bewegungen über einen Baum aus
// 100000 Elementen (100 Spalten zu 100 Zellen, jede Zelle mit einer Kette aus neun Kindern), in dem
// jede Zelle, also jedes zehnte Element, einen Hinweis trägt; daneben dieselben Bewegungen ohne den
// Dienst. Ziel: höchstens 5 % mehr Zeit und keine Zuteilung je Bewegung.
//
// Die Klassenhandler des Dienstes gelten für den ganzen Prozess, sobald er eingerichtet ist: der
// Vergleich ohne Dienst ist deshalb als erster registriert und läuft vor ihm. Bewege bleibt eine
// eigene Funktion, damit ein Zähler der Befehle (callgrind mit --toggle-collect) genau die
// Bewegungen beider Läufe vergleichen kann.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include "ui/controls/popups/ToolTipService.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Testbaum.h"

namespace velmor::ui {

constexpr int kSpalten = 100, kZellen = 100, kKette = 9;
constexpr double kZelle = 10;

// Der Vergleich trägt an denselben Zellen einen Wert derselben Art, den niemand liest: beide Bäume
// haben dieselben Wertspeicher und liegen gleich im Speicher.
const VelmorProperty<Ref<VelmorObject>>* Merkmal() {
  static const auto* p = VelmorProperty<>::RegisterAttached<test::Knoten, Ref<VelmorObject>>("Merkmal");
  return p;
}

struct Fenster final {
  Ref<test::Knoten> inhalt = test::NeuerKnoten(0, 0, kSpalten* kZelle, kZellen* kZelle);
  std::vector<Ref<test::Knoten>> zellen;
  Ref<Fensterwurzel> wurzel;
  std::unique_ptr<EingabeVerwaltung> verwaltung;
  std::int64_t zeit = 0;

  explicit Fenster(bool mitHinweisen) {
    const Ref<Zeichenkette> text = Neu<Zeichenkette>("Hinweis");
    for (int s = 0; s < kSpalten; ++s) {
      auto spalte = test::NeuerKnoten(s * kZelle, 0, kZelle, kZellen * kZelle, inhalt.get());
      // Beschnitten, damit der Treffertest nur die Spalte und die Zelle unter dem Zeiger besucht.
      spalte->SetClipToBounds(true);
      for (int z = 0; z < kZellen; ++z) {
        auto zelle = test::NeuerKnoten(0, z * kZelle, kZelle, kZelle, spalte.get());
        zelle->SetClipToBounds(true);
        if (mitHinweisen)
          ToolTipService::SetToolTip(zelle.get(), text);
        else
          zelle->SetValue(Merkmal(), Ref<VelmorObject>(text));
        Visual* eltern = zelle.get();
        for (int k = 0; k < kKette - 1; ++k)
          eltern = test::NeuerKnoten(0, 0, kZelle, kZelle, eltern).get();
        zellen.push_back(zelle);
      }
    }
    wurzel = Fensterwurzel::Erzeuge(inhalt);
    verwaltung = std::make_unique<EingabeVerwaltung>(wurzel);
  }
  // Die i-te von 10000 Stellen, Zeile für Zeile durch alle Zellen.
  [[gnu::noinline]] void Bewege(std::int64_t i) {
    const std::int64_t n = i % (kSpalten * kZellen);
    const double x = double(n % kSpalten) * kZelle + 5, y = double(n / kSpalten) * kZelle + 5;
    zeit += 8;
    verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus,
                                                   ZeigerTasten::Keine, ZeigerTasten::Keine,
                                                   ModifierKeys::None, zeit, x, y, 0.5f));
  }
};

void Laufe(benchmark::State& state, bool mitDienst) {
  Fenster f(mitDienst);
  // Einmal über alle Stellen: Stapel, Routen und die Anmeldung beim Takt stehen danach.
  for (std::int64_t i = 0; i < kSpalten * kZellen; ++i)
    f.Bewege(i);
  if (mitDienst && !ToolTipService::Bestehender(f.wurzel.get()))
    state.SkipWithError("Der Dienst fehlt.");
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t i = 0;
  for (auto _ : state)
    f.Bewege(++i);
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
}

void BM_ZeigerOhneHinweisdienst(benchmark::State& state) {
  Laufe(state, false);
}
BENCHMARK(BM_ZeigerOhneHinweisdienst)->Iterations(10000)->Repetitions(5);

void BM_ZeigerMitHinweisdienst(benchmark::State& state) {
  Laufe(state, true);
}
BENCHMARK(BM_ZeigerMitHinweisdienst)->Iterations(10000)->Repetitions(5);

}  // namespace velmor::ui

int main(int argc, char** argv) {
  // Ein Baum zum Wegwerfen vor dem ersten Lauf: beide Läufe finden danach denselben Zustand des
  // Speichers vor, nicht der erste einen frischen.
  { velmor::ui::Fenster wegwerfen(false); }
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_ZeigerMitHinweisdienst", "BM_ZeigerOhneHinweisdienst");
  });
}
