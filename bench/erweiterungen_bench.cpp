// Das Laden von 1000 Erweiterungen beim Start der IDE: je Erweiterung ein Manifest mit Befehlen,
// Menüs, Tastenkürzeln, einer Sprache und Einstellungen. Keine Bibliothek tut dasselbe; verglichen
// wird darum im selben Lauf mit dem Boden derselben Arbeit: die 1000 Manifeste nur lesen und prüfen
// (ManifestLeser), ohne sie einzutragen. Am Ende steht das Verhältnis der Zeiten.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/TempOrdner.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/IStudioOberflaeche.h"
#include "studio/protocol/ManifestLeser.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;
using namespace velmor::studio::core;

// Wurzel writes this many folders, Lade expects this many loaded, and both benchmarks multiply
// their iterations by it, so changing it here keeps the three in step.
constexpr int kErweiterungen = 1000;

// Eine Oberfläche, die nichts zeigt: der Host wird hier nie gestartet.
class StilleOberflaeche final : public IStudioOberflaeche {
 public:
  void Schreibe(std::string, std::string) override {}
  base::Aufgabe<std::optional<std::string>> ZeigeMeldungAsync(studio::protocol::MeldungsArt, std::string,
                                                              std::vector<std::string>) override {
    // Each question is answered on the spot with an empty optional through Fertig, so nothing here
    // waits for a user.
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
  }
  void BaumGeaendert(std::string, std::optional<std::string>) override {}
  void SetzeStatus(std::string, std::string) override {}
  base::Aufgabe<std::optional<std::string>> WaehleOrdnerAsync(std::string) override {
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
  }
  base::Aufgabe<std::optional<std::string>> FrageAsync(std::string, std::string) override {
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
  }
  base::Aufgabe<TerminalStart> StarteImTerminalAsync(std::string, std::vector<std::string>,
                                                     std::optional<std::string>, TerminalUmgebung) override {
    // A default-constructed TerminalStart stands for the result; no process is started here.
    return base::Aufgabe<TerminalStart>::Fertig(TerminalStart{});
  }
};

// Builds one manifest as JSON text. The number i goes into the id, the language and the file
// endings, so no two of the 1000 manifests claim the same one: i = 7 gives erw7, language l7 and
// endings e7 and e7x.
std::string Manifest(int i) {
  const std::string id = "erw" + std::to_string(i);
  std::string befehle, menues, kuerzel;
  for (int b = 0; b < 4; ++b) {
    // The same string goes into the command and its menu entry, so each menu entry refers to a
    // command declared in the same manifest.
    const std::string befehl = id + ".befehl" + std::to_string(b);
    befehle += std::string(b ? "," : "") + R"({"id":")" + befehl + R"(","titel":"Befehl )" +
               std::to_string(b) + R"( von )" + id + R"(","kategorie":"Erweiterung"})";
    // b % 2 spreads the four entries over two groups: commands 0 and 2 land in g0, 1 and 3 in g1.
    menues += std::string(b ? "," : "") + R"({"ort":"hauptmenue/extras/)" + id + R"(","befehl":")" + befehl +
              R"(","gruppe":"g)" + std::to_string(b % 2) + R"(@1","wenn":"editorOffen && !debuggen.laeuft"})";
  }
  // Shortcuts go to the first two commands. The letter wraps after Z: i = 25 gives Z for k = 0 and
  // A for k = 1. Letters therefore repeat between extensions, while the condition names the
  // extension's own language.
  for (int k = 0; k < 2; ++k)
    kuerzel += std::string(k ? "," : "") + R"({"befehl":")" + id + ".befehl" + std::to_string(k) +
               R"(","taste":"Strg+Alt+)" + std::string(1, static_cast<char>('A' + (i + k) % 26)) +
               R"(","wenn":"sprache == 'l)" + std::to_string(i) + R"('"})";
  // The lists gathered above carry their own commas, placed before each entry but the first, so
  // they fit between the brackets as they are.
  return R"({"id":")" + id + R"(","name":"Erweiterung )" + std::to_string(i) +
         R"(","version":"1.2.3","einstieg":"erw.dll","aktivierung":["sprache:l)" + std::to_string(i) +
         R"(","arbeitsbereich:**/*.e)" + std::to_string(i) + R"("],"beitraege":{"befehle":[)" + befehle +
         R"(],"menues":[)" + menues + R"(],"kuerzel":[)" + kuerzel + R"(],"sprachen":[{"id":"l)" +
         std::to_string(i) + R"(","name":"Sprache )" + std::to_string(i) + R"(","endungen":["e)" +
         std::to_string(i) + R"(","e)" + std::to_string(i) + R"(x"]}],"einstellungen":[{"schluessel":")" +
         id + R"(.breite","typ":"zahl","vorgabe":80,"titel":"Breite"}]}})";
}

