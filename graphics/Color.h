#pragma once

// Farbwerte: Color mit 8 Bit je Kanal (gerade, nicht vormultipliziert) und HsvColor, die Sicht der
// Farbwähler. Farbtext ist hexadezimal mit führendem "#": #rgb, #argb, #rrggbb oder #aarrggbb;
// Farbnamen liest erst die Markup-Schicht.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace velmor::graphics {

struct Color {
  std::uint8_t A = 0;
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;

  static constexpr Color FromArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) noexcept {
    return Color{a, r, g, b};
  }

  // Bei falsch ist farbe (0, 0, 0, 0).
  static bool TryParse(std::string_view text, Color& farbe) noexcept;

  friend constexpr bool operator==(const Color&, const Color&) noexcept = default;
};

struct HsvColor {
  double A = 0;  // 0 bis 1
  double H = 0;  // Grad, 0 bis unter 360
  double S = 0;  // 0 bis 1
  double V = 0;  // 0 bis 1

  static HsvColor FromColor(Color farbe) noexcept;
  Color ToColor() const noexcept;

  // Auf 0 bis 1 begrenzt; NaN und beide Unendlichkeiten ergeben 0.
  static double Anteil(double wert) noexcept;
  // In 0 bis unter 360 gefaltet; NaN und Unendlichkeiten ergeben 0.
  static double Farbton(double grad) noexcept;

  friend bool operator==(const HsvColor& a, const HsvColor& b) noexcept;
};

std::string Druckform(const Color& wert);
std::string Druckform(const HsvColor& wert);
inline std::ostream& operator<<(std::ostream& aus, const Color& w) {
  return aus << Druckform(w);
}
inline std::ostream& operator<<(std::ostream& aus, const HsvColor& w) {
  return aus << Druckform(w);
}

}  // namespace velmor::graphics

template <>
struct std::hash<velmor::graphics::Color> {
  std::size_t operator()(const velmor::graphics::Color& c) const noexcept {
    return std::hash<std::uint32_t>()(std::uint32_t(c.A) << 24 | std::uint32_t(c.R) << 16 |
                                      std::uint32_t(c.G) << 8 | c.B);
  }
};
