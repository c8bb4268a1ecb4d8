/*
 * Checks the automation peers of the data grid, the tree grid and the tree view on live controls
 * in a test window. One item class serves as grid row and as tree node; the fixtures build lists
 * or trees of it, bind them to a control and hand that to a Peerfenster. The tests then work from
 * two sides: they call pattern providers directly and compare the error text, and they run actions
 * through the window's tree and read the resulting state. Rows and cells exist only while
 * realised, so the fixtures' lookups throw for others. The case tables for selection are
 * cumulative and depend on their order.
 */
#include <gtest/gtest.h>

#include "ui/accessibility/peers/Gitterhilfe.h"
#include "ui/accessibility/peers/Gitterpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridCell.h"
#include "ui/controls/datagrid/DataGridKopfzeile.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/TreeDataGrid.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/controls/treeview/Baumdaten.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/core/BindingPath.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

// Ein Zeilenelement des Gitters und ein Knoten des Baums zugleich.
class Posten final : public VelmorObject {
 public:
  // The local static gives the class exactly one type object, created on first use; IstEin and
  // comparisons by address depend on there being only one.
  static const Typ& KlassenTyp() {
    static const Typ typ("Posten", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  Posten(std::string name, std::int32_t groesse, bool an) : Name(std::move(name)), Groesse(groesse), An(an) {}
  std::string ToString() const override { return Name; }

  std::string Name;
  std::int32_t Groesse;
  bool An;
  bool Offen = false;
  // Three-valued like the tree's checkboxes. The start value is false and not empty, so a new node
  // reports Off and not an undecided state.
  std::optional<bool> Haken = false;
  // Empty means free; otherwise it holds the reason, which the peer repeats in its refusal.
  std::optional<std::string> Sperre;
  // Stays null for a leaf; Knoten creates the collection only with the first child.
  Ref<ObservableCollection> Kinder;
  // Weak, because the parent already owns its children through Kinder; a strong reference back
  // would form a cycle that keeps both alive.
  Schwach<Posten> Elter;
};

// Builds a tree from the leaves upwards: the children are finished before they are passed in, and
// here each gets its Elter and is appended in the given order. Both directions are needed, since
// Daten reads Kinder on the way down and Elter on the way up.
Ref<Posten> Knoten(std::string name, std::vector<Ref<Posten>> kinder = {}) {
  auto k = Neu<Posten>(std::move(name), 0, false);
  for (auto& c : kinder) {
    c->Elter = k;
    if (!k->Kinder)
      k->Kinder = Neu<ObservableCollection>();
    k->Kinder->Add(c);
  }
  return k;
}

// Wraps a getter and a setter in a path of a single step and that in a cell binding. Callers must
// name T, as in Bindung<bool>(...), because it cannot be deduced from a lambda for a std::function
// parameter.
template <class T>
ZellbindungRef Bindung(const char* name, std::function<T(Posten&)> lies,
                       std::function<void(Posten&, const T&)> setze) {
  return Zellbindung<>::Aus(std::shared_ptr<const IBindingPath<Posten, T>>(
                                BindingPath::Stufe<Posten, T>(name, std::move(lies), std::move(setze))),
                            true);
}

Ref<DataGridTextColumn> Textspalte(const char* kopf, ZellbindungRef bindung) {
  auto s = Neu<DataGridTextColumn>();
  s->SetHeader(Neu<Zeichenkette>(kopf));
  s->SetBinding(std::move(bindung));
  // Fixed pixel widths: 80 + 80 + 60 = 220 fits into the grid's width of 300, so the tests can
  // reach cells of all three columns without scrolling sideways.
  s->SetWidth(GridLength{80, GridUnitType::Pixel});
  return s;
}

// Tells a tree how to get from an item to its children, its parent and its expanded flag. The
// parameter haken decides whether there are checkboxes at all: without it both paths stay unset,
// and the row peer refuses to toggle.
std::shared_ptr<Baumdaten<Posten>> Daten(bool haken) {
  auto b = std::make_shared<Baumdaten<Posten>>([](Posten& k) -> ListeRef { return k.Kinder; });
  // For a root the weak reference is empty, and lock() yields null.
  b->ElternVon = [](Posten& k) { return k.Elter.lock(); };
  b->Aufgeklappt = BindingPath::Stufe<Posten, bool>(
      "Offen", [](Posten& k) { return k.Offen; }, [](Posten& k, const bool& w) { k.Offen = w; });
  if (haken) {
    b->Haken = BindingPath::Stufe<Posten, std::optional<bool>>(
        "Haken", [](Posten& k) { return k.Haken; },
        [](Posten& k, const std::optional<bool>& w) { k.Haken = w; });
    // Has a getter only: the tree can read the reason for a lock but not change it.
    b->Sperre =
        BindingPath::Stufe<Posten, std::optional<std::string>>("Sperre", [](Posten& k) { return k.Sperre; });
  }
  return b;
}

// Ein Gitter mit Name (Text), Grösse (Text, schreibgeschützt) und An (Kästchen) über n Posten.
struct Gitter {
  Ref<DataGrid> G;
  Ref<ObservableCollection> Liste = Neu<ObservableCollection>();
  Ref<DataGridTextColumn> Name, Groesse;
  Ref<DataGridCheckBoxColumn> An;

  // The grid can be passed in, so the same columns also serve a TreeDataGrid. No source is
  // attached here; each test does that itself, with Liste, its own data source or tree roots.
  explicit Gitter(std::int32_t n, Ref<DataGrid> gitter = Neu<DataGrid>()) : G(std::move(gitter)) {
    // Item i is called "p" plus i, has size 10 * i and is ticked when i is odd: item 3 is p3, 30,
    // ticked. The expected values in the tests rest on this.
    for (std::int32_t i = 0; i < n; ++i)
      Liste->Add(Neu<Posten>("p" + std::to_string(i), i * 10, i % 2 == 1));
    G->SetRowHeight(20);
    G->SetWidth(300);
    // With rows 20 high, 120 leaves room for six rows at most, so a long list stays mostly
    // unrealised.
    G->SetHeight(120);
    Name = Textspalte("Name", Bindung<std::string>(
                                  "Name", [](Posten& p) { return p.Name; },
                                  [](Posten& p, const std::string& w) { p.Name = w; }));
    Groesse = Textspalte("Grösse", Bindung<std::int32_t>(
                                       "Groesse", [](Posten& p) { return p.Groesse; },
                                       [](Posten& p, const std::int32_t& w) { p.Groesse = w; }));
    // The binding does have a setter; a refusal to write therefore comes from the column's flag
    // and not from an absent way to write.
    Groesse->SetIsReadOnly(true);
    An = Neu<DataGridCheckBoxColumn>();
    An->SetHeader(Neu<Zeichenkette>("An"));
    An->SetBinding(Bindung<bool>(
        "An", [](Posten& p) { return p.An; }, [](Posten& p, const bool& w) { p.An = w; }));
    An->SetWidth(GridLength{60, GridUnitType::Pixel});
    G->Columns().Add(Name);
    G->Columns().Add(Groesse);
    G->Columns().Add(An);
  }
  // Looks the row up anew on each call. An index without a realised row throws with its number,
  // which reads better in the test log than a crash on a null pointer.
  DataGridRow& Zeile(std::int32_t i) {
    DataGridRow* z = G->Zeilenbereich()->ZeileZu(i);
    if (!z)
      throw std::runtime_error("Zeile nicht verwirklicht: " + std::to_string(i));
    return *z;
  }
  DataGridCell& Zelle(std::int32_t zeile, std::int32_t spalte) {
    DataGridCell* z = G->Zeilenbereich()->ZelleBei(zeile, spalte);
    if (!z)
      throw std::runtime_error("Zelle nicht verwirklicht");
    return *z;
  }
  // Requires that the column already has its header element, so the grid must be in its window
  // before this is called.
  DataGridColumnHeader& Kopf(DataGridColumn& s) { return static_cast<DataGridColumnHeader&>(*s.Kopf()); }
};

// Unchecked cast, to be used only for objects known to be a Posten, such as the entries of
// Gitter::Liste.
Posten& Als(const ObjektRef& o) {
  return static_cast<Posten&>(*o);
}

// Eine Quelle, deren Zeilen 1 noch lädt und 2 nicht gelesen werden konnte.
class Ladequelle final : public Zeilenquelle {
 public:
  std::int32_t Anzahl() override { return 3; }
  // The out parameter is cleared first, so the loading row 1 and the failed row 2 return without
  // an object. Row 0 gets a new Posten on every query; callers cannot rely on its identity.
  Zeilenzustand Zustand(std::int32_t index, ObjektRef& element) override {
    element = nullptr;
    if (index == 1)
      return Zeilenzustand::Keine;
    if (index == 2)
      return Zeilenzustand::Fehler;
    element = Neu<Posten>("geladen", 1, true);
    return Zeilenzustand::Vorhanden;
  }
  // Requests are ignored on purpose of the fixture: row 1 never finishes loading, and the test can
  // read that state at any time.
  void Fordere(std::int32_t, std::int32_t) override {}
  void Trenne() override {}
};

TEST(Gitterpeers, TabelleZeilenZellenKoepfe) {
  Gitter g(1000);
  g.G->SetItemsSource(g.Liste);
  Peerfenster f({g.G});
  const auto& t = f.Knoten(*g.G);
  EXPECT_EQ(t.Rolle, AutomationRolle::Tabelle);
  EXPECT_EQ(t.Muster & (M::Selection | M::Grid | M::Table | M::Scroll),
            M::Selection | M::Grid | M::Table | M::Scroll);
  // The table reports the length of its source, not the number of realised rows, which is counted
  // next.
  EXPECT_EQ(t.Zeilen, 1000);
  EXPECT_EQ(t.Spalten, 3);
  // Nur verwirklichte Zeilen haben Knoten.
  std::int32_t zeilen = 0;
  // Each comparison adds 0 or 1. About six rows fit into the grid; the limit of 20 leaves room for
  // some realised in advance but would catch a node for each of the 1000 items.
  for (const auto& k : f.Fenster.Baum->Stand()->Knoten())
    zeilen += k.Rolle == AutomationRolle::Tabellenzeile;
  EXPECT_GT(zeilen, 0);
  EXPECT_LT(zeilen, 20);

  struct Fall {
    const char* Name;
    UIElement* Element;
    AutomationRolle Rolle;
    BarriereMuster Muster;
    std::string Knotenname, Hilfe;
    std::int32_t Stelle, Groesse, Zeile, Spalte;
  };
  // Mask for an exact comparison: a cell that offers both Value and Toggle fails just like one
  // that offers neither.
  const auto alle = M::SelectionItem | M::ScrollItem | M::GridItem | M::TableItem | M::Value | M::Toggle |
                    M::Invoke | M::ExpandCollapse;
  // Positions count from 1, grid coordinates from 0: row 2 is position 3 of 1000, and cell (2, 1)
  // is position 2 of 3. Rows and headers have no coordinates and report -1. A text cell is named
  // after its content, a checkbox cell after its column, and both give the column header as help
  // text.
  const std::vector<Fall> faelle = {
      {"Zeile", &g.Zeile(2), AutomationRolle::Tabellenzeile, M::SelectionItem | M::ScrollItem, "p2", "", 3,
       1000, -1, -1},
      {"Textzelle", &g.Zelle(2, 0), AutomationRolle::Tabellenzelle, M::GridItem | M::TableItem | M::Value,
       "p2", "Name", 1, 3, 2, 0},
      {"schreibgeschützte Zelle", &g.Zelle(2, 1), AutomationRolle::Tabellenzelle,
       M::GridItem | M::TableItem | M::Value, "20", "Grösse", 2, 3, 2, 1},
      {"Kästchenzelle", &g.Zelle(3, 2), AutomationRolle::Tabellenzelle,
       M::GridItem | M::TableItem | M::Toggle, "An", "An", 3, 3, 3, 2},
      {"Spaltenkopf", &g.Kopf(*g.Groesse), AutomationRolle::Spaltenkopf, M::Invoke, "Grösse", "", 2, 3, -1,
       -1},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    const auto& k = f.Knoten(*fall.Element);
    EXPECT_EQ(k.Rolle, fall.Rolle);
    EXPECT_EQ(k.Muster & alle, fall.Muster);
    EXPECT_EQ(k.Name, fall.Knotenname);
    EXPECT_EQ(k.Hilfetext, fall.Hilfe);
    EXPECT_EQ(k.Stelle, fall.Stelle);
    EXPECT_EQ(k.Satzgroesse, fall.Groesse);
    EXPECT_EQ(k.Zeile, fall.Zeile);
    EXPECT_EQ(k.Spalte, fall.Spalte);
  }
  EXPECT_EQ(f.Knoten(g.Zelle(2, 0)).Gitter, IdVon(*g.G));
  // Die Zeilen liegen im Rollbereich des Gitters; die Tabelle findet sie dort.
  const auto stand = f.Fenster.Baum->Stand();
  const auto* tabelle = stand->Knoten(IdVon(*g.G));
  ASSERT_NE(tabelle, nullptr);
  const auto* zelle = BarriereTabelle::Zelle(stand.get(), tabelle, 2, 0);
  ASSERT_NE(zelle, nullptr);
  EXPECT_EQ(zelle->Id, IdVon(g.Zelle(2, 0)));
  const auto* zeile = BarriereTabelle::Zeile(stand.get(), tabelle, 2);
  ASSERT_NE(zeile, nullptr);
  EXPECT_EQ(zeile->Id, IdVon(g.Zeile(2)));
  EXPECT_EQ(BarriereTabelle::TabelleVon(stand.get(), zeile), tabelle);
  EXPECT_EQ(BarriereTabelle::Kopf(stand.get(), zelle)->Name, "Name");
  EXPECT_FALSE(Enthaelt(f.Knoten(g.Zelle(2, 0)).Zustand, AutomationZustand::Schreibgeschuetzt));
  EXPECT_TRUE(Enthaelt(f.Knoten(g.Zelle(2, 1)).Zustand, AutomationZustand::Schreibgeschuetzt));
  // Ticks follow the parity of the item: p3 is on, p2 is off.
  EXPECT_EQ(f.Knoten(g.Zelle(3, 2)).Umschaltzustand, ToggleState::On);
  EXPECT_EQ(f.Knoten(g.Zelle(2, 2)).Umschaltzustand, ToggleState::Off);
  EXPECT_EQ(f.Knoten(g.Zelle(2, 2)).Wert, "");

  // Sortiert sagt der Kopf die Richtung statt seines Hilfetexts.
  g.Kopf(*g.Name).AutomationDaten().SetHelpText("eigener");
  EXPECT_EQ(f.Knoten(g.Kopf(*g.Name)).Hilfetext, "eigener");
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(g.Kopf(*g.Name)), BarriereAktion::Ausloesen));
  // The queue is worked off before the help text is read again, so that work posted by the click
  // is done by then.
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(f.Knoten(g.Kopf(*g.Name)).Hilfetext, "aufsteigend sortiert");
  // Set at the column without a click: the text must follow the property, whichever way it was
  // changed.
  g.Name->SetSortDirection(ListSortDirection::Descending);
  EXPECT_EQ(f.Knoten(g.Kopf(*g.Name)).Hilfetext, "absteigend sortiert");

