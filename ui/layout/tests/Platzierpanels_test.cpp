// Canvas, DockPanel und AbsoluteLayout: Lagen aus angehängten Eigenschaften als Tabellen, ihre
// Prüfungen, und welche Änderung an Panels und Kindern welches Neumessen oder Neuanordnen auslöst
// (gezählt an MeasureOverride und ArrangeOverride).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ui/core/tests/Testobjekte.h"
#include "ui/layout/AbsoluteLayout.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/UniformGrid.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;

// Lays out one panel at a time in a given space and compares final rectangles, measured sizes and
// the panel's own wish with numbers worked out by hand. The children are probe leaves that ask for
// a fixed size and record what they were given. The table tests build a fresh panel per row, set
// the attached properties, run the layout manager and then read the results. The last test passes
// a panel type, a change and two expected counts to a helper, which lays the panel out before and
// after the change and compares the counters.
TEST(Canvas, LagenVonDenVierRaendern) {
  struct Fall {
    const char* name;
    double links, oben, rechts, unten;
    Rect lage;
  };
  // NAN stands for an edge that is not set. In 200 × 100 a 50 × 20 leaf with Right 10 lands at 200
  // - 10 - 50 = 140, and with Bottom 10 at 100 - 10 - 20 = 70. In the last row Right 500 gives
  // -350, and 1e308 is so large that the 100 and the 20 vanish in the double, leaving exactly
  // -1e308.
  const Fall faelle[] = {
      {"nichts gesetzt", NAN, NAN, NAN, NAN, {0, 0, 50, 20}},
      {"Right 10", NAN, NAN, 10, NAN, {140, 0, 50, 20}},
      {"Left gewinnt gegen Right", 5, NAN, 10, NAN, {5, 0, 50, 20}},
      {"Bottom 10", NAN, NAN, NAN, 10, {0, 70, 50, 20}},
      {"Top gewinnt gegen Bottom", NAN, -3, NAN, 10, {0, -3, 50, 20}},
      {"über den Rand hinaus", NAN, NAN, 500, 1e308, {-350, -1e308, 50, 20}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto canvas = Neu<Canvas>();
    auto b = NeuesBlatt(*canvas, 50, 20);
    Canvas::SetLeft(b.get(), f.links);
    Canvas::SetTop(b.get(), f.oben);
    Canvas::SetRight(b.get(), f.rechts);
    Canvas::SetBottom(b.get(), f.unten);
    ASSERT_TRUE(LayoutManager::Aktualisiere(canvas.get(), 200, 100));
    EXPECT_EQ(b->Endlage(), f.lage);
    // The Canvas offers its children unlimited space and wishes for nothing itself, so neither
    // value depends on the four edges and both are the same for every row.
    EXPECT_EQ(b->GemessenMit, (Size{INFINITY, INFINITY}));
    EXPECT_EQ(canvas->UngekappterBedarf(), (Size{0, 0}));
  }
  auto b = Neu<Blatt>();
  EXPECT_THROW(Canvas::SetLeft(b.get(), INFINITY), base::ArgumentFehler);
  // The refused infinity must not have been stored: the value is still NaN, that is, not set.
  EXPECT_TRUE(std::isnan(Canvas::GetLeft(b.get())));
  std::string parameter;
  Meldung<base::ArgumentNullFehler>([] { Canvas::SetTop(nullptr, 1); }, &parameter);
  EXPECT_EQ(parameter, "element");
  // Emptied so that the name left by the first call cannot satisfy the second check.
  parameter.clear();
  Meldung<base::ArgumentNullFehler>([] { DockPanel::GetDock(nullptr); }, &parameter);
  EXPECT_EQ(parameter, "element");
}

TEST(DockPanel, WunschUndLagen) {
  struct Angedockt {
    Dock seite;
    double breite, hoehe;
    bool zusammengeklappt = false;
  };
  struct Fall {
    const char* name;
    bool fuellen;
    std::vector<Angedockt> kinder;
    Size platz;
    Size wunsch;
    std::vector<Rect> lagen;
  };
  // Each docked child cuts a strip off the rest. With all four sides, Left 20 leaves 80 × 80 at x
  // 20, Top 10 leaves 80 × 70 at y 10, Right 10 leaves 70 × 70, Bottom 15 leaves 70 × 55, which
  // the last child fills despite its Dock::Left. The wish is 20 + 50 = 70 wide, from Left beside
  // Top, and 30 high, from the tallest side child.
  const Fall faelle[] = {
      {"ein Kind füllt alles, wo es auch andockt",
       true,
       {{Dock::Top, 10, 10}},
       {100, 80},
       {10, 10},
       {{0, 0, 100, 80}}},
      {"zusammengeklapptes Füllkind lässt den Platz leer",
       true,
       {{Dock::Left, 20, 10}, {Dock::Top, 10, 10, true}},
       {100, 80},
       {20, 10},
       {{0, 0, 20, 80}, {0, 0, 0, 0}}},
      {"zwei rechts",
       false,
       {{Dock::Right, 30, 10}, {Dock::Right, 40, 10}},
       {100, 80},
       {70, 10},
       {{70, 0, 30, 80}, {30, 0, 40, 80}}},
      {"alle vier Seiten und Füllung",
       true,
       {{Dock::Left, 20, 30},
        {Dock::Top, 50, 10},
        {Dock::Right, 10, 5},
        {Dock::Bottom, 5, 15},
        {Dock::Left, 1, 1}},
       {100, 80},
       {70, 30},
       {{0, 0, 20, 80}, {20, 0, 80, 10}, {90, 10, 10, 70}, {20, 65, 70, 15}, {20, 10, 70, 55}}},
      {"zu breit: nie links von 0 (feste Grösse 100 × 80)",
       false,
       {{Dock::Right, 150, 10}, {Dock::Bottom, 10, 120}},
       {100, 80},
       {100, 80},
       {{0, 0, 150, 80}, {0, 0, 0, 120}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto panel = Neu<DockPanel>();
    panel->SetLastChildFill(f.fuellen);
    // The fixed size hangs on the start of the case name, so renaming that row would silently drop
    // it. With it the wish is 100 × 80 although the children want 150 and 120.
    if (std::string_view(f.name).starts_with("zu breit")) {
      panel->SetWidth(100);
      panel->SetHeight(80);
    }
    std::vector<Ref<Blatt>> blaetter;
    for (const Angedockt& k : f.kinder) {
      blaetter.push_back(NeuesBlatt(*panel, k.breite, k.hoehe));
      DockPanel::SetDock(blaetter.back().get(), k.seite);
      if (k.zusammengeklappt)
        blaetter.back()->SetVisibility(Visibility::Collapsed);
    }
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), f.platz.Width, f.platz.Height));
    EXPECT_EQ(panel->UngekappterBedarf(), f.wunsch);
    // Runs over the expected rectangles, not the children: a row needs one rectangle per child to
    // check them all, and must not have more than that.
    for (std::size_t i = 0; i < f.lagen.size(); ++i)
      EXPECT_EQ(blaetter[i]->Endlage(), f.lagen[i]) << "Kind " << i;
  }
  // Ein erstes Kind, breiter als der Platz, lässt dem nächsten die Breite 0.
  auto panel = Neu<DockPanel>();
  NeuesBlatt(*panel, 120, 10);
  auto zweites = NeuesBlatt(*panel, 10, 10);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 100));
  // 100 - 120 is held at 0 instead of going negative; the height is not used up by a child docked
  // to the side and stays 100.
  EXPECT_EQ(zweites->GemessenMit, (Size{0, 100}));
  EXPECT_THROW(DockPanel::SetDock(zweites.get(), static_cast<Dock>(4)), base::ArgumentFehler);
}

