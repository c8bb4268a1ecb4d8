// Die Haltepunktmarken des Hauptfensters: AktualisiereMarken über 50 offene Dokumente mit
// zusammen 10 000 Haltepunkten (Ziel unter 5 ms), neben dem blossen Abfragen des Speichers für
// dieselben Dateien. Die Dokumente sind echte C-Köpfe aus /usr/include (Pakete libc6-dev und
// linux-libc-dev), jeder mit 200 Haltepunkten auf seinen ersten Zeilen, ein Teil bedingt und
// ausgeschaltet.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/TempOrdner.h"
#include "bench/Zeitsammler.h"
#include "studio/app/App.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/Start.h"
#include "studio/core/Haltepunkte.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;
using namespace velmor::studio::app;
namespace core = velmor::studio::core;

constexpr int kDokumente = 50, kJeDokument = 200;

// Die ersten Köpfe mit mindestens so vielen Zeilen, in fester Folge.
std::vector<fs::path> Koepfe() {
  std::vector<fs::path> alle;
  for (const auto& e : fs::recursive_directory_iterator("/usr/include"))
    if (e.is_regular_file() && e.path().extension() == ".h" && e.file_size() > 12000)
      alle.push_back(e.path());
  std::sort(alle.begin(), alle.end());
  if (alle.size() < std::size_t(kDokumente))
    throw std::runtime_error("/usr/include hat zu wenige grosse Köpfe (libc6-dev, linux-libc-dev)");
  alle.resize(kDokumente);
  return alle;
}

struct Aufbau {
  base::TempOrdner ordner{"studio-marken-bench"};
  std::shared_ptr<ui::Dispatcher> dispatcher;
  ui::HeadlessHost host;
  std::unique_ptr<App> app;
  std::vector<std::string> pfade;

  Aufbau() {
    setenv("XDG_CONFIG_HOME", (ordner.Pfad() / "konfiguration").c_str(), 1);
    dispatcher = ui::Dispatcher::Erzeuge();
    RegistriereBibliotheken();
    app = std::make_unique<App>(Befehlszeile{});
    app->Anpassen = [this](StudioOptionen& o) {
      o.Erweiterungsordner = {};
      o.Host = (ordner.Pfad() / "fehlt").string();
    };
    app->BeimStart(host);
    app->ErzeugeHauptfenster();
    auto& f = *app->Fenster();
    int nummer = 0;
    for (const auto& kopf : Koepfe()) {
      // Gleichnamige Köpfe aus verschiedenen Ordnern bleiben getrennt.
      const fs::path ziel = ordner.Pfad() / (std::to_string(nummer++) + "-" + kopf.filename().string());
      fs::copy_file(kopf, ziel, fs::copy_options::overwrite_existing);
      if (f.OeffneDatei(ziel.string()))
        pfade.push_back(ziel.string());
    }
    // Über die Datei des Ordners geladen: ein Änderungsereignis statt 10 000.
    std::vector<core::Haltepunkt> punkte;
    for (const auto& pfad : pfade)
      for (int z = 0; z < kJeDokument; ++z) {
        core::Haltepunkt h;
        h.Datei = pfad;
        h.Zeile = z;
        if (z % 7 == 0)
          h.Bedingung = "i > 3";
        h.Aktiv = z % 11 != 0;
        punkte.push_back(std::move(h));
      }
    const fs::path datei = core::Haltepunkte::DateiPfad(ordner.Pfad());
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary) << core::Haltepunkte::SchreibeInhalt(punkte, ordner.Pfad());
    f.Haltepunktspeicher().Lade(ordner.Pfad());
    while (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
  }
  ~Aufbau() {
    app->Fenster()->Close();
    app->Fenster()->WarteAufEnden(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    app.reset();
    dispatcher->Dispose();
  }
  Hauptfenster& Fenster() const { return *app->Fenster(); }
};

void AktualisiereMarken(benchmark::State& state) {
  Aufbau a;
  if (a.pfade.size() != std::size_t(kDokumente) ||
      a.Fenster().Haltepunktspeicher().Alle().size() != std::size_t(kDokumente * kJeDokument))
    state.SkipWithError(("Dokumente oder Haltepunkte fehlen: " + std::to_string(a.pfade.size()) + " " +
                         std::to_string(a.Fenster().Haltepunktspeicher().Alle().size()))
                            .c_str());
  for (auto _ : state)
    a.Fenster().AktualisiereMarken();
  benchmark::DoNotOptimize(a.Fenster().Editoren().front()->Editor()->LineMarkers().data());
}
BENCHMARK(AktualisiereMarken)->Unit(benchmark::kMillisecond);

// Nur der Speicher: die Haltepunkte jeder Datei mit ihrem Stand, ohne Marken und Editoren.
void NurDerSpeicher(benchmark::State& state) {
  Aufbau a;
  const auto& speicher = a.Fenster().Haltepunktspeicher();
  for (auto _ : state)
    for (const auto& pfad : a.pfade)
      benchmark::DoNotOptimize(speicher.InDateiMitStand(pfad).data());
}
BENCHMARK(NurDerSpeicher)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("AktualisiereMarken", "NurDerSpeicher");
  });
}
