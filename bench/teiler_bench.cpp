// Ein Grid aus 100 Sternspalten mit 99 Teilern, einer davon im Fenster gezogen: je Zeigerbewegung
// DragDelta, das Schreiben der beiden Längen durch den Teiler und der Layoutdurchgang. Daneben
// dieselben zwei Längen direkt geschrieben und das Layout. Ziel: höchstens 1,2 × so teuer, nach der
// ersten Bewegung keine Zuteilung.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include "ui/controls/basic/GridSplitter.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui {
namespace {

constexpr std::int32_t kSpalten = 100;
constexpr double kBreite = 10000, kHoehe = 400, kSpaltenbreite = kBreite / kSpalten;
constexpr std::int32_t kGezogen = 50;

// The first button argument is Links except on release, the second is Links except on a move. A
// press thus carries Links in both, a drag move only in the first. The y position is always half
// the grid height.
EingabeEreignis Zeiger(EingabeArt art, double x) {
  const bool unten = art != EingabeArt::ZeigerLosgelassen;
  return EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, unten ? ZeigerTasten::Links : ZeigerTasten::Keine,
                                 art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links,
                                 ModifierKeys::None, 0, x, kHoehe / 2, 0.5f);
}

// The state shared by both benchmarks: a laid-out grid whose splitter kGezogen has received a
// press. No release is ever sent, so a drag stays open for the lifetime of the object.
struct Fenster {
  Ref<Canvas> wurzel = Neu<Canvas>();
  Ref<Grid> grid = Neu<Grid>();
  std::vector<Ref<GridSplitter>> teiler;
  std::unique_ptr<EingabeVerwaltung> eingabe;
  double druck = 0;

  Fenster() {
    grid->SetWidth(kBreite);
    grid->SetHeight(kHoehe);
    for (std::int32_t i = 0; i < kSpalten; ++i)
      grid->ColumnDefinitions().Add(Neu<ColumnDefinition>());
    // One splitter per column except the last, which gives 99 for 100 columns; the index in teiler
    // equals the column index.
    for (std::int32_t i = 0; i + 1 < kSpalten; ++i) {
      auto t = Neu<GridSplitter>();
      t->SetWidth(4);
      Grid::SetColumn(t.get(), i);
      grid->FuegeHinzu(t);
      teiler.push_back(t);
    }
    wurzel->FuegeHinzu(grid);
    // Layout has to run before the press, since the pointer position only meets a splitter once
    // the elements have been arranged.
    Layout();
    eingabe = std::make_unique<EingabeVerwaltung>(wurzel);
    // Two units left of the right edge of column 50: 51 * 100 - 2 = 5098, the middle of a splitter
    // 4 wide that ends at that edge.
    druck = (kGezogen + 1) * kSpaltenbreite - 2;
    eingabe->Verarbeite(Zeiger(EingabeArt::ZeigerGedrueckt, druck));
  }
  void Layout() { LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe); }
  // Hin und her um bis zu 40 Einheiten.
  static double Weg(std::int64_t i) { return double(i % 80) - 40; }
  void Bewege(std::int64_t i) {
    // The position is computed from the press point and not from the previous move, so steps do
    // not add up. For i = 1 the offset is -39 and the pointer is at 5059.
    eingabe->Verarbeite(Zeiger(EingabeArt::ZeigerBewegt, druck + Weg(i)));
    Layout();
  }
  // Was der Teiler für denselben Weg schreibt: zwei Sternlängen mit der Summe 2.
  void Schreibe(std::int64_t i) {
    // For i = 20 the offset is -20, so s1 = 80, s2 = 120, g1 = 80 / 200 * 2 = 0.8 and the
    // neighbour gets 1.2. Keeping the sum at 2 leaves the share of the other 98 columns unchanged.
    const double x = Weg(i), s1 = kSpaltenbreite + x, s2 = kSpaltenbreite - x;
    const double g1 = s1 / (s1 + s2) * 2;
    grid->ColumnDefinitions()[kGezogen]->SetWidth(GridLength(g1, GridUnitType::Star));
    grid->ColumnDefinitions()[kGezogen + 1]->SetWidth(GridLength(2 - g1, GridUnitType::Star));
    Layout();
  }
};

void BM_TeilerZiehen(benchmark::State& state) {
  Fenster f;
  // One move before counting absorbs one-time allocations and starts the drag that the next check
  // asks for.
  f.Bewege(1);
  // Without this check a press that missed the splitter would be timed as a very cheap move.
  if (!f.teiler[kGezogen]->IsDragging())
    state.SkipWithError("Der Teiler zieht nicht.");
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t i = 1;
  // Counting continues at 2, so each move differs from the one before it and layout gets a real
  // change.
  for (auto _ : state)
    f.Bewege(++i);
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  state.counters["Spalte"] = f.grid->ColumnDefinitions()[kGezogen]->ActualSize();
}
BENCHMARK(BM_TeilerZiehen);

// Uses the same window, including the press, but writes the column widths directly and sends no
// pointer events while measuring.
void BM_LaengenSchreiben(benchmark::State& state) {
  Fenster f;
  f.Schreibe(1);
  const auto vorher = bench::gZuteilungen.load();
  std::int64_t i = 1;
  for (auto _ : state)
    f.Schreibe(++i);
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  // The offset runs from -40 to 39, so this width should lie between 60 and 139.
  state.counters["Spalte"] = f.grid->ColumnDefinitions()[kGezogen]->ActualSize();
}
BENCHMARK(BM_LaengenSchreiben);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_TeilerZiehen", "BM_LaengenSchreiben");
  });
}
