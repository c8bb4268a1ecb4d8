/*
 * Sorts the triangles of a mesh gradient into a square grid and answers colour queries from the
 * one cell that a point falls into. The constructor does all the building: bounds, doubled areas,
 * then the cell lists in indizes_ with their start offsets in anfang_. Afterwards the queries only
 * read, and a grid without a finite vertex keeps n_ at 0 and answers every query with nothing.
 */
#include "graphics/Gitterindex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/Beigabe.h"

namespace velmor::graphics {

namespace {

// Clamps while still in double, since converting an out-of-range double to int is undefined. With
// n = 4, a vertex on the far edge gives v = 4.0 and lands in cell 3; values that are not finite go
// to cell 0.
int Zellenstelle(double v, int n) noexcept {
  if (!std::isfinite(v))
    return 0;
  return int(std::clamp(v, 0.0, double(n - 1)));
}

}  // namespace

Gitterindex::Gitterindex(std::span<const MeshTriangle> d) : dreiecke_(d.begin(), d.end()) {
  double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
  bool punkte = false;
  for (const auto& t : dreiecke_) {
    for (const Point& p : {t.A, t.B, t.C}) {
      if (!std::isfinite(p.X) || !std::isfinite(p.Y))
        continue;
      punkte = true;
      minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
    }
  }
  flaeche2_.reserve(dreiecke_.size());
  // Twice the signed area. Farbe divides by it, and its sign cancels there, so either winding
  // order works.
  for (const auto& t : dreiecke_)
    flaeche2_.push_back((t.A.X - t.C.X) * (t.B.Y - t.C.Y) + (t.A.Y - t.C.Y) * (t.C.X - t.B.X));
  if (!punkte)
    return;
  // About one cell per triangle: 100 triangles give 10 × 10 cells, 5000 would give 70 and are held
  // at 64.
  n_ = std::clamp(int(std::sqrt(double(dreiecke_.size()))), 1, kMaxGitter);
  minX_ = minX, minY_ = minY;
  // The lower bound keeps the divisions by cell size valid when all points share one x or one y.
  zw_ = std::max((maxX - minX) / n_, 0.000000001);
  zh_ = std::max((maxY - minY) / n_, 0.000000001);

  // Zwei Durchläufe: erst zählen, dann eintragen; die Indizes bleiben je Zelle aufsteigend.
  const std::size_t zellen = std::size_t(n_) * std::size_t(n_);
  // Counts go one place to the right, so that the running sum turns them into start offsets: cells
  // with 2, 0 and 1 entries give 0, 2, 0, 1 and then 0, 2, 2, 3.
  std::vector<std::int32_t> zahl(zellen + 1, 0);
  const auto bereich = [&](const MeshTriangle& t, int& x0, int& x1, int& y0, int& y1) {
    const double tx0 = std::min({t.A.X, t.B.X, t.C.X}), tx1 = std::max({t.A.X, t.B.X, t.C.X});
    const double ty0 = std::min({t.A.Y, t.B.Y, t.C.Y}), ty1 = std::max({t.A.Y, t.B.Y, t.C.Y});
    x0 = Zellenstelle((tx0 - minX_) / zw_, n_), x1 = Zellenstelle((tx1 - minX_) / zw_, n_);
    y0 = Zellenstelle((ty0 - minY_) / zh_, n_), y1 = Zellenstelle((ty1 - minY_) / zh_, n_);
  };
  for (int durchlauf = 0; durchlauf < 2; ++durchlauf) {
    for (std::size_t i = 0; i < dreiecke_.size(); ++i) {
      // Degenerate triangles stay out of every cell, which spares Farbe a division by almost zero.
      // The negated comparison also drops an area that is NaN. Both passes must skip the same
      // triangles, or counts and entries would disagree.
      if (!(std::fabs(flaeche2_[i]) >= 0.000000000001))
        continue;
      int x0, x1, y0, y1;
      bereich(dreiecke_[i], x0, x1, y0, y1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const std::size_t z = std::size_t(y) * std::size_t(n_) + std::size_t(x);
          if (durchlauf == 0)
            ++zahl[z + 1];
          else
            indizes_[std::size_t(zahl[z]++)] = std::int32_t(i);
        }
    }
    if (durchlauf == 0) {
      for (std::size_t z = 0; z < zellen; ++z)
        zahl[z + 1] += zahl[z];
      // Copied before the second pass, which advances the offsets in zahl as write positions.
      anfang_ = zahl;
      indizes_.resize(std::size_t(zahl[zellen]));
    }
  }
}

std::span<const std::int32_t> Gitterindex::Zelle(int cx, int cy) const noexcept {
  if (n_ == 0)
    return {};
  // Only an empty grid is caught above; cx and cy must lie in 0 to n_ − 1.
  const std::size_t z = std::size_t(cy) * std::size_t(n_) + std::size_t(cx);
  return {indizes_.data() + anfang_[z], std::size_t(anfang_[z + 1] - anfang_[z])};
}

bool Gitterindex::Farbe(double x, double y, Color& aus) const noexcept {
  if (n_ == 0 || !std::isfinite(x) || !std::isfinite(y))
    return false;
  const double e = (x - minX_) / zw_, f = (y - minY_) / zh_;
  constexpr double kRand = 0.000000001;
  if (e < -kRand || e > n_ + kRand || f < -kRand || f > n_ + kRand)
    return false;
  const auto zelle = Zelle(std::clamp(int(e), 0, n_ - 1), std::clamp(int(f), 0, n_ - 1));
  // Indices ascend within a cell, so walking backwards meets the topmost triangle first and the
  // first hit wins.
  for (std::size_t k = zelle.size(); k-- > 0;) {
    const std::size_t i = std::size_t(zelle[k]);
    const MeshTriangle& t = dreiecke_[i];
    // Barycentric weights: at corner A wa is 1 and wb is 0; the three weights add up to 1.
    const double wa = ((x - t.C.X) * (t.B.Y - t.C.Y) + (y - t.C.Y) * (t.C.X - t.B.X)) / flaeche2_[i];
    const double wb = ((x - t.C.X) * (t.C.Y - t.A.Y) + (y - t.C.Y) * (t.A.X - t.C.X)) / flaeche2_[i];
    const double wc = 1 - wa - wb;
    // The small tolerance lets a point on a shared edge still hit despite rounding. Weights can
    // therefore be slightly negative, which is why the channel value is clamped.
    constexpr double kInnen = -0.000001;
    if (wa >= kInnen && wb >= kInnen && wc >= kInnen) {
      const auto kanal = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c) {
        const double v = std::nearbyint(wa * a + wb * b + wc * c);
        return std::uint8_t(std::clamp(v, 0.0, 255.0));
      };
      aus = Color{kanal(t.ColorA.A, t.ColorB.A, t.ColorC.A), kanal(t.ColorA.R, t.ColorB.R, t.ColorC.R),
                  kanal(t.ColorA.G, t.ColorB.G, t.ColorC.G), kanal(t.ColorA.B, t.ColorB.B, t.ColorC.B)};
      return true;
    }
  }
  return false;
}

std::shared_ptr<const Gitterindex> Gitterindex::Fuer(const std::shared_ptr<const MeshGradientBrush>& pinsel) {
  static Beigabe<MeshGradientBrush, const Gitterindex> beigabe;
  return beigabe.Fuer(
      pinsel, [](const MeshGradientBrush& p) { return std::make_shared<const Gitterindex>(p.Triangles()); });
}

}  // namespace velmor::graphics
