// Ein Radschritt des Bildlaufbereichs über einer selbst rollenden Liste von 1000000 Zeilen: das
// Rad-Ereignis am Bereich, dann das Layout, das nur anordnet (der Bereich wird nie neu gemessen;
// gezählt in "Messungen"). Die Liste legt ihre 50 sichtbaren Zeilen über Zeilenhoehen an ihre
// Oberkanten und führt die senkrechte Leiste mit. Daneben im selben Lauf der Schritt des Index
// allein (IndexBei der Oberkante und Oben der 50 Zeilen), den jeder Schritt mindestens kostet.
// Die Höhen sind die der GPL-3 aus Debians base-files, nach 36 Zeichen umbrochen (Grundhöhe 20),
// gemessen an 500 verstreuten Stellen zu je 20 Zeilen. Der Bereich springt alle 64 Schritte an
// eine zufällige Stelle, so dass kein Zwischenspeicher der Suche über die Läufe hilft.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "bench/Lizenzhoehen.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/tests/Rollprobe.h"

namespace {

using namespace velmor::ui;

constexpr std::int32_t kZeilen = 1000000;
constexpr double kGrund = 20;
constexpr double kBreite = 400, kHoehe = 1000;  // 50 Zeilen der Grundhöhe

struct Aufbau {
  Ref<ScrollViewer> S = Neu<ScrollViewer>();
  Ref<test::Zeilenliste> Liste = Neu<test::Zeilenliste>();
  std::vector<double> Ziele;

  Aufbau() {
    ScrollBar::MeldeBildlaufleistenAn();
    Liste->Hoehen.SetAnzahl(kZeilen);
    Liste->Hoehen.SetGrundhoehe(kGrund);
    const std::vector<double> hoehen = velmor::bench::Lizenzhoehen(kGrund);
    velmor::base::Zufallsfolge zufall(500);
    const std::int32_t abstand = kZeilen / 500;
    for (std::int32_t s = 0; s < 500; ++s) {
      const std::int32_t anfang =
          s * abstand +
          static_cast<std::int32_t>((zufall.Naechste() >> 33) % static_cast<std::uint64_t>(abstand - 21));
      for (std::int32_t r = anfang; r < anfang + 20; ++r)
        Liste->Hoehen.Setze(r, hoehen[static_cast<std::size_t>(r) % hoehen.size()]);
    }
    S->SetContent(Liste);
    S->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
    Layout();
    const double ende = S->Extent().Height - kHoehe;
    for (int i = 0; i < 4096; ++i)
      Ziele.push_back(zufall.Bruch(0, ende));
  }
  void Layout() { LayoutManager::Aktualisiere(S.get(), kBreite, kHoehe); }
};

Aufbau& Gebaut() {
  static Aufbau a;
  return a;
}

void BM_Radschritt(benchmark::State& state) {
  Aufbau& a = Gebaut();
  PointerWheelEventArgs rad(UIElement::PointerWheelChangedEvent);
  rad.RadY = -1;
  const std::int32_t messungen = a.Liste->Messungen;
  std::size_t i = 0, schritt = 0;
  for (auto _ : state) {
    if (schritt++ % 64 == 0)
      a.S->ScrolleZu(0, a.Ziele[i++ % a.Ziele.size()]);
    rad.Handled = false;
    rad.Source = nullptr;
    a.S->RaiseEvent(&rad);
    a.Layout();
    benchmark::DoNotOptimize(a.Liste->Erste);
  }
  state.counters["Messungen"] = static_cast<double>(a.Liste->Messungen - messungen);
  state.SetLabel("Zeilen je Bild: " + std::to_string(a.Liste->Gezeigt));
}

void BM_Indexschritt(benchmark::State& state) {
  Aufbau& a = Gebaut();
  const Zeilenhoehen& index = a.Liste->Hoehen;
  std::size_t i = 0;
  double y = 0;
  std::size_t schritt = 0;
  for (auto _ : state) {
    if (schritt++ % 64 == 0)
      y = a.Ziele[i++ % a.Ziele.size()];
    y += ScrollViewer::kRaste;
    const std::int32_t erste = index.IndexBei(y);
    double summe = 0;
    for (std::int32_t k = 0; k < 50; ++k)
      summe += index.Oben(erste + k);
    benchmark::DoNotOptimize(summe);
  }
}

BENCHMARK(BM_Radschritt);
BENCHMARK(BM_Indexschritt);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_Radschritt", "BM_Indexschritt");
  });
}
