/*
 * Converts colours between text, 8-bit channels and HSV. TryParse reads the hexadecimal forms,
 * FromColor and ToColor translate between the two colour types, and both pass hues through
 * Farbton. ToColor also limits its inputs through Anteil, so values out of range or not finite
 * still give a valid colour.
 */
#include "graphics/Color.h"

#include <cmath>

#include "base/Utf.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

namespace {

// Anteil comes first because converting a double outside 0 to 255, or NaN, to a byte is undefined.
// Halves round away from zero: 0.5 gives 127.5 and thus 128.
std::uint8_t Kanal(double anteil) noexcept {
  return std::uint8_t(std::round(HsvColor::Anteil(anteil) * 255.0));
}

}  // namespace

bool Color::TryParse(std::string_view text, Color& farbe) noexcept {
  farbe = Color{};
  if (text.size() < 4 || text.front() != '#')
    return false;
  // Mehr als acht geltende Ziffern passen nicht in 32 Bit; führende Nullen schon.
  std::uint64_t zahl = 0;
  for (char c : text.substr(1)) {
    const int z = base::HexZiffer(c);
    if (z < 0)
      return false;
    zahl = zahl * 16 + std::uint64_t(z);
    if (zahl > 0xFFFFFFFFu)
      return false;
  }
  const auto n = [&](int verschiebung, int bits) {
    return std::uint32_t(zahl >> verschiebung) & ((1u << bits) - 1);
  };
  // The length, including the #, selects the form, since leading zeros are lost in the number.
  // Lengths such as 6 or 8 are refused, and farbe is then still zero.
  switch (text.size()) {
    case 4:
      // Times 17 doubles a hex digit: in #8F0 the 8 becomes 136 (0x88) and the F becomes 255.
      farbe = {255, std::uint8_t(n(8, 4) * 17), std::uint8_t(n(4, 4) * 17), std::uint8_t(n(0, 4) * 17)};
      return true;
    case 5:
      farbe = {std::uint8_t(n(12, 4) * 17), std::uint8_t(n(8, 4) * 17), std::uint8_t(n(4, 4) * 17),
               std::uint8_t(n(0, 4) * 17)};
      return true;
    case 7:
      farbe = {255, std::uint8_t(n(16, 8)), std::uint8_t(n(8, 8)), std::uint8_t(n(0, 8))};
      return true;
    case 9:
      farbe = {std::uint8_t(n(24, 8)), std::uint8_t(n(16, 8)), std::uint8_t(n(8, 8)), std::uint8_t(n(0, 8))};
      return true;
    default:
      return false;
  }
}

double HsvColor::Anteil(double wert) noexcept {
  if (!std::isfinite(wert))
    return 0;
  return wert < 0 ? 0 : wert > 1 ? 1 : wert;
}

double HsvColor::Farbton(double grad) noexcept {
  if (!std::isfinite(grad))
    return 0;
  double rest = std::fmod(grad, 360.0);
  // fmod keeps the sign of its input, so −30 becomes 330. A tiny negative remainder can round up
  // to exactly 360, which the return line turns into 0.
  if (rest < 0)
    rest += 360.0;
  return rest >= 360.0 ? 0 : rest;
}

HsvColor HsvColor::FromColor(Color farbe) noexcept {
  const double r = farbe.R / 255.0, g = farbe.G / 255.0, b = farbe.B / 255.0;
  const double max = std::fmax(r, std::fmax(g, b));
  const double min = std::fmin(r, std::fmin(g, b));
  const double d = max - min;
  double h = 0;
  if (d > 0) {
    // On a tie, red wins over green and green over blue. Magenta (255, 0, 255) gives (0 − 1) / 1 *
    // 60 = −60, which Farbton folds to 300. Greys skip this block and keep hue 0.
    if (max == r)
      h = (g - b) / d * 60;
    else if (max == g)
      h = ((b - r) / d + 2) * 60;
    else
      h = ((r - g) / d + 4) * 60;
    h = Farbton(h);
  }
  return HsvColor{farbe.A / 255.0, h, max > 0 ? d / max : 0, max};
}

Color HsvColor::ToColor() const noexcept {
  const double h = Farbton(H), s = Anteil(S), v = Anteil(V);
  const double c = v * s;
  // x is the middle channel, rising and falling within each pair of 60-degree sectors. Hue 30 with
  // S = V = 1 gives x = 1 * (1 − |0.5 − 1|) = 0.5, so green becomes 128.
  const double x = c * (1 - std::fabs(std::fmod(h / 60, 2.0) - 1));
  const double m = v - c;
  double r = 0, g = 0, b = 0;
  switch (int(h / 60)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return Color{Kanal(A), Kanal(r + m), Kanal(g + m), Kanal(b + m)};
}

bool operator==(const HsvColor& a, const HsvColor& b) noexcept {
  return GleichOderNaN(a.A, b.A) && GleichOderNaN(a.H, b.H) && GleichOderNaN(a.S, b.S) &&
         GleichOderNaN(a.V, b.V);
}

std::string Druckform(const Color& w) {
  return "Color { A = " + std::to_string(w.A) + ", R = " + std::to_string(w.R) +
         ", G = " + std::to_string(w.G) + ", B = " + std::to_string(w.B) + " }";
}

std::string Druckform(const HsvColor& w) {
  return "HsvColor { A = " + Zahltext(w.A) + ", H = " + Zahltext(w.H) + ", S = " + Zahltext(w.S) +
         ", V = " + Zahltext(w.V) + " }";
}

}  // namespace velmor::graphics
