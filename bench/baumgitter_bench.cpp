// Das Baumgitter über den Dateilisten der installierten Pakete (die Listen, die dpkg-query -L liest),
// als Baum der Pfade viermal nebeneinander, so dass gut eine Million Knoten entstehen, jeder Ordner
// aufgeklappt: das Aufklappen eines Ordners mit 100 000 Einträgen mitten in diesem Baum (Ziel unter
// 50 ms; daneben dasselbe ohne das Gitter als Leser der Zeilen, was den Anteil des Baumgitters selbst
// zeigt) und das Sortieren einer Ebene von 100 000 Knoten nach einer Textspalte neben
// std::stable_sort derselben Schlüssel mit demselben Vergleich (Ziel höchstens das Doppelte). Alles
// auf einem Kern: taskset -c N build/bench/bench/baumgitter_bench.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Kultur.h"
#include "base/Sortierfolge.h"
#include "bench/Paketbaum.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/datagrid/DataGridExpanderColumn.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/TreeDataGrid.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {
namespace {

constexpr int kKopien = 4;
constexpr std::int32_t kGrosserOrdner = 100000;

using Eintrag = bench::Paketeintrag;

struct Bestand {
  Ref<ObservableCollection> wurzeln;
  Ref<Eintrag> grosser;
  // Die 100 000 Einträge des grossen Ordners als eigene Wurzeln, zum Sortieren einer Ebene.
  Ref<ObservableCollection> ebene;
  std::int64_t knoten = 0;

  Bestand() {
    std::vector<ObjektRef> w = bench::Paketbaeume(kKopien, knoten);
    grosser = ui::Neu<Eintrag>("gross");
    std::vector<ObjektRef> viele;
    for (std::int32_t i = 0; i < kGrosserOrdner; ++i) {
      const std::string& pfad =
          bench::Paketpfade()[static_cast<std::size_t>(i) * 7919 % bench::Paketpfade().size()];
      viele.push_back(ui::Neu<Eintrag>(pfad.substr(pfad.rfind('/') + 1)));
    }
    ebene = ui::Neu<ObservableCollection>(viele);
    grosser->Kinder = ui::Neu<ObservableCollection>(std::move(viele));
    auto& erste = static_cast<Eintrag&>(*w.front());
    erste.Kinder->Insert(erste.Kinder->Count() / 2, grosser);
    wurzeln = ui::Neu<ObservableCollection>(std::move(w));
  }
};

Bestand& Daten() {
  static Bestand b;
  return b;
}

ZellbindungRef NamensBindung() {
  std::shared_ptr<const IBindingPath<Eintrag, std::string>> pfad =
      BindingPath::Stufe<Eintrag, std::string>("Name", [](Eintrag& e) { return e.Name; });
  return Zellbindung<>::Aus(pfad, false);
}

struct Gitter {
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<TreeDataGrid> g = ui::Neu<TreeDataGrid>();
  Ref<DataGridTextColumn> name = ui::Neu<DataGridTextColumn>();
  Gitter() {
    name->SetBinding(NamensBindung());
    g->Columns().Add(ui::Neu<DataGridExpanderColumn>(name));
  }
  ~Gitter() {
    g.reset();
    dispatcher->Dispose();
  }
};

void BM_GrossenOrdnerAufklappen(benchmark::State& state) {
  Gitter t;
  t.g->SetBaum(bench::Paketbaumdaten());
  t.g->SetRoots(Daten().wurzeln);
  for (auto _ : state) {
    t.g->Expand(Daten().grosser);
    state.PauseTiming();
    t.g->Collapse(Daten().grosser);
    state.ResumeTiming();
  }
  state.counters["Zeilen"] = double(t.g->Folge()->Count() + kGrosserOrdner);
}
BENCHMARK(BM_GrossenOrdnerAufklappen)->Unit(benchmark::kMillisecond);

// Dasselbe ohne das Gitter als Leser der Zeilen: was das Aufklappen im Baumgitter selbst kostet.
void BM_GrossenOrdnerAufklappenOhneLeser(benchmark::State& state) {
  Gitter t;
  t.g->SetBaum(bench::Paketbaumdaten());
  t.g->SetRoots(Daten().wurzeln);
  t.g->SetItemsSource(nullptr);
  for (auto _ : state) {
    t.g->Expand(Daten().grosser);
    state.PauseTiming();
    t.g->Collapse(Daten().grosser);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GrossenOrdnerAufklappenOhneLeser)->Unit(benchmark::kMillisecond);

void BM_GrossenOrdnerZuklappen(benchmark::State& state) {
  Gitter t;
  t.g->SetBaum(bench::Paketbaumdaten());
  t.g->SetRoots(Daten().wurzeln);
  for (auto _ : state) {
    state.PauseTiming();
    t.g->Expand(Daten().grosser);
    state.ResumeTiming();
    t.g->Collapse(Daten().grosser);
  }
}
BENCHMARK(BM_GrossenOrdnerZuklappen)->Unit(benchmark::kMillisecond);

// Eine Ebene von 100 000 Knoten nach dem Namen: jeder Kopfklick sortiert neu (die Richtung wechselt).
void BM_EbeneSortieren(benchmark::State& state) {
  Gitter t;
  t.g->SetRoots(Daten().ebene);
  for (auto _ : state)
    t.g->SortiereSelbst(*t.g->Columns()[0], false);
  state.counters["Zeilen"] = double(t.g->Folge()->Count());
}
BENCHMARK(BM_EbeneSortieren)->Unit(benchmark::kMillisecond)->Iterations(6);

// Der Vergleich: dieselben Namen vorab gelesen, mit derselben Sortierfolge stabil sortiert.
void BM_BlossesSortieren(benchmark::State& state) {
  const auto& folge = base::Sortierfolge::Fuer(base::Kultur::Aktuell());
  const auto& elemente = Daten().ebene->Elemente();
  for (auto _ : state) {
    std::vector<std::pair<std::string, std::int32_t>> schluessel;
    schluessel.reserve(elemente.size());
    for (std::size_t i = 0; i < elemente.size(); ++i)
      schluessel.emplace_back(static_cast<const Eintrag&>(*elemente[i]).Name, static_cast<std::int32_t>(i));
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [&](const auto& a, const auto& b) { return folge.Vergleiche(a.first, b.first) < 0; });
    benchmark::DoNotOptimize(schluessel.data());
  }
}
BENCHMARK(BM_BlossesSortieren)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_EbeneSortieren/iterations:6", "BM_BlossesSortieren/iterations:6");
  });
}
