// Anker- und Flusspanel: Andocken von hinten, Verankern beim Wachsen über die Entwurfsgrösse, der
// Wunsch mit und ohne angedockte Kinder; die vier Flussrichtungen mit Umbruch und FlowBreak; die
// Prüfungen der Eigenschaften, die Druckformen der Werttypen und welches Ändern neu misst.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ui/core/tests/Testobjekte.h"
#include "ui/layout/AnchorPanel.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/TableLayoutPanel.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;

// Docked children are handled from the last to the first, each taking its strip from what is left,
// so the last one sits outermost. Children with DockStyle::None take no part in this and stand at
// their Canvas position.
TEST(AnchorPanel, AndockenVonHinten) {
  struct Kind {
    DockStyle dock;
    double breite, hoehe;
    // NaN means that no position is set; such an undocked child ends up at 0, 0.
    double links = NAN, oben = NAN;
  };
  struct Fall {
    const char* name;
    std::vector<Kind> kinder;
    Thickness padding;
    Size wunsch;
    std::vector<Rect> lagen;
  };
  // The left child takes 120 of 200 first, so the right one gets 80 at x = 120, yet the desired
  // width stays 120 + 500 = 620. Fill uses up nothing: after the bottom strip of 25, both it and
  // the earlier left child work in the same 200 × 75. Padding makes 50 × 10 into 54 × 16 once a
  // child is docked. With undocked children alone it is ignored: 20 + 50 = 70. With both kinds the
  // larger extent wins, 100 + 30 = 130 against 10 + 2 = 12.
  const Fall faelle[] = {
      {"zwei oben: das spätere sitzt aussen",
       {{DockStyle::Top, 50, 10}, {DockStyle::Top, 60, 20}},
       {},
       {60, 30},
       {{0, 20, 200, 10}, {0, 0, 200, 20}}},
      {"rechts breiter als der Rest bekommt genau den Rest",
       {{DockStyle::Right, 500, 10}, {DockStyle::Left, 120, 10}},
       {},
       {620, 10},
       {{120, 0, 80, 100}, {0, 0, 120, 100}}},
      {"unten, dann füllt ein früheres Kind den Rest und ein noch früheres dockt in denselben",
       {{DockStyle::Left, 30, 5}, {DockStyle::Fill, 10, 10}, {DockStyle::Bottom, 40, 25}},
       {},
       {40, 35},
       {{0, 0, 30, 75}, {0, 0, 200, 75}, {0, 75, 200, 25}}},
      {"Padding zählt mit angedockten Kindern",
       {{DockStyle::Top, 50, 10}},
       {1, 2, 3, 4},
       {54, 16},
       {{1, 2, 196, 10}}},
      {"ohne angedockte Kinder nur die verankerte Ausdehnung",
       {{DockStyle::None, 50, 10, 20, 5}, {DockStyle::None, 10, 10}},
       {7, 7, 7, 7},
       {70, 15},
       {{20, 5, 50, 10}, {0, 0, 10, 10}}},
      {"verankert über die Ausdehnung der angedockten hinaus",
       {{DockStyle::Left, 10, 10}, {DockStyle::None, 30, 30, 100, 0}},
       {1, 1, 1, 1},
       {130, 30},
       {{1, 1, 10, 98}, {100, 0, 30, 30}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto panel = Neu<AnchorPanel>();
    panel->SetPadding(f.padding);
    std::vector<Ref<Blatt>> blaetter;
    for (const Kind& k : f.kinder) {
      blaetter.push_back(NeuesBlatt(*panel, k.breite, k.hoehe));
      AnchorPanel::SetDock(blaetter.back().get(), k.dock);
      Canvas::SetLeft(blaetter.back().get(), k.links);
      Canvas::SetTop(blaetter.back().get(), k.oben);
    }
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 1000, 1000));
    // Desired size and places come from two separate layouts. This one runs with ample space and
    // no fixed size, so the content alone decides the result.
    EXPECT_EQ(panel->UngekappterBedarf(), f.wunsch);
    // Mit fester Grösse ordnet der Baum das Panel nie grösser an als 200 × 100.
    panel->SetWidth(200);
    panel->SetHeight(100);
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 1000, 1000));
    for (std::size_t i = 0; i < blaetter.size(); ++i)
      EXPECT_EQ(blaetter[i]->Endlage(), f.lagen[i]) << "Kind " << i;
  }
}