  // Die aktuelle Zelle ist der Fokusnachfahre.
  g.G->KlickeZelle(1, 1, false, ModifierKeys::None, true);
  const auto nachfahre = PeerVon(*g.G)->GetFokusNachfahre();
  ASSERT_TRUE(nachfahre);
  // Compares the element itself by address, so a cell with the same content elsewhere would not
  // pass.
  EXPECT_EQ(nachfahre->Owner().get(), &g.Zelle(1, 1));
}

// Two grids side by side: the single-selection one tries the refusals at the provider, the
// extended one the multiple selection through the tree.
TEST(Gitterpeers, AuswahlDerZeilen) {
  Gitter g(10);
  g.G->SetItemsSource(g.Liste);
  g.G->SetSelectionMode(SelectionMode::Single);
  Gitter mehr(10);
  mehr.G->SetItemsSource(mehr.Liste);
  mehr.G->SetSelectionMode(SelectionMode::Extended);
  Peerfenster f({g.G, mehr.G});
  auto wahl = [](DataGridRow& z) { return MusterVon<ISelectionItemProvider>(z, P::SelectionItem); };
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
    std::int32_t Gewaehlt;
  };
  // Selected index step by step: 2, still 2 after the refusal, 2, 4, then -1 for nothing selected.
  // The locked row comes last, starting from an empty selection, so a Select that went through
  // would show as 1. In single mode, adding is refused only if it would bring in a second row.
  const std::vector<Fall> faelle = {
      {"wählen", [&] { wahl(g.Zeile(2))->Select(); }, "", 2},
      {"zweite Zeile hinzu abgelehnt", [&] { wahl(g.Zeile(3))->AddToSelection(); },
       "Die Tabelle erlaubt nur eine Auswahl.", 2},
      {"die gewählte hinzu geht", [&] { wahl(g.Zeile(2))->AddToSelection(); }, "", 2},
      {"andere wählen", [&] { wahl(g.Zeile(4))->Select(); }, "", 4},
      {"entfernen", [&] { wahl(g.Zeile(4))->RemoveFromSelection(); }, "", -1},
      {"gesperrt",
       [&] {
         g.Zeile(1).SetIsEnabled(false);
         wahl(g.Zeile(1))->Select();
       },
       std::string("Wählen") + kInaktiv, -1},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    EXPECT_EQ(g.G->SelectedIndex(), fall.Gewaehlt);
  }
  g.Zeile(1).SetIsEnabled(true);
  EXPECT_EQ(wahl(g.Zeile(1))->SelectionContainer(), g.G);

  // Mehrfachauswahl über die Aktionsschlange, der Stand zeigt beide.
  auto& baum = *f.Fenster.Baum;
  EXPECT_TRUE(baum.FuehreAus(IdVon(mehr.Zeile(1)), BarriereAktion::ZurAuswahl));
  EXPECT_TRUE(baum.FuehreAus(IdVon(mehr.Zeile(3)), BarriereAktion::ZurAuswahl));
  const auto& t = f.Knoten(*mehr.G);
  EXPECT_TRUE(t.Mehrfachauswahl);
  EXPECT_TRUE(Enthaelt(t.Zustand, AutomationZustand::Mehrfachauswahl));
  // The state lists the selected rows by the ids of their nodes, so both rows have to be realised
  // here.
  EXPECT_EQ(t.Auswahl, (std::vector<std::int32_t>{IdVon(mehr.Zeile(1)), IdVon(mehr.Zeile(3))}));
  EXPECT_TRUE(Enthaelt(f.Knoten(mehr.Zeile(3)).Zustand, AutomationZustand::Ausgewaehlt));
  EXPECT_FALSE(Enthaelt(f.Knoten(mehr.Zeile(2)).Zustand, AutomationZustand::Ausgewaehlt));

  // Bei Zellauswahl gilt keine Zeile als gewählt, auch wenn ihre Zeilen im Bereich liegen.
  mehr.G->SetSelectionUnit(DataGridSelectionUnit::Cell);
  mehr.G->Auswahl().Waehle(5);
  EXPECT_FALSE(Enthaelt(f.Knoten(mehr.Zeile(5)).Zustand, AutomationZustand::Ausgewaehlt));
  EXPECT_FALSE(Enthaelt(f.Knoten(mehr.Zeile(1)).Zustand, AutomationZustand::Ausgewaehlt));
}

