// Der Barrierebaum eines Fensters mit gut 9900 Knoten (Gruppen mit benannten Texten, die Namen aus
// den Wörtern der GPL-3): je Bild neu gebaut und mit dem vorigen Stand verglichen, wobei sich ein
// Name ändert, neben einem blossen Gang über dieselben Elemente, der dieselben Peers nach denselben
// Werten fragt, ohne Knoten zu bauen. Ziel: höchstens das Doppelte des Gangs und unter 4 ms je Bild
// auf einem Kern.

#include <benchmark/benchmark.h>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"

#include "ui/accessibility/Barrierebaum.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/UIElement.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

constexpr int kGruppen = 100;
constexpr int kTexte = 98;

struct Fenster {
  Fenster() {
    auto stapel = Neu<StackPanel>();
    const auto& woerter = bench::Gpl3Woerter();
    std::size_t w = 0;
    for (int g = 0; g < kGruppen; ++g) {
      auto gruppe = Neu<StackPanel>();
      gruppe->AutomationDaten().SetRolle(AutomationRolle::Gruppe);
      gruppe->AutomationDaten().SetName("Gruppe " + std::to_string(g));
      for (int t = 0; t < kTexte; ++t) {
        auto text = Neu<Border>();
        text->SetWidth(40);
        text->SetHeight(1);
        text->AutomationDaten().SetRolle(AutomationRolle::Text);
        text->AutomationDaten().SetName(woerter[w++ % woerter.size()]);
        gruppe->FuegeHinzu(text);
        texte.push_back(text);
      }
      stapel->FuegeHinzu(gruppe);
    }
    wurzel = Fensterwurzel::Erzeuge(stapel);
    LayoutManager::Aktualisiere(wurzel.get(), 800, 10000);
    baum = std::make_shared<Barrierebaum>(wurzel);
    baum->Aktiviere();
  }
  ~Fenster() { baum->Deaktiviere(); }

  std::shared_ptr<Dispatcher> dispatcher =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  std::vector<Ref<Border>> texte;
  Ref<Fensterwurzel> wurzel;
  std::shared_ptr<Barrierebaum> baum;
};

void BM_NeubauUndVergleich(benchmark::State& state) {
  Fenster f;
  std::size_t i = 0;
  for (auto _ : state) {
    auto& t = *f.texte[i++ % f.texte.size()];
    t.AutomationDaten().SetName(t.AutomationDaten().Name() + ".");
    f.baum->MarkiereGeaendert();
    benchmark::DoNotOptimize(f.baum->Aktualisiere());
  }
  state.counters["Knoten"] = static_cast<double>(f.baum->Stand()->Knoten().size());
}
BENCHMARK(BM_NeubauUndVergleich)->Unit(benchmark::kMillisecond);

// Dieselben Fragen an dieselben Peers, ohne Knoten, Stand und Vergleich.
std::size_t Gang(Visual& v) {
  std::size_t summe = 0;
  if (auto* e = dynamic_cast<UIElement*>(&v)) {
    if (const auto& peer = UIElementAutomationPeer::Gemerkt(*e)) {
      summe += static_cast<std::size_t>(peer->GetRolle());
      summe += peer->GetName().size() + peer->GetHelpText().size();
      summe += static_cast<std::size_t>(peer->GetZustand()) + peer->IsPassword();
      summe += static_cast<std::size_t>(peer->GetLiveSetting());
      summe += static_cast<std::size_t>(peer->GetLevel() + peer->GetPositionInSet() + peer->GetSizeOfSet());
      for (std::uint8_t art = 0; art < 15; ++art)
        summe += peer->GetPattern(static_cast<PatternInterface>(art)) != nullptr;
      const auto r = Visual::Transformiere(e->LokalZuWurzel(), {0, 0, e->Lage().Width, e->Lage().Height});
      summe += static_cast<std::size_t>(r.Y);
    }
  }
  Visual::Standgriff griff(v);
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
    if (auto* k = griff.Kind(i))
      summe += Gang(*k);
  return summe;
}

void BM_GangUeberDiePeers(benchmark::State& state) {
  Fenster f;
  for (auto _ : state)
    benchmark::DoNotOptimize(Gang(*f.wurzel));
}
BENCHMARK(BM_GangUeberDiePeers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_NeubauUndVergleich", "BM_GangUeberDiePeers");
  });
}
