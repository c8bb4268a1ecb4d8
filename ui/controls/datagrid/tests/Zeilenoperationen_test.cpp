// Zeilenköpfe, Zellbereiche und Zeilenoperationen an einem echten Gitter im kopflosen Fenster:
// Breite und Nummern des Streifens, Gesten auf den Köpfen, Bereiche nach Quelländerungen,
// Anhängen mit erstem Bearbeiten, Löschen genau der gewählten Zeilen und Zeilenziehen über die
// Eingabeverwaltung in eine Liste und in ein zweites Gitter.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/datagrid/DataGridZeilenkoepfe.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/Listenziehen.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/DragDrop.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Sends pointer and key input to a grid and checks what reaches the selection, the cell ranges,
// the row header strip and the source list. The fixture tests work on one grid with its list,
// whose order can differ from the sorted view. The drag tests build their own window with two
// grids and a list, and send press, move and release through it, so a drag runs from the selected
// rows to the drop target. Layout runs after a change before positions or header numbers are read.
constexpr auto kStrg = ModifierKeys::Control;
constexpr auto kUmschalt = ModifierKeys::Shift;

class Zeilenoperationen : public Gitterfenster {
 protected:
  DataGridZeilenkoepfe& Koepfe() { return static_cast<DataGridZeilenkoepfe&>(*Z().Zeilenkoepfe()); }
  // Aims 5 px below the row's top edge. The row must lie in the view, as ZeileLage gives its
  // position at the current scroll offset.
  void KlickeKopfDerZeile(std::int32_t zeile, ModifierKeys m = ModifierKeys::None) {
    const double y = Z().ZeileLage(zeile).first + 5;
    Druck(Koepfe(), 5, y, 1000, m);
    Los(Koepfe(), 5, y);
    Layout();
  }
  // Returns a copy, so a result stays comparable after the grid changes its own ranges.
  std::vector<DataGridCellRange> Bereiche() {
    const auto b = gitter->Zellbereiche();
    return {b.begin(), b.end()};
  }
  // Reads the source list in its own order, unlike Namen(), which follows the sorted view.
  std::vector<std::string> ListenNamen() {
    std::vector<std::string> n;
    for (std::int32_t i = 0; i < liste->Count(); ++i)
      n.push_back(Als(liste->Item(i)).Name);
    return n;
  }
};

TEST_F(Zeilenoperationen, BreiteUndNummernDesStreifens) {
  gitter->SetHeadersVisibility(DataGridHeadersVisibility::All);
  gitter->SetValue(DataGrid::ShowRowNumbersProperty, true);
  Baue(std::vector<std::int32_t>(9, 1));
  ASSERT_TRUE(Z().Zeilenkoepfe());
  auto probe = Neu<Zelltext>();
  const auto breiteFuer = [&](const char16_t* text) {
    probe->SetzeText(std::u16string_view(text));
    probe->Measure(1e9, 1e9);
    return std::max(20.0, std::ceil(probe->Bedarf().Width + 8));
  };
  // The width depends on the digit count of the row total, measured with an 8 for each digit: 9
  // rows take one digit, the tenth row makes it two.
  EXPECT_EQ(Koepfe().Breite(), breiteFuer(u"8"));
  EXPECT_EQ(Z().KopfBreite(), breiteFuer(u"8"));
  ASSERT_GE(Koepfe().NummernBenutzt(), 1);
  EXPECT_EQ(Koepfe().ZeileDerNummer(0), 0);
  EXPECT_EQ(Koepfe().Nummer(0).Text(), "1");
  liste->Add(P("zehn", 10));
  Layout();
  EXPECT_EQ(Koepfe().Breite(), breiteFuer(u"88"));
  EXPECT_GT(breiteFuer(u"88"), breiteFuer(u"8"));
  EXPECT_EQ(Koepfe().NummernBenutzt(), 10);
  EXPECT_EQ(Koepfe().Nummer(9).Text(), "10");
  // An explicit width overrides the measured one, and NaN below returns to automatic.
  gitter->SetValue(DataGrid::RowHeaderWidthProperty, 50.0);
  Layout();
  EXPECT_EQ(Koepfe().Breite(), 50);
  gitter->SetValue(DataGrid::RowHeaderWidthProperty, std::numeric_limits<double>::quiet_NaN());
  gitter->SetValue(DataGrid::ShowRowNumbersProperty, false);
  Layout();
  EXPECT_EQ(Koepfe().Breite(), 20);
  EXPECT_EQ(Koepfe().NummernBenutzt(), 0);
  // Gerollt: die Nummern folgen den Zeilen.
  gitter->SetValue(DataGrid::ShowRowNumbersProperty, true);
  for (int i = 0; i < 40; ++i)
    liste->Add(P("x" + std::to_string(i), i));
  Layout();
  Z().SetOffset({0, 200});
  Layout();
  ASSERT_GE(Koepfe().NummernBenutzt(), 1);
  // Number slots serve the rows currently in range, so slot 0 is not row 0 after scrolling; its
  // text is the row index plus one.
  const std::int32_t erste = Koepfe().ZeileDerNummer(0);
  EXPECT_GE(erste, 8);
  EXPECT_EQ(Koepfe().Nummer(0).Text(), std::to_string(erste + 1));
  EXPECT_NEAR(Koepfe().Nummer(0).Endlage().Y, Z().ZeileLage(erste).first, 0.5);
}

