// Zeiger, Tasten und Zeichnen des Gitters in einem kopflosen Fenster: Drücke werden zu Klicks,
// Doppelklicks, Ziehauswahl und Zeilenziehen; die Tastentabelle bewegt aktuelle Zelle und Auswahl;
// Hintergründe, Auswahl, Linien und der Rahmen der aktuellen Zelle landen als Pixel im Bild.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/datagrid/tests/Zeilenbereichproben.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

using test::Testspalte;
using test::Zahlquelle;

// Ein Gitter, das mitschreibt, was Zeilenbereich und Tasten von den späteren Teilen wollen.
class Navigationsgitter : public DataGrid {
 public:
  // The function-local static is created on first use and names the grid's own type as its base,
  // so the derived grid is still recognised as a DataGrid.
  static const Typ& KlassenTyp() {
    static const Typ typ("Navigationsgitter", &DataGrid::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  bool Ziehbar = false;
  std::int32_t Doppelklicks = 0, Zeilenziehen = 0, Kopien = 0, Zellziehen = 0, Hinzu = 0;
  std::vector<DataGridCellRange> Bereiche;

 protected:
  // Lets a test decide whether a press may start a row drag. It is false by default, so an
  // ordinary press selects at once.
  bool ZiehtVielleicht(std::int32_t) const override { return Ziehbar; }
  void BeginneZeilenZiehen(std::int32_t, std::int32_t) override { ++Zeilenziehen; }
  void BeginneDurchDoppelklick() override { ++Doppelklicks; }
  void Kopiere(bool) override { ++Kopien; }
  void ZieheZelle(std::int32_t, std::int32_t) override { ++Zellziehen; }
  // Returning true reports a successful insert, and the key handling passes that on: the last Tab
  // in the key table test counts as handled.
  bool AddNewRow() override {
    ++Hinzu;
    return true;
  }
  // The span points into the vector and copies nothing. Tests may replace the ranges between two
  // frames, but not while something still holds an earlier span.
  std::span<const DataGridCellRange> Zellbereiche() const override { return Bereiche; }
};

// Takes the bytes from the top down, so 0xFFCCE4F7 becomes FF, CC, E4 and F7. The pixel checks
// compare the same packed form.
graphics::Color Farbe(std::uint32_t argb) {
  return {static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
          static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)};
}

PinselRef Pinsel(std::uint32_t argb) {
  return std::make_shared<graphics::SolidColorBrush>(Farbe(argb));
}

class ZellnavigationTest : public ::testing::Test {
 protected:
  // Members are created in this order, so the dispatcher exists before the grid. TearDown lets go
  // of them in the reverse direction.
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<Navigationsgitter> gitter = Neu<Navigationsgitter>();
  std::shared_ptr<Zahlquelle> quelle;
  std::unique_ptr<test::Testfenster> fenster;
  // Simulated time in milliseconds. Druck is the one helper that advances it, and so double click
  // tests don't depend on how fast the machine is.
  std::int64_t zeit = 10'000;

