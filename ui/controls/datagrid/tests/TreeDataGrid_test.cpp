// Das Baumgitter im kopflosen Fenster: Zeilen gegen einen Lauf von Grund auf nach jedem Schritt
// zufälliger Änderungen, die Meldungen der Baumfolge nachgespielt, Kreise, Tiefengrenze, eigener
// Zustand, Sortieren je Ebene, Tasten über die Eingabeverwaltung und Änderungen anderer Threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/datagrid/DataGridCell.h"
#include "ui/controls/datagrid/DataGridExpanderColumn.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/TreeDataGrid.h"
#include "ui/controls/datagrid/tests/Zeilenbereichproben.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/treeview/tests/Baumproben.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui {
namespace {

using test::Baumknoten;
using test::K;
using test::Mit;
using test::Schritte;

using Knotenref = Ref<Baumknoten>;

// Eine Bindung an einen Text des Knotens.
ZellbindungRef TextBindung(std::function<std::string(Baumknoten&)> lesen) {
  // The path is given a read function and no write function. Tests hand in functions that throw to
  // play values that cannot be read.
  auto pfad = BindingPath::Stufe<Baumknoten, std::string>("Text", std::move(lesen));
  return Zellbindung<>::Aus(std::shared_ptr<const IBindingPath<Baumknoten, std::string>>(std::move(pfad)),
                            false);
}

// Eine Spalte, die über ihre Bindung sortiert und eine Messzelle zeigt.
Ref<test::Testspalte> Wertspalte(ZellbindungRef bindung, double breite = 100) {
  // The binding may be null where a test needs a column merely as an object, for instance as the
  // inner column of another one.
  auto s = test::Testspalte_(GridLength{breite, GridUnitType::Pixel});
  s->SetBinding(std::move(bindung));
  return s;
}

// One entry of the recorded message log. Index is the new position for Add and Replace and the old
// one for Remove; a reset is stored as -1 with count 0. The comparison lets a test check a whole
// log at once, order included.
struct Meldung {
  NotifyCollectionChangedAction Art;
  std::int32_t Index;
  std::int32_t Anzahl;
  friend bool operator==(const Meldung&, const Meldung&) = default;
};

class TreeDataGridTest : public ::testing::Test {
 protected:
  // Declared before the grid so that it already exists when the grid is constructed.
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<TreeDataGrid> g = Neu<TreeDataGrid>();
  Ref<DataGridExpanderColumn> baumspalte;
  std::unique_ptr<test::Testfenster> fenster;
  // A copy of the row list that changes solely through the messages, apart from resets. If it
  // still equals the real list after a step, the messages described that step completely and in
  // the right order.
  std::vector<ObjektRef> spiegel;
  std::vector<Meldung> meldungen;
  base::Abonnement abo;
  // Passed with each simulated input event and moved forward each time, so that events arrive in
  // rising time order.
  std::int64_t zeit = 10'000;

  void SetUp() override {
    // Rows of 20 without a header put the middle of a row at 10, the default height at which Druck
    // presses.
    g->SetRowHeight(20);
    g->SetHeadersVisibility(DataGridHeadersVisibility::None);
    // The tree column wraps an ordinary column that reads the node's name. It becomes column 0,
    // which Zelle relies on.
    baumspalte =
        Neu<DataGridExpanderColumn>(Wertspalte(TextBindung([](Baumknoten& k) { return k.Name; }), 60));
    baumspalte->SetWidth(GridLength{200, GridUnitType::Pixel});
    g->Columns().Add(baumspalte);
    // Die Meldungen der Baumfolge werden auf einer Kopie nachgespielt.
    abo = g->Folge()->CollectionChanged().Abonniere([this](const INotifyCollectionChanged&,
                                                           const NotifyCollectionChangedEventArgs& a) {
      switch (a.Action) {
        case NotifyCollectionChangedAction::Add:
          // The index is applied to the mirror as it stands after all earlier messages, so a
          // message with a position from before or after another change would show up as a wrong
          // order.
          spiegel.insert(spiegel.begin() + a.NewStartingIndex, a.NewItems->begin(), a.NewItems->end());
          meldungen.push_back({a.Action, a.NewStartingIndex, static_cast<std::int32_t>(a.NewItems->size())});
          break;
        case NotifyCollectionChangedAction::Remove:
          spiegel.erase(
              spiegel.begin() + a.OldStartingIndex,
              spiegel.begin() + a.OldStartingIndex + static_cast<std::ptrdiff_t>(a.OldItems->size()));
          meldungen.push_back({a.Action, a.OldStartingIndex, static_cast<std::int32_t>(a.OldItems->size())});
          break;
        case NotifyCollectionChangedAction::Replace:
          // A Replace has to name the node that already stands there: the tree uses it to have a
          // row shown again, for example when its arrow changes, not to exchange the node.
          EXPECT_EQ(spiegel.at(static_cast<std::size_t>(a.NewStartingIndex)), a.NewItems->at(0));
          meldungen.push_back({a.Action, a.NewStartingIndex, 1});
          break;
        default:
          // A reset carries no details, so the mirror can only be taken anew from the list.
          spiegel = g->Folge()->Knoten();
          meldungen.push_back({a.Action, -1, 0});
          break;
      }
    });
  }
  void TearDown() override {
    // The order matters. The window goes first, then queued work runs while the grid still exists.
    // The subscription ends before the grid is released because its handler reads the grid, and
    // the dispatcher is disposed last.
    fenster.reset();
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    abo.Beende();
    g.reset();
    dispatcher->Dispose();
  }
  // Creates the window, lays it out so that cells exist, and gives the grid the focus that the key
  // tests need.
  void Zeige(double breite = 300, double hoehe = 200) {
    fenster = std::make_unique<test::Testfenster>(g, static_cast<std::int32_t>(breite),
                                                  static_cast<std::int32_t>(hoehe));
    Lege();
    fenster->Eingabe();
    g->Focus();
  }
  void Lege() {
    // Tests that look at the row list alone open no window; for them there is nothing to lay out.
    if (fenster)
      LayoutManager::Aktualisiere(g.get(), fenster->Flaeche().Breite(), fenster->Flaeche().Hoehe());
  }
  void Setze(const std::vector<Knotenref>& wurzeln, Schritte s = {}) {
    // The adapter, which tells how to read children and state, is set before the roots. Clearing
    // the log afterwards means that a test sees just the messages of its own actions, with row
    // positions counted from this starting state.
    g->SetBaum(test::Adapter(s));
    g->SetRoots(test::Wurzeln(wurzeln));
    meldungen.clear();
  }
  // Writes each row as its name followed directly by its level. "a0 a11 b0" therefore means a at
  // level 0, a1 at level 1 and b at level 0.
  std::string Zeilen() {
    std::string s;
    for (const auto& k : g->Folge()->Knoten())
      s += (s.empty() ? "" : " ") + k->ToString() + std::to_string(g->GetLevel(k));
    return s;
  }
  // Ob die Taste das Gitter behandelt erreichte, gesehen von einem Handler nach den Klassenhandlern.
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    // The observer is attached once, on the first key. It asks for handled events too, since
    // otherwise it would miss exactly those that the grid has dealt with.
    if (!hoert_) {
      g->AddHandler(
          UIElement::PreviewKeyDownEvent, [this](VelmorObject&, KeyEventArgs& e) { behandelt_ = e.Handled; },
          true);
      hoert_ = true;
    }
    // Reset before each key, so that a key that does not reach the observer counts as unhandled.
    behandelt_ = false;
    fenster->Sende(EingabeEreignis::Taste(true, k, m, false, ++zeit));
    fenster->Sende(EingabeEreignis::Taste(false, k, m, false, ++zeit));
    Lege();
    return behandelt_;
  }
  bool hoert_ = false, behandelt_ = false;
  // The cast holds because column 0 is the tree column. Showing rows again may assign cells
  // differently, so tests fetch the cell anew after a change of rows.
  DataGridExpanderCell& Zelle(std::int32_t zeile) {
    DataGridCell* c = g->Zeilenbereich()->ZelleBei(zeile, 0);
    EXPECT_TRUE(c) << zeile;
    return static_cast<DataGridExpanderCell&>(*c->Element());
  }
  void Druck(DataGridExpanderCell& zelle, double x, double y = 10) {
    // The position is given in the cell's own coordinates and converted to those of the window,
    // which is what the input events carry.
    const graphics::Point p = zelle.LokalZuWurzel().Transform(x, y);
    // Sets each press well apart in time from the event before it.
    zeit += 1000;
    fenster->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus,
                                           ZeigerTasten::Links, ZeigerTasten::Links, ModifierKeys::None, zeit,
                                           p.X, p.Y, 0.5f));
    fenster->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus,
                                           ZeigerTasten::Keine, ZeigerTasten::Links, ModifierKeys::None, zeit,
                                           p.X, p.Y, 0));
    Lege();
  }
};

