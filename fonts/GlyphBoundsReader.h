#pragma once

// Umrisse und Begrenzungsrahmen der Glyphen einer Schrift, aus glyf/loca (einfache und
// zusammengesetzte Glyphen, quadratisch) oder aus CFF-Zeichenfolgen (Type 2, namens- oder
// CID-geschlüsselt, kubisch). Die Daten werden bei jedem Aufruf neu gelesen; nichts wird
// zwischengespeichert, und ein Leser ändert sich nach Create nie, ist also ohne Sperre aus
// mehreren Threads zugleich benutzbar. Die Arbeitspuffer der glyf-Umrisse gehören dem Thread und
// wachsen nur; ruft ein Empfänger aus seinem Rückruf wieder TryGetOutline, bekommt dieser Aufruf
// eigene.
//
// Grenzen gegen feindliche Schriften: 20000 Punkte je einfacher Glyphe, Schachtelung bis Tiefe 10,
// und je oberster Glyphe insgesamt höchstens kMaxTeileJeGlyphe besuchte Teile und kMaxPunkteJeGlyphe
// gelesene Punkte — ohne diese Summe könnte eine Schrift mit 10 Ebenen zu je vielen Teilen
// exponentiell viel Arbeit verlangen. Wer sie überschreitet, bekommt false wie für kaputte Daten.

#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/IGlyphOutlineSink.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

class CffOutlines;

// Ganzzahliger Rahmen in Schrifteinheiten, y nach oben.
struct GlyphBounds {
  std::int32_t XMin = 0;
  std::int32_t YMin = 0;
  std::int32_t XMax = 0;
  std::int32_t YMax = 0;
  bool operator==(const GlyphBounds&) const = default;
};

// Lage eines Teils nach dem Punktabgleich.
struct ComponentPlacement {
  std::int32_t GlyphId = 0;
  double ScaleX = 1;
  double Scale01 = 0;
  double Scale10 = 0;
  double ScaleY = 1;
  double Dx = 0;
  double Dy = 0;
  bool operator==(const ComponentPlacement&) const = default;
};

class GlyphBoundsReader {
 public:
  static constexpr int kMaxPunkteEinfach = 20000;
  static constexpr int kMaxTiefe = 10;
  static constexpr int kMaxTeileJeGlyphe = 4096;
  static constexpr int kMaxPunkteJeGlyphe = 262144;

  // ArgumentNullFehler für eine fehlende Schrift. Lässt sich der CFF-Leser nicht bauen, kommt ein
  // Leser ohne Umrisse zurück.
  static GlyphBoundsReader Create(std::shared_ptr<const TrueTypeFont> font);
  // Wie Create, wirft aber den FormatFehler des CFF-Lesers ("CFF: …").
  static GlyphBoundsReader CreateCff(std::shared_ptr<const TrueTypeFont> font);

  // Ein glyf-Leser über einer Schrift, die länger lebt als er.
  explicit GlyphBoundsReader(const TrueTypeFont& font);

  GlyphBoundsReader(GlyphBoundsReader&&) noexcept;
  GlyphBoundsReader& operator=(GlyphBoundsReader&&) noexcept;
  ~GlyphBoundsReader();

  bool ReadsCff() const noexcept { return cff_ != nullptr; }

  // false ohne Umriss; dann kann der Empfänger schon einen Teil bekommen haben.
  bool TryGetOutline(int glyph, IGlyphOutlineSink& sink) const;
  // glyf: der Rahmen aus dem Glyphenkopf; CFF: der genaue Rahmen des Umrisses, gerundet.
  bool TryGetBounds(int glyph, GlyphBounds& bounds) const;
  // CFF: der genaue Rahmen ungerundet; glyf: wie TryGetBounds.
  bool TryGetExactBounds(int glyph, double& xMin, double& yMin, double& xMax, double& yMax) const;
  std::vector<ComponentPlacement> ResolveComposite(int glyph) const;

 private:
  GlyphBoundsReader() = default;

  std::shared_ptr<const TrueTypeFont> halter_;
  const TrueTypeFont* font_ = nullptr;
  std::unique_ptr<const CffOutlines> cff_;
};

}  // namespace velmor::fonts