  // Rows are 20 high, columns 100 wide and headers are off, so a point maps straight to a cell: y
  // / 20 is the row and x / 100 the column. The point (150, 50) lies in row 2, column 1.
  void Baue(std::int32_t zeilen, std::int32_t spalten = 3, double breite = 300, double hoehe = 200) {
    quelle = std::make_shared<Zahlquelle>(zeilen, 64, nullptr, false);
    gitter->SetRowHeight(20);
    gitter->SetHeadersVisibility(DataGridHeadersVisibility::None);
    for (std::int32_t i = 0; i < spalten; ++i)
      gitter->Columns().Add(test::Testspalte_(GridLength{100, GridUnitType::Pixel}));
    gitter->SetDatenquelle(quelle);
    fenster = std::make_unique<test::Testfenster>(gitter, static_cast<std::int32_t>(breite),
                                                  static_cast<std::int32_t>(hoehe));
    // Lays the grid out at once, so that rows have their places and Punkt can convert coordinates
    // before the first event is sent.
    LayoutManager::Aktualisiere(gitter.get(), breite, hoehe);
  }
  void TearDown() override {
    // The window goes first, then the queued work runs while the grid is still alive, and the
    // dispatcher is closed last. A test that never called Baue has no window, and resetting the
    // null pointer does nothing.
    fenster.reset();
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    gitter.reset();
    dispatcher->Dispose();
  }
  // Dereferences the row area without a check, so a test has to call Baue before it uses this or
  // Punkt.
  DataGridZeilenbereich& Z() { return *gitter->Zeilenbereich(); }
  // Ein Punkt des Zeilenbereichs in Fensterkoordinaten.
  graphics::Point Punkt(double x, double y) { return Z().LokalZuWurzel().Transform(x, y); }
  // The clock moves before the event is built. With the default of 1000 ms two presses in a row
  // are too far apart for a double click, so a test that wants one passes a smaller step.
  bool Druck(double x, double y, std::int64_t dt = 1000, ModifierKeys m = ModifierKeys::None,
             ZeigerTasten t = ZeigerTasten::Links, ZeigerArt art = ZeigerArt::Maus) {
    zeit += dt;
    const graphics::Point p = Punkt(x, y);
    const bool behandelt = fenster->Sende(
        EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, art, t, t, m, zeit, p.X, p.Y, 0.5f));
    return behandelt;
  }
  // The release carries the time of the last press, and its state has no button left while the
  // changed button is still named.
  void Los(double x, double y, ZeigerTasten t = ZeigerTasten::Links, ZeigerArt art = ZeigerArt::Maus) {
    const graphics::Point p = Punkt(x, y);
    fenster->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, art, ZeigerTasten::Keine, t,
                                           ModifierKeys::None, zeit, p.X, p.Y, 0));
  }
  // A move with the left button held: the state names the button, and the change is empty.
  void Zieh(double x, double y) {
    const graphics::Point p = Punkt(x, y);
    fenster->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                           ZeigerTasten::Keine, ModifierKeys::None, zeit, p.X, p.Y, 0.5f));
  }
  // Ob das Gitter die Taste behandelt hat (was danach die Fokusführung tut, zählt nicht).
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    // The handler is added once for each test, at the first key. The final true also delivers
    // events that were already handled; without it, a handled key would never be seen here.
    if (!hoert_) {
      gitter->AddHandler(
          UIElement::KeyDownEvent, [this](VelmorObject&, KeyEventArgs& e) { behandelt_ = e.Handled; }, true);
      hoert_ = true;
    }
    // Cleared before each key, so an event that never reaches the grid counts as unhandled and
    // does not inherit the last answer.
    behandelt_ = false;
    fenster->Sende(EingabeEreignis::Taste(true, k, m, false, zeit));
    return behandelt_;
  }
  bool hoert_ = false, behandelt_ = false;
  std::int32_t Aktuell() { return gitter->Auswahl().Aktuell(); }
  // Turns the current column into its index, so the tests can compare plain numbers.
  std::int32_t SpalteAktuell() { return gitter->Columns().IndexOf(gitter->AktuelleSpalte()); }
};

TEST_F(ZellnavigationTest, DoppelklickNachZeitUndWeg) {
  Baue(20);
  // Both limits are inclusive: 500 ms and 4 units still make a double click. Each of the other
  // rows breaks one limit alone, 501 ms with no movement and 5 units after just 100 ms.
  const struct {
    std::int64_t Abstand;
    double Weg;
    std::int32_t Doppel;
  } faelle[] = {{500, 4, 1}, {501, 0, 0}, {100, 5, 0}};
  for (const auto& f : faelle) {
    gitter->Doppelklicks = 0;
    // The 5000 ms lead keeps this first press from pairing with the last press of the row before.
    Druck(50, 30, 5000);
    Los(50, 30);
    Druck(50 + f.Weg, 30, f.Abstand);
    Los(50 + f.Weg, 30);
    EXPECT_EQ(gitter->Doppelklicks, f.Doppel) << f.Abstand << " ms, " << f.Weg;
  }
  // Drei schnelle Drücke: ein Doppelklick, dann ein neuer einfacher Klick.
  gitter->Doppelklicks = 0;
  // The second press completes the double click and uses up the first. The third therefore starts
  // a new click, and the count stays at 1 instead of reaching 2.
  for (int i = 0; i < 3; ++i) {
    Druck(50, 30, i == 0 ? 5000 : 100);
    Los(50, 30);
  }
  EXPECT_EQ(gitter->Doppelklicks, 1);
  EXPECT_EQ(Aktuell(), 1);
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(1));
}

