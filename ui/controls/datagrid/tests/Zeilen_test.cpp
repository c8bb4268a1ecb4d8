// Zeilen und Zellen im Gitter: Meldungen eines Arbeitsthreads als ein Neuzeigen, eine geparkte
// Zeile ohne ihr früheres Element, eine scheiternde Spaltenart, Details der gewählten Zeile,
// eingefrorene Zellen mit Schnitt, der Zellabstand des Themas, Rollen und Peers, und dass keine
// Zeile und keine Zelle ihr Gitter überlebt, was die Elemente auch melden.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <thread>

#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/tests/Zeilenbereichproben.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui {
namespace {

using test::Testspalte;
using test::Zahlquelle;
using test::Zeilengitter;

// Drives a test grid on a numbered source and checks its row and cell elements through their
// counters, positions and listeners. Baue fills and lays out the grid; tests then change the
// source, selection, offset or theme and call Lege so that the change takes effect. Notifications
// from a worker thread reach a row only when Abarbeiten runs the dispatcher queue, so counts are
// compared before and after it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ZeilenTest : public ::testing::Test {
 protected:
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<Zeilengitter> gitter = Neu<Zeilengitter>();
  std::shared_ptr<Zahlquelle> quelle;
  std::vector<Ref<Testspalte>> spalten;

  // The pool size equals the row count, so Wert(i) is the element of row i alone; a smaller pool
  // would repeat elements across rows. Three columns of 100 px in a 250 px view leave 50 px to
  // scroll sideways, four leave 150.
  void Baue(std::int32_t n, std::int32_t spaltenzahl = 3) {
    quelle = std::make_shared<Zahlquelle>(n, n);
    gitter->SetRowHeight(20);
    for (std::int32_t i = 0; i < spaltenzahl; ++i) {
      spalten.push_back(test::Testspalte_(GridLength{100, GridUnitType::Pixel}));
      gitter->Columns().Add(spalten.back());
    }
    gitter->SetDatenquelle(quelle);
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(gitter.get(), 250, 200); }
  DataGridZeilenbereich& Z() { return *gitter->Zeilenbereich(); }
  void Abarbeiten() { dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund); }
  // Queued callbacks run while the grid is still alive, then the grid goes, and the dispatcher is
  // disposed last. A test that already released the grid can pass through here too, since
  // resetting an empty reference does nothing.
  void TearDown() override {
    Abarbeiten();
    gitter.reset();
    dispatcher->Dispose();
  }
};

TEST_F(ZeilenTest, TausendMeldungenEinesArbeitersZeigenDieZeileEinmalNeu) {
  Baue(100);
  DataGridRow& zeile = *Z().ZeileZu(4);
  const std::int64_t vorher = zeile.Neuzeigen();
  std::thread arbeiter([&] {
    for (std::int32_t i = 0; i < 1000; ++i) {
      quelle->Wert(4).Nummer = i;
      quelle->Wert(4).Melde();
    }
  });
  arbeiter.join();
  EXPECT_EQ(zeile.Neuzeigen(), vorher);
  Abarbeiten();
  EXPECT_EQ(zeile.Neuzeigen(), vorher + 1);
  // Auf dem eigenen Thread zeigt jede Meldung sofort neu; die Nachbarn bleiben.
  quelle->Wert(4).Melde();
  EXPECT_EQ(zeile.Neuzeigen(), vorher + 2);
  EXPECT_EQ(Z().ZeileZu(5)->Neuzeigen(), 1);
}

TEST_F(ZeilenTest, GeparkteZeileIgnoriertIhrFrueheresElement) {
  Baue(1000);
  // Ein kleineres Sichtfeld parkt die Zeilen ab 6.
  Ref<DataGridRow> zeile = Z().Verwirklicht()[6];
  ASSERT_EQ(zeile->Index(), 6);
  ASSERT_TRUE(quelle->Wert(6).HatHoerer());
  // A height of 60 fits rows 0 to 2, so row 6 is out of range even with two spare rows below.
  LayoutManager::Aktualisiere(gitter.get(), 250, 60);
  ASSERT_EQ(zeile->Index(), -1) << "geparkt";
  EXPECT_EQ(zeile->GetValue(UIElement::VisibilityProperty), ui::Visibility::Collapsed);
  EXPECT_FALSE(zeile->Item());
  EXPECT_FALSE(quelle->Wert(6).HatHoerer());
  const std::int64_t vorher = zeile->Neuzeigen();
  quelle->Wert(6).Melde();
  std::thread([&] { quelle->Wert(6).Melde(); }).join();
  Abarbeiten();
  EXPECT_EQ(zeile->Neuzeigen(), vorher);
  // This call bypasses the subscription, so the row itself must notice that the element is no
  // longer its own.
  zeile->ItemGeaendert(&quelle->Wert(6));
  EXPECT_EQ(zeile->Neuzeigen(), vorher);
}