TEST(Gitterpeers, ZellenSetzenUndUmschalten) {
  Gitter g(5);
  g.G->SetItemsSource(g.Liste);
  Peerfenster f({g.G});
  // Takes the provider from the peer by a cast and not through MusterVon, as the lambda below also
  // does. The pattern query yields nullptr for patterns a cell does not offer, and then its
  // refusal could not be tested.
  auto wert = [&](std::int32_t z, std::int32_t s) {
    return std::dynamic_pointer_cast<IValueProvider>(PeerVon(g.Zelle(z, s)));
  };
  auto schalter = [&](std::int32_t z, std::int32_t s) {
    return std::dynamic_pointer_cast<IToggleProvider>(PeerVon(g.Zelle(z, s)));
  };
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
  };
  const std::vector<Fall> faelle = {
      {"Name setzen", [&] { wert(1, 0)->SetValue("neu"); }, ""},
      {"ohne Text", [&] { wert(1, 0)->SetValue(std::nullopt); },
       "Der Wert von „value“ darf nicht leer sein."},
      {"schreibgeschützte Spalte mit der Meldung des Gitters", [&] { wert(1, 1)->SetValue("5"); },
       "Die Zelle ist schreibgeschützt."},
      {"Kästchen hat keinen Text", [&] { wert(1, 2)->SetValue("x"); },
       "Die Zelle hat keinen Text, der sich setzen liesse."},
      {"Textzelle umschalten", [&] { schalter(1, 0)->Toggle(); }, "Der Wert lässt sich nicht umschalten."},
      {"Kästchen umschalten", [&] { schalter(2, 2)->Toggle(); }, ""},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
  }
  // Only two of the six calls went through. Item 1 has its new name but keeps size 10, so the
  // refused "5" never reached it; item 2 was unticked before and is now ticked.
  EXPECT_EQ(Als(g.Liste->Item(1)).Name, "neu");
  EXPECT_EQ(Als(g.Liste->Item(1)).Groesse, 10);
  EXPECT_TRUE(Als(g.Liste->Item(2)).An);
  EXPECT_EQ(f.Knoten(g.Zelle(1, 0)).Wert, "neu");
  EXPECT_EQ(f.Knoten(g.Zeile(1)).Name, "neu");
  EXPECT_EQ(f.Knoten(g.Zelle(2, 2)).Umschaltzustand, ToggleState::On);
  // Eine Textzelle bietet Umschalten nicht an, ein Kästchen keinen Wert.
  EXPECT_EQ(MusterVon<IToggleProvider>(g.Zelle(1, 0), P::Toggle), nullptr);
  EXPECT_EQ(MusterVon<IValueProvider>(g.Zelle(1, 2), P::Value), nullptr);

  // Das ganze Gitter schreibgeschützt: der Peer sagt es, die Zelle lehnt ab.
  EXPECT_FALSE(Enthaelt(PeerVon(*g.G)->GetZustand(), AutomationZustand::Schreibgeschuetzt));
  g.G->SetIsReadOnly(true);
  // Asked at the peer itself; that the tree's state notices the change as well is checked by
  // SchreibschutzUndAuswahlartBauenNeu.
  EXPECT_TRUE(Enthaelt(PeerVon(*g.G)->GetZustand(), AutomationZustand::Schreibgeschuetzt));
  EXPECT_FALSE(f.Fenster.Baum->FuehreAus(IdVon(g.Zelle(1, 0)), BarriereAktion::WertSetzen, "anders"));
  EXPECT_EQ(Als(g.Liste->Item(1)).Name, "neu");
}