// Der Lauf von Grund auf: jeder Knoten einmal je Pfad, Kinder nur unter aufgeklappten Knoten bis
// Tiefe 255, der eigene Eintrag vor den Daten.
void Lauf(const TreeDataGrid& g, const ObjektRef& o, std::int32_t tiefe,
          std::vector<const VelmorObject*>& pfad, std::string& aus,
          std::vector<ObjektRef>* knoten = nullptr) {
  // A node that is already on the path is its own ancestor, so it is skipped and a cycle ends.
  // Under another parent it is not on the path and is listed again.
  if (std::find(pfad.begin(), pfad.end(), o.get()) != pfad.end())
    return;
  auto& k = static_cast<Baumknoten&>(*o);
  aus += (aus.empty() ? "" : " ") + k.Name + std::to_string(tiefe);
  if (knoten)
    knoten->push_back(o);
  // Ohne Schritt für den Zustand sagen die Daten nichts.
  bool offen = static_cast<const Baumdaten<Baumknoten>&>(*g.Baum()).Aufgeklappt ? k.Offen : false;
  if (const auto it = g.EigeneOffen().find(o); it != g.EigeneOffen().end())
    offen = it->second;
  // The check stands after the node was written: a node at the greatest depth gets its row, but
  // its children do not.
  if (tiefe >= TreeDataGrid::kMaxTiefe || !offen || !k.Kinder)
    return;
  pfad.push_back(o.get());
  // Empty elements in a child list take up no row.
  for (const auto& kind : k.Kinder->Elemente())
    if (kind)
      Lauf(g, kind, tiefe + 1, pfad, aus, knoten);
  // Taking the node off the path again is what allows the same node to appear in a neighbouring
  // branch.
  pfad.pop_back();
}

// Starts one run per root with an empty path. Without a root list the result is the empty string,
// and empty roots are skipped.
std::string Lauf(const TreeDataGrid& g, std::vector<ObjektRef>* knoten = nullptr) {
  std::string aus;
  std::vector<const VelmorObject*> pfad;
  const ListeRef wurzeln = g.Roots();
  for (std::int32_t i = 0; wurzeln && i < wurzeln->Count(); ++i)
    if (ObjektRef w = wurzeln->Item(i))
      Lauf(g, w, 0, pfad, aus, knoten);
  return aus;
}

TEST_F(TreeDataGridTest, ZeilenFolgenZufaelligenSchrittenWieEinLaufVonGrundAuf) {
  for (const bool mitSchritt : {true, false}) {
    // Fixed seeds make a failing step repeatable.
    std::mt19937 zufall(mitSchritt ? 7 : 11);
    std::vector<Knotenref> alle;
    std::int32_t nummer = 0;
    auto neu = [&] {
      auto k = K("n" + std::to_string(nummer++), zufall() % 2 == 0);
      // Jeder Knoten hat seine Liste von Anfang an: eine neu entstehende Liste meldet niemand.
      k->Liste();
      alle.push_back(k);
      return k;
    };
    std::vector<Knotenref> wurzeln;
    for (int i = 0; i < 4; ++i)
      wurzeln.push_back(neu());
    // Each new node is attached to one existing node, so the start is a plain tree of 44 nodes
    // without cycles or shared nodes.
    for (int i = 0; i < 40; ++i) {
      auto elter = alle[zufall() % alle.size()];
      Mit(elter, {neu()});
    }
    Schritte s;
    // In the second round the adapter has no step for the open state, so expanding has to be
    // remembered by the grid itself.
    s.aufgeklappt = mitSchritt;
    Setze(wurzeln, s);
    spiegel = g->Folge()->Knoten();
    ASSERT_EQ(Zeilen(), Lauf(*g));
    for (int schritt = 0; schritt < 400; ++schritt) {
      const auto& zeilen = g->Folge()->Knoten();
      // Held as a reference of its own: the row list changes during the step, and a mere position
      // or a reference into it would no longer fit.
      const ObjektRef zeile = zeilen.empty() ? nullptr : zeilen[zufall() % zeilen.size()];
      const Knotenref irgendeiner = alle[zufall() % alle.size()];
      switch (zufall() % 8) {
        case 0:
          if (zeile)
            g->Expand(zeile);
          break;
        case 1:
          if (zeile)
            g->Collapse(zeile);
          break;
        case 2:
          if (zeile)
            g->Toggle(zeile);
          break;
        case 3:
          // Changes the data behind the grid's back. With the step the rows must follow, without
          // it they must stay as they are.
          irgendeiner->SetzeOffen(!irgendeiner->Offen);
          break;
        case 4:
          Mit(irgendeiner, {neu()});
          break;
        case 5:
          if (irgendeiner->Kinder && irgendeiner->Kinder->Count() > 0)
            irgendeiner->Kinder->RemoveAt(static_cast<std::int32_t>(zufall() % irgendeiner->Kinder->Count()));
          break;
        case 6:
          // One time in four, because opening a whole subtree quickly leaves little for the other
          // steps to open.
          if (zeile && zufall() % 4 == 0)
            g->ExpandSubtree(zeile);
          break;
        case 7:
          if (irgendeiner->Kinder && irgendeiner->Kinder->Count() > 1)
            irgendeiner->Kinder->Move(0, irgendeiner->Kinder->Count() - 1);
          break;
      }
      ASSERT_EQ(Zeilen(), Lauf(*g)) << "Schritt " << schritt << (mitSchritt ? " mit" : " ohne") << " Schritt";
      // Checks the messages apart from the result: the rows could be right while the grid had
      // announced something else.
      ASSERT_EQ(spiegel, g->Folge()->Knoten()) << "Schritt " << schritt;
      // No step puts a node into a second list, so each node has at most one row, and the number
      // of positions must equal the number of rows.
      ASSERT_EQ(g->Lage().size(), g->Folge()->Knoten().size());
    }
  }
}

