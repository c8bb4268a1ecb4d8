/*
 * Checks how DataGrid turns column definitions into widths, positions and a display order.
 * VerteileBreiten does the sizing from the rows to measure and the available width; widths and
 * positions are read from the grid afterwards. Both are asked for by the index in Columns, while
 * the positions add up along the display order, which DisplayIndex and VerschiebeSpalte change.
 * Further tests cover the frozen columns at the front of that order, dragging a width, and
 * clipping an element on its left side.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/PathGeometry.h"
#include "ui/controls/datagrid/tests/Gitterproben.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {
namespace {

using test::Spalte;

// Serves both as "no MaxWidth" and as an available width without limit.
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

struct Zeile final : IGemesseneZeile {
  Zeilenzustand zustand;
  double breite;
  Zeile(Zeilenzustand z, double b) : zustand(z), breite(b) {}
  Zeilenzustand Zustand() const override { return zustand; }
  double NatuerlicheBreite(std::int32_t) override { return breite; }
};

TEST(Spaltenlayout, BreitenVerteilung) {
  struct Def {
    GridLength breite;
    double min = 20;
    double max = kUnendlich;
    Visibility sicht = Visibility::Visible;
  };
  struct Fall {
    const char* name;
    std::vector<Def> spalten;
    double verfuegbar;
    std::vector<double> erwartet;
  };
  const GridLength s1 = GridLength::Star(1), s3 = GridLength::Star(3);
  // Three star columns in 400 would get 133.3 each; the one held at 50 leaves 350, so the others
  // get 175. Minimum widths are kept even if the sum of 600 exceeds 400. With unlimited width,
  // star columns fall back to their minimum, 20 and 35. A hidden column takes no space either, so
  // the remaining one gets all 400.
  const std::vector<Fall> faelle = {
      {"Gewichte 1 und 3 in 400", {{s1}, {s3}}, 400, {100, 300}},
      {"Stern an MaxWidth gehalten", {{s1, 20, 50}, {s1}, {s1}}, 400, {50, 175, 175}},
      {"MinWidth läuft über", {{s1, 300}, {s1, 300}}, 400, {300, 300}},
      {"unbegrenzte Breite", {{s1}, {s3, 35}}, kUnendlich, {20, 35}},
      {"Pixel und Stern", {{GridLength::Pixel(100)}, {s1}}, 400, {100, 300}},
      {"Pixel in den Grenzen", {{GridLength::Pixel(5)}, {GridLength::Pixel(500), 20, 90}}, 400, {20, 90}},
      {"MinWidth über MaxWidth gewinnt", {{GridLength::Pixel(50), 80, 60}}, 400, {80}},
      {"versteckt wie zusammengeklappt",
       {{GridLength::Pixel(100), 20, kUnendlich, Visibility::Hidden},
        {s1, 20, kUnendlich, Visibility::Collapsed},
        {s1}},
       400,
       {0, 0, 400}},
      {"Brüche bleiben", {{s1}, {s1}, {s1}}, 100, {100.0 / 3, 100.0 / 3, 100.0 / 3}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto gitter = Neu<DataGrid>();
    for (const Def& d : f.spalten)
      gitter->Columns().Add(Spalte(d.breite, d.min, d.max, d.sicht));
    // None of the cases has an automatic column, so no rows are needed for measuring.
    gitter->VerteileBreiten({}, f.verfuegbar);
    double summe = 0;
    for (std::size_t i = 0; i < f.erwartet.size(); ++i) {
      const auto k = static_cast<std::int32_t>(i);
      EXPECT_DOUBLE_EQ(gitter->SpaltenBreite(k), f.erwartet[i]) << i;
      EXPECT_DOUBLE_EQ(gitter->SpaltenLage(k), summe) << i;
      EXPECT_DOUBLE_EQ(gitter->Columns()[k]->BerechneteBreite, f.erwartet[i]);
      summe += f.erwartet[i];
    }
    // An index past the last column gives the right edge of all columns, that is the total width;
    // an index below zero has width 0.
    EXPECT_DOUBLE_EQ(gitter->SpaltenLage(static_cast<std::int32_t>(f.erwartet.size())), summe);
    EXPECT_EQ(gitter->SpaltenBreite(-1), 0);
    EXPECT_EQ(gitter->SpaltenLage(99), summe);
  }
}

TEST(Spaltenlayout, AutomatischeSpalteWirdMitEchtenZeilenNeuGemessen) {
  auto gitter = Neu<DataGrid>();
  gitter->Columns().Add(Spalte(GridLength::Auto()));
  Zeile platzhalter(Zeilenzustand::Keine, 40);
  Zeile echt(Zeilenzustand::Vorhanden, 80);
  IGemesseneZeile* nurPlatzhalter[] = {&platzhalter};
  gitter->VerteileBreiten(nurPlatzhalter, 400);
  EXPECT_EQ(gitter->SpaltenBreite(0), 40);
  const auto version = gitter->SpaltenVersion();
  IGemesseneZeile* mitEchten[] = {&platzhalter, &echt};
  // A width taken from placeholders alone is provisional: once a row with the state Vorhanden is
  // there, the column is measured again, grows from 40 to 80, and the version rises.
  gitter->VerteileBreiten(mitEchten, 400);
  EXPECT_EQ(gitter->SpaltenBreite(0), 80);
  EXPECT_GT(gitter->SpaltenVersion(), version);
  // Gemessen ist gemessen, bis etwas die Marke löscht.
  echt.breite = 120;
  const auto gleich = gitter->SpaltenVersion();
  gitter->VerteileBreiten(mitEchten, 400);
  EXPECT_EQ(gitter->SpaltenBreite(0), 80);
  EXPECT_EQ(gitter->SpaltenVersion(), gleich);
  // Clears the mark, so the next pass sees the 120 that the pass before ignored. The new width
  // appears only after VerteileBreiten.
  gitter->MesseSpalteNeu(0);
  gitter->VerteileBreiten(mitEchten, 400);
  EXPECT_EQ(gitter->SpaltenBreite(0), 120);
  // Eine Pixelspalte wird beim Neumessen automatisch.
  gitter->Columns()[0]->SetWidth(GridLength::Pixel(30));
  gitter->MesseSpalteNeu(0);
  EXPECT_TRUE(gitter->Columns()[0]->Width().IsAuto());
}

TEST(Spaltenlayout, AnzeigeStellenUndColumnReordered) {
  auto gitter = Neu<DataGrid>();
  std::vector<Ref<test::Probespalte>> s;
  for (int i = 0; i < 3; ++i) {
    s.push_back(Spalte(GridLength::Pixel(10 * (i + 1))));
    gitter->Columns().Add(s.back());
  }
  std::vector<const DataGridColumn*> gemeldet;
  gitter->AddHandler(DataGrid::ColumnReorderedEvent, RoutedEventHandler<DataGridColumnEventArgs>(
                                                         [&](VelmorObject&, DataGridColumnEventArgs& e) {
                                                           gemeldet.push_back(e.Column.get());
                                                         }));
  // The entries are indices into Columns, listed in display order. Inserting or removing a column
  // therefore renumbers them even when the visible order stays the same.
  auto folge = [&] {
    return std::vector<std::int32_t>(gitter->Anzeigefolge().begin(), gitter->Anzeigefolge().end());
  };

  s[2]->SetDisplayIndex(0);
  EXPECT_EQ(folge(), (std::vector<std::int32_t>{2, 0, 1}));
  // One message for the moved column; the two that merely shifted to 1 and 2 are not reported.
  EXPECT_EQ(gemeldet, (std::vector<const DataGridColumn*>{s[2].get()}));
  EXPECT_EQ(s[0]->DisplayIndex(), 1);
  EXPECT_EQ(s[1]->DisplayIndex(), 2);
  gitter->VerteileBreiten({}, 400);
  EXPECT_EQ(gitter->SpaltenLage(2), 0);
  EXPECT_EQ(gitter->SpaltenLage(0), 30);
  EXPECT_EQ(gitter->SpaltenLage(1), 50);  // die erste ist auf MinWidth 20 gehoben

  s[0]->SetDisplayIndex(-1);  // springt zurück auf die eigene Stelle, ohne Meldung
  EXPECT_EQ(s[0]->DisplayIndex(), 1);
  EXPECT_EQ(gemeldet.size(), 1u);
  // The column already stands at 1, so nothing moves and the result is false.
  EXPECT_FALSE(gitter->VerschiebeSpalte(*s[0], 1));
  EXPECT_TRUE(gitter->VerschiebeSpalte(*s[0], 99));  // auf die letzte Stelle begrenzt
  EXPECT_EQ(folge(), (std::vector<std::int32_t>{2, 1, 0}));

  // Einfügen mit DisplayIndex 1 und mit -1.
  auto mitte = Spalte(GridLength::Pixel(5));
  mitte->SetDisplayIndex(1);
  // The insertion renumbers the order 2, 1, 0 to 3, 2, 0; the new column, now index 1, then goes
  // to display position 1, which gives 3, 1, 2, 0. With a DisplayIndex of -1, as for ende below, a
  // column goes to the end of the order wherever it is inserted in Columns.
  gitter->Columns().Insert(1, mitte);
  EXPECT_EQ(folge(), (std::vector<std::int32_t>{3, 1, 2, 0}));
  EXPECT_EQ(mitte->DisplayIndex(), 1);
  auto ende = Spalte(GridLength::Pixel(5));
  gitter->Columns().Insert(0, ende);
  EXPECT_EQ(folge(), (std::vector<std::int32_t>{4, 2, 3, 1, 0}));
  EXPECT_EQ(ende->DisplayIndex(), 4);

  // Entfernen behält die Folge der übrigen.
  gitter->Columns().Remove(mitte.get());
  EXPECT_EQ(folge(), (std::vector<std::int32_t>{3, 2, 1, 0}));
  const auto sichtbar = gitter->SichtbareSpalten();
  ASSERT_EQ(sichtbar.size(), 4u);
  EXPECT_EQ(sichtbar[0], s[2].get());
  EXPECT_EQ(sichtbar[3], ende.get());
}

TEST(Spaltenlayout, EingefroreneSpaltenUndZiehen) {
  auto gitter = Neu<DataGrid>();
  for (double b : {100.0, 50.0, 70.0})
    gitter->Columns().Add(Spalte(GridLength::Pixel(b)));
  gitter->Columns()[1]->SetDisplayIndex(0);  // Folge 1, 0, 2
  // The count refers to display positions, so columns 1 and 0 are frozen: 50 + 100 = 150. A count
  // of 9 covers all three columns and gives 220; a negative count throws.
  gitter->SetFrozenColumnCount(2);
  gitter->VerteileBreiten({}, 1000);
  EXPECT_TRUE(gitter->IstEingefroren(1).Eingefroren);
  EXPECT_EQ(gitter->IstEingefroren(1).Stelle, 0);
  EXPECT_EQ(gitter->IstEingefroren(0).Stelle, 1);
  EXPECT_FALSE(gitter->IstEingefroren(2).Eingefroren);
  EXPECT_EQ(gitter->IstEingefroren(2).Stelle, 2);
  EXPECT_EQ(gitter->FrostBreite(), 150);
  gitter->SetFrozenColumnCount(9);
  EXPECT_EQ(gitter->FrostBreite(), 220);
  gitter->SetFrozenColumnCount(0);
  EXPECT_EQ(gitter->FrostBreite(), 0);
  EXPECT_ANY_THROW(gitter->SetFrozenColumnCount(-1));

  struct Zug {
    double x;
    double erwartet;
  };
  // A dragged width becomes a pixel width: -40 is raised to the minimum of 20, 55.5 keeps its
  // fraction, and 1e9 passes because no maximum is set.
  for (const Zug z : {Zug{-40, 20}, Zug{55.5, 55.5}, Zug{1e9, 1e9}}) {
    gitter->ZieheBreite(0, z.x);
    EXPECT_EQ(gitter->Columns()[0]->Width(), (GridLength{z.erwartet, GridUnitType::Pixel})) << z.x;
  }
  // Not-a-number and an unknown column index are both ignored; the last valid width stays.
  gitter->ZieheBreite(0, std::nan(""));
  gitter->ZieheBreite(7, 10);
  EXPECT_EQ(gitter->Columns()[0]->Width().Value(), 1e9);
}

TEST(Spaltenlayout, BeschneideUnterDerFrostflaeche) {
  auto e = Neu<FrameworkElement>();
  // Cuts 30 off the left of an area 100 wide and 20 high, which leaves x = 30 and a width of 70. A
  // cut of 150 goes past the width, and the height of -5 is negative; both sizes become 0. A cut
  // of 0 removes the clip altogether.
  DataGrid::Beschneide(*e, 30, 100, 20);
  ASSERT_TRUE(e->Clip());
  // Holding the first clip keeps the object alive, so the comparison below really shows that it
  // was kept and not replaced by an equal one.
  const auto erste = e->Clip();
  EXPECT_EQ(erste->Bounds(), (graphics::Rect{30, 0, 70, 20}));
  DataGrid::Beschneide(*e, 30, 100, 20);
  EXPECT_EQ(e->Clip(), erste);  // gleiches Rechteck: nicht ersetzt
  DataGrid::Beschneide(*e, 150, 100, -5);
  EXPECT_EQ(e->Clip()->Bounds(), (graphics::Rect{150, 0, 0, 0}));
  DataGrid::Beschneide(*e, 0, 100, 20);
  EXPECT_FALSE(e->Clip());
}

}  // namespace
}  // namespace velmor::ui
