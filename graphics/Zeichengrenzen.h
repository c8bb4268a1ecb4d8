#pragma once

// Was eine Zeichnung höchstens bemalen kann, in ihren eigenen Koordinaten: nie enger als die
// Pixel, die der Rasterisierer setzt, oft weiter. Wer ein Rechteck neu malt, überspringt damit
// Teile, die es sicher nicht treffen; was sich nicht begrenzen lässt, ist unbegrenzt und wird nie
// übersprungen.
//
// Striche zieht der Rasterisierer im Gerät mit der Dicke mal √|det| der ganzen Abbildung, nicht
// mit der lokal verzerrten Dicke. Deshalb trägt ein Eintrag neben dem Kern (den Kontrollpunkten)
// einen Rand, der erst nach der Abbildung um den Kern gelegt wird und mit √|det| jeder Abbildung
// wächst, und daneben einen Deckel (die Schnittmenge der Beschneidungen), der den Rand begrenzt.

#include <cstdint>

#include "graphics/Matrix.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rect.h"

namespace velmor::graphics {

class DrawingList;
struct DrawingCommand;
class GlyphRun;
class Pen;

struct Zeichengrenzen {
  // So viele Gerätepixel darf Gemaltes neben seinen Grenzen liegen: Glyphenmasken stehen auf
  // Viertel- und ganzen Pixeln, Kanten werden in float gerechnet.
  static constexpr double kPixelrand = 4;

  // Achsenparallel, auch mit Breite oder Höhe 0 (eine senkrechte Linie hat einen Strich).
  struct Kasten {
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    static Kasten Aus(const Rect& r) noexcept { return {r.X, r.Y, r.X + r.Width, r.Y + r.Height}; }
    Kasten Abgebildet(const Matrix& m) const noexcept;
    bool Endlich() const noexcept;
    friend bool operator==(const Kasten&, const Kasten&) noexcept = default;
  };

  bool Leer = true;
  bool Unbegrenzt = false;
  Kasten Kern;
  double Rand = 0;
  bool Gedeckelt = false;
  Kasten Deckel;

  static Zeichengrenzen Nichts() noexcept { return {}; }
  static Zeichengrenzen Alles() noexcept {
    Zeichengrenzen g;
    g.Leer = false;
    g.Unbegrenzt = true;
    return g;
  }
  // Ein Kasten ohne Rand; NaN oder unendliche Ecken sind unbegrenzt.
  static Zeichengrenzen Von(const Kasten& k, double rand = 0) noexcept;

  friend bool operator==(const Zeichengrenzen&, const Zeichengrenzen&) noexcept = default;

  void Vereinige(const Zeichengrenzen& g) noexcept;
  // Begrenzt auf eine Beschneidung (deren Kasten in denselben Koordinaten).
  void Beschneide(const Kasten& k) noexcept;
  Zeichengrenzen Abgebildet(const Matrix& m) const noexcept;
  // Ob die Grenzen, schon im Gerät, Pixel in bereich bemalen können: Kern und Deckel werden dafür
  // um den Pixelrand geweitet.
  bool Trifft(const Kasten& bereich) const noexcept;

  // Der halbe Strich eines Stifts mit Gehrung und Kappen, je Einheit von √|det|; NaN für keinen
  // Strich (kein Stift, Dicke nicht positiv).
  static double Strichrand(const Pen* stift) noexcept;
  // Was ein einzelner Zeichenbefehl bemalt, in seinen Koordinaten; für Push und Pop nichts.
  static Zeichengrenzen VonBefehl(const DrawingCommand& befehl) noexcept;
  // Über alle Befehle, durch ihre Transformationen und Beschneidungen.
  static Zeichengrenzen VonListe(const DrawingList& liste) noexcept;
  // Die Glyphen eines Laufs, wie seine Schrift sie begrenzt; eine Schrift, die es nicht kann,
  // macht den Lauf unbegrenzt. NaN-Rechteck für unbegrenzt, ein leeres für nichts.
  static Rect Lauf(const GlyphRun& lauf);
  // Der Kasten eines Gerätepixelrechtecks.
  static Kasten Geraet(const PixelRechteck& r) noexcept;
};

}  // namespace velmor::graphics
