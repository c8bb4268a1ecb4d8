// Ein Tastendruck in der Ergänzungsbox über 100 000 echten Wörtern (die deutsche Wortliste aus
// wngerman): Filtern, die offene Liste neu gefüllt und angeordnet, ein Bild, je mit StartsWith und
// Contains. Daneben die blosse Schleife, die denselben Vergleich auf dieselben Texte anwendet. Ziel:
// ein Tastendruck in einem Bild von 60 Hz; kein Text wird je Tastendruck berechnet.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/Textergaenzung.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

constexpr std::size_t kWoerter = 100000;

const std::vector<std::string>& Woerter() {
  static const std::vector<std::string> woerter = [] {
    std::vector<std::string> w;
    std::ifstream datei("/usr/share/dict/ngerman");
    for (std::string zeile; w.size() < kWoerter && std::getline(datei, zeile);)
      w.push_back(zeile);
    return w;
  }();
  return woerter;
}

// Zwei Suchtexte im Wechsel, damit jeder Durchgang wirklich neu filtert.
constexpr const char* kSuche[2][2] = {{"Ha", "Hau"}, {"ung", "unge"}};

void Tastendruck(benchmark::State& state) {
  const bool enthaelt = state.range(0) == 1;
  if (Woerter().size() < kWoerter) {
    state.SkipWithError("/usr/share/dict/ngerman fehlt (Paket wngerman)");
    return;
  }
  Textanzeige::TrageEin();
  std::vector<ObjektRef> v;
  for (const auto& w : Woerter())
    v.push_back(Neu<Zeichenkette>(w));
  auto inhalt = Neu<StackPanel>();
  auto box = Neu<AutoCompleteBox>();
  box->SetWidth(300);
  box->SetHeight(30);
  box->SetFilterMode(enthaelt ? AutoCompleteFilterMode::Contains : AutoCompleteFilterMode::StartsWith);
  box->SetItemsSource(Neu<ObservableCollection>(std::move(v)));
  inhalt->FuegeHinzu(box);
  auto wurzel = Fensterwurzel::Erzeuge(inhalt);
  test::Testfenster fenster(wurzel, 800, 600);
  box->SetText(kSuche[enthaelt][0]);
  LayoutManager::Aktualisiere(wurzel.get(), 800, 600);
  box->SetIsDropDownOpen(true);
  LayoutManager::Aktualisiere(wurzel.get(), 800, 600);
  fenster.Bild();
  int i = 0;
  for (auto _ : state) {
    box->SetText(kSuche[enthaelt][++i & 1]);
    LayoutManager::Aktualisiere(wurzel.get(), 800, 600);
    fenster.Bild();
  }
  state.counters["Treffer"] = box->Treffer()->Count();
}
BENCHMARK(Tastendruck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Derselbe Vergleich ohne Box: die Grossformen einmal vorab, je Durchgang nur die Schleife.
void BlosseSchleife(benchmark::State& state) {
  const bool enthaelt = state.range(0) == 1;
  std::vector<std::u16string> gross;
  for (const auto& w : Woerter()) {
    gross.push_back(base::Utf8ZuUtf16(w));
    Textergaenzung::GrossForm(gross.back());
  }
  int i = 0;
  for (auto _ : state) {
    std::u16string such = base::Utf8ZuUtf16(kSuche[enthaelt][++i & 1]);
    Textergaenzung::GrossForm(such);
    std::int32_t treffer = 0;
    for (const auto& t : gross)
      if (enthaelt ? t.find(such) != std::u16string::npos : t.starts_with(such))
        ++treffer;
    benchmark::DoNotOptimize(treffer);
  }
}
BENCHMARK(BlosseSchleife)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
