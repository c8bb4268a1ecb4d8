#pragma once

// Die Verläufe eines SVG-Dokuments: ein linearGradient oder radialGradient mit seiner Kette von
// href-Verweisen (höchstens 32, Zyklen enden still) wird zu einer Beschreibung aufgelöst, aus der
// ein Achsen- oder Kreisverlauf der Seitenszene entsteht. Der Verlauf setzt seine Endfarben stets
// fort; reflect und repeat wiederholen die Stopps über höchstens 64 Perioden, sonst bleibt es beim
// Fortsetzen und der Aufrufer erfährt es.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/SvgMatrix.h"
#include "documents/SvgPaint.h"
#include "documents/SvgShapes.h"
#include "documents/Verlauf.h"

namespace velmor::documents {

class SvgElement;

struct SvgGradientStop {
  double Offset = 0;
  double Red = 0, Green = 0, Blue = 0;
  double Opacity = 1;
  bool operator==(const SvgGradientStop& b) const noexcept;
};
std::string Druckform(const SvgGradientStop& wert);
std::ostream& operator<<(std::ostream& aus, const SvgGradientStop& wert);

enum class SvgSpreadMethod : std::uint8_t { Pad = 0, Reflect = 1, Repeat = 2 };

struct SvgGradient {
  bool IsRadial = false;
  std::vector<SvgGradientStop> Stops;
  bool ObjectBoundingBox = true;
  SvgMatrix Transform;
  SvgSpreadMethod Spread = SvgSpreadMethod::Pad;
  std::optional<std::string> X1, Y1, X2, Y2, Cx, Cy, R, Fx, Fy;

  bool HasTransparentStop() const noexcept;
  std::optional<SvgPaint> SingleStopColor() const;

  using Suche = std::function<const SvgElement*(std::string_view id)>;
  static bool IsGradient(const SvgElement& element) noexcept;
  // Fehler der Transformation laufen durch.
  static SvgGradient Resolve(const SvgElement& element, const Suche& lookup);
  // Nichts, wenn der Verlauf nichts malt oder eine seiner Zahlen nicht endlich wäre. Längenfehler
  // laufen durch. approximated wird wahr, wenn reflect oder repeat zum Fortsetzen zurückfiel.
  static std::shared_ptr<const Verlauf> BuildShading(const SvgGradient& gradient,
                                                     const std::optional<SvgRechteck>& box,
                                                     bool& approximated, double viewportWidth,
                                                     double viewportHeight);

  static std::vector<SvgGradientStop> ReadStops(const SvgElement& element);
  static std::vector<std::pair<std::string, std::string>> StyleDeclarations(const SvgElement& element);
  static SvgPaint Color(std::optional<std::string_view> value, const SvgElement& stop);
  static double Number(std::optional<std::string_view> text, double fallback);
  // Die Stopps über periods Perioden, die Periode first ungespiegelt.
  static std::vector<SvgGradientStop> TileStops(const std::vector<SvgGradientStop>& stops, int periods,
                                                int first, SvgSpreadMethod spread);
};

}  // namespace velmor::documents
