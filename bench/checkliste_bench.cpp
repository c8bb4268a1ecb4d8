// Eine Liste mit Kästchen über 1000000 Zeichenketten (Wörter der GPL-3 aus base-files, als Text in
// DejaVu Sans) mit 10000 angekreuzten Elementen in einem Sichtfeld von 1920 × 1080: ein Bild je
// Radschritt (48) mit Anordnen und Verwirklichen der Zeilen, und das Entfernen eines angekreuzten
// Elements samt dem Beschneiden der Zustände. Daneben, wie lange es dauert, eine Menge der
// Identitäten aller Elemente einmal aufzubauen. Ziele: unter 1 ms je Bild; das Entfernen linear in
// Elementen und Zuständen, höchstens das Doppelte des Mengenaufbaus.

#include <benchmark/benchmark.h>

#include <unordered_set>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/items/CheckedListBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {
namespace {

constexpr std::int32_t kElemente = 1000000;
constexpr std::int32_t kJedes = 100;  // jedes hundertste ist angekreuzt
constexpr double kBreite = 1920, kSicht = 1080;

std::vector<ObjektRef> Woerter() {
  const auto& w = bench::Gpl3Woerter();
  std::vector<ObjektRef> v;
  v.reserve(kElemente);
  for (std::int32_t i = 0; i < kElemente; ++i)
    v.push_back(Neu<Zeichenkette>(w[static_cast<std::size_t>(i) % w.size()] + " " + std::to_string(i)));
  return v;
}

struct Liste {
  Ref<ObservableCollection> quelle = Neu<ObservableCollection>(Woerter());
  Ref<CheckedListBox> l = Neu<CheckedListBox>();
  Ref<ScrollViewer> bereich;

  Liste() {
    Textanzeige::TrageEin();
    static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
    TextElement::SetSchriftbibliothek(*l, bibliothek);
    TextElement::SetFontFamily(*l, "DejaVu Sans");
    TextElement::SetFontSize(*l, 14);
    l->SetItemsSource(quelle);
    for (std::int32_t i = 0; i < kElemente; i += kJedes)
      l->SetItemCheckState(i, CheckState::Checked);
    Bild();
    bereich = l->GetTemplateChild<ScrollViewer>("PART_ScrollViewer");
  }
  void Bild() { LayoutManager::Aktualisiere(l.get(), kBreite, kSicht); }
};

// 400 Radschritte hinab, dann 400 hinauf, mitten in der Liste.
void BM_Rollbild(benchmark::State& state) {
  Liste l;
  const auto zu = [&](std::int64_t i) {
    const std::int64_t k = i % 800;
    l.bereich->ScrolleZu(0, 5e6 + double(k < 400 ? k : 800 - k) * 48);
    l.Bild();
  };
  for (std::int64_t i = 0; i < 64; ++i)
    zu(i);
  std::int64_t i = 64;
  for (auto _ : state)
    zu(i++);
  state.counters["Angekreuzt"] = double(l.l->Angekreuzte());
}
BENCHMARK(BM_Rollbild);

// Entfernt ein angekreuztes Element aus der Mitte; danach (nicht gemessen) kommt es zurück.
void BM_EntfernenMitBeschneiden(benchmark::State& state) {
  Liste l;
  constexpr std::int32_t kStelle = kElemente / 2;
  for (auto _ : state) {
    const ObjektRef e = l.quelle->Item(kStelle);
    l.quelle->RemoveAt(kStelle);
    state.PauseTiming();
    if (l.l->Angekreuzte() != static_cast<std::size_t>(kElemente / kJedes - 1))
      state.SkipWithError("Der Zustand des entfernten Elements blieb stehen.");
    l.quelle->Insert(kStelle, e);
    l.l->SetItemCheckState(kStelle, CheckState::Checked);
    state.ResumeTiming();
  }
  state.counters["Angekreuzt"] = double(l.l->Angekreuzte());
}
BENCHMARK(BM_EntfernenMitBeschneiden)->Unit(benchmark::kMillisecond);

// Der Vergleich: eine Menge der Identitäten aller Elemente, einmal aufgebaut.
void BM_Identitaetsmenge(benchmark::State& state) {
  const std::vector<ObjektRef> v = Woerter();
  for (auto _ : state) {
    std::unordered_set<const VelmorObject*> menge;
    for (const ObjektRef& o : v)
      menge.insert(o.get());
    benchmark::DoNotOptimize(menge.size());
  }
}
BENCHMARK(BM_Identitaetsmenge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_EntfernenMitBeschneiden", "BM_Identitaetsmenge");
  });
}
