/*
 * Turns two boxes, their edge points and a list of obstacles into a detour made of horizontal and
 * vertical pieces. Suche enlarges the boxes, moves both edge points outwards to stub points, and
 * uses the box sides and stub coordinates as grid lines. It then expands grid points by cost plus
 * estimate, taken from Schlange, and follows the stored predecessors back from the goal. Fuege
 * condenses that chain into the result. On failure the caller's path stays as it was.
 */
#include "ui/controls/diagram/Kantenumweg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmor::ui::Kantenumweg {

// The sides are tried in a fixed order, so a point on a corner goes to the right or left rather
// than down or up. Because the stub is as long as the enlargement in Gross, it ends on the border
// of its own enlarged box: for X 0 and width 100, the point (100, 20) gives (108, 20), and the
// enlarged right side is 108 as well.
Punkt Stummel(const Kasten& r, const Punkt& p) noexcept {
  if (std::abs(p.X - r.Right()) < Seitentoleranz)
    return {p.X + Stummellaenge, p.Y};
  if (std::abs(p.X - r.X) < Seitentoleranz)
    return {p.X - Stummellaenge, p.Y};
  if (std::abs(p.Y - r.Bottom()) < Seitentoleranz)
    return {p.X, p.Y + Stummellaenge};
  return {p.X, p.Y - Stummellaenge};
}

Kasten Gross(const Kasten& r) noexcept {
  return {r.X - Rand, r.Y - Rand, r.Width + 2 * Rand, r.Height + 2 * Rand};
}

// The border itself counts as outside. The grid lines are the sides of the enlarged boxes, so a
// test that included the border would reject the very points a detour turns at.
bool Innen(std::span<const Kasten> kaesten, const Punkt& p) noexcept {
  for (const Kasten& k : kaesten) {
    if (k.X < p.X && p.X < k.Right() && k.Y < p.Y && p.Y < k.Bottom())
      return true;
  }
  return false;
}

bool Gesperrt(std::span<const Kasten> kaesten, const Punkt& p, const Punkt& q) noexcept {
  if (p.Y == q.Y) {
    const double lo = std::min(p.X, q.X);
    const double hi = std::max(p.X, q.X);
    for (const Kasten& k : kaesten) {
      // Strict on all sides as well, so a segment may run along a border or end on it. With a box
      // from 0 to 50 on both axes, a segment at y 50 passes, while one at y 49 from x 10 to 20 is
      // blocked.
      if (k.Y < p.Y && p.Y < k.Bottom() && hi > k.X && lo < k.Right())
        return true;
    }
    return false;
  }
  const double lo = std::min(p.Y, q.Y);
  const double hi = std::max(p.Y, q.Y);
  for (const Kasten& k : kaesten) {
    if (k.X < p.X && p.X < k.Right() && hi > k.Y && lo < k.Bottom())
      return true;
  }
  return false;
}

double Schaetzung(const Punkt& p, const Punkt& ziel) noexcept {
  return std::abs(p.X - ziel.X) + std::abs(p.Y - ziel.Y);
}

// The comparisons are exact, which works because grid points on one line take their coordinate
// from the same array entry. A third point replaces the last one even if it turns back: (0, 0),
// (10, 0) followed by (5, 0) leaves (0, 0), (5, 0).
void Fuege(Punkte& weg, const Punkt& p) {
  if (!weg.empty() && weg.back().X == p.X && weg.back().Y == p.Y)
    return;
  if (weg.size() >= 2) {
    const Punkt& a = weg[weg.size() - 2];
    const Punkt& b = weg.back();
    if ((a.X == b.X && b.X == p.X) || (a.Y == b.Y && b.Y == p.Y)) {
      weg.back() = p;
      return;
    }
  }
  weg.push_back(p);
}

