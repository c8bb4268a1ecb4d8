/*
 * Exercises paths from construction to hit testing. PathBuilder collects verbs and points and
 * hands out geometries; the factories of PathGeometry produce fixed shapes, and Eigene and
 * EigenerPuffer give reusable ones whose points are rewritten in place. The queries then run on
 * these: Bounds covers the control points, EngeGrenzen the curve itself, Contains the filled area
 * and StrokeContains the area a Pen would cover. Reusable geometries need the most care, since a
 * copy must not follow later writes and cached bounds must not outlive them.
 */
#include "graphics/PathGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "base/Fehler.h"
#include "graphics/PathBuilder.h"
#include "graphics/Pen.h"

namespace velmor::graphics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Length of a Bézier handle as a fraction of the radius, for a cubic that approximates a quarter
// circle.
constexpr double kK = PathGeometry::kKreisGriff;

// Opaque black pen for the stroke table. The miter limit comes last here but before cap and join
// in the constructor of Pen, so the arguments are reordered.
Pen Stift(double dicke, PenLineCap ende = PenLineCap::Flat, PenLineJoin ecke = PenLineJoin::Miter,
          double gehrung = 10) {
  return Pen(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}), dicke, gehrung, ende, ecke);
}

TEST(PathBuilder, FigurMussOffenSein) {
  const char* meldung = "Vor LineTo, QuadraticTo, CubicTo und Close muss MoveTo stehen.";
  PathBuilder leer;
  // The unary plus turns each lambda into a plain function pointer. Without it the four would have
  // different types and the braced list could not be deduced.
  for (auto schritt :
       {+[](PathBuilder& b) { b.LineTo(1, 1); }, +[](PathBuilder& b) { b.QuadraticTo(1, 1, 2, 2); },
        +[](PathBuilder& b) { b.CubicTo(1, 1, 2, 2, 3, 3); }, +[](PathBuilder& b) { b.Close(); }}) {
    PathBuilder b;
    try {
      schritt(b);
      // Reached when the step did not throw; without it a missing exception would pass unnoticed.
      ADD_FAILURE();
    } catch (const base::UngueltigeOperationFehler& e) {
      EXPECT_EQ(e.Meldung(), meldung);
    }
    b.MoveTo(0, 0).LineTo(1, 0).Close();
    // Close ends the figure, so the same step must fail again until the next MoveTo. The path text
    // reader differs: there a command after Z starts a new figure by itself.
    EXPECT_THROW(schritt(b), base::UngueltigeOperationFehler);
  }
  PathBuilder b;
  // A second MoveTo simply leaves the first figure open; no Close is inserted.
  b.MoveTo(0, 0).LineTo(1, 0).MoveTo(5, 5).LineTo(6, 6);
  const auto g = b.Build(FillRule::Nonzero);
  EXPECT_EQ(g->Verbs(),
            (std::vector<PathVerb>{PathVerb::MoveTo, PathVerb::LineTo, PathVerb::MoveTo, PathVerb::LineTo}));
  // Der Bauer behält seinen Inhalt und baut weiter.
  b.LineTo(7, 7);
  // g is a snapshot: it keeps its 4 points although the builder now has 5.
  EXPECT_EQ(g->Points().size(), 4u);
  EXPECT_EQ(b.Build(FillRule::EvenOdd)->Points().size(), 5u);
  // Uebergib gives the contents away, so it has to come after the last Build. Afterwards the
  // builder is empty and needs a MoveTo again.
  EXPECT_EQ(b.Uebergib(FillRule::EvenOdd)->Points().size(), 5u);
  EXPECT_TRUE(b.Punkte().empty());
  EXPECT_FALSE(b.FigurOffen());
  // Two verbs that take one point each, but just one point: verbs and points must match.
  EXPECT_THROW(PathGeometry({PathVerb::MoveTo, PathVerb::LineTo}, {{0, 0}}, FillRule::EvenOdd),
               base::ArgumentFehler);
}

