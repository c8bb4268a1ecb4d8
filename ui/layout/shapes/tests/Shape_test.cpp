// Die Formen: Wunsch, gezeichnete Geometrie und Tintenrechteck als Tabellen, die Zwischenspeicher
// gezählt über echte Bilder des Testfensters, Änderungen von Listen aus einem Arbeitsthread.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/PathBuilder.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/shapes/Shape.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;

// Checks shapes from measuring to drawing: desired size, geometry, ink, pen, hit testing, and how
// seldom the caches are rebuilt. Sizes, rendered geometry and ink are read after Layout has run,
// because they are results of that pass. The caching tests take counter values as a baseline, make
// one change and compare the counters again. The tests with a worker thread create a Dispatcher
// first, let the worker append to a point list, and run the posted work on the test's own thread
// with Abarbeiten.
PinselRef Schwarz() {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 0});
}

void Layout(UIElement& e, double b, double h) {
  // ASSERT_TRUE needs a function that returns void. A failure leaves only this helper, and the
  // calling test runs on.
  ASSERT_TRUE(LayoutManager::Aktualisiere(&e, b, h));
}

// Scaled values such as 10 · 4.9 and sums with √2 are not exact in double, hence the small
// tolerance.
void ErwarteRechteck(const Rect& ist, const Rect& soll) {
  EXPECT_NEAR(ist.X, soll.X, 1e-9);
  EXPECT_NEAR(ist.Y, soll.Y, 1e-9);
  EXPECT_NEAR(ist.Width, soll.Width, 1e-9);
  EXPECT_NEAR(ist.Height, soll.Height, 1e-9);
}

