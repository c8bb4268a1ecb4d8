#pragma once

// Die Lage t eines radialen Verlaufs mit Brennpunkt oder Ursprungskreis: der Kegel zwischen dem
// Ursprungskreis (Mitte im Brennpunkt, Radius r0) und dem Einheitskreis, in den die Umkehrung der
// Abbildung und die Radien jedes Gerätepixel legen. t ist die grössere Lösung der quadratischen
// Gleichung, deren Kreis das Pixel trifft und noch gilt (Radius nicht negativ, innerhalb der Enden
// ohne Auffüllen), sonst die kleinere, sonst keine (NaN).
//
// Lage ist die einfache Form je Pixel. Lagen rechnet eine Zeile mit SSE2 zwei und mit AVX vier
// Pixel zugleich, in denselben Schritten in derselben Reihenfolge und ohne verschmolzene
// Multiplikation und Addition: jede Spur gibt genau das double der einfachen Form.

#include <cstdint>

namespace velmor::graphics::kegel {

struct Kegel {
  // Gerät auf Pinsel: x' = x m11 + y m21 + ox, y' = x m12 + y m22 + oy.
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, ox = 0, oy = 0;
  double mx = 0, my = 0, rx = 1, ry = 1;  // Mitte und Radien der Ellipse
  double fx = 0, fy = 0, r0 = 0;          // Brennpunkt im Einheitskreis und Ursprungsradius
  bool extendStart = true, extendEnd = true;
};

enum class Weg : std::uint8_t { Sse2, Avx, Bester };

// Ob t gilt: Radius nicht negativ und innerhalb der Enden, die nicht aufgefüllt werden.
bool Gilt(const Kegel& k, double t) noexcept;
// t im Einheitskreis an (u, v).
double Position(const Kegel& k, double u, double v) noexcept;
// t an der Gerätestelle (x, y).
double Lage(const Kegel& k, double x, double y) noexcept;
// Lage(k, x0 + i + 0,5, y + 0,5) für i in [0, n) nach t; Bester nimmt AVX, wo der Prozessor es hat.
void Lagen(const Kegel& k, std::int32_t x0, std::int32_t y, std::int32_t n, double* t,
           Weg weg = Weg::Bester) noexcept;
bool HatAvx() noexcept;

}  // namespace velmor::graphics::kegel
