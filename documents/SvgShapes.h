#pragma once

// Die sieben Grundformen als eine Geometrie: Pfadsegmente, oder für ein Rechteck ohne Rundung das
// Rechteck selbst. Kreise, Ellipsen und runde Ecken sind vier Viertelbögen mit
// k = 4/3 · (√2 − 1). Dazu der enge Begrenzungsrahmen mit den Extrempunkten der Kurven.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "documents/SvgElement.h"
#include "documents/SvgLimits.h"
#include "documents/SvgPathParser.h"

namespace velmor::documents {

struct SvgRechteck {
  double X = 0, Y = 0, Width = 0, Height = 0;
  bool operator==(const SvgRechteck&) const = default;
};

struct SvgShape {
  std::vector<SvgPathSegment> Segments;  // leer, wenn Rectangle gesetzt ist
  std::optional<SvgRechteck> Rectangle;
  bool Fillable = true;  // falsch nur für line
  bool operator==(const SvgShape&) const = default;
};

std::string Druckform(const SvgShape& wert);
std::ostream& operator<<(std::ostream& aus, const SvgShape& wert);

class SvgShapes {
 public:
  static constexpr double kKreis = 0.5522847498307936;

  // Nichts, wenn das Element keine Form ist oder seine Geometrie leer. Längen- und Pfadfehler
  // werfen FormatFehler.
  static std::optional<SvgShape> Build(const SvgElement& element, const SvgLimits& limits = {});
};

class SvgBoundingBox {
 public:
  static std::optional<SvgRechteck> Of(const SvgShape& form);
};

}  // namespace velmor::documents
