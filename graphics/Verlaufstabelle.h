#pragma once

// 1024 Farben eines Verlaufs, damit ein Pixel eine Division und einen Index kostet statt einer
// Suche in den Stopps. Eine Tabelle gibt es nur, wenn sie so genau ist wie 8-Bit-Farbe: kein Kanal
// ändert sich von Eintrag zu Eintrag um mehr als eine Stufe; harte Kanten bleiben ohne Tabelle.
// Neben jeder Farbe steht ihre vormultiplizierte Form in float, damit ein Pixel nicht dividiert.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/Color.h"

namespace velmor::graphics {

// Eine Farbe als vormultiplizierte Kanäle r, g, b, a in [0, 1]: die eine Rechnung dafür.
inline void Vormultipliziere(graphics::Color c, float* aus) noexcept {
  const float a = float(c.A) / 255;
  aus[0] = float(c.R) / 255 * a, aus[1] = float(c.G) / 255 * a, aus[2] = float(c.B) / 255 * a, aus[3] = a;
}

class Verlaufstabelle {
 public:
  static constexpr int kEintraege = 1024;

  explicit Verlaufstabelle(const GradientBrush& pinsel);
  static std::shared_ptr<const Verlaufstabelle> Fuer(const std::shared_ptr<const GradientBrush>& pinsel);
  static bool Genau(std::span<const GradientStop> stopps, double schritt) noexcept;

  bool HatTabelle() const noexcept { return !farben_.empty(); }
  graphics::Color Farbe(double t) const noexcept;
  int Index(double t) const noexcept {
    const double v = (t - o_) * skala_ + 0.5;
    if (!(v > 0))
      return 0;
    return v >= kEintraege - 1 ? kEintraege - 1 : int(v);
  }
  // Vormultipliziere(Farbe(t)), schon gerechnet: vier floats.
  const float* Vormultipliziert(double t) const noexcept {
    return vormultipliziert_[std::size_t(Index(t))].data();
  }
  // Dazu das Pixelwort jedes Eintrags (pixel::Wort).
  const std::array<float, 4>& Eintrag(int i, std::uint32_t& wort) const noexcept {
    wort = worte_[std::size_t(i)];
    return vormultipliziert_[std::size_t(i)];
  }

 private:
  double o_ = 0, skala_ = 0;
  std::vector<graphics::Color> farben_;
  std::vector<std::array<float, 4>> vormultipliziert_;
  std::vector<std::uint32_t> worte_;
};

}  // namespace velmor::graphics