TEST(AbsoluteLayout, FesteUndAnteiligeRechtecke) {
  using F = AbsoluteLayoutFlags;
  struct Fall {
    const char* name;
    Rect grenzen;
    F schalter;
    Size platz;
    Size wunsch;
    Rect lage;
    Size gemessenMit;
  };
  // A proportional position shares out the space left beside the child: (200 - 50) × 0.5 = 75 and
  // (100 - 20) × 0.5 = 40. A size of -1 takes the child's own wish. With All the size is a factor
  // too, 30 × 200 = 6000 and 40 × 100 = 4000, so position 1 gives 200 - 6000 = -5800 and 100 -
  // 4000 = -3900. Fixed bounds wish for their far corner, 10 + 30 by 20 + 40.
  const Fall faelle[] = {
      {"mittig",
       {0.5, 0.5, -1, -1},
       F::PositionProportional,
       {200, 100},
       {50, 20},
       {75, 40, 50, 20},
       {INFINITY, INFINITY}},
      {"ein Viertel breit, ganz hoch",
       {0, 0, 0.25, 1},
       F::SizeProportional,
       {200, 100},
       {50, 20},
       {0, 0, 50, 100},
       {50, 100}},
      {"fest", {10, 20, 30, 40}, F::None, {200, 100}, {40, 60}, {10, 20, 30, 40}, {30, 40}},
      {"alles anteilig, an das Ende",
       {1, 1, 30, 40},
       F::All,
       {200, 100},
       {50, 20},
       {-5800, -3900, 6000, 4000},
       {6000, 4000}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto panel = Neu<AbsoluteLayout>();
    auto b = NeuesBlatt(*panel, 50, 20);
    AbsoluteLayout::SetLayoutBounds(b.get(), f.grenzen);
    AbsoluteLayout::SetLayoutFlags(b.get(), f.schalter);
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), f.platz.Width, f.platz.Height));
    EXPECT_EQ(panel->UngekappterBedarf(), f.wunsch);
    EXPECT_EQ(b->Endlage(), f.lage);
    EXPECT_EQ(b->GemessenMit, f.gemessenMit);
  }
  // Unendliche Breite: ein Anteil gibt unendlich, der Anteil 0 NaN, was der Elementbaum als 0 misst.
  auto panel = Neu<AbsoluteLayout>();
  auto halb = NeuesBlatt(*panel, 5, 5);
  auto null = NeuesBlatt(*panel, 5, 5);
  // WidthProportional leaves the height fixed, so the 10 arrives unchanged in both measurements
  // below.
  AbsoluteLayout::SetLayoutBounds(halb.get(), Rect{0, 0, 0.5, 10});
  AbsoluteLayout::SetLayoutBounds(null.get(), Rect{0, 0, 0, 10});
  AbsoluteLayout::SetLayoutFlags(halb.get(), F::WidthProportional);
  AbsoluteLayout::SetLayoutFlags(null.get(), F::WidthProportional);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), INFINITY, 100));
  EXPECT_EQ(halb->GemessenMit, (Size{INFINITY, 10}));
  EXPECT_EQ(null->GemessenMit, (Size{0, 10}));
  for (const Rect& r :
       {Rect{INFINITY, 0, 1, 1}, Rect{0, NAN, 1, 1}, Rect{0, 0, -2, 1}, Rect{0, 0, 1, INFINITY}})
    EXPECT_THROW(AbsoluteLayout::SetLayoutBounds(halb.get(), r), base::ArgumentFehler);
  EXPECT_THROW(AbsoluteLayout::SetLayoutFlags(halb.get(), static_cast<F>(16)), base::ArgumentFehler);
  // Four refused rectangles later the bounds set before are still in force, so the check comes
  // before the store.
  EXPECT_EQ(AbsoluteLayout::GetLayoutBounds(halb.get()), (Rect{0, 0, 0.5, 10}));
}

