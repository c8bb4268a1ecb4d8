#pragma once

// Farben und Malarten der SVG-Werte: none/transparent, currentColor, url(#id) mit Ersatz, #rgb,
// #rrggbb, rgb(r, g, b) in Zahlen oder Prozent und die 148 benannten Farben. Keine Alphaform.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace velmor::documents {

enum class SvgPaintKind { None = 0, Color = 1, CurrentColor = 2, Reference = 3 };

struct SvgPaint {
  SvgPaintKind Kind = SvgPaintKind::None;
  double Red = 0, Green = 0, Blue = 0;
  std::optional<std::string> ReferenceId;
  std::shared_ptr<const SvgPaint> Fallback;

  static SvgPaint None() { return {}; }
  static SvgPaint Art(SvgPaintKind art) {
    SvgPaint p;
    p.Kind = art;
    return p;
  }
  static SvgPaint Farbe(double r, double g, double b) {
    SvgPaint p = Art(SvgPaintKind::Color);
    p.Red = r, p.Green = g, p.Blue = b;
    return p;
  }
  static SvgPaint Black() { return Farbe(0, 0, 0); }
  // Aus 0xRRGGBB, je Kanal / 255.
  static SvgPaint Rgb(std::uint32_t rgb) {
    return Farbe(double((rgb >> 16) & 0xFF) / 255, double((rgb >> 8) & 0xFF) / 255, double(rgb & 0xFF) / 255);
  }
  bool operator==(const SvgPaint& b) const;
};

std::string Druckform(const SvgPaint& wert);
std::ostream& operator<<(std::ostream& aus, const SvgPaint& wert);

class SvgPaintParser {
 public:
  static SvgPaint Parse(std::string_view text);
  static SvgPaint ParseColor(std::string_view text);
};

class SvgNamedColors {
 public:
  // Ohne Rücksicht auf Gross- und Kleinschreibung; sonst falsch und SvgPaint::None.
  static bool TryGet(std::string_view name, SvgPaint& paint);
  static std::span<const std::pair<std::string_view, std::uint32_t>> Alle() noexcept;
};

}  // namespace velmor::documents