TEST(Gitterpeers, LadendeUndGescheiterteZeilen) {
  // The grid gets no items of its own; its three rows come from the Ladequelle.
  Gitter g(0);
  g.G->SetDatenquelle(std::make_shared<Ladequelle>());
  Peerfenster f({g.G});
  struct Fall {
    std::int32_t Zeile;
    std::string Hilfe, Name;
  };
  // A row without an object has no name, and its help text says why. The loaded row needs no such
  // text and is named after its item.
  const std::vector<Fall> faelle = {
      {0, "", "geladen"},
      {1, "Die Zeile wird geladen.", ""},
      {2, "Die Zeile konnte nicht geladen werden.", ""},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Zeile);
    const auto& k = f.Knoten(g.Zeile(fall.Zeile));
    EXPECT_EQ(k.Hilfetext, fall.Hilfe);
    EXPECT_EQ(k.Name, fall.Name);
    EXPECT_EQ(f.Knoten(g.Zelle(fall.Zeile, 0)).Name, fall.Name);
  }
  // The Name column can be written, so this protection comes from the row that is still loading.
  EXPECT_TRUE(Enthaelt(f.Knoten(g.Zelle(1, 0)).Zustand, AutomationZustand::Schreibgeschuetzt));
}

// Expanding shifts the row indexes, and the test depends on it: closed, the rows are a, b; open,
// they are a, a1, a2, b. Row 1 is therefore the leaf b at first, and row 2 is a2 afterwards.
TEST(Gitterpeers, Baumgitter) {
  auto a = Knoten("a", {Knoten("a1"), Knoten("a2")});
  auto b = Knoten("b");
  auto wurzeln = Neu<ObservableCollection>(std::vector<ObjektRef>{a, b});
  auto baumgitter = Neu<TreeDataGrid>();
  // Hands the tree grid to the fixture as its grid, so g.G and baumgitter are the same object and
  // the tree properties can be set through the latter.
  Gitter g(0, baumgitter);
  baumgitter->SetBaum(Daten(false));
  baumgitter->SetRoots(wurzeln);
  Peerfenster f({g.G});
  auto klappe = [&](std::int32_t i) {
    return MusterVon<IExpandCollapseProvider>(g.Zeile(i), P::ExpandCollapse);
  };
  ASSERT_TRUE(klappe(0));
  EXPECT_TRUE(PeerVon(g.Zeile(0))->TypVon().IstEin(TreeDataGridRowAutomationPeer::KlassenTyp()));
  EXPECT_EQ(klappe(0)->ExpandCollapseState(), ExpandCollapseState::Collapsed);
  EXPECT_EQ(klappe(1)->ExpandCollapseState(), ExpandCollapseState::LeafNode);
  // A leaf does offer the pattern but refuses to expand, and says so, instead of silently doing
  // nothing.
  EXPECT_EQ(Meldung([&] { klappe(1)->Expand(); }), "Der Knoten hat keine Kinder.");
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(g.Zeile(0)), BarriereAktion::Aufklappen));
  const auto& k = f.Knoten(g.Zeile(0));
  EXPECT_EQ(k.Klappzustand, ExpandCollapseState::Expanded);
  EXPECT_TRUE(Enthaelt(k.Zustand, AutomationZustand::Aufgeklappt));
  EXPECT_EQ(k.Ebene, 1);
  EXPECT_EQ(f.Knoten(g.Zeile(2)).Ebene, 2);
  EXPECT_EQ(f.Knoten(g.Zeile(2)).Name, "a2");
  EXPECT_EQ(f.Knoten(*g.G).Zeilen, 4);
  // Eine Zeile im schlichten Gitter hat keinen Baumpeer.
  Gitter schlicht(2);
  schlicht.G->SetItemsSource(schlicht.Liste);
  Peerfenster f2({schlicht.G});
  EXPECT_FALSE(PeerVon(schlicht.Zeile(0))->TypVon().IstEin(TreeDataGridRowAutomationPeer::KlassenTyp()));
  EXPECT_EQ(MusterVon<IExpandCollapseProvider>(schlicht.Zeile(0), P::ExpandCollapse), nullptr);
}

