// Verweisflächen unter Last: ein umbrochener Textblock aus 100 000 Zeichen (Wörter aus
// wamerican, DejaVu Sans) mit 1000 Verweisen.
// - Anordnen bei neuer Breite (Layout und Neubau der Flächen) neben dem Layout allein (derselbe
//   Text ohne Verweise) im selben Lauf; Ziel: höchstens 1,5-mal so lang (Zähler „Verhaeltnis“).
// - Anordnen bei derselben Grösse; Ziel: nichts angelegt und keine Fläche berührt.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Zuteilungen.h"
#include "ui/controls/text/Hyperlink.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/tests/Schriften.h"

namespace velmor::ui {
namespace {

constexpr std::size_t kZeichen = 100000;
constexpr int kVerweise = 1000;

std::vector<std::string> Woerter() {
  std::vector<std::string> v;
  std::ifstream ein("/usr/share/dict/american-english");
  std::string zeile;
  while (std::getline(ein, zeile) && v.size() < 20000)
    if (!zeile.empty() && zeile.find('\'') == std::string::npos)
      v.push_back(zeile);
  if (v.empty())
    v.push_back("wort");
  return v;
}

// Der Block: Läufe aus Wörtern, jedes n-te Stück ein Verweis (oder ein schlichter Lauf).
Ref<TextBlock> Block(bool mitVerweisen) {
  static const std::vector<std::string> woerter = Woerter();
  auto block = Neu<TextBlock>();
  TextElement::SetSchriftbibliothek(*block, test::Testbibliothek());
  TextElement::SetFontFamily(*block, "DejaVu Sans");
  TextElement::SetFontSize(*block, 14);
  block->SetTextWrapping(TextWrapping::Wrap);
  const std::size_t stueck = kZeichen / (2 * kVerweise);
  std::size_t w = 0;
  for (int i = 0; i < 2 * kVerweise; ++i) {
    std::string text;
    while (text.size() < stueck)
      text += woerter[w++ % woerter.size()] + " ";
    if (mitVerweisen && i % 2 == 1) {
      auto v = Neu<Hyperlink>();
      v->Inlines().Add(Neu<Run>(text));
      block->Inlines().Add(v);
    } else {
      block->Inlines().Add(Neu<Run>(text));
    }
  }
  return block;
}

// Eine Breite im Wechsel, damit jedes Anordnen neu setzt; gibt die Sekunden.
double Anordne(TextBlock& block, double& breite) {
  const auto start = std::chrono::steady_clock::now();
  breite = breite == 600 ? 601 : 600;
  block.Measure(breite, INFINITY);
  block.Arrange(0, 0, breite, block.Bedarf().Height);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Gemessen wird der Block mit Verweisen; das Layout allein läuft in denselben Schritten ausserhalb
// der Zeit, das Verhältnis steht als Zähler.
void BM_AnordnenNeueBreite(benchmark::State& state) {
  auto mit = Block(true), ohne = Block(false);
  double breiteMit = 600, breiteOhne = 600, zeitMit = 0, zeitOhne = 0;
  for (auto _ : state) {
    zeitMit += Anordne(*mit, breiteMit);
    state.PauseTiming();
    zeitOhne += Anordne(*ohne, breiteOhne);
    state.ResumeTiming();
  }
  state.counters["Verhaeltnis"] = zeitOhne > 0 ? zeitMit / zeitOhne : 0;
  if (mit->Verweisflaechen().size() != static_cast<std::size_t>(kVerweise))
    state.SkipWithError("nicht jeder Verweis hat eine Fläche");
}
BENCHMARK(BM_AnordnenNeueBreite)->Unit(benchmark::kMillisecond);

void BM_AnordnenGleicheGroesse(benchmark::State& state) {
  auto block = Block(true);
  block->Measure(600, INFINITY);
  block->Arrange(0, 0, 600, block->Bedarf().Height);
  const double hoehe = block->Bedarf().Height;
  const std::int64_t bauten = block->Verweisbauten();
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state) {
    block->InvalidateArrange();
    block->Arrange(0, 0, 600, hoehe);
  }
  const auto zuteilungen = bench::gZuteilungen.load() - vorher;
  state.counters["Zuteilungen"] = static_cast<double>(zuteilungen);
  if (block->Verweisbauten() != bauten)
    state.SkipWithError("gleiche Grösse hat die Flächen neu gebaut");
}
BENCHMARK(BM_AnordnenGleicheGroesse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::ui