TEST_F(ZeilenTest, ScheiterndeSpaltenartGibtEinLeeresFehlerelement) {
  // The sink must exist before the first layout, because that is when the cells are built and the
  // columns fail. Baue is not used, as it would add working columns.
  Fehlersenke senke;
  quelle = std::make_shared<Zahlquelle>(10);
  auto wirft = test::Testspalte_(GridLength{100, GridUnitType::Pixel});
  wirft->Wirft = true;
  auto leer = test::Testspalte_(GridLength{100, GridUnitType::Pixel});
  leer->Leer = true;
  gitter->Columns().Add(wirft);
  gitter->Columns().Add(leer);
  gitter->SetRowHeight(20);
  gitter->SetDatenquelle(quelle);
  Lege();
  ASSERT_FALSE(Z().Verwirklicht().empty());
  for (const auto& z : Z().Verwirklicht())
    for (std::int32_t s : {0, 1}) {
      ASSERT_TRUE(z->ZelleZu(s));
      EXPECT_TRUE(z->ZelleZu(s)->Element()->TypVon().IstEin(DataGridRow::FehlerElement::KlassenTyp()));
      EXPECT_FALSE(z->ZelleZu(s)->Element()->GetValue(UIElement::IsHitTestVisibleProperty));
    }
  const auto meldungen = senke.Meldungen();
  // Ten rows of 20 px fill the 200 px view and each has two failing cells, giving 20 messages; a
  // second attempt would raise the count. Within a row, column 0 reports before column 1.
  ASSERT_EQ(meldungen.size(), 2 * Z().Verwirklicht().size());
  EXPECT_EQ(meldungen[0], "Element scheitert");
  EXPECT_EQ(meldungen[1], "Die Spalte hat kein Zellenelement geliefert.");
}

TEST_F(ZeilenTest, DetailsDerGewaehltenZeileUnterDenZellenOhneSeitwaertsZuRollen) {
  Baue(50, 4);
  // NaN switches to automatic height: the grid's own 28 px exceeds the 20 px content, so the cells
  // measure 28.
  gitter->SetRowHeight(kNaN);
  gitter->SetRowDetailsTemplate(
      std::make_shared<DataTemplate>([](const Ref<VelmorObject>&) -> Ref<UIElement> {
        auto e = Neu<test::Messelement>();
        e->Hoehe = 35;
        return e;
      }));
  gitter->SetRowDetailsVisibilityMode(DataGridRowDetailsVisibilityMode::VisibleWhenSelected);
  Lege();
  EXPECT_FALSE(Z().ZeileZu(2)->DetailsGezeigt());
  gitter->Auswahl().Waehle(2);
  Z().SetOffset({80, kNaN});
  Lege();
  DataGridRow& zeile = *Z().ZeileZu(2);
  ASSERT_TRUE(zeile.DetailsGezeigt());
  EXPECT_TRUE(zeile.IsSelected());
  EXPECT_TRUE(zeile.ZelleZu(0)->IsSelected());
  EXPECT_FALSE(Z().ZeileZu(1)->DetailsGezeigt());
  EXPECT_DOUBLE_EQ(Z().ZeileLage(2).second, 28 + 35);
  EXPECT_DOUBLE_EQ(zeile.ZellenHoehe(), 28);
  // This position is relative to the row, which sits 80 px left of the view, so X = 80 puts the
  // details at the view's left edge.
  const graphics::Rect d = zeile.Details()->Endlage();
  EXPECT_DOUBLE_EQ(d.X, 80) << "hebt den seitlichen Versatz der Zeile auf";
  EXPECT_DOUBLE_EQ(d.Y, 28);
  EXPECT_DOUBLE_EQ(d.Width, Z().DetailsBreite());
  EXPECT_DOUBLE_EQ(Z().ZellenHoehe(2, 100), 28);
  EXPECT_EQ(zeile.Details()->Content(), zeile.Item());
  // Abgewählt klappen die Details zu.
  gitter->Auswahl().Leere();
  Lege();
  EXPECT_FALSE(zeile.DetailsGezeigt());
  EXPECT_EQ(zeile.Details()->GetValue(UIElement::VisibilityProperty), ui::Visibility::Collapsed);
  EXPECT_DOUBLE_EQ(Z().ZeileLage(2).second, 28);
}