TEST(Shape, WunschUndGezeichneteGeometrie) {
  // platz is the space given to the layout, wunsch the expected Bedarf. grenzen counts only when
  // zeichnet is true and stays empty otherwise.
  struct Fall {
    const char* name;
    std::function<Ref<Shape>()> baue;
    Size platz;
    Size wunsch;
    bool zeichnet;
    Rect grenzen;
    Size render;
  };
  const auto ellipse = [](double dicke, Stretch art) {
    // The captures must be copies: the inner function runs from the table, long after the
    // parameters of the outer one are gone.
    return [=]() -> Ref<Shape> {
      auto e = Neu<Ellipse>();
      if (dicke > 0) {
        e->SetStroke(Schwarz());
        e->SetStrokeThickness(dicke);
      }
      if (art != Stretch::Fill)
        e->SetStretch(art);
      return e;
    };
  };
  const auto linie = [](bool kontur) {
    return [=]() -> Ref<Shape> {
      auto l = Neu<Line>();
      l->SetX1(10), l->SetY1(10), l->SetX2(50), l->SetY2(30);
      if (kontur) {
        l->SetStroke(Schwarz());
        l->SetStrokeThickness(2);
      }
      return l;
    };
  };
  // A stretched shape asks only for its stroke and is drawn inset by half of it: thickness 4 in
  // 100 × 50 gives 96 × 46 starting at (2, 2). Uniform takes the smaller 46 for both sides,
  // UniformToFill the larger 100 for its unstroked ellipse. The unstretched line is measured from
  // the origin, not from its left end: 50 + 1 and 30 + 1 give 51 × 31 with stroke 2.
  const std::vector<Fall> faelle = {
      {"Ellipse ohne Kontur", ellipse(0, Stretch::Fill), {100, 50}, {0, 0}, true, {0, 0, 100, 50}, {100, 50}},
      {"Ellipse mit Kontur 4", ellipse(4, Stretch::Fill), {100, 50}, {4, 4}, true, {2, 2, 96, 46}, {100, 50}},
      {"Ellipse Uniform", ellipse(4, Stretch::Uniform), {100, 50}, {4, 4}, true, {2, 2, 46, 46}, {100, 50}},
      // Der Wunsch 100 × 100 ist grösser als die Zelle: angeordnet wird er ungekappt, beschnitten
      // beim Zeichnen.
      {"Ellipse UniformToFill",
       ellipse(0, Stretch::UniformToFill),
       {100, 50},
       {100, 50},
       true,
       {0, 0, 100, 100},
       {100, 100}},
      {"Rechteck ohne Streckung",
       [] {
         auto r = Neu<ui::Rectangle>();
         // Without stretching a rectangle has no extent of its own, so no geometry arises despite
         // the fill, while the render size still takes the whole cell.
         r->SetStretch(Stretch::None);
         r->SetFill(Schwarz());
         return Ref<Shape>(r);
       },
       {100, 50},
       {0, 0},
       false,
       {},
       {100, 50}},
      {"Linie mit Kontur 2", linie(true), {100, 100}, {51, 31}, true, {10, 10, 40, 20}, {100, 100}},
      {"Linie ohne Kontur", linie(false), {100, 100}, {50, 30}, true, {10, 10, 40, 20}, {100, 100}},
      {"Pfad Uniform",
       [] {
         auto p = Neu<Path>();
         // Stretching drops the offset (5, 5): the geometry starts at 1, half the stroke, and
         // measures 49 × 98. With the stroke of 2 that makes the desired 51 × 100.
         p->SetData(graphics::PathGeometry::Rectangle(5, 5, 10, 20));
         p->SetStretch(Stretch::Uniform);
         p->SetStroke(Schwarz());
         p->SetStrokeThickness(2);
         return Ref<Shape>(p);
       },
       // fx = 198 / 10, fy = 98 / 20: der kleinere 4.9 gilt für beide.
       {200, 100},
       {51, 100},
       true,
       {1, 1, 49, 98},
       {51, 100}},
      {"leere Polylinie",
       [] { return Ref<Shape>(Neu<Polyline>()); },
       {100, 100},
       {0, 0},
       false,
       {},
       {100, 100}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Ref<Shape> s = f.baue();
    Layout(*s, f.platz.Width, f.platz.Height);
    EXPECT_EQ(s->Bedarf(), f.wunsch);
    // Has to be fatal, because the bounds check below dereferences the pointer.
    ASSERT_EQ(s->GerenderteGeometrie() != nullptr, f.zeichnet);
    if (f.zeichnet)
      ErwarteRechteck(s->GerenderteGeometrie()->Bounds(), f.grenzen);
    EXPECT_EQ(s->RenderGroesse(), f.render);
  }
}

TEST(Shape, StandardwerteJeTyp) {
  EXPECT_EQ(Neu<Ellipse>()->Stretch(), Stretch::Fill);
  EXPECT_EQ(Neu<ui::Rectangle>()->Stretch(), Stretch::Fill);
  EXPECT_EQ(Neu<Line>()->Stretch(), Stretch::None);
  EXPECT_EQ(Neu<Polygon>()->Stretch(), Stretch::None);
  EXPECT_EQ(Shape::AutomationRolle(), "Bild");
  const auto l = Neu<Line>();
  // The setters themselves throw, without any layout. The valid Stretch values are 0 to 3, so 4 is
  // the first one outside.
  EXPECT_THROW(l->SetStrokeThickness(10001), std::exception);
  EXPECT_THROW(l->SetStrokeMiterLimit(0.5), std::exception);
  EXPECT_THROW(l->SetX1(NAN), std::exception);
  EXPECT_THROW(l->SetStretch(static_cast<Stretch>(4)), std::exception);
}

TEST(Shape, PolylinieUndPolygonUnterscheidenSichNurImSchluss) {
  auto linie = Neu<Polyline>();
  auto eck = Neu<Polygon>();
  // The cast gives both list elements the same pointer type, so the polygon runs through the same
  // steps as the polyline.
  for (Polyline* p : {linie.get(), static_cast<Polyline*>(eck.get())}) {
    const PunkteRef punkte = p->Points();
    ASSERT_TRUE(punkte);
    EXPECT_EQ(punkte->Maximum(), Polyline::kMaxPunkte);
    EXPECT_EQ(p->Points(), punkte);  // beim zweiten Lesen dieselbe Liste
    for (const graphics::Point q : {graphics::Point{0, 0}, {40, 0}, {40, 30}})
      punkte->Add(q);
    Layout(*p, 100, 100);
  }
  const auto& a = linie->GerenderteGeometrie()->Verbs();
  const auto& b = eck->GerenderteGeometrie()->Verbs();
  // The size check comes first because std::equal reads as many elements from b as a has. The one
  // extra verb is the closing one.
  ASSERT_EQ(a.size() + 1, b.size());
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
  EXPECT_EQ(b.back(), graphics::PathVerb::Close);
  EXPECT_EQ(linie->Bedarf(), (Size{40, 30}));
}

TEST(Shape, NichtEndlicheGeometrieWirdBereinigt) {
  auto p = Neu<Path>();
  graphics::PathBuilder b;
  b.MoveTo(0, 0).LineTo(INFINITY, 20).LineTo(30, NAN).Close();
  p->SetData(b.Build(graphics::FillRule::Nonzero));
  p->SetFill(Schwarz());
  Layout(*p, 100, 100);
  const auto g = p->GerenderteGeometrie();
  ASSERT_TRUE(g);
  // Each coordinate is replaced by 0 on its own: (∞, 20) becomes (0, 20) and (30, NaN) becomes
  // (30, 0). No point is dropped, so the count stays three.
  const std::vector<graphics::Point> soll = {{0, 0}, {0, 20}, {30, 0}};
  ASSERT_EQ(g->Points().size(), soll.size());
  for (std::size_t i = 0; i < soll.size(); ++i)
    EXPECT_EQ(g->Points()[i], soll[i]);
  EXPECT_EQ(g->FillRule(), graphics::FillRule::Nonzero);
}

TEST(Shape, TinteWaechstMitDerEcke) {
  struct Fall {
    graphics::PenLineJoin ecke;
    double wachstum;
  };
  // The ink rectangle is a bound, not the exact outline. With half the thickness at 1, Miter grows
  // by 10 on each side, from (10, 10, 20, 20) to (0, 0, 40, 40), although a right angle reaches
  // only √2. Round and Bevel grow by √2, to a width of about 22.83.
  for (const Fall f :
       {Fall{graphics::PenLineJoin::Miter, 10}, Fall{graphics::PenLineJoin::Round, 1.4142135623730951},
        Fall{graphics::PenLineJoin::Bevel, 1.4142135623730951}}) {
    auto p = Neu<Path>();
    p->SetData(graphics::PathGeometry::Rectangle(10, 10, 20, 20));
    p->SetStroke(Schwarz());
    p->SetStrokeThickness(2);
    p->SetStrokeLineJoin(f.ecke);
    Layout(*p, 100, 100);
    ErwarteRechteck(p->Tinte(),
                    Rect{10 - f.wachstum, 10 - f.wachstum, 20 + 2 * f.wachstum, 20 + 2 * f.wachstum});
  }
}

TEST(Shape, NegativesStrichmusterMeldetEinmalJeNeubau) {
  // The sink is created before the shape so that it catches reports from the first pen onwards.
  Fehlersenke senke;
  auto l = Neu<Line>();
  l->SetX2(50);
  l->SetStroke(Schwarz());
  auto muster = std::make_shared<graphics::DoubleCollection>();
  muster->Add(2);
  muster->Add(-1);
  l->SetStrokeDashArray(muster);
  Layout(*l, 100, 100);
  ASSERT_TRUE(l->AktuellerStift());
  EXPECT_TRUE(l->AktuellerStift()->DashArray().empty());
  (void)l->AktuellerStift();
  // Layout and several reads of the pen lead to a single report, because the finished pen is
  // reused.
  EXPECT_EQ(senke.Anzahl(), 1u);
  l->SetStrokeDashOffset(1);  // baut den Stift neu
  (void)l->AktuellerStift();
  (void)l->AktuellerStift();
  ASSERT_EQ(senke.Anzahl(), 2u);
  EXPECT_EQ(
      senke.Meldungen()[0],
      "Das Strichmuster (StrokeDashArray) enthält einen negativen Wert und wird übergangen; die Kontur ist "
      "durchgezogen.");
  // Eine gute Zahl auf dem eigenen Thread baut den Stift sofort neu, mit einer weiteren Meldung.
  muster->Add(3);
  (void)l->AktuellerStift();
  // The list now holds 2, −1 and 3. The negative value is still in it, so the rebuilt pen reports
  // again.
  EXPECT_EQ(senke.Anzahl(), 3u);
}

TEST(Shape, ZwischenspeicherBauenNurWasSichAendert) {
  auto leinwand = Neu<Canvas>();
  auto p = Neu<Gezaehlt<Path>>();
  p->SetData(graphics::PathGeometry::Ellipse(20, 20, 10, 10));
  p->SetFill(Schwarz());
  p->SetStroke(Schwarz());
  leinwand->FuegeHinzu(p);
  Testfenster fenster(leinwand, 64, 64);
  Layout(*leinwand, 64, 64);
  fenster.Bild();
  // The baseline is taken after the first layout and the first image, when geometry, pen and
  // rendered geometry have each been built once.
  const Shape::Zaehler z0 = p->Bauzaehler();
  const auto m0 = p->Messungen;
  EXPECT_EQ(z0.Geometrien, 1);
  EXPECT_EQ(z0.Stifte, 1);
  EXPECT_EQ(z0.Gerenderte, 1);

  // A second pass without any change must neither measure nor build again.
  Layout(*leinwand, 64, 64);
  fenster.Bild();
  EXPECT_EQ(p->Bauzaehler().Geometrien, 1);
  EXPECT_EQ(p->Bauzaehler().Stifte, 1);
  EXPECT_EQ(p->Bauzaehler().Gerenderte, 1);
  EXPECT_EQ(p->Messungen, m0);

  // A new fill alters only the colour: the image has something to redraw, but size, pen and
  // geometry stay as they are.
  p->SetFill(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 0, 0}));
  Layout(*leinwand, 64, 64);
  EXPECT_FALSE(fenster.Bild().IstLeer());
  EXPECT_EQ(p->Messungen, m0);
  EXPECT_EQ(p->Bauzaehler().Stifte, 1);
  EXPECT_EQ(p->Bauzaehler().Gerenderte, 1);

  // The thickness enters the desired size, so one more measurement and a new pen are due. The
  // source geometry does not depend on it and is kept.
  p->SetStrokeThickness(3);
  Layout(*leinwand, 64, 64);
  fenster.Bild();
  EXPECT_EQ(p->Messungen, m0 + 1);
  EXPECT_EQ(p->Bauzaehler().Stifte, 2);
  EXPECT_EQ(p->Bauzaehler().Geometrien, 1);
}