TEST_F(ZellnavigationTest, DrueckeUnterDerLetztenZeileRechtsUndTouch) {
  Baue(3);
  // Three rows end at y = 60, so this press meets no row. It stays unhandled and changes no
  // selection.
  EXPECT_FALSE(Druck(50, 150));
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 0);
  // Rechts wählt die Zelle und bleibt unbehandelt; eine gewählte Zeile einer Mehrfachauswahl bleibt.
  gitter->Auswahl().Fuege(0, 3);
  // The point lies in row 2, column 1. The row belongs to the three selected ones, so the current
  // cell moves there while the selection keeps its size, as a context menu for several rows needs.
  Druck(150, 50, 1000, ModifierKeys::None, ZeigerTasten::Rechts);
  Los(150, 50, ZeigerTasten::Rechts);
  EXPECT_EQ(Aktuell(), 2);
  EXPECT_EQ(SpalteAktuell(), 1);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 3);
  // Touch klickt, fängt nichts und zieht keine Zeile.
  gitter->Ziehbar = true;
  // Rows may be dragged now, yet a touch press arms nothing and selects row 0 at once, which
  // replaces the three selected rows.
  Druck(250, 10, 1000, ModifierKeys::None, ZeigerTasten::Links, ZeigerArt::Touch);
  EXPECT_FALSE(Z().ZeilenZiehenGespannt());
  EXPECT_EQ(Aktuell(), 0);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 1);
  Los(250, 10, ZeigerTasten::Links, ZeigerArt::Touch);
}

TEST_F(ZellnavigationTest, ZeilenziehenVerschiebtDenKlickAufsLoslassen) {
  Baue(10);
  gitter->Ziehbar = true;
  // Row 2 is pressed, but the current row stays at -1: while a drag is possible the click waits
  // for the release. Otherwise pressing on a multiple selection would destroy it before it could
  // be dragged.
  EXPECT_TRUE(Druck(50, 50));
  EXPECT_TRUE(Z().ZeilenZiehenGespannt());
  EXPECT_EQ(Aktuell(), -1);
  // Three units stay below the drag threshold, so the release performs the postponed click on row
  // 2.
  Zieh(53, 50);
  Los(53, 50);
  EXPECT_EQ(Aktuell(), 2);
  EXPECT_EQ(gitter->Zeilenziehen, 0);
  // Vier Einheiten beginnen das Ziehen und wählen nichts.
  Druck(50, 90, 5000);
  Zieh(50, 94);
  EXPECT_EQ(gitter->Zeilenziehen, 1);
  Los(50, 94);
  // The press was in row 4. Once a drag has begun the postponed click is dropped, and so row 2 is
  // still current.
  EXPECT_EQ(Aktuell(), 2);
  // Mit Strg wird sofort gewählt, nichts gespannt.
  Druck(50, 110, 5000, ModifierKeys::Control);
  // Ctrl changes the selection and doesn't start a drag, so row 5 becomes current on the press
  // itself.
  EXPECT_FALSE(Z().ZeilenZiehenGespannt());
  EXPECT_EQ(Aktuell(), 5);
  Los(50, 110);
}

TEST_F(ZellnavigationTest, ZellauswahlZiehtMitGefangenemZeiger) {
  Baue(10);
  gitter->SetSelectionUnit(DataGridSelectionUnit::Cell);
  // In cell mode the press captures the pointer, and from then on each move is passed to
  // ZieheZelle, here twice.
  Druck(50, 10);
  EXPECT_TRUE(Z().ZiehtAuswahl());
  Zieh(150, 70);
  Zieh(250, 90);
  EXPECT_EQ(gitter->Zellziehen, 2);
  Los(250, 90);
  EXPECT_FALSE(Z().ZiehtAuswahl());
  // The same kind of move after the release, with the button still reported as held. The count
  // stays at 2, so the drag hangs on the captured press and not on the button state in the event.
  Zieh(150, 70);
  EXPECT_EQ(gitter->Zellziehen, 2);
}

