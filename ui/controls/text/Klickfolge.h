#pragma once

// Zählt die Drücke einer Klickfolge: ein Druck höchstens 500 ms nach dem vorigen und höchstens
// 4 Einheiten von ihm entfernt (in beiden Richtungen) setzt die Folge fort, bis drei (Wort, dann
// alles oder die Zeile); sonst beginnt eine neue. Eine Zeit vor der vorigen beginnt immer neu.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/Rect.h"

namespace velmor::ui {

class Klickfolge {
 public:
  static constexpr std::int64_t kZeit = 500;
  static constexpr double kAbstand = 4;

  // Nimmt einen Druck (Zeit in ms, Ort in Fensterkoordinaten) und gibt seine Zahl in der Folge, 1 bis 3.
  int Druck(std::int64_t zeit, graphics::Point ort) noexcept {
    const bool weiter = hat_ && zeit >= zeit_ && zeit - zeit_ <= kZeit &&
                        std::abs(ort.X - ort_.X) <= kAbstand && std::abs(ort.Y - ort_.Y) <= kAbstand;
    zahl_ = weiter ? std::min(3, zahl_ + 1) : 1;
    zeit_ = zeit;
    ort_ = ort;
    hat_ = true;
    return zahl_;
  }

 private:
  std::int64_t zeit_ = 0;
  graphics::Point ort_;
  int zahl_ = 0;
  bool hat_ = false;
};

}  // namespace velmor::ui