// Baut ein gezähltes Panel P mit einem Kind, legt es aus, ändert etwas und zählt, was der nächste
// Durchgang am Panel neu macht.
template <class P>
void PruefeInvalidierung(const char* name, const std::function<void(P&, Blatt&)>& aenderung, int messungen,
                         int anordnungen, const std::function<void(P&, Blatt&)>& aufbau = {}) {
  SCOPED_TRACE(name);
  // The counting subclass passes every call on to P, so the panel behaves like a plain P while its
  // passes are counted.
  auto panel = Neu<Gezaehlt<P>>();
  auto kind = NeuesBlatt(*panel, 10, 10);
  if (aufbau)
    aufbau(*panel, *kind);
  // The preparation has to run before this pass; otherwise its own invalidations would be counted
  // as part of the change.
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 100));
  // The first pass has already raised the counters, so what counts below is the difference to
  // these values.
  const int m = panel->Messungen, a = panel->Anordnungen, km = kind->Messungen;
  aenderung(*panel, *kind);
  // The space is the same as before. A new measure or arrange can therefore come from the change
  // alone and not from another size.
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 100));
  EXPECT_EQ(panel->Messungen - m, messungen);
  EXPECT_EQ(panel->Anordnungen - a, anordnungen);
  if (messungen == 0) {
    EXPECT_EQ(kind->Messungen, km) << "ohne neues Messen des Panels auch keins des Kinds";
  }
}