// Jede Änderung schneidet nur ihren Bereich; das Ergebnis muss dem Neuaufbau gleichen: dieselben
// Zeilen in derselben Folge, dieselbe Lage samt Umfängen, dieselben gezeigten Knoten und Abos, und
// die Meldungen der Baumfolge ergeben nachgespielt dieselbe Liste. Zufällige Bäume mit Vorfahren
// und leeren Elementen in Kinderlisten, geteilten Knoten (verschoben, ohne die alte Liste zu
// verlassen) und je vierter Saat sortiert.
TEST_F(TreeDataGridTest, SchnitteGleichenDemNeuaufbau) {
  std::size_t schnitte = 0;
  for (std::uint32_t saat = 1; saat <= 12; ++saat) {
    std::mt19937 zufall(saat);
    // Seeds 4, 8 and 12 run sorted, the other nine in data order.
    const bool sortiert = saat % 4 == 0;
    std::vector<Knotenref> alle;
    std::int32_t nummer = 0;
    auto neu = [&](bool offen) {
      auto k = K("n" + std::to_string(nummer++), offen);
      // The list is created at once because the grid could not learn of one that comes into being
      // later.
      k->Liste();
      alle.push_back(k);
      return k;
    };
    // Ein frischer Knoten mit bis zu drei Kindern, die Hälfte aufgeklappt.
    auto teilbaum = [&] {
      auto k = neu(zufall() % 2 == 0);
      for (std::uint32_t i = zufall() % 4; i > 0; --i)
        Mit(k, {neu(zufall() % 2 == 0)});
      return k;
    };
    std::vector<Knotenref> anfang;
    for (int i = 0; i < 5; ++i)
      anfang.push_back(teilbaum());
    // Two thirds of these nodes are open, so that many changes fall into visible parts of the
    // tree.
    for (int i = 0; i < 50; ++i)
      Mit(alle[zufall() % alle.size()], {neu(zufall() % 3 != 0)});
    const Ref<ObservableCollection> wurzeln = test::Wurzeln(anfang);
    // The comparison grid uses the same nodes and root list but is rebuilt completely after each
    // step, while g applies the change to the affected rows.
    auto ref = Neu<TreeDataGrid>();
    // Both grids get a column of their own, as a column belongs to one grid. The key is the last
    // character of the name, so n3 and n13 are equal, and the sort must settle many ties by
    // position.
    auto spalteG = Wertspalte(TextBindung([](Baumknoten& k) { return k.Name.substr(k.Name.size() - 1); }));
    auto spalteR = Wertspalte(TextBindung([](Baumknoten& k) { return k.Name.substr(k.Name.size() - 1); }));
    g->Columns().Add(spalteG);
    ref->Columns().Add(spalteR);
    g->SetBaum(test::Adapter());
    g->SetRoots(wurzeln);
    ref->SetBaum(g->Baum());
    ref->SetRoots(wurzeln);
    if (sortiert) {
      g->SortiereSelbst(*spalteG, false);
      ref->SortiereSelbst(*spalteR, false);
    }
    spiegel = g->Folge()->Knoten();
    meldungen.clear();
    // Stays true once a node was visible more than once during this seed, since the count of
    // resets at the end no longer applies then.
    bool mehrfach = false;
    std::int64_t wurzelnVerschoben = 0;
    for (int schritt = 0; schritt < 200; ++schritt) {
      const auto& zeilen = g->Folge()->Knoten();
      const ObjektRef zeile = zeilen.empty() ? nullptr : zeilen[zufall() % zeilen.size()];
      const Knotenref irgendeiner = alle[zufall() % alle.size()];
      // Die Liste eines sichtbaren Knotens oder die Wurzeln, damit die meisten Änderungen Zeilen treffen.
      ObservableCollection* liste = wurzeln.get();
      // With a row at hand, about four in five steps use that row's list; of the rest, one third
      // take the list of any node and two thirds the roots.
      if (zeile && zufall() % 5 != 0)
        liste = &static_cast<Baumknoten&>(*zeile).Liste();
      else if (zufall() % 3 == 0)
        liste = &irgendeiner->Liste();
      const std::int32_t n = liste->Count();
      // Picks a position from 0 up to and including bis. Inserting may use n, the place behind the
      // last element; access to an existing element uses n - 1 and needs n > 0, because bis = -1
      // would divide by zero.
      const auto stelle = [&](std::int32_t bis) { return static_cast<std::int32_t>(zufall() % (bis + 1)); };
      std::string was;
      switch (zufall() % 14) {
        case 0:
          was = "Expand";
          if (zeile)
            g->Expand(zeile);
          break;
        case 1:
          was = "Collapse";
          if (zeile)
            g->Collapse(zeile);
          break;
        case 2:
          was = "Toggle";
          if (zeile)
            g->Toggle(zeile);
          break;
        case 3:
          was = "Daten offen";
          irgendeiner->SetzeOffen(!irgendeiner->Offen);
          break;
        case 4:
        case 5:
          was = "Einfügen";
          // Inserting has two of the fourteen cases, which balances the removals and keeps the
          // tree from running empty.
          liste->Insert(stelle(n), teilbaum());
          break;
        case 6:
          was = "Anhängen";
          liste->Add(teilbaum());
          break;
        case 7:
          was = "Entfernen";
          if (n > 0)
            liste->RemoveAt(stelle(n - 1));
          break;
        case 8:
          was = "Ersetzen";
          // The new subtree may be open and have children, so a replacement can exchange blocks of
          // different length.
          if (n > 0)
            liste->Set(stelle(n - 1), teilbaum());
          break;
        case 9:
          was = "Verschieben";
          if (n > 1) {
            // Moves among the roots are counted, even if both positions turn out equal, because
            // each is expected to cause one reset.
            wurzelnVerschoben += liste == wurzeln.get();
            liste->Move(stelle(n - 1), stelle(n - 1));
          }
          break;
        case 10: {
          // Ein Vorfahr der Zeile in ihrer eigenen Liste: der Pfad zeigt ihn nicht noch einmal.
          was = "Vorfahr";
          if (!zeile)
            break;
          // Climbs zero to two parents from the row. With zero steps the row is put into its own
          // list; at a root the climb stays where it is. The parent of a visible row is itself
          // visible, so the search among the rows finds it.
          ObjektRef vorfahr = zeile;
          for (std::uint32_t i = zufall() % 3; i > 0 && g->Lage().count(vorfahr); --i)
            if (const VelmorObject* e = g->Lage().at(vorfahr.get()).Eltern)
              vorfahr = *std::find_if(zeilen.begin(), zeilen.end(),
                                      [e](const ObjektRef& z) { return z.get() == e; });
          static_cast<Baumknoten&>(*zeile).Liste().Insert(
              stelle(static_cast<Baumknoten&>(*zeile).Liste().Count()), vorfahr);
          break;
        }
        case 11:
          was = "Leer";
          if (zufall() % 3 == 0)
            liste->Insert(stelle(n), nullptr);
          else if (liste != wurzeln.get() && zufall() % 4 == 0)
            liste->Clear();
          break;
        case 12:
          was = "Teilbaum";
          if (zeile && zufall() % 3 == 0)
            g->ExpandSubtree(zeile);
          break;
        case 13:
          // Selten: ein Knoten in einer zweiten Liste, dann ist er zweimal sichtbar.
          was = "Teilen";
          // Kept rare: any node is added to a second list, which may make it visible twice or turn
          // it into its own descendant.
          if (zufall() % 6 == 0)
            liste->Add(irgendeiner);
          break;
      }
      mehrfach = mehrfach || g->Mehrfach();
      // Rebuilds the comparison grid after the change, so that its rows do not depend on how it
      // handled the single message.
      ref->Neu();
      const std::string wo =
          "Saat " + std::to_string(saat) + ", Schritt " + std::to_string(schritt) + " (" + was + ")";
      // The text comparison comes first since its failure shows names and levels; the one after it
      // makes sure that they are the very same node objects.
      ASSERT_EQ(Zeilen(), [&] {
        std::string t;
        for (const auto& k : ref->Folge()->Knoten())
          t += (t.empty() ? "" : " ") + k->ToString() + std::to_string(ref->GetLevel(k));
        return t;
      }()) << wo;
      ASSERT_EQ(g->Folge()->Knoten(), ref->Folge()->Knoten()) << wo;
      ASSERT_EQ(spiegel, g->Folge()->Knoten()) << wo;
      // Unsortiert auch gegen einen Lauf, der das Gitter nicht benutzt: geteilte Knoten und Vorfahren
      // in Kinderlisten zeigen sich je Pfad einmal, auch zweimal in einer Liste.
      if (!sortiert) {
        std::vector<ObjektRef> gelaufen;
        Lauf(*g, &gelaufen);
        // Leaves out the levels. The grid keeps one position per node, whereas a shared node can
        // stand on several levels at once.
        const auto namen = [](const std::vector<ObjektRef>& knoten) {
          std::string t;
          for (const auto& k : knoten)
            t += k->ToString() + " ";
          return t;
        };
        ASSERT_EQ(namen(g->Folge()->Knoten()), namen(gelaufen)) << wo;
      }
      // Equal sizes together with finding each entry of the comparison grid mean that g has kept
      // no entry for a node that is gone.
      ASSERT_EQ(g->Lage().size(), ref->Lage().size()) << wo;
      for (const auto& [k, s] : ref->Lage()) {
        const auto it = g->Lage().find(k);
        ASSERT_NE(it, g->Lage().end()) << wo;
        // Parent, depth and extent are compared one by one, because a cut has to correct them for
        // rows outside the changed block as well, such as the extents of the ancestors.
        ASSERT_EQ(it->second.Eltern, s.Eltern) << wo << " " << k->ToString();
        ASSERT_EQ(it->second.Tiefe, s.Tiefe) << wo << " " << k->ToString();
        ASSERT_EQ(it->second.Umfang, s.Umfang) << wo << " " << k->ToString();
      }
      ASSERT_EQ(g->Gezeigt(), ref->Gezeigt()) << wo;
      // A list that is no longer visible but still observed, or one observed too late, would leave
      // the rows right for now and shows up in these counts.
      ASSERT_EQ(g->KinderAboAnzahl(), ref->KinderAboAnzahl()) << wo;
      ASSERT_EQ(g->ZustandAboAnzahl(), ref->ZustandAboAnzahl()) << wo;
      // The quick lookup of a row is compared with the search in the list just while nodes are
      // visible once; with several rows per node the answer would be ambiguous.
      if (!g->Mehrfach() && !zeilen.empty()) {
        const ObjektRef& probe = g->Folge()->Knoten()[zufall() % g->Folge()->Knoten().size()];
        ASSERT_EQ(g->ZeileVon(probe), g->Folge()->IndexOf(probe)) << wo;
      }
    }
    // Ohne Sortieren und geteilte Knoten baut nur ein Verschieben der Wurzeln alles neu.
    const auto resets = std::count_if(meldungen.begin(), meldungen.end(), [](const Meldung& m) {
      return m.Art == NotifyCollectionChangedAction::Reset;
    });
    if (!sortiert && !mehrfach) {
      EXPECT_EQ(resets, wurzelnVerschoben) << "Saat " << saat;
    }
    schnitte += meldungen.size();
    // g serves the next seed too. Taking out the column also ends its sorting, so that an unsorted
    // seed really starts in data order.
    g->Columns().Remove(spalteG.get());
    g->SetRoots(nullptr);
    // Vorfahren in Kinderlisten halten sich gegenseitig.
    for (const auto& k : alle)
      k->Liste().Clear();
  }
  // Makes sure that the random steps did reach visible rows; with hardly any messages the
  // comparisons would prove little.
  EXPECT_GT(schnitte, 500u);
}

