// Ein Karussell über 1000000 Zeichenketten (Wörter der GPL-3 aus base-files, als Text in DejaVu
// Sans) in einem Fenster von 1920 × 1080, 1000-mal mit der Pfeiltaste geblättert: je Seite Taste,
// zwei Bilder des Gleitens und Layout. Daneben SelectedIndex an einem blossen Selector über derselben
// Quelle. Ziele: nie mehr als drei Seitenelemente, unter 1 ms je Seite. Dazu eine Stellenanzeige
// über einer Quelle von 1000000 Elementen: eine Änderungsmeldung (ein volles Neuzählen) innerhalb
// eines Bilds von 60 Hz, für eine Liste und für eine blosse Folge, die jedes Element aufzählt.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/navigation/Carousel.h"
#include "ui/controls/navigation/IndicatorView.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {
namespace {

constexpr std::int32_t kElemente = 1000000;
constexpr std::int32_t kSeiten = 1000;
constexpr double kBreite = 1920, kHoehe = 1080;

const std::vector<ObjektRef>& Woerter() {
  static const std::vector<ObjektRef> v = [] {
    const auto& w = bench::Gpl3Woerter();
    std::vector<ObjektRef> r;
    r.reserve(kElemente);
    for (std::int32_t i = 0; i < kElemente; ++i)
      r.push_back(Neu<Zeichenkette>(w[static_cast<std::size_t>(i) % w.size()] + " " + std::to_string(i)));
    return r;
  }();
  return v;
}

struct Fenster {
  Ref<ObservableCollection> quelle = Neu<ObservableCollection>(Woerter());
  Ref<Carousel> c = Neu<Carousel>();
  Ref<Fensterwurzel> w;
  std::unique_ptr<EingabeVerwaltung> v;
  std::int64_t zeit = 1000;
  std::int32_t hoechstens = 0;

  Fenster() {
    Textanzeige::TrageEin();
    static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
    TextElement::SetSchriftbibliothek(*c, bibliothek);
    TextElement::SetFontFamily(*c, "DejaVu Sans");
    TextElement::SetFontSize(*c, 14);
    c->SetItemsSource(quelle);
    w = Fensterwurzel::Erzeuge(c);
    v = std::make_unique<EingabeVerwaltung>(w);
    Bild();
    c->Focus();
  }
  void Bild() {
    LayoutManager::Aktualisiere(w.get(), kBreite, kHoehe);
    hoechstens = std::max(hoechstens, c->SeitenPanel() ? c->SeitenPanel()->Children().Count() : 0);
  }
  void Blaettere() {
    v->Verarbeite(EingabeEreignis::Taste(true, Key::Right, ModifierKeys::None, false, zeit));
    v->Verarbeite(EingabeEreignis::Taste(false, Key::Right, ModifierKeys::None, false, zeit));
    Bild();
    v->Takt(zeit);
    Bild();
    zeit += Carousel::kDauer;
    v->Takt(zeit);
    Bild();
    ++zeit;
  }
};

void BM_KarussellSeite(benchmark::State& state) {
  Fenster f;
  for (auto _ : state) {
    for (std::int32_t i = 0; i < kSeiten; ++i)
      f.Blaettere();
  }
  if (f.hoechstens > 3)
    state.SkipWithError("Mehr als drei Seitenelemente lebten gleichzeitig.");
  if (f.c->SelectedIndex() <= 0)
    state.SkipWithError("Das Karussell hat nicht geblättert.");
  state.counters["Seitenelemente"] = f.hoechstens;
  state.counters["je Seite"] = benchmark::Counter(
      double(kSeiten), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KarussellSeite)->Unit(benchmark::kMillisecond);

// Der Vergleich: SelectedIndex an einem Selector ohne Seiten über derselben Quelle.
void BM_SelectorIndex(benchmark::State& state) {
  auto s = Neu<Selector>();
  s->SetItemsSource(Neu<ObservableCollection>(Woerter()));
  std::int32_t i = 0;
  for (auto _ : state) {
    for (std::int32_t k = 0; k < kSeiten; ++k)
      s->SetSelectedIndex(++i % kElemente);
  }
  state.counters["je Seite"] = benchmark::Counter(
      double(kSeiten), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SelectorIndex)->Unit(benchmark::kMillisecond);

// Eine Folge über die Wörter, die nur aufzählt und nach jeder Änderung „alles neu“ meldet.
class Folge final : public VelmorObject, public IEnumerable, public INotifyCollectionChanged {
  VELMOR_TYP()

 public:
  std::unique_ptr<IEnumerator> GetEnumerator() override {
    struct Lauf final : IEnumerator {
      const std::vector<ObjektRef>* v = nullptr;
      std::size_t i = 0;
      bool an = false;
      bool MoveNext() override {
        if (an)
          ++i;
        an = true;
        return i < v->size();
      }
      ObjektRef Current() const override { return (*v)[i]; }
    };
    auto l = std::make_unique<Lauf>();
    l->v = &Woerter();
    return l;
  }
  Meldung& CollectionChanged() override { return geaendert_; }
  void Melde() { geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::GeteilterReset()); }

 private:
  Ereignis geaendert_;
};

const Typ& Folge::KlassenTyp() {
  static const Typ t("KarussellFolge", &VelmorObject::KlassenTyp());
  return t;
}

void BM_AnzeigeListe(benchmark::State& state) {
  auto quelle = Neu<ObservableCollection>(Woerter());
  auto a = Neu<IndicatorView>();
  a->SetItemsSource(quelle);
  const ObjektRef e = quelle->Item(0);
  for (auto _ : state)
    quelle->Set(0, e);
  if (a->Count() != kElemente)
    state.SkipWithError("Falsch gezählt.");
}
BENCHMARK(BM_AnzeigeListe)->Unit(benchmark::kMicrosecond);

void BM_AnzeigeFolge(benchmark::State& state) {
  auto quelle = Neu<Folge>();
  auto a = Neu<IndicatorView>();
  a->SetItemsSource(quelle);
  for (auto _ : state)
    quelle->Melde();
  if (a->Count() != kElemente)
    state.SkipWithError("Falsch gezählt.");
}
BENCHMARK(BM_AnzeigeFolge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_KarussellSeite", "BM_SelectorIndex");
  });
}
