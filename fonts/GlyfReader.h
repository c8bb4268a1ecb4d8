#pragma once

// Bearbeitbare glyf-Glyphen und der Neubau einer glyf-Schrift um neu kodierte Glyphen. Eine Glyphe
// wird zu Koordinatenfeldern mit den vier Phantompunkten des TrueType-Variationsmodells (Vorschub
// und Seitenabstand wandern so mit den Deltas) und lässt sich danach wieder kodieren. Lesen
// jenseits der Daten wirft ArgumentBereichFehler; die Instanzierung macht daraus ihren
// Formatfehler.

#include <cstdint>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

class MutableGlyph {
 public:
  // Ein Teil einer zusammengesetzten Glyphe, wie gelesen.
  struct CompositeComponent {
    std::uint16_t Flags = 0;
    int GlyphIndex = 0;
    int Arg1 = 0;
    int Arg2 = 0;
    bool ArgsAreWords = false;
    bool IsXy = false;
    double A = 1, B = 0, C = 0, D = 1;
    std::vector<std::uint8_t> TransformBytes;  // 0, 2, 4 oder 8 Bytes, unverändert
  };

  // Die öffentliche Sicht auf einen Teil: (x, y) wird zu (A·x + C·y + Ex, B·x + D·y + Ey).
  struct Component {
    int GlyphIndex = 0;
    double A = 1, B = 0, C = 0, D = 1;
    int Ex = 0, Ey = 0;
    bool IsXy = false;
    bool ArgsAreWords = false;
    friend bool operator==(const Component&, const Component&) = default;
    friend std::ostream& operator<<(std::ostream& aus, const Component& c);
  };

  std::int16_t ContourCount = 0;
  std::vector<int> EndPoints;
  std::vector<std::uint8_t> Instructions;
  std::vector<CompositeComponent> Parts;
  // PointCount + 4 Einträge; bei zusammengesetzten Glyphen die Argumente der Teile.
  std::vector<int> X, Y;
  std::vector<bool> OnCurve;
  int PointCount = 0;
  int XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  bool IsEmpty = false;
  bool IsComposite = false;
  bool HasBounds = false;

  static MutableGlyph Empty(int advance);
  // Liest die Glyphe bei offset; alle Zugriffe sind durch end (Ende der Schriftdaten) begrenzt.
  static MutableGlyph Parse(ByteSpan data, std::size_t end, std::size_t offset, int advance, int lsb);

  // Je Punkt (Phantompunkte eingeschlossen) ein Delta; jedes wird für sich gerundet.
  void ApplyDeltas(std::span<const double> dx, std::span<const double> dy);
  std::vector<Component> Components() const;
  // Werte ausserhalb von 16 Bit werfen ArgumentBereichFehler, statt still umzubrechen.
  std::vector<std::uint8_t> Encode() const;

 private:
  static MutableGlyph ParseComposite(ByteSpan data, std::size_t offset, int advance, int lsb);
  std::vector<std::uint8_t> EncodeComposite() const;
  void SetzePhantome(int xMin, int advance, int lsb);
};

class GlyfReader {
 public:
  // Eine Schrift ohne "glyf" oder "loca" wirft ArgumentBereichFehler.
  explicit GlyfReader(const TrueTypeFont& font);

  int AdvanceWidth(int glyph) const;
  int LeftSideBearing(int glyph) const;
  // (Anfang, Ende) in glyf.
  std::pair<std::int64_t, std::int64_t> GlyphRange(int glyph) const;
  MutableGlyph Read(int glyph) const;
  // Die ganze Schrift mit neuem glyf, loca und hmtx; die Variationstabellen fallen weg.
  std::vector<std::uint8_t> Rebuild(std::span<const std::vector<std::uint8_t>> glyphs,
                                    std::span<const int> advances, std::span<const int> lsbs) const;

  int GlyphCount() const noexcept { return glyphCount_; }
  int NumberOfHMetrics() const noexcept { return numberOfHMetrics_; }
  bool LongLoca() const noexcept { return longLoca_; }

  // Ab dieser glyf-Länge reicht die kurze loca nicht mehr.
  static constexpr std::int64_t kKurzeLocaGrenze = 0x20000;
  static constexpr const char* kVariationsTabellen[] = {"fvar", "gvar", "avar", "HVAR",
                                                        "MVAR", "STAT", "cvar"};

 private:
  const TrueTypeFont& font_;
  std::int64_t glyf_ = 0, loca_ = 0, hmtx_ = -1;
  int numberOfHMetrics_ = 0;
  int glyphCount_ = 0;
  bool longLoca_ = false;
};

}  // namespace velmor::fonts
