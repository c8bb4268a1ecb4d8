// Ein ItemsControl mit virtualisierendem Stapelpanel über einer Liste von 1000000 Zeichenketten
// (Wörter der GPL-3 aus base-files, gezeigt als Textblöcke in DejaVu Sans) in einem Sichtfeld von
// 1920 × 1080: je Bild ein Radschritt (48), ein Seitenschritt (1080) oder ein Sprung ans Ende und
// zurück, mit geschätzten (Argument 0) und festen Zeilenhöhen (1). Daneben die blosse Schleife, die
// dieselben Container an vorab berechnete Stellen anordnet. Ziel: unter 1 ms je Bild, höchstens das
// Doppelte der Schleife, keine Zuteilung, sobald der Vorrat warm ist.

#include <benchmark/benchmark.h>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include "ui/controls/items/ItemsControl.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/VirtualizingStackPanel.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {
namespace {

constexpr std::int32_t kElemente = 1000000;
constexpr double kBreite = 1920, kSicht = 1080;

Ref<ObservableCollection> Quelle() {
  static const Ref<ObservableCollection> quelle = [] {
    const auto& w = bench::Gpl3Woerter();
    std::vector<ObjektRef> v;
    v.reserve(kElemente);
    for (std::int32_t i = 0; i < kElemente; ++i)
      v.push_back(Neu<Zeichenkette>(w[static_cast<std::size_t>(i) % w.size()] + " " + std::to_string(i)));
    return Neu<ObservableCollection>(std::move(v));
  }();
  return quelle;
}

struct Liste {
  Ref<ItemsControl> ic = Neu<ItemsControl>();
  Ref<ScrollViewer> bereich;

  explicit Liste(bool fest) {
    Textanzeige::TrageEin();
    static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
    TextElement::SetSchriftbibliothek(*ic, bibliothek);
    TextElement::SetFontFamily(*ic, "DejaVu Sans");
    TextElement::SetFontSize(*ic, 14);
    ic->SetTemplate(ControlTemplate::Fuer<ItemsControl>(
        [this](ItemsControl&, VorlagenKontext& k) -> Ref<FrameworkElement> {
          bereich = Neu<ScrollViewer>();
          bereich->SetContent(ItemsControl::ElementPanel(&k));
          return bereich;
        }));
    ic->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([fest]() -> Ref<Panel> {
      auto p = Neu<VirtualizingStackPanel>();
      if (fest)
        p->SetZeilenhoehe(20);
      return p;
    }));
    ic->SetItemsSource(Quelle());
    Bild();
  }
  VirtualizingStackPanel& P() const { return static_cast<VirtualizingStackPanel&>(*ic->Host()); }
  void Bild() { LayoutManager::Aktualisiere(ic.get(), kBreite, kSicht); }
  void Zu(double y) {
    bereich->ScrolleZu(0, y);
    Bild();
  }
};

template <class Schritt>
void Lauf(benchmark::State& state, Schritt schritt) {
  Liste l(state.range(0) != 0);
  // Aufwärmen: einmal durch das Muster, damit Vorrat und Höhenindex stehen.
  for (std::int64_t i = 0; i < 64; ++i)
    schritt(l, i);
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t i = 64;
  for (auto _ : state)
    schritt(l, i++);
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  state.counters["Aktiv"] = double(l.P().Aktiv().size());
}

// 400 Radschritte hinab, dann 400 hinauf, mitten in der Liste.
void BM_Radschritt(benchmark::State& state) {
  Lauf(state, [](Liste& l, std::int64_t i) {
    const std::int64_t k = i % 800;
    l.Zu(5e6 + double(k < 400 ? k : 800 - k) * 48);
  });
}
BENCHMARK(BM_Radschritt)->Arg(0)->Arg(1);

void BM_Seitenschritt(benchmark::State& state) {
  Lauf(state, [](Liste& l, std::int64_t i) {
    const std::int64_t k = i % 200;
    l.Zu(5e6 + double(k < 100 ? k : 200 - k) * kSicht);
  });
}
BENCHMARK(BM_Seitenschritt)->Arg(0)->Arg(1);

