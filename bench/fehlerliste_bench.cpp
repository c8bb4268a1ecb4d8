// Die Auffrischung der Fehlerliste mit 10 000 Diagnosen (Ziel unter 30 ms), neben dem blossen Weg
// der Daten: der Kopie aus dem Speicher und dem Umwandeln jeder Diagnose in ihren Eintrag.
//
// Die Diagnosen stehen auf echten Zeilen der C-Köpfe unter /usr/include (Pakete libc6-dev und
// linux-libc-dev): jede Zeile mit „#define“ wird eine Diagnose in ihrer Datei, ihr Text die Meldung,
// die Schwere reihum. So haben Pfade, Dateinamen (auch gleiche in verschiedenen Ordnern) und Zeilen
// die Verteilung eines echten Baums.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Zeitsammler.h"
#include "protocols/Dateiuri.h"
#include "studio/app/FehlerListe.h"
#include "studio/app/Start.h"
#include "studio/core/DiagnosenSammlung.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/core/Dispatcher.h"

namespace {

namespace fs = std::filesystem;
using namespace velmor;

constexpr std::size_t kDiagnosen = 10000;

// Die Diagnosen je Datei, wie ein Sprachserver sie je Dokument schickt.
std::map<std::string, std::vector<studio::core::SprachDiagnose>> Diagnosen() {
  std::vector<fs::path> dateien;
  for (const auto& e : fs::recursive_directory_iterator("/usr/include"))
    if (e.is_regular_file() && e.path().extension() == ".h")
      dateien.push_back(e.path());
  std::sort(dateien.begin(), dateien.end());
  std::map<std::string, std::vector<studio::core::SprachDiagnose>> je;
  std::size_t n = 0;
  for (const fs::path& datei : dateien) {
    std::ifstream ein(datei, std::ios::binary);
    std::string zeile;
    std::int32_t nummer = 0;
    const std::string uri = protocols::Dateiuri::Von(datei.string());
    while (n < kDiagnosen && std::getline(ein, zeile)) {
      const std::size_t stelle = zeile.find("#define");
      if (stelle != std::string::npos) {
        studio::core::SprachDiagnose d;
        d.Uri = uri;
        d.Bereich = {{nummer, std::int32_t(stelle)}, {nummer, std::int32_t(zeile.size())}};
        d.Schwere = studio::core::DiagnoseSchwere(1 + n % 4);
        d.Code = n % 3 ? std::optional<std::string>("W" + std::to_string(n % 97)) : std::nullopt;
        d.Meldung = zeile;
        je[uri].push_back(std::move(d));
        ++n;
      }
      ++nummer;
    }
    if (n == kDiagnosen)
      break;
  }
  if (n < kDiagnosen)
    throw std::runtime_error("/usr/include hat zu wenige Köpfe (Pakete libc6-dev, linux-libc-dev)");
  return je;
}

struct Umfeld {
  std::shared_ptr<ui::Dispatcher> dispatcher;
  studio::core::DiagnosenSammlung speicher;
  ui::Ref<studio::app::FehlerListe> liste;
  Umfeld() {
    studio::app::RegistriereBibliotheken();
    dispatcher = ui::Dispatcher::Erzeuge();
    for (const auto& [uri, ds] : Diagnosen())
      speicher.SetzeQuelle("c:" + uri, ds);
    liste = ui::Neu<studio::app::FehlerListe>(
        &speicher, [] { return std::vector<std::string>{}; }, [] { return std::optional<std::string>(); },
        [](const studio::app::FehlerEintrag&) {}, dispatcher);
    if (liste->Zeilen().size() != kDiagnosen)
      throw std::runtime_error("die Liste zeigt nicht alle Diagnosen");
  }
  ~Umfeld() {
    liste.reset();
    dispatcher->Dispose();
  }
};

void Auffrischen(benchmark::State& state) {
  Umfeld u;
  // Eine gewählte Zeile, die jede Auffrischung wiederfinden muss.
  u.liste->Tabelle()->Auswahl().Waehle(std::int32_t(kDiagnosen / 2));
  for (auto _ : state)
    u.liste->Aktualisiere();
  state.counters["Zeilen"] = double(u.liste->Zeilen().size());
}
BENCHMARK(Auffrischen)->Unit(benchmark::kMillisecond);

void KopieUndEintraege(benchmark::State& state) {
  Umfeld u;
  for (auto _ : state) {
    std::vector<studio::app::FehlerEintrag> eintraege;
    for (const auto& d : u.speicher.Alle())
      eintraege.push_back(studio::app::FehlerListe::Eintrag(d));
    benchmark::DoNotOptimize(eintraege);
  }
}
BENCHMARK(KopieUndEintraege)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("Auffrischen", "KopieUndEintraege");
  });
}
