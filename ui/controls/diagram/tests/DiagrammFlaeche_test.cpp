/*
 * Checks the drawing layer of a DiagramSurface on real layouts and rendered pixels: extent and
 * scrolling, the mapping between world and surface, labels and hint areas of edges, drawn lines
 * and arrows, and tooltips. Nodes and edges are added to the surface, and the results are read
 * back from the layer registered with NimmFlaeche or from the window. The tests run Layout before
 * they read geometry and Bild before they read colours.
 */
#include "ui/controls/diagram/DiagrammFlaeche.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/Brush.h"
#include "ui/controls/diagram/tests/Diagrammprobe.h"
#include "ui/controls/popups/ToolTip.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

// Eine Fläche mit ihrer Zeichenebene als Wurzel eines Fensters von 400 × 300.
struct Diagrammfenster {
  // The order of these fields matters: members are initialised in the order of declaration, and L
  // needs *F, W needs L and T needs W.
  Ref<DiagramSurface> F = Neu<DiagramSurface>();
  Ref<DiagrammFlaeche> L;
  Ref<Fensterwurzel> W;
  Testfenster T;

  Diagrammfenster() : L(Neu<DiagrammFlaeche>(*F)), W(Fensterwurzel::Erzeuge(L)), T(W, 400, 300) {
    Textanzeige::TrageEin();
    // Building the layer from *F is not enough; nodes move under its KantenEbene only with this
    // call, as the end of SchilderUndHinweisflaechen shows.
    F->NimmFlaeche(L);
  }
  void Layout() { LayoutManager::Aktualisiere(W.get(), 400, 300); }
  void Bild() {
    Layout();
    T.Bild();
  }
  // Pixel an einem Weltpunkt.
  std::uint32_t Pixel(graphics::Point welt) {
    // The layer is the root of the window, so its surface coordinates serve directly as window
    // pixels. floor picks the pixel that contains the point.
    const graphics::Point p = L->WeltZuFlaecheMatrix().Transform(welt);
    return T.Pixel(static_cast<std::int32_t>(std::floor(p.X)), static_cast<std::int32_t>(std::floor(p.Y)));
  }
};

TEST(DiagrammFlaeche, LeereHuelleUndVersatz) {
  Diagrammfenster d;
  d.Layout();
  EXPECT_EQ(d.L->HuelleWelt(), (graphics::Rect{}));
  // Even around an empty hull a margin of 20 remains on each side, scaled by the zoom: 40 at zoom
  // 1, 80 at zoom 2. That is less than the 400 × 300 window, so there is nothing to scroll and the
  // offset stays at 0.
  EXPECT_EQ(d.L->ExtentSize(), (graphics::Size{40, 40}));
  d.L->SetOffset({100, 100});
  EXPECT_EQ(d.L->Offset(), (graphics::Point{0, 0}));
  d.F->SetZoom(2);
  d.Layout();
  EXPECT_EQ(d.L->ExtentSize(), (graphics::Size{80, 80}));
}

TEST(DiagrammFlaeche, AbbildungUndVersatzMitNaN) {
  Diagrammfenster d;
  d.F->Nodes().Add(Knoten(100, 50, 20, 20));
  d.F->Nodes().Add(Knoten(1000, 1000, 20, 20));
  d.Layout();
  // The hull reaches from (100, 50) to the far corner (1020, 1020) of the second node. The margin
  // of 20 puts the origin at (80, 30) and adds 40 to width and height of the extent.
  EXPECT_EQ(d.L->HuelleWelt(), (graphics::Rect{100, 50, 920, 970}));
  EXPECT_EQ(d.L->Ursprung(), (graphics::Point{80, 30}));
  EXPECT_EQ(d.L->ExtentSize(), (graphics::Size{960, 1010}));
  d.L->SetOffset({30, 40});
  // NaN leaves its axis unchanged: X stays 30 while Y becomes 50.
  d.L->SetOffset({NAN, 50});
  EXPECT_EQ(d.L->Offset(), (graphics::Point{30, 50}));
  // The offset is limited to extent minus window, so X ends at 960 − 400 = 560 and the negative Y
  // at 0.
  d.L->SetOffset({5000, -3});
  EXPECT_EQ(d.L->Offset(), (graphics::Point{560, 0}));
  d.F->SetZoom(0.5);
  d.L->SetOffset({10, 20});
  d.Layout();
  // World minus origin, times zoom, minus offset gives (0, −10) here. These values are exact in
  // binary, so the way there and back can be compared without a tolerance.
  const graphics::Point lage = d.L->WeltZuFlaecheMatrix().Transform({100, 50});
  EXPECT_EQ(lage, (graphics::Point{(100 - 80) * 0.5 - 10, (50 - 30) * 0.5 - 20}));
  EXPECT_EQ(d.L->FlaecheZuWelt(lage), (graphics::Point{100, 50}));
  EXPECT_EQ(d.L->KantenEbene()->RenderTransform(), d.L->WeltZuFlaecheMatrix());
  const graphics::Rect sicht = d.L->SichtInWelt();
  // At zoom 0.5 the window covers 400 / 0.5 = 800 by 300 / 0.5 = 600 world units.
  EXPECT_DOUBLE_EQ(sicht.Width, 800);
  EXPECT_DOUBLE_EQ(sicht.Height, 600);
  // Der Zoom wird begrenzt.
  d.F->SetZoom(10);
  EXPECT_EQ(d.F->Zoom(), 4);
}

