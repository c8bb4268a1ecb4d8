#pragma once

// Die Standardpalette der Farbansicht (sechs Reihen zu zehn Farbtönen, dann zehn Grautöne von Weiss
// bis Schwarz) und die gesprochene Beschreibung einer Palettenfarbe.

#include <string>
#include <vector>

#include "graphics/Color.h"

namespace velmor::ui {

class Farbpalette {
 public:
  Farbpalette() = delete;

  static constexpr int kAnzahl = 70;

  // Eine neue Liste der 70 Standardfarben.
  static std::vector<graphics::Color> Standard();
  // Name, ", " und Hex-Text; mit Deckkraft genau dann, wenn das Alphabyte nicht 255 ist. Der Name in
  // der Sprache der Steuerelementtexte.
  static std::string Beschreibung(graphics::Color farbe);
};

}  // namespace velmor::ui
