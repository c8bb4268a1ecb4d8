/*
 * Checks the grid without a real window: its row source, changes reported by other threads, row
 * height and theme values, limits of properties, and the parts of its template. Most tests read
 * the log a Probegitter keeps of the changes reaching its row area, while a Handquelle reports
 * changes on demand. A change from a worker thread waits until the dispatcher runs or the row area
 * is measured; one on the grid's own thread is applied at once, after those already waiting. Each
 * test that uses threads joins them before its final checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/Listenquelle.h"
#include "ui/controls/datagrid/tests/Gitterproben.h"
#include "ui/controls/datagrid/tests/Zeilenproben.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {
namespace {

using test::Handquelle;
using test::Probegitter;

ZeilenAenderung Ein(std::int32_t i, std::int32_t n = 1) {
  return {ZeilenAenderungsArt::Eingefuegt, i, n};
}
ZeilenAenderung Weg(std::int32_t i, std::int32_t n = 1) {
  return {ZeilenAenderungsArt::Entfernt, i, n};
}
// The change that names no place: index and count are 0, and the tests expect it wherever the
// whole source counts as new.
constexpr ZeilenAenderung kNeu{ZeilenAenderungsArt::Neu, 0, 0};

class DataGridTest : public ::testing::Test {
 protected:
  // Ein Dispatcher bleibt bei seinem Thread, bis er beendet wird; jeder Test legt seinen eigenen an
  // und beendet ihn, damit andere Tests des Programms den Thread frei vorfinden.
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  // Declared after the dispatcher, so that one already exists on this thread when the grid is
  // built; members are initialised in the order of their declaration.
  Ref<Probegitter> gitter = Neu<Probegitter>();
  std::shared_ptr<Handquelle> quelle = std::make_shared<Handquelle>();

  void Abarbeiten() { dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund); }
  void TearDown() override {
    // Pending work runs first, then the grid goes, and the dispatcher is ended last, so nothing is
    // left queued for a grid that is being torn down.
    Abarbeiten();
    gitter.reset();
    dispatcher->Dispose();
  }
};

TEST_F(DataGridTest, ItemsSourceUndDatenquelleSpiegelnSich) {
  auto liste = Neu<ObservableCollection>(std::vector<ObjektRef>{test::P("a", 1), test::P("b", 2)});
  gitter->SetItemsSource(liste);
  // The list isn't used as a source directly: the grid wraps it in a Listenquelle and owns that
  // wrapper, which BesitztQuelle reports.
  auto huelle = std::dynamic_pointer_cast<Listenquelle>(gitter->Datenquelle());
  ASSERT_TRUE(huelle);
  EXPECT_TRUE(gitter->BesitztQuelle());
  EXPECT_EQ(gitter->ZaehleZeilen(), 2);
  EXPECT_TRUE(gitter->ZeileBei(1));
  // With two rows the valid indexes are 0 and 1, so 2 is the first one outside.
  EXPECT_FALSE(gitter->ZeileBei(2));
  // Setting the list arrives as a single kNeu, not as one insertion per row.
  EXPECT_EQ(gitter->Bereich, (std::vector<ZeilenAenderung>{kNeu}));

  // Die Liste meldet durch die Hülle bis in den Zeilenbereich.
  liste->Add(test::P("c", 3));
  EXPECT_EQ(gitter->Bereich.back(), Ein(2));

  // ItemsSource and Datenquelle exclude each other: setting a source empties ItemsSource and ends
  // the ownership of the wrapper.
  gitter->SetDatenquelle(quelle);
  EXPECT_FALSE(gitter->ItemsSource());
  EXPECT_FALSE(gitter->BesitztQuelle());
  EXPECT_EQ(gitter->GezeigteQuelle(), quelle);
  // Die alte Hülle hört ihrer Liste nicht mehr zu.
  std::int32_t alteMeldungen = 0;
  // The test still holds the old wrapper and listens to it directly, so it would notice a report
  // even if the grid ignored it.
  auto abo = huelle->Geaendert().Abonniere([&](const ZeilenAenderung&) { ++alteMeldungen; });
  const auto vorher = gitter->Bereich.size();
  liste->Add(test::P("d", 4));
  EXPECT_EQ(alteMeldungen, 0);
  EXPECT_EQ(gitter->Bereich.size(), vorher);

  // Eine fremde Quelle trennt das Gitter nicht.
  gitter->SetDatenquelle(nullptr);
  // Trenne is for sources the grid made itself. This one was handed in, so its owner decides when
  // it ends.
  EXPECT_EQ(quelle->Trennungen, 0);
  EXPECT_EQ(gitter->ZaehleZeilen(), 0);
}

TEST_F(DataGridTest, DieselbeQuelleNochmalAendertNichts) {
  quelle->Zeilen = 5;
  gitter->SetDatenquelle(quelle);
  gitter->Auswahl().Waehle(3);
  const auto bereich = gitter->Bereich;
  gitter->SetDatenquelle(nullptr);
  gitter->SetDatenquelle(quelle);  // neu gesetzt: Auswahl zurück, Neu
  // Two more entries: one kNeu for taking the source away and one for setting it again.
  EXPECT_EQ(gitter->Bereich.size(), bereich.size() + 2);
  gitter->Auswahl().Waehle(3);
  // Derselbe Wert erreicht SetzeQuelle gar nicht; auch der Weg über ItemsSource lässt sie stehen.
  gitter->SetDatenquelle(quelle);
  // A renewed source would have cleared the selection, so the row still being selected shows that
  // nothing was reset.
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(3));
}

TEST_F(DataGridTest, TausendFuenfhundertEinfuegungenEinesArbeiters) {
  gitter->SetDatenquelle(quelle);
  gitter->Bereich.clear();
  std::thread([&] {
    // The source's own count stays 0 throughout; this test looks only at the reports.
    for (int i = 0; i < 1500; ++i)
      quelle->MeldeAenderung(Ein(i));
  }).join();
  // The first report queues the work and the later ones join it, so 1500 reports don't flood the
  // dispatcher.
  EXPECT_EQ(dispatcher->Anzahl(), 1);  // ein einziges gestelltes Abarbeiten
  EXPECT_TRUE(gitter->Bereich.empty());
  Abarbeiten();
  // Too many waiting changes are folded into one kNeu. Here it replaces insertions 0 to 1000, and
  // 1001 to 1499 follow one by one: 1 + 499 = 500 entries.
  ASSERT_EQ(gitter->Bereich.size(), 500u);
  EXPECT_EQ(gitter->Bereich[0], kNeu);
  EXPECT_EQ(gitter->Bereich[1], Ein(1001));
  EXPECT_EQ(gitter->Bereich.back(), Ein(1499));
  // Sorting is checked once per batch, not once per change.
  EXPECT_EQ(gitter->Sortierpruefungen, 1);
  EXPECT_EQ(dispatcher->Anzahl(), 0);
}

// Eine Änderung auf dem Thread des Gitters wartet, bis die vorher eingetroffenen angewandt sind:
// sonst verschöbe sich die Auswahl in falscher Folge. Gewählt ist Zeile 0; ein Arbeiter fügt davor
// eine Zeile ein, dann entfernt der UI-Thread die neue Zeile 0. Die gewählte Zeile steht danach
// wieder bei 0.
TEST_F(DataGridTest, EigeneAenderungNachDenWartenden) {
  quelle->Zeilen = 5;
  gitter->SetDatenquelle(quelle);
  gitter->Auswahl().Waehle(0);
  gitter->Bereich.clear();
  std::thread([&] {
    quelle->Zeilen = 6;
    quelle->MeldeAenderung(Ein(0));
  }).join();
  quelle->Zeilen = 5;
  quelle->MeldeAenderung(Weg(0));
  // Insertion first moves the selected row from 0 to 1, and the removal brings it back to 0. The
  // other way round the removal would hit the selected row itself.
  EXPECT_EQ(gitter->Bereich, (std::vector<ZeilenAenderung>{Ein(0), Weg(0)}));
  EXPECT_TRUE(gitter->Auswahl().IstAusgewaehlt(0));
  EXPECT_EQ(gitter->SelectedIndex(), 0);
  Abarbeiten();  // das gestellte Abarbeiten findet nichts mehr
  EXPECT_EQ(gitter->Bereich.size(), 2u);
}

TEST_F(DataGridTest, AchtThreadsMeldenZugleich) {
  quelle->Zeilen = 10;
  gitter->SetDatenquelle(quelle);
  gitter->Bereich.clear();
  std::atomic<int> fertig{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 400; ++i)
        quelle->MeldeAenderung({ZeilenAenderungsArt::Geladen, i % 10, 1});
      // Raised after a thread's last report, so the loop below can't end while reports are still
      // to come.
      ++fertig;
    });
  while (fertig.load() < 8) {
    // Holds at any moment, even while eight threads are reporting: at most one piece of work is
    // queued.
    EXPECT_LE(dispatcher->Anzahl(), 1);
    Abarbeiten();
  }
  for (auto& t : threads)
    t.join();
  // Picks up reports that came in after the last round of the loop.
  Abarbeiten();
  std::size_t geladen = 0, neu = 0;
  for (const auto& a : gitter->Bereich)
    (a.Art == ZeilenAenderungsArt::Neu ? neu : geladen) += 1;
  EXPECT_EQ(dispatcher->Anzahl(), 0);
  // 8 threads with 400 reports each make 3200. Either all of them arrive singly, or the queue grew
  // too long in between and a kNeu took the place of some; which one happens depends on timing.
  EXPECT_TRUE(geladen == 3200 || neu > 0) << geladen;
  EXPECT_LE(geladen, 3200u);
}

TEST_F(DataGridTest, AenderungenOhneQuelleUndNachDemGitter) {
  gitter->SetDatenquelle(quelle);
  std::thread([&] { quelle->MeldeAenderung(Ein(0)); }).join();
  gitter->SetDatenquelle(nullptr);  // was wartet, gehörte der alten Quelle
  gitter->Bereich.clear();
  Abarbeiten();
  EXPECT_TRUE(gitter->Bereich.empty());
  // With no source set, a report from the former one has no way into the grid.
  std::thread([&] { quelle->MeldeAenderung(Ein(0)); }).join();
  EXPECT_TRUE(gitter->Bereich.empty());

  gitter->SetDatenquelle(quelle);
  std::thread([&] { quelle->MeldeAenderung(Ein(0)); }).join();
  gitter.reset();
  Abarbeiten();  // das gestellte Abarbeiten trifft kein Gitter mehr
}

TEST_F(DataGridTest, ZeilenhoeheUndThemawerte) {
  // Zero, negative and infinite heights are refused. NaN is missing here on purpose of meaning: it
  // is allowed and stands for "no height of its own", as used further down.
  for (double falsch : {0.0, -1.0, std::numeric_limits<double>::infinity()})
    EXPECT_ANY_THROW(gitter->SetRowHeight(falsch)) << falsch;
  EXPECT_EQ(gitter->ZeilenHoehe(), 28);
  gitter->Resources().Setze(&ThemeMasse::GitterZeileHoehe, 5000.0);
  // A theme value isn't refused but fitted: 5000 is cut to 1000, and -3 further down falls back to
  // 28.
  EXPECT_EQ(gitter->ZeilenHoehe(), 1000);
  gitter->Resources().Setze(&ThemeMasse::GitterZeileHoehe, 31.5);
  EXPECT_EQ(gitter->ZeilenHoehe(), 31.5);
  gitter->Resources().Setze(&ThemeMasse::GitterZeileHoehe, -3.0);
  EXPECT_EQ(gitter->ZeilenHoehe(), 28);
  gitter->SetRowHeight(17);
  EXPECT_EQ(gitter->ZeilenHoehe(), 17);
  gitter->SetRowHeight(std::nan(""));
  // NaN gives up the grid's own 17. The theme value is asked again, is still -3, and so yields 28.
  EXPECT_EQ(gitter->ZeilenHoehe(), 28);

  // The argument true asks for the horizontal lines, false for the vertical ones. Without a theme
  // value or a brush of their own both share one grey brush.
  const auto ersatz = std::dynamic_pointer_cast<graphics::SolidColorBrush>(gitter->LinienPinsel(true));
  ASSERT_TRUE(ersatz);
  EXPECT_EQ(ersatz->Color(), (graphics::Color{255, 224, 224, 224}));
  EXPECT_EQ(gitter->LinienPinsel(false), ersatz);
  auto thema = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 1, 2, 3});
  gitter->Resources().Setze(&ThemeFarben::GitterLinie, PinselRef(thema));
  EXPECT_EQ(gitter->LinienPinsel(true), thema);
  auto eigen = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 9, 9, 9});
  gitter->SetValue(DataGrid::VerticalGridLinesBrushProperty, PinselRef(eigen), Vorrang::Lokal);
  // The order is own brush, then theme, then grey. Only the vertical lines have a brush of their
  // own, so the horizontal ones stay with the theme.
  EXPECT_EQ(gitter->LinienPinsel(false), eigen);
  EXPECT_EQ(gitter->LinienPinsel(true), thema);
}

TEST_F(DataGridTest, EigenschaftenUndGrenzen) {
  EXPECT_EQ(gitter->GetSelectionMode(), SelectionMode::Extended);
  EXPECT_EQ(gitter->Auswahl().Modus(), SelectionMode::Extended);
  gitter->SetSelectionMode(SelectionMode::Single);
  EXPECT_EQ(gitter->Auswahl().Modus(), SelectionMode::Single);
  // 3 and, below, 4 lie outside the named values of their enumerations and must be refused, since
  // a cast lets any number through.
  EXPECT_ANY_THROW(gitter->SetSelectionMode(static_cast<SelectionMode>(3)));
  EXPECT_ANY_THROW(gitter->SetHeadersVisibility(static_cast<DataGridHeadersVisibility>(4)));
  EXPECT_ANY_THROW(gitter->SetValue(DataGrid::RowHeaderWidthProperty, -1.0, Vorrang::Lokal));
  // Zero is the lower limit and must pass without an exception.
  gitter->SetValue(DataGrid::RowHeaderWidthProperty, 0.0, Vorrang::Lokal);
  EXPECT_EQ(gitter->GetValue(DataGrid::ClipboardCopyModeProperty), DataGridClipboardCopyMode::ExcludeHeader);
  EXPECT_EQ(gitter->GetValue(DataGrid::GridLinesVisibilityProperty), DataGridGridLinesVisibility::Horizontal);
  EXPECT_TRUE(gitter->GetValue(DataGrid::CanUserDeleteRowsProperty));
  EXPECT_FALSE(gitter->GetValue(DataGrid::CanUserAddRowsProperty));
  EXPECT_EQ(gitter->AutomationDaten().Rolle(), AutomationRolle::Tabelle);

  // Der Peer kommt aus dem Platz, den die Barrierefreiheit füllt.
  const DataGrid* gefragt = nullptr;
  DataGrid::PeerHaken() = [&](DataGrid& g) -> Ref<AutomationPeer> {
    gefragt = &g;
    return std::make_shared<UIElementAutomationPeer>(&g);
  };
  auto peer = UIElementAutomationPeer::CreatePeerForElement(gitter.get());
  // The hook is static and its lambda refers to a local variable of this test, so it must be
  // emptied before the test ends. It happens ahead of the checks.
  DataGrid::PeerHaken() = nullptr;
  EXPECT_TRUE(peer);
  EXPECT_EQ(gefragt, gitter.get());

  EXPECT_EQ(gitter->KopierZeichenGrenze(), 20'000'000);
  // The default is also the maximum. 0 and 20'000'001 lie just outside the range, and 1 is the
  // smallest value allowed.
  for (std::int32_t falsch : {0, 20'000'001})
    EXPECT_THROW(gitter->SetKopierZeichenGrenze(falsch), base::ArgumentBereichFehler);
  gitter->SetKopierZeichenGrenze(1);
  EXPECT_EQ(gitter->KopierZeichenGrenze(), 1);

  gitter->SetValue(DataGrid::RowDetailsVisibilityModeProperty, DataGridRowDetailsVisibilityMode::Visible,
                   Vorrang::Lokal);
  // The mode alone shows no details: the test sets nothing else for them, so KannDetails stays
  // false.
  EXPECT_FALSE(gitter->KannDetails());
  EXPECT_FALSE(gitter->ZeigtDetails(0));
}

}  // namespace
}  // namespace velmor::ui

namespace velmor::ui {
namespace {

using test::Handquelle;
using test::Probegitter;

TEST(DataGridVorlage, TeileUndKopfsichtbarkeit) {
  auto gitter = Neu<DataGrid>();
  ASSERT_TRUE(gitter->ApplyTemplate());
  FrameworkElement* kopf = gitter->Kopfzeile();
  ASSERT_TRUE(kopf);
  auto rolle = std::dynamic_pointer_cast<ScrollViewer>(gitter->Zeilenbereich()->VisualParent());
  ASSERT_TRUE(rolle);
  EXPECT_EQ(rolle->Content(), gitter->Zeilenbereich());
  EXPECT_EQ(rolle->VerticalScrollBarVisibility(), ScrollBarVisibility::Auto);
  struct Fall {
    DataGridHeadersVisibility art;
    Visibility kopf;
  };
  // From one case to the next the expected visibility changes, so a header that failed to follow
  // would be noticed.
  for (const Fall f : {Fall{DataGridHeadersVisibility::Row, Visibility::Collapsed},
                       Fall{DataGridHeadersVisibility::All, Visibility::Visible},
                       Fall{DataGridHeadersVisibility::None, Visibility::Collapsed},
                       Fall{DataGridHeadersVisibility::Column, Visibility::Visible}}) {
    gitter->SetHeadersVisibility(f.art);
    EXPECT_EQ(kopf->GetValue(UIElement::VisibilityProperty), f.kopf) << MitgliedsName(f.art);
  }

  // Eine Vorlage ohne Rollansicht: der Zeilenbereich steht in keiner.
  gitter->SetTemplate(ControlTemplate::Fuer<DataGrid>(
      [](DataGrid&, VorlagenKontext&) -> Ref<FrameworkElement> { return Neu<Border>(); }));
  ASSERT_TRUE(gitter->ApplyTemplate());
  EXPECT_FALSE(gitter->Kopfzeile());
  // The test holds the old scroll viewer itself, so it outlives the change of template and can be
  // asked whether it let go of the row area.
  EXPECT_FALSE(rolle->Content());
  EXPECT_FALSE(gitter->Zeilenbereich()->VisualParent());
}

// Der Zeilenbereich wendet zu Beginn jedes Messens an, was von anderen Threads wartet.
TEST(DataGridVorlage, MessenArbeitetDenEingangAb) {
  auto dispatcher = Dispatcher::Erzeuge();
  {
    // The block makes sure the grid is gone before the dispatcher is ended.
    auto gitter = Neu<Probegitter>();
    auto quelle = std::make_shared<Handquelle>();
    gitter->SetDatenquelle(quelle);
    gitter->Bereich.clear();
    std::thread([&] { quelle->MeldeAenderung({ZeilenAenderungsArt::Geladen, 0, 1}); }).join();
    gitter->Zeilenbereich()->Measure(100, 100);
    EXPECT_EQ(gitter->Bereich.size(), 1u);
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    // Measuring has emptied the queue already. The work still queued in the dispatcher finds
    // nothing and must not apply the change twice.
    EXPECT_EQ(gitter->Bereich.size(), 1u);
  }
  dispatcher->Dispose();
}

}  // namespace
}  // namespace velmor::ui
