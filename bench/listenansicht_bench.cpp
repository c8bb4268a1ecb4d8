// Eine ListView mit GridView aus 5 Spalten über 1000000 Zeilen (Wörter der GPL-3 aus base-files, als
// Text in DejaVu Sans) in einem Sichtfeld von 1920 × 1080, ungruppiert und in 10000 Gruppen: ein Bild
// je Radschritt (48) mit Anordnen und Verwirklichen der Zeilen, und ein Bild beim Ziehen einer
// Spaltenbreite (jede verwirklichte Zeile neu gefüllt und gelegt). Ziel: unter 2 ms je Bild auf einem
// Kern, ohne Zuteilung im eingeschwungenen Zustand (gezählt). Dazu ein Hinzufügen in die gruppierte
// Liste (sie gruppiert alles neu) neben einem Lauf über dieselben Schlüssel in Eimer einer
// std::unordered_map; Ziel: höchstens das Doppelte.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <unordered_map>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/items/GridView.h"
#include "ui/controls/items/ListView.h"
#include "ui/controls/items/ListViewPanel.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {
namespace {

constexpr std::int32_t kZeilen = 1000000;
constexpr std::int32_t kJeGruppe = 100;
constexpr std::size_t kSpalten = 5;
constexpr double kBreite = 1920, kSicht = 1080;

// Eine Zeile mit fünf fertigen Feldern: die Wertfunktion reicht ein Feld weiter, ohne anzulegen.
class Zeile final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Zeile", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::string ToString() const override { return Felder[0]->ToString(); }
  std::array<ObjektRef, kSpalten> Felder;
  std::string Gruppe;
};

std::vector<ObjektRef> Zeilen() {
  const auto& w = bench::Gpl3Woerter();
  std::vector<ObjektRef> v;
  v.reserve(kZeilen);
  for (std::int32_t i = 0; i < kZeilen; ++i) {
    auto z = Neu<Zeile>();
    for (std::size_t s = 0; s < kSpalten; ++s)
      z->Felder[s] = Neu<Zeichenkette>(w[(static_cast<std::size_t>(i) * 7 + s * 13) % w.size()]);
    z->Gruppe = "g" + std::to_string(i / kJeGruppe);
    v.push_back(z);
  }
  return v;
}

const std::vector<ObjektRef>& Daten() {
  static const std::vector<ObjektRef> v = Zeilen();
  return v;
}

std::optional<std::string> GruppeVon(const ObjektRef& o) {
  return static_cast<const Zeile&>(*o).Gruppe;
}

struct Liste {
  Ref<ObservableCollection> quelle = Neu<ObservableCollection>(Daten());
  Ref<ListView> l = Neu<ListView>();
  Ref<GridView> g = Neu<GridView>();
  Ref<ScrollViewer> bereich;

  explicit Liste(bool gruppiert) {
    Textanzeige::TrageEin();
    // Wie im Programm: der Bildlaufbereich legt seine Leisten einmal an.
    ScrollBar::MeldeBildlaufleistenAn();
    static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
    TextElement::SetSchriftbibliothek(*l, bibliothek);
    TextElement::SetFontFamily(*l, "DejaVu Sans");
    TextElement::SetFontSize(*l, 14);
    for (std::size_t s = 0; s < kSpalten; ++s) {
      auto spalte = Neu<GridViewColumn>();
      spalte->SetHeader("Spalte " + std::to_string(s));
      spalte->SetWidth(300);
      spalte->SetDisplayMemberBinding(
          [s](const ObjektRef& o) -> ObjektRef { return static_cast<const Zeile&>(*o).Felder[s]; });
      g->Columns().Add(spalte);
    }
    l->SetView(g);
    if (gruppiert)
      l->SetGroupBy(&GruppeVon);
    l->SetItemsSource(quelle);
    Bild();
    bereich = l->GetTemplateChild<ScrollViewer>("PART_ScrollViewer");
  }
  void Bild() { LayoutManager::Aktualisiere(l.get(), kBreite, kSicht); }
};

