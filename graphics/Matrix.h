#pragma once

// Affine 2-D-Abbildung. Matrizen wirken auf Zeilenvektoren: ein Punkt wird als [x y 1] × M
// abgebildet, und A × B heisst: erst A, dann B. Der Vorgabewert ist die Nullmatrix, nicht die
// Einheit; Gleichheit komponentenweise mit NaN gleich NaN.

#include <ostream>
#include <string>

#include "graphics/Rect.h"

namespace velmor::graphics {

struct Matrix {
  double M11 = 0;
  double M12 = 0;
  double M21 = 0;
  double M22 = 0;
  double OffsetX = 0;
  double OffsetY = 0;

  static constexpr Matrix Identity() noexcept { return Matrix{1, 0, 0, 1, 0, 0}; }
  static constexpr Matrix CreateTranslation(double dx, double dy) noexcept {
    return Matrix{1, 0, 0, 1, dx, dy};
  }
  static constexpr Matrix CreateScale(double sx, double sy) noexcept { return Matrix{sx, 0, 0, sy, 0, 0}; }
  // Positive Winkel drehen die x-Achse zur y-Achse hin, auf dem Bildschirm also im Uhrzeigersinn.
  static Matrix CreateRotation(double grad) noexcept;

  bool IsIdentity() const noexcept;
  double Determinant() const noexcept { return M11 * M22 - M12 * M21; }
  Point Transform(double x, double y) const noexcept {
    return Point{x * M11 + y * M21 + OffsetX, x * M12 + y * M22 + OffsetY};
  }
  Point Transform(Point p) const noexcept { return Transform(p.X, p.Y); }
  // Bei falsch (Determinante 0, NaN oder unendlich) ist inverse die Einheit.
  bool TryInvert(Matrix& inverse) const noexcept;

  friend Matrix operator*(const Matrix& a, const Matrix& b) noexcept;
  friend bool operator==(const Matrix& a, const Matrix& b) noexcept;
};

std::string Druckform(const Matrix& wert);
inline std::ostream& operator<<(std::ostream& aus, const Matrix& w) {
  return aus << Druckform(w);
}

}  // namespace velmor::graphics