TEST(Shape, TrefferErstFuellungDannKontur) {
  auto p = Neu<Path>();
  p->SetData(graphics::PathGeometry::Rectangle(10, 10, 40, 40));
  p->SetStroke(Schwarz());
  p->SetStrokeThickness(4);
  Layout(*p, 100, 100);
  auto trifft = [&](double x, double y) { return p->HitTest(x, y) != nullptr; };
  EXPECT_FALSE(trifft(30, 30));  // ohne Füllung zählt nur die Kontur
  // The left edge lies at x = 10 and the stroke of 4 covers 8 to 12.
  EXPECT_TRUE(trifft(10, 30));
  // The fill counts for the next hit test at once, with no layout in between.
  p->SetFill(Schwarz());
  EXPECT_TRUE(trifft(30, 30));
  EXPECT_FALSE(trifft(80, 80));
}

TEST(Shape, PunkteVonEinemArbeiterPostenEineArbeit) {
  // Created before the shape and the worker, so that the foreign changes have a queue to be posted
  // to.
  auto d = Dispatcher::Erzeuge();
  auto p = Neu<Gezaehlt<Polyline>>();
  const PunkteRef punkte = p->Points();
  Layout(*p, 100, 100);
  const auto m0 = p->Messungen;
  std::thread([&] {
    // x and y both run from 0 to 99, which gives the desired size 99 × 99 below.
    for (int i = 0; i < 10000; ++i)
      punkte->Add(graphics::Point{double(i % 100), double(i / 100)});
  }).join();
  // The first foreign append posts the work; while it is pending, the other 9999 post nothing.
  // Otherwise a busy worker would flood the queue.
  EXPECT_EQ(p->Bauzaehler().Posten, 1);
  EXPECT_EQ(d->Anzahl(), 1);
  d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  Layout(*p, 100, 100);
  // The 10000 appended points cost a single measurement.
  EXPECT_EQ(p->Messungen, m0 + 1);
  EXPECT_EQ(p->Bedarf(), (Size{99, 99}));
  // Nach dem Lauf darf der nächste fremde Zuwachs wieder posten.
  std::thread([&] { punkte->Add(graphics::Point{1, 1}); }).join();
  EXPECT_EQ(p->Bauzaehler().Posten, 2);
  d->Dispose();
}

