#pragma once

// Matrizen der SVG-Werte in der Schreibweise matrix(a, b, c, d, e, f): (x, y) wird
// (A·x + C·y + E, B·x + D·y + F). Concat(m, n) wendet erst n, dann m an. Dazu die
// Transformationslisten, deren rechte Funktion zuerst wirkt.

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace velmor::documents {

struct SvgMatrix {
  double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

  bool IsFinite() const noexcept;
  bool operator==(const SvgMatrix&) const = default;

  static constexpr SvgMatrix Identity() noexcept { return {}; }
  static SvgMatrix Translate(double tx, double ty) noexcept { return {1, 0, 0, 1, tx, ty}; }
  static SvgMatrix Scale(double sx, double sy) noexcept { return {sx, 0, 0, sy, 0, 0}; }
  static SvgMatrix Rotate(double grad) noexcept;
  static SvgMatrix SkewX(double grad) noexcept;
  static SvgMatrix SkewY(double grad) noexcept;
  static SvgMatrix Concat(const SvgMatrix& m, const SvgMatrix& n) noexcept;
  static std::pair<double, double> Apply(const SvgMatrix& m, double x, double y) noexcept;
  // Falsch und die Einheitsmatrix, wenn die Determinante nicht endlich oder kleiner als 1e-12 ist.
  static bool TryInvert(const SvgMatrix& m, SvgMatrix& inverse) noexcept;
};

std::string Druckform(const SvgMatrix& wert);
std::ostream& operator<<(std::ostream& aus, const SvgMatrix& wert);

class SvgTransformParser {
 public:
  // Die Einheitsmatrix für leeren Text. Wirft FormatFehler "SVG: 'transform=…".
  static SvgMatrix Parse(std::string_view text);
};

}  // namespace velmor::documents
