#pragma once

// Baut eine PathGeometry Schritt für Schritt. Jeder Schritt gibt den Bauer zurück; Build kopiert
// und lässt den Bauer weiterbauen. Koordinaten werden nicht geprüft.

#include <memory>
#include <vector>

#include "graphics/PathGeometry.h"

namespace velmor::graphics {

class PathBuilder {
 public:
  PathBuilder& MoveTo(double x, double y);
  PathBuilder& LineTo(double x, double y);
  PathBuilder& QuadraticTo(double cx, double cy, double x, double y);
  PathBuilder& CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  PathBuilder& Close();
  std::shared_ptr<PathGeometry> Build(FillRule fillRule) const;

  void PruefeOffen() const;
  bool FigurOffen() const noexcept { return offen_; }
  const std::vector<Point>& Punkte() const noexcept { return punkte_; }
  // Wie Build, gibt aber die Listen selbst ab statt sie zu kopieren; der Bauer ist danach leer.
  std::shared_ptr<PathGeometry> Uebergib(FillRule fillRule);
  // Leert den Bauer und behält den Platz seiner Listen, für einen Bauer, der viele kleine Pfade
  // nacheinander baut (die Umrisse einer Schrift).
  void Leere() noexcept;

 private:
  std::vector<PathVerb> verben_;
  std::vector<Point> punkte_;
  bool offen_ = false;
};

}  // namespace velmor::graphics
