// Der Verwalter des Andockbereichs unter Last, mit den Pfaden der Kopfdateien unter /usr/include
// als Dokumente (Id „datei:“ und der ganze Pfad, wie die Anwendung sie vergibt).
//
// Zeigen: 1000 Dokumente nacheinander in einen Bereich mit 50 Werkzeuggruppen, jedes mit dem
// Layout danach (Ziel: innerhalb eines Bilds bei 60 Hz, 16,7 ms). Finden: Find jeder der 1000 Ids
// neben einer schlichten Tafel derselben Ids. Fensterwechsler: die Karte über 1050 Inhalten öffnen
// samt Layout (Ziel: innerhalb eines Bilds), und nur ihr Bau ohne Layout.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/controls/docking/DockManager.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/theme/Klar.h"

namespace velmor::ui {
namespace {

constexpr int kWerkzeuggruppen = 50;
constexpr std::size_t kDokumente = 1000;
constexpr double kBild = 1.0 / 60;

const std::vector<std::string>& Pfade() {
  static const std::vector<std::string> pfade = [] {
    std::vector<std::string> p;
    std::error_code f;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/include", f);
         !f && it != std::filesystem::end(it) && p.size() < kDokumente; it.increment(f))
      if (it->is_regular_file(f) && it->path().extension() == ".h")
        p.push_back(it->path().string());
    std::sort(p.begin(), p.end());
    return p;
  }();
  return pfade;
}

Ref<DockDocument> Dokument(const std::string& pfad) {
  auto d = Neu<DockDocument>();
  d->SetId("datei:" + pfad);
  d->SetTitle(std::filesystem::path(pfad).filename().string());
  return d;
}

// Links und rechts je eine Spalte aus 25 Werkzeuggruppen, dazwischen die Dokumentgruppe.
struct Bereich {
  Ref<DockManager> M = Neu<DockManager>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(M);

  Bereich() {
    auto zeile = Neu<DockSplitPanel>();
    for (int s = 0; s < 2; ++s) {
      auto spalte = Neu<DockSplitPanel>();
      spalte->SetOrientation(Orientation::Vertical);
      DockSplitPanel::SetLength(spalte.get(), GridLength::Pixel(250));
      for (int i = 0; i < kWerkzeuggruppen / 2; ++i) {
        auto g = Neu<DockTabGroup>();
        auto c = Neu<DockPane>();
        c->SetTitle("Werkzeug " + std::to_string(s * 100 + i));
        c->SetId("werkzeug:" + std::to_string(s * 100 + i));
        g->Contents().Add(c);
        spalte->FuegeHinzu(g);
      }
      zeile->FuegeHinzu(spalte);
      if (s == 0) {
        auto dokumente = Neu<DockTabGroup>();
        dokumente->SetIsDocumentGroup(true);
        zeile->FuegeHinzu(dokumente);
      }
    }
    M->SetRoot(zeile);
    Layout();
  }
  void Layout() { LayoutManager::Aktualisiere(W.get(), 1920, 1080); }
};

void BM_ZeigeDokumente(benchmark::State& state) {
  Klar::SetzeAlsStandard();
  const std::vector<std::string>& pfade = Pfade();
  if (pfade.empty()) {
    state.SkipWithError("keine Kopfdateien unter /usr/include");
    return;
  }
  auto bereich = std::make_unique<Bereich>();
  std::vector<Ref<DockDocument>> dokumente;
  for (const std::string& p : pfade)
    dokumente.push_back(Dokument(p));
  std::size_t i = 0;
  for (auto _ : state) {
    if (i == dokumente.size()) {
      state.PauseTiming();
      bereich = std::make_unique<Bereich>();
      for (const Ref<DockDocument>& d : dokumente)
        if (const Ref<DockTabGroup> g = d->Gruppe())
          g->Contents().Remove(d.get());
      i = 0;
      state.ResumeTiming();
    }
    bereich->M->Show(dokumente[i++]);
    bereich->Layout();
  }
  state.counters["Bild"] =
      benchmark::Counter(kBild, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZeigeDokumente)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(static_cast<std::int64_t>(kDokumente));

struct Gefuellt {
  Bereich B;
  std::vector<std::string> Ids;
  Gefuellt() {
    for (const std::string& p : Pfade()) {
      auto d = Dokument(p);
      Ids.push_back(d->Id());
      B.M->Show(d);
    }
    B.Layout();
  }
};

void BM_FindeJedeId(benchmark::State& state) {
  Klar::SetzeAlsStandard();
  Gefuellt g;
  for (auto _ : state)
    for (const std::string& id : g.Ids)
      benchmark::DoNotOptimize(g.B.M->Find(id));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g.Ids.size()));
}

void BM_TafelJedeId(benchmark::State& state) {
  Klar::SetzeAlsStandard();
  Gefuellt g;
  std::unordered_map<std::string, Ref<DockContent>> tafel;
  for (const Ref<DockContent>& c : g.B.M->Contents())
    tafel.emplace(c->Id(), c);
  for (auto _ : state)
    for (const std::string& id : g.Ids)
      benchmark::DoNotOptimize(tafel.find(id));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g.Ids.size()));
}
BENCHMARK(BM_FindeJedeId)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TafelJedeId)->Unit(benchmark::kMicrosecond);

void BM_NavigatorOeffnen(benchmark::State& state) {
  Klar::SetzeAlsStandard();
  Gefuellt g;
  for (auto _ : state) {
    g.B.M->ShowNavigator(false);
    g.B.Layout();
    state.PauseTiming();
    g.B.M->SchliesseNavigator(false);
    g.B.Layout();
    state.ResumeTiming();
  }
  state.counters["Eintraege"] = static_cast<double>(g.B.M->Contents().size());
}
BENCHMARK(BM_NavigatorOeffnen)->Unit(benchmark::kMillisecond);

// Nur der Bau der Karte, ohne das Layout danach: zeigt, was davon die Textblöcke der Zeilen kosten.
void BM_NavigatorOhneLayout(benchmark::State& state) {
  Klar::SetzeAlsStandard();
  Gefuellt g;
  for (auto _ : state) {
    g.B.M->ShowNavigator(false);
    state.PauseTiming();
    g.B.Layout();
    g.B.M->SchliesseNavigator(false);
    g.B.Layout();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NavigatorOhneLayout)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui
