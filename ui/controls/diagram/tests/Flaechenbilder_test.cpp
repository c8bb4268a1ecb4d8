// Goldbilder der Fläche mit Standardvorlage und ihrer Übersichtskarte: ein aufgezogener
// Auswahlrahmen über gewählten Knoten und daneben die Karte mit Kanten, Knoten und Sicht. Knoten
// ohne Text, damit die Bilder von keiner Schrift abhängen.

#include <gtest/gtest.h>

#include "graphics/Brush.h"
#include "ui/controls/diagram/DiagramOverview.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/diagram/tests/Diagrammprobe.h"
#include "ui/controls/diagram/tests/Leinwand.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

TEST(Flaechenbilder, RahmenUndUebersicht) {
  Leinwand l;
  auto f = Neu<DiagramSurface>();
  f->SetBackground(Farbe(250, 250, 250));
  f->SetBorderBrush(Farbe(120, 120, 120));
  l.Lege(f, 0, 0, 280, 300);
  auto k = Neu<DiagramOverview>();
  k->SetBackground(Farbe(235, 235, 240));
  k->SetSurface(f);
  l.Lege(k, 290, 10, 100, 100);
  std::vector<Ref<DiagramNode>> knoten;
  for (const auto& [x, y] :
       {std::pair{0.0, 0.0}, {120.0, 20.0}, {40.0, 120.0}, {180.0, 160.0}, {400.0, 380.0}}) {
    auto n = Knoten(x, y, 50, 30);
    n->SetBackground(Farbe(210, 225, 245));
    n->SetBorderBrush(Farbe(60, 70, 110));
    f->Nodes().Add(n);
    knoten.push_back(n);
  }
  f->Edges().Add(Kante(knoten[0], knoten[1]));
  f->Edges().Add(Kante(knoten[0], knoten[2], EdgeRouting::Orthogonal));
  f->Edges().Add(Kante(knoten[2], knoten[3]));
  f->Edges().Add(Kante(knoten[3], knoten[4]));
  l.Layout();
  // Ein Rahmen von rechts unten nach links oben über drei Knoten, noch gedrückt.
  const auto schirm = [&](graphics::Point w) {
    return f->FlaecheZuMir().Transform(f->Flaeche()->WeltZuFlaecheMatrix().Transform(w));
  };
  const graphics::Point a = schirm({200, 155}), b = schirm({-10, -10});
  l.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                  ZeigerTasten::Links, ModifierKeys::None, 0, a.X, a.Y, 0.5f));
  l.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                  ZeigerTasten::Keine, ModifierKeys::None, 0, b.X, b.Y, 0.5f));
  ASSERT_EQ(f->AusgewaehlteKnoten().size(), 3u);
  l.Layout();
  l.Fenster->Bild();
  VergleicheMitGold("flaeche_rahmen_uebersicht", *l.Fenster);
}

}  // namespace
}  // namespace velmor::ui::test
