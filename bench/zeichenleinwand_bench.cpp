// Die Zeichenleinwand der Zeichenansicht: eine Zeichnung mit 10 000 Grundformen je Bild (gefüllte
// und umrissene Rechtecke, Ellipsen, Linien, alle zehn ein Wechsel des Füllpinsels) über die
// Leinwand, neben denselben Befehlen direkt in einen Zeichenkontext. Beide nehmen in dieselbe Art
// wiederverwendbarer Liste auf. Ziel: höchstens 1,1-mal so lang, keine Zuteilung je Grundform.

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"
#include "bench/Zuteilungen.h"

#include <memory>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "graphics/Pen.h"
#include "ui/controls/basic/GraphicsView.h"

namespace velmor::ui {
namespace {

constexpr int kFormen = 10000;

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

const PinselRef kRot = Voll(200, 40, 40), kBlau = Voll(30, 90, 200), kStrich = Voll(20, 20, 20);

// Die Lage der i-ten Form in einem Feld 1000 × 1000.
struct Lage {
  double x, y;
};
Lage Stelle(int i) {
  return {double(i % 100) * 10, double(i / 100) * 10};
}

struct Formen : IDrawable {
  void Zeichne(Zeichenleinwand& l, const graphics::Rect&) override {
    l.SetzeStrich(kStrich);
    l.SetzeStrichbreite(1.5);
    for (int i = 0; i < kFormen; ++i) {
      const auto [x, y] = Stelle(i);
      if (i % 10 == 0)
        l.SetzeFuellung(i % 20 == 0 ? kRot : kBlau);
      switch (i % 4) {
        case 0:
          l.FuelleRechteck(x, y, 8, 8);
          break;
        case 1:
          l.ZeichneRechteck(x, y, 8, 8);
          break;
        case 2:
          l.FuelleEllipse(x, y, 8, 8);
          break;
        default:
          l.ZeichneLinie(x, y, x + 8, y + 8);
      }
    }
  }
};

// Dieselben Befehle ohne Leinwand.
void Direkt(graphics::DrawingContext& k, const std::shared_ptr<graphics::Pen>& stift) {
  PinselRef fuellung;
  for (int i = 0; i < kFormen; ++i) {
    const auto [x, y] = Stelle(i);
    if (i % 10 == 0)
      fuellung = i % 20 == 0 ? kRot : kBlau;
    switch (i % 4) {
      case 0:
        k.DrawRectangle(fuellung, nullptr, {x, y, 8, 8});
        break;
      case 1:
        k.DrawRectangle(nullptr, stift, {x, y, 8, 8});
        break;
      case 2:
        k.DrawEllipse(fuellung, nullptr, x + 4, y + 4, 4, 4);
        break;
      default:
        k.DrawLine(stift, x, y, x + 8, y + 8);
    }
  }
}

void BM_UeberDieLeinwand(benchmark::State& state) {
  auto ansicht = Neu<GraphicsView>();
  Formen formen;
  graphics::DrawingContext k;
  const auto liste = graphics::DrawingList::CreateReusable();
  const auto bild = [&] {
    k.Open(liste);
    Zeichenleinwand l(*ansicht, k);
    formen.Zeichne(l, {0, 0, 1000, 1000});
    l.Abwickeln();
    benchmark::DoNotOptimize(k.Close());
  };
  bild();
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    bild();
  state.counters["ZuteilungenJeForm"] =
      double(bench::gZuteilungen.load() - vorher) / double(state.iterations()) / kFormen;
}
BENCHMARK(BM_UeberDieLeinwand)->Unit(benchmark::kMicrosecond);

void BM_DirektInDenKontext(benchmark::State& state) {
  graphics::DrawingContext k;
  const auto liste = graphics::DrawingList::CreateReusable();
  const auto bild = [&] {
    k.Open(liste);
    // Auch die Leinwand legt ihren Stift einmal je Bild an.
    Direkt(k, std::make_shared<graphics::Pen>(kStrich, 1.5));
    benchmark::DoNotOptimize(k.Close());
  };
  bild();
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state)
    bild();
  state.counters["ZuteilungenJeForm"] =
      double(bench::gZuteilungen.load() - vorher) / double(state.iterations()) / kFormen;
}
BENCHMARK(BM_DirektInDenKontext)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_UeberDieLeinwand", "BM_DirektInDenKontext");
  });
}