TEST_F(Zeilenoperationen, GestenAufDenZeilenkoepfen) {
  gitter->SetHeadersVisibility(DataGridHeadersVisibility::All);
  gitter->SetSelectionMode(SelectionMode::Extended);
  gitter->SetSelectionUnit(DataGridSelectionUnit::CellOrRowHeader);
  Baue(std::vector<std::int32_t>(8, 1));
  KlickeKopfDerZeile(1);
  // Ranges are half open, as first row, end row, first column, end column: {1, 2, 0, 3} is row 1
  // across all three columns.
  EXPECT_EQ(Bereiche(), (std::vector<DataGridCellRange>{{1, 2, 0, 3}}));
  EXPECT_EQ(gitter->CurrentCell().Zeile, 1);
  KlickeKopfDerZeile(3, kStrg);
  EXPECT_EQ(Bereiche(), (std::vector<DataGridCellRange>{{1, 2, 0, 3}, {3, 4, 0, 3}}));
  // Shift extends the newest range from its anchor, row 3, to row 5 and leaves row 1 alone, so
  // rows 1, 3, 4 and 5 are selected.
  KlickeKopfDerZeile(5, kUmschalt);
  EXPECT_EQ(Bereiche(), (std::vector<DataGridCellRange>{{1, 2, 0, 3}, {3, 6, 0, 3}}));
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 4);
  EXPECT_TRUE(gitter->IstZelleGewaehlt(4, groesse.get()));
  EXPECT_FALSE(gitter->IstZelleGewaehlt(2, groesse.get()));
  // Ziehen über die Köpfe erweitert vom Anker aus.
  const double y0 = Z().ZeileLage(6).first + 5;
  // A plain press on row 6 replaces the earlier ranges and sets the anchor; moving to row 2 spans
  // rows 2 to 6, which reads {2, 7} with the end excluded.
  Druck(Koepfe(), 5, y0);
  EXPECT_TRUE(Koepfe().ZiehtUeberKoepfe());
  Zieh(Koepfe(), 5, Z().ZeileLage(2).first + 5);
  Los(Koepfe(), 5, Z().ZeileLage(2).first + 5);
  EXPECT_FALSE(Koepfe().ZiehtUeberKoepfe());
  EXPECT_EQ(Bereiche(), (std::vector<DataGridCellRange>{{2, 7, 0, 3}}));
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 5);
  // Unter der letzten Zeile: behandelt, aber kein Klick.
  EXPECT_TRUE(Druck(Koepfe(), 5, Z().ZeileLage(7).first + 30));
  Los(Koepfe(), 5, Z().ZeileLage(7).first + 30);
  EXPECT_EQ(Bereiche(), (std::vector<DataGridCellRange>{{2, 7, 0, 3}}));
  // Die Ecke wählt alles.
  gitter->KlickeEcke();
  EXPECT_EQ(Bereiche(), (std::vector<DataGridCellRange>{{0, 8, 0, 3}}));
  // Cell: ein Kopfklick tut nichts; FullRow: er wählt die Zeile.
  gitter->SetSelectionUnit(DataGridSelectionUnit::Cell);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 0);
  KlickeKopfDerZeile(4);
  EXPECT_TRUE(Bereiche().empty());
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 0);
  gitter->SetSelectionUnit(DataGridSelectionUnit::FullRow);
  KlickeKopfDerZeile(4);
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(4));
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 1);
  EXPECT_THROW(gitter->IstZelleGewaehlt(0, nullptr), base::ArgumentNullFehler);
}

