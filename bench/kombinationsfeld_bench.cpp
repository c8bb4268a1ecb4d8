// Das Kombinationsfeld über Wörtern aus Debians wngerman (/usr/share/dict/ngerman; ohne die Datei
// die Wörter der GPL-3), gezeigt als Textblöcke in DejaVu Sans in einem Fenster von 1920 × 1080:
//  - Tippen ohne Treffer über 100 000 Elementen (jedes Zeichen beginnt eine neue Suche, die alle
//    Elemente durchgeht), daneben die blosse Schleife, die von jedem Element den Text holt und sein
//    erstes Zeichen vergleicht;
//  - Aufklappen über 1 000 000 Elementen mit der Auswahl nahe am Ende (Hervorheben, ins Bild holen,
//    Öffnen des Popups und ein ganzes Layout), daneben eine Liste, die denselben Index ins Bild holt.
// Ziel: jeder Schritt in einem Bild bei 60 Hz (16,7 ms) auf einem Kern.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Popup.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {
namespace {

constexpr double kBreite = 1920, kHoehe = 1080;

const std::vector<std::string>& Woerter() {
  static const std::vector<std::string> woerter = [] {
    std::ifstream ein("/usr/share/dict/ngerman");
    std::vector<std::string> w;
    std::string zeile;
    while (std::getline(ein, zeile))
      if (!zeile.empty())
        w.push_back(zeile);
    return w.empty() ? bench::Gpl3Woerter() : w;
  }();
  return woerter;
}

Ref<ObservableCollection> Quelle(std::int32_t n) {
  const auto& w = Woerter();
  std::vector<ObjektRef> v;
  v.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    v.push_back(Neu<Zeichenkette>(w[static_cast<std::size_t>(i) % w.size()] + " " + std::to_string(i)));
  return Neu<ObservableCollection>(std::move(v));
}

template <class T>
struct Fenster {
  Ref<T> feld = Neu<T>();
  Ref<Fensterwurzel> wurzel;

  explicit Fenster(std::int32_t n) {
    Textanzeige::TrageEin();
    static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
    TextElement::SetSchriftbibliothek(*feld, bibliothek);
    TextElement::SetFontFamily(*feld, "DejaVu Sans");
    TextElement::SetFontSize(*feld, 14);
    feld->SetItemsSource(Quelle(n));
    wurzel = Fensterwurzel::Erzeuge(feld);
    Bild();
  }
  void Bild() { LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe); }
};

// Ein Zeichen, mit dem kein Wort beginnt; jedes Mal nach einer Pause, also eine neue Suche.
void BM_TippenOhneTreffer(benchmark::State& state) {
  Fenster<ComboBox> f(100000);
  f.feld->SetSelectedIndex(0);
  TextInputEventArgs e(UIElement::TextInputEvent);
  std::int64_t zeit = 0;
  for (auto _ : state) {
    e.Handled = false;
    e.Source = nullptr;
    e.Zeichen = U'\u00A7';
    e.Zeit = zeit += 2000;
    f.feld->RaiseEvent(&e);
  }
  if (e.Handled || f.feld->SelectedIndex() != 0)
    state.SkipWithError("Das Zeichen hat getroffen.");
}
BENCHMARK(BM_TippenOhneTreffer)->Unit(benchmark::kMillisecond);

// Der Vergleich: der Text jedes Elements und ein Vergleich seines ersten Zeichens.
void BM_TexteLesen(benchmark::State& state) {
  const auto quelle = Quelle(100000);
  const IList& liste = *quelle;
  for (auto _ : state) {
    std::int32_t treffer = 0;
    for (std::int32_t i = 0; i < liste.Count(); ++i) {
      const std::string text = liste.Item(i)->ToString();
      std::size_t pos = 0;
      treffer += !text.empty() && base::GrossEinfach(base::LiesCodepunkt(text, pos)) == U'\u00A7';
    }
    benchmark::DoNotOptimize(treffer);
  }
}
BENCHMARK(BM_TexteLesen)->Unit(benchmark::kMillisecond);

constexpr std::int32_t kMillion = 1000000;
constexpr std::int32_t kNaheAmEnde = kMillion - 10;

void BM_AufklappenUeberMillion(benchmark::State& state) {
  Fenster<ComboBox> f(kMillion);
  f.feld->SetWidth(300);
  f.feld->SetHeight(30);
  f.feld->SetSelectedIndex(kNaheAmEnde);
  f.Bild();
  for (auto _ : state) {
    f.feld->SetIsDropDownOpen(true);
    f.Bild();
    state.PauseTiming();
    if (!f.feld->Popupteil()->IsOpen() || !f.feld->Generator().ContainerFromIndex(kNaheAmEnde)) {
      state.SkipWithError("Die gewählte Zeile ist nicht verwirklicht.");
      break;
    }
    f.feld->SetIsDropDownOpen(false);
    f.Bild();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AufklappenUeberMillion)->Unit(benchmark::kMillisecond);

// Der Vergleich: eine Liste im selben Fenster holt denselben Index ins Bild und ordnet an.
void BM_ListeHoltInsBild(benchmark::State& state) {
  Fenster<ListBox> f(kMillion);
  f.feld->SetHeight(300);
  f.Bild();
  for (auto _ : state) {
    f.feld->BringIndexIntoView(kNaheAmEnde);
    f.Bild();
    state.PauseTiming();
    f.feld->BringIndexIntoView(0);
    f.Bild();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ListeHoltInsBild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_TippenOhneTreffer", "BM_TexteLesen");
    s.Verhaeltnis("BM_AufklappenUeberMillion", "BM_ListeHoltInsBild");
  });
}