// Goes through the kinds of header in turn: none, a text object, an element, which is asked for
// its automation name, and another object, which gives its own text. No grid is needed for this.
TEST(Gitterpeers, Kopftext) {
  auto spalte = Neu<DataGridTextColumn>();
  EXPECT_EQ(Gitterhilfe::Kopftext(*spalte), "");
  spalte->SetHeader(Neu<Zeichenkette>("Text"));
  EXPECT_EQ(Gitterhilfe::Kopftext(*spalte), "Text");
  auto element = Neu<Border>();
  element->AutomationDaten().SetName("Element");
  spalte->SetHeader(element);
  EXPECT_EQ(Gitterhilfe::Kopftext(*spalte), "Element");
  spalte->SetHeader(Neu<Posten>("Objekt", 0, false));
  EXPECT_EQ(Gitterhilfe::Kopftext(*spalte), "Objekt");
}

// ---- Baumansicht --------------------------------------------------------------------------------

struct Baum {
  Ref<TreeView> B = Neu<TreeView>();
  Ref<Posten> A, B1, B2, B3, C;
  std::vector<Ref<Posten>> Viele;

  // The roots are a, c and then w0, w1 and so on, so the extra root number i stands at root index
  // i + 2. The child b3x exists only so that b3 can be expanded and does not count as a leaf.
  explicit Baum(bool haken, std::int32_t wurzeln = 0) {
    B1 = Knoten("b1");
    B2 = Knoten("b2");
    B3 = Knoten("b3", {Knoten("b3x")});
    A = Knoten("a", {B1, B2, B3});
    C = Knoten("c");
    std::vector<ObjektRef> liste{A, C};
    for (std::int32_t i = 0; i < wurzeln; ++i)
      liste.push_back(Knoten("w" + std::to_string(i)));
    B->SetBaum(Daten(haken));
    B->SetItemsSource(Neu<ObservableCollection>(std::move(liste)));
    B->SetWidth(200);
    B->SetHeight(200);
  }
  // The index counts the rows displayed at the moment, not the roots: with a closed, row 1 is c;
  // with a open, row 1 is b1 and c has moved to row 4. Rows without a container throw.
  TreeViewItem& Zeile(std::int32_t i) {
    auto c = B->Generator().ContainerFromIndex(i);
    if (!c)
      throw std::runtime_error("Zeile nicht verwirklicht: " + std::to_string(i));
    return static_cast<TreeViewItem&>(*c);
  }
};