TEST_F(Zeilenoperationen, BereicheFolgenDerQuelle) {
  struct Fall {
    const char* name;
    std::int32_t index, delta;
    std::vector<DataGridCellRange> erwartet;
  };
  // The cases start from rows 5 to 9, {5, 10, 0, 2}. Removing rows 3 to 6 leaves the old rows 7 to
  // 9, which slide up by four to {3, 6}; inserting at 10 changes nothing because 10 is already
  // outside the range.
  const std::vector<Fall> faelle = {
      {"Zeilen 3 bis 6 entfernt", 3, -4, {{3, 6, 0, 2}}},
      {"Zeilen 5 bis 9 entfernt", 5, -5, {}},
      {"zwei davor eingefügt", 0, 2, {{7, 12, 0, 2}}},
      {"dahinter eingefügt", 10, 3, {{5, 10, 0, 2}}},
  };
  gitter->SetSelectionMode(SelectionMode::Extended);
  gitter->SetSelectionUnit(DataGridSelectionUnit::Cell);
  Baue(std::vector<std::int32_t>(12, 1));
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each case first brings the list back to 12 rows; the plain click then drops whatever range
    // the previous case left.
    while (liste->Count() > 12)
      liste->RemoveAt(liste->Count() - 1);
    while (liste->Count() < 12)
      liste->Add(P("n", 1));
    gitter->KlickeZelle(5, 0, false, ModifierKeys::None, false);
    gitter->ZieheZelle(9, 1);
    ASSERT_EQ(Bereiche(), (std::vector<DataGridCellRange>{{5, 10, 0, 2}}));
    // Removing at the same index repeatedly works because the following rows move up. The list
    // changes one row at a time, so the ranges have to stay right through several small steps.
    if (f.delta < 0)
      for (std::int32_t k = 0; k < -f.delta; ++k)
        liste->RemoveAt(f.index);
    else
      for (std::int32_t k = 0; k < f.delta; ++k)
        liste->Insert(f.index, P("neu", 0));
    EXPECT_EQ(Bereiche(), f.erwartet);
    std::int32_t gewaehlt = 0;
    for (const auto& b : f.erwartet)
      gewaehlt += b.BisZeile - b.VonZeile;
    EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), gewaehlt);
  }
  // Mehr als 1 000 Bereiche: der neueste ersetzt den letzten.
  gitter->KlickeZelle(0, 0, false, ModifierKeys::None, false);
  // The click made the first range, so 1000 additions would give 1001 and the last must replace
  // its predecessor. Rows repeat every 12 steps, so equal ranges are kept as separate entries; the
  // final one is row 1000 % 12 = 4.
  for (std::int32_t k = 1; k <= 1000; ++k)
    gitter->WaehleZeilenAlsZellen(k % 12, kStrg);
  ASSERT_EQ(gitter->Zellbereiche().size(), 1000u);
  EXPECT_EQ(gitter->Zellbereiche().back(), (DataGridCellRange{1000 % 12, 1000 % 12 + 1, 0, 3}));
  EXPECT_EQ(Druckform(DataGridCellRange{1, 2, 3, 4}),
            "DataGridCellRange { VonZeile = 1, BisZeile = 2, VonStelle = 3, BisStelle = 4 }");
  // The two corners, row 3 column 2 and row 1 column 0, come in reverse order and are sorted into
  // rows 1 to 3 and columns 0 to 2, with the ends excluded.
  EXPECT_EQ(DataGridCellRange::Aus(3, 2, 1, 0), (DataGridCellRange{1, 4, 0, 3}));
}

