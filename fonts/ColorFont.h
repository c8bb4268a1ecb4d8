#pragma once

// Farbige Ebenen aus COLR (Version 0: eine Basisglyphe als Stapel anderer Glyphen, jede mit einer
// Palettenfarbe) und die Paletten aus CPAL. Liest nur; jeder Aufruf baut frische Ergebnisse.
// Palettenindex 0xFFFF (die Vordergrundfarbe des Texts) bleibt 0xFFFF.
//
// Farbsätze dürfen sich zwischen Paletten überlappen und Ebenensätze zwischen Basisglyphen: ohne
// Grenze verlangte eine kleine Schrift so beliebig viel Arbeit. Palettes und RawLayers zählen jeden
// gelesenen Eintrag gegen kMaxEintraege; ist das Budget verbraucht, endet das Lesen wie an einem
// Zugriff jenseits der Datei.

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

#include "fonts/Bytes.h"

namespace velmor::fonts {

class TrueTypeFont;
class TabellenLeser;

struct ColorGlyphLayer {
  std::int32_t GlyphId = 0;
  std::int32_t PaletteIndex = 0;
  bool operator==(const ColorGlyphLayer&) const = default;
};

// Auch ein Paletteneintrag (dann mit GlyphId 0); Kanäle von 0 bis 1.
struct ColorLayer {
  std::int32_t GlyphId = 0;
  double R = 0, G = 0, B = 0, A = 0;
  bool operator==(const ColorLayer&) const = default;
};

std::ostream& operator<<(std::ostream& aus, const ColorGlyphLayer& e);
std::ostream& operator<<(std::ostream& aus, const ColorLayer& e);

class ColorFont {
 public:
  static constexpr std::int64_t kMaxEintraege = 4'000'000;

  using Farbe = std::array<double, 4>;  // R, G, B, A

  // ArgumentNullFehler "font" ohne Schrift (auch für Palettes und RawLayers).
  static bool IsColor(const TrueTypeFont* font);
  // Die Paletten vor der ersten, die sich nicht ganz lesen ließ.
  static std::vector<std::vector<Farbe>> Palettes(const TrueTypeFont* font);
  // Basisglyphe → Ebenen von unten nach oben; ein späterer Satz derselben Basisglyphe ersetzt.
  static std::map<int, std::vector<ColorGlyphLayer>> RawLayers(const TrueTypeFont* font);
  // Eine Palette; ein Index ab numPalettes liest Palette 0. Wirft LesenBeendet jenseits der Bytes.
  static std::vector<ColorLayer> ReadPalette(ByteSpan bytes, std::int64_t cpalOffset, int paletteIndex);
  static std::vector<ColorLayer> ReadPalette(TabellenLeser& leser, std::int64_t cpalOffset, int paletteIndex);
};

}  // namespace velmor::fonts