struct Wurzel {
  base::TempOrdner ordner{"velmor-erw-bench"};
  std::vector<fs::path> unter;
  Wurzel() {
    for (int i = 0; i < kErweiterungen; ++i) {
      const fs::path p = ordner.Pfad() / ("erw" + std::to_string(i));
      fs::create_directories(p);
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before anything reads it.
      std::ofstream(p / "erweiterung.json") << Manifest(i);
      // Kept for NurManifesteLesen, which visits the folders one by one; Lade gets just their
      // parent folder.
      unter.push_back(p);
    }
  }
};

Wurzel& Daten() {
  // Built on the first call and then shared, so both benchmarks read the same files, and writing
  // them stays outside the timed loops even when a benchmark function is called several times.
  static Wurzel wurzel;
  return wurzel;
}

void Lade(benchmark::State& state) {
  Wurzel& w = Daten();
  StilleOberflaeche ui;
  for (auto _ : state) {
    // Registers, settings and host are built anew in each pass, so no extension is left over from
    // the pass before; building and destroying them counts towards the time. The order matters
    // too: objects that receive pointers are declared after those they point to and so are
    // destroyed first.
    BefehlsRegister befehle;
    BeitragsRegister beitraege(befehle);
    Einstellungen einstellungen((w.ordner.Pfad() / "einstellungen.json").string());
    auto host = std::make_shared<HostAnschluss>("velmor-host", &ui, &befehle);
    ErweiterungsVerwaltung verwaltung(&befehle, &beitraege, host, &einstellungen);
    auto warnungen = verwaltung.Lade({w.ordner.Pfad()});
    // A pass that loaded fewer extensions would have done less work and look faster, so the result
    // is marked as an error.
    if (verwaltung.Geladen().size() != kErweiterungen)
      state.SkipWithError("nicht alle geladen");
    benchmark::DoNotOptimize(warnungen);
  }
  // Reports extensions per second; the floor below uses the same factor, so the two rates can be
  // compared directly.
  state.SetItemsProcessed(state.iterations() * kErweiterungen);
}
BENCHMARK(Lade)->Unit(benchmark::kMillisecond);

// Der Boden: dieselben Manifeste nur lesen und prüfen.
void NurManifesteLesen(benchmark::State& state) {
  Wurzel& w = Daten();
  for (auto _ : state) {
    std::size_t angenommen = 0;
    // has_value adds 1 for an accepted manifest and 0 for a rejected one.
    for (const fs::path& p : w.unter)
      angenommen += studio::protocol::ManifestLeser::LiesOrdner(p).Manifest.has_value();
    benchmark::DoNotOptimize(angenommen);
  }
  state.SetItemsProcessed(state.iterations() * kErweiterungen);
}
BENCHMARK(NurManifesteLesen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The names must match the functions passed to BENCHMARK, since the results are registered under
  // them.
  return velmor::bench::LaufeUndVergleiche(
      argc, argv, [](const velmor::bench::Zeitsammler& s) { s.Verhaeltnis("Lade", "NurManifesteLesen"); });
}
