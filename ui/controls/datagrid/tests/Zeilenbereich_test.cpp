// Der Zeilenbereich in der Vorlage des Gitters: welche Zeilen verwirklicht sind (leer, zehn
// Millionen am Ende, 1 200 sichtbare), geparkte Zeilen beim Blättern, RolleInsBild, gehaltene
// Sicht bei wechselnden Höhen, das Spaltenfenster samt ungemessener automatischer Spalte, Bereiche
// des Neuzeigens je Änderungsart, die bearbeitete Zeile, Versätze mit NaN und unendliche Höhe.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/tests/Zeilenbereichproben.h"
#include "ui/core/Dispatcher.h"

namespace velmor::ui {
namespace {

using test::Testspalte;
using test::Zahlquelle;
using test::Zeilengitter;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

class ZeilenbereichTest : public ::testing::Test {
 protected:
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<Zeilengitter> gitter = Neu<Zeilengitter>();
  std::shared_ptr<Zahlquelle> quelle;
  std::vector<Ref<Testspalte>> spalten;
  double breite = 400, hoehe = 200;

  void Baue(std::int32_t n, double zeilenhoehe = 20, std::int32_t spaltenzahl = 3, std::int32_t vorrat = 4096,
            std::function<double(std::int32_t)> h = {}) {
    quelle = std::make_shared<Zahlquelle>(n, vorrat, std::move(h));
    gitter->SetRowHeight(zeilenhoehe);
    for (std::int32_t i = 0; i < spaltenzahl; ++i) {
      spalten.push_back(test::Testspalte_(GridLength{100, GridUnitType::Pixel}));
      gitter->Columns().Add(spalten.back());
    }
    gitter->SetDatenquelle(quelle);
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(gitter.get(), breite, hoehe); }
  DataGridZeilenbereich& Z() { return *gitter->Zeilenbereich(); }
  void Rolle(double x, double y) {
    Z().SetOffset({x, y});
    Lege();
  }
  DataGridZeilenbereich::Bereich Fenster() {
    const auto& z = Z().Verwirklicht();
    return z.empty() ? DataGridZeilenbereich::Bereich{0, 0}
                     : DataGridZeilenbereich::Bereich{z.front()->Index(), z.back()->Index() + 1};
  }
  // Die verwirklichten Zeilen stehen lückenlos aufsteigend, jede sichtbar an ihrer Stelle.
  void PruefeStand() {
    const auto& z = Z().Verwirklicht();
    for (std::size_t k = 0; k < z.size(); ++k) {
      ASSERT_EQ(z[k]->Index(), z.front()->Index() + static_cast<std::int32_t>(k));
      EXPECT_EQ(z[k]->GetValue(UIElement::VisibilityProperty), ui::Visibility::Visible);
      EXPECT_DOUBLE_EQ(z[k]->Endlage().Y, Z().ZeileLage(z[k]->Index()).first);
    }
  }
  void TearDown() override {
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    gitter.reset();
    dispatcher->Dispose();
  }
};

TEST_F(ZeilenbereichTest, OhneZeilenNichtsVerwirklichtUndKeinTreffer) {
  Baue(0);
  EXPECT_TRUE(Z().Verwirklicht().empty());
  EXPECT_EQ(Z().ExtentSize().Width, 300);
  EXPECT_EQ(Z().ExtentSize().Height, 0);
  for (double y : {-1.0, 0.0, 10.0, 1e9, kNaN})
    EXPECT_EQ(Z().ZeileBei(y), -1) << y;
  Z().RolleInsBild(5, 1);
  EXPECT_EQ(Z().Offset().Y, 0);
}

TEST_F(ZeilenbereichTest, ZehnMillionenZeilenAmEndeOhneGemesseneHoehen) {
  Baue(10'000'000);
  Rolle(kNaN, kUnendlich);
  const double gesamt = 10'000'000.0 * 20;
  EXPECT_EQ(Z().ExtentSize().Height, gesamt);
  EXPECT_EQ(Z().Offset().Y, gesamt - hoehe);
  // Zehn sichtbare und zwei darüber.
  EXPECT_EQ(Fenster(), (DataGridZeilenbereich::Bereich{10'000'000 - 12, 10'000'000}));
  EXPECT_EQ(Z().Hoehen().GemesseneZeilen(), 0);
  EXPECT_EQ(Z().ZeileBei(hoehe - 1), 10'000'000 - 1);
  EXPECT_EQ(Z().GanzSichtbareZeilen(), -1);
  PruefeStand();
}

TEST_F(ZeilenbereichTest, EinSichtfeldVon1200ZeilenVerwirklicht1004) {
  hoehe = 12'000;
  Baue(100'000, 10, 1);
  Rolle(kNaN, 500'000);
  EXPECT_EQ(Z().Verwirklicht().size(), 1004u);
  EXPECT_EQ(Fenster(), (DataGridZeilenbereich::Bereich{49'998, 51'002}));
  EXPECT_EQ(quelle->Gefordert, (std::pair{49'998, 51'002}));
  PruefeStand();
}

TEST_F(ZeilenbereichTest, BlaetternParktHoechstensAchtZeilenUndHaeltDieKinderBegrenzt) {
  Baue(100'000);
  const std::int32_t elemente = spalten[0]->Elemente;
  std::int32_t kinderMax = 0;
  for (std::int32_t seite = 1; seite <= 30; ++seite) {
    Rolle(kNaN, seite * hoehe);
    EXPECT_LE(Z().Geparkt(), DataGridZeilenbereich::kMaxGeparkt);
    kinderMax = std::max(kinderMax, Z().KinderAnzahl());
    PruefeStand();
  }
  EXPECT_EQ(Fenster(), (DataGridZeilenbereich::Bereich{298, 312}));
  EXPECT_LE(kinderMax, 14 + 8);
  // Geparkte Zeilen behalten ihre Zellen: beim Blättern entsteht höchstens für neue Zeilen eine.
  EXPECT_LE(spalten[0]->Elemente, elemente + 8);
  // Zurück an den Anfang und ein Sprung in die Mitte.
  Rolle(kNaN, 0);
  EXPECT_EQ(Fenster(), (DataGridZeilenbereich::Bereich{0, 12}));
  Rolle(kNaN, 50'000 * 20.0);
  EXPECT_EQ(Fenster(), (DataGridZeilenbereich::Bereich{49'998, 50'012}));
}

TEST_F(ZeilenbereichTest, RolleInsBild) {
  // Zeile 40 ist höher als das Sichtfeld.
  Baue(100, kNaN, 2, 100, [](std::int32_t i) { return i == 40 ? 500.0 : 20.0; });
  struct Fall {
    std::int32_t zeile;
    std::int32_t erwartet;  // die Zeile, deren Oberkante oben steht (−1: das Ende)
  };
  for (const Fall f : {Fall{40, 40}, Fall{-5, 0}, Fall{103, -1}, Fall{0, 0}}) {
    Z().RolleInsBild(f.zeile, -1);
    Lege();
    SCOPED_TRACE(f.zeile);
    if (f.erwartet < 0) {
      EXPECT_DOUBLE_EQ(Z().Offset().Y, Z().Gesamthoehe() - hoehe);
      EXPECT_EQ(Fenster().Ende, 100);
    } else {
      EXPECT_DOUBLE_EQ(Z().ZeileLage(f.erwartet).first, 0);
    }
    EXPECT_EQ(Z().ImBildHalten(), -1);
  }
  // Eine Spalte rechts ausserhalb: ihr rechter Rand kommt an den Rand des Sichtfelds.
  breite = 150;
  Lege();
  Z().RolleInsBild(3, 1);
  Lege();
  EXPECT_DOUBLE_EQ(Z().Offset().X, 50);
  Z().RolleInsBild(3, 0);
  Lege();
  EXPECT_DOUBLE_EQ(Z().Offset().X, 0);
}

TEST_F(ZeilenbereichTest, WechselndeHoehenHaltenEndeUndErsteSichtbareZeile) {
  Baue(1000, kNaN, 1, 1000);
  Rolle(kNaN, kUnendlich);
  ASSERT_EQ(Fenster().Ende, 1000);
  // Eine Zeile über dem Sichtfeld wächst: die Sicht bleibt am Ende.
  const std::int32_t oben = Fenster().Anfang;
  quelle->Wert(oben).Hoehe = 90;
  quelle->Wert(oben).Melde();
  Lege();
  EXPECT_DOUBLE_EQ(Z().Offset().Y, Z().Gesamthoehe() - hoehe);
  EXPECT_DOUBLE_EQ(Z().ZeileLage(999).first + Z().ZeileLage(999).second, hoehe);

  // In der Mitte bleibt die erste sichtbare Zeile, wo sie war.
  Z().RolleInsBild(500, -1);
  Lege();
  ASSERT_DOUBLE_EQ(Z().ZeileLage(500).first, 0);
  quelle->Wert(498).Hoehe = 77;
  quelle->Wert(498).Melde();
  Lege();
  EXPECT_DOUBLE_EQ(Z().ZeileLage(500).first, 0);
  EXPECT_DOUBLE_EQ(Z().ZeileLage(498).second, 77);
  // Ohne RowHeight sind Zeilen so hoch wie die Zeilenhöhe des Gitters (28) oder ihr Inhalt.
  EXPECT_EQ(Z().GanzSichtbareZeilen(), 7);
  PruefeStand();
}

TEST_F(ZeilenbereichTest, SpaltenfensterMitEingefrorenerUndUngemessenerAutomatischerSpalte) {
  Baue(50, 20, 0);
  for (std::int32_t i = 0; i < 12; ++i) {
    spalten.push_back(test::Testspalte_(GridLength{100, GridUnitType::Pixel}));
    gitter->Columns().Add(spalten.back());
  }
  // Weit rechts ausserhalb des Bands, aber noch nicht gemessen.
  spalten.push_back(test::Testspalte_(GridLength::Auto(), 80));
  gitter->Columns().Add(spalten.back());
  gitter->SetFrozenColumnCount(1);
  Lege();
  EXPECT_GT(spalten.back()->Elemente, 0);
  EXPECT_DOUBLE_EQ(gitter->SpaltenBreite(12), 80 + 12);
  EXPECT_TRUE(gitter->SpalteGemessen(12));
  // Band [x + 100 − 200, x + 400 + 200] bei x = 0: Spalten 0 bis 6; die automatische ist gemessen.
  std::vector<char> erwartet{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Z().Spaltenfenster(), erwartet);
  for (const auto& z : Z().Verwirklicht()) {
    EXPECT_TRUE(z->ZelleZu(6));
    EXPECT_FALSE(z->ZelleZu(7));
    EXPECT_FALSE(z->ZelleZu(12));
  }
  // Seitwärts: die eingefrorene bleibt, links fallen Zellen weg.
  Rolle(700, kNaN);
  erwartet = {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(Z().Spaltenfenster(), erwartet);
  EXPECT_TRUE(Z().Verwirklicht().front()->ZelleZu(12));
  EXPECT_EQ(Z().SpalteBei(Z().InhaltX(50)), 0);
  EXPECT_EQ(Z().SpalteBei(Z().InhaltX(150)), 8);
  EXPECT_DOUBLE_EQ(Z().BildX(7), 0);
  EXPECT_DOUBLE_EQ(Z().Kante(7), 100);

  // Ohne echte Zeilen bleibt die automatische Spalte ungemessen und in jeder Zeile.
  quelle->SetAnzahl(0);
  quelle->Melde({ZeilenAenderungsArt::Neu, 0, 0});
  Lege();
  EXPECT_FALSE(gitter->SpalteGemessen(12));
  EXPECT_TRUE(Z().Spaltenfenster()[12]);
}

TEST_F(ZeilenbereichTest, GeladenZeigtNurSeineZeilenNeuJedeAndereAenderungAlle) {
  hoehe = 500;
  Baue(100);
  ASSERT_EQ(Fenster(), (DataGridZeilenbereich::Bereich{0, 27}));
  auto neuzeigen = [&] {
    std::vector<std::int64_t> n;
    for (const auto& z : Z().Verwirklicht())
      n.push_back(z->Neuzeigen());
    return n;
  };
  const auto vorher = neuzeigen();
  Lege();
  EXPECT_EQ(neuzeigen(), vorher) << "ohne Änderung zeigt keine Zeile neu";
  quelle->Melde({ZeilenAenderungsArt::Geladen, 10, 10});
  EXPECT_EQ(Z().Auffrischen(), (DataGridZeilenbereich::Bereich{10, 20}));
  Lege();
  auto nachher = neuzeigen();
  for (std::size_t i = 0; i < nachher.size(); ++i)
    EXPECT_EQ(nachher[i] - vorher[i], i >= 10 && i < 20 ? 1 : 0) << i;
  quelle->Melde({ZeilenAenderungsArt::Ersetzt, 50, 1});
  Lege();
  const auto alle = neuzeigen();
  for (std::size_t i = 0; i < alle.size(); ++i)
    EXPECT_EQ(alle[i] - nachher[i], 1) << i;
  // Ein Laden bis über das Ende hinaus sättigt.
  quelle->Melde({ZeilenAenderungsArt::Geladen, 5, std::numeric_limits<std::int32_t>::max()});
  EXPECT_EQ(Z().Auffrischen(), (DataGridZeilenbereich::Bereich{5, std::numeric_limits<std::int32_t>::max()}));
}

TEST_F(ZeilenbereichTest, AenderungenWaehrendDesVerwirklichensHoechstensViermal) {
  Baue(100, 20, 1, 100);
  quelle->SetAnzahl(99);
  quelle->Melde({ZeilenAenderungsArt::Entfernt, 0, 1});
  Lege();
  EXPECT_EQ(Z().Verwirklicht().size(), 12u);
  PruefeStand();
  // Eine Quelle, die bei jedem Fordern wieder eine Änderung meldet, hält das Messen nicht auf.
  std::int32_t runden = 0;
  quelle->BeimFordern = [&] {
    ++runden;
    quelle->Melde({ZeilenAenderungsArt::Geladen, 0, 1});
  };
  Z().InvalidateMeasure();
  Z().Measure(breite, hoehe);
  quelle->BeimFordern = nullptr;
  EXPECT_EQ(runden, DataGridZeilenbereich::kMaxWiederholungen);
  Lege();
  PruefeStand();
}

TEST_F(ZeilenbereichTest, SpaltenumbauVerwirftZellenUndBautSieNachDerNeuenListe) {
  Baue(30, 20, 3);
  Ref<DataGridRow> zeile = Z().Verwirklicht()[1];
  gitter->Columns().RemoveAt(0);
  Lege();
  ASSERT_EQ(zeile->Zellen().size(), 2u);
  for (std::int32_t i = 0; i < 2; ++i)
    EXPECT_EQ(&zeile->ZelleZu(i)->Spalte(), spalten[static_cast<std::size_t>(i) + 1].get());
  EXPECT_EQ(zeile->KinderAnzahl(), 2);
  auto neu = test::Testspalte_(GridLength{100, GridUnitType::Pixel});
  gitter->Columns().Insert(0, neu);
  Lege();
  ASSERT_EQ(zeile->Zellen().size(), 3u);
  EXPECT_EQ(&zeile->ZelleZu(0)->Spalte(), neu.get());
  EXPECT_GT(neu->Gezeigt, 0);
  PruefeStand();
  // Eine Zeile nach einem geschriebenen Wert neu zeigen: nur diese.
  const std::int64_t vorher = zeile->Neuzeigen();
  const std::int64_t nachbar = Z().ZeileZu(2)->Neuzeigen();
  Z().ZeigeZeileNeu(zeile->Index());
  Z().ZeigeZeileNeu(-1);
  EXPECT_EQ(zeile->Neuzeigen(), vorher + 1);
  EXPECT_EQ(Z().ZeileZu(2)->Neuzeigen(), nachbar);
}

TEST_F(ZeilenbereichTest, BearbeiteteZeileBleibtBisZumUebernehmen) {
  Baue(1000);
  gitter->Bearbeitet = 3;
  Rolle(kNaN, 100);
  ASSERT_EQ(Fenster().Anfang, 3);
  Rolle(kNaN, 5000);
  EXPECT_EQ(gitter->Uebernommen, 1);
  EXPECT_EQ(Fenster().Anfang, 248);
}

TEST_F(ZeilenbereichTest, VersatzMitNaNUndUnendlicherHoehe) {
  Baue(10'000, 20, 6);
  Rolle(120, 300);
  Z().SetOffset({kNaN, 500});
  EXPECT_EQ(Z().Offset(), (graphics::Point{120, 500}));
  Z().SetOffset({60, kNaN});
  EXPECT_EQ(Z().Offset(), (graphics::Point{60, 500}));
  Z().SetOffset({-10, -10});
  EXPECT_EQ(Z().Offset(), (graphics::Point{0, 0}));
  Z().SetOffset({1e9, kNaN});
  EXPECT_EQ(Z().Offset().X, 600 - breite);

  // Unbegrenzt hoch gemessen zählt das Sichtfeld 1 000 Zeilen.
  Z().SetOffset({0, 0});
  Z().Measure(breite, kUnendlich);
  EXPECT_EQ(Z().Sichthoehe(), 1000 * 20.0);
  EXPECT_EQ(Z().Verwirklicht().size(), 1002u);
  EXPECT_EQ(Z().Bedarf().Height, 1000 * 20.0);
}

}  // namespace
}  // namespace velmor::ui