// Between the two layouts only the width grows, by 100. Left and Right together add it to the
// width (200), Right alone moves the child by all of it (150), neither moves it by half (100), and
// Left alone changes nothing. The height stays at 300, so Top and Bottom have no visible effect
// here.
TEST(AnchorPanel, WachsenNachAnkern) {
  struct Fall {
    AnchorStyles anker;
    Rect bei500;
  };
  using enum AnchorStyles;
  // Entworfen bei (50, 40) in 100 × 20; erst bei 400 × 300 angeordnet, dann bei 500 × 300.
  const Fall faelle[] = {
      {Left | Right, {50, 40, 200, 20}}, {Right, {150, 40, 100, 20}},
      {Top, {100, 40, 100, 20}},         {Left, {50, 40, 100, 20}},
      {None, {100, 40, 100, 20}},        {Top | Bottom | Left | Right, {50, 40, 200, 20}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(Wertart<AnchorStyles>::Text(f.anker));
    auto panel = Neu<AnchorPanel>();
    auto b = NeuesBlatt(*panel, 100, 20);
    AnchorPanel::SetAnchor(b.get(), f.anker);
    Canvas::SetLeft(b.get(), 50);
    Canvas::SetTop(b.get(), 40);
    // The first arrangement fixes the reference size, so it has to run at 400 × 300 before the
    // larger one. At that size the child stands exactly at its design position.
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 400, 300));
    EXPECT_EQ(b->Endlage(), (Rect{50, 40, 100, 20}));
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 500, 300));
    EXPECT_EQ(b->Endlage(), f.bei500);
  }
  // Die Vorgabe schlägt, was die erste Anordnung sah, auch nachträglich; zurück auf NaN gilt
  // wieder die gemerkte Grösse.
  auto panel = Neu<AnchorPanel>();
  auto b = NeuesBlatt(*panel, 100, 20);
  AnchorPanel::SetAnchor(b.get(), AnchorStyles::Right);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 400, 300));
  // With a design width of 300, growing to 500 counts as 200, and the child anchored to the right
  // moves from 0 to 200. The remembered 400 would give only 100, which is what returns after NaN.
  panel->SetDesignWidth(300);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 500, 300));
  EXPECT_EQ(b->Endlage().X, 200);
  panel->SetDesignWidth(NAN);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 500, 300));
  EXPECT_EQ(b->Endlage().X, 100);
  // Schrumpfen: die Länge wird nie negativ an den Baum gegeben.
  AnchorPanel::SetAnchor(b.get(), AnchorStyles::Left | AnchorStyles::Right);
  // The panel is now 300 narrower than the remembered 400; 100 − 300 would give a width of −200,
  // which is held at 0.
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 300));
  EXPECT_EQ(b->Endlage().Width, 0);
}

// Works on one axis at a time. The inputs are position 10, length 50 and growth 20. Both edges:
// the length becomes 70. Far edge only: the position becomes 30. Neither: it moves by half the
// growth to 20. Near edge only: nothing changes.
TEST(AnchorPanel, VerankereAlsTabelle) {
  struct Fall {
    bool nah, fern;
    // First the new position, then the new length.
    std::pair<double, double> ergebnis;
  };
  const Fall faelle[] = {
      {true, true, {10, 70}}, {false, true, {30, 50}}, {false, false, {20, 50}}, {true, false, {10, 50}}};
  for (const Fall& f : faelle)
    EXPECT_EQ(AnchorPanel::Verankere(f.nah, f.fern, 10, 50, 20), f.ergebnis) << f.nah << f.fern;
  // Überlauf bleibt endlich und behält sein Vorzeichen.
  EXPECT_EQ(AnchorPanel::Verankere(false, true, 1e308, 1, 1e308).first, kGekappt);
  // −1e308 twice exceeds the range of a double and would become minus infinity; the result is cut
  // to the negative limit instead.
  EXPECT_EQ(AnchorPanel::Verankere(true, true, 0, -1e308, -1e308).second, -kGekappt);
}

