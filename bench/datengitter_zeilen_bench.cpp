// Der Zeilenbereich des Datengitters: eine Million Zeilen in zehn Spalten (die Zeilenelemente
// tragen die installierten Grössen der Pakete von dpkg-query, im Kreis wiederholt), Bild für Bild
// eine Seite abwärts und Sprünge zwischen Anfang und Mitte, je mit dem ganzen Layout des Gitters;
// daneben nur die Abfragen des Zeilenhöhenindex für dieselben Zeilen. Gezählt werden die
// Zuteilungen je Bild, sobald der Vorrat geparkter Zeilen warm ist, mit stillen und mit meldenden
// Elementen. Ziel: unter 2 ms Layout je Bild auf einem Kern, keine Zuteilung je Bild.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Zuteilungen.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/tests/Zeilenbereichproben.h"
#include "ui/core/Dispatcher.h"

namespace {

using namespace velmor;
using namespace velmor::ui;

constexpr std::int32_t kZeilen = 1'000'000;
constexpr std::int32_t kSpalten = 10;
constexpr double kBreite = 1200, kHoehe = 800, kZeilenhoehe = 20;

std::vector<std::int32_t> Paketgroessen() {
  FILE* ein = ::popen("dpkg-query -W -f='${Installed-Size}\\n'", "r");
  if (!ein)
    throw std::runtime_error("dpkg-query lässt sich nicht starten");
  std::vector<std::int32_t> g;
  char zeile[256];
  while (std::fgets(zeile, sizeof zeile, ein))
    g.push_back(std::atoi(zeile));
  ::pclose(ein);
  if (g.empty())
    throw std::runtime_error("dpkg-query nennt keine Pakete");
  return g;
}

struct Aufbau {
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<DataGrid> gitter = Neu<DataGrid>();
  std::shared_ptr<test::Zahlquelle> quelle;

  explicit Aufbau(bool melden) {
    // Mit echten Leisten wie in der IDE; ohne sie versuchte die Rollansicht jedes Bild eine anzulegen.
    ScrollBar::MeldeBildlaufleistenAn();
    const auto groessen = Paketgroessen();
    quelle = std::make_shared<test::Zahlquelle>(kZeilen, static_cast<std::int32_t>(groessen.size()),
                                                std::function<double(std::int32_t)>{}, melden);
    if (melden)
      for (std::size_t i = 0; i < groessen.size(); ++i)
        quelle->Wert(static_cast<std::int32_t>(i)).Nummer = groessen[i];
    gitter->SetRowHeight(kZeilenhoehe);
    for (std::int32_t i = 0; i < kSpalten; ++i)
      gitter->Columns().Add(test::Testspalte_(GridLength{110, GridUnitType::Pixel}));
    gitter->SetDatenquelle(quelle);
    Lege();
  }
  ~Aufbau() {
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    gitter.reset();
    dispatcher->Dispose();
  }
  void Lege() { LayoutManager::Aktualisiere(gitter.get(), kBreite, kHoehe); }
  DataGridZeilenbereich& Z() { return *gitter->Zeilenbereich(); }
};

void Zaehle(benchmark::State& state, std::uint64_t vorher, std::int64_t bilder) {
  state.counters["Zuteilungen/Bild"] = static_cast<double>(bench::gZuteilungen.load() - vorher) /
                                       static_cast<double>(std::max<std::int64_t>(bilder, 1));
}

// Argument 1: die Elemente melden Eigenschaftsänderungen, jede umgebundene Zeile bestellt also ab
// und abonniert neu.
void BM_SeiteAbwaerts(benchmark::State& state) {
  Aufbau a(state.range(0) != 0);
  double y = 0;
  auto bild = [&] {
    y += kHoehe;
    if (y > kZeilen * kZeilenhoehe - kHoehe)
      y = 0;
    a.Z().SetOffset({0, y});
    a.Lege();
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
  state.counters["Zeilen"] = static_cast<double>(a.Z().Verwirklicht().size());
}
BENCHMARK(BM_SeiteAbwaerts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SprungInDieMitte(benchmark::State& state) {
  Aufbau a(state.range(0) != 0);
  bool mitte = false;
  auto bild = [&] {
    mitte = !mitte;
    a.Z().SetOffset({0, mitte ? kZeilen / 2 * kZeilenhoehe : 0});
    a.Lege();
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
BENCHMARK(BM_SprungInDieMitte)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Nur die Lagen derselben Zeilen aus dem Höhenindex, wie ein Bild des Seitenlaufs sie braucht.
void BM_NurZeilenhoehen(benchmark::State& state) {
  Zeilenhoehen h;
  h.SetGrundhoehe(kZeilenhoehe);
  h.SetAnzahl(kZeilen);
  double y = 0;
  for (auto _ : state) {
    y += kHoehe;
    if (y > kZeilen * kZeilenhoehe - kHoehe)
      y = 0;
    const std::int32_t erste = h.IndexBei(y);
    const std::int32_t letzte = h.IndexBei(y + kHoehe);
    double summe = 0;
    for (std::int32_t i = std::max(erste - 2, 0); i < std::min(letzte + 3, kZeilen); ++i)
      summe += h.Oben(i) + h.Hoehe(i);
    benchmark::DoNotOptimize(summe);
  }
}
BENCHMARK(BM_NurZeilenhoehen)->Unit(benchmark::kMicrosecond);

}  // namespace