TEST_F(Zeilenoperationen, AnhaengenMitErstemBearbeiten) {
  Fehlersenke senke;
  Baue({1, 2});
  // Ohne Handler und ohne Fabrik: die Meldung, nichts angehängt.
  EXPECT_FALSE(gitter->AddNewRow());
  ASSERT_EQ(senke.Meldungen.size(), 1u);
  EXPECT_EQ(senke.Meldungen[0], DataGrid::kKeinNeuesElement);
  EXPECT_EQ(liste->Count(), 2);
  // Ein Handler liefert das Element; Escape im ersten Bearbeiten nimmt die Zeile wieder weg.
  bool handler = true;
  // The handler stays registered for the whole test; clearing the flag makes it leave NewItem
  // unset, which is how the factory gets its turn.
  gitter->AddHandler(DataGrid::AddingNewItemEvent, [&](VelmorObject&, DataGridAddingNewItemEventArgs& e) {
    if (handler)
      e.NewItem = P("neu", 0);
  });
  gitter->Focus();
  // Success means more than an appended element: the current cell moves to the first column of the
  // new row, the editor opens and the row counts as new until the edit ends.
  ASSERT_TRUE(gitter->AddNewRow());
  Layout();
  EXPECT_EQ(liste->Count(), 3);
  EXPECT_EQ(gitter->CurrentCell().Zeile, 2);
  EXPECT_EQ(gitter->CurrentCell().Spalte, name.get());
  EXPECT_TRUE(gitter->Editor());
  EXPECT_TRUE(gitter->NeueZeile());
  // Escape in this first edit also removes the row from the list, and the current cell falls back
  // to row 1, the last one left.
  Taste(Key::Escape);
  Layout();
  EXPECT_EQ(ListenNamen(), (std::vector<std::string>{"p0", "p1"}));
  EXPECT_FALSE(gitter->NeueZeile());
  EXPECT_EQ(gitter->CurrentCell().Zeile, 1);
  // Übernommen bleibt sie; die Fabrik springt ein, wenn kein Handler ein Element setzt.
  handler = false;
  gitter->NewItemFactory = [] { return P("fabrik", 7); };
  ASSERT_TRUE(gitter->AddNewRow());
  Layout();
  // The typed character replaces the factory's text, so the name ends as z, and Enter turns the
  // new row into an ordinary one.
  Tippe('z');
  Taste(Key::Enter);
  Layout();
  EXPECT_EQ(liste->Count(), 3);
  EXPECT_EQ(Als(liste->Item(2)).Name, "z");
  EXPECT_FALSE(gitter->NeueZeile());
  // Ein schreibgeschütztes Gitter hängt nichts an.
  gitter->SetIsReadOnly(true);
  // A read-only grid yields no changeable list, so AddNewRow refuses even though the factory could
  // still supply an element.
  EXPECT_FALSE(gitter->VeraenderbareListe());
  EXPECT_FALSE(gitter->AddNewRow());
  EXPECT_EQ(liste->Count(), 3);
}

