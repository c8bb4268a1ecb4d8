// Ein Datengitter über einer Million Zeilen aus den Paketsätzen von dpkg-query (Name, Version,
// Grösse, Kästchen, Verweis) unter dem eingebauten Thema (Argument 1: Klar::Hell mit den Stilen des
// Gitters, seiner Kopfzeile und Zeilen) neben demselben Gitter ohne Theme-Stile (Argument 0). Bild
// für Bild wandert die gewählte Zeile eine Seite abwärts (wie Bild ab: Klick auf die Zelle, die
// Ansicht folgt), mit Layout und Aufnahme der Zeichnung in eine wiederbenutzte Liste. Ziel: jedes
// Bild innerhalb eines Bilds bei 60 Hz (16,7 ms) und kein Wachstum nach den ersten Seiten
// (Zuteilungen je Bild und das Wachstum des belegten Speichers über den Lauf als Zähler, nach dem
// Aufwärmen).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "bench/Paketzeilen.h"
#include "bench/Zuteilungen.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Theme.h"
#include "ui/theme/Klar.h"

namespace {

using namespace velmor;
using namespace velmor::ui;
using bench::Paket;

constexpr std::int32_t kZeilen = 1'000'000;
constexpr double kBreite = 1200, kHoehe = 800;

struct Aufbau {
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<DataGrid> gitter;
  std::shared_ptr<graphics::DrawingList> liste = graphics::DrawingList::CreateReusable();
  graphics::DrawingContext kontext;

  explicit Aufbau(bool thema) {
    if (thema)
      Klar::SetzeAlsStandard();
    else
      Theme::SetzeStandardLieferant(nullptr);
    ScrollBar::MeldeBildlaufleistenAn();
    gitter = Neu<DataGrid>();
    const auto text = [&](const char* name, auto glied) {
      auto s = Neu<DataGridTextColumn>();
      s->SetBinding(bench::FeldVerweis(name, glied));
      s->SetWidth(GridLength{200, GridUnitType::Pixel});
      gitter->Columns().Add(s);
    };
    text("Name", &Paket::Name);
    text("Version", &Paket::Version);
    text("Groesse", &Paket::Groesse);
    auto k = Neu<DataGridCheckBoxColumn>();
    k->SetBinding(bench::FeldVerweis("Wichtig", &Paket::Wichtig));
    gitter->Columns().Add(k);
    auto v = Neu<DataGridHyperlinkColumn>();
    v->SetBinding(bench::FeldVerweis("Homepage", &Paket::Homepage));
    v->SetWidth(GridLength{300, GridUnitType::Pixel});
    gitter->Columns().Add(v);
    gitter->SetDatenquelle(std::make_shared<bench::Kreisquelle>(bench::Pakete(), kZeilen));
    Bild();
  }
  ~Aufbau() {
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    gitter.reset();
    dispatcher->Dispose();
    Theme::SetzeStandardLieferant(nullptr);
  }
  void Bild() {
    LayoutManager::Aktualisiere(gitter.get(), kBreite, kHoehe);
    kontext.Open(liste);
    gitter->Zeichne(&kontext);
    benchmark::DoNotOptimize(kontext.Close());
  }
};

void BM_GewaehlteZeileSeitenweise(benchmark::State& state) {
  Aufbau a(state.range(0) != 0);
  std::int32_t zeile = 0;
  const auto bild = [&] {
    zeile += std::max<std::int32_t>(a.gitter->Seite(), 1);
    if (zeile >= kZeilen)
      zeile = 0;
    a.gitter->KlickeZelle(zeile, 0, false, ModifierKeys::None, true);
    a.Bild();
  };
  for (int i = 0; i < 40; ++i)
    bild();
  const auto vorher = bench::gZuteilungen.load();
  const std::size_t belegtVorher = ::mallinfo2().uordblks;
  std::int64_t bilder = 0;
  for (auto _ : state) {
    bild();
    ++bilder;
  }
  state.counters["Zuteilungen/Bild"] = static_cast<double>(bench::gZuteilungen.load() - vorher) /
                                       static_cast<double>(std::max<std::int64_t>(bilder, 1));
  // Wachstum des belegten Speichers über den ganzen Lauf in Byte: einmal gefüllte Vorräte, danach
  // gleich, wie viele Bilder der Lauf auch zählt.
  state.counters["Wachstum"] =
      static_cast<double>(::mallinfo2().uordblks) - static_cast<double>(belegtVorher);
}
BENCHMARK(BM_GewaehlteZeileSeitenweise)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
