// Die Kopfzeile im kopflosen Fenster: Kinderfolge, Kantentreffer, Breitenziehen und Doppelklick auf
// eine Kante, Kopfdruck, der klickt oder umordnet, feste Kopfhöhe, Filterfelder ohne Echo, Schnitt
// unter eingefrorenen Spalten und der Sortierpfeil erst ab 24 Einheiten.

#include <gtest/gtest.h>

#include "ui/controls/datagrid/tests/Kopfproben.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Cursor.h"

namespace velmor::ui {
namespace {

using test::Gitterfenster;

class KopfzeileTest : public Gitterfenster {};

TEST_F(KopfzeileTest, KinderfolgeMitFilterzeileUndNamen) {
  Baue({3, 1, 2});
  // Three heads, then the corner, then the drop mark.
  EXPECT_EQ(K().KinderAnzahl(), 5);
  EXPECT_EQ(K().GetVisualChild(0), name->Kopf());
  EXPECT_EQ(K().GetVisualChild(3), K().Ecke());
  EXPECT_EQ(K().GetVisualChild(4), K().Marke());
  gitter->SetValue(DataGrid::ShowFilterRowProperty, true, Vorrang::Lokal);
  // The three filter fields slide in between the heads and the corner: heads at 0 to 2, fields at
  // 3 to 5, corner at 6, mark at 7. The field of column 1 is therefore child 3 + 1 = 4.
  ASSERT_EQ(K().KinderAnzahl(), 8);
  TextBox* feld = K().Filterfeld(groesse.get());
  ASSERT_NE(feld, nullptr);
  EXPECT_EQ(K().GetVisualChild(4).get(), feld);
  EXPECT_EQ(feld->AutomationDaten().Name(), "Filter Grösse");
  EXPECT_EQ(K().GetVisualChild(7), K().Marke());
  // Eine versteckte Spalte behält Kopf und Feld, beide zusammengeklappt; ein neues Verbinden nimmt
  // dasselbe Feld wieder.
  groesse->SetVisibility(Visibility::Collapsed);
  EXPECT_EQ(K().Filterfeld(groesse.get()), feld);
  EXPECT_EQ(feld->GetValue(UIElement::VisibilityProperty), Visibility::Collapsed);
  EXPECT_EQ(Kopf(groesse).GetValue(UIElement::VisibilityProperty), Visibility::Collapsed);
}

TEST_F(KopfzeileTest, KanteBeiNaechsterUndSpaeterer) {
  Baue({1});
  // The minimum is lowered first so that it cannot hold the column above the 4 units set next.
  // With so narrow a column the zones of two edges overlap.
  groesse->SetMinWidth(0);
  groesse->SetWidth(GridLength{4, GridUnitType::Pixel});
  Layout();
  const double y = K().Kopfhoehe() / 2;
  // Kanten bei 100 und 104.
  const struct {
    // An edge is hit up to and including 4 units away: 96 hits the edge at 100, 95.5 misses, and
    // 109 is 5 away from 104. Between two edges the nearer wins, and a tie goes to the later
    // column: 102 is 2 away from both and gives 1. The last edge lies at 204, so 208 just reaches
    // it. Vertically, -1 and the header height itself are already outside.
    double X, Y;
    std::int32_t Spalte;
  } faelle[] = {{101, y, 0},   {102, y, 1},  {103, y, 1},   {96, y, 0},
                {95.5, y, -1}, {109, y, -1}, {101, -1, -1}, {101, K().Kopfhoehe(), -1},
                {208, y, 2}};
  for (const auto& f : faelle)
    EXPECT_EQ(K().KanteBei(f.X, f.Y), f.Spalte) << f.X << ", " << f.Y;
  // A locked column drops out of the search instead of blocking it: 103 is nearest to the edge at
  // 104, but now falls to the one at 100, 3 units away. The switch on the grid then turns off
  // every edge.
  groesse->SetCanUserResize(false);
  EXPECT_EQ(K().KanteBei(103, y), 0);
  gitter->SetValue(DataGrid::CanUserResizeColumnsProperty, false, Vorrang::Lokal);
  EXPECT_EQ(K().KanteBei(101, y), -1);
}

TEST_F(KopfzeileTest, BreiteZiehenUndDoppelklickAufDieKante) {
  Baue({1});
  const double y = K().Kopfhoehe() / 2;
  // No press has happened yet; this move only checks the cursor over the edge.
  Zieh(K(), 100, y);
  ASSERT_NE(K().Cursor(), nullptr);
  EXPECT_EQ(K().Cursor()->Art(), CursorArt::SizeWE);
  Zieh(K(), 50, y);
  EXPECT_EQ(K().Cursor(), nullptr);

  Druck(K(), 100, y);
  EXPECT_EQ(K().LaufendeGeste(), DataGridKopfzeile::Geste::Breite);
  // The pointer moves 30 units from the edge at 100, so the width becomes 130.
  Zieh(K(), 130, y);
  EXPECT_EQ(name->Width(), (GridLength{130, GridUnitType::Pixel}));
  Los(K(), 130, y);
  EXPECT_EQ(K().LaufendeGeste(), DataGridKopfzeile::Geste::Keine);
  // Without this layout the header would still be arranged with the edge at 100, and the presses
  // below aim at 130.
  Layout();

  // Zwei Drücke auf dieselbe Kante: 501 ms auseinander ein neues Ziehen, 500 ms passt die Spalte an.
  Druck(K(), 130, y, 5000);
  Los(K(), 130, y);
  // Releases add no time, so the gap between the two presses is exactly 501. This press then
  // counts as the first of a new pair, which the one 500 ms later completes. Aiming at 131 and
  // then 130 shows that the spot may differ as long as the edge is the same.
  Druck(K(), 131, y, 501);
  EXPECT_EQ(K().LaufendeGeste(), DataGridKopfzeile::Geste::Breite);
  Los(K(), 131, y);
  Druck(K(), 130, y, 500);
  // Fitting the column starts no drag, so no gesture is running even before a release.
  EXPECT_EQ(K().LaufendeGeste(), DataGridKopfzeile::Geste::Keine);
  EXPECT_TRUE(name->Width().IsAuto());
}

TEST_F(KopfzeileTest, KopfdruckKlicktOderOrdnetUm) {
  const struct {
    // Weg is the first move and decides between click and reordering; LosX is where the pointer is
    // let go. Both count from the press at 40, so 160 means x = 200: past the middle of the second
    // head at 150, short of the third at 250, hence position 1.
    double Weg;
    bool Umordnen;
    double LosX;  // relativ zum Druck
    bool Sortiert;
    std::int32_t Stelle;
  } faelle[] = {
      {6, true, 6, true, 0},      // 6 Einheiten: noch ein Klick
      {7, true, 160, false, 1},   // 7 Einheiten: umgeordnet hinter „Grösse“
      {7, false, 7, true, 0},     // ohne CanUserReorder bleibt es ein Klick
      {7, false, 120, false, 0},  // losgelassen über einem anderen Kopf: nichts
  };
  Baue({2, 1});
  for (const auto& f : faelle) {
    // The cases share one grid, so direction, stages and column order are put back before each
    // run.
    name->ClearValue(DataGridColumn::SortDirectionProperty, Vorrang::Lokal);
    gitter->LoeschePfeile();
    gitter->VerschiebeSpalte(*name, 0);
    name->SetCanUserReorder(f.Umordnen);
    Layout();
    const double y = K().Kopfhoehe() / 2;
    Druck(K(), 40, y);
    EXPECT_TRUE(Kopf(name).IsPressed());
    Zieh(K(), 40 + f.Weg, y);
    // Read right after the first move, before the longer second one could cross the threshold and
    // hide a wrong limit.
    EXPECT_EQ(K().LaufendeGeste() == DataGridKopfzeile::Geste::Umordnen, f.Umordnen && f.Weg > 6) << f.Weg;
    Zieh(K(), 40 + f.LosX, y);
    Los(K(), 40 + f.LosX, y);
    Layout();
    EXPECT_FALSE(Kopf(name).IsPressed());
    EXPECT_EQ(name->SortDirection().has_value(), f.Sortiert) << f.Weg << " " << f.Umordnen << " " << f.LosX;
    EXPECT_EQ(name->DisplayIndex(), f.Stelle) << f.Weg << " " << f.Umordnen;
    EXPECT_EQ(K().Marke()->GetValue(UIElement::VisibilityProperty), Visibility::Collapsed);
  }
}

TEST_F(KopfzeileTest, AblagemarkeUndFangverlust) {
  Baue({1});
  const double y = K().Kopfhoehe() / 2;
  Druck(K(), 40, y);
  Zieh(K(), 260, y);
  Layout();
  // Rechts der Mitte von „Grösse“ (150) und „An“ (250): die Ablage steht am Ende.
  EXPECT_EQ(K().Ablagestelle(), 2);
  EXPECT_EQ(K().Marke()->GetValue(UIElement::VisibilityProperty), Visibility::Visible);
  // The mark is 2 wide and centred on the edge it points to: 300 - 1 = 299 at the end, and 0 - 1 =
  // -1 at the start further down.
  EXPECT_EQ(K().Marke()->Endlage().X, 299);
  EXPECT_EQ(K().Marke()->Endlage().Width, 2);
  Zieh(K(), 120, y);
  Layout();
  // 120 lies left of the middle at 150, so the column would land where it came from.
  EXPECT_EQ(K().Ablagestelle(), 0);
  EXPECT_EQ(K().Marke()->Endlage().X, -1);
  // Geht der Fang verloren, endet die Geste ohne Umordnen.
  fenster->Eingabe().GibFrei(&K(), 1);
  EXPECT_EQ(K().LaufendeGeste(), DataGridKopfzeile::Geste::Keine);
  EXPECT_EQ(K().Marke()->GetValue(UIElement::VisibilityProperty), Visibility::Collapsed);
  // The late release must neither reorder nor count as a click, so the sort direction stays empty
  // as well.
  Los(K(), 120, y);
  EXPECT_EQ(name->DisplayIndex(), 0);
  EXPECT_FALSE(name->SortDirection());
}

TEST_F(KopfzeileTest, FesteKopfhoeheUndEcke) {
  Baue({1, 2});
  gitter->SetValue(DataGrid::ColumnHeaderHeightProperty, 40.0, Vorrang::Lokal);
  Layout();
  for (const auto& s : {name, groesse})
    EXPECT_EQ(Kopf(s).Endlage().Height, 40);
  // Checked apart from the loop because a braced list needs elements of one type, and this column
  // is a check box column.
  EXPECT_EQ(Kopf(an).Endlage().Height, 40);
  EXPECT_EQ(K().Kopfhoehe(), 40);
  EXPECT_EQ(K().Ecke()->GetValue(UIElement::VisibilityProperty), Visibility::Collapsed);
  // Mit einem Streifen von Zeilenköpfen wählt ein Druck auf die Ecke alles.
  K().SetzeVersatz(-30, 30);
  // With the offset at -30 the first head starts at 30, right of the strip. A point at 20 lies
  // inside the strip and finds no edge.
  EXPECT_EQ(K().KopfX(0), 30);
  EXPECT_EQ(K().KanteBei(20, 10), -1);
  EXPECT_TRUE(Druck(K(), 10, 10));
  Los(K(), 10, 10);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 2);
  // The header is arranged directly at 400 by 40, not through the grid's Layout, before the corner
  // is read.
  K().InvalidateArrange();
  K().Arrange(0, 0, 400, 40);
  EXPECT_EQ(K().Ecke()->GetValue(UIElement::VisibilityProperty), Visibility::Visible);
  EXPECT_EQ(K().Ecke()->BorderThickness(), (Thickness{0, 0, 1, 1}));
}

TEST_F(KopfzeileTest, FilterfeldInBeideRichtungenOhneEcho) {
  Baue({1});
  gitter->SetValue(DataGrid::ShowFilterRowProperty, true, Vorrang::Lokal);
  TextBox* feld = K().Filterfeld(name.get());
  ASSERT_NE(feld, nullptr);
  std::int32_t aenderungen = 0;
  (void)name->Abonniere(DataGridColumn::FilterTextProperty,
                        [&](VelmorObject&, const std::string&, const std::string&) { ++aenderungen; });
  // An echo from the column back into the field and out again would push the counter past 1. The
  // second half checks the other direction the same way: one more change, so 2.
  feld->SetText(">p");
  EXPECT_EQ(name->FilterText(), ">p");
  EXPECT_EQ(aenderungen, 1);
  name->SetFilterText("xy");
  EXPECT_EQ(feld->Text(), "xy");
  EXPECT_EQ(aenderungen, 2);
  EXPECT_EQ(name->FilterText(), "xy");
  Layout();
  EXPECT_GT(feld->Endlage().Y, 0);
}

TEST_F(KopfzeileTest, EingefrorenerKopfBeschneidetDenNaechsten) {
  Baue({1, 2, 3}, 150, 200);
  gitter->SetFrozenColumnCount(1);
  Layout();
  Z().SetOffset({50, 0});
  Layout();
  EXPECT_EQ(K().KopfX(0), 0);
  // 100 - 50 = 50, so this head spans 50 to 150 while the frozen one covers up to 100. The first
  // 50 units of its own width are hidden, which is why the clip starts at 50 in its own
  // coordinates.
  EXPECT_EQ(K().KopfX(1), 50);
  const Ref<graphics::PathGeometry> schnitt = Kopf(groesse).Clip();
  ASSERT_NE(schnitt, nullptr);
  EXPECT_EQ(schnitt->Bounds().X, 50);
  EXPECT_EQ(Kopf(name).Clip(), nullptr);
  // Unter dem eingefrorenen Kopf trifft der Zeiger ihn, nicht den verdeckten.
  EXPECT_EQ(K().KopfBei(60), 0);
  EXPECT_EQ(K().KopfBei(110), 1);
}

TEST_F(KopfzeileTest, SortierpfeilErstAb24Einheiten) {
  Baue({1});
  gitter->SetValue(DataGrid::ColumnHeaderHeightProperty, 30.0, Vorrang::Lokal);
  groesse->SetMinWidth(0);
  // Without header text, the arrow is what the dark pixels in this column are meant to show.
  groesse->SetHeader(nullptr);
  // Counts pixels whose lowest byte is below 0x80, over the column's width and the 30 rows of the
  // fixed header height. The column starts at x = 100, behind the first one.
  const auto dunkel = [&](double links, double breite) {
    std::int32_t n = 0;
    for (std::int32_t x = static_cast<std::int32_t>(links); x < static_cast<std::int32_t>(links + breite);
         ++x)
      for (std::int32_t y = 0; y < 30; ++y)
        if ((fenster->Pixel(x, y) & 0xFFu) < 0x80u)
          ++n;
    return n;
  };
  for (const double w : {24.0, 23.0}) {
    groesse->SetWidth(GridLength{w, GridUnitType::Pixel});
    groesse->SetSortDirection(ListSortDirection::Ascending);
    Layout();
    // The picture has to be drawn after the layout and before pixels are read.
    fenster->Bild();
    // Die vier Reihen des Pfeils liegen auf halben Pixeln: nur ihre Mitten werden ganz dunkel.
    if (w >= 24)
      EXPECT_GT(dunkel(100, w), 8);
    else
      EXPECT_EQ(dunkel(100, w), 0);
    // Cleared so that the next width sets the direction afresh.
    groesse->SetSortDirection(std::nullopt);
  }
}

}  // namespace
}  // namespace velmor::ui