void BM_SprungAnsEnde(benchmark::State& state) {
  Lauf(state, [](Liste& l, std::int64_t i) { l.Zu(i % 2 ? 1e12 : 0); });
}
BENCHMARK(BM_SprungAnsEnde)->Arg(0)->Arg(1);

// Der Vergleich: dieselben aktiven Container an vorab berechneten Stellen angeordnet.
void BM_Schleife(benchmark::State& state) {
  Liste l(state.range(0) != 0);
  l.Zu(5e6);
  std::vector<std::pair<Ref<UIElement>, double>> stellen;
  for (const auto& e : l.P().Aktiv())
    stellen.emplace_back(e.Container, l.P().Zeilen().Oben(e.Index) - l.P().Offset().Y);
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t i = 0;
  for (auto _ : state) {
    const double d = double(++i % 2);
    for (const auto& [c, y] : stellen) {
      c->Measure(kBreite, 20 + d);
      c->Arrange(0, y + d, kBreite, 20);
    }
  }
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
}
BENCHMARK(BM_Schleife)->Arg(0)->Arg(1);

// Die Auswahl einer Liste über denselben 1000000 Zeichenketten: ein Umschaltklick über 500000
// Elemente, Strg+A und das Bereinigen nach einem Reset mit 500000 gewählten, je neben der blossen
// Schleife, die dieselben Elemente in eine std::unordered_set einfügt. Ziel: höchstens das Vierfache.
struct Auswahlliste {
  Ref<ListBox> l = Neu<ListBox>();
  Auswahlliste() {
    Textanzeige::TrageEin();
    static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
    TextElement::SetSchriftbibliothek(*l, bibliothek);
    l->SetSelectionMode(SelectionMode::Extended);
    l->SetItemsSource(Quelle());
    LayoutManager::Aktualisiere(l.get(), kBreite, kSicht);
  }
};

void BM_Umschaltklick(benchmark::State& state) {
  Auswahlliste a;
  for (auto _ : state) {
    state.PauseTiming();
    a.l->Modell().Klicke(0, ModifierKeys::None);
    state.ResumeTiming();
    a.l->Modell().Klicke(499999, ModifierKeys::Shift);
  }
  state.counters["Gewaehlt"] = double(a.l->Modell().Zahl());
}
BENCHMARK(BM_Umschaltklick)->Unit(benchmark::kMillisecond);

void BM_AllesAuswaehlen(benchmark::State& state) {
  Auswahlliste a;
  for (auto _ : state) {
    state.PauseTiming();
    a.l->Modell().Klicke(0, ModifierKeys::None);
    state.ResumeTiming();
    a.l->Modell().AlleAuswaehlen();
  }
  state.counters["Gewaehlt"] = double(a.l->Modell().Zahl());
}
BENCHMARK(BM_AllesAuswaehlen)->Unit(benchmark::kMillisecond);

void BM_BereinigenNachReset(benchmark::State& state) {
  Auswahlliste a;
  for (auto _ : state) {
    state.PauseTiming();
    a.l->Modell().Klicke(0, ModifierKeys::None);
    a.l->Modell().Klicke(499999, ModifierKeys::Shift);
    state.ResumeTiming();
    a.l->OnItemsChanged(ItemsControl::GeteilterReset());
  }
  state.counters["Gewaehlt"] = double(a.l->Modell().Zahl());
}
BENCHMARK(BM_BereinigenNachReset)->Unit(benchmark::kMillisecond);

void BM_MengeEinfuegen(benchmark::State& state) {
  const auto& v = static_cast<ObservableCollection&>(*Quelle()).Elemente();
  for (auto _ : state) {
    Auswahlmodell::Menge menge;
    for (std::size_t i = 0; i < 500000; ++i)
      menge.insert(v[i]);
    benchmark::DoNotOptimize(menge.size());
  }
}
BENCHMARK(BM_MengeEinfuegen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (const char* a : {"/0", "/1"})
      for (const char* b : {"BM_Radschritt", "BM_Seitenschritt", "BM_SprungAnsEnde"})
        s.Verhaeltnis(std::string(b) + a, std::string("BM_Schleife") + a);
    for (const char* b : {"BM_Umschaltklick", "BM_AllesAuswaehlen", "BM_BereinigenNachReset"})
      s.Verhaeltnis(b, "BM_MengeEinfuegen");
  });
}
