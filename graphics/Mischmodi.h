#pragma once

// Die sechzehn Mischmodi für Ebenen, die nicht normal verschmolzen werden, mit den Formeln aus
// „Compositing and Blending Level 1“ des W3C in float: die Mischfunktion B(Cb, Cs) auf geraden
// Farben und der allgemeine Verschmelzungsschritt auf vormultiplizierten.

#include <cstdint>

#include "graphics/DrawingCommand.h"

namespace velmor::graphics {

class Mischmodi {
 public:
  struct Farbe {
    float r, g, b;
  };

  // Mischt die vormultiplizierte Quelle (r, g, b, a in [0, 1]) in das Pixelwort ziel.
  static void Mische(std::uint32_t& ziel, BlendMode modus, float r, float g, float b, float a) noexcept;
  static Farbe Mischfarbe(BlendMode modus, Farbe cb, Farbe cs) noexcept;
  static float Kanal(BlendMode modus, float cb, float cs) noexcept;
  static float HardLight(float cb, float cs) noexcept;
  static float SoftLight(float cb, float cs) noexcept;
  static float Lum(Farbe c) noexcept { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
  static float Sat(Farbe c) noexcept;
  static Farbe SetSat(Farbe c, float s) noexcept;
  static Farbe SetLum(Farbe c, float l) noexcept;
  static Farbe ClipColor(Farbe c) noexcept;
  static std::uint32_t Byte(float v) noexcept;
};

}  // namespace velmor::graphics
