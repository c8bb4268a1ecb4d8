/*
 * Pins down the row-vector algebra of Matrix: product order, sense of rotation, inversion,
 * equality and text form. Products are judged by where Transform sends a point, and an inverse by
 * whether matrix times inverse brings a point back.
 */
#include "graphics/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmor::graphics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();

TEST(Matrix, ReihenfolgeErstADannB) {
  const auto schieben = Matrix::CreateTranslation(10, 0);
  const auto strecken = Matrix::CreateScale(2, 2);
  // The left factor acts first: (0, 0) moves to (10, 0) and is then doubled to (20, 0). Swapped,
  // scaling leaves the origin where it is and the shift alone remains.
  EXPECT_EQ((schieben * strecken).Transform(0, 0), (Point{20, 0}));
  EXPECT_EQ((strecken * schieben).Transform(0, 0), (Point{10, 0}));
  EXPECT_EQ((schieben * strecken), (Matrix{2, 0, 0, 2, 20, 0}));

  const auto p = Matrix::CreateRotation(90).Transform(1, 0);
  // The cosine of a rounded π/2 is about 6e-17, not 0, so X needs a tolerance; the sine rounds to
  // exactly 1.
  EXPECT_NEAR(p.X, 0, 1e-15);
  EXPECT_EQ(p.Y, 1);
  // Im Uhrzeigersinn auf dem Bildschirm: die y-Achse zeigt danach nach links.
  const auto q = Matrix::CreateRotation(90).Transform(0, 1);
  EXPECT_EQ(q.X, -1);
  EXPECT_EQ(Matrix::CreateRotation(30),
            (Matrix{std::cos(30 * 3.141592653589793 / 180), std::sin(30 * 3.141592653589793 / 180),
                    -std::sin(30 * 3.141592653589793 / 180), std::cos(30 * 3.141592653589793 / 180), 0, 0}));
  // Zeilenvektor: x wird mit M11 und M12, y mit M21 und M22 verrechnet.
  EXPECT_EQ((Matrix{1, 2, 3, 4, 5, 6}.Transform(10, 100)), (Point{10 + 300 + 5, 20 + 400 + 6}));
}

TEST(Matrix, TryInvert) {
  struct Fall {
    Matrix m;
    bool gelingt;
  };
  // The rows differ in their determinant: 2 · 0 - 0 · 0 = 0 fails, 1e200 · 1e200 overflows to
  // infinity and fails, NaN fails, 1 · 4 - 2 · 3 = -2 succeeds.
  const Fall faelle[] = {
      {{2, 0, 0, 0, 5, 5}, false},         {{}, false},
      {{1e200, 0, 0, 1e200, 0, 0}, false}, {{kNaN, 0, 0, 1, 0, 0}, false},
      {{2, 0, 0, 4, 10, 20}, true},        {{0, 1, -1, 0, 3, -7}, true},
      {{1, 2, 3, 4, 5, 6}, true},
  };
  for (const auto& f : faelle) {
    // Filled with nines, so the identity expected after a failure must have been written by
    // TryInvert itself.
    Matrix inverse{9, 9, 9, 9, 9, 9};
    ASSERT_EQ(f.m.TryInvert(inverse), f.gelingt) << f.m;
    if (!f.gelingt) {
      EXPECT_EQ(inverse, Matrix::Identity());
      continue;
    }
    const auto p = (f.m * inverse).Transform(3, 4);
    EXPECT_NEAR(p.X, 3, 1e-12) << f.m;
    EXPECT_NEAR(p.Y, 4, 1e-12) << f.m;
  }
  Matrix inverse;
  ASSERT_TRUE((Matrix{2, 0, 0, 4, 10, 20}.TryInvert(inverse)));
  // The inverse offset is the negated offset after scaling: -10 · 0.5 and -20 · 0.25 both give -5.
  EXPECT_EQ(inverse, (Matrix{0.5, 0, 0, 0.25, -5, -5}));
}

TEST(Matrix, IdentitaetGleichheitUndDruckform) {
  EXPECT_FALSE(Matrix{}.IsIdentity());
  EXPECT_TRUE(Matrix::Identity().IsIdentity());
  EXPECT_FALSE((Matrix{1, 0, 0, 1, kNaN, 0}.IsIdentity()));
  // Unlike == on doubles, matrix equality counts NaN as equal to NaN.
  EXPECT_EQ((Matrix{kNaN, 0, 0, 1, 0, 0}), (Matrix{kNaN, 0, 0, 1, 0, 0}));
  EXPECT_NE((Matrix{kNaN, 0, 0, 1, 0, 0}), (Matrix{1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(Druckform(Matrix::Identity()),
            "Matrix { M11 = 1, M12 = 0, M21 = 0, M22 = 1, OffsetX = 0, OffsetY = 0, IsIdentity = True, "
            "Determinant = 1 }");
  // The offsets do not enter the determinant: 0.5 · -2 = -1 despite NaN and ∞.
  EXPECT_EQ(Druckform(Matrix{0.5, 0, 0, -2, kNaN, kUnendlich}),
            "Matrix { M11 = 0.5, M12 = 0, M21 = 0, M22 = -2, OffsetX = NaN, OffsetY = ∞, IsIdentity = False, "
            "Determinant = -1 }");
}

}  // namespace
}  // namespace velmor::graphics
