// Filtern und Gruppieren über einer Million Paketzeilen von dpkg-query (Name, Version, Sektion,
// Architektur, Grösse): ein Tastendruck in den Filter der Namensspalte baut die Sicht neu bis zum
// gezeichneten Bild; zwei Gruppenstufen (Sektion, Architektur) über den gezeigten Zeilen gebaut;
// Lage für jede Zeile bei zugeklappten Gruppen. Ziele: ein Tastendruck unter 300 ms, das Gruppieren
// unter 100 ms, Lage unter 1 µs je Zeile.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/Kultur.h"
#include "bench/Paketzeilen.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/Gruppierung.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace {

using namespace velmor;
using namespace velmor::ui;
using bench::Feld;
using bench::Feldquelle;
using bench::Paket;

constexpr std::int32_t kZeilen = 1'000'000;
constexpr double kBreite = 1200, kHoehe = 800;

struct Aufbau {
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<DataGrid> gitter = Neu<DataGrid>();
  std::shared_ptr<graphics::DrawingList> liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext kontext;
  std::vector<Ref<DataGridTextColumn>> spalten;

  Aufbau() {
    Textanzeige::TrageEin();
    gitter->SetRowHeight(20);
    const auto text = [&](const char* name, auto feld) {
      auto s = Neu<DataGridTextColumn>();
      s->SetHeader(Neu<Zeichenkette>(name));
      s->SetBinding(Feld(name, feld));
      s->SetWidth(GridLength{200, GridUnitType::Pixel});
      gitter->Columns().Add(s);
      spalten.push_back(s);
    };
    text("Name", &Paket::Name);
    text("Version", &Paket::Version);
    text("Sektion", &Paket::Sektion);
    text("Architektur", &Paket::Architektur);
    text("Groesse", &Paket::Groesse);
    gitter->SetDatenquelle(std::make_shared<Feldquelle>(bench::Paketzeilen(kZeilen)));
    gitter->Auswahl().Fuege(10, 20);
    Bild();
  }
  ~Aufbau() {
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    gitter.reset();
    dispatcher->Dispose();
  }
  void Gruppiere() {
    gitter->GroupColumns().Add(spalten[2]);
    gitter->GroupColumns().Add(spalten[3]);
    Bild();
  }
  void Bild() {
    LayoutManager::Aktualisiere(gitter.get(), kBreite, kHoehe);
    kontext.Open(liste);
    gitter->Zeichne(&kontext);
    benchmark::DoNotOptimize(kontext.Close());
  }
};

// Ein Tastendruck in den Filter der Namensspalte: „python3-“ Zeichen für Zeichen, jeder baut die
// Sicht über der Million Zeilen neu und zeichnet; nach dem letzten Zeichen wird (ungemessen) geleert.
void BM_Filtertaste(benchmark::State& state) {
  Aufbau a;
  const std::string wort = "python3-";
  DataGridTextColumn& name = *a.spalten[0];
  std::size_t stelle = 0;
  std::int32_t gezeigt = 0;
  for (auto _ : state) {
    name.SetFilterText(wort.substr(0, ++stelle));
    a.Bild();
    gezeigt = a.gitter->ZaehleZeilen();
    if (stelle == wort.size()) {
      state.PauseTiming();
      stelle = 0;
      name.SetFilterText("");
      a.Bild();
      state.ResumeTiming();
    }
  }
  state.SetLabel("\"" + wort + "\" getippt, zuletzt " + std::to_string(gezeigt) + " Zeilen");
}
BENCHMARK(BM_Filtertaste)->Iterations(16)->Unit(benchmark::kMillisecond);

// Zwei Gruppenstufen über den gezeigten, schon nach ihnen geordneten Zeilen, so gebaut wie das
// Gitter sie baut, wenn die Gruppen veraltet sind.
void BM_Gruppieren(benchmark::State& state) {
  Aufbau a;
  a.Gruppiere();
  std::vector<DataGridColumn*> stufen{a.spalten[2].get(), a.spalten[3].get()};
  std::size_t gruppen = 0;
  for (auto _ : state) {
    auto g =
        Gruppierung::Baue(*a.gitter->GezeigteQuelle(), stufen, *a.gitter->Lauf(), base::Kultur::Aktuell());
    gruppen = g->Stufen[0].size() + g->Stufen[1].size();
    benchmark::DoNotOptimize(g);
  }
  state.SetLabel(std::to_string(gruppen) + " Gruppen in zwei Stufen");
}
BENCHMARK(BM_Gruppieren)->Unit(benchmark::kMillisecond);

// Zum Vergleich ohne Ziel: die Gruppenspalten gesetzt samt Neuordnen der Sicht, Gruppen und Bild.
void BM_GruppenspaltenSetzen(benchmark::State& state) {
  Aufbau a;
  for (auto _ : state) {
    a.Gruppiere();
    state.PauseTiming();
    a.gitter->GroupColumns().Clear();
    a.Bild();
    state.ResumeTiming();
  }
  state.SetLabel("Sektion, Architektur: Sortieren, Gruppen, Bild");
}
BENCHMARK(BM_GruppenspaltenSetzen)->Unit(benchmark::kMillisecond);

// Lage jeder Zeile, mit jeder zehnten inneren Gruppe zugeklappt.
void BM_Lage(benchmark::State& state) {
  Aufbau a;
  a.Gruppiere();
  const Gruppierung& g = *a.gitter->Gruppen();
  std::unordered_set<std::string> zu;
  for (std::size_t i = 0; i < g.Stufen[1].size(); i += 10)
    zu.insert(g.Stufen[1][i].Schluessel);
  std::int64_t sichtbar = 0;
  for (auto _ : state) {
    sichtbar = 0;
    for (std::int32_t r = 0; r < kZeilen; ++r)
      sichtbar += g.Lage(r, zu).Sichtbar;
    benchmark::DoNotOptimize(sichtbar);
  }
  state.counters["je_Zeile"] = benchmark::Counter(
      kZeilen, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(std::to_string(sichtbar) + " Zeilen sichtbar, " + std::to_string(zu.size()) + " zugeklappt");
}
BENCHMARK(BM_Lage)->Unit(benchmark::kMillisecond);

// Zum Vergleich: nur das Lesen der Zeilenelemente über die gruppierte Sicht, das jedes Gruppieren
// ohnehin braucht.
void BM_NurZeilenLesen(benchmark::State& state) {
  Aufbau a;
  a.Gruppiere();
  Zeilenquelle& q = *a.gitter->GezeigteQuelle();
  for (auto _ : state) {
    ObjektRef o;
    for (std::int32_t r = 0; r < kZeilen; ++r) {
      q.Zustand(r, o);
      benchmark::DoNotOptimize(o.get());
    }
  }
}
BENCHMARK(BM_NurZeilenLesen)->Unit(benchmark::kMillisecond);

}  // namespace
