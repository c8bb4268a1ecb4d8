// Der Griff einer Bildlaufleiste über 1000000 Zeilen zu 20 Einheiten, im Testfenster gezogen: je
// Zeigerbewegung DragDelta, das Schreiben von Value und der Layoutdurchgang (der Track wird neu
// angeordnet, nichts gemessen). Daneben das blosse Schreiben von Value. Ziel: nach der ersten
// Bewegung keine Zuteilung, unter 0,1 ms je Bewegung.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include "ui/controls/basic/ScrollBar.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/layout/Bildlaufleisten.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui {
namespace {

constexpr double kZeilen = 1000000, kZeilenhoehe = 20, kSicht = 600;

EingabeEreignis Zeiger(EingabeArt art, double y) {
  const bool unten = art != EingabeArt::ZeigerLosgelassen;
  return EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, unten ? ZeigerTasten::Links : ZeigerTasten::Keine,
                                 art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links,
                                 ModifierKeys::None, 0, 8, y, 0.5f);
}

struct Fenster {
  Ref<Canvas> wurzel = Neu<Canvas>();
  Ref<ScrollBar> leiste;
  std::unique_ptr<IVerwerfbar> abo;
  std::unique_ptr<EingabeVerwaltung> eingabe;
  double gehoert = 0;

  Fenster() {
    ScrollBar::MeldeBildlaufleistenAn();
    leiste = std::static_pointer_cast<ScrollBar>(Bildlaufleisten::NeueLeiste(
        Orientation::Vertical, [this](double w) { gehoert = w; }, abo));
    leiste->SetHeight(kSicht);
    wurzel->FuegeHinzu(leiste);
    Bildlaufleisten::Fuehre(*leiste, kZeilen * kZeilenhoehe, kSicht, 0);
    Layout();
    eingabe = std::make_unique<EingabeVerwaltung>(wurzel);
    eingabe->Verarbeite(Zeiger(EingabeArt::ZeigerGedrueckt, 20));
  }
  void Layout() { LayoutManager::Aktualisiere(wurzel.get(), 100, kSicht); }
  // Hin und her über die Hälfte des Tracks; true, wenn die Bewegung den Track neu messen liesse.
  bool Bewege(std::int64_t i) {
    eingabe->Verarbeite(Zeiger(EingabeArt::ZeigerBewegt, 20 + double(i % 280)));
    const bool messen = leiste->Bahnteil()->MessungUngueltig();
    Layout();
    return messen;
  }
};

void BM_GriffZiehen(benchmark::State& state) {
  Fenster f;
  f.Bewege(1);
  if (!f.leiste->Bahnteil() || !f.leiste->Bahnteil()->Thumb()->IsDragging())
    state.SkipWithError("Der Griff zieht nicht.");
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t i = 1, gemessen = 0;
  for (auto _ : state) {
    gemessen += f.Bewege(++i);
  }
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  state.counters["Wert"] = f.gehoert;
  state.counters["Neu gemessen"] = double(gemessen) / double(state.iterations());
}
BENCHMARK(BM_GriffZiehen);

// Der Vergleich: dieselben Werte nur geschrieben, ohne Zeiger und ohne Layout.
void BM_WertSchreiben(benchmark::State& state) {
  Fenster f;
  const double schritt = f.leiste->Maximum() / 280;
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t i = 0;
  for (auto _ : state)
    f.leiste->SetValue(double(++i % 280) * schritt);
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
}
BENCHMARK(BM_WertSchreiben);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_GriffZiehen", "BM_WertSchreiben");
  });
}
