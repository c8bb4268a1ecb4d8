#pragma once

// Ein Gitter über den Dreiecken eines Netzverlaufs, damit ein Pixel nur die Dreiecke seiner Zelle
// prüft statt aller. Spätere Dreiecke liegen oben und werden zuerst gefragt.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "graphics/Brush.h"

namespace velmor::graphics {

class Gitterindex {
 public:
  static constexpr int kMaxGitter = 64;

  explicit Gitterindex(std::span<const MeshTriangle> dreiecke);
  static std::shared_ptr<const Gitterindex> Fuer(const std::shared_ptr<const MeshGradientBrush>& pinsel);

  // Gouraud-Farbe (gerade, nicht vormultipliziert) am Punkt; falsch ausserhalb aller Dreiecke.
  bool Farbe(double x, double y, Color& aus) const noexcept;
  int Groesse() const noexcept { return n_; }
  std::span<const std::int32_t> Zelle(int cx, int cy) const noexcept;

 private:
  std::vector<MeshTriangle> dreiecke_;
  std::vector<double> flaeche2_;
  double minX_ = 0, minY_ = 0, zw_ = 1, zh_ = 1;
  int n_ = 0;
  // Die Dreiecke aller Zellen hintereinander, zeilenweise; anfang_ hat n² + 1 Einträge.
  std::vector<std::int32_t> anfang_, indizes_;
};

}  // namespace velmor::graphics
