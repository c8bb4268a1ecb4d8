/*
 * Walks the verbs of a geometry, transforms their points with the matrix and writes straight
 * segments into a Konturen. Flache drives the walk and hands curves to Quadratisch or Kubisch,
 * which ask Teile for the number of chords; points reach the contour through Fuege, which clamps
 * them. The curve methods add only the points after the start, so the start must already be in the
 * contour.
 */
#include "graphics/Abflacher.h"

#include <algorithm>
#include <cmath>

namespace velmor::graphics {

// v is the square of the wanted chord count: 6.25 gives 2.5, rounded up to 3. Infinity and NaN
// take the maximum, and 0 still gives one chord.
int Abflacher::Teile(double v) noexcept {
  if (!std::isfinite(v))
    return kMaxTeile;
  const double n = std::ceil(std::sqrt(v));
  if (!(n >= 1))
    return 1;
  return n > kMaxTeile ? kMaxTeile : int(n);
}

void Abflacher::Fuege(Konturen& k, double x, double y) {
  // std::clamp lässt NaN durch; das prüft Flache am Ende.
  k.Punkt(float(std::clamp(x, -kMaxKoordinate, kMaxKoordinate)),
          float(std::clamp(y, -kMaxKoordinate, kMaxKoordinate)));
}

void Abflacher::Quadratisch(Konturen& k, Point p0, Point p1, Point p2) {
  // The chord error is |p0 - 2 p1 + p2| / (4 n²), so dividing by 0.4 holds it at 0.1: a length of
  // 10 gives 25, hence 5 chords.
  const double ddx = p0.X - 2 * p1.X + p2.X, ddy = p0.Y - 2 * p1.Y + p2.Y;
  const int n = Teile(std::sqrt(ddx * ddx + ddy * ddy) / 0.4);
  for (int i = 1; i <= n; ++i) {
    const double t = double(i) / n, s = 1 - t;
    Fuege(k, s * s * p0.X + 2 * s * t * p1.X + t * t * p2.X, s * s * p0.Y + 2 * s * t * p1.Y + t * t * p2.Y);
  }
}

void Abflacher::Kubisch(Konturen& k, Point p0, Point p1, Point p2, Point p3) {
  // The error is at most 0.75 dd / n², with dd the larger of the two second differences: 12 gives
  // 90, hence 10 chords.
  const double ax = p0.X - 2 * p1.X + p2.X, ay = p0.Y - 2 * p1.Y + p2.Y;
  const double bx = p1.X - 2 * p2.X + p3.X, by = p1.Y - 2 * p2.Y + p3.Y;
  const double dd = std::max(std::sqrt(ax * ax + ay * ay), std::sqrt(bx * bx + by * by));
  const int n = Teile(dd * 0.75 / 0.1);
  for (int i = 1; i <= n; ++i) {
    const double t = double(i) / n, s = 1 - t;
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
    Fuege(k, a * p0.X + b * p1.X + c * p2.X + d * p3.X, a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y);
  }
}

bool Abflacher::Flache(const PathGeometry& geometrie, const Matrix& m, Konturen& k) {
  k.Leere();
  const auto& verben = geometrie.Verbs();
  const auto punkte = geometrie.Points();
  std::size_t pi = 0;
  bool offen = false, strecke = false;
  std::size_t start = 0;
  Point aktuell{}, anfang{};

  const auto beende = [&](bool geschlossen) {
    if (!offen)
      return;
    if (strecke)
      k.BeendeKontur(start, geschlossen);
    else
      k.Kuerze(start);
    offen = false;
    strecke = false;
  };
  // Eine Strecke ohne vorheriges MoveTo beginnt ihre Figur am aktuellen Punkt.
  const auto sichere = [&] {
    if (offen)
      return;
    offen = true;
    strecke = false;
    start = k.Punktzahl();
    anfang = aktuell;
    Fuege(k, aktuell.X, aktuell.Y);
  };

  for (PathVerb v : verben) {
    switch (v) {
      case PathVerb::MoveTo: {
        beende(false);
        if (pi >= punkte.size())
          break;
        aktuell = m.Transform(punkte[pi++]);
        anfang = aktuell;
        offen = true;
        start = k.Punktzahl();
        Fuege(k, aktuell.X, aktuell.Y);
        break;
      }
      case PathVerb::LineTo: {
        if (pi >= punkte.size())
          break;
        // Must run before aktuell moves on, because a figure opened here starts at the old
        // position.
        sichere();
        aktuell = m.Transform(punkte[pi++]);
        Fuege(k, aktuell.X, aktuell.Y);
        strecke = true;
        break;
      }
      case PathVerb::QuadraticTo: {
        if (pi + 2 > punkte.size())
          break;
        sichere();
        const Point c = m.Transform(punkte[pi]), e = m.Transform(punkte[pi + 1]);
        pi += 2;
        Quadratisch(k, aktuell, c, e);
        aktuell = e;
        strecke = true;
        break;
      }
      case PathVerb::CubicTo: {
        if (pi + 3 > punkte.size())
          break;
        sichere();
        const Point c1 = m.Transform(punkte[pi]), c2 = m.Transform(punkte[pi + 1]),
                    e = m.Transform(punkte[pi + 2]);
        pi += 3;
        Kubisch(k, aktuell, c1, c2, e);
        aktuell = e;
        strecke = true;
        break;
      }
      case PathVerb::Close:
        beende(true);
        // Drawing that follows without a MoveTo starts a new figure at the start of the closed
        // one.
        aktuell = anfang;
        break;
    }
    // Checked after each verb, so one curve can overshoot the limit by little more than kMaxTeile
    // points.
    if (k.Punktzahl() > kMaxPunkte) {
      k.Leere();
      return false;
    }
  }
  beende(false);
  if (k.Punktzahl() == 0)
    return false;
  const float* xs = k.Xs();
  const float* ys = k.Ys();
  for (std::size_t i = 0; i < k.Punktzahl(); ++i) {
    if (std::isnan(xs[i]) || std::isnan(ys[i])) {
      k.Leere();
      return false;
    }
  }
  return true;
}

}  // namespace velmor::graphics
