// Ein Ribbon aus 10 Reitern zu 8 Gruppen mit je 10 Knöpfen (Sinnbild und Beschriftung in DejaVu
// Sans), von 1600 auf 400 Einheiten schmaler in Schritten von 10, je Schritt ein Messen und
// Anordnen des Fensters; danach wieder breiter. Gemessen wird der ganze Lauf (121 Schritte hin,
// 121 zurück) und gedruckt der langsamste Schritt. Daneben derselbe Lauf mit Gruppen, deren Stufe
// die Anwendung fest auf Gross setzt (keine Verkleinerung, nur Messen und Anordnen). Ziel: jeder
// Schritt innerhalb eines Bildes bei 60 Hz (16,7 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/Zeitsammler.h"
#include "ui/controls/commandbars/Ribbon.h"
#include "ui/controls/commandbars/RibbonButton.h"
#include "ui/controls/commandbars/RibbonGroup.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui {
namespace {

// Builds a window holding one ribbon and times how long each width change takes to lay out.
// Fenster owns the canvas, the ribbon and the root; its Lauf walks the width down and back up
// through Setze and keeps the slowest step in spitze. Laufe drives a Fenster for either variant
// and copies its peak into a global, which main prints beside the time ratio after the benchmarks.
constexpr int kReiter = 10, kGruppen = 8, kKnoepfe = 10;
constexpr double kVon = 1600, kBis = 400, kSchritt = 10, kHoehe = 200;

// Both tables need at least kKnoepfe entries, because the button index runs from 0 to kKnoepfe - 1
// in each.
const char* const kBefehle[] = {"Einfügen", "Ausschneiden", "Kopieren",   "Format übertragen", "Suchen",
                                "Ersetzen", "Markieren",    "Rückgängig", "Wiederholen",       "Löschen"};
const char* const kSymbole[] = {"\u2702", "\u270E", "\u2716", "\u21BA", "\u21BB",
                                "\u2605", "\u2714", "\u21C4", "\u25A3", "\u2691"};

struct Fenster {
  Ref<Canvas> inhalt = Neu<Canvas>();
  Ref<Ribbon> ribbon = Neu<Ribbon>();
  Ref<Fensterwurzel> wurzel;
  double spitze = 0;

  explicit Fenster(bool fest) {
    Textanzeige::TrageEin();
    static const auto bibliothek = test::Bibliothek({test::kDejaVuSans});
    TextElement::SetSchriftbibliothek(*inhalt, bibliothek);
    TextElement::SetFontFamily(*inhalt, "DejaVu Sans");
    TextElement::SetFontSize(*inhalt, 12);
    for (int r = 0; r < kReiter; ++r) {
      auto reiter = Neu<RibbonTab>();
      reiter->SetHeader("Reiter " + std::to_string(r + 1));
      for (int g = 0; g < kGruppen; ++g) {
        auto gruppe = Neu<RibbonGroup>();
        gruppe->SetHeader("Gruppe " + std::to_string(g + 1));
        // Only the fixed variant sets a size; otherwise the content of both windows is identical,
        // so the difference in time comes from the sizing.
        if (fest)
          gruppe->SetStufe(RibbonGroupStufe::Gross);
        for (int k = 0; k < kKnoepfe; ++k) {
          auto knopf = Neu<RibbonButton>();
          knopf->SetIcon(std::string(kSymbole[k]));
          // The group index shifts the labels while the icons stay in place: in group g = 3,
          // button k = 8 gets entry 11 % 10 = 1, "Ausschneiden".
          knopf->SetLabel(std::string(kBefehle[(k + g) % kKnoepfe]));
          gruppe->Items().Add(knopf);
        }
        reiter->Groups().Add(gruppe);
      }
      ribbon->Tabs().Add(reiter);
    }
    inhalt->Children().Add(ribbon);
    wurzel = Fensterwurzel::Erzeuge(inhalt);
    // Lays out once at full width, so that the first step of Lauf, to 1590, is a real change.
    Setze(kVon);
  }
  void Setze(double breite) {
    ribbon->SetWidth(breite);
    // The area given to the layout stays at 1600 by 200; only the ribbon's own width varies.
    LayoutManager::Aktualisiere(wurzel.get(), kVon, kHoehe);
  }
  [[gnu::noinline]] void Lauf() {
    const auto schritt = [this](double b) {
      const auto t0 = std::chrono::steady_clock::now();
      Setze(b);
      spitze = std::max(
          spitze, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    // The start width is left out because the window already has it. Going down gives 1590 to 400,
    // going up 410 to 1600, 120 steps each. All values are whole numbers, so the double
    // comparisons hit both ends exactly, and each run ends at the width where the next one begins.
    for (double b = kVon - kSchritt; b >= kBis; b -= kSchritt)
      schritt(b);
    for (double b = kBis + kSchritt; b <= kVon; b += kSchritt)
      schritt(b);
  }
};

double spitzeVerkleinert = 0, spitzeFest = 0;

void Laufe(benchmark::State& state, bool fest, double& spitze) {
  Fenster f(fest);
  // An untimed run comes first, and its peak is discarded so that one-time costs don't count as
  // the slowest step.
  f.Lauf();
  f.spitze = 0;
  for (auto _ : state)
    f.Lauf();
  spitze = f.spitze;
  // 2 * (1600 - 400) / 10 = 240 steps per run. With kIsRate and kInvert the counter shows seconds
  // per step instead of steps per second.
  const double schritte = 2 * (kVon - kBis) / kSchritt;
  state.counters["s_je_Schritt"] =
      benchmark::Counter(schritte * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["Spitze_ms"] = f.spitze;
}

void BM_RibbonVerkleinern(benchmark::State& state) {
  Laufe(state, false, spitzeVerkleinert);
}
// The fixed count of 10 gives both variants the same 2400 steps from which to take their peak.
BENCHMARK(BM_RibbonVerkleinern)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RibbonFesteStufen(benchmark::State& state) {
  Laufe(state, true, spitzeFest);
}
BENCHMARK(BM_RibbonFesteStufen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_RibbonVerkleinern", "BM_RibbonFesteStufen");
    std::printf("langsamster Schritt: %.2f ms verkleinernd, %.2f ms fest (Ziel 16,7 ms)\n",
                velmor::ui::spitzeVerkleinert, velmor::ui::spitzeFest);
  });
}
