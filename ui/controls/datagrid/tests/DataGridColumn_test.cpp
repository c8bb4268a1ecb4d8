#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/tests/Gitterproben.h"

namespace velmor::ui {
namespace {

using test::Probespalte;

template <class Fn>
std::string Meldung(Fn&& f) {
  try {
    f();
  } catch (const base::UngueltigeOperationFehler& e) {
    return e.what();
  }
  return {};
}

TEST(DataGridColumn, UngueltigeWerteWerdenAbgewiesen) {
  auto s = Neu<Probespalte>();
  EXPECT_ANY_THROW(s->SetMinWidth(-1));
  EXPECT_ANY_THROW(s->SetMinWidth(std::numeric_limits<double>::infinity()));
  EXPECT_ANY_THROW(s->SetMaxWidth(std::nan("")));
  EXPECT_ANY_THROW(s->SetVisibility(static_cast<Visibility>(3)));
  EXPECT_ANY_THROW(s->SetDisplayIndex(-2));
  s->SetMaxWidth(std::numeric_limits<double>::infinity());
  s->SetDisplayIndex(-1);
  EXPECT_EQ(s->MinWidth(), 20.0);
  EXPECT_TRUE(s->Width().IsAuto());
  EXPECT_EQ(s->DisplayIndex(), -1);
  EXPECT_EQ(s->DataGrid(), nullptr);
}

TEST(DataGridColumn, OhneBindungGleichLeerUndAbgewiesen) {
  auto s = Neu<Probespalte>();
  Sortierlauf lauf;
  auto a = Neu<Probespalte>(), b = Neu<Probespalte>();
  EXPECT_EQ(s->Vergleiche(lauf, a, b), 0);
  char16_t puffer[8];
  EXPECT_EQ(s->FormatiereKopie(a, puffer, 8, base::Kultur::Aktuell()), 0);
  std::string fehler = "alt";
  EXPECT_FALSE(s->SchreibeEingefuegt(a, u"1", fehler));
  EXPECT_EQ(fehler, "");
  EXPECT_FALSE(s->IstBearbeitbar());
  EXPECT_FALSE(s->Schalte(a, fehler));
  s->SetSortMemberPath("Name");
  EXPECT_EQ(s->SortierSchluessel(), "Name");
}

TEST(DataGridColumnCollection, EinfuegenEntfernenUndGrenzen) {
  auto gitter = Neu<DataGrid>();
  auto& spalten = gitter->Columns();
  auto a = Neu<Probespalte>(), b = Neu<Probespalte>();
  spalten.Add(a);
  EXPECT_EQ(Meldung([&] { spalten.Add(a); }),
            "Die Spalte gehört schon zu einem DataGrid und kann nicht zusätzlich in diesem stehen.");
  EXPECT_THROW(spalten.Insert(2, b), base::ArgumentBereichFehler);
  EXPECT_THROW(spalten.Insert(-1, b), base::ArgumentBereichFehler);
  EXPECT_THROW(spalten.Add(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(spalten.RemoveAt(1), base::ArgumentBereichFehler);
  EXPECT_THROW((void)spalten[1], base::ArgumentBereichFehler);
  spalten.Insert(spalten.Count(), b);  // am Ende
  EXPECT_EQ(spalten.IndexOf(b.get()), 1);
  EXPECT_FALSE(spalten.Remove(Neu<Probespalte>().get()));
  EXPECT_EQ(spalten.Count(), 2);
  EXPECT_EQ(a->DataGrid(), gitter.get());

  // Von einem anderen Thread ändert niemand die Liste.
  std::string fremd;
  std::thread([&] {
    try {
      spalten.RemoveAt(0);
    } catch (const std::exception& e) {
      fremd = e.what();
    }
  }).join();
  EXPECT_NE(fremd, "");
  EXPECT_EQ(spalten.Count(), 2);
}

TEST(DataGridColumnCollection, HoechstensTausendSpalten) {
  auto gitter = Neu<DataGrid>();
  for (int i = 0; i < DataGridColumnCollection::kMaxSpalten; ++i)
    gitter->Columns().Add(Neu<Probespalte>());
  auto zuviel = Neu<Probespalte>();
  EXPECT_EQ(Meldung([&] { gitter->Columns().Add(zuviel); }),
            "Ein DataGrid nimmt höchstens 1000 Spalten auf.");
  EXPECT_EQ(gitter->Columns().Count(), 1000);
  EXPECT_EQ(zuviel->DataGrid(), nullptr);
}

// Die Handler sehen das Gitter schon nachgeführt: Breitenliste, Anzeigefolge und DisplayIndex.
TEST(DataGridColumnCollection, ErstDasGitterDannDieHandler) {
  auto gitter = Neu<DataGrid>();
  auto& spalten = gitter->Columns();
  std::vector<std::string> log;
  auto abo = spalten.CollectionChanged().Abonniere([&](const INotifyCollectionChanged&,
                                                       const NotifyCollectionChangedEventArgs& e) {
    const bool nachgefuehrt = gitter->Anzeigefolge().size() == static_cast<std::size_t>(spalten.Count()) &&
                              gitter->SpaltenLage(spalten.Count()) == 0;
    std::string zeile{MitgliedsName(e.Action)};
    zeile += nachgefuehrt ? " nachgefuehrt" : " alt";
    for (const auto& s : spalten)
      zeile += " " + std::to_string(s->DisplayIndex());
    log.push_back(zeile);
  });
  auto a = Neu<Probespalte>(), b = Neu<Probespalte>();
  spalten.Add(a);
  spalten.Insert(0, b);
  spalten.RemoveAt(1);
  spalten.Clear();
  spalten.Clear();  // leer: keine Meldung
  EXPECT_EQ(log, (std::vector<std::string>{"Add nachgefuehrt 0", "Add nachgefuehrt 1 0",
                                           "Remove nachgefuehrt 0", "Reset nachgefuehrt"}));
}

TEST(DataGridColumnCollection, SpalteWechseltDasGitter) {
  auto eins = Neu<DataGrid>(), zwei = Neu<DataGrid>();
  auto s = test::Spalte(GridLength::Pixel(80));
  eins->Columns().Add(s);
  s->SetSortDirection(ListSortDirection::Descending);
  eins->VerteileBreiten({}, 500);
  EXPECT_EQ(s->BerechneteBreite, 80);
  EXPECT_THROW(zwei->Columns().Add(s), base::UngueltigeOperationFehler);
  EXPECT_TRUE(eins->Columns().Remove(s.get()));
  EXPECT_EQ(s->BerechneteBreite, 0);
  EXPECT_FALSE(s->SortDirection().has_value());
  zwei->Columns().Add(s);
  EXPECT_EQ(s->DataGrid(), zwei.get());
  EXPECT_FALSE(s->SortDirection().has_value());
  EXPECT_EQ(s->Besitzer, (std::vector<const DataGrid*>{eins.get(), nullptr, zwei.get()}));
  // Clear löst jede Spalte in Listenfolge.
  zwei->Columns().Clear();
  EXPECT_EQ(s->DataGrid(), nullptr);
  EXPECT_EQ(s->Besitzer.back(), nullptr);
}

}  // namespace
}  // namespace velmor::ui