TEST(PathGeometry, FesteFormen) {
  const auto r = PathGeometry::Rectangle(1, 2, 10, 5);
  EXPECT_TRUE(r->IstForm(GeometrieForm::Rechteck));
  EXPECT_EQ(r->FillRule(), FillRule::EvenOdd);
  EXPECT_FALSE(r->Wiederverwendbar());
  // The last two arguments are width and height: 1 + 10 = 11 and 2 + 5 = 7.
  EXPECT_EQ(std::vector<Point>(r->Points().begin(), r->Points().end()),
            (std::vector<Point>{{1, 2}, {11, 2}, {11, 7}, {1, 7}}));
  // Size and position do not affect the verbs, so different rectangles share one verb array.
  EXPECT_EQ(r->GeteiltesVerbfeld(), PathGeometry::Rectangle(0, 0, 1, 1)->GeteiltesVerbfeld());

  // A radius of 0 or NaN on one axis is enough to fall back to the plain rectangle with 4 points.
  EXPECT_EQ(PathGeometry::RoundedRectangle(0, 0, 40, 20, 0, 5)->Points().size(), 4u);
  EXPECT_EQ(PathGeometry::RoundedRectangle(0, 0, 40, 20, kNaN, 5)->Points().size(), 4u);
  // The x radius 50 is cut to half the width, 20. The top edge therefore shrinks to nothing and
  // its end, point 1, lies at (20, 0). There are 17 points: the start, then for each corner one
  // line end and three cubic points, which lead back to the start.
  const auto rund = PathGeometry::RoundedRectangle(0, 0, 40, 20, 50, 4);
  ASSERT_TRUE(rund->IstForm(GeometrieForm::RundesRechteck));
  EXPECT_EQ(rund->Points()[1], (Point{20, 0}));
  EXPECT_EQ(rund->Points()[4], (Point{40, 4}));
  EXPECT_EQ(rund->Points()[16], rund->Points()[0]);
  // Radii are limited on both sides: 50 to 40 / 2 = 20, and -3 to 0. A NaN width is not hidden but
  // comes out as a NaN radius.
  const auto [rx, ry] = PathGeometry::Radien(40, 20, 50, -3);
  EXPECT_EQ(rx, 20);
  EXPECT_EQ(ry, 0);
  EXPECT_TRUE(std::isnan(PathGeometry::Radien(kNaN, 20, 5, 5).first));

  const auto e = PathGeometry::Ellipse(10, 20, 5, 3);
  // One start point plus four cubics of three points each.
  ASSERT_EQ(e->Points().size(), 13u);
  EXPECT_EQ(e->Points()[0], (Point{15, 20}));
  EXPECT_EQ(e->Points()[1], (Point{15, 20 + kK * 3}));  // zuerst nach +y
  EXPECT_EQ(e->Points()[3], (Point{10, 23}));
  EXPECT_EQ(e->Points()[12], (Point{15, 20}));
  EXPECT_EQ(e->EngeGrenzen(), (Rect{5, 17, 10, 6}));
  EXPECT_TRUE(PathGeometry::Linie(0, 0, 3, 4)->IstForm(GeometrieForm::Linie));
  EXPECT_FALSE(PathGeometry::Linie(0, 0, 3, 4)->IstForm(GeometrieForm::Rechteck));
}

