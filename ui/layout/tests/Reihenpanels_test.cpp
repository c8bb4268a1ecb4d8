// StackPanel, WrapPanel und UniformGrid: Wunsch und Lage jedes Kinds als Tabelle, die Zählung der
// Zellen und die einmalige Meldung der Zellgrenze.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/UniformGrid.h"
#include "ui/layout/WrapPanel.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;

// Feeds lists of child sizes into the three row and cell panels and checks the resulting wish, the
// rectangles and the space offered to the first child. This struct describes one child; a helper
// turns a list of them into probe leaves and returns these in child order, and a second helper
// compares their final places index by index. Collapsed children stay in both lists with an empty
// rectangle, so the indices keep matching. The grid tests also ask for the cell count directly and
// follow the report of the cell limit through several changes of the row number.
struct Kind {
  double breite, hoehe;
  bool zusammengeklappt = false;
};

std::vector<Ref<Blatt>> Fuelle(Panel& panel, const std::vector<Kind>& kinder) {
  std::vector<Ref<Blatt>> blaetter;
  for (const Kind& k : kinder) {
    blaetter.push_back(NeuesBlatt(panel, k.breite, k.hoehe));
    if (k.zusammengeklappt)
      blaetter.back()->SetVisibility(Visibility::Collapsed);
  }
  return blaetter;
}

// The size check comes first because the loop indexes both lists. A failed ASSERT leaves this
// helper, not the calling test, which goes on with its next statement.
void PruefeLagen(const std::vector<Ref<Blatt>>& blaetter, const std::vector<Rect>& lagen) {
  ASSERT_EQ(blaetter.size(), lagen.size());
  for (std::size_t i = 0; i < lagen.size(); ++i)
    EXPECT_EQ(blaetter[i]->Endlage(), lagen[i]) << "Kind " << i;
}

TEST(StackPanel, WunschUndLagen) {
  struct Fall {
    const char* name;
    Orientation richtung;
    double abstand;
    std::vector<Kind> kinder;
    Size platz;
    Size wunsch;
    std::vector<Rect> lagen;
    Size gemessenMit;  // womit das erste Kind gemessen wurde
  };
  // Spacing falls between visible children only: 10 + 20 + 5 plus two gaps of 10 make 55, and the
  // third child starts at 20 + 20 + 10 = 50. With one visible child there is no gap and the wish
  // stays 10. In the last row 1e308 + 1e308 exceeds the largest double and would be infinite, so
  // the wish is held at kGekappt.
  const Fall faelle[] = {
      {"senkrecht, drei sichtbar, Abstand 10",
       Orientation::Vertical,
       10,
       {{30, 10}, {50, 20}, {40, 5}},
       {100, 100},
       {50, 55},
       {{0, 0, 100, 10}, {0, 20, 100, 20}, {0, 50, 100, 5}},
       {100, INFINITY}},
      {"ein sichtbares, zwei zusammengeklappt",
       Orientation::Vertical,
       10,
       {{30, 10}, {50, 20, true}, {40, 5, true}},
       {100, 100},
       {30, 10},
       {{0, 0, 100, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}},
       {100, INFINITY}},
      {"waagrecht, Abstand 5",
       Orientation::Horizontal,
       5,
       {{30, 10}, {20, 40}},
       {100, 50},
       {55, 40},
       {{0, 0, 30, 50}, {35, 0, 20, 50}},
       {INFINITY, 50}},
      {"riesige Kinder bleiben endlich",
       Orientation::Horizontal,
       0,
       {{1e308, 1}, {1e308, 1}},
       {INFINITY, 10},
       {kGekappt, 1},
       {{0, 0, 1e308, 10}, {1e308, 0, 1e308, 10}},
       {INFINITY, 10}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto panel = Neu<StackPanel>();
    panel->SetOrientation(f.richtung);
    panel->SetSpacing(f.abstand);
    const auto blaetter = Fuelle(*panel, f.kinder);
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), f.platz.Width, f.platz.Height));
    EXPECT_EQ(panel->UngekappterBedarf(), f.wunsch);
    PruefeLagen(blaetter, f.lagen);
    // Along the stacking direction a child is offered unlimited space, across it the space of the
    // panel. Reading index 0 requires at least one child in every row.
    EXPECT_EQ(blaetter[0]->GemessenMit, f.gemessenMit);
  }
}

