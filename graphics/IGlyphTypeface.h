#pragma once

// Eine Schrift, wie das Zeichenmodell sie sieht: Umrisse in Schrifteinheiten (y nach oben),
// Farbebenen und Farbbilder. Umgesetzt vom Textstapel und von GlyphRun::OhneUmrisse.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/BitmapSource.h"
#include "graphics/Brush.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "graphics/Rect.h"

namespace velmor::graphics {

// Eine Ebene einer Farbglyphe. Ohne Pinsel malt sie mit dem Pinsel des Glyphenlaufs.
struct Farbebene {
  std::shared_ptr<PathGeometry> Umriss;
  std::shared_ptr<Brush> Pinsel;
  Matrix Transform;  // vom eigenen Raum der Ebene in Schrifteinheiten

  friend bool operator==(const Farbebene&, const Farbebene&) noexcept = default;
};

// Eine Bitmap-Glyphe; Lage in Schrifteinheiten, (X, Y) die linke untere Ecke, so dass das Pixel
// oben links bei (X, Y + Height) landet.
struct Farbbild {
  std::shared_ptr<BitmapSource> Bild;
  Rect Lage;

  friend bool operator==(const Farbbild&, const Farbbild&) noexcept = default;
};

class IGlyphTypeface {
 public:
  virtual ~IGlyphTypeface() = default;
  virtual std::int32_t UnitsPerEm() = 0;
  // Falsch (und kein Umriss), wenn die Glyphe keinen hat.
  virtual bool TryGetGlyphOutline(std::uint32_t glyphe, std::shared_ptr<PathGeometry>& umriss) = 0;
  // Leert ebenen und hängt die Ebenen von unten nach oben an; wahr, wenn es mindestens eine gibt.
  virtual bool TryGetFarbebenen(std::uint32_t glyphe, std::vector<Farbebene>& ebenen) = 0;
  // Das Farbbild, das am besten zu pixelsPerEm Gerätepixeln je Em passt.
  virtual bool TryGetFarbbild(std::uint32_t glyphe, Farbbild& bild, double pixelsPerEm) {
    (void)glyphe, (void)pixelsPerEm;
    bild = Farbbild{};
    return false;
  }
  // Ein Rechteck in Schrifteinheiten (y nach oben), das alles umschliesst, was das Zeichnen der
  // Glyphe bemalen kann (Umriss, Farbebenen, Farbbilder); Breite oder Höhe unter 0 für nichts.
  // Falsch, wo die Schrift das nicht sicher weiss: dann wird die Glyphe nie übersprungen.
  virtual bool TryGetGlyphGrenzen(std::uint32_t glyphe, Rect& grenzen) {
    (void)glyphe;
    grenzen = Rect{};
    return false;
  }
};

}  // namespace velmor::graphics
