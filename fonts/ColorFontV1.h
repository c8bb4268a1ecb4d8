#pragma once

// Der Farbgraph von COLR Version 1, flachgelegt zu Ebenen: je Ebene ein Glyphenumriss, gefüllt
// mit einer Farbe oder einem Verlauf, unter einer affinen Abbildung und einer Mischart. Variable
// Farben lesen ihre Deltas aus dem Variationsspeicher der Tabelle, wenn Koordinaten gegeben sind.
// Die ClipList bleibt ungelesen. Jeder Aufruf baut seinen eigenen Kontext und ist aus mehreren
// Threads zugleich möglich.
//
// Grenzen: Schachtelung bis Stufe 32 und je Aufruf kMaxBesuche besuchte Farben; auch jeder
// gelesene Farbstopp zählt, denn viele Farben dürfen dieselbe lange Farblinie nennen. Ist das
// Budget verbraucht, endet das Lesen wie an einem Zugriff jenseits der Bytes, und die bis dahin
// gebauten Ebenen kommen zurück.
//
// Palettenindex 0xFFFF einer Vollfarbe ist die Vordergrundfarbe des Texts: die Füllung trägt dann
// Foreground (schwarz, mit dem Alpha der Farbe), damit die Schrift sie wie die Ebenen der
// Version 0 mit dem Pinsel des Texts zeichnet, statt sie auf dunklem Grund schwarz verschwinden zu
// lassen.

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "fonts/ColorFont.h"
#include "fonts/ItemVariationStore.h"
#include "fonts/TabellenLeser.h"

namespace velmor::fonts {

class TrueTypeFont;

struct ColorV1Affine {
  double XX = 1, YX = 0, XY = 0, YY = 1, Dx = 0, Dy = 0;

  static constexpr ColorV1Affine Identity() noexcept { return {}; }
  std::pair<double, double> Apply(double x, double y) const noexcept {
    return {XX * x + XY * y + Dx, YX * x + YY * y + Dy};
  }
  double MeanScale() const noexcept;
  bool operator==(const ColorV1Affine&) const = default;
};

struct ColorV1Stop {
  double Offset = 0;
  double R = 0, G = 0, B = 0, A = 0;
  bool operator==(const ColorV1Stop&) const = default;
};

enum class ColorV1FillKind : std::uint8_t {
  Solid = 0,
  LinearGradient = 1,
  RadialGradient = 2,
  SweepGradient = 3
};
enum class ColorV1Extend : std::uint8_t { Pad = 0, Repeat = 1, Reflect = 2 };
// Die Nummern der COLR-Mischarten; ein unbekanntes Byte bleibt, wie es steht.
enum class ColorV1CompositeMode : std::uint8_t {
  Clear = 0,
  Src = 1,
  Dest = 2,
  SrcOver = 3,
  DestOver = 4,
  SrcIn = 5,
  DestIn = 6,
  SrcOut = 7,
  DestOut = 8,
  SrcAtop = 9,
  DestAtop = 10,
  Xor = 11,
  Plus = 12,
  Screen = 13,
  Overlay = 14,
  Darken = 15,
  Lighten = 16,
  ColorDodge = 17,
  ColorBurn = 18,
  HardLight = 19,
  SoftLight = 20,
  Difference = 21,
  Exclusion = 22,
  Multiply = 23,
  Hue = 24,
  Saturation = 25,
  Color = 26,
  Luminosity = 27,
};

struct ColorV1Fill {
  ColorV1FillKind Kind = ColorV1FillKind::Solid;
  double R = 0, G = 0, B = 0, A = 0;
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double R0 = 0, R1 = 0;
  std::vector<ColorV1Stop> Stops;
  ColorV1Extend Extend = ColorV1Extend::Pad;
  bool Foreground = false;  // Vollfarbe in der Farbe des Texts, A ist ihr Alpha
  bool operator==(const ColorV1Fill&) const = default;
};

struct ColorV1Layer {
  std::int32_t GlyphId = 0;
  ColorV1Fill Fill;
  ColorV1Affine Transform;  // vom Raum der Glyphe in den der Basisglyphe
  ColorV1CompositeMode BlendMode = ColorV1CompositeMode::SrcOver;
  bool operator==(const ColorV1Layer&) const = default;
};

std::ostream& operator<<(std::ostream& aus, const ColorV1Affine& a);
std::ostream& operator<<(std::ostream& aus, const ColorV1Stop& s);
std::ostream& operator<<(std::ostream& aus, ColorV1FillKind k);
std::ostream& operator<<(std::ostream& aus, ColorV1Extend e);
std::ostream& operator<<(std::ostream& aus, ColorV1CompositeMode m);
std::ostream& operator<<(std::ostream& aus, const ColorV1Fill& f);
std::ostream& operator<<(std::ostream& aus, const ColorV1Layer& l);

class ColorFontV1 {
 public:
  static constexpr int kMaxStufe = 32;
  static constexpr std::int64_t kMaxBesuche = 200'000;

  // ArgumentNullFehler "font" ohne Schrift.
  static bool IsColorV1(const TrueTypeFont* font);
  // Von unten nach oben. Leer ohne COLR (Version 1) oder CPAL und für Glyphen ohne Farbgraph. Der
  // FormatFehler eines Variationsspeichers unbekannten Formats geht an den Aufrufer.
  static std::vector<ColorV1Layer> Layers(const TrueTypeFont* font, int glyph, int paletteIndex = 0,
                                          std::span<const double> coords = {});

  // A·B: erst B, dann A.
  static ColorV1Affine Compose(const ColorV1Affine& a, const ColorV1Affine& b) noexcept;

  class Context {
   public:
    Context(ByteSpan bytes, std::vector<ColorLayer> palette, std::span<const double> coords);

    // 0 ohne Speicher oder für die Basis 0xFFFFFFFF.
    double Delta(std::uint32_t varIndexBase, std::uint32_t offset) const noexcept;

    std::vector<ColorV1Layer> Result;
    std::optional<ItemVariationStore> Store;
    std::int64_t BaseGlyphList = 0;
    std::optional<std::int64_t> LayerList;

   private:
    friend class ColorFontV1;
    TabellenLeser leser_;  // mit dem Budget der Besuche und Farbstopps
    std::vector<ColorLayer> palette_;
    std::vector<double> coords_;
  };

 private:
  static std::optional<std::int64_t> FindePaint(const Context& k, int glyph);
  static void Walk(Context& k, std::int64_t pos, const ColorV1Affine& t, int stufe,
                   ColorV1CompositeMode modus);
  static bool TryReadTransform(const Context& k, std::int64_t pos, std::int64_t& kind, ColorV1Affine& p);
  static bool TryResolveFill(Context& k, std::int64_t pos, const ColorV1Affine& f, int stufe,
                             ColorV1Fill& fill);
  static std::vector<ColorV1Stop> ReadColorLine(Context& k, std::int64_t pos, bool variabel,
                                                ColorV1Extend& extend);
};

}  // namespace velmor::fonts