TEST(StackPanel, UnterklassenUndPruefungen) {
  EXPECT_EQ(Neu<HorizontalStackLayout>()->Orientation(), Orientation::Horizontal);
  // The subclass sets its orientation as a local value instead of bringing another default;
  // HasLocalValue makes the difference visible.
  EXPECT_TRUE(Neu<HorizontalStackLayout>()->HasLocalValue(StackPanel::OrientationProperty));
  EXPECT_EQ(Neu<VerticalStackLayout>()->Orientation(), Orientation::Vertical);
  EXPECT_EQ(Neu<WrapPanel>()->Orientation(), Orientation::Horizontal);
  auto panel = Neu<StackPanel>();
  for (const double w : {-1.0, double(NAN), double(INFINITY)})
    EXPECT_THROW(panel->SetSpacing(w), base::ArgumentFehler) << w;
  EXPECT_THROW(panel->SetOrientation(static_cast<Orientation>(2)), base::ArgumentFehler);
  // The three refused spacings have left the initial 0 untouched.
  EXPECT_EQ(panel->Spacing(), 0);
}

TEST(WrapPanel, ZeilenUndLagen) {
  struct Fall {
    const char* name;
    Orientation richtung;
    std::vector<Kind> kinder;
    Size platz;
    Size wunsch;
    std::vector<Rect> lagen;
  };
  // A line breaks when the next child no longer fits: 60 + 60 exceeds 100, then 60 + 30 fits and
  // makes the wish 90 × (10 + 20). The 5 high child is stretched to its line's 20. Filling the
  // line exactly, 60 + 40 = 100, does not break, and a collapsed child between adds nothing. A
  // child wider than the space opens no empty line before itself, but raises the wish to 150.
  const Fall faelle[] = {
      {"60, 60, 30 in 100",
       Orientation::Horizontal,
       {{60, 10}, {60, 20}, {30, 5}},
       {100, 100},
       {90, 30},
       {{0, 0, 60, 10}, {0, 10, 60, 20}, {60, 10, 30, 20}}},
      {"ein zu breites Kind steht allein",
       Orientation::Horizontal,
       {{150, 10}, {20, 10}},
       {100, 100},
       {150, 20},
       {{0, 0, 150, 10}, {0, 10, 20, 10}}},
      {"zu breit als erstes und einziges",
       Orientation::Horizontal,
       {{150, 10}},
       {100, 100},
       {150, 10},
       {{0, 0, 150, 10}}},
      {"zusammengeklappt bricht nicht",
       Orientation::Horizontal,
       {{60, 10}, {60, 10, true}, {40, 10}},
       {100, 100},
       {100, 10},
       {{0, 0, 60, 10}, {0, 0, 0, 0}, {60, 0, 40, 10}}},
      {"senkrecht",
       Orientation::Vertical,
       {{10, 30}, {20, 30}, {5, 10}},
       {100, 50},
       {30, 40},
       {{0, 0, 10, 30}, {10, 0, 20, 30}, {10, 30, 20, 10}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto panel = Neu<WrapPanel>();
    panel->SetOrientation(f.richtung);
    const auto blaetter = Fuelle(*panel, f.kinder);
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), f.platz.Width, f.platz.Height));
    EXPECT_EQ(panel->UngekappterBedarf(), f.wunsch);
    PruefeLagen(blaetter, f.lagen);
    // Unlike the StackPanel, the WrapPanel offers the first child its whole space in both
    // directions.
    EXPECT_EQ(blaetter[0]->GemessenMit, f.platz);
  }
}

