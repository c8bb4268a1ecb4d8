/*
 * Turns glyph outlines into coverage masks and keeps them in least-recently-used order. Hole looks
 * a key up in karte_, whose values point into liste_; on a miss Rastere flattens the outline,
 * accumulates its edges and writes one byte per pixel. Map, list and gesamt_ must change together.
 * Rastere works in the shared members konturen_, akku_ and zeile_, so calls on one cache must not
 * overlap.
 */
#include "graphics/Glyphencache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "graphics/Abflacher.h"
#include "graphics/GlyphRun.h"

namespace velmor::graphics {

namespace {

// NaN counts as equal to NaN, so that a key always equals itself, as a hash map requires.
bool Gleich(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Aus den Bits gemischt statt über std::hash<double>, das je Glyphe über die Bytes liefe.
std::size_t Zahlstreuung(double v) noexcept {
  // One value for every NaN bit pattern, because equal keys must have equal hashes.
  if (std::isnan(v))
    return 0x7ff8;
  std::uint64_t b = std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v);  // −0 gleicht 0
  b = (b ^ (b >> 30)) * 0xbf58476d1ce4e5b9ULL;
  b = (b ^ (b >> 27)) * 0x94d049bb133111ebULL;
  return std::size_t(b ^ (b >> 31));
}

}  // namespace

// Typefaces compare by pointer: two objects for the same font make separate entries.
bool operator==(const GlyphSchluessel& a, const GlyphSchluessel& b) noexcept {
  return a.Schrift == b.Schrift && a.Glyphe == b.Glyphe && Gleich(a.Sx, b.Sx) && Gleich(a.Sy, b.Sy) &&
         a.StufeX == b.StufeX;
}

std::size_t Glyphencache::Streuung::operator()(const GlyphSchluessel& s) const noexcept {
  std::size_t h = std::hash<const void*>()(s.Schrift.get());
  const auto mische = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mische(s.Glyphe);
  mische(Zahlstreuung(s.Sx));
  mische(Zahlstreuung(s.Sy));
  mische(std::size_t(s.StufeX));
  return h;
}

// A negative budget becomes 0. Since each mask costs at least 128, nothing is stored then and
// every request is rasterised anew.
Glyphencache::Glyphencache(std::int64_t budget) : zeile_(64), budget_(std::max<std::int64_t>(budget, 0)) {}

void Glyphencache::Leere() noexcept {
  karte_.clear();
  liste_.clear();
  gesamt_ = 0;
}

std::shared_ptr<const GlyphMaske> Glyphencache::Hole(const std::shared_ptr<IGlyphTypeface>& schrift,
                                                     std::uint32_t glyphe, std::int32_t stufe, double sx,
                                                     double sy) {
  const double u = schrift == GlyphRun::OhneUmrisse() ? 1000 : schrift->UnitsPerEm();
  // Limits the em size in pixels: with 1000 units, a scale of 0.016 gives 16 and passes, 0.3 gives
  // 300 and returns no mask. The negated comparison also rejects NaN.
  if (!(std::fabs(sx) * u <= kMaxPixelJeEm) || !(std::fabs(sy) * u <= kMaxPixelJeEm))
    return nullptr;
  GlyphSchluessel schluessel{schrift, glyphe, sx, sy, stufe};
  if (const auto it = karte_.find(schluessel); it != karte_.end()) {
    // Splicing moves the entry to the front without invalidating the iterator stored in the map.
    liste_.splice(liste_.begin(), liste_, it->second);
    const auto& maske = *it->second;
    // Oversized glyphs are cached as well, so they are not flattened again merely to be refused.
    return maske->ZuGross ? nullptr : maske;
  }
  std::shared_ptr<const GlyphMaske> maske = Rastere(schluessel);
  const std::int64_t kosten = maske->Kosten();
  // A mask that costs more than the whole budget is handed out without being stored, and evicts
  // nothing.
  if (kosten <= budget_) {
    while (gesamt_ + kosten > budget_ && !liste_.empty()) {
      gesamt_ -= liste_.back()->Kosten();
      // The key lives inside the mask, so the map entry must go before the list lets the mask go.
      karte_.erase(liste_.back()->Schluessel);
      liste_.pop_back();
    }
    liste_.push_front(maske);
    karte_.emplace(std::move(schluessel), liste_.begin());
    gesamt_ += kosten;
  }
  return maske->ZuGross ? nullptr : maske;
}

// Returns a mask in every case; one with Breite 0 and no pixels stands for a glyph that shows
// nothing, and is cached like the others.
std::shared_ptr<GlyphMaske> Glyphencache::Rastere(const GlyphSchluessel& s) {
  auto maske = std::make_shared<GlyphMaske>();
  maske->Schluessel = s;
  if (!s.Schrift || s.Schrift == GlyphRun::OhneUmrisse())
    return maske;
  std::shared_ptr<PathGeometry> umriss;
  if (!s.Schrift->TryGetGlyphOutline(s.Glyphe, umriss) || !umriss)
    return maske;
  const Matrix m{s.Sx, 0, 0, s.Sy, s.StufeX * 0.25, 0};
  if (!Abflacher::Flache(*umriss, m, konturen_))
    return maske;
  const float* xs = konturen_.Xs();
  const float* ys = konturen_.Ys();
  const std::size_t n = konturen_.Punktzahl();
  const float x0 = *std::min_element(xs, xs + n), x1 = *std::max_element(xs, xs + n);
  const float y0 = *std::min_element(ys, ys + n), y1 = *std::max_element(ys, ys + n);
  // Rounds outwards to whole pixels: x from 1.3 to 5.2 gives links 1 and breite 5.
  const double links = std::floor(x0), oben = std::floor(y0);
  const double breite = std::ceil(x1) - links, hoehe = std::ceil(y1) - oben;
  // Tested while still in double, before the conversions to int32 and the allocation of the
  // pixels.
  if (breite > kMaxMaske || hoehe > kMaxMaske) {
    maske->ZuGross = true;
    return maske;
  }
  if (!(breite > 0 && hoehe > 0))
    return maske;
  maske->X = std::int32_t(links), maske->Y = std::int32_t(oben);
  maske->Breite = std::int32_t(breite), maske->Hoehe = std::int32_t(hoehe);
  akku_.Beginne(maske->Breite, maske->Hoehe);
  for (const auto& k : konturen_.Liste()) {
    for (std::int32_t i = 0; i < k.Anzahl; ++i) {
      // The modulo joins the last point to the first, which closes the contour.
      const std::int32_t p = k.Start + i, q = k.Start + (i + 1) % k.Anzahl;
      akku_.Kante(double(xs[p]) - links, double(ys[p]) - oben, double(xs[q]) - links, double(ys[q]) - oben);
    }
  }
  if (zeile_.size() < std::size_t(maske->Breite))
    zeile_.resize(std::size_t(maske->Breite));
  maske->Pixel.resize(std::size_t(maske->Breite) * std::size_t(maske->Hoehe));
  for (std::int32_t r = 0; r < maske->Hoehe; ++r) {
    akku_.Deckung(r, FillRule::Nonzero, zeile_.data(), zeile_.size());
    std::uint8_t* aus = maske->Pixel.data() + std::size_t(r) * std::size_t(maske->Breite);
    // Adding 0.5 rounds to nearest: a coverage of 0.5 gives 127.5 and is stored as 128.
    for (std::int32_t x = 0; x < maske->Breite; ++x)
      aus[x] = std::uint8_t(int(zeile_[std::size_t(x)] * 255 + 0.5f));
  }
  return maske;
}

}  // namespace velmor::graphics