TEST_F(ZeilenTest, EingefroreneSpalteBeschneidetDieGerollteDarunter) {
  Baue(10, 4);
  gitter->SetFrozenColumnCount(1);
  Z().SetOffset({50, kNaN});
  Lege();
  DataGridRow& zeile = *Z().ZeileZu(0);
  EXPECT_DOUBLE_EQ(zeile.Endlage().X, -50);
  EXPECT_DOUBLE_EQ(zeile.ZelleZu(0)->Endlage().X, 50);
  EXPECT_FALSE(zeile.ZelleZu(0)->Clip());
  DataGridCell& zweite = *zeile.ZelleZu(1);
  EXPECT_DOUBLE_EQ(zweite.Endlage().X, 100);
  ASSERT_TRUE(zweite.Clip());
  // In the view the second cell covers 50 to 150 and the frozen one 0 to 100, so its left 50 px
  // are hidden and the clip keeps the 50 px from x = 50.
  EXPECT_EQ(zweite.Clip()->Bounds(), (graphics::Rect{50, 0, 50, 20}));
  EXPECT_FALSE(zeile.ZelleZu(2)->Clip());
  gitter->SetFrozenColumnCount(0);
  Lege();
  EXPECT_FALSE(zweite.Clip());
}

TEST_F(ZeilenTest, ZellabstandDesThemas) {
  Baue(5, 1);
  DataGridCell& zelle = *Z().ZeileZu(0)->ZelleZu(0);
  EXPECT_EQ(zelle.Padding(), (Thickness{6, 0, 6, 0}));
  struct Fall {
    Thickness thema, erwartet;
  };
  // A negative or infinite side discards the whole theme value for the default, while 5000 is only
  // cut to 1000. The valid case comes last because the checks after the loop rely on its left 1
  // and right 3.
  for (const Fall& f : {Fall{{-1, 0, 6, 0}, {6, 0, 6, 0}}, Fall{{5000, 0, 6, 0}, {1000, 0, 6, 0}},
                        Fall{{2, std::numeric_limits<double>::infinity(), 2, 2}, {6, 0, 6, 0}},
                        Fall{{1, 2, 3, 4}, {1, 2, 3, 4}}}) {
    gitter->Resources().Setze(&ThemeMasse::GitterZellAbstand, f.thema);
    Lege();
    EXPECT_EQ(zelle.Padding(), f.erwartet);
  }
  // Das Element sitzt im Abstand, seine natürliche Breite zählt ihn mit.
  EXPECT_DOUBLE_EQ(zelle.Element()->Endlage().X, 1);
  EXPECT_DOUBLE_EQ(zelle.NatuerlicheBreite(), 60 + 1 + 3);
  // Ein lokaler Wert gewinnt.
  zelle.SetPadding(Thickness{9, 9, 9, 9});
  gitter->Resources().Setze(&ThemeMasse::GitterZellAbstand, Thickness{0, 0, 0, 0});
  Lege();
  EXPECT_EQ(zelle.Padding(), (Thickness{9, 9, 9, 9}));
}

TEST_F(ZeilenTest, RollenUndPeersUeberDiePlaetze) {
  Baue(3, 1);
  DataGridRow& zeile = *Z().ZeileZu(0);
  EXPECT_EQ(zeile.AutomationDaten().Rolle(), AutomationRolle::Tabellenzeile);
  EXPECT_EQ(zeile.ZelleZu(0)->AutomationDaten().Rolle(), AutomationRolle::Tabellenzelle);
  EXPECT_FALSE(zeile.GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(Z().ZeileZu(1)->AlternationIndex(), 1);
  std::int32_t gebaut = 0;
  // The hook is reached through the class, not through one row, and this lambda refers to a local
  // counter, so it must be cleared before the test ends.
  DataGridRow::PeerHaken() = [&](DataGridRow&) -> Ref<AutomationPeer> {
    ++gebaut;
    return nullptr;
  };
  (void)UIElementAutomationPeer::CreatePeerForElement(&zeile);
  DataGridRow::PeerHaken() = nullptr;
  EXPECT_EQ(gebaut, 1);
}

TEST_F(ZeilenTest, KeineZeileUndKeineZelleUeberlebtIhrGitter) {
  Baue(200);
  std::vector<std::weak_ptr<VelmorObject>> weg;
  Z().SetOffset({kNaN, 600});
  Lege();
  for (const auto& z : Z().Verwirklicht()) {
    weg.push_back(z);
    for (DataGridCell* c : z->Zellenliste())
      weg.push_back(c->weak_from_this());
  }
  ASSERT_GT(weg.size(), 10u);
  // Eine Meldung eines Arbeiters steht noch aus, während das Gitter geht.
  std::thread([&] { quelle->Wert(31).Melde(); }).join();
  // The fixture still holds the columns and the source here, so neither may keep a row or cell
  // alive. Z() must not be called from here on.
  gitter.reset();
  for (const auto& w : weg)
    EXPECT_TRUE(w.expired());
  for (std::int32_t i = 0; i < 200; ++i) {
    EXPECT_FALSE(quelle->Wert(i).HatHoerer()) << i;
    quelle->Wert(i).Melde();
  }
  // The worker's queued notification runs only now, after its row is gone, and must cope without
  // touching it.
  Abarbeiten();
}

}  // namespace
}  // namespace velmor::ui
