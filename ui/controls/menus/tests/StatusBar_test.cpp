/*
 * Checks the status bar's layout against a table of cases, then its separator styles and the
 * effect of turning an item into a spring. Each table row builds a bar, measures it, arranges it
 * and compares the desired size and every item's slot with expected numbers. Measuring has to come
 * before arranging, and a changed spring flag is read after a fresh measure.
 */
#include "ui/controls/menus/StatusBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/core/Style.h"

namespace velmor::ui {
namespace {

// For a normal item breite and hoehe are set on the item itself; for a spring they size its
// content, so the item keeps a natural width. zu collapses the item.
struct Teil {
  double breite;
  bool feder = false;
  bool zu = false;
  double hoehe = 20;
};

TEST(StatusBar, BreitenAlsTafel) {
  // breiten and xs are read with the item's index, so each needs one value per entry in teile. In
  // the first row the fixed items take 120 + 80 of 500, and the two springs share the remaining
  // 300 as 150 each.
  struct Fall {
    const char* name;
    double verfuegbar;
    std::vector<Teil> teile;
    double wunsch, wunschHoehe;
    std::vector<double> breiten, xs;
  };
  const Fall faelle[] = {
      {"zwei Federn teilen",
       500,
       {{120}, {0, true}, {80}, {0, true}},
       500,
       20,
       {120, 150, 80, 150},
       {0, 120, 270, 350}},
      {"ohne Feder nur die Summe", 500, {{100}, {50}}, 150, 20, {100, 50}, {0, 100}},
      {"eine Feder will alles", 500, {{100}, {30, true}}, 500, 20, {100, 400}, {0, 100}},
      // Feste Breiten: das Element behält seine Breite, der Platz danach rückt nach dem Wunsch.
      {"zu schmal", 150, {{100}, {80}, {60}}, 150, 20, {100, 80, 60}, {0, 100, 150}},
      {"zugeklappt nimmt nichts", 500, {{100}, {70, false, true, 99}}, 100, 20, {100, 0}, {0, 0}},
      {"unbegrenzt mit Federn", INFINITY, {{100}, {30, true}}, 130, 20, {100, 30}, {0, 100}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto leiste = Neu<StatusBar>();
    std::vector<Ref<StatusBarItem>> eintraege;
    for (const Teil& t : f.teile) {
      auto e = Neu<StatusBarItem>();
      if (t.feder) {
        // Die natürliche Breite einer Feder kommt aus ihrem Inhalt.
        auto inhalt = Neu<FrameworkElement>();
        inhalt->SetWidth(t.breite);
        inhalt->SetHeight(t.hoehe);
        e->SetContent(inhalt);
      } else {
        e->SetWidth(t.breite);
        e->SetHeight(t.hoehe);
      }
      e->SetSpring(t.feder);
      if (t.zu)
        e->SetVisibility(Visibility::Collapsed);
      leiste->Items().Add(e);
      eintraege.push_back(e);
    }
    leiste->Measure(f.verfuegbar, 30);
    EXPECT_DOUBLE_EQ(leiste->Bedarf().Width, f.wunsch);
    EXPECT_DOUBLE_EQ(leiste->Bedarf().Height, f.wunschHoehe);
    // An unbounded width cannot serve as a final size, so that row is arranged at its desired
    // width, 100 + 30 = 130, where the spring gets just its content width.
    const double b = std::isfinite(f.verfuegbar) ? f.verfuegbar : f.wunsch;
    leiste->Arrange(0, 0, b, 30);
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(eintraege[i]->Lage().Width, f.breiten[i]);
      EXPECT_DOUBLE_EQ(eintraege[i]->Lage().X, f.xs[i]);
    }
    // The row is picked by its name, so renaming it in the table would silently skip these checks.
    if (std::string_view(f.name) == "zu schmal") {
      // Links behält jeder seine Breite; wer nicht mehr passt, wird mit dem Rest gemessen, wer
      // danach kommt, mit nichts.
      EXPECT_EQ(eintraege[0]->Verfuegbar().Width, INFINITY);
      // 150 less the first item's 100 leaves 50. The second item still keeps its slot of 80, yet
      // the third starts at 100 + 50 = 150.
      EXPECT_EQ(eintraege[1]->Verfuegbar().Width, 50);
      EXPECT_EQ(eintraege[2]->Verfuegbar().Width, 0);
    }
  }
}

// The style resource is set before the first measure, after which the plain separator must carry
// it while the other keeps its own style. The bar must first want less than 300, so that the later
// 300 can only come from the spring.
TEST(StatusBar, TrennerstilUndFederwechsel) {
  auto leiste = Neu<StatusBar>();
  auto stil = Neu<ui::Style>(&Separator::KlassenTyp());
  leiste->Resources().Setze(&StatusBar::SeparatorStyleKey(), stil);
  auto trenner = Neu<Separator>();
  auto eigener = Neu<Separator>();
  auto eigenerStil = Neu<ui::Style>(&Separator::KlassenTyp());
  eigener->SetStyle(eigenerStil);
  auto feld = Neu<StatusBarItem>();
  feld->SetWidth(50);
  leiste->Items().Add(trenner);
  leiste->Items().Add(eigener);
  leiste->Items().Add(feld);
  leiste->Measure(300, 30);
  EXPECT_EQ(trenner->Style(), stil);
  EXPECT_EQ(eigener->Style(), eigenerStil);
  const double ohne = leiste->Bedarf().Width;
  feld->SetSpring(true);
  leiste->Measure(300, 30);
  EXPECT_LT(ohne, 300);
  EXPECT_DOUBLE_EQ(leiste->Bedarf().Width, 300);
  // Elemente ohne eigenen Behälter bekommen einen StatusBarItem.
  auto text = Neu<ToolStripStatusLabel>();
  text->SetContent(std::string("Zeile 3"));
  EXPECT_EQ(text->Text(), "Zeile 3");
  EXPECT_EQ(leiste->AutomationDaten().Rolle(), AutomationRolle::Statusleiste);
}

}  // namespace
}  // namespace velmor::ui