// Child properties and Padding affect the desired size and must trigger a new measure. The design
// size only changes how children are placed, so a new arrangement is enough.
TEST(AnchorPanel, NeuMessenUndPruefungen) {
  auto panel = Neu<Gezaehlt<AnchorPanel>>();
  auto b = NeuesBlatt(*panel, 10, 10);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 100));
  struct Fall {
    const char* name;
    std::function<void()> aendere;
    // Expected increase of the two counters, not their totals.
    int messungen, anordnungen;
  };
  const Fall faelle[] = {
      {"Canvas.Left", [&] { Canvas::SetLeft(b.get(), 5); }, 1, 1},
      {"Canvas.Top", [&] { Canvas::SetTop(b.get(), 5); }, 1, 1},
      {"Anchor", [&] { AnchorPanel::SetAnchor(b.get(), AnchorStyles::Bottom); }, 1, 1},
      {"Dock", [&] { AnchorPanel::SetDock(b.get(), DockStyle::Fill); }, 1, 1},
      {"Padding",
       [&] {
         panel->SetPadding({1, 1, 1, 1});
       },
       1, 1},
      {"DesignWidth", [&] { panel->SetDesignWidth(50); }, 0, 1},
      {"DesignHeight", [&] { panel->SetDesignHeight(0); }, 0, 1},
  };
  // All entries run on the same panel, and the layout inside the loop makes it valid again, so
  // each entry counts only the work that its own change caused.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const int m = panel->Messungen, a = panel->Anordnungen;
    f.aendere();
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 100));
    EXPECT_EQ(panel->Messungen - m, f.messungen);
    EXPECT_EQ(panel->Anordnungen - a, f.anordnungen);
  }
  // Ein Tabellenpanel als Elter misst bei neuem Anker ebenfalls neu, ein anderes Panel nicht.
  auto tabelle = Neu<Gezaehlt<TableLayoutPanel>>();
  auto c = NeuesBlatt(*tabelle, 10, 10);
  ASSERT_TRUE(LayoutManager::Aktualisiere(tabelle.get(), 100, 100));
  // Without a set value the anchor is Top and Left, so None is a real change and not a write of
  // the same value.
  AnchorPanel::SetAnchor(c.get(), AnchorStyles::None);
  EXPECT_TRUE(tabelle->MessungUngueltig());
  auto canvas = Neu<Gezaehlt<Canvas>>();
  auto d = NeuesBlatt(*canvas, 10, 10);
  ASSERT_TRUE(LayoutManager::Aktualisiere(canvas.get(), 100, 100));
  // A Canvas does not dock its children; the value is stored, but its measure stays valid.
  AnchorPanel::SetDock(d.get(), DockStyle::Top);
  EXPECT_FALSE(canvas->MessungUngueltig());

  EXPECT_EQ(AnchorPanel::GetAnchor(d.get()), AnchorStyles::Top | AnchorStyles::Left);
  // 16 is not a combination of the four anchors, so the message quotes the bare number instead of
  // names.
  EXPECT_EQ(
      Meldung<base::ArgumentFehler>([&] { AnchorPanel::SetAnchor(d.get(), static_cast<AnchorStyles>(16)); }),
      "Der Wert „16“ ist für AnchorPanel.Anchor ungültig.");
  EXPECT_THROW(AnchorPanel::SetDock(d.get(), static_cast<DockStyle>(6)), base::ArgumentFehler);
  // NaN is missing from this list on purpose: it is the permitted way to clear the design size.
  for (double w : {-1.0, double(INFINITY), -double(INFINITY)})
    EXPECT_THROW(panel->SetDesignWidth(w), base::ArgumentFehler) << w;
  EXPECT_THROW(panel->SetPadding({0, NAN, 0, 0}), base::ArgumentFehler);
  // Negative padding is allowed, unlike NaN; a throw here would fail the test.
  panel->SetPadding({-5, 0, 0, 0});
  // 50 comes from the table above, which shows that the three refused widths changed nothing.
  EXPECT_EQ(panel->DesignWidth(), 50);
  std::string parameter;
  Meldung<base::ArgumentNullFehler>([] { AnchorPanel::GetDock(nullptr); }, &parameter);
  EXPECT_EQ(parameter, "element");
}

