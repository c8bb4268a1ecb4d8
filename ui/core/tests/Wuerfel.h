#pragma once

// Zufallszahlen für Vergleichstests über zufällige Bäume, mit festem Startwert wiederholbar.

#include <cmath>
#include <random>

#include "graphics/Matrix.h"

namespace velmor::ui::test {

class Wuerfel {
 public:
  explicit Wuerfel(unsigned saat) : gen_(saat) {}
  int Ganz(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }
  double Zahl(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen_); }
  // Keine, eine Verschiebung, eine Streckung oder eine Drehung bis 0,6 im Bogenmass mit Verschiebung.
  graphics::Matrix Transformation() {
    switch (Ganz(4)) {
      case 0:
        return graphics::Matrix::Identity();
      case 1:
        return graphics::Matrix::CreateTranslation(Zahl(-10, 10), Zahl(-10, 10));
      case 2:
        return graphics::Matrix{Zahl(0.5, 1.5), 0, 0, Zahl(0.5, 1.5), Zahl(-5, 5), 0};
      default: {
        const double w = Zahl(-0.6, 0.6);
        return graphics::Matrix{std::cos(w), std::sin(w), -std::sin(w),
                                std::cos(w), Zahl(-5, 5), Zahl(-5, 5)};
      }
    }
  }

 protected:
  std::mt19937 gen_;
};

}  // namespace velmor::ui::test