// Ein Kind dazu, eins weg, eins ersetzt: je eine Meldung genau über seinem Block; erst die leere
// Liste nimmt den Pfeil des Elters (ein Ersetzen seiner Zeile).
TEST_F(TreeDataGridTest, KinderlisteAendertNurIhrenBereich) {
  // Positions at the start: a 0, a1 1, b 2, b1 3, b2 4, a3 5, z 6. The messages expected below use
  // the positions valid at the time of each change.
  auto b = Mit(K("b", true), {K("b1"), K("b2")});
  auto a = Mit(K("a", true), {K("a1"), b, K("a3")});
  Setze({a, K("z")});
  ASSERT_EQ(Zeilen(), "a0 a11 b1 b12 b22 a31 z0");
  // The new node takes row 2 and moves b to 3, b1 to 4 and b2 to 5. Removing b1 is therefore
  // reported at 4. Replacing b takes its remaining child along, two rows from 3 on, and adds c in
  // the same place; the appended node then lands behind a3 on row 5.
  a->Liste().Insert(1, K("neu"));
  b->Liste().RemoveAt(0);
  a->Liste().Set(2, K("c"));
  a->Liste().Add(K("ende"));
  EXPECT_EQ(Zeilen(), "a0 a11 neu1 c1 a31 ende1 z0");
  EXPECT_EQ(meldungen, (std::vector<Meldung>{{NotifyCollectionChangedAction::Add, 2, 1},
                                             {NotifyCollectionChangedAction::Remove, 4, 1},
                                             {NotifyCollectionChangedAction::Remove, 3, 2},
                                             {NotifyCollectionChangedAction::Add, 3, 1},
                                             {NotifyCollectionChangedAction::Add, 5, 1}}));
  // The extent counts the rows below the node: a1, neu, c, a3 and ende.
  EXPECT_EQ(g->Lage().at(a.get()).Umfang, 5);
  meldungen.clear();
  // Clearing reports the five rows under a as one block. The arrow goes with the last child and
  // returns with x, which is why row 0 is reported again. When z leaves it stands on row 2, behind
  // a and x.
  a->Liste().Clear();
  a->Liste().Add(K("x"));
  g->Roots()->RemoveAt(1);
  EXPECT_EQ(Zeilen(), "a0 x1");
  // Leeren meldet die Liste als „alles neu“: der Knoten liest seine Kinder neu.
  EXPECT_EQ(meldungen, (std::vector<Meldung>{{NotifyCollectionChangedAction::Remove, 1, 5},
                                             {NotifyCollectionChangedAction::Replace, 0, 1},
                                             {NotifyCollectionChangedAction::Replace, 0, 1},
                                             {NotifyCollectionChangedAction::Add, 1, 1},
                                             {NotifyCollectionChangedAction::Replace, 0, 1},
                                             {NotifyCollectionChangedAction::Remove, 2, 1}}));
  meldungen.clear();
  // Removing the last child singly takes one row and shows the parent again once, now without its
  // arrow.
  a->Liste().RemoveAt(0);
  EXPECT_EQ(Zeilen(), "a0");
  EXPECT_EQ(meldungen, (std::vector<Meldung>{{NotifyCollectionChangedAction::Remove, 1, 1},
                                             {NotifyCollectionChangedAction::Replace, 0, 1}}));
}

TEST_F(TreeDataGridTest, KreiseGrenzenUndEigenerZustand) {
  // Ein Knoten, der sein eigenes Enkelkind ist: jeder Pfad zeigt ihn einmal.
  {
    auto a = K("a", true), b = K("b", true);
    Mit(a, {b});
    // Closes the circle from a to b and back to a. Expanding the subtree has to come to an end as
    // well and may add no rows.
    b->Liste().Add(a);
    Setze({a});
    EXPECT_EQ(Zeilen(), "a0 b1");
    g->ExpandSubtree(a);
    EXPECT_EQ(Zeilen(), "a0 b1");
    // a and b hold each other through their lists; emptying one of them lets both be released.
    b->Liste().Clear();
  }
  // Eine Kette von 300 aufgeklappten Knoten: die Zeilen reichen bis Tiefe 256, der Knoten dort
  // zeigt keine Kinder.
  {
    auto wurzel = K("k0", true);
    Knotenref k = wurzel;
    for (int i = 1; i < 300; ++i) {
      auto kind = K("k" + std::to_string(i), true);
      Mit(k, {kind});
      k = kind;
    }
    Setze({wurzel});
    // Levels 0 to 256 make 257 rows; the remaining 43 nodes of the chain stay hidden.
    ASSERT_EQ(g->Folge()->Count(), 257);
    const ObjektRef letzter = g->Folge()->Knoten().back();
    EXPECT_EQ(g->GetLevel(letzter), 256);
    // The last row still knows that it has children, yet it is not among the nodes whose children
    // are shown, and expanding it changes nothing.
    EXPECT_TRUE(g->HatKinder(letzter));
    EXPECT_FALSE(g->Gezeigt().count(letzter));
    g->Expand(letzter);
    EXPECT_EQ(g->Folge()->Count(), 257);
  }
  // Ohne Schritt für den Zustand: der Knoten kommt in den eigenen Zustand, seine Kinder stehen
  // gleich darunter, das Gitter hört ein Einfügen und ein Ersetzen.
  {
    auto a = Mit(K("a"), {K("a1"), K("a2")}), b = K("b");
    Schritte s;
    s.aufgeklappt = false;
    Setze({a, b}, s);
    g->Expand(a);
    EXPECT_EQ(Zeilen(), "a0 a11 a21 b0");
    EXPECT_TRUE(g->EigeneOffen().at(a));
    // The two children arrive as one block below a; then a itself is shown again because its arrow
    // has turned.
    EXPECT_EQ(meldungen, (std::vector<Meldung>{{NotifyCollectionChangedAction::Add, 1, 2},
                                               {NotifyCollectionChangedAction::Replace, 0, 1}}));
    // Nehmen die Daten später ein Schreiben, gilt ihr Zustand, und der eigene Eintrag geht.
    g->SetBaum(test::Adapter());
    // The data still say "closed" at this point. The rows stay because the grid's own entry
    // survives the change of adapter, until collapsing and expanding write to the data.
    EXPECT_EQ(Zeilen(), "a0 a11 a21 b0");
    g->Collapse(a);
    g->Expand(a);
    EXPECT_TRUE(a->Offen);
    EXPECT_FALSE(g->EigeneOffen().count(a));
  }
  // Ein lesbarer Schritt, der nicht schreibt: der eigene Eintrag gilt vor der Antwort der Daten.
  {
    auto a = Mit(K("a"), {K("a1")});
    Schritte s;
    // The state can be read from the data but not written, so expanding has to be kept in the
    // grid.
    s.aufgeklapptSchreibbar = false;
    Setze({a}, s);
    g->Expand(a);
    EXPECT_EQ(Zeilen(), "a0 a11");
    EXPECT_TRUE(g->IstOffen(a));
    g->Collapse(a);
    EXPECT_EQ(Zeilen(), "a0");
    a->SetzeOffen(true);  // die Daten selbst; der eigene Eintrag „zu“ gilt weiter
    EXPECT_FALSE(g->IstOffen(a));
    // Toggling starts from the state that is in force, the grid's own "closed", and not from the
    // data, which already say "open".
    g->Toggle(a);
    EXPECT_EQ(Zeilen(), "a0 a11");
  }
}

