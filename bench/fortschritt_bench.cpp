// Laufende Fortschrittsanzeigen. 100 unbestimmte Balken und 100 unbestimmte Ringe in einem
// Testfenster: ein Bild der Bewegung (Takt, Anordnen, Zeichnen des Schmutzbereichs), neben einem
// Bild desselben Baums, in dem nichts läuft (alle bestimmt), und der Anteil ohne Zeichnen (Takt und
// Anordnen allein). Ziel: unter 2 ms für das ganze Bild, keine Zuteilung je Bild.
//
// Stand (taskset, je Stand 8 Läufe zu 3 Wiederholungen abwechselnd im selben Lauf, CPU-Zeit, Last 25
// bis 31, also nur das Verhältnis verlässlich): vor den gemerkten Strichen im Median 4,95 ms (4,1 bis
// 5,1), mit ihnen 2,49 ms (2,1 bis 3,6); Verhältnis je Paar im Median 0,54. Takt und Anordnen allein
// unverändert um 0,25 ms, keine Zuteilung je Bild. Was bleibt: der drehende Bogen jedes Rings (seine
// Matrix ist jedes Bild neu), das weisse Füllen des Testfensters Pixel für Pixel, die Aufnahme.
//
// Mit stehenden Befehlen in der wiederverwendeten Liste (12 Paare zu 3 Wiederholungen, altes und
// neues Programm abwechselnd auf einem Kern, CPU-Zeit, Last 8 bis 25): 1,91 ms im Median (1,82 bis
// 2,58) vorher, 1,89 ms (1,78 bis 2,01) nachher, Verhältnis je Paar im Median 0,99: im Rauschen.
// Die Befehle selbst kosten jetzt etwa 4 % des Bilds; vom Besuch bleibt vor allem das Abbilden der
// Tinte jedes Visuals auf den Schmutzbereich (Zeichengrenzen::Abgebildet, etwa 9 %).

#include <benchmark/benchmark.h>

#include "bench/Zuteilungen.h"

#include <cstdint>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui {
namespace {

constexpr int kJe = 100;
constexpr int kBreite = 1000, kHoehe = 420;

struct Tafel {
  Ref<Canvas> wurzel = Neu<Canvas>();
  std::unique_ptr<test::Testfenster> fenster;
  std::int64_t zeit = 0;

  explicit Tafel(bool laufend) {
    wurzel->SetWidth(kBreite);
    wurzel->SetHeight(kHoehe);
    TextElement::SetForeground(
        *wurzel, std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 30, 90, 200)));
    fenster = std::make_unique<test::Testfenster>(wurzel, kBreite, kHoehe);
    fenster->Eingabe();
    // Zehn Balken zu 90 × 6 je Reihe oben, zehn Ringe zu 32 × 32 je Reihe darunter.
    for (int i = 0; i < kJe; ++i) {
      auto b = Neu<ProgressBar>();
      b->SetIsIndeterminate(laufend);
      b->SetValue(i);
      Lege(b, (i % 10) * 100 + 5, (i / 10) * 12 + 4, 90, 6);
      auto r = Neu<ProgressRing>();
      r->SetIsIndeterminate(laufend);
      r->SetValue(i);
      Lege(r, (i % 10) * 100 + 30, (i / 10) * 28 + 130, 24, 24);
    }
    // Eine ganze Runde vorweg: jeder der 32 Bögen ist einmal gezeigt, jeder Speicher angelegt.
    for (int i = 0; i < 130; ++i)
      Bild();
  }
  void Lege(const Ref<FrameworkElement>& e, double x, double y, double b, double h) {
    e->SetWidth(b);
    e->SetHeight(h);
    Canvas::SetLeft(e.get(), x);
    Canvas::SetTop(e.get(), y);
    wurzel->FuegeHinzu(e);
  }
  // Ein Bild wie die Fensterbindung: Takt, Layout, Zeichnen.
  void Bild(bool zeichnen = true) {
    fenster->Eingabe().Takt(zeit += 16);
    LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe);
    if (zeichnen)
      fenster->Bild();
    else
      wurzel->NimmSchmutzBereich();
  }
};

void Lauf(benchmark::State& state, bool laufend, bool zeichnen = true) {
  Tafel t(laufend);
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    t.Bild(zeichnen);
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
  state.counters["Teilnehmer"] = double(t.fenster->Eingabe().TaktTeilnehmerAnzahl());
  state.counters["Pixel"] = double(t.fenster->GemaltePixel);
}

void BM_HundertBalkenUndRingeLaufend(benchmark::State& state) {
  Lauf(state, true);
}
BENCHMARK(BM_HundertBalkenUndRingeLaufend)->Unit(benchmark::kMicrosecond);

// Der Anteil der Steuerelemente: dasselbe Bild ohne Aufnehmen und Rastern.
void BM_HundertBalkenUndRingeOhneZeichnen(benchmark::State& state) {
  Lauf(state, true, false);
}
BENCHMARK(BM_HundertBalkenUndRingeOhneZeichnen)->Unit(benchmark::kMicrosecond);

// Der Vergleich: derselbe Baum, in dem nichts läuft.
void BM_HundertBalkenUndRingeStill(benchmark::State& state) {
  Lauf(state, false);
}
BENCHMARK(BM_HundertBalkenUndRingeStill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
