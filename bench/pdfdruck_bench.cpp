// PdfDruck eines Auftrags von 100 A4-Seiten mit Text (je 40 Zeilen aus den Wörtern der GPL-3 aus
// base-files in der Schrift der Textanzeige) und Formen (Flächen, Kreise), neben dem PDF-Schreiber
// allein auf denselben, vorab aufgenommenen Zeichenlisten. Der Auftrag baut jede Seite neu (wie ein
// Auftrag, der seine Seiten erst beim Drucken erzeugt); das Bauen der Elemente wird eigens gemessen
// und gehört nicht zum Setzen und Aufnehmen. Ziel: Setzen und Aufnehmen kosten höchstens die Hälfte
// des Schreibers, also (PdfDruck − Seiten bauen) / Schreiber ≤ 1,5.
//
// Stand (Release, je Runde der ruhigste Kern, 4 Runden abwechselnd mit dem vorigen Stand, je 8
// Wiederholungen zu 0,3 s, Last 17 bis 19 auf 15 Kernen): mit gemerktem KannZeichnen, Fächern und
// Kette im Formungsspeicher, Grenzen ohne Halten des Umrisses und den ASCII-Wegen von Umbruch und
// Graphemen kostet das Setzen und Aufnehmen der 100 neuen Seiten 108,5 → 87,3 ms (Mediane, ohne
// das Bauen von 7,0 ms); das Verhältnis sinkt von 1,46–1,50 auf 1,38–1,45 je Runde (Minima der
// Wiederholungen; über alle Runden 1,49 → 1,40). Knapp zwei Fünftel des Übrigen sind das Formen (GSUB,
// GPOS, Coverage-Suche), das jede Zeile des Auftrags neu braucht, denn keine gleicht einer anderen.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench/Gpl3Woerter.h"
#include "bench/Zeitsammler.h"
#include "documents/PdfSchreiber.h"
#include "graphics/Brush.h"
#include "ui/controls/pages/PdfDruck.h"
#include "ui/controls/pages/Seitenraster.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/shapes/Shape.h"

namespace velmor::ui {
namespace {

constexpr std::int32_t kSeiten = 100;

class Bericht final : public Druckauftrag {
 public:
  // Mit Behalten gibt der Auftrag jede Seite einmal gebaut immer wieder (gesetzt und gezeichnet
  // bleibt sie dann zwischengespeichert): so misst der Druck nur noch Aufnehmen und Schreiben.
  bool Behalten = false;
  mutable std::vector<std::shared_ptr<UIElement>> behalten;
  std::string Titel() const override { return "Bericht"; }
  std::int32_t Seitenzahl() const override { return kSeiten; }
  Seiteneinrichtung Einrichtung() const override { return {}; }
  void SetzeEinrichtung(const Seiteneinrichtung&) override {}
  std::shared_ptr<UIElement> Seite(std::int32_t index) const override {
    if (Behalten) {
      behalten.resize(kSeiten);
      auto& seite = behalten[static_cast<std::size_t>(index)];
      if (!seite)
        seite = Baue(index);
      return seite;
    }
    return Baue(index);
  }

  static std::shared_ptr<UIElement> Baue(std::int32_t index) {
    const auto& woerter = bench::Gpl3Woerter();
    std::size_t w = static_cast<std::size_t>(index) * 400;
    auto blatt = Neu<Border>();
    blatt->SetPadding(Thickness{48, 48, 48, 48});
    auto stapel = Neu<StackPanel>();
    auto band = Neu<Border>();
    band->SetHeight(40);
    band->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 220, 230, 250}));
    stapel->FuegeHinzu(band);
    for (int z = 0; z < 40; ++z) {
      std::string text;
      for (int i = 0; i < 10; ++i)
        text += woerter[w++ % woerter.size()] + " ";
      auto zeile = Neu<TextBlock>();
      zeile->SetText(text);
      TextElement::SetFontSize(*zeile, 13);
      stapel->FuegeHinzu(zeile);
    }
    for (int k = 0; k < 3; ++k) {
      auto kreis = Neu<Ellipse>();
      kreis->SetWidth(60);
      kreis->SetHeight(60);
      kreis->SetHorizontalAlignment(HorizontalAlignment::Left);
      kreis->SetFill(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 230, 120, 20}));
      kreis->SetStroke(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 0}));
      kreis->SetStrokeThickness(2);
      stapel->FuegeHinzu(kreis);
    }
    blatt->SetChild(stapel);
    return blatt;
  }
};

