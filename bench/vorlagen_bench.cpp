// Vorlagen unter Last: 1000 Steuerelemente bekommen ihre Vorlage (zehn Elemente, fünf Bindungen
// je Steuerelement), dann ändert sich an allen eine Quelle, an der die fünf Bindungen hängen.
// Verglichen mit denselben Elementen, direkt gebaut, und denselben Werten, direkt geschrieben
// (Ziel: höchstens doppelt so lang).

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/Zeitsammler.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {
namespace {

// Measures what templates cost by timing each template path beside a hand-written twin. Both sides
// of a pair start from the same controls and end with the same element shape and the same five
// property values, derived from the control's padding by shared helper functions, so the ratio
// shows the binding machinery alone. One pair covers the first build, the other a change of the
// padding after everything stands. A change to the template's bindings has to be repeated in the
// direct writer, otherwise the two sides no longer do equal work.
constexpr int kSteuerelemente = 1000;

// Wurzel, drei Kinder, je zwei Enkel: zehn Elemente.
struct Elemente {
  std::array<Ref<FrameworkElement>, 10> e;
  Elemente() {
    for (auto& x : e)
      x = Neu<FrameworkElement>();
    // Child k sits at index 1 + k and its grandchildren at 4 + 2k and 5 + 2k: k = 0 joins 1 with 4
    // and 5, k = 2 joins 3 with 8 and 9, so each index from 1 to 9 gets exactly one parent.
    for (int k = 0; k < 3; ++k) {
      e[0]->AddVisualChild(e[1 + k]);
      e[1 + k]->AddVisualChild(e[4 + 2 * k]);
      e[1 + k]->AddVisualChild(e[5 + 2 * k]);
    }
  }
};

double Breite(const Thickness& p) {
  return p.Left + 10;
}
double Hoehe(const Thickness& p) {
  return p.Top + 5;
}
Visibility Sicht(const Thickness& p) {
  // The benchmarks pass a Left of 1 or 2, so this yields Visible each time; the comparison is
  // still evaluated.
  return p.Left > 100 ? Visibility::Collapsed : Visibility::Visible;
}
double Deckkraft(const Thickness& p) {
  return p.Right / 100;
}

const ControlTemplateRef& Vorlage() {
  // The template object is created once and shared by the controls, while the lambda builds a
  // fresh tree for each control it is applied to.
  static const ControlTemplateRef v = ControlTemplate::Fuer<Control>([](Control&, VorlagenKontext& k) {
    Elemente b;
    const auto* p = Control::PaddingProperty;
    k.Binde(b.e[0], FrameworkElement::MarginProperty, p);
    k.Binde<double>(
        b.e[2], FrameworkElement::WidthProperty, [](Control& c) { return Breite(c.Padding()); }, nullptr, p);
    k.Binde<double>(
        b.e[4], FrameworkElement::HeightProperty, [](Control& c) { return Hoehe(c.Padding()); }, nullptr, p);
    k.Binde<Visibility>(
        b.e[6], Visual::VisibilityProperty, [](Control& c) { return Sicht(c.Padding()); }, nullptr, p);
    k.Binde<double>(
        b.e[9], Visual::OpacityProperty, [](Control& c) { return Deckkraft(c.Padding()); }, nullptr, p);
    // Only the root is handed back; the local handles to the other nine end here, and those
    // elements are reached through the root from then on.
    return b.e[0];
  });
  return v;
}

// Writes to the same indices and properties as the template's bindings. A padding with Left 1, Top
// 2 and Right 3 gives width 11, height 7, Visible and opacity 0.03.
void Schreibe(Elemente& b, const Thickness& p) {
  b.e[0]->SetValue(FrameworkElement::MarginProperty, p);
  b.e[2]->SetValue(FrameworkElement::WidthProperty, Breite(p));
  b.e[4]->SetValue(FrameworkElement::HeightProperty, Hoehe(p));
  b.e[6]->SetValue(Visual::VisibilityProperty, Sicht(p));
  b.e[9]->SetValue(Visual::OpacityProperty, Deckkraft(p));
}

std::vector<Ref<Control>> Steuerelemente(bool mitVorlage) {
  std::vector<Ref<Control>> cs;
  cs.reserve(kSteuerelemente);
  for (int i = 0; i < kSteuerelemente; ++i) {
    auto c = Neu<Control>();
    c->SetPadding(Thickness(1, 2, 3, 4));
    if (mitVorlage)
      c->SetTemplate(Vorlage());
    cs.push_back(std::move(c));
  }
  return cs;
}

void BM_VorlagenAnwenden(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto cs = Steuerelemente(true);
    state.ResumeTiming();
    for (const auto& c : cs)
      c->ApplyTemplate();
    benchmark::DoNotOptimize(cs.back()->TemplateWurzel().get());
    state.PauseTiming();
    // Cleared while the clock is stopped; left to the end of the scope, the destruction of the
    // trees would fall into the measured time.
    cs.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VorlagenAnwenden)->Unit(benchmark::kMillisecond);

// Der Vergleich: dieselben zehn Elemente je Steuerelement gebaut und angehängt, dieselben fünf
// Werte direkt geschrieben.
void BM_DirektBauen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto cs = Steuerelemente(false);
    std::vector<Elemente> baeume;
    // Room for all trees up front keeps emplace_back from reallocating inside the timed part.
    baeume.reserve(kSteuerelemente);
    state.ResumeTiming();
    for (const auto& c : cs) {
      Elemente& b = baeume.emplace_back();
      Schreibe(b, c->Padding());
      c->AddVisualChild(b.e[0]);
    }
    benchmark::DoNotOptimize(baeume.back().e[0].get());
    state.PauseTiming();
    baeume.clear();
    cs.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DirektBauen)->Unit(benchmark::kMillisecond);

void BM_QuelleAendern(benchmark::State& state) {
  auto cs = Steuerelemente(true);
  for (const auto& c : cs)
    c->ApplyTemplate();
  double x = 0;
  for (auto _ : state) {
    // Alternates between 1 and 2, so from the second round on each write differs from the value
    // before. Only Left moves: margin and width get new values, while the other three come out the
    // same.
    x = x == 1 ? 2 : 1;
    for (const auto& c : cs)
      c->SetPadding(Thickness(x, 2, 3, 4));
  }
  benchmark::DoNotOptimize(cs.back()->TemplateWurzel()->Margin());
}
BENCHMARK(BM_QuelleAendern)->Unit(benchmark::kMillisecond);

// Der Vergleich: dieselbe Änderung am Steuerelement, die fünf Werte direkt geschrieben.
void BM_DirektSchreiben(benchmark::State& state) {
  auto cs = Steuerelemente(false);
  std::vector<Elemente> baeume(kSteuerelemente);
  // The trees are attached once before the loop, so that only property writes are timed.
  for (std::size_t i = 0; i < cs.size(); ++i)
    cs[i]->AddVisualChild(baeume[i].e[0]);
  double x = 0;
  for (auto _ : state) {
    x = x == 1 ? 2 : 1;
    for (std::size_t i = 0; i < cs.size(); ++i) {
      const Thickness p(x, 2, 3, 4);
      cs[i]->SetPadding(p);
      Schreibe(baeume[i], p);
    }
  }
  benchmark::DoNotOptimize(baeume.back().e[0]->Margin());
}
BENCHMARK(BM_DirektSchreiben)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    // The names are looked up as text and must match the registered benchmark functions.
    s.Verhaeltnis("BM_VorlagenAnwenden", "BM_DirektBauen");
    s.Verhaeltnis("BM_QuelleAendern", "BM_DirektSchreiben");
  });
}
