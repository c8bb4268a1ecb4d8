// Die Knopfflächen des eingebauten Themas unter Last: 1000 Knöpfe, über die der Zeiger der Reihe nach
// fährt, je Schritt ein Bild mit den laufenden Übergängen, neben denselben Pinseln direkt mit SetValue
// geschrieben; ein Bild, in dem alle 1000 Flächen zugleich gleiten (nach einem Themewechsel); ein
// Randring, der in jedem Bild eines Übergangs neu gezeichnet wird. Ziel: keine Zuteilung je Bild,
// sobald die Übergänge laufen (der Verlaufsspeicher trifft), und ein Bild mit 1000 gleitenden
// Flächen unter 1 ms. Die Zuteilungen je Bild stehen als Zähler daneben.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "base/Uhr.h"
#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/basic/Button.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/layout/Canvas.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarRand.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui {
namespace {

constexpr int kKnoepfe = 1000;
constexpr int kSpalten = 50;
constexpr double kBreite = 20, kHoehe = 10;

EingabeEreignis Zeiger(double x, double y) {
  return EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                 ZeigerTasten::Keine, ModifierKeys::None, 0, x, y, 0.5f);
}

struct Knopffeld {
  base::Testuhr Zeit;
  LenkbareUhr Uhr{Zeit};
  Ref<Canvas> Wurzel = Neu<Canvas>();
  std::vector<Ref<Button>> Knoepfe;
  std::unique_ptr<EingabeVerwaltung> Eingabe;

  Knopffeld() {
    Klar::SetzeAlsStandard();
    PinselRef flaeche;
    Klar::Hell()->Resources().TryGet(&Klar::Farben::Flaeche, flaeche);
    for (int i = 0; i < kKnoepfe; ++i) {
      auto k = Neu<Button>();
      k->SetTemplate(KlarVorlagen::SchaltflaecheVorlage());
      k->SetBackground(flaeche);
      k->SetBorderThickness(Thickness{1, 1, 1, 1});
      k->SetWidth(kBreite);
      k->SetHeight(kHoehe);
      Canvas::SetLeft(k.get(), (i % kSpalten) * kBreite);
      Canvas::SetTop(k.get(), (i / kSpalten) * kHoehe);
      Wurzel->FuegeHinzu(k);
      Knoepfe.push_back(k);
    }
    Eingabe = std::make_unique<EingabeVerwaltung>(Wurzel);
    Layout();
  }
  ~Knopffeld() { Theme::SetzeStandardLieferant(nullptr); }

  void Layout() {
    LayoutManager::Aktualisiere(Wurzel.get(), kSpalten * kBreite, kKnoepfe / kSpalten * kHoehe);
  }
  void Bild() {
    Uhr.Vergehe(std::chrono::milliseconds(16));
    Eingabe->Takt(Uhr.Jetzt());
  }
  void Ueber(int i) {
    Eingabe->Verarbeite(Zeiger((i % kSpalten) * kBreite + 5, (i / kSpalten) * kHoehe + 5));
  }
};

void BM_TausendKnoepfeSchweben(benchmark::State& state) {
  Knopffeld f;
  int i = 0;
  for (int n = 0; n < 64; ++n) {  // eingeschwungen
    f.Ueber(i++ % kKnoepfe);
    f.Bild();
  }
  const std::uint64_t vorher = bench::gZuteilungen.load();
  for (auto _ : state) {
    f.Ueber(i++ % kKnoepfe);
    f.Bild();
  }
  state.counters["Zuteilungen"] =
      benchmark::Counter(double(bench::gZuteilungen.load() - vorher), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TausendKnoepfeSchweben)->Unit(benchmark::kMicrosecond);

// Dieselben Pinselwechsel je Schritt (Fläche und Text des verlassenen und des neuen Knopfs), direkt
// geschrieben.
void BM_TausendKnoepfeSetValue(benchmark::State& state) {
  Knopffeld f;
  PinselRef a, b;
  Klar::Hell()->Resources().TryGet(&Klar::Farben::FlaecheUeber, a);
  Klar::Hell()->Resources().TryGet(&Klar::Farben::Flaeche, b);
  std::vector<Ref<Border>> flaechen;
  for (auto& k : f.Knoepfe)
    flaechen.push_back(k->GetTemplateChild<Border>("PART_Flaeche"));
  int i = 0;
  for (auto _ : state) {
    flaechen[i % kKnoepfe]->SetBackground(a);
    flaechen[(i + kKnoepfe - 1) % kKnoepfe]->SetBackground(b);
    ++i;
  }
}
BENCHMARK(BM_TausendKnoepfeSetValue)->Unit(benchmark::kMicrosecond);

// Ein Bild, in dem alle 1000 Flächen und Texte gleiten: der Wechsel des Themes (nicht gemessen)
// beginnt die Übergänge, gemessen werden die Bilder danach.
void BM_TausendFlaechenGleiten(benchmark::State& state) {
  Knopffeld f;
  const Ref<Theme> themes[2] = {Klar::Hell(), Klar::Dunkel()};
  int welches = 0, bild = 0;
  std::uint64_t zuteilungen = 0;
  for (auto _ : state) {
    if (bild % 5 == 0) {
      state.PauseTiming();
      f.Wurzel->SetTheme(themes[welches ^= 1]);
      f.Bild();  // das erste Bild beginnt die Läufe
      state.ResumeTiming();
    }
    const std::uint64_t vorher = bench::gZuteilungen.load();
    f.Bild();
    zuteilungen += bench::gZuteilungen.load() - vorher;
    ++bild;
  }
  state.counters["Zuteilungen"] = benchmark::Counter(double(zuteilungen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TausendFlaechenGleiten)->Unit(benchmark::kMicrosecond);

// Ein Randring, dessen Randfarbe zwischen zwei Farben gleitet: je Bild neu gezeichnet; die Verläufe
// kommen aus dem Speicher.
void BM_KlarRandJedesBild(benchmark::State& state) {
  auto wurzel = Neu<Canvas>();
  auto rand = Neu<KlarRand>();
  rand->SetWidth(100);
  rand->SetHeight(32);
  rand->SetUnten(Klar::Pinsel(0xFF005FB8));
  wurzel->FuegeHinzu(rand);
  LayoutManager::Aktualisiere(wurzel.get(), 200, 100);
  const PinselRef farben[3] = {Klar::Pinsel(0x0F000000), Klar::Pinsel(0x29000000), Klar::Pinsel(0x72000000)};
  graphics::DrawingContext kontext;
  const auto liste = graphics::DrawingList::CreateReusable();
  int i = 0;
  const auto zeichne = [&] {
    rand->SetRand(farben[i++ % 3]);
    kontext.Open(liste);
    wurzel->Zeichne(&kontext);
    benchmark::DoNotOptimize(kontext.Close());
  };
  for (int n = 0; n < 16; ++n)
    zeichne();
  const std::uint64_t vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    zeichne();
  state.counters["Zuteilungen"] =
      benchmark::Counter(double(bench::gZuteilungen.load() - vorher), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KlarRandJedesBild);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_TausendKnoepfeSchweben", "BM_TausendKnoepfeSetValue");
  });
}
