// Die Panels unter Last: Messen und Anordnen eines Grid von 100 × 100 Zellen mit 10000 Kindern
// (nur Sterne, dann gemischt Auto und Stern), eines StackPanel und eines WrapPanel mit 100000
// Kindern, eines UniformGrid mit 10000, eines DockPanel mit 1000 und eines TableLayoutPanel von
// 100 × 100 automatisch platzierten Zellen mit Spalten und Zeilen nach Inhalt. Jeder Durchgang wechselt die
// Breite, so dass jedes Kind neu gemessen und angeordnet wird. Der Vergleich je Panel: eine blosse
// Schleife, die dieselben Kinder mit vorher aufgezeichneten Grössen misst und an vorher
// aufgezeichnete Rechtecke legt (die Kosten des Elementbaums selbst). Ziel: jedes Panel innerhalb
// von 1,5 × dieser Schleife; ein zweiter Durchgang ohne Änderung misst kein Kind
// (Zähler Kindmessungen2).

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/FlexLayout.h"
#include "ui/layout/Grid.h"
#include "ui/layout/RelativePanel.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/TableLayoutPanel.h"
#include "ui/layout/UniformGrid.h"
#include "ui/layout/WrapPanel.h"
#include "ui/layout/tests/Panelprobe.h"
#include "ui/layout/tests/Relativprobe.h"

namespace velmor::ui {
namespace {

using test::Blatt;

constexpr double kHoehe = 800;

// Misst und legt seine Kinder genau so, wie ein Panel es vorher getan hat.
class Vorgabe : public FrameworkElement {
  VELMOR_TYP()
 public:
  std::vector<graphics::Size> Platz[2];
  std::vector<graphics::Rect> Lage[2];
  int Welche = 0;

