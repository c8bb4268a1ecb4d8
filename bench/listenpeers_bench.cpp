// Der Barrierebaum eines Fensters mit einer Liste in einem virtualisierenden Panel: nach jedem
// Schritt des Bildlaufs (48 Einheiten über den Peer des Rollbereichs) neu angeordnet, neu gebaut und
// verglichen. Nur verwirklichte Container haben Peers, also darf die Zahl der Einträge kaum zählen:
// eine Liste von 1000000 Einträgen (Wörter der GPL-3) höchstens das 1,5-fache derselben mit 100.

#include <benchmark/benchmark.h>

#include "bench/Gpl3Woerter.h"
#include "ui/accessibility/Barrierebaum.h"
#include "ui/accessibility/peers/Listenhilfe.h"
#include "ui/accessibility/peers/Steuerelementpeers.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

struct Listenfenster {
  explicit Listenfenster(std::int64_t eintraege) {
    Textanzeige::TrageEin();
    Steuerelementpeers::TrageEin();
    liste = Neu<ListBox>();
    liste->SetWidth(300);
    liste->SetHeight(400);
    const auto& woerter = bench::Gpl3Woerter();
    for (std::int64_t i = 0; i < eintraege; ++i)
      liste->Items().Add(Neu<Zeichenkette>(woerter[static_cast<std::size_t>(i) % woerter.size()]));
    auto stapel = Neu<StackPanel>();
    stapel->FuegeHinzu(liste);
    wurzel = Fensterwurzel::Erzeuge(stapel);
    Lege();
    baum = std::make_shared<Barrierebaum>(wurzel);
    baum->Aktiviere();
    baum->Aktualisiere();
    bildlauf = Listenhilfe::Bildlauf(*liste);
  }
  ~Listenfenster() { baum->Deaktiviere(); }
  void Lege() { LayoutManager::Aktualisiere(wurzel.get(), 400, 600); }

  std::shared_ptr<Dispatcher> dispatcher =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  Ref<ListBox> liste;
  Ref<Fensterwurzel> wurzel;
  std::shared_ptr<Barrierebaum> baum;
  std::shared_ptr<IScrollProvider> bildlauf;
};

void BM_SchrittUndNeubau(benchmark::State& state) {
  Listenfenster f(state.range(0));
  if (!f.bildlauf) {
    state.SkipWithError("Die Liste hat keinen Bildlauf.");
    return;
  }
  for (auto _ : state) {
    if (f.bildlauf->VerticalScrollPercent() >= 100)
      f.bildlauf->SetScrollPercent(-1, 0);
    else
      f.bildlauf->Scroll(ScrollAmount::None, ScrollAmount::StepForward);
    f.Lege();
    f.baum->MarkiereGeaendert();
    benchmark::DoNotOptimize(f.baum->Aktualisiere());
  }
  state.counters["Knoten"] = static_cast<double>(f.baum->Stand()->Knoten().size());
}
BENCHMARK(BM_SchrittUndNeubau)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
