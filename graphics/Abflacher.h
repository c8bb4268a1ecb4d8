#pragma once

// Macht aus einer Geometrie und einer Matrix Strecken in Gerätepixeln. Kurven werden so fein
// geteilt, dass keine Sehne mehr als 0,1 Pixel von ihrer Kurve abweicht; weit entfernte Punkte
// werden auf ±10000000 begrenzt statt abgelehnt, damit riesige Formen nur begrenzte Arbeit kosten.

#include <cstddef>

#include "graphics/Konturen.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"

namespace velmor::graphics {

class Abflacher {
 public:
  static constexpr std::size_t kMaxPunkte = 1000000;
  static constexpr double kMaxKoordinate = 10000000;
  static constexpr int kMaxTeile = 1000;

  // Falsch, wenn nichts zu füllen bleibt oder die Geometrie abgelehnt wird (NaN, zu viele Punkte);
  // die Konturen sind dann leer.
  static bool Flache(const PathGeometry& geometrie, const Matrix& matrix, Konturen& konturen);

  // Sehnen für eine Kurve mit dem Krümmungsmass v.
  static int Teile(double v) noexcept;
  static void Fuege(Konturen& k, double x, double y);
  static void Quadratisch(Konturen& k, Point p0, Point p1, Point p2);
  static void Kubisch(Konturen& k, Point p0, Point p1, Point p2, Point p3);
};

}  // namespace velmor::graphics
