// Das Fenster „Erweiterungen“ über 1000 gefundenen Erweiterungen (Ziel unter 50 ms für ein
// Aktualisieren), neben dem blossen Bauen und Sortieren der Zeilen; und 10 000 Kinder, die in einen
// offenen Knoten einer Baumansicht geladen werden (Ziel unter 30 ms), neben dem blossen Anlegen
// derselben Einträge. Namen und Texte sind Wörter der GPL-3 aus Debians base-files.

#include <benchmark/benchmark.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "base/TempOrdner.h"
#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "studio/app/App.h"
#include "studio/app/BaumAnsicht.h"
#include "studio/app/ErweiterungsFenster.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/Start.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;
using namespace velmor::studio::app;
namespace core = velmor::studio::core;

constexpr int kErweiterungen = 1000, kKinder = 10000;

// Ein Wort der GPL-3, nur Buchstaben und Ziffern.
std::string Wort(int i) {
  // The modulo lets i run past the end of the word list; the list must not be empty. The cast to
  // unsigned char below is needed because isalnum is undefined for negative char values. Dropping
  // quotes and backslashes also matters to Aufbau, which puts the word into JSON without escaping.
  const auto& w = bench::Gpl3Woerter();
  std::string wort;
  for (char c : w[static_cast<std::size_t>(i) % w.size()])
    if (std::isalnum(static_cast<unsigned char>(c)))
      wort += c;
  // A word made of punctuation alone would leave an empty name.
  return wort.empty() ? std::string("Wort") : wort;
}

// 1000 Erweiterungen, die Hälfte mitgeliefert, die andere im Benutzerordner; das Hauptfenster
// ohne Anzeige, der Erweiterungs-Host startet nicht.
struct Aufbau {
  base::TempOrdner ordner{"studio-erweiterungen-bench"};
  std::shared_ptr<ui::Dispatcher> dispatcher;
  ui::HeadlessHost host;
  std::unique_ptr<App> app;