TEST_F(ZellnavigationTest, Tastentabelle) {
  Baue(3000, 3, 300, 500);  // 25 Zeilen ganz sichtbar
  fenster->Eingabe();
  ASSERT_TRUE(gitter->Focus());
  // The steps build on one another, so their order must not change. PageDown goes from row 1 by
  // 24, one less than the 25 visible rows, to row 25 and leaves the anchor there. Ctrl+Down and
  // Ctrl+Home move without selecting, so Shift+Down from row 0 to row 1 selects rows 1 to 25. Left
  // in the first column stays put but is handled. Shift+Tab from row 1, column 0 wraps to the last
  // column of row 0.
  const struct {
    Key Taste;
    ModifierKeys Mod;
    bool Behandelt;
    std::int32_t Zeile, Spalte, Gewaehlt;
  } schritte[] = {
      {Key::Tab, ModifierKeys::None, true, 0, 0, 0},  // hinein: Zeile 0, erste Spalte, nichts gewählt
      {Key::Tab, ModifierKeys::None, true, 0, 1, 0},
      {Key::End, ModifierKeys::None, true, 0, 2, 0},
      {Key::Down, ModifierKeys::None, true, 1, 2, 1},
      {Key::PageDown, ModifierKeys::None, true, 25, 2, 1},
      {Key::Down, ModifierKeys::Control, true, 2999, 2, 1},  // bewegt nur
      {Key::Home, ModifierKeys::Control, true, 0, 0, 1},
      {Key::Down, ModifierKeys::Shift, true, 1, 0, 25},  // vom Anker 25 aus
      {Key::A, ModifierKeys::Control, true, 1, 0, 3000},
      {Key::Left, ModifierKeys::None, true, 1, 0, 3000},
      {Key::Tab, ModifierKeys::Shift, true, 0, 2, 1},
      {Key::C, ModifierKeys::Control, true, 0, 2, 1},
      {Key::F2, ModifierKeys::None, false, 0, 2, 1},
      {Key::Up, ModifierKeys::Alt, false, 0, 2, 1},
  };
  // The key is printed as a number with every check, because a wrong step also upsets the ones
  // after it and the first failure is the one to look at.
  for (const auto& s : schritte) {
    EXPECT_EQ(Taste(s.Taste, s.Mod), s.Behandelt) << static_cast<int>(s.Taste);
    EXPECT_EQ(Aktuell(), s.Zeile) << static_cast<int>(s.Taste);
    EXPECT_EQ(SpalteAktuell(), s.Spalte) << static_cast<int>(s.Taste);
    EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), s.Gewaehlt) << static_cast<int>(s.Taste);
  }
  // Kopieren ohne Kopiermodus kopiert nichts, ist aber behandelt.
  EXPECT_EQ(gitter->Kopien, 1);
  gitter->SetValue(DataGrid::ClipboardCopyModeProperty, DataGridClipboardCopyMode::None, Vorrang::Lokal);
  EXPECT_TRUE(Taste(Key::C, ModifierKeys::Control));
  EXPECT_EQ(gitter->Kopien, 1);
  // Ctrl+Shift+Down nimmt vom Anker bis zur letzten Zeile.
  EXPECT_TRUE(Taste(Key::Down, static_cast<ModifierKeys>(6)));
  // The anchor is row 0, selected last by the Shift+Tab step, so the range runs from 0 to 2999 and
  // has 3000 rows.
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 3000);
  // Shift+Tab auf der ersten Spalte von Zeile 0 verlässt das Gitter.
  EXPECT_TRUE(Taste(Key::Home, ModifierKeys::Control));
  // Unhandled on purpose: the key stays available for moving the focus out of the grid.
  EXPECT_FALSE(Taste(Key::Tab, ModifierKeys::Shift));
  // Tab auf der letzten Zelle der letzten Zeile fügt nur mit CanUserAddRows hinzu.
  EXPECT_TRUE(Taste(Key::End, ModifierKeys::Control));
  // The same key in the same cell gives both answers. Without permission to add rows it is left
  // unhandled, and with it AddNewRow is called and its result makes the key handled.
  EXPECT_FALSE(Taste(Key::Tab));
  gitter->SetValue(DataGrid::CanUserAddRowsProperty, true, Vorrang::Lokal);
  EXPECT_TRUE(Taste(Key::Tab));
  EXPECT_EQ(gitter->Hinzu, 1);
}

TEST_F(ZellnavigationTest, FokusDurchTastaturMachtZeile0Aktuell) {
  Baue(30);
  // Ein Fokus durch den Zeiger entscheidet nichts; der Klick selbst tut es.
  fenster->Eingabe();
  ASSERT_TRUE(gitter->Focus());
  EXPECT_EQ(Aktuell(), -1);
  // The focus is given back first, so that the next move really brings it into the grid again,
  // this time by keyboard.
  fenster->Eingabe().GibFokusAb(gitter.get(), nullptr);
  ASSERT_TRUE(fenster->Eingabe().BewegeFokus(false, true));
  ASSERT_TRUE(fenster->Eingabe().TastaturFokus());
  // Entering by keyboard makes the first cell current and selects nothing, so tabbing through a
  // window leaves the selection alone.
  EXPECT_EQ(Aktuell(), 0);
  EXPECT_EQ(SpalteAktuell(), 0);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 0);
  // Rechts auf eine nicht gewählte Zeile wählt nur diese.
  gitter->Auswahl().Fuege(0, 3);
  // y = 110 lies in row 5, outside the three selected rows. The right press therefore replaces the
  // selection, whereas one on a selected row keeps it.
  Druck(50, 110, 1000, ModifierKeys::None, ZeigerTasten::Rechts);
  Los(50, 110, ZeigerTasten::Rechts);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 1);
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(5));
}