namespace {

struct Eintrag {
  std::uint32_t zustand;
  double prio;
};

// Vierstelliger Min-Heap: nach oben, solange der Elter streng grösser ist; nach unten zum kleinsten
// der bis zu vier Kinder (bei Gleichstand dem ersten), solange es streng kleiner ist.
class Schlange {
 public:
  bool Leer() const noexcept { return h_.empty(); }
  void Hinein(Eintrag e) {
    h_.push_back(e);
    std::size_t i = h_.size() - 1;
    while (i > 0) {
      // The children of i sit at 4i + 1 to 4i + 4, so entry 5 has parent 1 and entry 4 has parent
      // 0.
      const std::size_t elter = (i - 1) / 4;
      if (!(h_[elter].prio > h_[i].prio))
        break;
      std::swap(h_[elter], h_[i]);
      i = elter;
    }
  }
  // The heap must not be empty. With a single entry, the last element is copied onto itself and
  // removed, and the loop ends at once.
  Eintrag Heraus() {
    const Eintrag oben = h_.front();
    h_.front() = h_.back();
    h_.pop_back();
    std::size_t i = 0;
    const std::size_t n = h_.size();
    for (;;) {
      const std::size_t erstes = 4 * i + 1;
      if (erstes >= n)
        break;
      std::size_t best = erstes;
      const std::size_t ende = std::min(erstes + 4, n);
      for (std::size_t k = erstes + 1; k < ende; ++k) {
        if (h_[k].prio < h_[best].prio)
          best = k;
      }
      if (!(h_[best].prio < h_[i].prio))
        break;
      std::swap(h_[best], h_[i]);
      i = best;
    }
    return oben;
  }

 private:
  std::vector<Eintrag> h_;
};

std::vector<double> Linien(std::span<const Kasten> k, double a, double b, bool waagrecht) {
  std::vector<double> l;
  l.reserve(2 * k.size() + 2);
  l.push_back(a);
  l.push_back(b);
  for (const Kasten& r : k) {
    l.push_back(waagrecht ? r.X : r.Y);
    l.push_back(waagrecht ? r.Right() : r.Bottom());
  }
  std::sort(l.begin(), l.end());
  // Duplicate coordinates must go, otherwise neighbouring grid points could coincide and the grid
  // would grow for nothing.
  l.erase(std::unique(l.begin(), l.end()), l.end());
  return l;
}

// Gives the position of w itself only if w is in the list. That holds for the stub coordinates,
// since Linien puts them in unchanged.
std::size_t Index(const std::vector<double>& l, double w) {
  return static_cast<std::size_t>(std::lower_bound(l.begin(), l.end(), w) - l.begin());
}

}  // namespace