 protected:
  graphics::Size MeasureOverride(double b, double h) override {
    Standgriff griff(*this);
    const auto& platz = Platz[Welche];
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
      static_cast<UIElement*>(griff.Kind(i))->Measure(platz[i].Width, platz[i].Height);
    return {b, h};
  }
  graphics::Size ArrangeOverride(double b, double h) override {
    Standgriff griff(*this);
    const auto& lage = Lage[Welche];
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
      static_cast<UIElement*>(griff.Kind(i))->Arrange(lage[i].X, lage[i].Y, lage[i].Width, lage[i].Height);
    return {b, h};
  }
};
const Typ& Vorgabe::KlassenTyp() {
  static const Typ typ("Vorgabe", &FrameworkElement::KlassenTyp());
  return typ;
}

struct Fall {
  Ref<Panel> panel;
  Ref<Vorgabe> vorgabe = Neu<Vorgabe>();
  std::vector<Ref<Blatt>> kinder, vorgabeKinder;
};

Ref<Blatt> Kind(Fall& f, double breite, double hoehe) {
  auto k = test::NeuesBlatt(*f.panel, breite, hoehe);
  f.kinder.push_back(k);
  auto v = Neu<Blatt>();
  v->Wunsch = k->Wunsch;
  f.vorgabe->AddVisualChild(v);
  f.vorgabeKinder.push_back(v);
  return k;
}

// Zeichnet für beide Breiten auf, womit das Panel jedes Kind misst und wohin es es legt.
void Zeichne(Fall& f) {
  for (int w = 0; w < 2; ++w) {
    LayoutManager::Aktualisiere(f.panel.get(), 1000 + w, kHoehe);
    for (const auto& k : f.kinder) {
      f.vorgabe->Platz[w].push_back(k->GemessenMit);
      f.vorgabe->Lage[w].push_back(k->Endlage());
    }
  }
}

// RelativePanel und FlexLayout mit je 10000 Kindern, Ziel innerhalb von 2 × der Schleife: eine
// Kette (jedes Kind rechts vom vorigen, jedes achte darunter), ein zufälliges Netz ohne Kreis (jedes
// Kind bezieht sich auf bis zu drei frühere, dazu Panelkanten) und ein umbrechendes FlexLayout mit
// wachsenden Kindern, Order in Gruppen und gemischter Ausrichtung. Die Zwillinge der Schleife tragen
// dieselben angehängten Eigenschaften (dort wirkungslos): jedes Lesen einer Eigenschaft im
// Elementbaum durchsucht die Speicher des Kinds, und die Schleife soll dieselben Kinder messen.
template <class F>
void Beide(Fall& f, std::size_t i, F&& setze) {
  setze(f.kinder[i].get());
  setze(f.vorgabeKinder[i].get());
}
void Bezug(Fall& f, std::size_t i, std::size_t ziel, test::Bezugssetzer setze) {
  setze(f.kinder[i].get(), f.kinder[ziel].get());
  setze(f.vorgabeKinder[i].get(), f.vorgabeKinder[ziel].get());
}

std::unique_ptr<Fall> KettenFall() {
  auto f = std::make_unique<Fall>();
  f->panel = Neu<RelativePanel>();
  for (std::size_t i = 0; i < 10000; ++i) {
    Kind(*f, 3 + i % 7, 2 + i % 5);
    if (i > 0)
      Bezug(*f, i, i - 1, RelativePanel::SetRightOf);
    if (i > 0 && i % 8 == 0)
      Bezug(*f, i, i - 1, RelativePanel::SetBelow);
  }
  return f;
}

std::unique_ptr<Fall> NetzFall() {
  auto f = std::make_unique<Fall>();
  f->panel = Neu<RelativePanel>();
  base::Zufallsfolge z(49);
  const auto zahl = [&](std::uint64_t n) { return (z.Naechste() >> 33) % n; };
  for (std::size_t i = 0; i < 10000; ++i) {
    Kind(*f, 3 + i % 7, 2 + i % 5);
    for (std::uint64_t j = 0, n = i > 0 ? zahl(4) : 0; j < n; ++j) {
      const test::Bezugssetzer setze = test::kBezuege[zahl(std::size(test::kBezuege))];
      Bezug(*f, i, zahl(i), setze);
    }
    if (zahl(10) == 0)
      Beide(*f, i, [](UIElement* e) { RelativePanel::SetAlignRightWithPanel(e, true); });
    if (zahl(10) == 0)
      Beide(*f, i, [](UIElement* e) { RelativePanel::SetAlignVerticalCenterWithPanel(e, true); });
  }
  return f;
}

std::unique_ptr<Fall> FlexFall() {
  auto f = std::make_unique<Fall>();
  auto flex = Neu<FlexLayout>();
  flex->SetWrap(FlexWrap::Wrap);
  flex->SetJustifyContent(FlexJustify::SpaceBetween);
  flex->SetAlignItems(FlexAlignItems::Center);
  flex->SetAlignContent(FlexAlignContent::SpaceAround);
  f->panel = flex;
  for (std::size_t i = 0; i < 10000; ++i) {
    Kind(*f, 10 + i % 50, 3 + i % 4);
    Beide(*f, i, [i](UIElement* e) {
      FlexLayout::SetGrow(e, static_cast<double>(i % 3));
      FlexLayout::SetOrder(e, i % 100 == 0 ? 1 : 0);
      if (i % 5 == 0)
        FlexLayout::SetAlignSelf(e, FlexAlignSelf::Stretch);
    });
  }
  return f;
}

std::unique_ptr<Fall> GridFall(bool gemischt) {
  auto f = std::make_unique<Fall>();
  auto g = Neu<Grid>();
  f->panel = g;
  for (int i = 0; i < 100; ++i) {
    auto s = Neu<ColumnDefinition>();
    auto z = Neu<RowDefinition>();
    if (gemischt && i % 2 == 0) {
      s->SetWidth(GridLength::Auto());
      z->SetHeight(GridLength::Auto());
    } else {
      s->SetWidth(GridLength::Star(1 + i % 3));
      z->SetHeight(GridLength::Star(1));
    }
    g->ColumnDefinitions().Add(s);
    g->RowDefinitions().Add(z);
  }
  for (int i = 0; i < 10000; ++i) {
    auto k = Kind(*f, 3 + i % 7, 2 + i % 5);
    Grid::SetColumn(k.get(), i % 100);
    Grid::SetRow(k.get(), i / 100);
    if (gemischt && i % 37 == 0)
      Grid::SetColumnSpan(k.get(), 3);
  }
  return f;
}

std::unique_ptr<Fall> StapelFall() {
  auto f = std::make_unique<Fall>();
  auto s = Neu<StackPanel>();
  s->SetSpacing(1);
  f->panel = s;
  for (int i = 0; i < 100000; ++i)
    Kind(*f, 10 + i % 50, 3 + i % 4);
  return f;
}

std::unique_ptr<Fall> UmbruchFall() {
  auto f = std::make_unique<Fall>();
  f->panel = Neu<WrapPanel>();
  for (int i = 0; i < 100000; ++i)
    Kind(*f, 10 + i % 50, 3 + i % 4);
  return f;
}

std::unique_ptr<Fall> RasterFall() {
  auto f = std::make_unique<Fall>();
  f->panel = Neu<UniformGrid>();
  for (int i = 0; i < 10000; ++i)
    Kind(*f, 5, 5);
  return f;
}

std::unique_ptr<Fall> DockFall() {
  auto f = std::make_unique<Fall>();
  f->panel = Neu<DockPanel>();
  for (int i = 0; i < 1000; ++i) {
    auto k = Kind(*f, 0.4, 0.3);
    DockPanel::SetDock(k.get(), static_cast<Dock>(i % 4));
  }
  return f;
}

std::unique_ptr<Fall> TabelleFall() {
  auto f = std::make_unique<Fall>();
  auto t = Neu<TableLayoutPanel>();
  t->SetColumnCount(100);
  f->panel = t;
  for (int i = 0; i < 10000; ++i)
    Kind(*f, 3 + i % 7, 2 + i % 5);
  return f;
}

// Ein Fall auf einmal: die grossen Bäume werden gebaut, wenn ihr Benchmark beginnt.
Fall& Hole(const std::string& name, const std::function<std::unique_ptr<Fall>()>& bau) {
  static std::string aktuell;
  static std::unique_ptr<Fall> fall;
  if (aktuell != name || !fall) {
    fall.reset();
    fall = bau();
    Zeichne(*fall);
    aktuell = name;
  }
  return *fall;
}

std::int64_t Messungen(const std::vector<Ref<Blatt>>& kinder) {
  std::int64_t n = 0;
  for (const auto& k : kinder)
    n += k->Messungen;
  return n;
}

void Panel(benchmark::State& state, const std::string& name,
           const std::function<std::unique_ptr<Fall>()>& bau) {
  Fall& f = Hole(name, bau);
  int i = 0;
  for (auto _ : state)
    LayoutManager::Aktualisiere(f.panel.get(), 1000 + (i++ & 1), kHoehe);
  LayoutManager::Aktualisiere(f.panel.get(), 1000 + (i & 1), kHoehe);
  const std::int64_t vorher = Messungen(f.kinder);
  LayoutManager::Aktualisiere(f.panel.get(), 1000 + (i & 1), kHoehe);
  state.counters["Kindmessungen2"] = double(Messungen(f.kinder) - vorher);
}

void Schleife(benchmark::State& state, const std::string& name,
              const std::function<std::unique_ptr<Fall>()>& bau) {
  Fall& f = Hole(name, bau);
  int i = 0;
  for (auto _ : state) {
    f.vorgabe->Welche = i & 1;
    f.vorgabe->InvalidateMeasure();
    LayoutManager::Aktualisiere(f.vorgabe.get(), 1000 + (i++ & 1), kHoehe);
  }
}

struct Eintrag {
  const char* name;
  std::function<std::unique_ptr<Fall>()> bau;
};
const std::vector<Eintrag>& Eintraege() {
  static const std::vector<Eintrag> e = {
      {"RelativePanelKette10000", KettenFall},
      {"RelativePanelNetz10000", NetzFall},
      {"FlexLayoutUmbruch10000", FlexFall},
      {"Grid100x100", [] { return GridFall(false); }},
      {"GridGemischt", [] { return GridFall(true); }},
      {"StackPanel100000", StapelFall},
      {"WrapPanel100000", UmbruchFall},
      {"UniformGrid10000", RasterFall},
      {"DockPanel1000", DockFall},
      {"TableLayoutPanel100x100", TabelleFall},
  };
  return e;
}

[[maybe_unused]] const bool kRegistriert = [] {
  for (const Eintrag& e : Eintraege()) {
    const std::string name = e.name;
    const auto bau = e.bau;
    benchmark::RegisterBenchmark(("BM_" + name).c_str(), [name, bau](benchmark::State& s) {
      Panel(s, name, bau);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_" + name + "_Schleife").c_str(), [name, bau](benchmark::State& s) {
      Schleife(s, name, bau);
    })->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (const auto& e : velmor::ui::Eintraege())
      s.Verhaeltnis(std::string("BM_") + e.name, std::string("BM_") + e.name + "_Schleife");
  });
}