TEST(Gitterpeers, BaumStufenStellenKlappen) {
  Baum b(false);
  Peerfenster f({b.B});
  const auto& t = f.Knoten(*b.B);
  EXPECT_EQ(t.Muster & (M::Selection | M::Grid), M::Selection | M::Grid);
  EXPECT_EQ(t.Zeilen, 2);
  EXPECT_EQ(t.Spalten, 1);
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(b.Zeile(0)), BarriereAktion::Aufklappen));
  EXPECT_EQ(f.Knoten(*b.B).Zeilen, 5);
  struct Fall {
    std::int32_t Zeile;
    std::string Name;
    std::int32_t Ebene, Stelle, Groesse;
    ExpandCollapseState Klappe;
  };
  // The position counts among siblings, the row across everything displayed. With a open the rows
  // are a, b1, b2, b3, c: c is in row 4 but is the second of two roots, and b3 in row 3 is the
  // third of three children.
  const std::vector<Fall> faelle = {
      {0, "a", 1, 1, 2, ExpandCollapseState::Expanded},
      {1, "b1", 2, 1, 3, ExpandCollapseState::LeafNode},
      {3, "b3", 2, 3, 3, ExpandCollapseState::Collapsed},
      {4, "c", 1, 2, 2, ExpandCollapseState::LeafNode},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    const auto& k = f.Knoten(b.Zeile(fall.Zeile));
    EXPECT_EQ(k.Ebene, fall.Ebene);
    EXPECT_EQ(k.Stelle, fall.Stelle);
    EXPECT_EQ(k.Satzgroesse, fall.Groesse);
    EXPECT_EQ(k.Klappzustand, fall.Klappe);
    EXPECT_EQ(k.Zeile, fall.Zeile);
    EXPECT_EQ(k.Gitter, IdVon(*b.B));
  }
  auto peer = std::static_pointer_cast<TreeViewItemAutomationPeer>(PeerVon(b.Zeile(3)));
  EXPECT_EQ(peer->Eltern(), b.A);
  EXPECT_EQ(Meldung([&] { MusterVon<IExpandCollapseProvider>(b.Zeile(1), P::ExpandCollapse)->Expand(); }),
            "Der Knoten hat keine Kinder.");
  EXPECT_TRUE(f.Fenster.Baum->FuehreAus(IdVon(b.Zeile(0)), BarriereAktion::Zuklappen));
  EXPECT_EQ(f.Knoten(*b.B).Zeilen, 2);
  // Ohne Kästchen bietet die Zeile kein Umschalten an und lehnt es ab.
  EXPECT_EQ(MusterVon<IToggleProvider>(b.Zeile(0), P::Toggle), nullptr);
  // Calls the peer directly, since the pattern query above has just returned nullptr and so offers
  // no way to provoke the refusal.
  EXPECT_EQ(
      Meldung([&] { std::static_pointer_cast<TreeViewItemAutomationPeer>(PeerVon(b.Zeile(0)))->Toggle(); }),
      "Der Baum zeigt keine Kontrollkästchen.");
}

