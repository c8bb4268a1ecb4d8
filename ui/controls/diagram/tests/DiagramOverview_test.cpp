// Die Übersichtskarte: Abbildung mit 4 Einheiten Rand, Sicht neben dem Diagramm, eine Fläche ohne
// Knoten, zu kleine Karten, und Druck und Ziehen, die die Sicht der Fläche bewegen.

#include "ui/controls/diagram/DiagramOverview.h"

#include <gtest/gtest.h>

#include "graphics/Brush.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/diagram/tests/Diagrammprobe.h"
#include "ui/controls/diagram/tests/Leinwand.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui::test {
namespace {

EingabeEreignis Zeiger(EingabeArt art, graphics::Point p) {
  const ZeigerTasten gehalten =
      art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
  const ZeigerTasten taste = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::Keine : ZeigerTasten::Links;
  return EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, gehalten, taste, ModifierKeys::None, 0, p.X, p.Y,
                                 0.5f);
}

TEST(DiagramOverview, AbbildungMitRand) {
  Leinwand l;
  auto f = Neu<DiagramSurface>();  // ohne Fenster: keine Zeichenebene, bedeckt ist die Hülle
  f->Nodes().Add(Knoten(0, 0, 20, 20));
  f->Nodes().Add(Knoten(180, 80, 20, 20));
  auto k = Neu<DiagramOverview>();
  l.Lege(k, 0, 0, 108, 108);
  EXPECT_EQ(k->AutomationDaten().Name(), Standardtexte::Text(Standardtext::Uebersichtskarte));
  EXPECT_FALSE(k->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(k->OverviewToWorld({54, 54}), (graphics::Point{}));  // ohne Fläche
  k->SetSurface(f);
  EXPECT_EQ(k->WorldToOverview({0, 0}), (graphics::Point{4, 29}));
  EXPECT_DOUBLE_EQ(k->Massstab(), 0.5);
  EXPECT_EQ(k->Abbilden({0, 0, 200, 100}), (graphics::Rect{4, 29, 100, 50}));
  EXPECT_EQ(k->OverviewToWorld({54, 54}), (graphics::Point{100, 50}));
  EXPECT_EQ(k->ViewportRect(), (graphics::Rect{4, 29, 0, 0}));  // die leere Sicht ohne Zeichenebene
  // Zu schmal: kein Massstab; ein Druck wird nur als behandelt markiert.
  struct Fall {
    double b, h;
    bool massstab;
  };
  for (const Fall fall : {Fall{8, 108, false}, Fall{108, 8, false}, Fall{9, 9, true}}) {
    k->SetWidth(fall.b);
    k->SetHeight(fall.h);
    l.Layout();
    k->Rechne();
    EXPECT_EQ(k->Massstab() > 0, fall.massstab) << fall.b << " × " << fall.h;
  }
}

TEST(DiagramOverview, SichtUndSprung) {
  Textanzeige::TrageEin();
  Leinwand l;
  auto f = Neu<DiagramSurface>();
  l.Lege(f, 0, 0, 300, 300);
  auto k = Neu<DiagramOverview>();
  k->SetSurface(f);
  l.Lege(k, 300, 0, 100, 100);
  // Ohne Knoten ist die Sicht allein bedeckt und füllt die Karte.
  const graphics::Rect leer = k->ViewportRect();
  EXPECT_NEAR(std::max(leer.Width, leer.Height), 92, 1e-9);
  EXPECT_GE(leer.X, 4 - 1e-9);
  EXPECT_GE(leer.Y, 4 - 1e-9);

  f->Nodes().Add(Knoten(0, 0, 40, 40));
  f->Nodes().Add(Knoten(1960, 1960, 40, 40));
  l.Layout();
  // Die Sicht liegt immer in der Karte, auch weit weg gerollt.
  f->SetScrollOffset({5000, 5000});
  l.Layout();
  const graphics::Rect v = k->ViewportRect();
  EXPECT_GE(v.X, 4 - 1e-9);
  EXPECT_LE(v.Right(), 96 + 1e-9);
  EXPECT_LE(v.Bottom(), 96 + 1e-9);
  // Ein Druck in die Mitte der Karte bringt die Mitte des bedeckten Rechtecks in die Mitte der Sicht.
  f->SetScrollOffset({0, 0});
  l.Layout();
  const graphics::Point mitte = k->OverviewToWorld({50, 50});
  l.Sende(Zeiger(EingabeArt::ZeigerGedrueckt, {350, 50}));
  const graphics::Rect sicht = f->VisibleWorldRect();
  EXPECT_NEAR(sicht.X + sicht.Width / 2, mitte.X, 1e-6);
  EXPECT_NEAR(sicht.Y + sicht.Height / 2, mitte.Y, 1e-6);
  // Ziehen nach links oben rollt mit, Loslassen beendet.
  l.Sende(Zeiger(EingabeArt::ZeigerBewegt, {301, 1}));
  EXPECT_EQ(f->ScrollOffset(), (graphics::Point{0, 0}));
  l.Sende(Zeiger(EingabeArt::ZeigerLosgelassen, {301, 1}));
  l.Sende(Zeiger(EingabeArt::ZeigerBewegt, {350, 50}));
  EXPECT_EQ(f->ScrollOffset(), (graphics::Point{0, 0}));
  // Ohne Fläche zeichnet die Karte nur ihren Grund.
  k->SetSurface(nullptr);
  EXPECT_EQ(k->ViewportRect(), (graphics::Rect{}));
}

}  // namespace
}  // namespace velmor::ui::test
