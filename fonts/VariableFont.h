#pragma once

// Variable Schriften: die Achsen aus fvar und statische Instanzen. glyf-Schriften werden über gvar
// instanziert (Normalisierung über fvar und avar, Deltas der Tupel, Interpolation unberührter
// Punkte), CFF2-Schriften über den CFF2-Instanzierer. Scheitert eine Instanz, bleibt dem Aufrufer
// die variable Schrift: es gibt nur die ganze Instanz oder einen Fehler.

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"

namespace velmor::fonts {

class TrueTypeFont;
class MutableGlyph;

struct VariationAxis {
  std::string Tag;
  double Min = 0;
  double Default = 0;
  double Max = 0;
  friend bool operator==(const VariationAxis&, const VariationAxis&) = default;
  friend std::ostream& operator<<(std::ostream& aus, const VariationAxis& a);
};

class VariableFont {
 public:
  VariableFont() = delete;

  // Die Achsen in der Reihenfolge von fvar; leer ohne fvar. Abgeschnittene Daten werfen
  // ArgumentBereichFehler.
  static std::vector<VariationAxis> Axes(const TrueTypeFont& font);

  using UserCoords = std::map<std::string, double>;

  static bool IsVariable(const TrueTypeFont& font);
  // Die Bytes einer statischen Schrift. ArgumentNullFehler ohne Schrift oder Koordinaten;
  // FormatFehler kMeldungBeschaedigt (mit dem Bereichsfehler als verschachtelter Ursache) für
  // kaputte oder zu aufwendige Variationsdaten, kMeldungNichtVariabel ohne fvar, gvar oder glyf.
  static std::vector<std::uint8_t> Instantiate(const TrueTypeFont* font, const UserCoords* userCoords);

  static double Normalize(const VariationAxis& axis, double value);
  static void ApplyAvar(const TrueTypeFont& font, std::vector<double>& coords);
  struct Segmente {
    std::vector<double> From, To;
  };
  static std::vector<Segmente> AvarSegments(const TrueTypeFont& font);
  static double RemapSegment(std::span<const double> from, std::span<const double> to, double value);
  static double Fixed(ByteSpan bytes, std::int64_t position);

  class BoundsAccumulator {
   public:
    void Add(double x, double y);
    std::vector<std::pair<double, double>> Points;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool HasAny = false;
  };

  // Zählt, was die Rahmen einer zusammengesetzten Glyphe besuchen; jenseits der Grenzen scheitert
  // die Instanz (sonst verlangten zehn Ebenen zu je vielen Teilen exponentiell viel Arbeit).
  struct Besuch {
    std::size_t Teile = 0;
    std::size_t Punkte = 0;
  };
  static constexpr std::size_t kMaxBesuchteTeile = 4096;
  static constexpr std::size_t kMaxBesuchtePunkte = 262144;
  static constexpr int kMaxTiefe = 8;
  // Tupelpunkte je Aufruf: Tupel ohne Daten oder geteilte Datenblöcke vervielfachen sonst die Arbeit.
  static constexpr std::int64_t kMaxTupelPunkte = 64'000'000;
  // Punkte aller Glyphen einer Instanz zusammen (samt Phantompunkten).
  static constexpr std::size_t kMaxGlyphenPunkte = 16'000'000;

  struct Transform {
    double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;
  };
  static void VisitPoints(int glyph, std::span<const MutableGlyph> glyphs, BoundsAccumulator& acc, int depth,
                          const Transform& t, Besuch& besuch);

  static constexpr const char* kMeldungBeschaedigt =
      "Die Variationsdaten (glyf/gvar) der Schrift sind abgeschnitten oder beschaedigt.";
  static constexpr const char* kMeldungNichtVariabel =
      "Keine instanzierbare Variable Font (fvar/gvar/glyf noetig).";
};

// Die Deltas je Glyphe aus gvar. Alle Zugriffe sind durch das Ende der Schriftdaten begrenzt und
// werfen sonst ArgumentBereichFehler.
class GvarReader {
 public:
  GvarReader(ByteSpan fontBytes, std::int64_t gvarOffset, int axisCount, int glyphCount);
  // (x-Deltas, y-Deltas), je Punkt der Glyphe samt Phantompunkten. budget zählt die gelesenen
  // Tupelpunkte herunter; ist es verbraucht, wirft der Aufruf FormatFehler.
  std::pair<std::vector<double>, std::vector<double>> ComputeDeltas(int glyph, std::span<const double> coords,
                                                                    const MutableGlyph& g,
                                                                    std::int64_t& budget) const;

 private:
  ByteSpan daten_;
  int achsen_ = 0;
  std::vector<double> geteilteTupel_;
  std::vector<std::int64_t> offsets_;
  std::int64_t datenAnfang_ = 0;
};

// Füllt die Deltas unberührter Punkte Kontur für Kontur aus den berührten.
class Iup {
 public:
  Iup() = delete;
  static void Interpolate(const MutableGlyph& glyph, std::vector<double>& dx, std::vector<double>& dy,
                          const std::vector<bool>& touched);
  static double Segment(double p, double c1, double c2, double d1, double d2);
};

}  // namespace velmor::fonts