TEST(Gitterpeers, BaumAuswahl) {
  Baum b(false);
  Peerfenster f({b.B});
  auto wahl = [&](std::int32_t i) { return MusterVon<ISelectionItemProvider>(b.Zeile(i), P::SelectionItem); };
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
    std::size_t Gewaehlt;
  };
  // The tree starts out allowing one selection. Adding is refused only while another row is
  // selected; for the row already selected it changes nothing, and on an empty selection it works
  // like selecting.
  const std::vector<Fall> faelle = {
      {"wählen", [&] { wahl(0)->Select(); }, "", 1},
      {"zweite abgelehnt", [&] { wahl(1)->AddToSelection(); }, "Der Baum erlaubt nur eine Auswahl.", 1},
      {"gewählte hinzu geht", [&] { wahl(0)->AddToSelection(); }, "", 1},
      {"entfernen", [&] { wahl(0)->RemoveFromSelection(); }, "", 0},
      {"leer: hinzufügen wählt", [&] { wahl(1)->AddToSelection(); }, "", 1},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    f.Knoten(*b.B);
    EXPECT_EQ(b.B->Auswahl().Gewaehlte().size(), fall.Gewaehlt);
  }
  EXPECT_EQ(f.Knoten(*b.B).Auswahl, (std::vector<std::int32_t>{IdVon(b.Zeile(1))}));
  b.B->SetSelectionMode(SelectionMode::Multiple);
  EXPECT_TRUE(MusterVon<ISelectionProvider>(*b.B, P::Selection)->CanSelectMultiple());
  EXPECT_TRUE(Enthaelt(PeerVon(*b.B)->GetZustand(), AutomationZustand::Mehrfachauswahl));
  // The same call that was refused for a second row now goes through: row 1 stays selected and row
  // 0 joins it.
  wahl(0)->AddToSelection();
  EXPECT_EQ(f.Knoten(*b.B).Auswahl.size(), 2u);
}

