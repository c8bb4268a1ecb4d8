#pragma once

// Was die Farbsteuerelemente rechnen, ohne selbst Steuerelemente zu sein: einzelne Kanäle lesen und
// setzen (Farbton, Sättigung, Helligkeit, Deckkraft, Rot, Grün, Blau) in den Einheiten, die Regler
// und Zahlenfelder zeigen, Farbton und Sättigung grauer und schwarzer Farben behalten, Farben als
// Hex-Text. Nur auf dem UI-Thread.

#include <cstdint>
#include <span>
#include <utility>

#include "graphics/Color.h"

namespace velmor::ui {

enum class ColorComponent : std::uint8_t {
  Hue = 0,
  Saturation = 1,
  Value = 2,
  Alpha = 3,
  Red = 4,
  Green = 5,
  Blue = 6
};

class Farbrechnung {
 public:
  Farbrechnung() = delete;

  // Kleinster und grösster Wert eines Kanals: Farbton 0 bis 359 Grad, Sättigung und Helligkeit 0 bis
  // 100 Prozent, die Bytes 0 bis 255.
  static std::pair<double, double> Bereich(ColorComponent kanal) noexcept;
  // Der Farbton kommt ungerundet aus hsv, Sättigung und Helligkeit in Prozent, die Bytes aus farbe.
  static double Lies(graphics::Color farbe, ColorComponent kanal, const graphics::HsvColor& hsv) noexcept;
  // Farbe und HSV-Form, nachdem ein Kanal auf wert gesetzt wurde.
  static std::pair<graphics::Color, graphics::HsvColor> Setze(graphics::Color farbe, ColorComponent kanal,
                                                              const graphics::HsvColor& hsv,
                                                              double wert) noexcept;
  // Die HSV-Form von farbe, die Farbton und Sättigung übernimmt, wo die Farbe selbst keine hat.
  static graphics::HsvColor Mitgenommen(graphics::Color farbe, double farbton, double saettigung) noexcept;
  // "#AARRGGBB" (9 Zeichen) oder "#RRGGBB" (7); 0 und nichts geschrieben, wenn der Puffer kürzer ist.
  static int Hex(graphics::Color farbe, std::span<char> puffer, bool mitAlpha) noexcept;
  // Zwei grosse Hex-Ziffern an position, die danach zwei weiter steht.
  static void Byte(std::uint8_t wert, std::span<char> puffer, int& position) noexcept;
};

}  // namespace velmor::ui