TEST_F(ZellnavigationTest, SeiteIstGrenzenGebunden) {
  Baue(5000, 1, 300, 500);
  // 500 / 20 gives 25 visible rows. A page is one row less, so one row of the old view stays in
  // sight after paging.
  EXPECT_EQ(gitter->Seite(), 24);
  // At this height 5000 rows would fit into 500 units. The upper limit applies instead of a page
  // of 4999.
  gitter->SetRowHeight(0.1);
  LayoutManager::Aktualisiere(gitter.get(), 300, 500);
  EXPECT_EQ(gitter->Seite(), DataGrid::kMaxSeite);
}

TEST_F(ZellnavigationTest, SelectedIndexFolgtDerAuswahl) {
  Baue(5);
  gitter->SetValue(DataGrid::SelectedIndexProperty, 3, Vorrang::Lokal);
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(3));
  // The grid has rows 0 to 4, so 7 names no row. The property falls back to 3 and the selection
  // keeps its one row. The value -1 below is valid and clears it.
  gitter->SetValue(DataGrid::SelectedIndexProperty, 7, Vorrang::Lokal);
  EXPECT_EQ(gitter->SelectedIndex(), 3);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 1);
  gitter->SetValue(DataGrid::SelectedIndexProperty, -1, Vorrang::Lokal);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 0);
  std::int32_t meldungen = 0;
  gitter->AddHandler(DataGrid::CurrentCellChangedEvent,
                     [&](VelmorObject&, RoutedEventArgs&) { ++meldungen; });
  // Clicking the same cell twice raises the event once, because it reports a change of the current
  // cell and not a click.
  gitter->KlickeZelle(2, 1, false, ModifierKeys::None, true);
  gitter->KlickeZelle(2, 1, false, ModifierKeys::None, true);
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(gitter->CurrentCell(), (DataGridCellInfo{gitter->Columns()[1].get(), 2}));
}

TEST_F(ZellnavigationTest, ZeichnetWechselAuswahlLinienUndRahmen) {
  Baue(10, 3, 300, 200);
  gitter->SetValue(DataGrid::RowBackgroundProperty, Pinsel(0xFF101010), Vorrang::Lokal);
  gitter->SetValue(DataGrid::AlternatingRowBackgroundProperty, Pinsel(0xFF202020), Vorrang::Lokal);
  gitter->SetValue(DataGrid::GridLinesVisibilityProperty, DataGridGridLinesVisibility::Vertical,
                   Vorrang::Lokal);
  gitter->SetValue(DataGrid::VerticalGridLinesBrushProperty, Pinsel(0xFFFF0000), Vorrang::Lokal);
  fenster->Eingabe();
  ASSERT_TRUE(gitter->Focus());
  gitter->KlickeZelle(2, 1, false, ModifierKeys::None, true);
  fenster->Ganz = true;
  fenster->Bild();
  // Reads a pixel by its place in the row area, so the checks can use the same coordinates as the
  // pointer events.
  auto px = [&](double x, double y) {
    const graphics::Point p = Punkt(x, y);
    return fenster->Pixel(static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y));
  };
  EXPECT_EQ(px(50, 10), 0xFF101010u);    // Zeile 0
  EXPECT_EQ(px(50, 30), 0xFF202020u);    // Zeile 1 im Wechsel
  // This colour is not set in the test and comes from the theme. It wins over both row
  // backgrounds.
  EXPECT_EQ(px(50, 50), 0xFFCCE4F7u);    // gewählte Zeile 2
  // Column 0 covers x from 0 to 100, and its line is drawn inside the column in the last pixel.
  EXPECT_EQ(px(99, 10), 0xFFFF0000u);    // Linie am rechten Rand minus 1
  EXPECT_EQ(px(299, 190), 0xFFFF0000u);  // auch unter der letzten Zeile
  // The current cell is row 2, column 1 and covers x 100 to 200 and y 40 to 60. Its frame lies
  // inside: x = 100 and y = 40 have the frame colour, and one pixel further in the selection shows
  // again.
  EXPECT_EQ(px(100, 45), 0xFF0078D7u);   // Rahmen der aktuellen Zelle, 1 dick
  EXPECT_EQ(px(101, 45), 0xFFCCE4F7u);
  EXPECT_EQ(px(150, 40), 0xFF0078D7u);
  EXPECT_EQ(px(150, 41), 0xFFCCE4F7u);
}