TEST(UniformGrid, Zaehlung) {
  struct Fall {
    std::int32_t zeilen, spalten, erste, kinder, zusammengeklappt;
    std::int64_t erwZeilen, erwSpalten, erwErste;
    bool ueber;
  };
  // Without numbers the grid is the smallest square that holds the visible children: 5 give 3 × 3.
  // With Columns 3 and FirstColumn 1 the skipped cell counts too, (1 + 5) / 3 = 2 rows. Above
  // 1000000 cells the rows are cut: 1000000 / 100000 leaves 10. Exactly 1000 × 1000 is still
  // allowed, 1001 × 1000 is cut to 1000 and flagged.
  const Fall faelle[] = {
      {0, 0, 0, 5, 0, 3, 3, 0, false},
      {0, 0, 0, 4, 0, 2, 2, 0, false},
      {0, 0, 0, 0, 0, 1, 1, 0, false},
      {0, 0, 0, 6, 2, 2, 2, 0, false},  // zusammengeklappte zählen nicht
      {0, 3, 1, 5, 0, 2, 3, 1, false},
      {0, 3, 4, 5, 0, 2, 3, 0, false},  // FirstColumn nicht kleiner als Columns
      {0, 0, 4, 5, 0, 3, 3, 0, false},  // FirstColumn zählt nur mit Columns
      {2, 0, 0, 5, 0, 2, 3, 0, false},
      {100000, 100000, 0, 1, 0, 10, 100000, 0, true},
      {0, 1, 2147483647, 1, 0, 1, 1, 0, false},
      {0, 100000, 99999, 2, 0, 2, 100000, 99999, false},
      {1000, 1000, 0, 1, 0, 1000, 1000, 0, false},
      {1001, 1000, 999, 1, 0, 1000, 1000, 999, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.zeilen << " × " << f.spalten << ", erste " << f.erste << ", "
                                    << f.kinder);
    auto g = Neu<UniformGrid>();
    g->SetRows(f.zeilen);
    g->SetColumns(f.spalten);
    g->SetFirstColumn(f.erste);
    for (std::int32_t i = 0; i < f.kinder; ++i) {
      auto b = NeuesBlatt(*g, 1, 1);
      // Collapses the first children of the list; the fourth row thus has 6 children but counts 4,
      // which gives 2 × 2.
      if (i < f.zusammengeklappt)
        b->SetVisibility(Visibility::Collapsed);
    }
    // Called without any layout: the count comes from the properties and the children's visibility
    // alone.
    const auto z = g->Zaehle();
    EXPECT_EQ(z.Zeilen, f.erwZeilen);
    EXPECT_EQ(z.Spalten, f.erwSpalten);
    EXPECT_EQ(z.Erste, f.erwErste);
    EXPECT_EQ(z.UeberGrenze, f.ueber);
  }
}