TEST_F(TreeDataGridTest, ZuklappenEntferntAlleGezeigtenNachkommenInEinemSchritt) {
  std::vector<Knotenref> kinder;
  for (int i = 0; i < 4; ++i) {
    std::vector<Knotenref> enkel;
    for (int j = 0; j < 9; ++j)
      enkel.push_back(K("e" + std::to_string(i) + std::to_string(j)));
    kinder.push_back(Mit(K("c" + std::to_string(i), true), enkel));
  }
  auto vor = K("vor"), knoten = Mit(K("x", true), kinder), nach = K("nach");
  Setze({vor, knoten, nach});
  // Three roots, four children and 4 times 9 grandchildren make 43 rows. Collapsing x, on row 1,
  // must take away the 40 rows from 2 on in a single message.
  ASSERT_EQ(g->Folge()->Count(), 43);
  const std::size_t abos = g->KinderAboAnzahl();
  g->Collapse(knoten);
  EXPECT_EQ(meldungen, (std::vector<Meldung>{{NotifyCollectionChangedAction::Remove, 2, 40},
                                             {NotifyCollectionChangedAction::Replace, 1, 1}}));
  EXPECT_EQ(Zeilen(), "vor0 x0 nach0");
  EXPECT_EQ(g->Lage().size(), 3u);
  // The list of x itself stays observed although x is closed: its arrow depends on whether there
  // are children.
  EXPECT_EQ(g->KinderAboAnzahl(), abos - 4);  // die vier Kinderlisten; Blätter haben keine
  // Ein Knoten mit Kindern, aber nie gezeigt: Zuklappen meldet nichts.
  meldungen.clear();
  g->Collapse(vor);
  EXPECT_TRUE(meldungen.empty());
}

TEST_F(TreeDataGridTest, SortiertJedeEbeneFuerSichUndStabil) {
  // Name: erster Buchstabe für Spalte A, der Rest für Spalte B.
  auto a = Wertspalte(TextBindung([](Baumknoten& k) { return k.Name.substr(0, 1); }));
  // With two keys in one name each column alone has ties, which shows both stability and the
  // effect of a second sort column.
  auto b = Wertspalte(TextBindung([](Baumknoten& k) { return k.Name.substr(1); }));
  g->Columns().Add(a);
  g->Columns().Add(b);
  auto k = [](const char* n, std::vector<Knotenref> kinder = {}) {
    return Mit(K(n, true), std::move(kinder));
  };
  // In the expected texts the last digit is the level: "a20" is a2 at level 0, "x11" is x1 at
  // level 1.
  Setze({k("a2", {k("x1"), k("y3"), k("x2")}), k("b1"), k("a1", {k("z1"), k("y2")}), k("b3")});
  EXPECT_EQ(Zeilen(), "a20 x11 y31 x21 b10 a10 z11 y21 b30");
  // Each list of siblings is sorted on its own. a2 stays before a1, and b1 before b3, because
  // equal keys keep the order of the data.
  EXPECT_TRUE(g->SortiereSelbst(*a, false));
  EXPECT_EQ(a->SortDirection(), ListSortDirection::Ascending);
  EXPECT_EQ(Zeilen(), "a20 x11 x21 y31 a10 y21 z11 b10 b30");
  // A second click on the same column turns the direction. Ties are not turned with it: b1 still
  // stands before b3.
  EXPECT_TRUE(g->SortiereSelbst(*a, false));
  EXPECT_EQ(a->SortDirection(), ListSortDirection::Descending);
  EXPECT_EQ(Zeilen(), "b10 b30 a20 y31 x11 x21 a10 z11 y21");
  // Adding B keeps A descending as the first key and lets B settle its ties, so a1 now comes
  // before a2.
  EXPECT_TRUE(g->SortiereSelbst(*b, true));
  EXPECT_EQ(b->SortDirection(), ListSortDirection::Ascending);
  EXPECT_EQ(Zeilen(), "b10 b30 a10 z11 y21 a20 y31 x11 x21");
  ASSERT_EQ(g->Sortierspalten().size(), 2u);
  // Ein Klick ohne Hinzufügen beginnt von vorn: nur noch B, das aufsteigend stand, nun absteigend.
  EXPECT_TRUE(g->SortiereSelbst(*b, false));
  EXPECT_EQ(a->SortDirection(), std::nullopt);
  EXPECT_EQ(b->SortDirection(), ListSortDirection::Descending);
  // Now the digits alone count, downwards: b3, a2, then the tie of b1 and a1, which follows the
  // data order.
  EXPECT_EQ(Zeilen(), "b30 a20 y31 x21 x11 b10 a10 y21 z11");
  // Eine Spalte, die das Gitter verlässt, sortiert nicht mehr.
  g->Columns().Remove(b.get());
  g->Neu();
  EXPECT_TRUE(g->Sortierspalten().empty());
  // Without a sort column the rows are back in the order of the data.
  EXPECT_EQ(Zeilen(), "a20 x11 y31 x21 b10 a10 z11 y21 b30");
}

TEST_F(TreeDataGridTest, EinWerfenderVergleichLaesstNurNochDieStellenEntscheiden) {
  Fehlersenke senke;
  // One unreadable value among seven makes some comparisons throw, at a point in the sort that the
  // test does not fix.
  auto spalte = Wertspalte(TextBindung([](Baumknoten& k) {
    if (k.Name == "m")
      throw std::runtime_error("kaputt");
    return k.Name;
  }));
  g->Columns().Add(spalte);
  std::vector<Knotenref> wurzeln;
  for (const char* n : {"f", "c", "m", "a", "e", "b", "d"})
    wurzeln.push_back(K(n));
  Setze(wurzeln);
  g->SortiereSelbst(*spalte, false);
  // The failure is reported once for the whole sort, however many further comparisons would
  // involve the same node.
  EXPECT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(g->Folge()->Count(), 7);
  // Which order results is left open. Seven rows and each root found among them mean that none was
  // lost or doubled, which a sort with contradictory answers could cause. Then the node at index
  // 2, the unreadable one, is removed.
  for (const auto& w : wurzeln)
    EXPECT_GE(g->Folge()->IndexOf(w), 0);
  // Ohne den werfenden Knoten ist das Sortieren wieder vollständig.
  g->Roots()->RemoveAt(2);
  EXPECT_EQ(Zeilen(), "a0 b0 c0 d0 e0 f0");
}

