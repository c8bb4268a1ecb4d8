#pragma once

// Punkte, Grössen und Rechtecke in geräteunabhängigen Einheiten (1/96 Zoll), y nach unten. Ein
// Rechteck enthält seine linke und obere Kante, nicht die rechte und untere; eine negative oder
// NaN-Grösse ist erlaubt und macht es leer. Gleichheit: NaN gleicht NaN.

#include <ostream>
#include <string>

namespace velmor::graphics {

struct Point {
  double X = 0;
  double Y = 0;

  friend bool operator==(const Point& a, const Point& b) noexcept;
};

struct Size {
  double Width = 0;
  double Height = 0;

  friend bool operator==(const Size& a, const Size& b) noexcept;
};

struct Rect {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;

  double Left() const noexcept { return X; }
  double Top() const noexcept { return Y; }
  double Right() const noexcept { return X + Width; }
  double Bottom() const noexcept { return Y + Height; }
  // Leer, ausser Breite und Höhe sind beide grösser als 0.
  bool IsEmpty() const noexcept { return !(Width > 0 && Height > 0); }
  bool Contains(double x, double y) const noexcept;
  // Das kleinste Rechteck um beide; leere Rechtecke zählen nicht.
  Rect Union(const Rect& anderes) const noexcept;

  friend bool operator==(const Rect& a, const Rect& b) noexcept;
};

std::string Druckform(const Point& wert);
std::string Druckform(const Size& wert);
std::string Druckform(const Rect& wert);
inline std::ostream& operator<<(std::ostream& aus, const Point& w) {
  return aus << Druckform(w);
}
inline std::ostream& operator<<(std::ostream& aus, const Size& w) {
  return aus << Druckform(w);
}
inline std::ostream& operator<<(std::ostream& aus, const Rect& w) {
  return aus << Druckform(w);
}

}  // namespace velmor::graphics
