// Das Spaltenlayout und die Schlange des Datengitters. Die Breitenverteilung von 1 000 Spalten
// (Sterne, automatische und Pixelbreiten, die natürlichen Breiten aus den Paketnamen der dpkg-
// Statusdatei mal 7 Pixel) neben einer schlichten Summe über dieselben Breiten; dazu 100 000
// Änderungen, die vier Arbeiter melden und der UI-Thread abarbeitet, mit der Zahl der gestellten
// Abarbeitungen (nie mehr als eines zugleich). Ziel: die Verteilung unter 0,1 ms auf einem Kern.

#include <benchmark/benchmark.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/core/Dispatcher.h"

namespace {

using namespace velmor;
using namespace velmor::ui;

// Measures the grid's column width distribution, a plain running sum over name widths as its
// baseline, and the path of row changes from four threads through the dispatcher. Namensbreiten
// supplies the widths that Gitter, Messzeile and the sum all reuse cyclically. The column and row
// stubs create and show nothing, which leaves the distribution itself as the measured work. For
// the queue, Handquelle reports changes and Zaehlgitter merely counts those that arrive.
class Spalte final : public DataGridBoundColumn {
 public:
  Ref<UIElement> ErzeugeElement() override { return nullptr; }
  void ZeigeWert(UIElement&, const ObjektRef&, Zeilenzustand) override {}
};

std::vector<double> Namensbreiten() {
  std::vector<double> breiten;
  std::ifstream status("/var/lib/dpkg/status");
  std::string zeile;
  // Only a match at position 0 counts, and the 9 characters of the prefix are taken off: "Package:
  // bash" has 13, leaving 4 and a width of 28.
  while (std::getline(status, zeile))
    if (zeile.rfind("Package: ", 0) == 0)
      breiten.push_back(7.0 * static_cast<double>(zeile.size() - 9));
  // A file that cannot be opened also ends up here. Callers take an index modulo the size, so an
  // empty list must not get out.
  if (breiten.empty())
    throw std::runtime_error("keine Paketnamen in der dpkg-Statusdatei");
  return breiten;
}

// The row does not own the widths; the pointer must be set before the first query and the vector
// must outlive the row.
struct Messzeile final : IGemesseneZeile {
  const std::vector<double>* breiten;
  Zeilenzustand Zustand() const override { return Zeilenzustand::Vorhanden; }
  double NatuerlicheBreite(std::int32_t i) override {
    return (*breiten)[static_cast<std::size_t>(i) % breiten->size()];
  }
};

Ref<DataGrid> Gitter(const std::vector<double>& namen) {
  auto gitter = Neu<DataGrid>();
  for (int i = 0; i < 1000; ++i) {
    auto s = Neu<Spalte>();
    const double n = namen[static_cast<std::size_t>(i) % namen.size()];
    // Indices 0 to 999 give 334 star, 333 automatic and 333 pixel columns. Star weights run from 1
    // to 5, for example 4 at i = 3, and each star column is capped at 60 plus its name width, so
    // 88 for a width of 28.
    switch (i % 3) {
      case 0:
        s->SetWidth(GridLength::Star(1 + i % 5));
        s->SetMaxWidth(60 + n);
        break;
      case 1:
        s->SetWidth(GridLength::Auto());
        break;
      default:
        s->SetWidth(GridLength::Pixel(n));
        break;
    }
    gitter->Columns().Add(s);
  }
  return gitter;
}

void Breitenverteilung(benchmark::State& state) {
  // Static, so the file is read once even though the library may call this function several times.
  static const std::vector<double> namen = Namensbreiten();
  auto gitter = Gitter(namen);
  Messzeile zeile;
  zeile.breiten = &namen;
  IGemesseneZeile* zeilen[] = {&zeile};
  double breite = 60000;
  for (auto _ : state) {
    // Eine andere verfügbare Breite je Runde, damit die Sternanteile neu gerechnet werden.
    breite = breite == 60000 ? 90000 : 60000;
    gitter->VerteileBreiten(zeilen, breite);
    // Index 1000 lies one past the last column, the counterpart of kanten[1000] in the plain sum.
    benchmark::DoNotOptimize(gitter->SpaltenLage(1000));
  }
}
BENCHMARK(Breitenverteilung)->Unit(benchmark::kMicrosecond);

void SchlichteSumme(benchmark::State& state) {
  static const std::vector<double> namen = Namensbreiten();
  // One entry more than columns: widths 28 and 35 give edges 0, 28 and 63.
  std::vector<double> kanten(1001);
  for (auto _ : state) {
    double summe = 0;
    for (std::size_t i = 0; i < 1000; ++i) {
      kanten[i] = summe;
      summe += namen[i % namen.size()];
    }
    kanten[1000] = summe;
    benchmark::DoNotOptimize(kanten.data());
  }
}
BENCHMARK(SchlichteSumme)->Unit(benchmark::kMicrosecond);

class Zaehlgitter final : public DataGrid {
 public:
  // Not atomic, so the hook must run only on the thread that drains the dispatcher.
  std::int64_t Angewandt = 0;

 protected:
  void ZeilenbereichAendere(const ZeilenAenderung&) override { ++Angewandt; }
};

class Handquelle final : public Zeilenquelle {
 public:
  std::int32_t Anzahl() override { return 1000; }
  Zeilenzustand Zustand(std::int32_t, ObjektRef& e) override {
    e = nullptr;
    return Zeilenzustand::Vorhanden;
  }
  void Fordere(std::int32_t, std::int32_t) override {}
  void Trenne() override {}
};

void ViererSchlange(benchmark::State& state) {
  auto dispatcher = Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  std::int64_t hoechstGestellt = 0;
  for (auto _ : state) {
    auto gitter = Neu<Zaehlgitter>();
    auto quelle = std::make_shared<Handquelle>();
    gitter->SetDatenquelle(quelle);
    std::atomic<int> fertig{0};
    std::vector<std::thread> arbeiter;
    for (int t = 0; t < 4; ++t)
      arbeiter.emplace_back([&] {
        for (int i = 0; i < 25000; ++i)
          quelle->MeldeAenderung({ZeilenAenderungsArt::Geladen, i % 1000, 1});
        // Counted after the thread's last report, so a reading of 4 means that all 100000 reports
        // have been made.
        ++fertig;
      });
    while (fertig.load() < 4) {
      // Sampled before each drain and kept across iterations, so the counter shows the highest
      // sampled value.
      hoechstGestellt = std::max<std::int64_t>(hoechstGestellt, dispatcher->Anzahl());
      dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    }
    for (auto& a : arbeiter)
      a.join();
    // Reports made after the loop's last drain may still be queued, so one more pass follows once
    // the threads have ended.
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    benchmark::DoNotOptimize(gitter->Angewandt);
  }
  state.counters["hoechstens_gestellt"] = static_cast<double>(hoechstGestellt);
  state.SetItemsProcessed(state.iterations() * 100000);
}
// Wall time is used because the CPU time of the main thread would leave out the four workers.
BENCHMARK(ViererSchlange)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
