/*
 * Computes the plain path between two boxes and measures along it. Bestimme empties the path,
 * limits the lateral offset and tries Rechtwinklig if asked for; when that declines, Gerade takes
 * over. Both of these append to the path, so a direct caller must pass an empty one.
 */
#include "ui/controls/diagram/Kantenweg.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmor::ui::Kantenweg {

Punkt Mitte(const Kasten& r) noexcept {
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

double Laenge(const Punkt& p, const Punkt& q) noexcept {
  return std::hypot(q.X - p.X, q.Y - p.Y);
}

double Laenge(const Punkte& weg) noexcept {
  double summe = 0;
  for (std::size_t i = 1; i < weg.size(); ++i)
    summe += Laenge(weg[i - 1], weg[i]);
  return summe;
}

Punkt Mitte(const Punkte& weg) noexcept {
  if (weg.empty())
    return {0, 0};
  double rest = Laenge(weg) / 2;
  for (std::size_t i = 1; i < weg.size(); ++i) {
    const double l = Laenge(weg[i - 1], weg[i]);
    // Pieces of length 0 are passed over, which also avoids dividing by 0. For pieces of 30 and 50
    // the half is 40: after the first piece 10 remain, so the point lies at 10 / 50 = 0.2 of the
    // second.
    if (l > 0 && rest <= l) {
      const double f = rest / l;
      return {weg[i - 1].X + (weg[i].X - weg[i - 1].X) * f, weg[i - 1].Y + (weg[i].Y - weg[i - 1].Y) * f};
    }
    rest -= l;
  }
  return weg.front();
}

// The side reached first wins. An axis without movement keeps the largest double and so loses to
// the other one.
double Austritt(const Kasten& r, const Punkt& p, const Punkt& v) noexcept {
  constexpr double gross = std::numeric_limits<double>::max();
  double tx = gross;
  if (v.X > 0) {
    tx = (r.Right() - p.X) / v.X;
  } else if (v.X < 0) {
    tx = (r.X - p.X) / v.X;
  }
  double ty = gross;
  if (v.Y > 0) {
    ty = (r.Bottom() - p.Y) / v.Y;
  } else if (v.Y < 0) {
    ty = (r.Y - p.Y) / v.Y;
  }
  return std::min(tx, ty);
}

void Bestimme(EdgeRouting art, Punkte& weg, const Kasten& a, const Kasten& b, double versatz) {
  weg.clear();
  // Sides of 40 and 20 allow an offset of up to 9, which keeps the line off the corners. The lower
  // limit of 0 matters for tiny boxes, since clamp needs bounds in ascending order.
  const double m = std::max(0.0, std::min({a.Width, a.Height, b.Width, b.Height}) / 2 - 1);
  versatz = std::clamp(versatz, -m, m);
  if (art == EdgeRouting::Orthogonal && Rechtwinklig(weg, a, b, versatz))
    return;
  Gerade(weg, a, b, versatz);
}

void Gerade(Punkte& weg, const Kasten& a, const Kasten& b, double versatz) {
  const Punkt ca = Mitte(a);
  const Punkt cb = Mitte(b);
  const Punkt d{cb.X - ca.X, cb.Y - ca.Y};
  if (d.X == 0 && d.Y == 0)
    return;
  const double betrag = std::hypot(d.X, d.Y);
  // The normal of the centre line, scaled to the offset: direction (10, 0) with offset 3 gives (0,
  // 3).
  const Punkt n{-d.Y / betrag * versatz, d.X / betrag * versatz};
  const Punkt p{ca.X + n.X, ca.Y + n.Y};
  const Punkt q{cb.X + n.X, cb.Y + n.Y};
  const double s = Austritt(a, p, d);
  const double t = Austritt(b, q, {-d.X, -d.Y});
  weg.push_back({p.X + s * d.X, p.Y + s * d.Y});
  weg.push_back({q.X - t * d.X, q.Y - t * d.Y});
}

bool Rechtwinklig(Punkte& weg, const Kasten& a, const Kasten& b, double k) {
  if (a.Right() <= b.X || b.Right() <= a.X) {
    const bool links = a.Right() <= b.X;
    const double x1 = links ? a.Right() : a.X;
    const double x2 = links ? b.X : b.Right();
    // The sign follows the direction, so edges running opposite ways between two boxes with the
    // same k lie 2k apart.
    const double s = links ? -k : k;
    const double y1 = Mitte(a).Y + s;
    const double y2 = Mitte(b).Y + s;
    // The middle piece shifts too, otherwise parallel edges with different offsets would share it.
    const double xm = (x1 + x2) / 2 + s;
    weg.push_back({x1, y1});
    if (y1 != y2) {
      weg.push_back({xm, y1});
      weg.push_back({xm, y2});
    }
    weg.push_back({x2, y2});
    return true;
  }
  if (a.Bottom() <= b.Y || b.Bottom() <= a.Y) {
    const bool oben = a.Bottom() <= b.Y;
    const double y1 = oben ? a.Bottom() : a.Y;
    const double y2 = oben ? b.Y : b.Bottom();
    const double s = oben ? k : -k;
    const double x1 = Mitte(a).X + s;
    const double x2 = Mitte(b).X + s;
    const double ym = (y1 + y2) / 2 + s;
    weg.push_back({x1, y1});
    if (x1 != x2) {
      weg.push_back({x1, ym});
      weg.push_back({x2, ym});
    }
    weg.push_back({x2, y2});
    return true;
  }
  return false;
}

}  // namespace velmor::ui::Kantenweg
