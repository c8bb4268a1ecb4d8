/*
 * Blends one premultiplied source colour into a packed pixel word. Mische unpacks the backdrop,
 * divides both colours by their alpha, lets Mischfarbe mix them and packs the weighted result
 * again. Mischfarbe treats hue, saturation, colour and luminosity on the whole colour and hands
 * the other modes to Kanal channel by channel. Nothing is kept between calls.
 */
#include "graphics/Mischmodi.h"

#include <algorithm>
#include <cmath>

namespace velmor::graphics {

std::uint32_t Mischmodi::Byte(float v) noexcept {
  const float w = v * 255 + 0.5f;
  if (!(w >= 0))
    return 0;
  return w >= 255 ? 255u : std::uint32_t(int(w));
}

float Mischmodi::HardLight(float cb, float cs) noexcept {
  if (cs <= 0.5f)
    return 2 * cb * cs;
  const float t = 2 * cs - 1;
  return t + cb - t * cb;
}

float Mischmodi::SoftLight(float cb, float cs) noexcept {
  if (cs <= 0.5f)
    return cb - (1 - 2 * cs) * cb * (1 - cb);
  const float d = cb <= 0.25f ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
  return cb + (2 * cs - 1) * (d - cb);
}

float Mischmodi::Kanal(BlendMode modus, float cb, float cs) noexcept {
  switch (modus) {
    case BlendMode::Multiply:
      return cb * cs;
    case BlendMode::Screen:
      return cb + cs - cb * cs;
    case BlendMode::Overlay:
      // HardLight with the roles swapped: here the backdrop chooses between multiply and screen.
      return HardLight(cs, cb);
    case BlendMode::Darken:
      return std::min(cb, cs);
    case BlendMode::Lighten:
      return std::max(cb, cs);
    case BlendMode::ColorDodge: {
      // Tested before cs, so a black backdrop stays 0 even at cs = 1; the next test keeps the
      // divisor 1 - cs above 0.
      if (cb <= 0)
        return 0;
      if (cs >= 1)
        return 1;
      const float x = cb / (1 - cs);
      return x > 1 ? 1 : x;
    }
    case BlendMode::ColorBurn:
      if (cb >= 1)
        return 1;
      if (cs <= 0)
        return 0;
      return 1 - std::min(1.0f, (1 - cb) / cs);
    case BlendMode::HardLight:
      return HardLight(cb, cs);
    case BlendMode::SoftLight:
      return SoftLight(cb, cs);
    case BlendMode::Difference:
      return std::fabs(cb - cs);
    case BlendMode::Exclusion:
      return cb + cs - 2 * cb * cs;
    default:
      return cs;
  }
}

float Mischmodi::Sat(Farbe c) noexcept {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// Pulls the channels towards the grey l, which keeps Lum: {1.2, 0.5, 0.5} has l = 0.71 and becomes
// about {1, 0.586, 0.586}.
Mischmodi::Farbe Mischmodi::ClipColor(Farbe c) noexcept {
  const float l = Lum(c);
  const float n = std::min({c.r, c.g, c.b}), x = std::max({c.r, c.g, c.b});
  if (n < 0 && l - n > 0) {
    const auto f = [&](float k) { return l + (k - l) * l / (l - n); };
    c = Farbe{f(c.r), f(c.g), f(c.b)};
  }
  if (x > 1 && x - l > 0) {
    const auto f = [&](float k) { return l + (k - l) * (1 - l) / (x - l); };
    c = Farbe{f(c.r), f(c.g), f(c.b)};
  }
  return c;
}

Mischmodi::Farbe Mischmodi::SetLum(Farbe c, float l) noexcept {
  // The Lum weights add up to 1, so adding d to all three channels moves Lum by d.
  const float d = l - Lum(c);
  return ClipColor(Farbe{c.r + d, c.g + d, c.b + d});
}

// {0.2, 0.5, 0.8} with s = 0.3 becomes {0, 0.15, 0.3}. Grey has no spread to divide by and becomes
// black.
Mischmodi::Farbe Mischmodi::SetSat(Farbe c, float s) noexcept {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  if (mx <= mn)
    return Farbe{0, 0, 0};
  const auto f = [&](float k) {
    if (k == mx)
      return s;
    if (k == mn)
      return 0.0f;
    return (k - mn) * s / (mx - mn);
  };
  return Farbe{f(c.r), f(c.g), f(c.b)};
}

Mischmodi::Farbe Mischmodi::Mischfarbe(BlendMode modus, Farbe cb, Farbe cs) noexcept {
  switch (modus) {
    case BlendMode::Hue:
      return SetLum(SetSat(cs, Sat(cb)), Lum(cb));
    case BlendMode::Saturation:
      return SetLum(SetSat(cb, Sat(cs)), Lum(cb));
    case BlendMode::Color:
      return SetLum(cs, Lum(cb));
    case BlendMode::Luminosity:
      return SetLum(cb, Lum(cs));
    default:
      return Farbe{Kanal(modus, cb.r, cs.r), Kanal(modus, cb.g, cs.g), Kanal(modus, cb.b, cs.b)};
  }
}

void Mischmodi::Mische(std::uint32_t& ziel, BlendMode modus, float r, float g, float b, float a) noexcept {
  if (!(a > 0))
    return;
  const float ab = float(ziel >> 24) / 255;
  const float rb = float((ziel >> 16) & 255) / 255, gb = float((ziel >> 8) & 255) / 255,
              bb = float(ziel & 255) / 255;
  // At ab = 0 the division is skipped; the black put in its place has no effect, since misch is
  // weighted by a * ab.
  const Farbe cb = ab == 0 ? Farbe{0, 0, 0} : Farbe{rb / ab, gb / ab, bb / ab};
  const Farbe cs{r / a, g / a, b / a};
  const Farbe m = Mischfarbe(modus, cb, cs);
  const float alpha = a + ab - a * ab;
  const auto kanal = [&](float quelle, float hinten, float misch) {
    return quelle * (1 - ab) + hinten * (1 - a) + a * ab * misch;
  };
  ziel = Byte(alpha) << 24 | Byte(kanal(r, rb, m.r)) << 16 | Byte(kanal(g, gb, m.g)) << 8 |
         Byte(kanal(b, bb, m.b));
}

}  // namespace velmor::graphics
