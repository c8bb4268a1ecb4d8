/*
 * Does the integer arithmetic for pixel areas: it intersects and joins rectangles, creates
 * zero-filled surfaces of limited size and packs a colour into a premultiplied pixel word.
 */
#include "graphics/PixelFlaeche.h"

#include <algorithm>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

PixelRechteck PixelRechteck::Schnitt(const PixelRechteck& a, const PixelRechteck& b) noexcept {
  // In 64 Bit, damit Rechts und Unten weit draussen liegender Rechtecke nicht überlaufen.
  const std::int64_t l = std::max(a.X, b.X), o = std::max(a.Y, b.Y);
  const std::int64_t r = std::min(std::int64_t(a.X) + a.Breite, std::int64_t(b.X) + b.Breite);
  const std::int64_t u = std::min(std::int64_t(a.Y) + a.Hoehe, std::int64_t(b.Y) + b.Hoehe);
  // Rectangles that merely touch share nothing: X 0 with width 10 and X 10 give r = l = 10, so the
  // result is empty.
  if (r <= l || u <= o)
    return PixelRechteck{};
  return PixelRechteck{std::int32_t(l), std::int32_t(o), std::int32_t(r - l), std::int32_t(u - o)};
}

// Empty inputs are not skipped: (10, 10, 5, 5) joined with (0, 0, 0, 0) gives (0, 0, 15, 15).
PixelRechteck PixelRechteck::Umfassend(const PixelRechteck& a, const PixelRechteck& b) noexcept {
  const std::int32_t l = std::min(a.X, b.X), o = std::min(a.Y, b.Y);
  return {l, o, std::max(a.Rechts(), b.Rechts()) - l, std::max(a.Unten(), b.Unten()) - o};
}

std::string Druckform(const PixelRechteck& w) {
  return "PixelRechteck { X = " + std::to_string(w.X) + ", Y = " + std::to_string(w.Y) +
         ", Breite = " + std::to_string(w.Breite) + ", Hoehe = " + std::to_string(w.Hoehe) +
         ", Rechts = " + std::to_string(w.Rechts()) + ", Unten = " + std::to_string(w.Unten()) +
         ", IstLeer = " + Wahrheitstext(w.IstLeer()) + " }";
}

PixelFlaeche::PixelFlaeche(std::int32_t breite, std::int32_t hoehe) : breite_(breite), hoehe_(hoehe) {
  // The signs are tested first because two negative sizes have a positive product, which is formed
  // in 64 bits to avoid overflow.
  if (breite < 0 || hoehe < 0 || std::int64_t(breite) * hoehe > kMaxPixel)
    throw base::ArgumentBereichFehler(
        "Unzulässige Flächengrösse " + std::to_string(breite) + " × " + std::to_string(hoehe) + ".", "breite",
        std::to_string(breite));
  pixel_.assign(std::size_t(breite) * std::size_t(hoehe), 0);
}

std::uint32_t PixelFlaeche::Vormultipliziert(Color c) noexcept {
  // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
  // leaves the channel unchanged.
  const auto k = [&](std::uint32_t v) { return (v * c.A + 127) / 255; };
  return std::uint32_t(c.A) << 24 | k(c.R) << 16 | k(c.G) << 8 | k(c.B);
}

}  // namespace velmor::graphics
