// Die Baumansicht über den Dateilisten der installierten Pakete (die Listen, die dpkg-query -L
// liest), als Baum der Pfade viermal nebeneinander, so dass gut eine Million Knoten entstehen: ein
// Neuaufbau mit allem aufgeklappt neben dem rekursiven Lauf, der dieselben Zeilen sammelt; das
// Aufklappen eines Ordners mit 100000 Einträgen mitten in diesem Baum (der Schnitt, Ziel unter
// 50 ms); Seite ab als ganzes Bild in 1920 × 1080 mit Text in DejaVu Sans (Ziel unter 4 ms). Alles
// auf einem Kern: taskset -c N build/release/bench/baumansicht_bench.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/Paketbaum.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/ObservableCollection.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {
namespace {

constexpr double kBreite = 1920, kSicht = 1080;
constexpr int kKopien = 4;
constexpr std::int32_t kGrosserOrdner = 100000;

using Eintrag = bench::Paketeintrag;

struct Bestand {
  Ref<ObservableCollection> wurzeln = Neu<ObservableCollection>();
  Ref<Eintrag> grosser;
  std::int64_t knoten = 0;

  Bestand() {
    std::vector<ObjektRef> w = bench::Paketbaeume(kKopien, knoten);
    // Der grosse Ordner: 100000 Dateinamen aus denselben Listen, zugeklappt unter der ersten Wurzel.
    grosser = Neu<Eintrag>("gross");
    grosser->Offen = false;
    std::vector<ObjektRef> viele;
    for (std::int32_t i = 0; i < kGrosserOrdner; ++i)
      viele.push_back(
          Neu<Eintrag>(bench::Paketpfade()[static_cast<std::size_t>(i) % bench::Paketpfade().size()]));
    grosser->Kinder = Neu<ObservableCollection>(std::move(viele));
    auto& erste = static_cast<Eintrag&>(*w.front());
    erste.Kinder->Insert(erste.Kinder->Count() / 2, grosser);
    wurzeln = Neu<ObservableCollection>(std::move(w));
  }
};

Bestand& Daten() {
  static Bestand b;
  return b;
}

Ref<TreeView> Ansicht() {
  auto t = Neu<TreeView>();
  t->SetBaum(bench::Paketbaumdaten());
  t->SetItemsSource(Daten().wurzeln);
  return t;
}

void BM_NeuaufbauAllesOffen(benchmark::State& state) {
  auto t = Ansicht();
  for (auto _ : state)
    t->Neuaufbau();
  state.counters["Zeilen"] = double(t->ZeilenAnzahl());
}
BENCHMARK(BM_NeuaufbauAllesOffen)->Unit(benchmark::kMillisecond);

// Der Vergleich: dieselben Zeilen rekursiv gesammelt, ohne Ansicht.
void Sammle(const Ref<Eintrag>& e, const ObjektRef& eltern, std::int32_t tiefe,
            std::vector<TreeView::Zeile>& z) {
  z.push_back({e, eltern, tiefe});
  if (!e->Offen || !e->Kinder)
    return;
  for (const ObjektRef& k : e->Kinder->Elemente())
    Sammle(std::static_pointer_cast<Eintrag>(k), e, tiefe + 1, z);
}

void BM_RekursiverLauf(benchmark::State& state) {
  std::vector<TreeView::Zeile> zeilen;
  for (auto _ : state) {
    zeilen.clear();
    for (const ObjektRef& w : Daten().wurzeln->Elemente())
      Sammle(std::static_pointer_cast<Eintrag>(w), nullptr, 0, zeilen);
    benchmark::DoNotOptimize(zeilen.data());
  }
  state.counters["Zeilen"] = double(zeilen.size());
}
BENCHMARK(BM_RekursiverLauf)->Unit(benchmark::kMillisecond);

void BM_GrossenOrdnerAufklappen(benchmark::State& state) {
  auto t = Ansicht();
  for (auto _ : state) {
    t->SetzeAufgeklappt(Daten().grosser, true);
    state.PauseTiming();
    t->SetzeAufgeklappt(Daten().grosser, false);
    state.ResumeTiming();
  }
  state.counters["Zeilen"] = double(t->ZeilenAnzahl() + kGrosserOrdner);
}
BENCHMARK(BM_GrossenOrdnerAufklappen)->Unit(benchmark::kMillisecond);

void BM_GrossenOrdnerZuklappen(benchmark::State& state) {
  auto t = Ansicht();
  for (auto _ : state) {
    state.PauseTiming();
    t->SetzeAufgeklappt(Daten().grosser, true);
    state.ResumeTiming();
    t->SetzeAufgeklappt(Daten().grosser, false);
  }
}
BENCHMARK(BM_GrossenOrdnerZuklappen)->Unit(benchmark::kMillisecond);

// Ein Bild je Seite ab: die Taste, dann Messen und Anordnen des ganzen Baums im Sichtfeld.
void BM_SeiteAb(benchmark::State& state) {
  Textanzeige::TrageEin();
  auto t = Ansicht();
  static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
  TextElement::SetSchriftbibliothek(*t, bibliothek);
  TextElement::SetFontFamily(*t, "DejaVu Sans");
  TextElement::SetFontSize(*t, 14);
  const auto bild = [&] { LayoutManager::Aktualisiere(t.get(), kBreite, kSicht); };
  bild();
  KeyEventArgs e(UIElement::KeyDownEvent);
  for (auto _ : state) {
    e.Handled = false;
    e.Key = Key::PageDown;
    t->TasteRunter(e);
    bild();
  }
  state.counters["Zeile"] = double(t->FokusIndex());
  state.counters["Container"] = double(t->Host()->KinderAnzahl());
}
BENCHMARK(BM_SeiteAb)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_NeuaufbauAllesOffen", "BM_RekursiverLauf");
  });
}
