/*
 * Compares points, sizes and rectangles field by field, tests and merges rectangles through their
 * edges, and renders all three as text.
 */
#include "graphics/Rect.h"

#include <algorithm>

#include "graphics/Zahltext.h"

namespace velmor::graphics {

bool operator==(const Point& a, const Point& b) noexcept {
  return GleichOderNaN(a.X, b.X) && GleichOderNaN(a.Y, b.Y);
}

bool operator==(const Size& a, const Size& b) noexcept {
  return GleichOderNaN(a.Width, b.Width) && GleichOderNaN(a.Height, b.Height);
}

// Compares the stored fields, not the covered area, so two empty rectangles of different size are
// unequal.
bool operator==(const Rect& a, const Rect& b) noexcept {
  return GleichOderNaN(a.X, b.X) && GleichOderNaN(a.Y, b.Y) && GleichOderNaN(a.Width, b.Width) &&
         GleichOderNaN(a.Height, b.Height);
}

// With X = 10 and Width = 5, x = 10 is inside and 15 is not; a negative Width leaves no x that
// meets both bounds.
bool Rect::Contains(double x, double y) const noexcept {
  // So geschrieben, dass jede NaN-Koordinate oder -Grösse falsch ergibt.
  return X <= x && x < X + Width && Y <= y && y < Y + Height;
}

Rect Rect::Union(const Rect& anderes) const noexcept {
  // If both are empty, the result is anderes with its position and size unchanged.
  if (IsEmpty())
    return anderes;
  if (anderes.IsEmpty())
    return *this;
  const double links = std::min(Left(), anderes.Left());
  const double oben = std::min(Top(), anderes.Top());
  const double rechts = std::max(Right(), anderes.Right());
  const double unten = std::max(Bottom(), anderes.Bottom());
  // {0, 0, 10, 10} and {20, 5, 10, 10} give edges 0, 0, 30, 15 and so {0, 0, 30, 15}; since the
  // size is a difference, Right() can deviate from rechts by rounding.
  return Rect{links, oben, rechts - links, unten - oben};
}

std::string Druckform(const Point& w) {
  return "Point { X = " + Zahltext(w.X) + ", Y = " + Zahltext(w.Y) + " }";
}

std::string Druckform(const Size& w) {
  return "Size { Width = " + Zahltext(w.Width) + ", Height = " + Zahltext(w.Height) + " }";
}

std::string Druckform(const Rect& w) {
  return "Rect { X = " + Zahltext(w.X) + ", Y = " + Zahltext(w.Y) + ", Width = " + Zahltext(w.Width) +
         ", Height = " + Zahltext(w.Height) + ", Left = " + Zahltext(w.Left()) +
         ", Top = " + Zahltext(w.Top()) + ", Right = " + Zahltext(w.Right()) +
         ", Bottom = " + Zahltext(w.Bottom()) + ", IsEmpty = " + Wahrheitstext(w.IsEmpty()) + " }";
}

}  // namespace velmor::graphics