TEST_F(Zeilenoperationen, LoeschtGenauDieGewaehltenZeilen) {
  Baue({0, 1, 2, 3, 4});
  // Dasselbe Element zweimal in der Liste, nur eine Zeile davon gewählt: die andere bleibt.
  const ObjektRef doppelt = liste->Item(1);
  liste->Insert(3, doppelt);
  Layout();
  ASSERT_EQ(ListenNamen(), (std::vector<std::string>{"p0", "p1", "p2", "p1", "p3", "p4"}));
  // Deletion goes by position, not identity: the click selects index 3, and the same object at
  // index 1 has to survive.
  gitter->KlickeZelle(3, 0, false, ModifierKeys::None, false);
  ASSERT_TRUE(gitter->DeleteSelectedRows());
  EXPECT_EQ(ListenNamen(), (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4"}));
  EXPECT_EQ(liste->Item(1).get(), doppelt.get());
  // Über eine sortierte Sicht: die Stellen werden durch die Sicht zurückgebildet.
  KlickeKopf(groesse);
  KlickeKopf(groesse);  // absteigend: p4 p3 p2 p1 p0
  ASSERT_EQ(Namen(), (std::vector<std::string>{"p4", "p3", "p2", "p1", "p0"}));
  gitter->SetSelectionMode(SelectionMode::Extended);
  // View rows 0 and 2 are p4 and p2, at list positions 4 and 2; using the view positions on the
  // list would remove p0 and p2 instead.
  gitter->KlickeZelle(0, 0, false, ModifierKeys::None, false);
  gitter->KlickeZelle(2, 0, false, kStrg, false);
  // Ein Handler, der abbricht, lässt Liste und Auswahl, wie sie waren.
  std::vector<std::string> gemeldet;
  bool abbrechen = true;
  // The event carries the elements in view order before anything is removed, and setting Cancel
  // ends the deletion with a false result.
  gitter->AddHandler(DataGrid::RowsDeletingEvent, [&](VelmorObject&, DataGridRowsDeletingEventArgs& e) {
    for (const auto& o : e.Items())
      gemeldet.push_back(Als(o).Name);
    e.Cancel = abbrechen;
  });
  EXPECT_FALSE(gitter->DeleteSelectedRows());
  EXPECT_EQ(gemeldet, (std::vector<std::string>{"p4", "p2"}));
  EXPECT_EQ(liste->Count(), 5);
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 2);
  abbrechen = false;
  ASSERT_TRUE(gitter->DeleteSelectedRows());
  EXPECT_EQ(ListenNamen(), (std::vector<std::string>{"p0", "p1", "p3"}));
  // Die letzten Zeilen gelöscht: die neue aktuelle ist die letzte, die blieb.
  gitter->KlickeZelle(2, 0, false, ModifierKeys::None, false);
  ASSERT_EQ(Als(gitter->ZeileBei(2)).Name, "p0");
  ASSERT_TRUE(gitter->DeleteSelectedRows());
  EXPECT_EQ(gitter->CurrentCell().Zeile, 1);
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(1));
  // Entf in der Tastentabelle.
  gitter->Focus();
  Taste(Key::Delete);
  EXPECT_EQ(liste->Count(), 1);
}

// Ein Fenster mit Gitter, einer Liste und einem zweiten Gitter nebeneinander.
struct Ziehfenster {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  Ref<DataGrid> G = Neu<DataGrid>();
  Ref<DataGrid> Zweites = Neu<DataGrid>();
  Ref<ListBox> L = Neu<ListBox>();
  std::shared_ptr<ObservableCollection> Liste = std::make_shared<ObservableCollection>();
  std::shared_ptr<ObservableCollection> Ziel = std::make_shared<ObservableCollection>();
  std::shared_ptr<ObservableCollection> ZweiteListe = std::make_shared<ObservableCollection>();
  Ref<Fensterwurzel> W;
  std::unique_ptr<Testfenster> F;
  std::int64_t zeit = 10'000;

