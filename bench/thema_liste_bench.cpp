// Eine Liste mit virtualisierendem Stapelpanel über 1000000 Zeichenketten (Wörter der GPL-3 aus
// base-files in DejaVu Sans) in einem Sichtfeld von 1920 × 1080, Seite für Seite gerollt: die
// Einträge mit der Zeilenvorlage des Themas (Argument 1: Fläche, Marke, Zeile, Fokusrahmen mit
// ihren Bindungen) neben derselben Liste mit einem blossen Rahmen um den Inhalt (Argument 0).
// Ziel: jede Seite innerhalb eines Bilds bei 60 Hz (16,7 ms) und kein Wachstum nach den ersten
// Seiten (Zuteilungen je Seite und das Wachstum des belegten Speichers über den Lauf als Zähler,
// nach dem Aufwärmen).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/VirtualizingStackPanel.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Style.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/theme/Klar.h"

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

// Der blosse Rahmen: die Zeile der Listenklasse ohne Fläche, Marke und Fokusrahmen.
const Ref<Style>& BlosserStil() {
  static const Ref<Style> stil = [] {
    auto s = Neu<Style>(&ListBoxItem::KlassenTyp());
    s->Setze(Control::TemplateProperty, ControlTemplate::Fuer<ListBoxItem>(
                                            [](ListBoxItem& e, VorlagenKontext& k) -> Ref<FrameworkElement> {
                                              return ListBoxItem::Zeile(&e, &k);
                                            }));
    return s;
  }();
  return stil;
}

struct Liste {
  Ref<ListBox> lb = Neu<ListBox>();
  Ref<ScrollViewer> bereich;

  explicit Liste(bool thema) {
    Klar::SetzeAlsStandard();
    Textanzeige::TrageEin();
    static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
    TextElement::SetSchriftbibliothek(*lb, bibliothek);
    TextElement::SetFontFamily(*lb, "DejaVu Sans");
    TextElement::SetFontSize(*lb, 14);
    lb->SetTemplate(
        ControlTemplate::Fuer<ListBox>([this](ListBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
          bereich = Neu<ScrollViewer>();
          bereich->SetContent(ItemsControl::ElementPanel(&k));
          return bereich;
        }));
    lb->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> {
      auto p = Neu<VirtualizingStackPanel>();
      p->SetZeilenhoehe(32);
      return p;
    }));
    if (!thema)
      lb->SetItemContainerStyle(BlosserStil());
    lb->SetItemsSource(Quelle());
    Bild();
  }
  void Bild() { LayoutManager::Aktualisiere(lb.get(), kBreite, kSicht); }
  void Zu(double y) {
    bereich->ScrolleZu(0, y);
    Bild();
  }
};

// 100 Seiten hinab und wieder hinauf, mitten in der Liste.
void BM_Seitenweise(benchmark::State& state) {
  Liste l(state.range(0) != 0);
  const auto schritt = [&](std::int64_t i) {
    const std::int64_t k = i % 200;
    l.Zu(1.6e7 + double(k < 100 ? k : 200 - k) * kSicht);
  };
  for (std::int64_t i = 0; i < 64; ++i)
    schritt(i);
  const auto vorher = bench::gZuteilungen.load();
  const std::size_t belegtVorher = ::mallinfo2().uordblks;
  std::int64_t i = 64;
  for (auto _ : state)
    schritt(i++);
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  // Wachstum des belegten Speichers über den ganzen Lauf in Byte: gleich, wie viele Seiten er zählt.
  state.counters["Wachstum"] = double(::mallinfo2().uordblks) - double(belegtVorher);
}
BENCHMARK(BM_Seitenweise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui
