// Ein ItemsRepeater über 1000000 Zeichenketten unbekannter Höhe (Wörter der GPL-3 aus base-files,
// als Textblöcke in DejaVu Sans, Argument 0, oder als Rahmen aus einer Vorlage, Argument 1) in einem
// Sichtfeld von 1920 × 1080: je Bild ein Radschritt (48) oder ein Seitenschritt (1080) samt Layout.
// Daneben die blosse Schleife, die dieselben Elemente an vorab berechnete Stellen misst und anordnet.
// Ziel: unter 2 ms je Bild, keine Zuteilung, sobald der Vorrat warm ist (die Zuteilungen mit Text
// sind die des Textsatzes neuer Zeilen, wie im virtualisierenden Stapelpanel).
//
// Dazu eine CollectionView über 1000000 Einträgen: ein Add an ihrer beobachtbaren Quelle baut die
// flachen Einträge ganz neu (samt dem Bild danach), neben der blossen Kopie derselben Liste. Ziel:
// höchstens das Doppelte.

#include <benchmark/benchmark.h>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/items/CollectionView.h"
#include "ui/controls/items/ItemsRepeater.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Border.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {
namespace {

constexpr std::int32_t kElemente = 1000000;
constexpr double kBreite = 1920, kSicht = 1080;

std::vector<ObjektRef> Woerter() {
  const auto& w = bench::Gpl3Woerter();
  std::vector<ObjektRef> v;
  v.reserve(kElemente);
  for (std::int32_t i = 0; i < kElemente; ++i)
    v.push_back(Neu<Zeichenkette>(w[static_cast<std::size_t>(i) % w.size()] + " " + std::to_string(i)));
  return v;
}

const Ref<ObservableCollection>& Quelle() {
  static const Ref<ObservableCollection> quelle = Neu<ObservableCollection>(Woerter());
  return quelle;
}

void Schrift(FrameworkElement& e) {
  Textanzeige::TrageEin();
  // Die echten Leisten wie in der Anwendung; ohne sie versucht der Bereich je Bild, eine anzulegen.
  ScrollBar::MeldeBildlaufleistenAn();
  static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
  TextElement::SetSchriftbibliothek(e, bibliothek);
  TextElement::SetFontFamily(e, "DejaVu Sans");
  TextElement::SetFontSize(e, 14);
}

// Mit rahmen zeigt jedes Element statt seines Textes einen Rahmen aus der Vorlage (die der Presenter
// über neue Inhalte behält): so misst der Lauf den Repeater allein, ohne den Textsatz neuer Zeilen.
struct Repeater {
  Ref<ScrollViewer> bereich = Neu<ScrollViewer>();
  Ref<ItemsRepeater> r = Neu<ItemsRepeater>();

  explicit Repeater(bool rahmen = false) {
    Schrift(*bereich);
    if (rahmen)
      r->SetItemTemplate(std::make_shared<DataTemplate>([](const ObjektRef&) -> Ref<UIElement> {
        auto b = Neu<Border>();
        b->SetHeight(18);
        b->SetMargin(Thickness{0, 1, 0, 1});
        return b;
      }));
    r->SetItemsSource(Quelle());
    bereich->SetContent(r);
    Bild();
  }
  void Bild() { LayoutManager::Aktualisiere(bereich.get(), kBreite, kSicht); }
  void Zu(double y) {
    bereich->ScrolleZu(0, y);
    Bild();
  }
};

template <class Schritt>
void Lauf(benchmark::State& state, Schritt schritt) {
  Repeater r(state.range(0) != 0);
  // Aufwärmen: einmal durch das Muster, damit Vorrat und Höhenindex stehen.
  for (std::int64_t i = 0; i < 800; ++i)
    schritt(r, i);
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t i = 800;
  for (auto _ : state)
    schritt(r, i++);
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  state.counters["Realisiert"] = double(r.r->Realisiert().size());
}

// 400 Radschritte hinab, dann 400 hinauf, mitten in der Liste.
void BM_RepeaterRadschritt(benchmark::State& state) {
  Lauf(state, [](Repeater& r, std::int64_t i) {
    const std::int64_t k = i % 800;
    r.Zu(5e6 + double(k < 400 ? k : 800 - k) * 48);
  });
}
BENCHMARK(BM_RepeaterRadschritt)->Arg(0)->Arg(1);

void BM_RepeaterSeitenschritt(benchmark::State& state) {
  Lauf(state, [](Repeater& r, std::int64_t i) {
    const std::int64_t k = i % 200;
    r.Zu(5e6 + double(k < 100 ? k : 200 - k) * kSicht);
  });
}
BENCHMARK(BM_RepeaterSeitenschritt)->Arg(0)->Arg(1);

// Der Vergleich: dieselben Elemente an ihren Stellen gemessen und angeordnet.
void BM_RepeaterSchleife(benchmark::State& state) {
  Repeater r(state.range(0) != 0);
  r.Zu(5e6);
  std::vector<std::pair<Ref<UIElement>, graphics::Rect>> stellen;
  for (const auto& [index, e] : r.r->Realisiert())
    stellen.emplace_back(e.Element, e.Rechteck);
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t i = 0;
  for (auto _ : state) {
    const double d = double(++i % 2);
    for (const auto& [element, lage] : stellen) {
      element->Measure(kBreite, std::numeric_limits<double>::infinity() - d);
      element->Arrange(lage.X, lage.Y + d, lage.Width, lage.Height);
    }
  }
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
}
BENCHMARK(BM_RepeaterSchleife)->Arg(0)->Arg(1);

// Ein Add an der Quelle einer CollectionView; jedes Mal ein neues Element am Ende.
void BM_CollectionViewAdd(benchmark::State& state) {
  auto quelle = Neu<ObservableCollection>(Woerter());
  auto v = Neu<CollectionView>();
  Schrift(*v);
  v->SetItemsSource(quelle);
  LayoutManager::Aktualisiere(v.get(), kBreite, kSicht);
  const ObjektRef neu = Neu<Zeichenkette>("neu");
  for (auto _ : state) {
    quelle->Add(neu);
    LayoutManager::Aktualisiere(v.get(), kBreite, kSicht);
  }
  state.counters["Eintraege"] = double(v->Eintraege().size());
}
BENCHMARK(BM_CollectionViewAdd)->Unit(benchmark::kMillisecond);

void BM_ListeKopieren(benchmark::State& state) {
  auto quelle = Neu<ObservableCollection>(Woerter());
  for (auto _ : state) {
    std::vector<ObjektRef> kopie(quelle->Elemente());
    benchmark::DoNotOptimize(kopie.data());
  }
}
BENCHMARK(BM_ListeKopieren)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (const char* a : {"/0", "/1"})
      for (const char* b : {"BM_RepeaterRadschritt", "BM_RepeaterSeitenschritt"})
        s.Verhaeltnis(std::string(b) + a, std::string("BM_RepeaterSchleife") + a);
    s.Verhaeltnis("BM_CollectionViewAdd", "BM_ListeKopieren");
  });
}
