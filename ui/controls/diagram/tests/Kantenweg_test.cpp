/*
 * Checks how edges find their way between two boxes, in two stages. Kantenweg::Bestimme yields the
 * plain path, straight or right-angled, and Kantenumweg::Suche takes the ends of that path and
 * looks for a route around obstacles, keeping a distance of 8. Fixed tables pin down single cases
 * and building blocks. Random diagrams then compare the cost of each route found with
 * KleinsteKosten, a separate search over the same grid.
 */
#include "ui/controls/diagram/Kantenweg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <random>
#include <tuple>

#include "ui/controls/diagram/Kantenumweg.h"

namespace velmor::ui {
namespace {

using Kantenweg::Kasten;
using Kantenweg::Punkt;
using Kantenweg::Punkte;

// The output starts with a stray point, so a Bestimme that appended instead of replacing would
// fail in every row, above all in the one that expects an empty path.
Punkte Weg(EdgeRouting art, Kasten a, Kasten b, double versatz) {
  Punkte w{{99, 99}};
  Kantenweg::Bestimme(art, w, a, b, versatz);
  return w;
}

// One table row: boxes given as x, y, width and height, the sideways shift, and the full list of
// expected points.
struct Fall {
  const char* name;
  EdgeRouting art;
  Kasten a, b;
  double versatz;
  Punkte erwartet;
};

TEST(Kantenweg, BestimmeNachTabelle) {
  // The knee lies halfway across the gap: between x = 20 and x = 100 that is 60. The shift moves
  // the ends along their sides and the knee as well, so 4 turns 60 into 64 and the heights 50 and
  // 10 into 54 and 14. It is limited to half the side minus 1, which keeps the ends off the
  // corners: 100 becomes 9 for a side of 20 (10 + 9 = 19), and 8 becomes 0 for a side of 2.
  const Fall faelle[] = {
      {"waagrecht gleiche Höhe",
       EdgeRouting::Orthogonal,
       {0, 0, 20, 20},
       {100, 0, 20, 20},
       0,
       {{20, 10}, {100, 10}}},
      {"waagrecht mit Knick",
       EdgeRouting::Orthogonal,
       {0, 0, 20, 20},
       {100, 40, 20, 20},
       0,
       {{20, 10}, {60, 10}, {60, 50}, {100, 50}}},
      {"rechts nach links",
       EdgeRouting::Orthogonal,
       {100, 40, 20, 20},
       {0, 0, 20, 20},
       4,
       {{100, 54}, {64, 54}, {64, 14}, {20, 14}}},
      {"auf beiden Achsen getrennt: waagrecht",
       EdgeRouting::Orthogonal,
       {0, 0, 20, 20},
       {100, 100, 20, 20},
       0,
       {{20, 10}, {60, 10}, {60, 110}, {100, 110}}},
      {"senkrecht",
       EdgeRouting::Orthogonal,
       {0, 0, 20, 20},
       {10, 100, 20, 20},
       0,
       {{10, 20}, {10, 60}, {20, 60}, {20, 100}}},
      {"senkrecht nach oben mit Versatz",
       EdgeRouting::Orthogonal,
       {0, 100, 20, 20},
       {0, 0, 20, 20},
       4,
       {{6, 100}, {6, 20}}},
      {"Überlappung fällt auf gerade",
       EdgeRouting::Orthogonal,
       {0, 0, 20, 20},
       {10, 10, 20, 20},
       0,
       {{20, 20}, {10, 10}}},
      {"gerade", EdgeRouting::Straight, {0, 0, 20, 20}, {100, 0, 20, 20}, 0, {{20, 10}, {100, 10}}},
      {"gerade mit Versatz",
       EdgeRouting::Straight,
       {0, 0, 20, 20},
       {100, 0, 20, 20},
       4,
       {{20, 14}, {100, 14}}},
      {"gleiche Mitte bleibt leer", EdgeRouting::Straight, {0, 0, 20, 20}, {0, 0, 20, 20}, 0, {}},
      {"Versatz begrenzt",
       EdgeRouting::Straight,
       {0, 0, 20, 20},
       {100, 0, 20, 20},
       100,
       {{20, 19}, {100, 19}}},
      {"2×2 begrenzt auf 0", EdgeRouting::Orthogonal, {0, 0, 2, 2}, {10, 0, 2, 2}, 8, {{2, 1}, {10, 1}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Punkte w = Weg(f.art, f.a, f.b, f.versatz);
    // Must be an ASSERT: with unequal lengths the loop below would index past the end of the
    // shorter list. A failure here also ends the test, so later rows do not run.
    ASSERT_EQ(w.size(), f.erwartet.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
      EXPECT_NEAR(w[i].X, f.erwartet[i].X, 1e-9) << i;
      EXPECT_NEAR(w[i].Y, f.erwartet[i].Y, 1e-9) << i;
    }
  }
}

TEST(Kantenweg, MitteUndLaenge) {
  // The middle is measured along the path: of the total length 20, the first 10 end exactly at the
  // corner. A path of length zero yields its own point, and an empty one the origin.
  EXPECT_EQ(Kantenweg::Mitte(Punkte{{0, 0}, {10, 0}, {10, 10}}), (Punkt{10, 0}));
  EXPECT_EQ(Kantenweg::Mitte(Punkte{{0, 0}, {4, 0}}), (Punkt{2, 0}));
  EXPECT_EQ(Kantenweg::Mitte(Punkte{{3, 4}, {3, 4}}), (Punkt{3, 4}));
  EXPECT_EQ(Kantenweg::Mitte(Punkte{}), (Punkt{0, 0}));
  EXPECT_DOUBLE_EQ(Kantenweg::Laenge(Punkte{{0, 0}, {3, 4}, {3, 10}}), 11);
  // With a zero direction no side is ever reached, which is reported as the largest double.
  EXPECT_EQ(Kantenweg::Austritt({0, 0, 10, 10}, {5, 5}, {0, 0}), std::numeric_limits<double>::max());
}

TEST(Kantenumweg, BausteineNachTabelle) {
  const Kasten r{0, 0, 10, 10};
  // The stub continues 8 outwards from whichever side the point lies on, and Gross adds the same 8
  // on all four sides. A stub end therefore lies exactly on the border of its own enlarged box.
  EXPECT_EQ(Kantenumweg::Stummel(r, {10, 5}), (Punkt{18, 5}));
  EXPECT_EQ(Kantenumweg::Stummel(r, {0, 5}), (Punkt{-8, 5}));
  EXPECT_EQ(Kantenumweg::Stummel(r, {5, 10}), (Punkt{5, 18}));
  EXPECT_EQ(Kantenumweg::Stummel(r, {5, 0}), (Punkt{5, -8}));
  EXPECT_EQ(Kantenumweg::Gross(r), (Kasten{-8, -8, 26, 26}));
  const Kasten k[] = {r};
  EXPECT_TRUE(Kantenumweg::Innen(k, {5, 5}));
  // Points on the border count as outside. Without that, routes could not run along the enlarged
  // boxes, whose borders are the grid lines.
  EXPECT_FALSE(Kantenumweg::Innen(k, {0, 5}));
  EXPECT_TRUE(Kantenumweg::Gesperrt(k, {-5, 5}, {20, 5}));
  EXPECT_FALSE(Kantenumweg::Gesperrt(k, {-5, 10}, {20, 10}));  // entlang des Rands
  EXPECT_FALSE(Kantenumweg::Gesperrt(k, {-5, 5}, {0, 5}));
  EXPECT_TRUE(Kantenumweg::Gesperrt(k, {5, 20}, {5, -3}));
  EXPECT_TRUE(Kantenumweg::Gesperrt(k, {5, 20}, {40, -3}));  // schräg: nur das x des ersten Punkts zählt

  Punkte w;
  // Fuege drops a repeated point and extends a straight run instead of adding to it: (5, 0) gives
  // way to (9, 0), and (9, 4) to (9, 8).
  for (Punkt p : {Punkt{0, 0}, Punkt{0, 0}, Punkt{5, 0}, Punkt{9, 0}, Punkt{9, 4}, Punkt{9, 8}, Punkt{2, 8}})
    Kantenumweg::Fuege(w, p);
  EXPECT_EQ(w, (Punkte{{0, 0}, {9, 0}, {9, 8}, {2, 8}}));
}

TEST(Kantenumweg, DrittesKaestchenDazwischenErzwingtUmweg) {
  const Kasten a{0, 0, 20, 20}, b{200, 0, 20, 20}, mitte{90, -10, 40, 40};
  const Punkte plain = Weg(EdgeRouting::Orthogonal, a, b, 0);
  Punkte aus;
  const Kasten h[] = {mitte};
  // Enlarged, the obstacle spans y = −18 to 38, so both ways round are 28 away from y = 10. Each
  // costs 28 + 164 + 28 = 220 plus two bends of 30, in total 280.
  ASSERT_TRUE(Kantenumweg::Suche(h, aus, a, b, plain.front(), plain.back()));
  // Oben und unten herum kosten gleich viel; die Reihenfolge der Nachbarn (unten vor oben) und der
  // Heap entscheiden für die Unterkante des vergrösserten Hindernisses (y = 38), mit Stummeln von 8.
  EXPECT_EQ(aus, (Punkte{{20, 10}, {28, 10}, {28, 38}, {192, 38}, {192, 10}, {200, 10}}));
  // Ein Hindernis weniger als 16 vor der Seite: der Stummel liegt im vergrösserten Kasten.
  const Kasten nah[] = {{25, 0, 10, 20}};
  // Enlarged, this box covers x = 17 to 43 and y = −8 to 28, so the stub end (28, 10) lies inside
  // it and the search has no valid start.
  EXPECT_FALSE(Kantenumweg::Suche(nah, aus, a, b, plain.front(), plain.back()));
}

// Ein schlichter Dijkstra über dasselbe Gitter als Vergleich für die Kosten.
double KleinsteKosten(std::span<const Kasten> hind, const Kasten& a, const Kasten& b, Punkt s0, Punkt s1) {
  std::vector<Kasten> k{Kantenumweg::Gross(a), Kantenumweg::Gross(b)};
  for (const Kasten& h : hind)
    k.push_back(Kantenumweg::Gross(h));
  // Grid lines run through both stub ends and all borders of the enlarged boxes. Sorted and
  // without duplicates, adjacent indices are adjacent lines, and the exact find below works
  // because the start coordinates were copied in unchanged.
  std::vector<double> xs{s0.X, s1.X}, ys{s0.Y, s1.Y};
  for (const Kasten& r : k) {
    xs.insert(xs.end(), {r.X, r.Right()});
    ys.insert(ys.end(), {r.Y, r.Bottom()});
  }
  for (auto* l : {&xs, &ys}) {
    std::sort(l->begin(), l->end());
    l->erase(std::unique(l->begin(), l->end()), l->end());
  }
  const int m = static_cast<int>(xs.size()), n = static_cast<int>(ys.size());
  // Each grid point has three entries, by direction of arrival: 0 for the start, 1 horizontal, 2
  // vertical. One entry would not do, because the cost of the next step depends on whether it
  // bends.
  std::vector<double> d(static_cast<std::size_t>(3 * m * n), INFINITY);
  using E = std::tuple<double, int, int, int>;
  std::priority_queue<E, std::vector<E>, std::greater<>> q;
  const int i0 = static_cast<int>(std::find(xs.begin(), xs.end(), s0.X) - xs.begin());
  const int j0 = static_cast<int>(std::find(ys.begin(), ys.end(), s0.Y) - ys.begin());
  auto at = [&](int i, int j, int h) -> double& { return d[static_cast<std::size_t>((j * m + i) * 3 + h)]; };
  at(i0, j0, 0) = 0;
  q.push({0, i0, j0, 0});
  while (!q.empty()) {
    auto [c, i, j, h] = q.top();
    q.pop();
    // The queue keeps outdated entries when a cheaper way is found; they are skipped here.
    if (c > at(i, j, h))
      continue;
    // Entries leave the queue in order of cost, so the first arrival at the target is the
    // cheapest, whatever its direction.
    if (xs[static_cast<std::size_t>(i)] == s1.X && ys[static_cast<std::size_t>(j)] == s1.Y)
      return c;
    const int di[] = {1, -1, 0, 0}, dj[] = {0, 0, 1, -1};
    for (int r = 0; r < 4; ++r) {
      const int i2 = i + di[r], j2 = j + dj[r];
      if (i2 < 0 || j2 < 0 || i2 >= m || j2 >= n)
        continue;
      const Punkt p{xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(j)]};
      const Punkt p2{xs[static_cast<std::size_t>(i2)], ys[static_cast<std::size_t>(j2)]};
      if (Kantenumweg::Innen(k, p2) || Kantenumweg::Gesperrt(k, p, p2))
        continue;
      const int h2 = r < 2 ? 1 : 2;
      // A change of direction costs 30 on top of the length. The first step is free of it, since h
      // is 0 there.
      const double c2 = c + std::abs(p2.X - p.X) + std::abs(p2.Y - p.Y) + (h != 0 && h != h2 ? 30 : 0);
      if (c2 < at(i2, j2, h2)) {
        at(i2, j2, h2) = c2;
        q.push({c2, i2, j2, h2});
      }
    }
  }
  return INFINITY;
}

TEST(Kantenumweg, ZufallsdiagrammeHaltenDieRegeln) {
  // The fixed seed makes a failing round repeatable with the same standard library.
  std::mt19937 zufall(1234);
  auto wuerfel = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(zufall); };
  int umwege = 0;
  for (int runde = 0; runde < 300; ++runde) {
    SCOPED_TRACE(runde);
    // a ends at x = 110 at the latest and b starts at 250 at the earliest, so the two never
    // overlap. Obstacles may overlap either of them, which is how searches without a result come
    // about.
    const Kasten a{double(wuerfel(0, 50)), double(wuerfel(0, 300)), double(wuerfel(10, 60)),
                   double(wuerfel(10, 60))};
    const Kasten b{double(wuerfel(250, 400)), double(wuerfel(0, 300)), double(wuerfel(10, 60)),
                   double(wuerfel(10, 60))};
    std::vector<Kasten> hind;
    for (int i = wuerfel(1, 12); i > 0; --i)
      hind.push_back({double(wuerfel(60, 240)), double(wuerfel(-50, 350)), double(wuerfel(5, 80)),
                      double(wuerfel(5, 80))});
    const Punkte plain = Weg(EdgeRouting::Orthogonal, a, b, wuerfel(-8, 8));
    Punkte aus, nochmal;
    const bool ok = Kantenumweg::Suche(hind, aus, a, b, plain.front(), plain.back());
    // The second call on the same input must agree in success and, further down, in every point.
    ASSERT_EQ(ok, Kantenumweg::Suche(hind, nochmal, a, b, plain.front(), plain.back()));
    const Punkt s0 = Kantenumweg::Stummel(a, plain.front()), s1 = Kantenumweg::Stummel(b, plain.back());
    const double kleinste = KleinsteKosten(hind, a, b, s0, s1);
    std::vector<Kasten> k{Kantenumweg::Gross(a), Kantenumweg::Gross(b)};
    for (const Kasten& h : hind)
      k.push_back(Kantenumweg::Gross(h));
    if (!ok) {
      // Giving up is allowed only if the comparison search finds no way either or a stub end lies
      // inside an enlarged box.
      EXPECT_TRUE(std::isinf(kleinste) || Kantenumweg::Innen(k, s0) || Kantenumweg::Innen(k, s1));
      continue;
    }
    ++umwege;
    EXPECT_EQ(aus, nochmal);
    ASSERT_GE(aus.size(), 2u);
    EXPECT_EQ(aus.front(), plain.front());
    EXPECT_EQ(aus.back(), plain.back());
    // Die Stummel: erstes und letztes Stück senkrecht auf der Seite, mindestens 8 lang.
    EXPECT_GE(Kantenweg::Laenge(aus[0], aus[1]), 8 - 1e-9);
    EXPECT_GE(Kantenweg::Laenge(aus[aus.size() - 2], aus.back()), 8 - 1e-9);
    EXPECT_TRUE(s0.X == aus[1].X || s0.Y == aus[1].Y);
    // Der Weg zwischen den Stummelenden: nie im Innern eines vergrösserten Kastens, keine zwei
    // geraden Stücke hintereinander, Kosten wie beim schlichten Dijkstra.
    Punkte mitte;
    // Rebuilds the route between the stub ends, because a stub may have merged with the straight
    // piece behind it and its end is then missing from aus. Fuege removes the duplicate if it is
    // still there.
    Kantenumweg::Fuege(mitte, s0);
    for (std::size_t i = 1; i + 1 < aus.size(); ++i)
      Kantenumweg::Fuege(mitte, aus[i]);
    Kantenumweg::Fuege(mitte, s1);
    for (std::size_t i = 1; i < mitte.size(); ++i) {
      EXPECT_FALSE(Kantenumweg::Gesperrt(k, mitte[i - 1], mitte[i])) << i;
      EXPECT_FALSE(Kantenumweg::Innen(k, mitte[i])) << i;
    }
    for (std::size_t i = 2; i < aus.size(); ++i) {
      const bool gleichX = aus[i - 2].X == aus[i - 1].X && aus[i - 1].X == aus[i].X;
      const bool gleichY = aus[i - 2].Y == aus[i - 1].Y && aus[i - 1].Y == aus[i].Y;
      EXPECT_FALSE(gleichX || gleichY) << i;
    }
    // Every inner point is one bend, so four points cost two times 30. The size check keeps the
    // unsigned subtraction from wrapping around.
    const double kosten =
        Kantenweg::Laenge(mitte) + 30.0 * static_cast<double>(mitte.size() >= 2 ? mitte.size() - 2 : 0);
    EXPECT_NEAR(kosten, kleinste, 1e-6);
  }
  // Guards against a hollow pass: if Suche nearly always gave up, the route checks above would
  // hardly run.
  EXPECT_GT(umwege, 100);
}

}  // namespace
}  // namespace velmor::ui