// 400 Radschritte hinab, dann 400 hinauf, mitten in der Liste.
void Rollen(benchmark::State& state, bool gruppiert) {
  Liste l(gruppiert);
  const auto zu = [&](std::int64_t i) {
    const std::int64_t k = i % 800;
    l.bereich->ScrolleZu(0, 1e7 + double(k < 400 ? k : 800 - k) * 48);
    l.Bild();
  };
  for (std::int64_t i = 0; i < 1600; ++i)
    zu(i);
  std::int64_t i = 1600;
  std::uint64_t zuteilungen = 0, bilder = 0;
  for (auto _ : state) {
    const std::uint64_t z0 = bench::gZuteilungen.load();
    zu(i++);
    zuteilungen += bench::gZuteilungen.load() - z0;
    ++bilder;
  }
  state.counters["Zuteilungen"] = double(zuteilungen) / double(bilder);
  state.counters["Zeilen"] = double(l.l->Panel()->Aktive().size());
}

// Die erste Spalte wechselt je Bild zwischen zwei Breiten, wie beim Ziehen ihrer Kante.
void Ziehen(benchmark::State& state, bool gruppiert) {
  Liste l(gruppiert);
  l.bereich->ScrolleZu(0, 1e7);
  l.Bild();
  auto spalte = std::static_pointer_cast<GridViewColumn>(l.g->Columns().Item(0));
  for (std::int32_t i = 0; i < 64; ++i) {
    spalte->SetWidth(300 + (i & 1));
    l.Bild();
  }
  std::int64_t i = 0;
  std::uint64_t zuteilungen = 0, bilder = 0;
  for (auto _ : state) {
    const std::uint64_t z0 = bench::gZuteilungen.load();
    spalte->SetWidth(300 + (i++ & 1));
    l.Bild();
    zuteilungen += bench::gZuteilungen.load() - z0;
    ++bilder;
  }
  state.counters["Zuteilungen"] = double(zuteilungen) / double(bilder);
  state.counters["Zeilen"] = double(l.l->Panel()->Aktive().size());
}

void BM_RollbildUngruppiert(benchmark::State& state) {
  Rollen(state, false);
}
void BM_RollbildGruppiert(benchmark::State& state) {
  Rollen(state, true);
}
void BM_SpaltenziehenUngruppiert(benchmark::State& state) {
  Ziehen(state, false);
}
void BM_SpaltenziehenGruppiert(benchmark::State& state) {
  Ziehen(state, true);
}
BENCHMARK(BM_RollbildUngruppiert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RollbildGruppiert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaltenziehenUngruppiert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaltenziehenGruppiert)->Unit(benchmark::kMicrosecond);

// Ein Element kommt hinzu (die Liste gruppiert neu und meldet den Reset); danach, nicht gemessen,
// fällt es wieder heraus.
void BM_HinzufuegenGruppiert(benchmark::State& state) {
  Liste l(true);
  const ObjektRef neu = Daten()[12345];
  for (auto _ : state) {
    l.quelle->Add(neu);
    state.PauseTiming();
    if (l.l->Gruppen().size() != static_cast<std::size_t>(kZeilen / kJeGruppe))
      state.SkipWithError("Die Gruppen stimmen nicht.");
    l.quelle->RemoveAt(kZeilen);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HinzufuegenGruppiert)->Unit(benchmark::kMillisecond);

// Der Vergleich: die Schlüssel aller Elemente einmal in Eimer einer std::unordered_map.
void BM_Eimerlauf(benchmark::State& state) {
  const std::vector<ObjektRef>& v = Daten();
  for (auto _ : state) {
    std::unordered_map<std::string, std::vector<ObjektRef>> eimer;
    for (const ObjektRef& o : v) {
      std::optional<std::string> k = GruppeVon(o);
      eimer[std::move(*k)].push_back(o);
    }
    benchmark::DoNotOptimize(eimer.size());
  }
}
BENCHMARK(BM_Eimerlauf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_HinzufuegenGruppiert", "BM_Eimerlauf");
  });
}