// Die eingebauten Spaltenarten sortieren über vorab gelesene Werte, eine fremde Art über jeden
// Vergleich: beide geben für jeden Baum dieselbe Folge und dieselben Meldungen, auch wenn Werte sich
// nicht lesen lassen und der Lauf mitten im Sortieren abbricht.
TEST_F(TreeDataGridTest, VorabGeleseneWerteSortierenWieJederVergleich) {
  // Builds a reader for one character of the name, so that the two columns sort by the first and
  // the second character. An exclamation mark stands for a value that cannot be read.
  auto lesen = [](std::size_t stelle) {
    return [stelle](Baumknoten& k) -> std::string {
      if (k.Name.size() <= stelle)
        return "";
      if (k.Name[stelle] == '!')
        throw std::runtime_error("unlesbar");
      return std::string(1, k.Name[stelle]);
    };
  };
  // A grid with its columns in click order, so that the same column can be clicked on both sides.
  struct Seite {
    Ref<TreeDataGrid> gitter = Neu<TreeDataGrid>();
    std::vector<Ref<DataGridColumn>> spalten;
  };
  auto baue = [&](bool eingebaut) {
    Seite seite;
    for (std::size_t stelle = 0; stelle < 2; ++stelle) {
      Ref<DataGridBoundColumn> s;
      if (eingebaut)
        s = Neu<DataGridTextColumn>();
      else
        s = Wertspalte(nullptr);
      s->SetBinding(TextBindung(lesen(stelle)));
      Ref<DataGridColumn> spalte = s;
      // The first column is wrapped in a tree column, which makes the test cover sorting through
      // the wrapper as well.
      if (stelle == 0)
        spalte = Neu<DataGridExpanderColumn>(s);
      seite.gitter->Columns().Add(spalte);
      seite.spalten.push_back(spalte);
    }
    return seite;
  };
  std::size_t abbrueche = 0;
  for (std::uint32_t saat = 1; saat <= 30; ++saat) {
    std::mt19937 zufall(saat);
    // Every third seed mixes in unreadable characters; the others must sort without any message.
    const char* zeichen = saat % 3 == 0 ? "ab!c" : "abc";
    std::vector<Knotenref> alle;
    auto neu = [&] {
      std::string name;
      // Three or four possible characters give many equal keys. The running number behind them
      // makes each name unique, so a swap of equal rows would be noticed.
      for (int i = 0; i < 3; ++i)
        name += zeichen[zufall() % std::strlen(zeichen)];
      auto k = K(name + std::to_string(alle.size()), true);
      alle.push_back(k);
      return k;
    };
    std::vector<Knotenref> wurzeln;
    for (int i = 0; i < 12; ++i)
      wurzeln.push_back(neu());
    for (int i = 0; i < 40; ++i) {
      const Knotenref elter = alle[zufall() % alle.size()];
      Mit(elter, {neu()});
    }
    // Both grids show the same nodes through root lists of their own, so neither depends on the
    // other's sorting.
    Seite schnell = baue(true), langsam = baue(false);
    for (Seite* seite : {&schnell, &langsam}) {
      seite->gitter->SetBaum(test::Adapter());
      seite->gitter->SetRoots(test::Wurzeln(wurzeln));
    }
    // Six clicks build on each other: they turn directions, add second columns and start over, and
    // both sides go through the same sequence.
    for (int klick = 0; klick < 6; ++klick) {
      const std::size_t spalte = zufall() % 2;
      const bool hinzu = zufall() % 3 == 0;
      std::size_t meldungen[2];
      std::string folgen[2];
      for (int i = 0; i < 2; ++i) {
        Seite& seite = i == 0 ? schnell : langsam;
        // A new sink for each side keeps the two message counts apart.
        Fehlersenke senke;
        seite.gitter->SortiereSelbst(*seite.spalten[spalte], hinzu);
        meldungen[i] = senke.Anzahl();
        for (const auto& k : seite.gitter->Folge()->Knoten())
          folgen[i] += k->ToString() + std::to_string(seite.gitter->GetLevel(k)) + " ";
      }
      ASSERT_EQ(folgen[0], folgen[1]) << "Saat " << saat << ", Klick " << klick;
      ASSERT_EQ(meldungen[0], meldungen[1]) << "Saat " << saat << ", Klick " << klick;
      abbrueche += meldungen[0];
    }
  }
  // Proves that at least one sort really was broken off, so that the comparison covers this path
  // as well.
  EXPECT_GT(abbrueche, 0u);
}

// Eine Kinderliste, die sich erst beim Lesen füllt und dabei meldet: die Meldung wird nach dem
// Schnitt behandelt, keine Zeile steht doppelt.
TEST_F(TreeDataGridTest, MeldungMittenImSchnittWirdDanachBehandelt) {
  auto faul = K("faul");
  faul->Liste();
  auto baum = std::make_shared<Baumdaten<Baumknoten>>([](Baumknoten& k) -> ListeRef {
    // The list fills itself the first time it is read while the node is open. Its message thus
    // arrives while the grid is still busy expanding that very node.
    if (k.Name == "faul" && k.Offen && k.Kinder->Count() == 0)
      k.Kinder->Add(K("f1"));
    return k.Kinder;
  });
  // This state can be written, so Expand sets Offen through it, and that is what triggers the
  // filling at the next read.
  baum->Aufgeklappt = BindingPath::Stufe<Baumknoten, bool>(
      "Offen", [](Baumknoten& k) { return k.Offen; }, [](Baumknoten& k, const bool& w) { k.SetzeOffen(w); });
  g->SetBaum(baum);
  g->SetRoots(test::Wurzeln({faul}));
  spiegel = g->Folge()->Knoten();
  g->Expand(faul);
  // Runs work that was put off during the cut. Had the message been applied on top of the children
  // already read, f1 would stand there twice.
  dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(Zeilen(), "faul0 f11");
  EXPECT_EQ(spiegel, g->Folge()->Knoten());
}

TEST_F(TreeDataGridTest, FehlerDerDatenGehenEinmalJeKnotenAnDieAnwendung) {
  Fehlersenke senke;
  auto heil = K("heil"), kaputt = Mit(K("kaputt", true), {K("k1")});
  auto baum = std::make_shared<Baumdaten<Baumknoten>>([](Baumknoten& k) -> ListeRef {
    // The node is open from the start, so setting the roots already makes the grid read its
    // children and meet the exception.
    if (k.Name == "kaputt")
      throw std::runtime_error("Kinder scheitern");
    return k.Kinder;
  });
  baum->Aufgeklappt = BindingPath::Stufe<Baumknoten, bool>("Offen", [](Baumknoten& k) { return k.Offen; });
  g->SetBaum(baum);
  g->SetRoots(test::Wurzeln({heil, kaputt}));
  // The failing node keeps its row and is shown without children; its neighbour is unaffected.
  EXPECT_EQ(Zeilen(), "heil0 kaputt0");
  EXPECT_EQ(senke.Anzahl(), 1u);
  // Expanding and a complete rebuild may read the children again, but the node is remembered in
  // Gemeldet, so the same fault is not reported a second time.
  g->Expand(kaputt);
  g->Neu();
  EXPECT_EQ(senke.Anzahl(), 1u);
  EXPECT_TRUE(g->Gemeldet().count(kaputt));
}