TEST(DiagrammFlaeche, SchilderUndHinweisflaechen) {
  Diagrammfenster d;
  auto a = Knoten(0, 0, 20, 20), b = Knoten(100, 0, 20, 20);
  d.F->Nodes().Add(a);
  d.F->Nodes().Add(b);
  auto e = Kante(a, b);
  e->SetLabel("läuft");
  d.F->Edges().Add(e);
  auto schleife = Kante(a, a);
  schleife->SetLabel("selbst");
  schleife->SetToolTip(Neu<Zeichenkette>("Hinweis"));
  d.F->Edges().Add(schleife);
  d.Layout();
  const Ref<Border> schild = d.L->Schild(*e);
  ASSERT_TRUE(schild);
  EXPECT_EQ(schild->Padding(), (Thickness{3, 1, 3, 1}));
  EXPECT_FALSE(schild->GetValue(Visual::IsHitTestVisibleProperty));
  auto text = std::static_pointer_cast<TextBlock>(schild->Child());
  EXPECT_EQ(text->Text(), "läuft");
  EXPECT_EQ(text->AutomationDaten().Rolle(), AutomationRolle::Keine);
  // Mitten auf dem Weg (20, 10)–(100, 10).
  const graphics::Rect lage = schild->Lage();
  EXPECT_DOUBLE_EQ(lage.X + lage.Width / 2, 60);
  EXPECT_DOUBLE_EQ(lage.Y + lage.Height / 2, 10);
  EXPECT_EQ(schild->GetValue(Visual::VisibilityProperty), Visibility::Visible);
  // Die Schleife behält ihr Schild, aber zusammengeklappt.
  ASSERT_TRUE(d.L->Schild(*schleife));
  // Source and target are the same box here, and between equal centres the path is empty, so there
  // is no middle to place the label on.
  EXPECT_EQ(d.L->Schild(*schleife)->GetValue(Visual::VisibilityProperty), Visibility::Collapsed);
  ASSERT_TRUE(d.L->Hinweisflaeche(*schleife));
  EXPECT_EQ(d.L->GetVisualChild(0), d.L->Hinweisflaeche(*schleife));  // unter der Ebene
  // text still points to the first TextBlock: a new label changes that element in place, while an
  // empty one removes the whole label. Neither needs a layout pass.
  e->SetLabel("neu");
  EXPECT_EQ(text->Text(), "neu");
  e->SetLabel("");
  EXPECT_FALSE(d.L->Schild(*e));
  schleife->SetToolTip(nullptr);
  EXPECT_EQ(d.L->Hinweisanzahl(), 0u);
  d.F->Edges().Remove(schleife.get());
  EXPECT_FALSE(d.L->Schild(*schleife));
  // Eine neue Zeichenebene übernimmt Knoten und Schilder; die alte gibt sie frei.
  e->SetLabel("wieder");
  auto neu = Neu<DiagrammFlaeche>(*d.F);
  // The new layer already has its own labels, but the nodes stay with the old one until
  // NimmFlaeche switches over.
  EXPECT_EQ(a->VisualParent(), d.L->KantenEbene());
  EXPECT_TRUE(neu->Schild(*e));
  d.F->NimmFlaeche(neu);
  EXPECT_EQ(a->VisualParent(), neu->KantenEbene());
  EXPECT_EQ(b->VisualParent(), neu->KantenEbene());
  EXPECT_FALSE(d.L->Schild(*e));
}