TEST(PathGeometry, PufferUndEigeneGeometrien) {
  // The number of shapes is checked on creation: 3 plain rectangles and 0 rounded ones are both
  // refused.
  EXPECT_THROW(PathGeometry::EigenerPuffer(false, 3, FillRule::EvenOdd), base::ArgumentBereichFehler);
  EXPECT_THROW(PathGeometry::EigenerPuffer(true, 0, FillRule::EvenOdd), base::ArgumentBereichFehler);
  const auto ring = PathGeometry::EigenerPuffer(false, 2, FillRule::EvenOdd);
  EXPECT_TRUE(ring->Wiederverwendbar());
  ring->SetzeRechteck(0, 0, 0, 10, 10);
  ring->SetzeRechteck(1, 2, 2, 8, 8);
  // Fertig closes a round of writes; the queries on the buffer follow after it.
  ring->Fertig();
  EXPECT_EQ(ring->Bounds(), (Rect{0, 0, 10, 10}));
  // At (1, 5) one outline encloses the point, at (5, 5) two do. Under EvenOdd the second cancels
  // the first, which makes the pair a ring.
  EXPECT_TRUE(ring->Contains(1, 5));
  EXPECT_FALSE(ring->Contains(5, 5));
  // Falsche Stellen und Formen werden abgewiesen, statt hinter das Feld zu schreiben.
  EXPECT_THROW(ring->SetzeRechteck(2, 0, 0, 1, 1), base::ArgumentBereichFehler);
  EXPECT_THROW(ring->SetzeRechteck(-1, 0, 0, 1, 1), base::ArgumentBereichFehler);
  // Writing must suit the kind of geometry: a buffer of plain rectangles takes no rounded one, and
  // a buffer cannot be reshaped through AlsRechteck.
  EXPECT_THROW(ring->SetzeRund(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0), base::UngueltigeOperationFehler);
  EXPECT_THROW(ring->AlsRechteck(0, 0, 1, 1), base::UngueltigeOperationFehler);
  try {
    PathGeometry::Eigene(GeometrieForm::Linie)->AlsEllipse(0, 0, 1, 1);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    // The message names the form that was asked for, not the one the geometry has.
    EXPECT_EQ(e.Meldung(), "Die Geometrie hat nicht die Form „Ellipse“.");
  }

  const auto rund = PathGeometry::EigenerPuffer(true, 1, FillRule::Nonzero);
  rund->SetzeRund(0, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0);
  rund->Fertig();
  // A view, not a copy: after the next SetzeRund the same p shows the new points. With all radii 0
  // each corner keeps its cubic, collapsed to a single position, so 1 to 4 coincide at (10, 0).
  const auto p = rund->Points();
  for (int i : {1, 2, 3, 4})
    EXPECT_EQ(p[i], (Point{10, 0})) << i;
  for (int i : {5, 6, 7, 8})
    EXPECT_EQ(p[i], (Point{10, 10})) << i;
  for (int i : {9, 10, 11, 12})
    EXPECT_EQ(p[i], (Point{0, 10})) << i;
  for (int i : {13, 14, 15, 16})
    EXPECT_EQ(p[i], (Point{0, 0})) << i;
  // Nur die Ecke oben rechts rund: die anderen bleiben Ecken, das Verbfeld dasselbe.
  rund->SetzeRund(0, 0, 0, 10, 10, 0, 0, 4, 2, 0, 0, 0, 0);
  rund->Fertig();
  EXPECT_EQ(p[1], (Point{6, 0}));
  EXPECT_EQ(p[2], (Point{6 + kK * 4, 0}));
  EXPECT_EQ(p[4], (Point{10, 2}));
  EXPECT_EQ(p[15], (Point{0, 0}));
  EXPECT_TRUE(rund->IstForm(GeometrieForm::RundesRechteck));

  const auto eigen = PathGeometry::Eigene(GeometrieForm::Ellipse);
  EXPECT_TRUE(eigen->Wiederverwendbar());
  EXPECT_EQ(eigen->Points().size(), 13u);
  eigen->AlsEllipse(0, 0, 2, 2);
  // The copy shares the verbs, which stay the same, but owns its points: after eigen moves to
  // (100, 100) it still starts at 0 + 2.
  const auto kopie = eigen->Kopie();
  EXPECT_FALSE(kopie->Wiederverwendbar());
  EXPECT_EQ(kopie->GeteiltesVerbfeld(), eigen->GeteiltesVerbfeld());
  eigen->AlsEllipse(100, 100, 1, 1);
  EXPECT_EQ(kopie->Points()[0], (Point{2, 0}));
}

TEST(PathGeometry, Transformiert) {
  const auto g = PathGeometry::Rectangle(0, 0, 1, 1);
  // A fixed geometry may return itself for the identity. A reusable one must return a copy, or the
  // result would change with the next write.
  EXPECT_EQ(g->Transformiert(Matrix::Identity()), g);
  const auto eigen = PathGeometry::Eigene(GeometrieForm::Rechteck);
  const auto kopie = eigen->Transformiert(Matrix::Identity());
  EXPECT_NE(kopie, eigen);
  EXPECT_FALSE(kopie->Wiederverwendbar());
  const auto gross = g->Transformiert(Matrix{1e308, 0, 0, 2, 0, 0});
  EXPECT_EQ(gross->Points()[1], (Point{1e308, 0}));
  // 1e308 · 1 + 1e308 exceeds the range of double. The overflowing coordinate is replaced by 0, so
  // no infinity gets into the points.
  EXPECT_EQ(g->Transformiert(Matrix{1e308, 0, 0, 1, 1e308, 0})->Points()[1],
            (Point{0, 0}));  // unendlich wird 0
  EXPECT_EQ(gross->Bounds(), (Rect{0, 0, 1e308, 2}));
}

TEST(PathGeometry, ContainsAnKantenUndEcken) {
  // Das Rechteck als Pfad folgt derselben Regel wie Rect: links und oben drin, rechts und unten nicht.
  const auto g = PathGeometry::Rectangle(0, 0, 10, 10);
  const Rect r{0, 0, 10, 10};
  for (double x : {-1.0, -1e-9, 0.0, 1e-9, 5.0, 10 - 1e-9, 10.0, 10 + 1e-9})
    for (double y : {-1.0, -1e-9, 0.0, 5.0, 10 - 1e-9, 10.0, 11.0})
      EXPECT_EQ(g->Contains(x, y), r.Contains(x, y)) << x << "," << y;
  EXPECT_FALSE(g->Contains(kNaN, 5));
  EXPECT_FALSE(g->Contains(5, std::numeric_limits<double>::infinity()));

  PathBuilder b;
  // Both squares run in the same direction, so (5, 5) has winding number 2: inside under Nonzero,
  // outside under EvenOdd. The builder keeps its contents, which allows three builds from it.
  b.MoveTo(0, 0).LineTo(10, 0).LineTo(10, 10).LineTo(0, 10).Close();
  b.MoveTo(2, 2).LineTo(8, 2).LineTo(8, 8).LineTo(2, 8).Close();
  EXPECT_TRUE(b.Build(FillRule::Nonzero)->Contains(5, 5));
  EXPECT_FALSE(b.Build(FillRule::EvenOdd)->Contains(5, 5));
  EXPECT_TRUE(b.Build(FillRule::EvenOdd)->Contains(1, 5));

  PathBuilder offen;
  // Never closed, yet filled as if an edge led from (10, 10) back to (0, 0): (8, 2) lies inside
  // that triangle, (2, 8) beyond the edge.
  offen.MoveTo(0, 0).LineTo(10, 0).LineTo(10, 10);
  const auto dreieck = offen.Build(FillRule::Nonzero);
  EXPECT_TRUE(dreieck->Contains(8, 2));
  EXPECT_FALSE(dreieck->Contains(2, 8));

  // Kurven zählen mit 16 Sehnen: ein Punkt knapp innerhalb des Kreises, aber ausserhalb der Sehne.
  const auto kreis = PathGeometry::Ellipse(0, 0, 100, 100);
  EXPECT_TRUE(kreis->Contains(0, 0));
  EXPECT_TRUE(kreis->Contains(99.5, 0));
  // The distance from the centre is √(99.85² + 4.9²) ≈ 99.97, below 100, but at y = 4.9 the first
  // chord already runs at x ≈ 99.75.
  EXPECT_FALSE(kreis->Contains(99.85, 4.9));  // im Kreis, aber jenseits der ersten Sehne
  EXPECT_FALSE(kreis->Contains(100, 100));
}