  explicit Ziehfenster(std::int32_t n) {
    Textanzeige::TrageEin();
    for (std::int32_t i = 0; i < n; ++i)
      Liste->Add(P("p" + std::to_string(i), i));
    Wurzel->SetWidth(900);
    Wurzel->SetHeight(400);
    for (DataGrid* g : {G.get(), Zweites.get()}) {
      g->SetRowHeight(20);
      g->SetWidth(280);
      g->SetHeight(300);
      g->SetSelectionMode(SelectionMode::Extended);
      g->Columns().Add(Textspalte("Name", NameBindung()));
      g->Columns().Add(Textspalte("Grösse", GroesseBindung()));
    }
    // Only the first grid is set up to start a drag; the list and the second grid are drop
    // targets.
    G->SetValue(DataGrid::CanUserDragRowsProperty, true);
    G->SetItemsSource(Liste);
    Zweites->SetItemsSource(ZweiteListe);
    L->SetWidth(200);
    L->SetHeight(300);
    L->SetItemsSource(Ziel);
    L->SetValue(UIElement::AllowDropProperty, true);
    // The list spans x 300 to 500 and the second grid 550 to 830, which is why the tests drop at
    // 400 and 650.
    Canvas::SetLeft(L.get(), 300);
    Canvas::SetLeft(Zweites.get(), 550);
    // Das zweite Gitter nimmt gezogene Zeilen wie eine Liste: hinten angehängt.
    Zweites->SetValue(UIElement::AllowDropProperty, true);
    Zweites->AddHandler(UIElement::DragOverEvent, [](VelmorObject&, DragEventArgs& e) { e.Handled = true; });
    Zweites->AddHandler(UIElement::DropEvent, [this](VelmorObject&, DragEventArgs& e) {
      const Ref<ListenEintraege> nutzlast = Listenziehen::Eintraege(e);
      const ListeRef ziel = Zweites->VeraenderbareListe();
      if (!nutzlast || !ziel)
        return;
      // Rows are moved only when the effect is exactly Move; anything else becomes a copy.
      const bool verschieben = e.Effects == DragDropEffects::Move;
      // Effects and Handled are set only after the elements were placed, so a refused drop is not
      // reported as done.
      if (Listenziehen::Lege(*ziel, ziel->Count(), *nutzlast, verschieben)) {
        e.Effects = verschieben ? DragDropEffects::Move : DragDropEffects::Copy;
        e.Handled = true;
      }
    });
    Wurzel->FuegeHinzu(G);
    Wurzel->FuegeHinzu(L);
    Wurzel->FuegeHinzu(Zweites);
    W = Fensterwurzel::Erzeuge(Wurzel);
    F = std::make_unique<Testfenster>(W, 900, 400);
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(W.get(), 900, 400); }
  void Sende(EingabeArt art, double x, double y, ModifierKeys m = ModifierKeys::None) {
    zeit += 50;
    const bool druck = art == EingabeArt::ZeigerGedrueckt;
    const bool los = art == EingabeArt::ZeigerLosgelassen;
    // While moving, the left button is held but none changes; on release none is held, the left
    // one changes and the pressure drops to 0.
    F->Sende(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, los ? ZeigerTasten::Keine : ZeigerTasten::Links,
                                     druck || los ? ZeigerTasten::Links : ZeigerTasten::Keine, m, zeit, x, y,
                                     los ? 0.0f : 0.5f));
  }
  // Zieht die gewählten Zeilen von Zeile 0 des Gitters zu einem Punkt der Wurzel.
  void Ziehe(double x, double y, ModifierKeys m) {
    // The point lies 30 px right and 5 px down in the rows area, so it hits row 0 while the grid
    // is unscrolled. Modifiers travel only with the last move and the release; Ctrl during the
    // press could change the selection instead of asking for a copy.
    const graphics::Point p = G->Zeilenbereich()->LokalZuWurzel().Transform(30, 5);
    Sende(EingabeArt::ZeigerGedrueckt, p.X, p.Y);
    Sende(EingabeArt::ZeigerBewegt, p.X, p.Y + 10);
    Sende(EingabeArt::ZeigerBewegt, x, y, m);
    Sende(EingabeArt::ZeigerLosgelassen, x, y, m);
    Lege();
  }
  static std::string Namen(const ObservableCollection& l) {
    std::string s;
    for (std::int32_t i = 0; i < l.Count(); ++i)
      s += (s.empty() ? "" : " ") + Als(l.Item(i)).Name;
    return s;
  }
};

