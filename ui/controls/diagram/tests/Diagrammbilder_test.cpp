// Goldbilder durch den Rasterisierer: gerade und rechtwinklige Kanten, parallele Spuren, ein Umweg um
// einen Knoten, Pfeile, eine ausgewählte Kante und das Auswahlrechteck, bei Zoom 0,5, 1 und 2. Die
// Knoten sind farbige Flächen ohne Text, damit die Bilder von keiner Schrift abhängen.

#include <gtest/gtest.h>

#include <string>

#include "graphics/Brush.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/diagram/tests/Diagrammprobe.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

Ref<DiagramNode> Flaechenknoten(DiagramSurface& f, double x, double y, double b, double h) {
  auto k = Knoten(x, y, b, h);
  k->SetBackground(Farbe(220, 230, 245));
  k->SetBorderBrush(Farbe(70, 80, 110));
  f.Nodes().Add(k);
  return k;
}

void Szene(double zoom, const std::string& name) {
  auto f = Neu<DiagramSurface>();
  f->SetZoom(zoom);
  auto a = Flaechenknoten(*f, 0, 0, 40, 30);
  auto b = Flaechenknoten(*f, 160, 0, 40, 30);
  auto c = Flaechenknoten(*f, 0, 90, 40, 30);
  auto d = Flaechenknoten(*f, 160, 120, 40, 30);
  Flaechenknoten(*f, 80, 95, 30, 30);  // liegt zwischen c und d
  auto gerade = Kante(a, b);
  auto rueck = Kante(b, a);  // parallel zu gerade, auf eigener Spur
  rueck->SetStroke(Farbe(200, 60, 60));
  auto knick = Kante(a, d, EdgeRouting::Orthogonal);
  knick->SetThickness(2);
  auto umweg = Kante(c, d, EdgeRouting::Orthogonal);
  auto schraeg = Kante(c, b);
  schraeg->SetArrowHead(EdgeArrowHead::None);
  for (auto& e : {gerade, rueck, knick, umweg, schraeg})
    f->Edges().Add(e);
  f->Setze({}, {umweg});

  auto flaeche = Neu<DiagrammFlaeche>(*f);
  f->NimmFlaeche(flaeche);
  auto wurzel = Fensterwurzel::Erzeuge(flaeche);
  Testfenster t(wurzel, 260, 200);
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 260, 200));
  flaeche->SetzeRahmen(true, {150.5, 140.5, 60, 40});
  ASSERT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), 260, 200));
  t.Bild();
  VergleicheMitGold(name, t);
}

TEST(Diagrammbilder, KantenBeiDreiZoomstufen) {
  Szene(0.5, "diagramm_zoom_halb");
  Szene(1, "diagramm_zoom_eins");
  Szene(2, "diagramm_zoom_zwei");
}

}  // namespace
}  // namespace velmor::ui::test
