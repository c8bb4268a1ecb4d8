// Ein Bild von 1000 Pfadformen mit je 100 Kurvenstücken auf einer Canvas, nachdem sich die
// Füllung einer Form geändert hat (Layout und Aufnahme des ganzen Baums), neben der Aufnahme
// derselben Geometrien geradewegs in einen DrawingContext. Am Ende das Verhältnis (Formen durch
// direkte Aufnahme) und ob eine unveränderte Form etwas neu gebaut hat.
//
// Gemessen (sechs abwechselnde Läufe von altem und neuem Programm auf einem Kern, je drei
// Wiederholungen, Last 9 bis 13 auf 15 Kernen; CPU-Zeit, Mediane je Lauf): vorher 99 bis 167 us
// je Bild (Minimum 99) neben 38 bis 50 us direkt, das 2,2- bis 2,6-fache; mit den gemerkten
// Zeichenständen der Visuals 55 bis 86 us (Minimum 55) neben 38 bis 60 us, das 1,4- bis 1,5-fache
// (Minima 55 zu 38). Neu gebaut wird bei unveränderten Formen nichts. Was bleibt, ist je Form der
// Besuch selbst: die Schreibrichtung (eine geerbte Eigenschaft) wird bei jedem Besuch gelesen,
// dazu das Kopieren des Befehls aus der eigenen Aufnahme.
//
// Mit der gemerkten Schreibrichtung der Elemente (der Besuch fragt ein Byte statt der geerbten
// Eigenschaft) und ohne den optionalen Grenzenspeicher, den jeder Besuch anlegte (sechs
// abwechselnde Läufe von altem und neuem Programm auf einem Kern, je fünf Wiederholungen, Last 27
// bis 28 auf 15 Kernen; CPU-Zeit, Mediane je Lauf): vorher 53 bis 59 us je Bild (Median 56) neben
// 36 bis 64 us direkt, Median der Verhältnisse 1,41; jetzt 43 bis 57 us (Median 46) neben 36 bis
// 63 us, Median der Verhältnisse 1,16 (1,09 bis 1,23 in den vier ungestörten Läufen). Was bleibt:
// je Form die Kopie des Befehls aus der eigenen Aufnahme (sechs geteilte Zeiger) und die Befehle
// PushTransform und Pop um sie, die die direkte Aufnahme nicht hat.
//
// Seit die wiederverwendete Liste an Ort und Stelle neu beschrieben wird und bis aufs Bit gleiche
// Befehle stehen bleiben (kein Verweiszähler wird beim Öffnen gelöst und beim Kopieren wieder
// gezählt; sechs abwechselnde Läufe von altem und neuem Programm auf einem Kern, je fünf
// Wiederholungen, Last 14 bis 25 auf 15 Kernen; CPU-Zeit, Mediane je Lauf): vorher 44 bis 48 us
// je Bild (Median 45) neben 35 bis 39 us direkt, Median der Verhältnisse 1,25 (1,16 bis 1,29);
// jetzt 33 bis 42 us (Median 35) neben 34 bis 37 us, Median der Verhältnisse 1,01 (0,98 bis
// 1,12). Die direkte Aufnahme gewinnt mit (sie löst beim Öffnen auch nichts mehr). Was bleibt: das
// Lesen der Befehle aus den eigenen Aufnahmen (je Form ein Fehlgriff in den Zwischenspeicher) und
// der Besuch selbst.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Zeitsammler.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/shapes/Shape.h"

namespace velmor::ui {
namespace {

constexpr int kFormen = 1000;
constexpr int kStuecke = 100;

std::vector<std::shared_ptr<graphics::PathGeometry>> Geometrien() {
  std::vector<std::shared_ptr<graphics::PathGeometry>> g;
  for (int i = 0; i < kFormen; ++i) {
    graphics::PathBuilder b;
    const double x0 = (i % 40) * 25.0, y0 = (i / 40) * 25.0;
    b.MoveTo(x0, y0);
    for (int k = 0; k < kStuecke; ++k) {
      const double w = k * 0.0628;
      b.CubicTo(x0 + 10 * std::cos(w), y0 + 10 * std::sin(w), x0 + 12 * std::cos(w + 0.02),
                y0 + 12 * std::sin(w + 0.02), x0 + 11 * std::cos(w + 0.05), y0 + 11 * std::sin(w + 0.05));
    }
    b.Close();
    g.push_back(b.Build(graphics::FillRule::Nonzero));
  }
  return g;
}

std::shared_ptr<graphics::Brush> Farbe(std::uint8_t r) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, 40, 90});
}

void BM_Formen(benchmark::State& state) {
  const auto geometrien = Geometrien();
  auto leinwand = Neu<Canvas>();
  std::vector<Ref<Path>> formen;
  const auto kontur = Farbe(10);
  for (const auto& g : geometrien) {
    auto p = Neu<Path>();
    p->SetData(g);
    p->SetFill(Farbe(200));
    p->SetStroke(kontur);
    leinwand->FuegeHinzu(p);
    formen.push_back(p);
  }
  graphics::DrawingContext kontext;
  const auto liste = graphics::DrawingList::CreateReusable();
  LayoutManager::Aktualisiere(leinwand.get(), 1000, 1000);
  kontext.Open(liste);
  leinwand->Zeichne(&kontext);
  (void)kontext.Close();
  const Shape::Zaehler vorher = formen[1]->Bauzaehler();
  std::uint8_t r = 0;
  for (auto _ : state) {
    formen[0]->SetFill(Farbe(++r));
    LayoutManager::Aktualisiere(leinwand.get(), 1000, 1000);
    kontext.Open(liste);
    leinwand->Zeichne(&kontext);
    benchmark::DoNotOptimize(kontext.Close());
  }
  const Shape::Zaehler nachher = formen[1]->Bauzaehler();
  state.counters["neu_gebaut"] = double(nachher.Geometrien - vorher.Geometrien + nachher.Stifte -
                                        vorher.Stifte + nachher.Gerenderte - vorher.Gerenderte);
}
BENCHMARK(BM_Formen)->Unit(benchmark::kMicrosecond);

void BM_Formen_Direkt(benchmark::State& state) {
  const auto geometrien = Geometrien();
  const auto kontur = std::make_shared<graphics::Pen>(Farbe(10), 1.0);
  std::vector<std::shared_ptr<graphics::Brush>> fuellungen(geometrien.size(), Farbe(200));
  graphics::DrawingContext kontext;
  const auto liste = graphics::DrawingList::CreateReusable();
  std::uint8_t r = 0;
  for (auto _ : state) {
    fuellungen[0] = Farbe(++r);
    kontext.Open(liste);
    for (std::size_t i = 0; i < geometrien.size(); ++i)
      kontext.DrawGeometry(fuellungen[i], kontur, geometrien[i]);
    benchmark::DoNotOptimize(kontext.Close());
  }
}
BENCHMARK(BM_Formen_Direkt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_Formen", "BM_Formen_Direkt");
  });
}
