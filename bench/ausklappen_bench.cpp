// Das Hereinfahren eines ausgeblendeten Werkzeugfensters bei 1920 × 1080: 60 Bilder über den
// Bildtakt der Eingabeverwaltung, so dicht, dass jedes in die 150 ms des Hereinfahrens fällt, je Bild
// das Layout des ganzen Bereichs. Das Fenster zeigt den
// Text von /usr/include/stdio.h. Daneben dieselben 60 Durchgänge mit stehender Ebene (nur die
// Anordnung der Ebene verworfen). Ziel: je Bild nur Anordnen, kein Messen des Inhalts und keine
// Zuteilung. Gezählt je Bild: Zuteilungen, Messungen und Anordnungen des Inhalts.

#include <benchmark/benchmark.h>

#include "bench/Zuteilungen.h"

#include <fstream>
#include <iterator>
#include <string>

#include "ui/controls/docking/DockEbenen.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/theme/Klar.h"

namespace velmor::ui {
namespace {

constexpr int kBilder = 60;
// 60 Bilder im Wechsel 2 und 3 ms auseinander: 150 ms.
std::int64_t Bildabstand(int i) {
  return (i & 1) ? 3 : 2;
}

std::int64_t gMessungen = 0;
std::int64_t gAnordnungen = 0;

// Der Rahmen um den Text des Fensters zählt, wie oft das Layout ihn erreicht.
class Zaehlrahmen : public Border {
  VELMOR_TYP()
 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override {
    ++gMessungen;
    return Border::MeasureOverride(breite, hoehe);
  }
  graphics::Size ArrangeOverride(double breite, double hoehe) override {
    ++gAnordnungen;
    return Border::ArrangeOverride(breite, hoehe);
  }
};
const Typ& Zaehlrahmen::KlassenTyp() {
  static const Typ typ("Zaehlrahmen", &Border::KlassenTyp());
  return typ;
}

std::string Quelltext() {
  std::ifstream datei("/usr/include/stdio.h");
  std::string text((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
  if (text.empty())
    text = "stdio.h fehlt";
  return text;
}

struct Bereich {
  Ref<DockManager> M;
  std::unique_ptr<EingabeVerwaltung> E;
  Ref<DockPane> Pane;
  std::int64_t Zeit = 1000;

  Bereich() {
    Klar::SetzeAlsStandard();
    M = Neu<DockManager>();
    E = std::make_unique<EingabeVerwaltung>(M);
    auto dok = Neu<DockDocument>();
    dok->SetTitle("main.cpp");
    M->Show(dok);
    Pane = Neu<DockPane>();
    Pane->SetTitle("stdio.h");
    auto text = Neu<TextBlock>();
    text->SetValue(TextBlock::TextProperty, Quelltext(), Vorrang::Lokal);
    auto rahmen = Neu<Zaehlrahmen>();
    rahmen->SetChild(text);
    Pane->SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(rahmen), Vorrang::Lokal);
    M->Show(Pane, Dock::Left);
    Layout();
    M->AutoHide(*Pane->Gruppe());
    Layout();
    M->FahreAus(*Pane);
    // Das erste Hereinfahren misst den Inhalt; danach zählt nur, was je Bild geschieht.
    Bilder();
  }
  void Layout() { LayoutManager::Aktualisiere(M.get(), 1920, 1080); }
  void Bilder() {
    for (int i = 0; i <= kBilder; ++i) {
      E->Takt(Zeit);
      Zeit += Bildabstand(i);
      Layout();
    }
  }
};

template <class Schritt>
void Zaehle(benchmark::State& state, Schritt schritt) {
  // Dass der Inhalt wirklich im Layout steht: beim Aufbau gemessen und angeordnet.
  state.counters["AufbauMessungen"] = double(gMessungen);
  state.counters["AufbauAnordnungen"] = double(gAnordnungen);
  const std::uint64_t z0 = bench::gZuteilungen.load();
  const std::int64_t m0 = gMessungen, a0 = gAnordnungen;
  for (auto _ : state)
    schritt();
  const double bilder = double(state.iterations()) * kBilder;
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - z0) / bilder;
  state.counters["Messungen"] = double(gMessungen - m0) / bilder;
  state.counters["Anordnungen"] = double(gAnordnungen - a0) / bilder;
}

void BM_Hereinfahren60Bilder(benchmark::State& state) {
  gMessungen = gAnordnungen = 0;
  Bereich b;
  const Ref<DockManager::DockAusklappEbene> ebene = b.M->Ausklappebene();
  Zaehle(state, [&] {
    ebene->FahreHeraus();
    for (int i = 0; i < kBilder; ++i) {
      b.E->Takt(b.Zeit);
      b.Zeit += Bildabstand(i);
      b.Layout();
    }
    benchmark::DoNotOptimize(ebene->Fortschritt());
  });
}
BENCHMARK(BM_Hereinfahren60Bilder)->Unit(benchmark::kMicrosecond);

void BM_Stehend60Anordnungen(benchmark::State& state) {
  gMessungen = gAnordnungen = 0;
  Bereich b;
  const Ref<DockManager::DockAusklappEbene> ebene = b.M->Ausklappebene();
  Zaehle(state, [&] {
    for (int i = 0; i < kBilder; ++i) {
      ebene->InvalidateArrange();
      b.Layout();
    }
    benchmark::DoNotOptimize(ebene->Fortschritt());
  });
}
BENCHMARK(BM_Stehend60Anordnungen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
