#include "graphics/Akkumulator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace velmor::graphics {

void Akkumulator::Beginne(std::int32_t breite, std::int32_t zeilen) {
  // Ausserhalb der markierten Zellen ist alles schon 0: nur die Spuren des vorigen Bands tilgen.
  for (std::size_t i = 0, n = std::size_t(h_) * worte_; i < n && !bits_.empty(); ++i) {
    std::uint64_t wort = bits_[i];
    if (wort == 0)
      continue;
    float* zeile = zellen_.data() + (i / worte_) * schritt_ + (i % worte_) * 64;
    do {
      zeile[std::countr_zero(wort)] = 0;
      wort &= wort - 1;
    } while (wort != 0);
    bits_[i] = 0;
  }
  w_ = std::max(breite, 0);
  h_ = std::max(zeilen, 0);
  schritt_ = std::size_t(w_) + 2;
  worte_ = (schritt_ + 63) / 64;
  const std::size_t noetig = std::size_t(h_) * schritt_;
  if (zellen_.size() < noetig)
    zellen_ = std::vector<float>(std::max(2 * zellen_.size(), noetig));
  if (bits_.size() < std::size_t(h_) * worte_)
    bits_.resize(std::max(2 * bits_.size(), std::size_t(h_) * worte_));
}

void Akkumulator::Kante(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || y0 == y1)
    return;
  const double h = h_;
  if (std::max(y0, y1) <= 0 || std::min(y0, y1) >= h)
    return;
  // Die Steigung nur, wenn ein Ende über oder unter dem Band liegt: die meisten Kanten kurzer
  // Teilstücke liegen ganz darin.
  if (y0 < 0 || y0 > h || y1 < 0 || y1 > h) {
    const double g = (x1 - x0) / (y1 - y0);
    if (y0 < 0)
      x0 = x0 - y0 * g, y0 = 0;
    else if (y0 > h)
      x0 = x0 + (h - y0) * g, y0 = h;
    if (y1 < 0)
      x1 = x1 - y1 * g, y1 = 0;
    else if (y1 > h)
      x1 = x1 + (h - y1) * g, y1 = h;
  }
  x0 = std::clamp(x0, -kMaxX, kMaxX);
  x1 = std::clamp(x1, -kMaxX, kMaxX);
  Waagerecht(x0, y0, x1, y1);
}

void Akkumulator::Waagerecht(double x0, double y0, double x1, double y1) {
  const double w = w_;
  for (;;) {
    double grenze;
    if ((x0 < 0 && x1 > 0) || (x0 > 0 && x1 < 0))
      grenze = 0;
    else if ((x0 < w && x1 > w) || (x0 > w && x1 < w))
      grenze = w;
    else
      break;
    const double yc = y0 + (grenze - x0) * (y1 - y0) / (x1 - x0);
    Waagerecht(x0, y0, grenze, yc);
    x0 = grenze;
    y0 = yc;
  }
  Linie(float(std::clamp(x0, 0.0, w)), float(y0), float(std::clamp(x1, 0.0, w)), float(y1));
}

namespace {

// Hier sind alle Werte nicht negativ und kleiner als 2^31: Abschneiden ist floor, und ceil ist das
// Abgeschnittene, eins mehr, wenn etwas übrig blieb; beides ohne die lange Form für beliebige Werte.
inline std::int32_t Auf(float v) noexcept {
  const std::int32_t t = std::int32_t(v);
  return t + (float(t) < v);
}

}  // namespace

void Akkumulator::Linie(float x0, float y0, float x1, float y1) {
  if (y0 == y1)
    return;
  float d0 = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    d0 = -1;
  }
  const std::int32_t ende = std::min(Auf(y1), h_);
  if (x0 == x1) {
    // Senkrecht (Rechtecke, Glyphenstämme): jede Zeile trifft dieselben zwei Zellen mit demselben
    // Anteil; dieselben Ausdrücke wie unten, nur ohne sie je Zeile neu zu bestimmen.
    const std::int32_t ia = std::int32_t(x0);
    const float m = (x0 + x0) / 2 - float(ia);
    for (std::int32_t r = std::int32_t(y0); r < ende; ++r) {
      const float dy = std::min(float(r + 1), y1) - std::max(float(r), y0);
      const float d = dy * d0;
      float* zeile = zellen_.data() + std::size_t(r) * schritt_;
      zeile[ia] += d - d * m;
      zeile[ia + 1] += d * m;
      Markiere(r, ia, ia + 1);
    }
    return;
  }
  const float w = float(w_);
  const float dxdy = (x1 - x0) / (y1 - y0);
  float x = x0;
  for (std::int32_t r = std::int32_t(y0); r < ende; ++r) {
    const float dy = std::min(float(r + 1), y1) - std::max(float(r), y0);
    const float xnext = std::clamp(x + dxdy * dy, 0.0f, w);
    const float d = dy * d0;
    const float a = std::min(x, xnext), b = std::max(x, xnext);
    const std::int32_t ia = std::int32_t(a), ib = Auf(b);
    float* zeile = zellen_.data() + std::size_t(r) * schritt_;
    if (ib <= ia + 1) {
      const float m = (x + xnext) / 2 - float(ia);
      zeile[ia] += d - d * m;
      zeile[ia + 1] += d * m;
      Markiere(r, ia, ia + 1);
    } else {
      const float s = 1 / (b - a);
      const float fa = a - float(ia);
      const float a0 = 0.5f * s * (1 - fa) * (1 - fa);
      const float fb = b - float(ib) + 1;
      const float am = 0.5f * s * fb * fb;
      zeile[ia] += d * a0;
      if (ib == ia + 2) {
        zeile[ia + 1] += d * (1 - a0 - am);
      } else {
        const float a1 = s * (1.5f - fa);
        zeile[ia + 1] += d * (a1 - a0);
        for (std::int32_t i = ia + 2; i <= ib - 2; ++i)
          zeile[i] += d * s;
        const float a2 = a1 + float(ib - ia - 3) * s;
        zeile[ib - 1] += d * (1 - a2 - am);
      }
      zeile[ib] += d * am;
      Markiere(r, ia, ib);
    }
    x = xnext;
  }
}

void Akkumulator::Deckung(std::int32_t zeile, FillRule regel, float* aus, std::size_t anzahl) const {
  assert(anzahl >= std::size_t(w_));
  (void)anzahl;
  const float* z = zellen_.data() + std::size_t(zeile) * schritt_;
  float s = 0;
  for (std::int32_t x = 0; x < w_; ++x) {
    s += z[x];
    aus[x] = Deckungswert(s, regel);
  }
}

}  // namespace velmor::graphics
