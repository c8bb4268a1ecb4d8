/*
 * Builds, combines, inverts, compares and prints 2D affine matrices. Points are row vectors: x' =
 * x M11 + y M21 + OffsetX, and y' likewise with the second column.
 */
#include "graphics/Matrix.h"

#include <cmath>

#include "graphics/Zahltext.h"

namespace velmor::graphics {

namespace {
constexpr double kPi = 3.141592653589793;
}

Matrix Matrix::CreateRotation(double grad) noexcept {
  const double a = grad * kPi / 180;
  const double c = std::cos(a), s = std::sin(a);
  return Matrix{c, s, -s, c, 0, 0};
}

// Compares exactly, so a rotation by 360 degrees does not count, as its sine is not quite 0.
bool Matrix::IsIdentity() const noexcept {
  return M11 == 1 && M12 == 0 && M21 == 0 && M22 == 1 && OffsetX == 0 && OffsetY == 0;
}

bool Matrix::TryInvert(Matrix& inverse) const noexcept {
  const double d = Determinant();
  if (d == 0 || !std::isfinite(d)) {
    inverse = Identity();
    return false;
  }
  const double k = 1 / d;
  // The right side is complete before the assignment, so inverse may be the matrix itself. Scales
  // 2 and 4 with OffsetX 6 give 0.5, 0.25 and OffsetX −3.
  inverse = Matrix{M22 * k,
                   -M12 * k,
                   -M21 * k,
                   M11 * k,
                   (M21 * OffsetY - M22 * OffsetX) * k,
                   (M12 * OffsetX - M11 * OffsetY) * k};
  return true;
}

// Applies a first, then b. Moving by 1 and then doubling gives OffsetX 2; the other order gives 1.
Matrix operator*(const Matrix& a, const Matrix& b) noexcept {
  return Matrix{a.M11 * b.M11 + a.M12 * b.M21,
                a.M11 * b.M12 + a.M12 * b.M22,
                a.M21 * b.M11 + a.M22 * b.M21,
                a.M21 * b.M12 + a.M22 * b.M22,
                a.OffsetX * b.M11 + a.OffsetY * b.M21 + b.OffsetX,
                a.OffsetX * b.M12 + a.OffsetY * b.M22 + b.OffsetY};
}

bool operator==(const Matrix& a, const Matrix& b) noexcept {
  return GleichOderNaN(a.M11, b.M11) && GleichOderNaN(a.M12, b.M12) && GleichOderNaN(a.M21, b.M21) &&
         GleichOderNaN(a.M22, b.M22) && GleichOderNaN(a.OffsetX, b.OffsetX) &&
         GleichOderNaN(a.OffsetY, b.OffsetY);
}

std::string Druckform(const Matrix& w) {
  return "Matrix { M11 = " + Zahltext(w.M11) + ", M12 = " + Zahltext(w.M12) + ", M21 = " + Zahltext(w.M21) +
         ", M22 = " + Zahltext(w.M22) + ", OffsetX = " + Zahltext(w.OffsetX) +
         ", OffsetY = " + Zahltext(w.OffsetY) + ", IsIdentity = " + Wahrheitstext(w.IsIdentity()) +
         ", Determinant = " + Zahltext(w.Determinant()) + " }";
}

}  // namespace velmor::graphics