TEST(Shape, GestorbeneFormLaesstDiePostierteArbeitLeer) {
  auto d = Dispatcher::Erzeuge();
  const auto punkte = std::make_shared<graphics::PointCollection>();
  {
    auto p = Neu<Polyline>();
    p->SetPoints(punkte);
    std::thread([&] { punkte->Add(graphics::Point{1, 1}); }).join();
  }
  // The shape died at the end of the block, but its work is still queued. Running it must cope
  // with the missing shape.
  EXPECT_EQ(d->Anzahl(), 1);
  d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(d->Anzahl(), 0);
  d->Dispose();
  // Ein beendeter Dispatcher: der Fehler wird verschluckt, nichts bleibt hängen.
  auto q = Neu<Polyline>();
  q->SetPoints(punkte);
  // An exception leaving the thread function would end the process through std::terminate, so the
  // append itself has to absorb the failed post.
  std::thread([&] { punkte->Add(graphics::Point{2, 2}); }).join();
}

TEST(Shape, ArbeiterFuegtAnWaehrendDasLayoutLaeuft) {
  auto d = Dispatcher::Erzeuge();
  auto p = Neu<Polyline>();
  p->SetStroke(Schwarz());
  const PunkteRef punkte = p->Points();
  // Atomic because the worker writes it while the loop below reads it.
  std::atomic<bool> fertig{false};
  std::thread arbeiter([&] {
    // The pairs repeat after 350 points, the least common multiple of 50 and 70. Duplicates count
    // as points of their own, so 20000 are expected.
    for (int i = 0; i < 20000; ++i)
      punkte->Add(graphics::Point{double(i % 50), double(i % 70)});
    fertig = true;
  });
  while (!fertig) {
    // Draining first lets the posted change reach the shape before the layout that follows.
    d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    Layout(*p, 200, 200);
  }
  arbeiter.join();
  // The worker may have appended after the loop's last layout. Only this pass after join is sure
  // to see the complete list.
  d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  Layout(*p, 200, 200);
  EXPECT_EQ(p->GerenderteGeometrie()->Points().size(), 20000u);
  d->Dispose();
}

