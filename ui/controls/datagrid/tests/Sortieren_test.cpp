// Sortieren über Kopfklicks: Richtungswechsel, Stufen mit Umschalt, ein abbrechender Sorting-Handler,
// gesperrte Spalten und Gitter, Entfernen einer Spalte, Ersetzen der Quelle, gleiche Schlüssel in
// beiden Richtungen, die Auswahl durch den Wechsel der Sicht, der Sortierhaken für eigene Gitter, und
// 100 000 echte Paketzeilen gegen std::stable_sort.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"

namespace velmor::ui {
namespace {

using test::Als;
using test::Gitterfenster;
using test::P;
using test::Paket;

class SortierenTest : public Gitterfenster {};

// One entry per column in collection order, here Name, Grösse, An: "-" for unsorted, "auf" for
// ascending, "ab" for descending.
std::vector<std::string> Richtungen(DataGrid& g) {
  std::vector<std::string> r;
  for (std::int32_t i = 0; i < g.Columns().Count(); ++i) {
    const auto d = g.Columns()[i]->SortDirection();
    r.push_back(!d ? "-" : *d == ListSortDirection::Ascending ? "auf" : "ab");
  }
  return r;
}

TEST_F(SortierenTest, KlicksWechselnRichtungUndStufen) {
  Baue({3, 1, 2, 1});
  using V = std::vector<std::string>;
  KlickeKopf(groesse);
  // p1 and p3 both have size 1 and stay in list order.
  EXPECT_EQ(Namen(), (V{"p1", "p3", "p2", "p0"}));
  EXPECT_EQ(Kopf(groesse).SortDirection(), ListSortDirection::Ascending);
  KlickeKopf(groesse);
  EXPECT_EQ(Namen(), (V{"p0", "p2", "p1", "p3"}));  // gleiche Grössen behalten die Basisfolge
  KlickeKopf(groesse);
  // The third click goes back to ascending; clicking alone never leads to an unsorted state here.
  EXPECT_EQ(Richtungen(*gitter), (V{"-", "auf", "-"}));
  // Ohne Umschalt ersetzt ein anderer Kopf die Stufen.
  KlickeKopf(an);
  EXPECT_EQ(Richtungen(*gitter), (V{"-", "-", "auf"}));
  EXPECT_EQ(gitter->Sortierstufen().size(), 1u);
  // Mit Umschalt kommt eine Stufe dazu; ein zweiter Klick mit Umschalt kehrt nur ihre Richtung um.
  KlickeKopf(groesse, ModifierKeys::Shift);
  // An comes first and puts false before true: p0 and p2 are off, p1 and p3 on. Inside each group
  // the size decides, so p2 with 2 stands before p0 with 3.
  EXPECT_EQ(Namen(), (V{"p2", "p0", "p1", "p3"}));
  KlickeKopf(an, ModifierKeys::Shift);
  EXPECT_EQ(Richtungen(*gitter), (V{"-", "auf", "ab"}));
  ASSERT_EQ(gitter->Sortierstufen().size(), 2u);
  // Reversing a stage keeps its rank: An is still the first stage, and its true rows p1 and p3 now
  // lead.
  EXPECT_EQ(gitter->Sortierstufen()[0], an);
  EXPECT_EQ(Namen(), (V{"p1", "p3", "p2", "p0"}));
  // Die Liste des Benutzers bleibt, wie sie war.
  EXPECT_EQ(test::Als(liste->Item(0)).Name, "p0");
}

TEST_F(SortierenTest, AbbruchUndSperrenLassenAllesStehen) {
  Baue({3, 1, 2});
  std::int32_t gemeldet = 0;
  bool abbrechen = true;
  // Counts the events and cancels as long as abbrechen is true. The capture is by reference, so
  // the test switches the behaviour later without a new handler.
  gitter->AddHandler(DataGrid::SortingEvent, [&](VelmorObject&, DataGridSortingEventArgs& e) {
    ++gemeldet;
    EXPECT_EQ(e.Column, groesse);
    e.Handled = abbrechen;
  });
  KlickeKopf(groesse);
  EXPECT_EQ(gemeldet, 1);
  // A cancelled event leaves no arrow and creates no view.
  EXPECT_FALSE(groesse->SortDirection());
  EXPECT_EQ(gitter->Sicht(), nullptr);
  abbrechen = false;
  // Both locks, first on the column and then on the grid, are checked before the event is raised,
  // so the counter stays at 1 through the next two clicks.
  groesse->SetCanUserSort(false);
  KlickeKopf(groesse);
  groesse->SetCanUserSort(true);
  gitter->SetValue(DataGrid::CanUserSortColumnsProperty, false, Vorrang::Lokal);
  KlickeKopf(groesse);
  EXPECT_EQ(gemeldet, 1);
  EXPECT_EQ(gitter->Sicht(), nullptr);
  // Ein Handler, der das Sortieren verbietet, hält es an, obwohl er nicht abbricht.
  gitter->SetValue(DataGrid::CanUserSortColumnsProperty, true, Vorrang::Lokal);
  // This handler is added to the first one, which still counts and now leaves Handled false. The
  // event is raised and the counter reaches 2, yet no direction is set: the permission has to be
  // looked at again after the handlers have run.
  gitter->AddHandler(DataGrid::SortingEvent,
                     [&](VelmorObject&, DataGridSortingEventArgs& e) { e.Column->SetCanUserSort(false); });
  KlickeKopf(groesse);
  EXPECT_EQ(gemeldet, 2);
  EXPECT_FALSE(groesse->SortDirection());
  EXPECT_THROW(DataGridSortingEventArgs(DataGrid::SortingEvent, nullptr), base::ArgumentNullFehler);
}

TEST_F(SortierenTest, EntfernteSpalteUndNeueQuelle) {
  Baue({3, 1, 2});
  KlickeKopf(an);
  KlickeKopf(groesse, ModifierKeys::Shift);
  // Removing a sorted column clears its arrow and its stage, and the remaining stage takes over:
  // by size alone the order is p1, p2, p0.
  gitter->Columns().Remove(an.get());
  EXPECT_FALSE(an->SortDirection());
  EXPECT_EQ(gitter->Sortierstufen().size(), 1u);
  EXPECT_EQ(Namen(), (std::vector<std::string>{"p1", "p2", "p0"}));
  gitter->Columns().Remove(groesse.get());
  // When the last stage goes, the view goes with it and the rows return to list order.
  EXPECT_EQ(gitter->Sicht(), nullptr);
  EXPECT_EQ(Namen(), (std::vector<std::string>{"p0", "p1", "p2"}));

  // The same column object is used again, now behind Name, and sorts as before. That gives the new
  // source below a live view to discard.
  gitter->Columns().Add(groesse);
  KlickeKopf(groesse);
  ASSERT_NE(gitter->Sicht(), nullptr);
  auto neu = std::make_shared<ObservableCollection>();
  neu->Add(P("x", 5));
  gitter->SetItemsSource(neu);
  // A new source starts unsorted: arrow, stages and view are gone, and the grid shows the base
  // source itself.
  EXPECT_FALSE(groesse->SortDirection());
  EXPECT_TRUE(gitter->Sortierstufen().empty());
  EXPECT_EQ(gitter->Sicht(), nullptr);
  EXPECT_EQ(gitter->GezeigteQuelle(), gitter->Basisquelle());
}

TEST_F(SortierenTest, AuswahlUeberlebtDenWechselDerSicht) {
  Baue({3, 1, 2});
  KlickeZelle(0, 0);
  ASSERT_EQ(gitter->SelectedIndex(), 0);
  KlickeKopf(groesse);
  // p0 (Grösse 3) steht nun zuletzt und bleibt gewählt und aktuell.
  EXPECT_EQ(gitter->SelectedIndex(), 2);
  EXPECT_EQ(gitter->Auswahl().Aktuell(), 2);
  // Eine Basisänderung baut die Sicht selbst um.
  liste->Add(P("p3", 0));
  // The new row has size 0 and lands on top without a click, which pushes the selected p0 from 2
  // to 3.
  EXPECT_EQ(Namen(), (std::vector<std::string>{"p3", "p1", "p2", "p0"}));
  EXPECT_EQ(gitter->SelectedIndex(), 3);
}

TEST_F(SortierenTest, ScheiternderVergleichVerwirftPfeilUndSicht) {
  Baue({3, 1, 2});
  // A local of the test body, so it stops listening before TearDown runs.
  test::Fehlersenke senke;
  auto kaputt = test::Textspalte("Kaputt", test::Bindung<std::string>(BindingPath::Stufe<Paket, std::string>(
                                               "Kaputt",
                                               [](Paket& p) -> std::string {
                                                 // Only p1 has size 1, so reading fails for a single
                                                 // row and comparing the others works.
                                                 if (p.Groesse == 1)
                                                   throw std::runtime_error("nicht lesbar");
                                                 return p.Name;
                                               },
                                               [](Paket&, const std::string&) {})));
  gitter->Columns().Add(kaputt);
  // Sorts by a sound column first, so that the failure below has a view, an arrow and a stage to
  // discard.
  KlickeKopf(groesse);
  ASSERT_NE(gitter->Sicht(), nullptr);
  // Der Klick selbst meldet den Fehler einmal (das Zeigen der Zelle meldet seine eigenen).
  senke.Meldungen.clear();
  // Calls the grid directly because KlickeKopf ends with a Layout, and errors from showing cells
  // would then mix with the one counted here.
  gitter->KopfGeklickt(*kaputt, false);
  EXPECT_EQ(senke.Meldungen, std::vector<std::string>{"nicht lesbar"});
  Layout();
  EXPECT_FALSE(kaputt->SortDirection());
  // The earlier sort by size is not brought back either; the grid falls back to list order.
  EXPECT_FALSE(groesse->SortDirection());
  EXPECT_TRUE(gitter->Sortierstufen().empty());
  EXPECT_EQ(gitter->Sicht(), nullptr);
  EXPECT_EQ(Namen(), (std::vector<std::string>{"p0", "p1", "p2"}));
}

// Ein Gitter, das für eine Spalte selbst sortiert.
class Eigengitter : public DataGrid {
 public:
  // The type object is a function-local static naming the grid's type as its parent; TypVon
  // returns the same object, so each instance reports this class.
  static const Typ& KlassenTyp() {
    static const Typ typ("Eigengitter", &DataGrid::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  // One entry per call, holding whether the click was meant to add a stage.
  std::vector<bool> Gefragt;
  bool SortiereSelbst(DataGridColumn&, bool hinzufuegen) override {
    Gefragt.push_back(hinzufuegen);
    // true tells the grid that the sorting has been done, so it sets no direction and builds no
    // view. The base class answers false, which lets the ordinary sorting go ahead.
    return true;
  }
};

TEST(SortierhakenTest, EigenesSortierenErsetztDasGewoehnliche) {
  auto dispatcher = Dispatcher::Erzeuge();
  {
    // The inner block releases grid, list and column before the dispatcher is disposed. There is
    // no fixture here to keep that order.
    auto g = Neu<Eigengitter>();
    auto liste = std::make_shared<ObservableCollection>();
    liste->Add(P("b", 2));
    liste->Add(P("a", 1));
    auto s = test::Textspalte("Name", test::NameBindung());
    g->Columns().Add(s);
    g->SetItemsSource(liste);
    g->KopfGeklickt(*s, true);
    EXPECT_EQ(g->Gefragt, std::vector<bool>{true});
    EXPECT_FALSE(s->SortDirection());
    EXPECT_EQ(g->Sicht(), nullptr);
    auto base = Neu<DataGrid>();
    EXPECT_FALSE(base->SortiereSelbst(*s, false));
  }
  dispatcher->Dispose();
}

// Paketnamen und Grössen aus der Statusdatei von dpkg: echte Schlüssel mit vielen Gleichständen.
std::vector<std::pair<std::string, std::int32_t>> Paketzeilen(std::size_t n) {
  std::vector<std::pair<std::string, std::int32_t>> basis;
  if (FILE* f = std::fopen("/var/lib/dpkg/status", "r")) {
    char zeile[4096];
    std::string name;
    while (std::fgets(zeile, sizeof zeile, f)) {
      const std::string z(zeile);
      // "Package: " has 9 characters, and 10 also takes off the line end: "Package: abc" plus
      // newline is 13 long and leaves 3. A size line adds a row only once a name has been read.
      if (z.rfind("Package: ", 0) == 0)
        name = z.substr(9, z.size() - 10);
      else if (z.rfind("Installed-Size: ", 0) == 0 && !name.empty())
        basis.emplace_back(name, std::atoi(z.c_str() + 16));
    }
    std::fclose(f);
  }
  // Covers a file that cannot be opened as well as one without usable entries, and keeps the
  // modulo below from dividing by zero.
  if (basis.empty())
    return {};
  std::vector<std::pair<std::string, std::int32_t>> zeilen;
  zeilen.reserve(n);
  // Steps through the entries in jumps and wraps around. With 1000 entries the picks are 0, 919,
  // 838 and so on, and row 1000 equals row 0, so whole rows repeat as soon as n exceeds the number
  // of entries.
  for (std::size_t i = 0; i < n; ++i)
    zeilen.push_back(basis[(i * 7919) % basis.size()]);
  return zeilen;
}

TEST_F(SortierenTest, HunderttausendPaketzeilenWieStableSort) {
  const auto zeilen = Paketzeilen(100'000);
  if (zeilen.empty())
    GTEST_SKIP() << "keine dpkg-Statusdatei";
  std::vector<ObjektRef> elemente;
  for (const auto& [n, g] : zeilen)
    elemente.push_back(P(n, g));
  // The list is replaced before Baue connects it; the empty size list then adds no further rows.
  liste = std::make_shared<ObservableCollection>(elemente);
  Baue({});
  const ZellbindungRef namen = test::NameBindung();
  for (const bool hinzu : {false, true}) {
    // Erst Grösse allein (aufwärts, dann abwärts), dann Grösse und Name.
    for (int klick = 0; klick < 2; ++klick) {
      // A click without adding leaves size as the only stage, so Name joins anew each time and
      // starts ascending. That is why the comparison below turns only the size around.
      gitter->KopfGeklickt(*groesse, false);
      if (hinzu)
        gitter->KopfGeklickt(*name, true);
      // The direction is read from the column instead of being derived from the click count.
      const bool ab = groesse->SortDirection() == ListSortDirection::Descending;
      std::vector<std::size_t> erwartet(zeilen.size());
      std::iota(erwartet.begin(), erwartet.end(), 0);
      // Indices start in list order and equal keys keep it in both directions. Descending
      // therefore swaps the comparison; reversing the ascending result would also turn ties
      // around.
      std::stable_sort(erwartet.begin(), erwartet.end(), [&](std::size_t a, std::size_t b) {
        if (zeilen[a].second != zeilen[b].second)
          return ab ? zeilen[a].second > zeilen[b].second : zeilen[a].second < zeilen[b].second;
        if (!hinzu)
          return false;
        std::exception_ptr fehler;
        return namen->TryVergleiche(elemente[a], elemente[b], fehler) < 0;
      });
      ASSERT_EQ(gitter->ZaehleZeilen(), static_cast<std::int32_t>(zeilen.size()));
      // Mismatches are counted so that a wrong order gives one message instead of up to 100 000.
      // Comparing the elements themselves tells repeated rows with equal name and size apart,
      // which tests the order of ties.
      std::size_t falsch = 0;
      for (std::size_t i = 0; i < erwartet.size(); ++i)
        if (gitter->ZeileBei(static_cast<std::int32_t>(i)) != elemente[erwartet[i]])
          ++falsch;
      EXPECT_EQ(falsch, 0u) << "abwärts " << ab << ", mit Namen " << hinzu;
    }
    // Without this the next pass would not start with size ascending.
    gitter->LoeschePfeile();
  }
}

// Die Sicht aus vorab gelesenen Schlüsseln ordnet wie der Vergleich über die Spalten.
TEST_F(SortierenTest, VorabGeleseneSchluesselWieDerSpaltenvergleich) {
  // Only the values 0 to 10 occur among 500 rows (0, 4, 8, 1, ...), so nearly every comparison by
  // size meets long runs of ties.
  std::vector<std::int32_t> groessen;
  for (std::int32_t i = 0; i < 500; ++i)
    groessen.push_back((i * 37) % 11);
  Baue(groessen);
  gitter->KopfGeklickt(*an, false);
  // The first added click sorts size ascending as second stage, the next one turns it to
  // descending below An.
  gitter->KopfGeklickt(*groesse, true);
  gitter->KopfGeklickt(*groesse, true);
  // Builds a second sorted source over the same base that compares through the columns, then
  // compares both orders. A failed ASSERT leaves only this lambda; the test itself goes on.
  const auto gleich = [&] {
    ASSERT_NE(gitter->Sicht(), nullptr);
    auto frei = SortierteQuelle::Erzeuge(
        gitter->Basisquelle(),
        [this](const ObjektRef& a, const ObjektRef& b) { return gitter->VergleicheStufen(a, b); }, nullptr,
        std::make_shared<Sortierlauf>());
    ASSERT_NE(frei->Folge(), nullptr);
    EXPECT_EQ(*frei->Folge(), *gitter->Sicht()->Folge());
    frei->Trenne();
  };
  gleich();
  // Eine Stufe über Texte mit Gleichständen, in beiden Richtungen.
  for (std::int32_t i = 0; i < 500; ++i)
    PaketVon(i).Name = "n" + std::to_string((i * 13) % 17);
  for (int klick = 0; klick < 2; ++klick) {
    gitter->KopfGeklickt(*name, false);
    gleich();
  }
}

}  // namespace
}  // namespace velmor::ui