TEST_F(TreeDataGridTest, DieZeilenlisteAendertSichNurUeberDenBaum) {
  // Seen through the general list interface the rows are read-only but not of fixed size, since
  // expanding and collapsing do change their number.
  IList& liste = *g->Folge();
  EXPECT_TRUE(liste.IsReadOnly());
  EXPECT_FALSE(liste.IsFixedSize());
  EXPECT_EQ(liste.IndexOf(nullptr), -1);
  // Each way to change the list directly has to be refused with the same text; an attempt that
  // returns normally is recorded as a failure.
  for (auto versuch : std::vector<std::function<void()>>{
           [&] { liste.Add(K("x")); }, [&] { liste.Insert(0, K("x")); }, [&] { liste.RemoveAt(0); }}) {
    try {
      versuch();
      ADD_FAILURE() << "nicht abgewiesen";
    } catch (const base::NichtUnterstuetztFehler& f) {
      EXPECT_STREQ(f.what(), "Die Zeilen eines Baums ändern sich über den Baum.");
    }
  }
  // Actions on a null node throw, whereas the mere query for its level answers -1.
  EXPECT_THROW(g->Expand(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(g->Collapse(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(g->Toggle(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(g->ExpandSubtree(nullptr), base::ArgumentNullFehler);
  EXPECT_EQ(g->GetLevel(nullptr), -1);
  EXPECT_THROW(g->SetIndent(-1), base::Fehler);
}

TEST_F(TreeDataGridTest, TastenKlappenAufZuUndWaehlen) {
  auto a1 = Mit(K("a1"), {K("a11"), Mit(K("a12"), {K("a121")})});
  auto a = Mit(K("a"), {a1, K("a2")}), b = Mit(K("b"), {K("b1")});
  Setze({a, b});
  Zeige();
  g->KlickeZelle(0, 0, false, ModifierKeys::None, true);
  // Links auf einer Wurzel ohne gezeigte Kinder: nichts, die Taste bleibt unbehandelt.
  EXPECT_FALSE(Taste(Key::Left));
  EXPECT_EQ(Zeilen(), "a0 b0");
  // Right opens one level: a1 has children of its own but stays closed. Pressed again on the open
  // node it moves on to the first child.
  EXPECT_TRUE(Taste(Key::Right));
  EXPECT_EQ(Zeilen(), "a0 a11 a21 b0");
  EXPECT_TRUE(Taste(Key::Right));  // zum ersten Kind
  EXPECT_EQ(g->SelectedIndex(), 1);
  EXPECT_TRUE(Taste(Key::Left));  // zum Elter
  EXPECT_EQ(g->SelectedIndex(), 0);
  // Left goes to the parent from a child, but on an open node it closes that node.
  EXPECT_TRUE(Taste(Key::Left));
  EXPECT_EQ(Zeilen(), "a0 b0");
  // Mit Modifikator tut der Baum nichts.
  Taste(Key::Add, ModifierKeys::Control);
  EXPECT_EQ(Zeilen(), "a0 b0");
  // Stern auf dem Ziffernblock klappt den ganzen Teilbaum auf.
  EXPECT_TRUE(Taste(Key::Multiply));
  // "a1213" is a121 on level 3. The nodes below are opened in the data too, as a1 shows.
  EXPECT_EQ(Zeilen(), "a0 a11 a112 a122 a1213 a21 b0");
  EXPECT_TRUE(a1->Offen);
  // Closing a leaves the state of the nodes below untouched, so Add brings back the whole subtree
  // and not just the first level.
  EXPECT_TRUE(Taste(Key::Subtract));
  EXPECT_EQ(Zeilen(), "a0 b0");
  EXPECT_TRUE(Taste(Key::Add));
  EXPECT_EQ(Zeilen(), "a0 a11 a112 a122 a1213 a21 b0");
  // Auf einem Blatt tut Rechts nichts.
  g->KlickeZelle(5, 0, false, ModifierKeys::None, true);
  // Row 5 is a2, a node without children; the key stays unhandled and is free for others.
  EXPECT_FALSE(Taste(Key::Right));
  // Rechts nach links: die Pfeile tauschen ihre Bedeutung.
  g->SetValue(FrameworkElement::FlowDirectionProperty, FlowDirection::RightToLeft, Vorrang::Lokal);
  g->KlickeZelle(0, 0, false, ModifierKeys::None, true);
  // In right-to-left layout Right points towards the parent and closes the open node, and Left
  // opens it.
  EXPECT_TRUE(Taste(Key::Right));
  EXPECT_EQ(Zeilen(), "a0 b0");
  EXPECT_TRUE(Taste(Key::Left));
  EXPECT_EQ(Zeilen(), "a0 a11 a112 a122 a1213 a21 b0");
}

TEST_F(TreeDataGridTest, PfeileNurAufDerBaumspalteBeiZellauswahl) {
  g->Columns().Add(Wertspalte(TextBindung([](Baumknoten& k) { return k.Name; })));
  auto a = Mit(K("a"), {K("a1")});
  Setze({a});
  Zeige();
  g->SetSelectionUnit(DataGridSelectionUnit::Cell);
  // Makes the second column current. There the arrow keys belong to moving between cells, while
  // Add still expands the row's node.
  g->KlickeZelle(0, 1, false, ModifierKeys::None, true);
  ASSERT_EQ(g->AktuelleSpalte(), g->Columns()[1].get());
  Taste(Key::Right);
  EXPECT_EQ(Zeilen(), "a0");
  EXPECT_TRUE(Taste(Key::Add));
  EXPECT_EQ(Zeilen(), "a0 a11");
}

TEST_F(TreeDataGridTest, KinderlisteEinesArbeitersWirdAufDemThreadDesGittersAngewandt) {
  auto a = Mit(K("a", true), {K("a0")});
  auto b = Mit(K("b"), {K("b0")});
  Setze({a, b});
  ASSERT_EQ(Zeilen(), "a0 a01 b0");
  // Tells the reading loop that the worker has finished; it must be atomic because two threads use
  // it.
  std::atomic<bool> fertig{false};
  std::thread arbeiter([&] {
    for (int i = 1; i <= 50; ++i)
      a->Liste().Add(K("a" + std::to_string(i)));
    b->SetzeOffen(true);
    fertig = true;
  });
  // Der Thread des Gitters liest seine Zeilen, während der Arbeiter ändert: nur gestellte Arbeit
  // darf sie ändern.
  std::int64_t gelesen = 0;
  while (!fertig.load())
    for (const auto& k : g->Folge()->Knoten())
      gelesen += g->GetLevel(k);
  // After the join all changes have been made, yet the rows are still the old ones: they wait as
  // work for the grid's own thread until the dispatcher runs.
  arbeiter.join();
  EXPECT_EQ(Zeilen(), "a0 a01 b0");
  dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  // a and b, 51 children under a and the one under b make 54 rows.
  EXPECT_EQ(g->Folge()->Count(), 54);
  EXPECT_EQ(Zeilen(), Lauf(*g));
  EXPECT_GE(gelesen, 0);
}

// ---- Die Baumspalte -------------------------------------------------------------------------------

TEST_F(TreeDataGridTest, BaumspalteWeistInnereSpaltenAb) {
  // An inner column may not belong to a grid already, as it would then have two owners. A tree
  // column that also stands in a grid gets the message about the grid, so that check comes first.
  auto inGitter = Wertspalte(nullptr);
  auto anderes = Neu<DataGrid>();
  anderes->Columns().Add(inGitter);
  auto baumImGitter = Neu<DataGridExpanderColumn>(Wertspalte(nullptr));
  anderes->Columns().Add(baumImGitter);
  struct Fall {
    Ref<DataGridColumn> inner;
    const char* meldung;
  };
  for (const Fall& f : {Fall{inGitter, "Die innere Spalte steht schon in einem Grid."},
                        Fall{Neu<DataGridExpanderColumn>(Wertspalte(nullptr)),
                             "Eine Baumspalte lässt sich nicht verschachteln."},
                        Fall{baumImGitter, "Die innere Spalte steht schon in einem Grid."}}) {
    try {
      Neu<DataGridExpanderColumn>(f.inner);
      ADD_FAILURE() << f.meldung;
    } catch (const base::ArgumentFehler& e) {
      EXPECT_STREQ(e.what(), f.meldung);
      EXPECT_EQ(e.Parameter(), "inner");
    }
    // A refused column must leave the present inner column in place, which is why the check has to
    // precede any change.
    const Ref<DataGridColumn> vorher = baumspalte->Inner();
    EXPECT_THROW(baumspalte->SetInner(f.inner), base::ArgumentFehler);
    EXPECT_EQ(baumspalte->Inner(), vorher);
  }
  // Null has an error type of its own, with the same parameter name.
  try {
    Neu<DataGridExpanderColumn>(nullptr);
    ADD_FAILURE();
  } catch (const base::ArgumentNullFehler& e) {
    EXPECT_EQ(e.Parameter(), "inner");
  }
}

TEST_F(TreeDataGridTest, BaumspalteFolgtKopfBindungUndBesitzerDerInneren) {
  auto innen = Neu<DataGridTextColumn>();
  innen->SetHeader(Neu<Zeichenkette>("Name"));
  auto spalte = Neu<DataGridExpanderColumn>(innen);
  // The tree column has no header of its own yet and takes over that of the inner column.
  EXPECT_EQ(spalte->Header()->ToString(), "Name");
  // Binding in beide Richtungen.
  auto eins = TextBindung([](Baumknoten& k) { return k.Name; });
  spalte->SetBinding(eins);
  EXPECT_EQ(innen->Binding(), eins);
  auto zwei = TextBindung([](Baumknoten& k) { return k.Name + "!"; });
  innen->SetBinding(zwei);
  EXPECT_EQ(spalte->Binding(), zwei);
  // Der Besitzer geht an die innere Spalte weiter, auch an eine neue.
  g->Columns().Add(spalte);
  // The inner column needs the grid as its owner for things such as the shared editor, though it
  // is not in the grid's column list itself.
  EXPECT_EQ(innen->DataGrid(), g.get());
  auto neu = Neu<DataGridTextColumn>();
  neu->SetHeader(Neu<Zeichenkette>("Anders"));
  spalte->SetInner(neu);
  EXPECT_EQ(innen->DataGrid(), nullptr);
  EXPECT_EQ(neu->DataGrid(), g.get());
  EXPECT_EQ(spalte->Header()->ToString(), "Name");  // der einmal genommene Kopf bleibt
  EXPECT_EQ(neu->Binding(), zwei);                  // die Bindung der Baumspalte geht an die neue
  innen->SetBinding(eins);
  EXPECT_EQ(spalte->Binding(), zwei);  // die alte innere Spalte bindet nichts mehr mit
  // Leaving the grid must release the inner column too, or it could not be used elsewhere.
  g->Columns().Remove(spalte.get());
  EXPECT_EQ(neu->DataGrid(), nullptr);
  // Die übrigen Operationen gehen an die innere Spalte.
  auto a = K("abc");
  char16_t puffer[16];
  // The text comes from the second binding, which appends "!", so the four characters written are
  // "abc!".
  EXPECT_EQ(spalte->FormatiereKopie(a, puffer, 16, base::Kultur::Invariant()), 4);
  EXPECT_EQ(std::u16string(puffer, 4), u"abc!");
  EXPECT_EQ(spalte->IstBearbeitbar(), neu->IstBearbeitbar());
  // An empty path on the tree column lets the inner one decide; a path of its own takes
  // precedence.
  spalte->SetSortMemberPath("");
  neu->SetSortMemberPath("Innen");
  EXPECT_EQ(spalte->SortierSchluessel(), "Innen");
  spalte->SetSortMemberPath("Eigen");
  EXPECT_EQ(spalte->SortierSchluessel(), "Eigen");
}

TEST_F(TreeDataGridTest, ZelleRuecktEinUndSchaltetNurImPfeilfeld) {
  auto tief = Mit(K("tief", true), {K("blatt")});
  // Three nested levels put the tested cell at depth 2, where the indent differs clearly from the
  // width of the arrow field.
  Setze({Mit(K("w", true), {Mit(K("k", true), {tief})})});
  Zeige();
  ASSERT_EQ(Zeilen(), "w0 k1 tief2 blatt3");
  DataGridExpanderCell& zelle = Zelle(2);
  EXPECT_EQ(zelle.Tiefe(), 2);
  EXPECT_TRUE(zelle.HatKinder());
  EXPECT_TRUE(zelle.Offen());
  // Two levels of 16 each plus the arrow field of 16 give 48, where the content begins.
  EXPECT_DOUBLE_EQ(zelle.Vorne(), 48);
  ASSERT_TRUE(zelle.Inhalt());
  EXPECT_DOUBLE_EQ(zelle.Inhalt()->Endlage().X, 48);
  // Das Pfeilfeld reicht von 32 bis ausschliesslich 48.
  Druck(zelle, 31);
  EXPECT_EQ(Zeilen(), "w0 k1 tief2 blatt3");
  Druck(zelle, 48);
  EXPECT_EQ(Zeilen(), "w0 k1 tief2 blatt3");
  // 32 is the first position inside the arrow field and 47 lies still inside it, while 31 and 48
  // are just outside.
  Druck(zelle, 32);
  EXPECT_EQ(Zeilen(), "w0 k1 tief2");
  EXPECT_FALSE(Zelle(2).Offen());
  Druck(Zelle(2), 47);
  EXPECT_EQ(Zeilen(), "w0 k1 tief2 blatt3");
  // Ein Blatt zeigt keinen Pfeil, behält aber den Einzug; ein Druck dort schaltet nichts.
  DataGridExpanderCell& blatt = Zelle(3);
  EXPECT_FALSE(blatt.HatKinder());
  // Three levels of 16 plus 16 for the empty arrow field give 64, so the leaf's text lines up with
  // that of siblings that have an arrow. The press at 50 falls into this empty field.
  EXPECT_DOUBLE_EQ(blatt.Vorne(), 64);
  Druck(blatt, 50);
  EXPECT_EQ(Zeilen(), "w0 k1 tief2 blatt3");
  // Ein anderer Einzug zeichnet alle Zeilen neu.
  g->SetIndent(10);
  Lege();
  // The indent scales with the level, the arrow field keeps its width: 3 times 10 plus 16 is 46.
  EXPECT_DOUBLE_EQ(Zelle(3).Vorne(), 46);
}

TEST_F(TreeDataGridTest, EditorBehaeltDenEinzugOhnePfeilUndGibtDenGeteiltenEditorZurueck) {
  auto innen = Neu<DataGridTextColumn>();
  innen->SetBinding(TextBindung([](Baumknoten& k) { return k.Name; }));
  auto spalte = Neu<DataGridExpanderColumn>(innen);
  g->Columns().Add(spalte);
  auto k = K("k");
  Setze({Mit(K("w", true), {k})});
  Ref<UIElement> editor = spalte->ErzeugeEditor();
  ASSERT_TRUE(editor);
  // The editor that the column hands out is a shell that indents; inside it sits the one text
  // editor shared by the grid.
  auto& huelle = static_cast<DataGridExpanderCell&>(*editor);
  EXPECT_EQ(huelle.Inhalt(), g->TextEditor());
  EXPECT_TRUE(spalte->ZeigeImEditor(huelle, k, nullptr));
  EXPECT_FALSE(huelle.ZeigtPfeil());
  EXPECT_EQ(huelle.Tiefe(), 1);
  // One level of 16 plus the arrow field, which keeps its place although no arrow is drawn, so the
  // text does not jump when editing begins.
  EXPECT_DOUBLE_EQ(huelle.Vorne(), 32);
  // The shared editor has to leave the shell's visual tree, since an element has one parent and
  // the next edit may need it somewhere else.
  spalte->GibEditorFrei(huelle);
  EXPECT_FALSE(huelle.Inhalt());
  EXPECT_FALSE(g->TextEditor()->VisualParent());
  // Eine zweite Bearbeitung in derselben Hülle nimmt den Editor wieder auf.
  EXPECT_TRUE(spalte->ZeigeImEditor(huelle, k, nullptr));
  EXPECT_EQ(huelle.Inhalt(), g->TextEditor());
  // In einem gewöhnlichen Gitter zeigt die Zelle weder Pfeil noch Einzug.
  auto gitter = Neu<DataGrid>();
  // An ordinary grid knows no nodes, so the cell stays at level 0 and keeps just the 16 of the
  // empty arrow field.
  auto frei = Neu<DataGridExpanderColumn>(Neu<DataGridTextColumn>());
  gitter->Columns().Add(frei);
  Ref<UIElement> element = frei->ErzeugeElement();
  frei->ZeigeWert(*element, k, Zeilenzustand::Vorhanden);
  auto& zelle = static_cast<DataGridExpanderCell&>(*element);
  EXPECT_FALSE(zelle.Knoten());
  EXPECT_FALSE(zelle.HatKinder());
  EXPECT_DOUBLE_EQ(zelle.Vorne(), 16);
}

TEST_F(TreeDataGridTest, Goldbilder) {
  // The left-to-right image comes first because the flow direction is set on the same grid and
  // stays set afterwards.
  for (const bool rechts : {false, true}) {
    // The tree holds an open node, closed nodes with children and leaves, so each appearance of
    // the arrow field is in the picture.
    auto zu = Mit(K("zu"), {K("z1")});
    Setze({Mit(K("a", true), {Mit(K("b", true), {K("c")}), zu}), Mit(K("d"), {K("d1")}), K("e")});
    if (rechts)
      g->SetValue(FrameworkElement::FlowDirectionProperty, FlowDirection::RightToLeft, Vorrang::Lokal);
    Zeige(160, 140);
    // The image has to be drawn before it is compared.
    fenster->Bild();
    test::VergleicheMitGold(rechts ? "baumgitter_rechts_nach_links" : "baumgitter", *fenster);
  }
}

}  // namespace
}  // namespace velmor::ui