  Aufbau() {
    for (int i = 0; i < kErweiterungen; ++i) {
      // Even numbers go to "mit", odd ones to "benutzer": e4 lands in the first folder, e5 in the
      // second, 500 in each.
      const fs::path o = ordner.Pfad() / (i % 2 ? "benutzer" : "mit") / ("e" + std::to_string(i));
      fs::create_directories(o);
      // The two words come from different places in the list, for i = 2 from positions 2 and 17,
      // while the id stays unique through i even where names repeat.
      std::ofstream(o / "erweiterung.json") << R"({"id": "bench.e)" << i << R"(", "name": ")" << Wort(i) << " "
                                            << Wort(i * 7 + 3) << R"(", "version": "1.)" << i
                                            << R"(.0", "einstieg": "Bench.dll"})";
    }
    // Set before App exists, so that configuration looked up through XDG_CONFIG_HOME comes from
    // the temporary folder and not from the user's own. The variable holds for the whole process
    // and is overwritten by the next Aufbau.
    setenv("XDG_CONFIG_HOME", (ordner.Pfad() / "konfiguration").c_str(), 1);
    dispatcher = ui::Dispatcher::Erzeuge();
    RegistriereBibliotheken();
    app = std::make_unique<App>(Befehlszeile{});
    // The hook is set before BeimStart. It captures this, so an Aufbau must stay where it was
    // built.
    app->Anpassen = [this](StudioOptionen& o) {
      o.Erweiterungsordner = {(ordner.Pfad() / "mit").string(), (ordner.Pfad() / "benutzer").string()};
      // No file is created under this path, so there is no host program to start.
      o.Host = (ordner.Pfad() / "fehlt").string();
    };
    app->BeimStart(host);
    app->ErzeugeHauptfenster();
  }
  ~Aufbau() {
    // The order counts: close the window, wait for its end until a deadline ten seconds from now,
    // destroy the App while the dispatcher still exists, and dispose of the dispatcher last.
    app->Fenster()->Close();
    app->Fenster()->WarteAufEnden(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    app.reset();
    dispatcher->Dispose();
  }
  Hauptfenster& Fenster() const { return *app->Fenster(); }
  ui::Ref<ErweiterungsFenster> Erweiterungsfenster() {
    Fenster().Befehle().AusfuehrenAsync("studio.erweiterungenVerwalten");
    // Repeats until a call reports nothing more done, because work handled here may queue further
    // work. After that the window is looked up by its type among the docked contents; the result
    // is null if it is not there.
    while (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
    for (const auto& c : Fenster().Andockbereich()->Contents())
      if (auto e = std::dynamic_pointer_cast<ErweiterungsFenster>(c))
        return e;
    return nullptr;
  }
};

void FensterAktualisieren(benchmark::State& state) {
  Aufbau a;
  const auto fenster = a.Erweiterungsfenster();
  // Checks the row count before timing, since a window with fewer rows would give a time that
  // means nothing against the target.
  if (!fenster || fenster->Zeilen().size() != kErweiterungen)
    state.SkipWithError("Die Erweiterungen fehlen.");
  for (auto _ : state)
    fenster->Aktualisiere();
  benchmark::DoNotOptimize(fenster->Zeilenansichten().get());
}
BENCHMARK(FensterAktualisieren)->Unit(benchmark::kMillisecond);

// Nur die Zeilen: Sortieren nach Namen, Schalter und die Frage nach dem Benutzerordner.
void NurDieZeilen(benchmark::State& state) {
  // Each call writes its own 1000 manifests and starts its own App, all before the timed loop.
  Aufbau a;
  Hauptfenster& f = a.Fenster();
  for (auto _ : state) {
    // Baue gets the same kind of data straight from the main window, without touching an
    // ErweiterungsFenster; fetching these inputs is part of the measured time.
    auto zeilen = ErweiterungsFenster::Baue(f.Verwaltung().Gefunden(), f.Installierte(), f.Schalter(),
                                            [&f](const auto& m) { return f.IstBenutzerErweiterung(m); });
    benchmark::DoNotOptimize(zeilen.data());
  }
}
BENCHMARK(NurDieZeilen)->Unit(benchmark::kMillisecond);

// Eine Baumansicht, deren Wirt sofort antwortet: eine Wurzel mit 10 000 Kindern.
struct Baumaufbau {
  // Declared first, so the dispatcher exists before the constructor creates the view and starts
  // loading.
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  BaumAnsicht::Knotenliste kinder;
  ui::Ref<BaumAnsicht> ansicht;

  Baumaufbau() {
    for (int i = 0; i < kKinder; ++i) {
      studio::protocol::BaumKnoten k;
      k.Id = "k" + std::to_string(i);
      k.Text = Wort(i);
      // Every third child, beginning with k0, claims children of its own, so the tree holds a mix
      // of expandable nodes and leaves.
      k.HatKinder = i % 3 == 0;
      kinder.emplace_back(std::move(k));
    }
    ansicht = ui::Neu<BaumAnsicht>(
        studio::protocol::AnsichtsBeitrag{"bench", "Bench", "links", "baum"},
        [this](std::string, protocols::Textwert knoten, std::stop_token) {
          // A request without a node asks for the top level and gets the single root. A request
          // with a node gets the full list, whatever its id.
          if (!knoten) {
            studio::protocol::BaumKnoten wurzel;
            wurzel.Id = "wurzel";
            wurzel.Text = "Wurzel";
            wurzel.HatKinder = true;
            return base::Aufgabe<BaumAnsicht::Knotenliste>::Fertig({wurzel});
          }
          // kinder stays filled after the answer; later loads and NurDieEintraege use it again.
          return base::Aufgabe<BaumAnsicht::Knotenliste>::Fertig(kinder);
        },
        [](std::string, std::vector<std::string>) { return base::Aufgabe<void>::Fertig(); }, nullptr);
    ansicht->LadeAsync();
    // Handles what the load has queued, so that KinderLaden finds the root open and filled when
    // the constructor returns.
    Pumpe();
  }
  ~Baumaufbau() { dispatcher->Dispose(); }
  void Pumpe() {
    while (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
  }
};

void KinderLaden(benchmark::State& state) {
  Baumaufbau b;
  const auto wurzel = std::dynamic_pointer_cast<BaumEintrag>(b.ansicht->Wurzeln()->Item(0));
  // Tested from left to right, so a missing root is caught before its members are used. The root
  // already holds its children here, so the timed passes load into a filled, open node.
  if (!wurzel || !wurzel->Offen() || wurzel->Kinder()->Count() != kKinder)
    state.SkipWithError("Die Wurzel ist nicht mit ihren Kindern offen.");
  for (auto _ : state) {
    b.ansicht->LadeKinderAsync(wurzel);
    // Pumping inside the loop counts the queued follow-up work in the time and keeps it from
    // piling up into the next pass.
    b.Pumpe();
  }
  b.ansicht->Baum()->GleicheAb();
  // 10001 rows are expected: the root and its 10000 children. Children that claim children of
  // their own are not opened, so they add no rows.
  if (b.ansicht->Baum()->ZeilenAnzahl() != kKinder + 1)
    state.SkipWithError("Die Zeilen folgen den Kindern nicht.");
}
BENCHMARK(KinderLaden)->Unit(benchmark::kMillisecond);

// Dieselben Einträge ohne Liste und Baumansicht.
void NurDieEintraege(benchmark::State& state) {
  // The view is needed because its method Neu creates the entries; the list and tree are not
  // touched in the loop.
  Baumaufbau b;
  for (auto _ : state) {
    std::vector<ui::Ref<BaumEintrag>> eintraege;
    // Reserving up front keeps regrowth of the vector out of the floor. Destroying the entries at
    // the end of each pass is still counted.
    eintraege.reserve(b.kinder.size());
    for (const auto& k : b.kinder)
      eintraege.push_back(b.ansicht->Neu(*k));
    benchmark::DoNotOptimize(eintraege.data());
  }
}
BENCHMARK(NurDieEintraege)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // Each call sets a full operation against its bare counterpart, named as registered through
    // BENCHMARK.
    s.Verhaeltnis("FensterAktualisieren", "NurDieZeilen");
    s.Verhaeltnis("KinderLaden", "NurDieEintraege");
  });
}
