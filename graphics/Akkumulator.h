#pragma once

// Genaue Flächendeckung statt Abtastung: Kanten addieren ihren vorzeichenbehafteten Flächenanteil in
// ein Zellenraster, eine laufende Summe je Zeile ergibt daraus die Deckung jedes Pixels. Jede Zeile
// hat zwei Zellen mehr als Pixel, damit Beiträge am rechten Rand in ihrer Zeile bleiben, ohne
// mitgezählt zu werden. Koordinaten zählen ab der linken oberen Ecke des Bands, ein Pixel je Einheit.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/PathGeometry.h"

namespace velmor::graphics {

class Akkumulator {
 public:
  static constexpr std::size_t kAnfangsZellen = 1024;
  static constexpr double kMaxX = 1000000000;

  explicit Akkumulator(std::size_t zellen = kAnfangsZellen) : zellen_(zellen) {}

  void Beginne(std::int32_t breite, std::int32_t zeilen);
  void Kante(double x0, double y0, double x1, double y1);
  // Schreibt die Deckung der breite Pixel der Zeile, je in [0, 1], in die ersten Elemente von aus.
  void Deckung(std::int32_t zeile, FillRule regel, float* aus, std::size_t anzahl) const;

  // Die Zellen einer Zeile, für Aufrufer, die die laufende Summe selbst mit ihrer Arbeit verbinden.
  const float* Zellen(std::int32_t zeile) const noexcept {
    return zellen_.data() + std::size_t(zeile) * schritt_;
  }
  std::int32_t Breite() const noexcept { return w_; }
  std::int32_t Zeilen() const noexcept { return h_; }
  std::size_t Zellenzahl() const noexcept { return zellen_.size(); }

 private:
  void Waagerecht(double x0, double y0, double x1, double y1);
  void Linie(float x0, float y0, float x1, float y1);

  std::vector<float> zellen_;
  std::int32_t w_ = 0, h_ = 0;
  std::size_t schritt_ = 2;
};

}  // namespace velmor::graphics
