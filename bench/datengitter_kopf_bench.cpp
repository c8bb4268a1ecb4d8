// Ein Kopfklick, der eine Million Paketzeilen von dpkg-query sortiert (Name, Version, Grösse), bis
// zum gezeichneten Bild, neben std::stable_sort derselben Schlüssel, einmal vorab gelesen. Der
// Klick läuft über die Kopfzeile des Gitters: Sorting, neue Sicht, Wechsel der Quelle samt Auswahl,
// Layout und Zeichnen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Kultur.h"
#include "base/Sortierfolge.h"
#include "bench/Paketzeilen.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"

namespace {

using namespace velmor;
using namespace velmor::ui;
using bench::Feld;
using bench::Feldquelle;
using bench::Paket;

// Times a header click on a grid of a million package rows against a bare stable sort of the same
// keys. Aufbau builds the grid, binds its three columns, attaches the source and draws one frame,
// so both benchmarks start from the same rows with setup left out of the timing. The click run
// goes through the column's header and then Bild, while the bare run copies its keys out of the
// source and sorts only indices. Both reverse the direction on each iteration.
constexpr std::int32_t kZeilen = 1'000'000;
constexpr double kBreite = 1200, kHoehe = 800;

struct Aufbau {
  // Members initialise in declaration order, so the dispatcher exists before the grid is created.
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<DataGrid> gitter = Neu<DataGrid>();
  std::shared_ptr<graphics::DrawingList> liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext kontext;
  std::shared_ptr<Feldquelle> quelle;
  std::vector<Ref<DataGridTextColumn>> spalten;

  Aufbau() {
    Textanzeige::TrageEin();
    gitter->SetRowHeight(20);
    // The member pointer is taken as auto because the bound fields differ in type, text for Name
    // and a number for Groesse.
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
    text("Groesse", &Paket::Groesse);
    quelle = std::make_shared<Feldquelle>(bench::Paketzeilen(kZeilen));
    gitter->SetDatenquelle(quelle);
    gitter->Auswahl().Fuege(10, 20);
    Bild();
  }
  ~Aufbau() {
    // Teardown order matters: queued work runs while the grid still exists, then this reference to
    // the grid goes, and only then is the dispatcher disposed. Without the explicit reset the
    // member would outlive Dispose.
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    gitter.reset();
    dispatcher->Dispose();
  }
  void Bild() {
    LayoutManager::Aktualisiere(gitter.get(), kBreite, kHoehe);
    kontext.Open(liste);
    gitter->Zeichne(&kontext);
    benchmark::DoNotOptimize(kontext.Close());
  }
};

// Der Klick über den Kopf der Spalte, dann das Bild.
void BM_Kopfklick(benchmark::State& state) {
  Aufbau a;
  // The benchmark argument is the index in order of adding: 0 is Name, 2 is Groesse.
  DataGridTextColumn& spalte = *a.spalten[static_cast<std::size_t>(state.range(0))];
  auto& kopf = static_cast<ButtonBase&>(*spalte.Kopf());
  for (auto _ : state) {
    kopf.OnClick();
    a.Bild();
  }
  state.SetLabel(std::string(state.range(0) == 0 ? "Name" : "Groesse") + ", Richtung wechselt je Klick");
}
BENCHMARK(BM_Kopfklick)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// Zum Vergleich: die Schlüssel einmal gelesen, dann nur noch std::stable_sort über Indizes; Namen in
// derselben Sortierfolge der Kultur, die das Gitter nimmt.
void BM_BlossesSortieren(benchmark::State& state) {
  Aufbau a;
  const auto& zeilen = a.quelle->Alle();
  const bool namen = state.range(0) == 0;
  const base::Sortierfolge& folgeDerKultur = base::Sortierfolge::Fuer(base::Kultur::Aktuell());
  std::vector<std::string> texte;
  std::vector<std::int64_t> groessen;
  for (const auto& z : zeilen) {
    if (namen)
      texte.push_back(static_cast<const Paket&>(*z).Name);
    else
      groessen.push_back(static_cast<const Paket&>(*z).Groesse);
  }
  std::vector<std::int32_t> folge(zeilen.size());
  bool ab = false;
  for (auto _ : state) {
    // Each run starts again from 0, 1, 2 and so on; otherwise it would sort the previous result
    // instead of the source order.
    std::iota(folge.begin(), folge.end(), 0);
    if (namen) {
      std::stable_sort(folge.begin(), folge.end(), [&](std::int32_t x, std::int32_t y) {
        const int r =
            folgeDerKultur.Vergleiche(texte[static_cast<std::size_t>(x)], texte[static_cast<std::size_t>(y)]);
        // Descending uses r > 0 rather than the negation of r < 0, since equal keys must compare
        // false both ways for a strict weak ordering.
        return ab ? r > 0 : r < 0;
      });
    } else {
      std::stable_sort(folge.begin(), folge.end(), [&](std::int32_t x, std::int32_t y) {
        const auto gx = groessen[static_cast<std::size_t>(x)], gy = groessen[static_cast<std::size_t>(y)];
        // Ties keep source order in both directions: sizes 5, 9, 5 give indices 0, 2, 1 ascending
        // and 1, 0, 2 descending.
        return ab ? gx > gy : gx < gy;
      });
    }
    ab = !ab;
    benchmark::DoNotOptimize(folge.data());
  }
  state.SetLabel(namen ? "Name" : "Groesse");
}
BENCHMARK(BM_BlossesSortieren)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
