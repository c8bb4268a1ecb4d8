// Die Spaltenarten und das Zeichnen des Zeilenbereichs: eine Million Zeilen aus den Paketsätzen von
// dpkg-query (Name, Version, Grösse als Textspalten, ein Kästchen „ist wichtig“, eine Verweisspalte
// auf die Homepage), im Kreis wiederholt. Bild für Bild eine Seite abwärts und Sprünge in die Mitte,
// je mit dem ganzen Layout und der Aufnahme der Zeichnung (Hintergründe, Auswahl, Linien, Rahmen und
// die Zellen) in eine wiederbenutzte Zeichenliste, im kopflosen Fenster ohne Rasterung. Gezählt
// werden die Zuteilungen je Bild, sobald der Vorrat geparkter Zeilen warm ist. Ziel: ein Bild unter
// 4 ms auf einem Kern, keine Zuteilung je Bild. Argument 0: Bindungen, deren Leser den Wert
// zurückgeben (jede gezeigte Zeichenkette über der kurzen Form ist eine Kopie mit Zuteilung);
// Argument 1: Verweispfade, die das Feld nur ansehen.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Paketzeilen.h"
#include "bench/Zuteilungen.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"

namespace {

using namespace velmor;
using namespace velmor::ui;
using bench::Feld;
using bench::Paket;

constexpr std::int32_t kZeilen = 1'000'000;
constexpr double kBreite = 1200, kHoehe = 800, kZeilenhoehe = 20;

struct Aufbau {
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<DataGrid> gitter = Neu<DataGrid>();
  std::shared_ptr<graphics::DrawingList> liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext kontext;

  explicit Aufbau(bool verweise) {
    const auto feld = [verweise](const char* name, auto glied) {
      return verweise ? bench::FeldVerweis(name, glied) : Feld(name, glied);
    };
    ScrollBar::MeldeBildlaufleistenAn();
    gitter->SetRowHeight(kZeilenhoehe);
    gitter->SetValue(DataGrid::GridLinesVisibilityProperty, DataGridGridLinesVisibility::All, Vorrang::Lokal);
    const auto text = [&](const char* name, auto glied) {
      auto s = Neu<DataGridTextColumn>();
      s->SetBinding(feld(name, glied));
      s->SetWidth(GridLength{200, GridUnitType::Pixel});
      gitter->Columns().Add(s);
    };
    text("Name", &Paket::Name);
    text("Version", &Paket::Version);
    text("Groesse", &Paket::Groesse);
    auto k = Neu<DataGridCheckBoxColumn>();
    k->SetBinding(feld("Wichtig", &Paket::Wichtig));
    gitter->Columns().Add(k);
    auto v = Neu<DataGridHyperlinkColumn>();
    v->SetBinding(feld("Homepage", &Paket::Homepage));
    v->SetWidth(GridLength{300, GridUnitType::Pixel});
    gitter->Columns().Add(v);
    gitter->SetDatenquelle(std::make_shared<bench::Kreisquelle>(bench::Pakete(), kZeilen));
    gitter->Auswahl().Fuege(10, 5000);
    Bild();
  }
  ~Aufbau() {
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
  DataGridZeilenbereich& Z() { return *gitter->Zeilenbereich(); }
};

void Zaehle(benchmark::State& state, std::uint64_t vorher, std::int64_t bilder) {
  state.counters["Zuteilungen/Bild"] = static_cast<double>(bench::gZuteilungen.load() - vorher) /
                                       static_cast<double>(std::max<std::int64_t>(bilder, 1));
}

void BM_SeiteAbwaertsMitZeichnen(benchmark::State& state) {
  Aufbau a(state.range(0) != 0);
  double y = 0;
  auto bild = [&] {
    y += kHoehe;
    if (y > kZeilen * kZeilenhoehe - kHoehe)
      y = 0;
    a.Z().SetOffset({0, y});
    a.Bild();
  };
  for (int i = 0; i < 20; ++i)
    bild();
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t bilder = 0;
  for (auto _ : state) {
    bild();
    ++bilder;
  }
  Zaehle(state, vorher, bilder);
}
BENCHMARK(BM_SeiteAbwaertsMitZeichnen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SprungInDieMitteMitZeichnen(benchmark::State& state) {
  Aufbau a(state.range(0) != 0);
  bool mitte = false;
  auto bild = [&] {
    mitte = !mitte;
    a.Z().SetOffset({0, mitte ? kZeilen / 2 * kZeilenhoehe : 0});
    a.Bild();
  };
  for (int i = 0; i < 4; ++i)
    bild();
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t bilder = 0;
  for (auto _ : state) {
    bild();
    ++bilder;
  }
  Zaehle(state, vorher, bilder);
}
BENCHMARK(BM_SprungInDieMitteMitZeichnen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