TEST(Shape, DerBeobachterUeberDerGrenzeWirdGemeldet) {
  Fehlersenke senke;
  const auto muster = std::make_shared<graphics::DoubleCollection>();
  // Keeps the shapes alive; they are meant to hold their observer places until the end of the
  // test.
  std::vector<Ref<Line>> formen;
  for (std::size_t i = 0; i < graphics::WertelistenKern<double>::kMaxBeobachter; ++i) {
    formen.push_back(Neu<Line>());
    formen.back()->SetStrokeDashArray(muster);
  }
  // Exactly kMaxBeobachter observers are still accepted without a report; the next one is the
  // first to be refused.
  EXPECT_EQ(senke.Anzahl(), 0u);
  auto letzte = Neu<Line>();
  letzte->SetStroke(Schwarz());
  letzte->SetStrokeDashArray(muster);
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(senke.Meldungen()[0],
            "Die Liste wird schon von 1024 Elementen beobachtet; diese Form folgt ihren Änderungen nicht.");
  const auto stift = letzte->AktuellerStift();
  muster->Add(2);
  // The same pen object shows that the append triggered no rebuild. An observing shape would have
  // received a new pen.
  EXPECT_EQ(letzte->AktuellerStift(), stift);  // folgt nicht
}

}  // namespace
}  // namespace velmor::ui::test
