#pragma once

// Farbige Bitmap-Glyphen aus CBLC/CBDT und sbix: für eine gewünschte Größe die nächste Stufe, die
// die Glyphe hat, mit den PNG-Bytes (nur kopiert, nicht dekodiert) und Größe und Lage in Pixeln
// der Stufe. CBDT wird zuerst gefragt, sbix nur, wenn CBDT nichts liefert. Zustandslos: jeder
// Aufruf liest die Bytes neu und gibt frische Werte zurück, aus beliebig vielen Threads zugleich.

#include <cstdint>
#include <ostream>
#include <vector>

namespace velmor::fonts {

class TrueTypeFont;

struct GlyphBitmap {
  bool Found = false;
  std::vector<std::uint8_t> Png;
  double Ppem = 0;  // CBLC: Mittel aus ppemX und ppemY
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Left = 0;    // linke Kante zum Ursprung
  std::int32_t Bottom = 0;  // untere Kante zur Grundlinie, y nach oben
  std::int32_t Advance = 0;
  bool operator==(const GlyphBitmap&) const = default;
};

std::ostream& operator<<(std::ostream& aus, const GlyphBitmap& b);

class ColorBitmapFont {
 public:
  // ArgumentNullFehler "font" ohne Schrift.
  static bool IsColorBitmap(const TrueTypeFont* font);
  static bool HasCbdt(const TrueTypeFont& font) noexcept;
  static bool HasSbix(const TrueTypeFont& font) noexcept;
  // Jede Größe einmal, in der Reihenfolge ihres ersten Auftretens; mit CBLC/CBDT nur deren Stufen
  // (⌊(ppemX + ppemY) / 2⌋), sonst die von sbix. ausCbdt sagt, welche Tabelle es war.
  static std::vector<int> StrikePpems(const TrueTypeFont* font, bool* ausCbdt = nullptr);
  static GlyphBitmap TryGetGlyphBitmap(const TrueTypeFont* font, int glyph, double size);
};

}  // namespace velmor::fonts
