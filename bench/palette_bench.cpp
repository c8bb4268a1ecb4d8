// Die Befehlspalette über 10 000 Einträgen aus Wörtern der deutschen Wortliste (wngerman): je
// Durchgang ein Tastendruck einer zwölfbuchstabigen Anfrage, also Filtern samt Bewertung, neue
// Zeilen, Layout und ein Bild. Daneben die Bewertung allein, schnell und in der geraden Form mit
// drei vollen Tafeln über dieselben Paare. Ziel: Filtern und Zeilen (Arg 1) in einem Bild von 60 Hz.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/dialogs/CommandPalette.h"
#include "ui/controls/dialogs/tests/Dreitafeln.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Befehl.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

constexpr std::size_t kEintraege = 10000;
constexpr std::u16string_view kAnfrage = u"schreibtisch";

const std::vector<std::string>& Woerter() {
  static const std::vector<std::string> woerter = [] {
    std::vector<std::string> w;
    std::ifstream datei("/usr/share/dict/ngerman");
    for (std::string zeile; w.size() < 3 * kEintraege && std::getline(datei, zeile);)
      w.push_back(zeile);
    return w;
  }();
  return woerter;
}

// Gruppe aus einem von 40 Wörtern, der Titel aus zwei Wörtern, über die Liste gestreut.
std::vector<std::pair<std::string, std::string>> Eintraege() {
  std::vector<std::pair<std::string, std::string>> r;
  const auto& w = Woerter();
  for (std::size_t i = 0; i < kEintraege; ++i)
    r.emplace_back(w[(i * 7919) % 40], w[(i * 104729) % w.size()] + " " + w[(i * 1299709 + 3) % w.size()]);
  return r;
}

bool Fehlt(benchmark::State& state) {
  if (Woerter().size() >= 3 * kEintraege)
    return false;
  state.SkipWithError("/usr/share/dict/ngerman fehlt (Paket wngerman)");
  return true;
}

std::string Anfrage(int tasten) {
  return base::Utf16ZuUtf8(kAnfrage.substr(0, static_cast<std::size_t>(tasten % 12 + 1)));
}

// Arg 0: Tastendruck mit Layout und Bild; Arg 1: nur Filtern und Zeilen bauen.
void Tastendruck(benchmark::State& state) {
  if (Fehlt(state))
    return;
  const bool nurFiltern = state.range(0) == 1;
  Textanzeige::TrageEin();
  auto inhalt = Neu<StackPanel>();
  auto palette = Neu<CommandPalette>();
  inhalt->Children().Add(palette);
  for (const auto& [gruppe, titel] : Eintraege()) {
    auto e = Neu<CommandPaletteItem>();
    e->SetGroup(gruppe);
    e->SetTitle(titel);
    e->SetCommand(std::make_shared<RelayCommand>([] {}));
    palette->Items().Add(e);
  }
  auto wurzel = Fensterwurzel::Erzeuge(inhalt);
  test::Testfenster fenster(wurzel, 1000, 700);
  LayoutManager::Aktualisiere(wurzel.get(), 1000, 700);
  palette->SetIsOpen(true);
  LayoutManager::Aktualisiere(wurzel.get(), 1000, 700);
  fenster.Bild();
  int tasten = 0;
  std::size_t treffer = 0;
  for (auto _ : state) {
    palette->KarteVon()->Suchfeld()->SetText(Anfrage(tasten++));
    if (!nurFiltern) {
      LayoutManager::Aktualisiere(wurzel.get(), 1000, 700);
      fenster.Bild();
    }
    treffer += palette->Gefiltert().size();
  }
  state.counters["Zeilen"] =
      benchmark::Counter(static_cast<double>(treffer), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Tastendruck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

template <bool Schnell>
void Bewertung(benchmark::State& state) {
  if (Fehlt(state))
    return;
  std::vector<std::u16string> texte;
  for (const auto& [gruppe, titel] : Eintraege())
    texte.push_back(base::Utf8ZuUtf16(gruppe + ": " + titel));
  std::vector<std::int32_t> stellen;
  int tasten = 0;
  for (auto _ : state) {
    const std::u16string anfrage(kAnfrage.substr(0, static_cast<std::size_t>(tasten++ % 12 + 1)));
    std::int64_t summe = 0;
    for (const auto& t : texte)
      summe += Schnell ? CommandPalette::Bewerte(anfrage, t, stellen)
                       : test::BewerteDreitafeln(anfrage, t, stellen);
    benchmark::DoNotOptimize(summe);
  }
}
BENCHMARK(Bewertung<true>)->Name("Bewertung/schnell")->Unit(benchmark::kMillisecond);
BENCHMARK(Bewertung<false>)->Name("Bewertung/dreiTafeln")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui
