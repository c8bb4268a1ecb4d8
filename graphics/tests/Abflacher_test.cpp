/*
 * Checks how paths are turned into point lists: how many pieces a curve gets, which figures
 * survive, how close the chords stay to the curve and where the limits cut in. A path comes from
 * PathBuilder or PathGeometry, Abflacher::Flache sends it through a matrix into a Konturen object,
 * and the tests read the points and contours back from there. The return value and the contents of
 * Konturen are checked together, because a refusal has to leave it empty.
 */
#include "graphics/Abflacher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/PathBuilder.h"

namespace velmor::graphics {
namespace {

TEST(Abflacher, Teile) {
  struct Fall {
    double v;
    int n;
  };
  // The expected counts follow the square root, rounded up and held between 1 and 1000: 1.01 gives
  // 2, 100 gives 10, 1e12 would give a million and stops at 1000. NaN has to land on the upper
  // limit too, since it fails ordinary comparisons.
  const Fall faelle[] = {{0, 1},
                         {0.5, 1},
                         {1, 1},
                         {1.01, 2},
                         {100, 10},
                         {1e6, 1000},
                         {1e12, 1000},
                         {std::numeric_limits<double>::quiet_NaN(), 1000},
                         {std::numeric_limits<double>::infinity(), 1000}};
  for (const auto& f : faelle)
    EXPECT_EQ(Abflacher::Teile(f.v), f.n) << f.v;
}

TEST(Abflacher, FigurenUndAbgelehntes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    const char* name;
    std::shared_ptr<PathGeometry> g;
    bool ergebnis;
    std::size_t punkte, konturen;
  };
  const Fall faelle[] = {
      {"nur MoveTo", PathBuilder().MoveTo(1, 1).Build(FillRule::Nonzero), false, 0, 0},
      {"MoveTo ohne Strecke zwischen Figuren",
       PathBuilder().MoveTo(1, 1).MoveTo(5, 5).LineTo(6, 6).MoveTo(9, 9).Build(FillRule::Nonzero), true, 2,
       1},
      {"Dreieck geschlossen",
       PathBuilder().MoveTo(0, 0).LineTo(4, 0).LineTo(0, 4).Close().Build(FillRule::Nonzero), true, 3, 1},
      {"NaN", PathBuilder().MoveTo(0, 0).LineTo(nan, 0).LineTo(0, 4).Build(FillRule::Nonzero), false, 0, 0},
  };
  for (const auto& f : faelle) {
    Konturen k;
    k.Punkt(1, 1);  // wird geleert
    EXPECT_EQ(Abflacher::Flache(*f.g, Matrix::Identity(), k), f.ergebnis) << f.name;
    EXPECT_EQ(k.Punktzahl(), f.punkte) << f.name;
    EXPECT_EQ(k.Liste().size(), f.konturen) << f.name;
  }
  Konturen k;
  Abflacher::Flache(
      *PathBuilder().MoveTo(0, 0).LineTo(4, 0).Close().MoveTo(5, 5).LineTo(7, 7).Build(FillRule::Nonzero),
      Matrix::Identity(), k);
  ASSERT_EQ(k.Liste().size(), 2u);
  EXPECT_TRUE(k.Liste()[0].Geschlossen);
  EXPECT_FALSE(k.Liste()[1].Geschlossen);
}

TEST(Abflacher, KreisSehnenInnerhalbEinesZehntelPixels) {
  for (double r : {0.5, 3.0, 40.0, 900.0}) {
    const auto g = PathGeometry::Ellipse(0, 0, r, r);
    for (const Matrix& m : {Matrix::Identity(), Matrix::CreateScale(2, 2)}) {
      Konturen k;
      ASSERT_TRUE(Abflacher::Flache(*g, m, k));
      const double radius = r * m.M11;
      const auto& kontur = k.Liste().at(0);
      for (int i = 0; i < kontur.Anzahl; ++i) {
        // The modulo joins the last point to the first, so the closing chord is measured as well.
        const int a = kontur.Start + i, b = kontur.Start + (i + 1) % kontur.Anzahl;
        // Die kubischen Viertelkreise selbst weichen um bis zu 0,03 % ab.
        EXPECT_NEAR(std::hypot(k.Xs()[a], k.Ys()[a]), radius, 0.001 + radius * 3e-4);
        // Die Mitte der Sehne liegt am weitesten von der Kurve.
        const double mx = (k.Xs()[a] + k.Xs()[b]) / 2.0, my = (k.Ys()[a] + k.Ys()[b]) / 2.0;
        EXPECT_LE(radius - std::hypot(mx, my), 0.1 + radius * 3e-4) << r;
      }
    }
  }
}

TEST(Abflacher, FerneKontrollpunkteWerdenBegrenzt) {
  const auto g = PathBuilder().MoveTo(0, 0).CubicTo(1e12, 1e12, -1e12, 1e12, 10, 0).Build(FillRule::Nonzero);
  Konturen k;
  ASSERT_TRUE(Abflacher::Flache(*g, Matrix::Identity(), k));
  // The start point plus the 1000 pieces a single curve may have at most.
  EXPECT_EQ(k.Punktzahl(), 1001u);
  for (std::size_t i = 0; i < k.Punktzahl(); ++i) {
    EXPECT_LE(std::fabs(k.Xs()[i]), 1e7f);
    EXPECT_LE(std::fabs(k.Ys()[i]), 1e7f);
  }
  // Limiting the far control points must not move the end of the curve.
  EXPECT_FLOAT_EQ(k.Xs()[1000], 10);
}

TEST(Abflacher, ZuVielePunkteWerdenAbgelehnt) {
  PathBuilder b;
  b.MoveTo(0, 0);
  for (int i = 0; i < 1000; ++i)
    b.CubicTo(1e9, 0, -1e9, 0, 0, 0);  // je 1000 Punkte: genau 1000001
  Konturen k;
  EXPECT_FALSE(Abflacher::Flache(*b.Build(FillRule::Nonzero), Matrix::Identity(), k));
  EXPECT_EQ(k.Punktzahl(), 0u);
  PathBuilder c;
  c.MoveTo(0, 0);
  for (int i = 0; i < 999; ++i)
    c.CubicTo(1e9, 0, -1e9, 0, 0, 0);
  // 1 + 999 * 1000 = 999001 points still pass. The same k is used again after the refusal, so a
  // failed call must not spoil the next one.
  EXPECT_TRUE(Abflacher::Flache(*c.Build(FillRule::Nonzero), Matrix::Identity(), k));
  EXPECT_EQ(k.Punktzahl(), 999001u);
}

}  // namespace
}  // namespace velmor::graphics