// In a width of 300, 100 + 150 fits and another 100 would make 350, so it starts a line at y = 20,
// the height of the tallest child before it. From the right, the first child sits at 300 − 100 =
// 200. From the top, 150 + 40 fits into 200, and the next column begins at x = 20, the width of
// the first. From the bottom, the children stand at 200 − 50 = 150 and 200 − 40 = 160.
TEST(FlowLayoutPanel, RichtungenUndUmbruch) {
  struct Kind {
    double breite, hoehe;
    // The line ends after this child, not before it. Set on the last child it opens no further
    // line: two lines of 10 stay 20 high.
    bool umbruch = false;
  };
  struct Fall {
    const char* name;
    FlowLayoutDirection richtung;
    bool umbrechen;
    std::vector<Kind> kinder;
    Size wunsch;
    std::vector<Rect> lagen;
  };
  using enum FlowLayoutDirection;
  // Grenze 300 × 200 für Messen und Anordnen.
  const Fall faelle[] = {
      {"zwei Zeilen",
       LeftToRight,
       true,
       {{100, 10}, {150, 20}, {100, 30}},
       {250, 50},
       {{0, 0, 100, 10}, {100, 0, 150, 20}, {0, 20, 100, 30}}},
      {"ohne Umbruch eine Zeile, wie lang auch",
       LeftToRight,
       false,
       {{200, 10}, {200, 20}, {200, 5}},
       {600, 20},
       {{0, 0, 200, 10}, {200, 0, 200, 20}, {400, 0, 200, 5}}},
      {"ein zu langes Kind steht allein, eine leere Zeile bricht nie",
       LeftToRight,
       true,
       {{400, 10}, {50, 20}},
       {400, 30},
       {{0, 0, 400, 10}, {0, 10, 50, 20}}},
      {"von rechts",
       RightToLeft,
       true,
       {{100, 10}, {50, 10}},
       {150, 10},
       {{200, 0, 100, 10}, {150, 0, 50, 10}}},
      {"FlowBreak am Zeilenende zählt jede Zeile einmal",
       LeftToRight,
       true,
       {{100, 10}, {100, 10, true}, {100, 10}, {100, 10, true}},
       {200, 20},
       {{0, 0, 100, 10}, {100, 0, 100, 10}, {0, 10, 100, 10}, {100, 10, 100, 10}}},
      {"von oben, Spalten nach 200",
       TopDown,
       true,
       {{10, 150}, {20, 40}, {30, 100}},
       {50, 190},
       {{0, 0, 10, 150}, {0, 150, 20, 40}, {20, 0, 30, 100}}},
      {"von unten mit FlowBreak",
       BottomUp,
       true,
       {{10, 50, true}, {20, 40}},
       {30, 50},
       {{0, 150, 10, 50}, {10, 160, 20, 40}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto panel = Neu<FlowLayoutPanel>();
    panel->SetDirection(f.richtung);
    panel->SetWrapContents(f.umbrechen);
    std::vector<Ref<Blatt>> blaetter;
    for (const Kind& k : f.kinder) {
      blaetter.push_back(NeuesBlatt(*panel, k.breite, k.hoehe));
      FlowLayoutPanel::SetFlowBreak(blaetter.back().get(), k.umbruch);
    }
    // The same limit serves measuring and arranging, so both have to break the lines at the same
    // children.
    ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 300, 200));
    EXPECT_EQ(panel->UngekappterBedarf(), f.wunsch);
    for (std::size_t i = 0; i < blaetter.size(); ++i) {
      EXPECT_EQ(blaetter[i]->Endlage(), f.lagen[i]) << "Kind " << i;
      // Children are asked for their natural size without a limit on either axis; the 300 × 200
      // only decides where lines break.
      EXPECT_EQ(blaetter[i]->GemessenMit, (Size{INFINITY, INFINITY}));
    }
  }
}

