// Zwei Wege der IDE, die schnell sein müssen. Eine Zeile in den gezeigten Kanal des
// Ausgabefensters, der schon 0x100000 Zeichen hält (der ganze Text des Editors wird ersetzt; Ziel
// unter 5 ms), neben dem Boden derselben Arbeit: nur den Text des Editors setzen. Und der Weg von
// main bis zum ersten Bild ohne Anzeige mit 100 Erweiterungen zu je 20 Befehlen (Ziel unter
// 300 ms), neben demselben Weg ohne Erweiterungen. Der Text ist die GPL-3 aus Debians base-files.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "studio/app/App.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/Start.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;
using namespace velmor::studio::app;

// Measures two paths of the IDE, each beside a cheaper baseline: writing a line to a full output
// channel against only setting the editor's text, and starting up to the first frame with and
// without extensions. Fliesstext supplies equally long text to both output benchmarks, and
// Erweiterungen writes the manifests for the startup runs. Each benchmark creates its own
// dispatcher before any UI object and disposes it after those objects are gone. At the end main
// requests the ratio of each pair.
std::string Fliesstext(std::size_t einheiten) {
  std::string text, zeile;
  const auto& w = bench::Gpl3Woerter();
  // The word list repeats through the modulo, so it may be shorter than the text. Only finished
  // lines reach text, each closed once it passes 72 bytes.
  for (std::size_t i = 0; text.size() < einheiten; ++i) {
    zeile += w[i % w.size()];
    zeile += ' ';
    if (zeile.size() > 72) {
      text += zeile + "\n";
      zeile.clear();
    }
  }
  // The last whole line usually overshoots, so the cut brings the text to exactly the requested
  // number of bytes.
  text.resize(einheiten);
  return text;
}

void ZeileInDenGezeigtenKanal(benchmark::State& state) {
  auto dispatcher = ui::Dispatcher::Erzeuge();
  RegistriereBibliotheken();
  auto fenster = ui::Neu<AusgabeFenster>();
  // Filling the channel to its limit before the loop makes even the first timed write meet a full
  // one.
  fenster->Schreibe("Allgemein", Fliesstext(AusgabeFenster::kMaxEinheiten));
  const std::string zeile = "make: *** [Makefile:12: haupt.o] Fehler 1\n";
  for (auto _ : state)
    fenster->Schreibe("Allgemein", zeile);
  benchmark::DoNotOptimize(fenster->Text("Allgemein").size());
  fenster.reset();
  dispatcher->Dispose();
}
BENCHMARK(ZeileInDenGezeigtenKanal)->Unit(benchmark::kMillisecond);

void NurDenEditortextSetzen(benchmark::State& state) {
  auto dispatcher = ui::Dispatcher::Erzeuge();
  RegistriereBibliotheken();
  auto editor = ui::Neu<ui::CodeEditor>();
  // Converted once ahead of the loop, so that only SetzeText is timed.
  const auto text = base::Utf8ZuUtf16(Fliesstext(AusgabeFenster::kMaxEinheiten));
  for (auto _ : state)
    editor->Document()->SetzeText(text);
  editor.reset();
  dispatcher->Dispose();
}
BENCHMARK(NurDenEditortextSetzen)->Unit(benchmark::kMillisecond);

// 100 Erweiterungen zu je 20 Befehlen mit Menüeintrag und Kürzel.
struct Erweiterungen {
  base::TempOrdner ordner{"studio-bench"};
  Erweiterungen() {
    for (int e = 0; e < 100; ++e) {
      const auto id = "bench.erweiterung" + std::to_string(e);
      fs::create_directories(ordner.Pfad() / id);
      std::string befehle, menues;
      for (int b = 0; b < 20; ++b) {
        const auto bid = id + ".befehl" + std::to_string(b);
        // The comma goes before every entry but the first, because JSON allows none after the
        // last. Command and menu entry share bid, for example bench.erweiterung3.befehl0 for e = 3
        // and b = 0.
        befehle += std::string(b ? "," : "") + R"({"id": ")" + bid + R"(", "titel": "Befehl )" +
                   std::to_string(b) + R"(", "kategorie": "Bench"})";
        menues += std::string(b ? "," : "") + R"({"ort": "hauptmenue/extras", "befehl": ")" + bid +
                  R"(", "gruppe": "8_bench"})";
      }
      std::ofstream(ordner.Pfad() / id / "erweiterung.json")
          << R"({"id": ")" << id << R"(", "name": "Bench )" << e
          << R"(", "version": "1.0.0", "einstieg": "Bench.dll", "beitraege": {"befehle": [)" << befehle
          << R"(], "menues": [)" << menues << "]}}";
    }
  }
};

// The manifests are written once before the loop in both variants, so creating them never counts
// and every iteration finds the same files.
void BisZumErstenBild(benchmark::State& state, bool mitErweiterungen) {
  RegistriereBibliotheken();
  Erweiterungen erweiterungen;
  base::TempOrdner konfiguration("studio-bench-konfiguration");
  // Set before the first App exists, pointing the configuration directory at a temporary folder
  // instead of the user's own.
  setenv("XDG_CONFIG_HOME", konfiguration.Pfad().c_str(), 1);
  for (auto _ : state) {
    auto dispatcher = ui::Dispatcher::Erzeuge();
    {
      ui::HeadlessHost host;
      App app(Befehlszeile{});
      // The hook has to be in place before Zeige starts the app. Without extensions it stays unset
      // and the options keep what App gives them.
      if (mitErweiterungen)
        app.Anpassen = [&](StudioOptionen& o) {
          o.Erweiterungsordner = {erweiterungen.ordner.Pfad().string()};
        };
      ui::VelmorApp::Zeige(host, app);
      auto hf = std::dynamic_pointer_cast<ui::HeadlessFenster>(app.Fenster()->Verbindung()->Fenster());
      hf->Takt(16);
      benchmark::DoNotOptimize(hf->LetzteFlaeche());
      // Closing the window and waiting for its end, with a deadline ten seconds ahead, stay off
      // the clock. Destroying app and host and disposing the dispatcher follow after ResumeTiming
      // and do count.
      state.PauseTiming();
      app.Fenster()->Close();
      app.Fenster()->WarteAufEnden(std::chrono::steady_clock::now() + std::chrono::seconds(10));
      state.ResumeTiming();
    }
    dispatcher->Dispose();
  }
}
void BisZumErstenBildMit100Erweiterungen(benchmark::State& state) {
  BisZumErstenBild(state, true);
}
void BisZumErstenBildOhneErweiterungen(benchmark::State& state) {
  BisZumErstenBild(state, false);
}
BENCHMARK(BisZumErstenBildMit100Erweiterungen)->Unit(benchmark::kMillisecond);
BENCHMARK(BisZumErstenBildOhneErweiterungen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // The strings must equal the function names registered with BENCHMARK, so renaming a benchmark
    // means changing them here too. The measured path comes first, its baseline second.
    s.Verhaeltnis("ZeileInDenGezeigtenKanal", "NurDenEditortextSetzen");
    s.Verhaeltnis("BisZumErstenBildMit100Erweiterungen", "BisZumErstenBildOhneErweiterungen");
  });
}