TEST_F(ZellnavigationTest, SchwebefarbeNurInZeilenauswahl) {
  Baue(10, 3, 300, 200);
  // The two hover states get colours used nowhere else in the test, so a pixel tells which brush
  // was taken.
  gitter->Resources().Setze(&ThemeFarben::ZeileUeber, Pinsel(0xFF00AA00));
  gitter->Resources().Setze(&ThemeFarben::ZeileGewaehltUeber, Pinsel(0xFF0000AA));
  gitter->Auswahl().Fuege(5, 6);
  fenster->Ganz = true;
  const auto px = [&](double x, double y) {
    const graphics::Point p = Punkt(x, y);
    return fenster->Pixel(static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y));
  };
  // Sends a move with no button held and renders at once, because the hover state can be seen in
  // the picture alone.
  const auto ueber = [&](double y) {
    const graphics::Point p = Punkt(50, y);
    fenster->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                           ZeigerTasten::Keine, ModifierKeys::None, zeit, p.X, p.Y, 0));
    fenster->Bild();
  };
  // The pointer is at x = 50 in row 3, but the pixel is read at x = 200: the hover colour fills
  // the whole row and not just the cell below the pointer.
  ueber(70);
  EXPECT_EQ(px(200, 70), 0xFF00AA00u);
  EXPECT_EQ(px(200, 110), 0xFFCCE4F7u);
  // Row 5 is selected, so it takes the brush for selected and hovered rows. Row 3 must lose its
  // hover colour in the same frame.
  ueber(110);
  EXPECT_EQ(px(200, 110), 0xFF0000AAu);
  EXPECT_NE(px(200, 70), 0xFF00AA00u);
  gitter->SetSelectionUnit(DataGridSelectionUnit::Cell);
  ueber(70);
  EXPECT_NE(px(200, 70), 0xFF00AA00u);
}

TEST_F(ZellnavigationTest, RahmenDickeUndFarbeAufAkzentauswahl) {
  const struct {
    double Dicke;
    bool Akzent;
    double Spaltenbreite;
    std::int32_t Erwartet;  // Pixel des Rahmens von oben
    std::uint32_t Farbe;
  } faelle[] = {
      {2, false, 100, 2, 0xFF0078D7}, {1, false, 100, 1, 0xFF0078D7}, {7, false, 100, 2, 0xFF0078D7},
      {2, false, 4, 1, 0xFF0078D7},   {2, true, 100, 2, 0xFF00FF00},
  };
  Baue(10, 2, 300, 200);
  fenster->Eingabe();
  ASSERT_TRUE(gitter->Focus());
  fenster->Ganz = true;
  for (const auto& f : faelle) {
    gitter->Resources().Setze(&ThemeMasse::FokusDicke, f.Dicke);
    const PinselRef auswahl = Pinsel(f.Akzent ? 0xFF3050A0 : 0xFFCCE4F7);
    gitter->Resources().Setze(&ThemeFarben::ZeileGewaehlt, auswahl);
    gitter->Resources().Setze(&ThemeFarben::Akzent, Pinsel(0xFF3050A0));
    gitter->Resources().Setze(&ThemeFarben::ZeileGewaehltText, Pinsel(0xFF00FF00));
    // The minimum width is lowered first; otherwise it could hold the column above the 4 units
    // that one case asks for.
    gitter->Columns()[1]->SetMinWidth(0);
    gitter->Columns()[1]->SetWidth(GridLength{f.Spaltenbreite, GridUnitType::Pixel});
    gitter->KlickeZelle(2, 1, false, ModifierKeys::None, false);
    LayoutManager::Aktualisiere(gitter.get(), 300, 200);
    Z().InvalidateVisual();
    fenster->Bild();
    const graphics::Point p = Punkt(100 + f.Spaltenbreite / 2, 40);
    std::int32_t dicke = 0;
    // Counts frame pixels downward from the top edge of row 2, in the middle of the column and
    // away from the side edges. Looking up to 5 deep means that a frame thicker than expected is
    // noticed as well.
    while (dicke < 5 &&
           fenster->Pixel(static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y) + dicke) == f.Farbe)
      ++dicke;
    EXPECT_EQ(dicke, f.Erwartet) << f.Dicke << " " << f.Akzent << " " << f.Spaltenbreite;
  }
}