TEST(FlowLayoutPanel, NeuMessenUndPruefungen) {
  auto panel = Neu<Gezaehlt<FlowLayoutPanel>>();
  auto b = NeuesBlatt(*panel, 10, 10);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 100));
  FlowLayoutPanel::SetFlowBreak(b.get(), true);
  EXPECT_TRUE(panel->MessungUngueltig());
  // Clears the flag that FlowBreak set, so the next check depends on the new direction alone.
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 100));
  panel->SetDirection(FlowLayoutDirection::BottomUp);
  EXPECT_TRUE(panel->MessungUngueltig());
  // Waagrecht follows the current direction: false for BottomUp, true for RightToLeft.
  EXPECT_FALSE(panel->Waagrecht());
  panel->SetDirection(FlowLayoutDirection::RightToLeft);
  EXPECT_TRUE(panel->Waagrecht());
  EXPECT_THROW(panel->SetDirection(static_cast<FlowLayoutDirection>(4)), base::ArgumentFehler);
  // The refused number 4 left the last valid direction in place.
  EXPECT_EQ(panel->Direction(), FlowLayoutDirection::RightToLeft);
  std::string parameter;
  Meldung<base::ArgumentNullFehler>([] { FlowLayoutPanel::SetFlowBreak(nullptr, true); }, &parameter);
  EXPECT_EQ(parameter, "element");
}

// Text forms and equality of the form panels' value types, without any panel or layout.
TEST(Formulartypen, DruckformenUndGleichheit) {
  EXPECT_EQ(Wertart<AnchorStyles>::Text(AnchorStyles::Top | AnchorStyles::Left), "Top, Left");
  EXPECT_EQ(Wertart<AnchorStyles>::Text(AnchorStyles::None), "None");
  // No valid combination of anchors makes 17, so the whole number is printed instead of a partial
  // list of names.
  EXPECT_EQ(Wertart<AnchorStyles>::Text(static_cast<AnchorStyles>(17)), "17");
  EXPECT_EQ(Wertart<DockStyle>::Text(DockStyle::Fill), "Fill");
  EXPECT_EQ(Wertart<FlowLayoutDirection>::Text(FlowLayoutDirection::BottomUp), "BottomUp");
  EXPECT_EQ(Wertart<TableLayoutPanelGrowStyle>::Text(TableLayoutPanelGrowStyle::AddColumns), "AddColumns");
  EXPECT_EQ(Wertart<TableLayoutPanelCellBorderStyle>::Text(TableLayoutPanelCellBorderStyle::Single),
            "Single");
  EXPECT_EQ(Wertart<SizeType>::Text(static_cast<SizeType>(3)), "3");
  EXPECT_EQ(Wertart<SizeType>::Name, "SizeType");
  // The column comes before the row, in the constructor as in the printed text. −1 is kept as it
  // is, and the last check makes sure that swapped numbers do not count as equal.
  const TableLayoutPanelCellPosition p{3, -1};
  EXPECT_EQ(Wertart<TableLayoutPanelCellPosition>::Text(p),
            "TableLayoutPanelCellPosition { Column = 3, Row = -1 }");
  EXPECT_TRUE(Wertart<TableLayoutPanelCellPosition>::Gleich(p, TableLayoutPanelCellPosition(3, -1)));
  EXPECT_NE(p, TableLayoutPanelCellPosition(-1, 3));
}

}  // namespace
}  // namespace velmor::ui::test