TEST(UniformGrid, WunschUndLagen) {
  struct Fall {
    const char* name;
    std::int32_t zeilen, spalten, erste;
    std::vector<Kind> kinder;
    Size platz;
    Size wunsch;
    std::vector<Rect> lagen;
  };
  // All cells have one size, taken from the largest child in each direction: 3 × 20 by 3 × 8 gives
  // the wish 60 × 24, while the lay-out divides the real space, 90 / 3 = 30. With too few rows the
  // third visible child goes to y = 10, below the panel's height of 10, and the wish still covers
  // the one given row.
  const Fall faelle[] = {
      {"fünf Kinder, 3 × 3",
       0,
       0,
       0,
       {{10, 5}, {20, 5}, {5, 8}, {1, 1}, {1, 1}},
       {90, 90},
       {60, 24},
       {{0, 0, 30, 30}, {30, 0, 30, 30}, {60, 0, 30, 30}, {0, 30, 30, 30}, {30, 30, 30, 30}}},
      {"drei Spalten ab der zweiten",
       0,
       3,
       1,
       {{10, 5}, {10, 5}, {10, 5}, {10, 5}, {10, 5}},
       {90, 60},
       {30, 10},
       {{30, 0, 30, 30}, {60, 0, 30, 30}, {0, 30, 30, 30}, {30, 30, 30, 30}, {60, 30, 30, 30}}},
      {"zu kleine Zeilenzahl: Kinder unter dem Panel",
       1,
       2,
       0,
       {{1, 1}, {1, 1}, {1, 1, true}, {1, 1}},
       {20, 10},
       {2, 1},
       {{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 0, 0}, {0, 10, 10, 10}}},
      {"leer", 0, 0, 0, {}, {20, 10}, {0, 0}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto g = Neu<UniformGrid>();
    g->SetRows(f.zeilen);
    g->SetColumns(f.spalten);
    g->SetFirstColumn(f.erste);
    const auto blaetter = Fuelle(*g, f.kinder);
    ASSERT_TRUE(LayoutManager::Aktualisiere(g.get(), f.platz.Width, f.platz.Height));
    EXPECT_EQ(g->UngekappterBedarf(), f.wunsch);
    PruefeLagen(blaetter, f.lagen);
  }
}

TEST(UniformGrid, ZellgrenzeWirdEinmalGemeldetNieGeworfen) {
  Fehlersenke senke;
  auto g = Neu<UniformGrid>();
  g->SetRows(100000);
  g->SetColumns(100000);
  auto a = NeuesBlatt(*g, 10, 10);
  auto b = NeuesBlatt(*g, 10, 10);
  // Invalidating after each pass forces the next one to measure again. Without it passes two and
  // three would have nothing to do and could not show that the report is not repeated.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(LayoutManager::Aktualisiere(g.get(), 1e6, 100));
    g->InvalidateMeasure();
  }
  ASSERT_EQ(senke.Meldungen(),
            std::vector<std::string>{
                "Das Raster hätte mehr als 1000000 Zellen (Rows × Columns); die Zeilen werden begrenzt."});
  // 1e6 / 100000 columns and 100 / 10 remaining rows make cells of 10 × 10.
  EXPECT_EQ(a->Endlage(), (Rect{0, 0, 10, 10}));
  EXPECT_EQ(b->Endlage(), (Rect{10, 0, 10, 10}));
  EXPECT_EQ(g->UngekappterBedarf(), (Size{1e6, 100}));
  // Eine neue Zahl setzt die Meldung zurück, auch wenn sie über der Grenze bleibt.
  g->SetRows(99999);
  // 99999 × 100000 is still far above the limit, yet the count rises to 2.
  ASSERT_TRUE(LayoutManager::Aktualisiere(g.get(), 1e6, 100));
  EXPECT_EQ(senke.Anzahl(), 2u);
  // Unter der Grenze vergisst das Raster die Meldung; darüber meldet es wieder einmal.
  g->SetRows(1);
  // 1 × 100000 cells are within the limit, so this pass reports nothing and clears the memory of
  // the earlier report.
  ASSERT_TRUE(LayoutManager::Aktualisiere(g.get(), 1e6, 100));
  g->SetRows(100000);
  ASSERT_TRUE(LayoutManager::Aktualisiere(g.get(), 1e6, 100));
  // The other height brings a fresh layout without a new row number, so the total stays at 3.
  ASSERT_TRUE(LayoutManager::Aktualisiere(g.get(), 1e6, 50));
  EXPECT_EQ(senke.Anzahl(), 3u);
  // 100000 was accepted above, so these two values sit just outside both ends of the allowed
  // range.
  for (const std::int32_t w : {-1, 100001})
    EXPECT_THROW(g->SetRows(w), base::ArgumentFehler);
  EXPECT_THROW(g->SetFirstColumn(-1), base::ArgumentFehler);
}

}  // namespace
}  // namespace velmor::ui::test