TEST(DiagrammFlaeche, ZeichnetKantenMitPfeilAuswahlUndAusschnitt) {
  Diagrammfenster d;
  auto a = Knoten(0, 0, 20, 20), b = Knoten(200, 0, 20, 20);
  auto c = Knoten(0, 100, 20, 20), fern = Knoten(5000, 5000, 20, 20), fern2 = Knoten(5200, 5000, 20, 20);
  for (auto& k : {a, b, c, fern, fern2})
    d.F->Nodes().Add(k);
  auto e = Kante(a, b);
  e->SetThickness(4);
  auto rot = Kante(a, c);
  rot->SetStroke(Vollfarbe(0xFFFF0000));
  rot->SetArrowHead(EdgeArrowHead::None);
  rot->SetThickness(2);
  auto weit = Kante(fern, fern2);
  for (auto& k : {e, rot, weit})
    d.F->Edges().Add(k);
  d.Bild();
  EXPECT_EQ(d.L->KantenEbene()->GezeichneteKanten(), 2u);  // die ferne Kante wird nicht geroutet
  // The line runs along y = 10 from x = 20 to 200 and is 4 thick, so (60, 20) lies well clear of
  // it.
  EXPECT_EQ(d.Pixel({60, 10}), 0xFF606060u);
  EXPECT_EQ(d.Pixel({10, 60}), 0xFFFF0000u);
  EXPECT_NE(d.Pixel({60, 20}), 0xFF606060u);
  // Pfeil: Länge 2·4 + 8 = 16, halbe Breite 7; die Linie endet an seiner Grundlinie.
  EXPECT_EQ(d.Pixel({190, 10}), 0xFF606060u);
  // The tip is at x = 200 and the base at 184. At x = 186 the triangle still reaches 14 / 16 · 7 ≈
  // 6 to either side, but the line only 2.
  EXPECT_EQ(d.Pixel({186, 14}), 0xFF606060u);  // im Dreieck, neben der Linie
  EXPECT_NE(d.Pixel({180, 15}), 0xFF606060u);
  d.F->Setze({}, {e});
  d.Bild();
  EXPECT_EQ(d.Pixel({60, 10}), 0xFF0078D4u);
  // Ein kurzes letztes Stück: der Pfeil ist genau so lang wie das Stück.
  auto nah = Knoten(26, 0, 20, 20);
  d.F->Nodes().Add(nah);
  auto kurz = Kante(a, nah);
  kurz->SetThickness(4);
  d.F->Edges().Add(kurz);
  d.Bild();
  // The gap from 20 to 26 is only 6 long, less than the usual 16. The selected blue edge e crosses
  // this pixel too, so grey also shows that the short edge is painted over it.
  EXPECT_EQ(d.Pixel({21, 10}), 0xFF606060u);
  // Das Auswahlrechteck: Umriss blau, Fläche blau mit Alpha 0x30 über Weiss.
  d.L->SetzeRahmen(true, {250.5, 150.5, 40, 40});
  d.Bild();
  EXPECT_EQ(d.T.Pixel(250, 170), 0xFF0078D4u);
  EXPECT_NE(d.T.Pixel(270, 170), 0xFF0078D4u);
  EXPECT_NE(d.T.Pixel(270, 170), Testfenster::kWeiss);
}

TEST(DiagrammFlaeche, HinweisNurAufDerLinie) {
  Klappfenster f;
  auto flaeche = Neu<DiagramSurface>();
  auto a = Knoten(0, 0, 20, 20), b = Knoten(200, 0, 20, 20);
  flaeche->Nodes().Add(a);
  flaeche->Nodes().Add(b);
  auto e = Kante(a, b);
  e->SetToolTip(Neu<Zeichenkette>("Kante A–B"));
  flaeche->Edges().Add(e);
  auto ebene = Neu<DiagrammFlaeche>(*flaeche);
  flaeche->NimmFlaeche(ebene);
  f.Setze(ebene, 0, 0, 400, 300);
  // Returns the text of the tooltip now shown, an empty string if there is no service or nothing
  // is shown, and "(Element)" if the content is not a string.
  auto gezeigt = [&] {
    const Ref<ToolTipService::Dienst> dienst = ToolTipService::Bestehender(f.W.get());
    if (!dienst || !dienst->Gezeigt())
      return std::string();
    const std::string* text = Zeichenkette::TextVon(dienst->Gezeigt()->Content().get());
    return text ? *text : std::string("(Element)");
  };
  const graphics::Point linie = ebene->WeltZuFlaecheMatrix().Transform({100, 10});
  // 30 units below the line, far outside its hit range, so no hint may appear there.
  const graphics::Point daneben = ebene->WeltZuFlaecheMatrix().Transform({100, 40});
  f.Bewege(daneben);
  f.Bild(2000);
  EXPECT_EQ(gezeigt(), "");
  f.Bewege(graphics::Point{linie.X, linie.Y + 3});  // innerhalb halber Dicke plus 4
  f.Bild(4000);
  EXPECT_EQ(gezeigt(), "Kante A–B");
}

}  // namespace
}  // namespace velmor::ui::test