TEST(Gitterpeers, BaumKaestchenMitSperre) {
  Baum b(true);
  // Root a is closed, so c is displayed in row 1; the calls with index 1 below all meet this lock.
  b.C->Sperre = "Vom Administrator gesperrt.";
  Peerfenster f({b.B});
  auto schalter = [&](std::int32_t i) { return MusterVon<IToggleProvider>(b.Zeile(i), P::Toggle); };
  ASSERT_TRUE(schalter(0));
  EXPECT_EQ(schalter(0)->ToggleState(), ToggleState::Off);
  EXPECT_EQ(Meldung([&] { schalter(0)->Toggle(); }), "");
  // Toggling writes through the path into the item itself, and the state of the tree follows it.
  EXPECT_EQ(b.A->Haken, std::optional<bool>(true));
  EXPECT_EQ(f.Knoten(b.Zeile(0)).Umschaltzustand, ToggleState::On);
  // The message is made of a fixed beginning and the reason stored in the item, so the user learns
  // why the box does not move.
  EXPECT_EQ(Meldung([&] { schalter(1)->Toggle(); }),
            "Umschalten ist nicht möglich: Vom Administrator gesperrt.");
  // The refused toggle did not touch the item; it keeps its start value.
  EXPECT_EQ(b.C->Haken, std::optional<bool>(false));
  EXPECT_FALSE(f.Fenster.Baum->FuehreAus(IdVon(b.Zeile(1)), BarriereAktion::Umschalten));
}

// Up to kMaxSuche a row's position among its siblings is searched for; beyond that the peer
// reports 0 for unknown instead of walking a long list. The set size stays exact: a and c plus
// kMaxSuche + 5 further roots make kMaxSuche + 7.
TEST(Gitterpeers, BaumGeschwisterUeberDerGrenze) {
  Baum b(false, TreeViewItemAutomationPeer::kMaxSuche + 5);
  Peerfenster f({b.B});
  // Zeile throws for rows that are not realised, so the target has to be scrolled into view first;
  // the state is then requested once before the row is looked up.
  b.B->ScrollIntoView(b.B->KnotenAn(TreeViewItemAutomationPeer::kMaxSuche + 3));
  f.Knoten(*b.B);
  const std::int32_t spaet = TreeViewItemAutomationPeer::kMaxSuche + 3;
  const auto& k = f.Knoten(b.Zeile(spaet));
  EXPECT_EQ(k.Stelle, 0);
  EXPECT_EQ(k.Satzgroesse, TreeViewItemAutomationPeer::kMaxSuche + 7);
  // Back to the start of the list: c is the second root, well within the limit, and has its
  // position again.
  b.B->ScrollIntoView(b.C);
  f.Knoten(*b.B);
  EXPECT_EQ(f.Knoten(b.Zeile(1)).Stelle, 2);
}

// Schreibschutz und Auswahlart zeigt kein Bild; der Stand muss trotzdem neu gebaut werden.
TEST(Gitterpeers, SchreibschutzUndAuswahlartBauenNeu) {
  Gitter g(3);
  g.G->SetItemsSource(g.Liste);
  Baum b(false);
  b.B->SetHeight(120);
  Peerfenster f({g.G, b.B});
  // Has a state built before the first change. Each case must then make the tree replace it, since
  // reading the old one again would give the earlier flags.
  f.Knoten(*g.G);
  const auto schutz = AutomationZustand::Schreibgeschuetzt;
  const auto mehr = AutomationZustand::Mehrfachauswahl;
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    // Evaluated only after Tu; it fetches the nodes anew and holds no references from before the
    // change.
    std::function<bool()> Danach;
  };
  // The order makes each change visible: the column is released before the whole grid is
  // protected, so the cell's flag then comes from the grid alone. Likewise the tree is first
  // switched to multiple selection, so that going back to single has a flag to take away.
  const std::vector<Fall> faelle = {
      {"Spalte schreibgeschützt", [&] { g.Name->SetIsReadOnly(true); },
       [&] { return Enthaelt(f.Knoten(g.Zelle(0, 0)).Zustand, schutz); }},
      {"Spalte wieder frei", [&] { g.Name->SetIsReadOnly(false); },
       [&] { return !Enthaelt(f.Knoten(g.Zelle(0, 0)).Zustand, schutz); }},
      {"Gitter schreibgeschützt", [&] { g.G->SetIsReadOnly(true); },
       [&] {
         return Enthaelt(f.Knoten(*g.G).Zustand, schutz) && Enthaelt(f.Knoten(g.Zelle(0, 0)).Zustand, schutz);
       }},
      {"Gitter einzeln", [&] { g.G->SetSelectionMode(SelectionMode::Single); },
       [&] { return !Enthaelt(f.Knoten(*g.G).Zustand, mehr) && !f.Knoten(*g.G).Mehrfachauswahl; }},
      {"Baum mehrfach", [&] { b.B->SetSelectionMode(SelectionMode::Multiple); },
       [&] { return Enthaelt(f.Knoten(*b.B).Zustand, mehr) && f.Knoten(*b.B).Mehrfachauswahl; }},
      {"Baum einzeln", [&] { b.B->SetSelectionMode(SelectionMode::Single); },
       [&] { return !Enthaelt(f.Knoten(*b.B).Zustand, mehr); }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    fall.Tu();
    EXPECT_TRUE(fall.Danach());
  }
}

}  // namespace
}  // namespace velmor::ui::test
