#pragma once

// 1024 Farben eines Verlaufs, damit ein Pixel eine Division und einen Index kostet statt einer
// Suche in den Stopps. Eine Tabelle gibt es nur, wenn sie so genau ist wie 8-Bit-Farbe: kein Kanal
// ändert sich von Eintrag zu Eintrag um mehr als eine Stufe; harte Kanten bleiben ohne Tabelle.

#include <memory>
#include <span>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/Color.h"

namespace velmor::graphics {

class Verlaufstabelle {
 public:
  static constexpr int kEintraege = 1024;

  explicit Verlaufstabelle(const GradientBrush& pinsel);
  static std::shared_ptr<const Verlaufstabelle> Fuer(const std::shared_ptr<const GradientBrush>& pinsel);
  static bool Genau(std::span<const GradientStop> stopps, double schritt) noexcept;

  bool HatTabelle() const noexcept { return !farben_.empty(); }
  graphics::Color Farbe(double t) const noexcept;
  int Index(double t) const noexcept;

 private:
  double o_ = 0, skala_ = 0;
  std::vector<graphics::Color> farben_;
};

}  // namespace velmor::graphics