TEST(Zeilenziehen, InEineListeUndInEinZweitesGitter) {
  struct Fall {
    const char* name;
    bool zumGitter;
    ModifierKeys tasten;
    const char* quelle;
    const char* ziel;
  };
  const std::vector<Fall> faelle = {
      {"Liste, verschieben", false, ModifierKeys::None, "p2 p3", "p0 p1"},
      {"Liste, kopieren", false, ModifierKeys::Control, "p0 p1 p2 p3", "p0 p1"},
      {"Gitter, verschieben", true, ModifierKeys::None, "p2 p3", "p0 p1"},
      {"Gitter, kopieren", true, ModifierKeys::Control, "p0 p1 p2 p3", "p0 p1"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The inner block destroys the window before the queue is drained and the dispatcher disposed,
    // so the grids never outlive their dispatcher.
    auto dispatcher = Dispatcher::Erzeuge();
    {
      Ziehfenster w(4);
      w.G->KlickeZelle(0, 0, false, ModifierKeys::None, false);
      w.G->KlickeZelle(1, 0, false, kUmschalt, false);
      std::string text;
      std::int32_t meldungen = 0;
      auto abo = w.G->ZiehenBeginnt().Abonniere([&](DataGrid&, ZiehenBeginntEventArgs& e) {
        ++meldungen;
        text = e.Daten()->GetText().value_or("");
        EXPECT_EQ(e.Eintraege().size(), 2u);
      });
      w.Ziehe(f.zumGitter ? 650 : 400, 100, f.tasten);
      EXPECT_EQ(meldungen, 1);
      // Cells are separated by a tab and rows by CR LF, with none after the last row.
      EXPECT_EQ(text, "p0\t0\r\np1\t1");
      EXPECT_EQ(Ziehfenster::Namen(*w.Liste), f.quelle);
      EXPECT_EQ(Ziehfenster::Namen(f.zumGitter ? *w.ZweiteListe : *w.Ziel), f.ziel);
      if (f.zumGitter) {
        EXPECT_EQ(w.Zweites->ZaehleZeilen(), 2);
      }
    }
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    dispatcher->Dispose();
  }
}

TEST(Zeilenziehen, HoechstensZehntausendZeilenUndAbbruch) {
  auto dispatcher = Dispatcher::Erzeuge();
  {
    Ziehfenster w(12000);
    w.G->SelectAll();
    std::size_t eintraege = 0, zeilen = 0;
    bool abbrechen = true;
    auto abo = w.G->ZiehenBeginnt().Abonniere([&](DataGrid&, ZiehenBeginntEventArgs& e) {
      eintraege = e.Eintraege().size();
      const std::string t = e.Daten()->GetText().value_or("");
      zeilen = static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')) + 1;
      // The last ten characters are p9999, a tab and 9999, which shows that the cap keeps the
      // first 10000 rows.
      EXPECT_EQ(t.substr(t.size() - 10), "p9999\t9999");
      e.Abbrechen = abbrechen;
    });
    w.Ziehe(400, 100, ModifierKeys::None);
    EXPECT_EQ(eintraege, 10000u);
    EXPECT_EQ(zeilen, 10000u);
    // Cancelling in the event stops the drag before any drop, so the list keeps all 12000 rows.
    EXPECT_EQ(w.Liste->Count(), 12000);
    EXPECT_EQ(w.Ziel->Count(), 0) << "abgebrochen";
  }
  dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  dispatcher->Dispose();
}

}  // namespace
}  // namespace velmor::ui::test