TEST(PathGeometry, EngeGrenzen) {
  struct Fall {
    std::shared_ptr<PathGeometry> g;
    Rect enge, bounds;
  };
  PathBuilder kubisch, quadratisch, nan, s;
  kubisch.MoveTo(0, 0).CubicTo(0, 10, 10, 10, 10, 0);
  quadratisch.MoveTo(0, 0).QuadraticTo(5, 10, 10, 0);
  nan.MoveTo(0, 0).LineTo(kNaN, 5).LineTo(3, 4);
  // Eine S-Kurve mit zwei Extremstellen in x.
  s.MoveTo(0, 0).CubicTo(40, 0, -30, 10, 10, 10);
  // The control points reach y = 10, the curves do not: the cubic peaks at 0.75 · 10 = 7.5, the
  // quadratic at 0.5 · 10 = 5. EngeGrenzen skips a point with NaN entirely, so its y of 5 does not
  // count either, while Bounds turns into NaN throughout.
  const Fall faelle[] = {
      {kubisch.Build(FillRule::Nonzero), {0, 0, 10, 7.5}, {0, 0, 10, 10}},
      {quadratisch.Build(FillRule::Nonzero), {0, 0, 10, 5}, {0, 0, 10, 10}},
      {nan.Build(FillRule::Nonzero), {0, 0, 3, 4}, {kNaN, kNaN, kNaN, kNaN}},
      {PathGeometry::Linie(5, 5, 5, 5), {5, 5, 0, 0}, {5, 5, 0, 0}},
      {std::make_shared<PathGeometry>(std::vector<PathVerb>{}, std::vector<Point>{}, FillRule::EvenOdd),
       {0, 0, 0, 0},
       {0, 0, 0, 0}},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(f.g->EngeGrenzen(), f.enge);
    EXPECT_EQ(f.g->Bounds(), f.bounds);
  }
  const Rect sr = s.Build(FillRule::Nonzero)->EngeGrenzen();
  // x is about 12.6 at t = 0.2 and about -2.6 at t = 0.8. Both extremes lie outside the end points
  // 0 and 10 but well inside the control points 40 and -30, so both roots of the derivative have
  // to be used.
  EXPECT_LT(sr.X, 0);
  EXPECT_GT(sr.Right(), 10);
  EXPECT_GT(sr.X, -30);

  // Der Zwischenspeicher wird mit neuen Punkten geleert.
  const auto eigen = PathGeometry::Eigene(GeometrieForm::Ellipse);
  eigen->AlsEllipse(0, 0, 1, 1);
  // This query fills the cache; without clearing it in AlsEllipse the next one would return the
  // old bounds.
  EXPECT_EQ(eigen->EngeGrenzen(), (Rect{-1, -1, 2, 2}));
  eigen->AlsEllipse(0, 0, 2, 2);
  EXPECT_EQ(eigen->EngeGrenzen(), (Rect{-2, -2, 4, 4}));
}

