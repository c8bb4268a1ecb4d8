// Der Neubau der Befehlsflächen nach einer Änderung der Kontextwerte: Menüleiste, Werkzeugleiste und
// Palette mit einer Erweiterung, die 1000 Befehle, 200 Menüeinträge und 50 Leisteneinträge beiträgt
// (Ziel unter 10 ms), neben den blossen Aufrufen der Register, die der Neubau macht. Die Titel sind
// Wörter der GPL-3 aus Debians base-files.

#include <benchmark/benchmark.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "base/TempOrdner.h"
#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "studio/app/App.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/Start.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/KontextWerte.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;
using namespace velmor::studio::app;
namespace core = velmor::studio::core;

constexpr int kBefehle = 1000, kMenueeintraege = 200, kLeisteneintraege = 50;

// Ein Titel aus zwei Wörtern, nur Buchstaben und Ziffern, damit er ohne Maskieren ins JSON passt.
std::string Titel(int i) {
  const auto& w = bench::Gpl3Woerter();
  std::string titel;
  for (int k = 0; k < 2; ++k) {
    std::string wort;
    for (char c : w[(static_cast<std::size_t>(i) * 2 + k) % w.size()])
      if (std::isalnum(static_cast<unsigned char>(c)))
        wort += c;
    titel += (k ? " " : "") + (wort.empty() ? std::string("Wort") : wort);
  }
  return titel + " " + std::to_string(i);
}

// Eine Erweiterung mit den Beiträgen; jeder vierte Befehl braucht ein offenes Dokument, jeder
// fünfte Menüeintrag einen Arbeitsordner.
struct Erweiterung {
  base::TempOrdner ordner{"studio-menues-bench"};
  Erweiterung() {
    fs::create_directories(ordner.Pfad() / "bench");
    std::string befehle, menues, leisten;
    for (int b = 0; b < kBefehle; ++b) {
      befehle += std::string(b ? "," : "") + R"({"id": "bench.befehl)" + std::to_string(b) +
                 R"(", "titel": ")" + Titel(b) + R"(", "kategorie": "Bench")" +
                 (b % 4 == 0 ? R"(, "freigabe": "editorOffen")" : "") + "}";
    }
    for (int m = 0; m < kMenueeintraege; ++m)
      menues += std::string(m ? "," : "") + R"({"ort": "hauptmenue/extras", "befehl": "bench.befehl)" +
                std::to_string(m * 5) + R"(", "gruppe": ")" + std::to_string(m % 10) + "_bench@" +
                std::to_string(m) + "\"" + (m % 5 == 0 ? R"(, "wenn": "arbeitsordnerOffen")" : "") + "}";
    for (int l = 0; l < kLeisteneintraege; ++l)
      leisten += std::string(l ? "," : "") + R"({"ort": "standard", "befehl": "bench.befehl)" +
                 std::to_string(l * 20 + 1) + "\"}";
    std::ofstream(ordner.Pfad() / "bench" / "erweiterung.json")
        << R"({"id": "bench.menues", "name": "Bench", "version": "1.0.0", "einstieg": "Bench.dll", )"
        << R"("beitraege": {"befehle": [)" << befehle << R"(], "menues": [)" << menues << R"(], "leisten": [)"
        << leisten << "]}}";
  }
};

// Das Hauptfenster ohne Anzeige mit der Erweiterung; der Erweiterungs-Host startet nicht.
struct Aufbau {
  Erweiterung erweiterung;
  base::TempOrdner konfiguration{"studio-menues-bench-konfiguration"};
  std::shared_ptr<ui::Dispatcher> dispatcher;
  ui::HeadlessHost host;
  std::unique_ptr<App> app;

  Aufbau() {
    setenv("XDG_CONFIG_HOME", konfiguration.Pfad().c_str(), 1);
    dispatcher = ui::Dispatcher::Erzeuge();
    RegistriereBibliotheken();
    app = std::make_unique<App>(Befehlszeile{});
    app->Anpassen = [this](StudioOptionen& o) {
      o.Erweiterungsordner = {erweiterung.ordner.Pfad().string()};
    };
    app->BeimStart(host);
    app->ErzeugeHauptfenster();
  }
  ~Aufbau() {
    app->Fenster()->Close();
    app->Fenster()->WarteAufEnden(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    app.reset();
    dispatcher->Dispose();
  }
  Hauptfenster& Fenster() const { return *app->Fenster(); }
};

void BaueMenues(benchmark::State& state) {
  Aufbau a;
  Hauptfenster& f = a.Fenster();
  if (f.Befehle().Alle().size() < kBefehle)
    state.SkipWithError("Die Befehle der Erweiterung fehlen.");
  for (auto _ : state)
    f.BaueMenues();
  benchmark::DoNotOptimize(f.Befehlspalette().get());
}
BENCHMARK(BaueMenues)->Unit(benchmark::kMillisecond);

// Was der Neubau die Register fragt, ohne ein Steuerelement zu bauen.
void NurDieRegisteraufrufe(benchmark::State& state) {
  Aufbau a;
  Hauptfenster& f = a.Fenster();
  auto& beitraege = f.Beitraege();
  const core::KontextWerte* kontext = &f.Kontext();
  for (auto _ : state) {
    std::size_t n = beitraege.Menue("hauptmenue", kontext).size();
    for (const char* leiste : {"standard", "debuggen"})
      for (const std::string& id : beitraege.Leiste(leiste, kontext)) {
        n += beitraege.BefehlsTitel(id).size() + beitraege.IstFreigegeben(id, kontext);
        n += beitraege.Kuerzel().AngezeigtText(id) != nullptr;
      }
    for (const core::StudioBefehl& b : f.Befehle().Alle()) {
      if (!beitraege.IstFreigegeben(b.Id, kontext))
        continue;
      n += beitraege.Befehl(b.Id).has_value() + (beitraege.Kuerzel().AngezeigtText(b.Id) != nullptr);
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(NurDieRegisteraufrufe)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BaueMenues", "NurDieRegisteraufrufe");
  });
}