TEST_F(ZellnavigationTest, ZellbereicheUnterEingefrorenenSpaltenBeschnitten) {
  Baue(10, 4, 300, 200);
  gitter->SetSelectionUnit(DataGridSelectionUnit::Cell);
  gitter->SetFrozenColumnCount(1);
  // The ends are exclusive: row 0 alone and columns 1 and 2. That is why the pixel in row 1 must
  // not have the selection colour.
  gitter->Bereiche = {{0, 1, 1, 3}};
  LayoutManager::Aktualisiere(gitter.get(), 300, 200);
  // Scrolling by 50 moves column 1 from x 100–200 to 50–150. Its left half now lies under the
  // frozen column, which ends at 100, so the selection may show from there on. Column 2 moves to
  // 150–250.
  Z().SetOffset({50, 0});
  LayoutManager::Aktualisiere(gitter.get(), 300, 200);
  fenster->Ganz = true;
  fenster->Bild();
  auto px = [&](double x, double y) {
    const graphics::Point p = Punkt(x, y);
    return fenster->Pixel(static_cast<std::int32_t>(p.X), static_cast<std::int32_t>(p.Y));
  };
  EXPECT_NE(px(60, 10), 0xFFCCE4F7u);   // unter der eingefrorenen Spalte nichts
  EXPECT_EQ(px(120, 10), 0xFFCCE4F7u);  // Spalte 1 ab der Frostkante
  EXPECT_EQ(px(240, 10), 0xFFCCE4F7u);  // Spalte 2
  EXPECT_NE(px(120, 30), 0xFFCCE4F7u);  // Zeile 1 nicht im Bereich
}

// Die ganze Zeichnung als Goldbilder: Zeilenauswahl mit Wechsel, Schwebefarbe, senkrechten Linien
// und dem Rahmen in der Dicke 2 auf einer Akzentauswahl; dann Zellbereiche unter einer
// eingefrorenen, seitlich gerollten Spalte mit waagrechten Linien und dem Rahmen in der Dicke 1.
TEST_F(ZellnavigationTest, Goldbilder) {
  Baue(12, 4, 300, 200);
  fenster->Eingabe();
  ASSERT_TRUE(gitter->Focus());
  fenster->Ganz = true;
  gitter->SetValue(DataGrid::RowBackgroundProperty, Pinsel(0xFFF8F8F8), Vorrang::Lokal);
  gitter->SetValue(DataGrid::AlternatingRowBackgroundProperty, Pinsel(0xFFE8ECF0), Vorrang::Lokal);
  gitter->SetValue(DataGrid::GridLinesVisibilityProperty, DataGridGridLinesVisibility::Vertical,
                   Vorrang::Lokal);
  gitter->SetValue(DataGrid::VerticalGridLinesBrushProperty, Pinsel(0xFF909090), Vorrang::Lokal);
  gitter->Resources().Setze(&ThemeFarben::ZeileUeber, Pinsel(0xFFD0F0D0));
  // The selection gets the same colour as the accent below, so the frame has to be drawn in the
  // text colour, white.
  gitter->Resources().Setze(&ThemeFarben::ZeileGewaehlt, Pinsel(0xFF3050A0));
  gitter->Resources().Setze(&ThemeFarben::Akzent, Pinsel(0xFF3050A0));
  gitter->Resources().Setze(&ThemeFarben::ZeileGewaehltText, Pinsel(0xFFFFFFFF));
  gitter->Resources().Setze(&ThemeMasse::FokusDicke, 2.0);
  gitter->KlickeZelle(3, 1, false, ModifierKeys::None, false);
  // Shift extends from the row clicked before, so rows 3 to 5 are selected and the current cell is
  // in row 5.
  gitter->KlickeZelle(5, 1, false, ModifierKeys::Shift, false);
  // y = 150 lies in row 7, outside the selection, so the picture shows the plain hover colour too.
  const graphics::Point ueber = Punkt(50, 150);
  fenster->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                         ZeigerTasten::Keine, ModifierKeys::None, zeit, ueber.X, ueber.Y, 0));
  LayoutManager::Aktualisiere(gitter.get(), 300, 200);
  Z().InvalidateVisual();
  fenster->Bild();
  test::VergleicheMitGold("datengitter_zeilen", *fenster);

  // The second picture continues with the same grid: the row backgrounds and the brush of the
  // vertical lines remain from the first part. Changing the settings above therefore affects both
  // reference pictures.
  gitter->SetSelectionUnit(DataGridSelectionUnit::Cell);
  gitter->SetFrozenColumnCount(1);
  gitter->Resources().Setze(&ThemeFarben::ZeileGewaehlt, Pinsel(0xFFCCE4F7));
  gitter->Resources().Setze(&ThemeMasse::FokusDicke, 1.0);
  gitter->SetValue(DataGrid::GridLinesVisibilityProperty, DataGridGridLinesVisibility::All, Vorrang::Lokal);
  gitter->SetValue(DataGrid::HorizontalGridLinesBrushProperty, Pinsel(0xFFB0B0B0), Vorrang::Lokal);
  // The second range starts at column 0 and so covers the frozen column as well as the scrolled
  // ones, while the first begins next to it and is partly covered after scrolling.
  gitter->Bereiche = {DataGridCellRange::Aus(1, 1, 3, 2), DataGridCellRange::Aus(7, 0, 8, 3)};
  gitter->KlickeZelle(2, 2, false, ModifierKeys::None, false);
  LayoutManager::Aktualisiere(gitter.get(), 300, 200);
  Z().SetOffset({60, 0});
  LayoutManager::Aktualisiere(gitter.get(), 300, 200);
  Z().InvalidateVisual();
  fenster->Bild();
  test::VergleicheMitGold("datengitter_zellbereiche", *fenster);
}