void BM_PdfDruck(benchmark::State& state) {
  Textanzeige::TrageEin();
  Bericht auftrag;
  // Wie in einem Fenster, das schon Text zeigt: eine Seite hält die Schriften geladen, die sonst
  // mit dem letzten Element jedes Durchgangs aus den Zwischenspeichern fielen.
  const auto warm = Seitenraster::Zeichne(&auftrag, 0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream aus;
    PdfDruck::Schreibe(&auftrag, &aus, {});
    bytes = aus.str().size();
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PdfDruck)->Unit(benchmark::kMillisecond);

void BM_PdfDruckBehalteneSeiten(benchmark::State& state) {
  Textanzeige::TrageEin();
  Bericht auftrag;
  auftrag.Behalten = true;
  for (auto _ : state) {
    std::ostringstream aus;
    PdfDruck::Schreibe(&auftrag, &aus, {});
    benchmark::DoNotOptimize(aus.str().size());
  }
}
BENCHMARK(BM_PdfDruckBehalteneSeiten)->Unit(benchmark::kMillisecond);

// Nur Setzen und Aufnehmen behaltener Seiten, ohne Schreiber.
void BM_AufnahmeBehaltenerSeiten(benchmark::State& state) {
  Textanzeige::TrageEin();
  Bericht auftrag;
  auftrag.Behalten = true;
  for (auto _ : state)
    for (std::int32_t i = 0; i < kSeiten; ++i)
      benchmark::DoNotOptimize(Seitenraster::Zeichne(&auftrag, i).get());
}
BENCHMARK(BM_AufnahmeBehaltenerSeiten)->Unit(benchmark::kMillisecond);

// Setzen und Aufnehmen neuer Seiten (samt Bauen), ohne Schreiber.
void BM_AufnahmeNeuerSeiten(benchmark::State& state) {
  Textanzeige::TrageEin();
  Bericht auftrag;
  const auto warm = Seitenraster::Zeichne(&auftrag, 0);
  for (auto _ : state)
    for (std::int32_t i = 0; i < kSeiten; ++i)
      benchmark::DoNotOptimize(Seitenraster::Zeichne(&auftrag, i).get());
}
BENCHMARK(BM_AufnahmeNeuerSeiten)->Unit(benchmark::kMillisecond);

void BM_SeitenBauen(benchmark::State& state) {
  Textanzeige::TrageEin();
  Bericht auftrag;
  for (auto _ : state)
    for (std::int32_t i = 0; i < kSeiten; ++i)
      benchmark::DoNotOptimize(auftrag.Seite(i).get());
}
BENCHMARK(BM_SeitenBauen)->Unit(benchmark::kMillisecond);

void BM_NurSchreiber(benchmark::State& state) {
  Textanzeige::TrageEin();
  Bericht auftrag;
  std::vector<std::shared_ptr<graphics::DrawingList>> listen;
  for (std::int32_t i = 0; i < kSeiten; ++i)
    listen.push_back(Seitenraster::Zeichne(&auftrag, i));
  const graphics::Size punkte = auftrag.SeitengroesseInPunkten();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream aus;
    documents::PdfSchreiber w(&aus, auftrag.Titel());
    for (const auto& l : listen)
      w.FuegeVektorSeiteHinzu(l.get(), punkte.Width, punkte.Height);
    w.Schliesse();
    bytes = aus.str().size();
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_NurSchreiber)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_PdfDruck", "BM_NurSchreiber");
    s.Verhaeltnis("BM_SeitenBauen", "BM_NurSchreiber");
    s.Verhaeltnis("BM_PdfDruckBehalteneSeiten", "BM_NurSchreiber");
  });
}