TEST(Panels, WelcheAenderungWasNeuMacht) {
  // Left and Bottom move a child without altering the wish of the Canvas, so arranging again is
  // enough: 0 measures, 1 arrange.
  PruefeInvalidierung<Canvas>(
      "Canvas::Left", [](Canvas&, Blatt& k) { Canvas::SetLeft(&k, 7); }, 0, 1);
  PruefeInvalidierung<Canvas>(
      "Canvas::Bottom", [](Canvas&, Blatt& k) { Canvas::SetBottom(&k, 7); }, 0, 1);
  PruefeInvalidierung<Canvas>(
      "Hintergrund",
      [](Canvas& p, Blatt&) {
        p.SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 1, 2, 3)));
      },
      0, 0);
  // An attached property matters only to a parent that reads it. Under a DockPanel Canvas::Left
  // triggers nothing; the same holds for Grid::Row there and for Dock under a StackPanel.
  PruefeInvalidierung<DockPanel>(
      "Canvas::Left unter DockPanel", [](DockPanel&, Blatt& k) { Canvas::SetLeft(&k, 7); }, 0, 0);
  PruefeInvalidierung<DockPanel>(
      "LastChildFill", [](DockPanel& p, Blatt&) { p.SetLastChildFill(false); }, 0, 1);
  PruefeInvalidierung<DockPanel>(
      "Dock", [](DockPanel&, Blatt& k) { DockPanel::SetDock(&k, Dock::Top); }, 1, 1);
  PruefeInvalidierung<DockPanel>(
      "Grid::Row unter DockPanel", [](DockPanel&, Blatt& k) { Grid::SetRow(&k, 1); }, 0, 0);
  PruefeInvalidierung<StackPanel>(
      "Dock unter StackPanel", [](StackPanel&, Blatt& k) { DockPanel::SetDock(&k, Dock::Top); }, 0, 0);
  PruefeInvalidierung<Grid>(
      "Grid::Row", [](Grid&, Blatt& k) { Grid::SetRow(&k, 1); }, 1, 1);
  PruefeInvalidierung<Grid>(
      "Grid::ColumnSpan", [](Grid&, Blatt& k) { Grid::SetColumnSpan(&k, 3); }, 1, 1);
  // GridLength::Pixel(40) builds a new value here, yet nothing is redone: lengths are compared by
  // content, and setting an equal one is no change.
  PruefeInvalidierung<Grid>(
      "gleiche Länge", [](Grid& g, Blatt&) { g.ColumnDefinitions()[0]->SetWidth(GridLength::Pixel(40)); }, 0,
      0,
      [](Grid& g, Blatt&) {
        auto d = Neu<ColumnDefinition>();
        d->SetWidth(GridLength::Pixel(40));
        g.ColumnDefinitions().Add(d);
      });
  PruefeInvalidierung<Grid>(
      "andere Länge", [](Grid& g, Blatt&) { g.ColumnDefinitions()[0]->SetWidth(GridLength::Pixel(41)); }, 1,
      1, [](Grid& g, Blatt&) { g.ColumnDefinitions().Add(Neu<ColumnDefinition>()); });
  PruefeInvalidierung<Grid>(
      "gleiches Minimum, auch NaN-frei", [](Grid& g, Blatt&) { g.ColumnDefinitions()[0]->SetMinWidth(0); }, 0,
      0, [](Grid& g, Blatt&) { g.ColumnDefinitions().Add(Neu<ColumnDefinition>()); });
  PruefeInvalidierung<AbsoluteLayout>(
      "LayoutBounds",
      [](AbsoluteLayout&, Blatt& k) {
        AbsoluteLayout::SetLayoutBounds(&k, Rect{1, 1, 5, 5});
      },
      1, 1);
  PruefeInvalidierung<AbsoluteLayout>(
      "LayoutFlags",
      [](AbsoluteLayout&, Blatt& k) { AbsoluteLayout::SetLayoutFlags(&k, AbsoluteLayoutFlags::All); }, 1, 1);
  PruefeInvalidierung<UniformGrid>(
      "Rows", [](UniformGrid& g, Blatt&) { g.SetRows(2); }, 1, 1);
  PruefeInvalidierung<StackPanel>(
      "Spacing", [](StackPanel& p, Blatt&) { p.SetSpacing(3); }, 1, 1);
  // The zero point of the whole table: a second pass with no change and the same space must do
  // nothing at all.
  PruefeInvalidierung<StackPanel>(
      "nichts", [](StackPanel&, Blatt&) {}, 0, 0);
  // Ein Ankerpanel liest die Lagen des Canvas mit und misst deshalb neu.
  Panel::AnkerPanelTyp = &StackPanel::KlassenTyp();
  // The same change cost nothing under other panels above. The probe panel's type is derived from
  // StackPanel, so derived types count as anchor panels too.
  PruefeInvalidierung<StackPanel>(
      "Canvas::Left unter einem Ankerpanel", [](StackPanel&, Blatt& k) { Canvas::SetLeft(&k, 7); }, 1, 1);
  // The pointer is shared by all panels of the process. Left set, it would make StackPanels in
  // later tests measure again.
  Panel::AnkerPanelTyp = nullptr;
}

}  // namespace
}  // namespace velmor::ui::test