TEST_F(ZellnavigationTest, AuswahlFolgtDenZeilenDurchEinNeuordnen) {
  // This test works on the data side alone: it never calls Baue, so there is no window and no
  // layout, and the grid has one column.
  auto basis = std::make_shared<Zahlquelle>(10, 64, nullptr, false);
  const auto nummer = [](const ObjektRef& o) { return static_cast<const test::Stillwert&>(*o).Nummer; };
  // Absteigend: Anzeige i zeigt Basiszeile n − 1 − i.
  auto sicht = SortierteQuelle::Erzeuge(
      basis, [&](const ObjektRef& a, const ObjektRef& b) { return nummer(b) - nummer(a); }, nullptr, nullptr);
  gitter->Columns().Add(test::Testspalte_(GridLength{100, GridUnitType::Pixel}));
  gitter->SetDatenquelle(sicht);
  // With ten rows in descending order, row 3 of the view is base row 10 − 1 − 3 = 6, and row 8 is
  // base row 1.
  gitter->KlickeZelle(3, 0, false, ModifierKeys::None, false);
  gitter->KlickeZelle(8, 0, false, ModifierKeys::Control, false);
  ASSERT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 2);
  std::vector<std::pair<std::int32_t, std::int32_t>> meldungen;
  gitter->AddHandler(DataGrid::SelectionChangedEvent,
                     [&](VelmorObject&, DataGridSelectionChangedEventArgs& e) {
                       meldungen.emplace_back(e.Hinzugekommen, e.Weggefallen);
                     });
  // Zwei Basiszeilen vorn eingefügt: Basis 6 und 1 werden 8 und 3, in der Sicht wieder 3 und 8.
  basis->SetAnzahl(12);
  basis->Melde({ZeilenAenderungsArt::Eingefuegt, 0, 2});
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(3));
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(8));
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 2);
  EXPECT_EQ(gitter->Auswahl().Aktuell(), 8);
  // Both rows moved in the base and ended up at the same places in the view. The set of selected
  // rows is unchanged, so no event may be raised.
  EXPECT_TRUE(meldungen.empty());
  // Die gewählte Basiszeile 3 fällt weg: übrig bleibt Basis 8, jetzt Anzeige 11 − 1 − 7 = 3.
  basis->SetAnzahl(11);
  basis->Melde({ZeilenAenderungsArt::Entfernt, 3, 1});
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 1);
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(3));
  ASSERT_EQ(meldungen.size(), 1u);
  // Nothing added and one row lost. The remaining row changed its base index from 8 to 7, but a
  // shift does not count as leaving and entering the selection.
  EXPECT_EQ(meldungen[0], std::make_pair(0, 1));
  EXPECT_EQ(gitter->SelectedIndex(), 3);
}

}  // namespace
}  // namespace velmor::ui