bool Suche(std::span<const Kasten> hindernisse, Punkte& aus, const Kasten& a, const Kasten& b,
           const Punkt& start, const Punkt& ende) {
  const Punkt s0 = Stummel(a, start);
  const Punkt s1 = Stummel(b, ende);
  std::vector<Kasten> k;
  k.reserve(hindernisse.size() + 2);
  k.push_back(Gross(a));
  k.push_back(Gross(b));
  for (const Kasten& h : hindernisse)
    k.push_back(Gross(h));
  // A stub can lie inside the enlarged box of the other end or of an obstacle; no permitted route
  // starts or ends there. The search below does not test its start point again.
  if (Innen(k, s0) || Innen(k, s1))
    return false;

  const std::vector<double> xs = Linien(k, s0.X, s1.X, true);
  const std::vector<double> ys = Linien(k, s0.Y, s1.Y, false);
  const std::size_t m = xs.size();
  const std::size_t n = ys.size();
  const std::size_t punkte = m * n;
  // Points are numbered row by row: with m = 5, number 13 is column 3, row 2.
  auto punkt = [&](std::size_t p) { return Punkt{xs[p % m], ys[p / m]}; };

  // Freiheit der Gitterpunkte und Sperren der Gitterstrecken (rechts und unten von jedem Punkt) werden
  // erst beim ersten Bedarf ausgerechnet: -1 offen, 0 nein, 1 ja.
  std::vector<std::int8_t> frei(punkte, -1);
  std::vector<std::int8_t> sperreRechts(punkte, -1);
  std::vector<std::int8_t> sperreUnten(punkte, -1);
  auto istFrei = [&](std::size_t p) {
    if (frei[p] < 0)
      frei[p] = Innen(k, punkt(p)) ? 0 : 1;
    return frei[p] == 1;
  };
  auto gesperrt = [&](std::size_t p, std::size_t q) {
    const bool waagrecht = (p / m) == (q / m);
    // The smaller number is the left or upper end, so both directions of travel share one cached
    // answer. This requires p and q to be direct neighbours.
    const std::size_t lo = std::min(p, q);
    auto& feld = waagrecht ? sperreRechts : sperreUnten;
    if (feld[lo] < 0)
      feld[lo] = Gesperrt(k, punkt(p), punkt(q)) ? 1 : 0;
    return feld[lo] == 1;
  };

  const std::size_t start0 = Index(ys, s0.Y) * m + Index(xs, s0.X);
  const std::size_t ziel = Index(ys, s1.Y) * m + Index(xs, s1.X);
  constexpr double unendlich = std::numeric_limits<double>::infinity();
  constexpr std::uint32_t keiner = std::numeric_limits<std::uint32_t>::max();
  // Each point has three states: 0 for the start without a direction, 1 reached horizontally, 2
  // reached vertically. A single cost per point would drop an arrival that is slightly dearer but
  // saves the next bend.
  std::vector<double> kosten(3 * punkte, unendlich);
  std::vector<std::uint32_t> vorher(3 * punkte, keiner);
  auto schaetze = [&](std::size_t p) { return Schaetzung(punkt(p), s1); };

  Schlange offen;
  const auto anfang = static_cast<std::uint32_t>(start0 * 3);
  kosten[anfang] = 0;
  offen.Hinein({anfang, schaetze(start0)});
  std::uint32_t gefunden = keiner;
  while (!offen.Leer()) {
    const Eintrag e = offen.Heraus();
    const std::size_t p = e.zustand / 3;
    const int h = static_cast<int>(e.zustand % 3);
    const double g = kosten[e.zustand];
    // An improved state is pushed again while its older entry stays in the heap. Such an entry
    // carries a higher cost than the one now stored and is skipped; the tolerance absorbs rounding
    // from adding and subtracting the estimate.
    if (e.prio - schaetze(p) > g + Veraltet)
      continue;
    // Stopping at the first goal state is enough: the estimate ignores bends and obstacles, so it
    // does not exceed the remaining cost.
    if (p == ziel) {
      gefunden = e.zustand;
      break;
    }
    const std::size_t i = p % m;
    const std::size_t j = p / m;
    const Punkt hier = punkt(p);
    for (int richtung = 0; richtung < 4; ++richtung) {
      std::size_t q;
      if (richtung == 0) {
        if (i + 1 >= m)
          continue;
        q = p + 1;
      } else if (richtung == 1) {
        if (i == 0)
          continue;
        q = p - 1;
      } else if (richtung == 2) {
        if (j + 1 >= n)
          continue;
        q = p + m;
      } else {
        if (j == 0)
          continue;
        q = p - m;
      }
      if (!istFrei(q) || gesperrt(p, q))
        continue;
      const int h2 = richtung < 2 ? 1 : 2;
      const Punkt dort = punkt(q);
      double c = g + std::abs(dort.X - hier.X) + std::abs(dort.Y - hier.Y);
      // The first move has no previous direction and pays no bend. Going 100 right and then 50
      // down costs 100 + 50 + 30 = 180.
      if (h != 0 && h2 != h)
        c += Knickkosten;
      const auto z = static_cast<std::uint32_t>(q * 3 + static_cast<std::size_t>(h2));
      if (c < kosten[z]) {
        kosten[z] = c;
        vorher[z] = e.zustand;
        offen.Hinein({z, c + schaetze(q)});
      }
    }
  }
  if (gefunden == keiner)
    return false;

  Punkte pfad;
  // The chain ends at the start state, whose predecessor is never set because moves lead to states
  // 1 and 2.
  for (std::uint32_t z = gefunden; z != keiner; z = vorher[z])
    pfad.push_back(punkt(z / 3));
  std::reverse(pfad.begin(), pfad.end());
  aus.clear();
  aus.push_back(start);
  for (const Punkt& p : pfad)
    Fuege(aus, p);
  // Stubs in line with their neighbours vanish here: (100, 20), (108, 20), (150, 20) becomes (100,
  // 20), (150, 20).
  Fuege(aus, ende);
  return true;
}

}  // namespace velmor::ui::Kantenumweg