TEST(PathGeometry, StrokeContains) {
  const auto linie = PathGeometry::Linie(0, 0, 10, 0);
  PathBuilder winkel, punkt, allein, zu;
  winkel.MoveTo(0, 0).LineTo(10, 0).LineTo(10, 10);
  punkt.MoveTo(5, 5).LineTo(5, 5);
  allein.MoveTo(5, 5);
  zu.MoveTo(0, 0).LineTo(10, 0).LineTo(10, 10).Close();
  const auto w = winkel.Build(FillRule::Nonzero), p = punkt.Build(FillRule::Nonzero),
             a = allein.Build(FillRule::Nonzero), z = zu.Build(FillRule::Nonzero);
  // Puts the test point 1.3 from the corner (10, 0), diagonally outwards. With half width 1 that
  // is outside a round join and a bevel (which ends at 0.71), but inside a miter, whose tip lies
  // at √2 ≈ 1.41.
  const double d = 1.3 / std::sqrt(2.0);
  struct Fall {
    std::shared_ptr<PathGeometry> g;
    Pen pen;
    double x, y;
    bool treffer;
  };
  // Half the width is 1 in most rows and the border counts as hit: y = 1 hits, 1.01 does not. Flat
  // ends stop at the end point, Square adds 1, Round adds a half disc, so (-0.8, 0.8) at distance
  // 1.13 misses. A segment of length zero is visible with Round and Square ends but not with Flat,
  // and a lone MoveTo draws nothing. Width 0 never hits.
  const Fall faelle[] = {
      {linie, Stift(2), 5, 1, true},
      {linie, Stift(2), 5, 1.01, false},
      {linie, Stift(2), 0, -1, true},
      {linie, Stift(2), 10, 1, true},
      {linie, Stift(2), -0.5, 0, false},
      {linie, Stift(2, PenLineCap::Square), -0.5, 0, true},
      {linie, Stift(2, PenLineCap::Square), -1, -1, true},
      {linie, Stift(2, PenLineCap::Square), 11.01, 0, false},
      {linie, Stift(2, PenLineCap::Round), -0.5, 0, true},
      {linie, Stift(2, PenLineCap::Round), -0.8, 0.8, false},
      {linie, Stift(0, PenLineCap::Round), 5, 0, false},
      {linie, Stift(2), kNaN, 0, false},
      {w, Stift(2, PenLineCap::Flat, PenLineJoin::Miter, 10), 10 + d, -d, true},
      {w, Stift(2, PenLineCap::Flat, PenLineJoin::Miter, 1.4), 10 + d, -d, false},  // √2 über der Grenze
      {w, Stift(2, PenLineCap::Flat, PenLineJoin::Bevel), 10 + d, -d, false},
      {w, Stift(2, PenLineCap::Flat, PenLineJoin::Bevel), 10.3, -0.3, true},
      {w, Stift(2, PenLineCap::Flat, PenLineJoin::Round), 10 + d, -d, false},
      {w, Stift(2, PenLineCap::Flat, PenLineJoin::Round), 10.7, -0.7, true},
      {w, Stift(2), 9, 9, true},
      {w, Stift(2), 5, 5, false},
      // Geschlossen: die Ecke am Start bekommt eine Gehrung, kein Ende.
      {z, Stift(2, PenLineCap::Flat, PenLineJoin::Miter, 10), -1, -0.2, true},
      {z, Stift(2, PenLineCap::Flat, PenLineJoin::Bevel), -0.9, -0.9, false},
      {p, Stift(2, PenLineCap::Round), 5.7, 5.7, true},
      {p, Stift(2, PenLineCap::Round), 5.8, 5.8, false},
      {p, Stift(2, PenLineCap::Square), 5.9, 4.1, true},
      {p, Stift(2, PenLineCap::Flat), 5, 5, false},
      {a, Stift(2, PenLineCap::Round), 5, 5, false},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(f.g->StrokeContains(&f.pen, f.x, f.y), f.treffer) << f.x << "," << f.y;
  EXPECT_THROW(linie->StrokeContains(nullptr, 0, 0), base::ArgumentNullFehler);

  // Kurven: ein Viertelkreis vom Radius 10 trifft auf dem Bogen, nicht an der Sehne.
  PathBuilder bogen;
  // The point at 45° is (7.07, 7.07), while (5, 5) is the middle of the chord, almost 3 away from
  // the arc with a half width of just 0.1.
  bogen.MoveTo(10, 0).CubicTo(10, 10 * kK, 10 * kK, 10, 0, 10);
  const auto bg = bogen.Build(FillRule::Nonzero);
  const Pen duenn = Stift(0.2);
  EXPECT_TRUE(bg->StrokeContains(&duenn, 10 / std::sqrt(2.0), 10 / std::sqrt(2.0)));
  EXPECT_FALSE(bg->StrokeContains(&duenn, 5, 5));
}

}  // namespace
}  // namespace velmor::graphics
