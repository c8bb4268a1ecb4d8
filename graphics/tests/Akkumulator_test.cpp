/*
 * Checks how much of each pixel a set of edges covers, under both fill rules. A test calls Beginne
 * with the size of a band, feeds closed polygons edge by edge through Kante and then reads rows
 * with Deckung or Durchlaufe. Small shapes are compared with values worked out by hand, random
 * ones with a separate scanline calculation, with the polygon area or with a second accumulator.
 * The later tests also reuse one accumulator over several bands, where its memory may grow but no
 * old coverage may remain.
 */
#include "graphics/Akkumulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "base/Zufallsfolge.h"

namespace velmor::graphics {
namespace {

struct Ecke {
  double x, y;
};

// Ein Vieleck als geschlossener Kantenzug; umgekehrt == gegen die Zeichenrichtung.
void Vieleck(Akkumulator& a, const std::vector<Ecke>& e) {
  for (std::size_t i = 0; i < e.size(); ++i) {
    // The modulo closes the polygon. An open outline would leave a winding behind that runs on to
    // the right of the last edge.
    const Ecke p = e[i], q = e[(i + 1) % e.size()];
    a.Kante(p.x, p.y, q.x, q.y);
  }
}

// Takes any axis-parallel rectangle. The reversed order visits the same corners but flips the sign
// of the winding.
void Quadrat(Akkumulator& a, double x0, double y0, double x1, double y1, bool umgekehrt = false) {
  if (umgekehrt)
    Vieleck(a, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
  else
    Vieleck(a, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

std::vector<float> Zeile(const Akkumulator& a, int r, FillRule regel) {
  std::vector<float> aus(std::size_t(a.Breite()));
  // The buffer holds exactly one float per pixel of the band's width.
  a.Deckung(r, regel, aus.data(), aus.size());
  return aus;
}

double Summe(const Akkumulator& a, FillRule regel) {
  double s = 0;
  for (int r = 0; r < a.Zeilen(); ++r)
    for (float v : Zeile(a, r, regel))
      s += v;
  return s;
}

TEST(Akkumulator, KantenOhneBeitrag) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Fall {
    const char* name;
    double x0, y0, x1, y1;
  };
  // Rows are half open: an edge that ends at y = 0 or begins at y = h touches the band without
  // adding anything. The comparison with 0 also fails for NaN, so a bad coordinate cannot slip
  // into the coverage.
  const Fall faelle[] = {
      {"waagerecht", 1, 3, 7, 3},         {"NaN", 1, nan, 2, 5},           {"unendlich", inf, 1, 2, 5},
      {"über dem Band", 1, -5, 3, -1},    {"unter dem Band", 1, 8, 3, 12}, {"endet bei y = 0", 1, -4, 3, 0},
      {"beginnt bei y = h", 2, 8, 5, 11},
  };
  for (const auto& f : faelle) {
    Akkumulator a;
    a.Beginne(8, 8);
    a.Kante(f.x0, f.y0, f.x1, f.y1);
    for (int r = 0; r < 8; ++r)
      for (float v : Zeile(a, r, FillRule::Nonzero))
        EXPECT_EQ(v, 0.0f) << f.name;
  }
}

TEST(Akkumulator, EinfacheFormenGenau) {
  struct Fall {
    const char* name;
    double x0, y0, x1, y1;
    std::vector<float> erwartet;  // 6 × 4 Pixel, zeilenweise
  };
  // With an offset of one half, each of the four pixels holds 0.5 * 0.5 = 0.25. A shape that
  // starts left of the band must still fill from column 0, so its left edge cannot simply be
  // dropped.
  const Fall faelle[] = {
      {"auf Pixelgrenzen", 1, 1, 4, 3, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0,
                                        0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"halb versetzt", 0.5, 0.5, 1.5, 1.5, {0.25, 0.25, 0, 0, 0, 0, 0.25, 0.25, 0, 0, 0, 0,
                                             0,    0,    0, 0, 0, 0, 0,    0,    0, 0, 0, 0}},
      {"links aus dem Band", -3, 1, 2, 2, {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0,
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"rechts aus dem Band", 4, 0, 9, 1, {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"über das ganze Band", -100, -100, 100, 100, std::vector<float>(24, 1.0f)},
  };
  for (const auto& f : faelle) {
    // Reversing the direction turns the winding from 1 to -1, and the coverage must stay the same.
    for (bool umgekehrt : {false, true}) {
      Akkumulator a;
      a.Beginne(6, 4);
      Quadrat(a, f.x0, f.y0, f.x1, f.y1, umgekehrt);
      for (int r = 0; r < 4; ++r) {
        const auto z = Zeile(a, r, FillRule::Nonzero);
        for (int x = 0; x < 6; ++x)
          EXPECT_FLOAT_EQ(z[std::size_t(x)], f.erwartet[std::size_t(r * 6 + x)])
              << f.name << " " << x << "," << r;
      }
    }
  }
}

TEST(Akkumulator, UeberlappungUnterBeidenRegeln) {
  struct Fall {
    const char* name;
    bool gegenlaeufig;
    FillRule regel;
    float ueberlappung, einfach;
  };
  // Pixels 1 and 2 lie in both rectangles. Their winding is 2 when the directions agree and 0 when
  // they oppose; only 2 under Nonzero counts as inside. Pixels 0 and 3 have 1 or -1 and are always
  // filled.
  const Fall faelle[] = {
      {"gleich, Nonzero", false, FillRule::Nonzero, 1, 1},
      {"gleich, EvenOdd", false, FillRule::EvenOdd, 0, 1},
      {"gegenläufig, Nonzero", true, FillRule::Nonzero, 0, 1},
      {"gegenläufig, EvenOdd", true, FillRule::EvenOdd, 0, 1},
  };
  for (const auto& f : faelle) {
    Akkumulator a;
    a.Beginne(4, 1);
    Quadrat(a, 0, 0, 3, 1);
    Quadrat(a, 1, 0, 4, 1, f.gegenlaeufig);
    const auto z = Zeile(a, 0, f.regel);
    EXPECT_FLOAT_EQ(z[0], f.einfach) << f.name;
    EXPECT_FLOAT_EQ(z[1], f.ueberlappung) << f.name;
    EXPECT_FLOAT_EQ(z[2], f.ueberlappung) << f.name;
    EXPECT_FLOAT_EQ(z[3], f.einfach) << f.name;
  }
}

// Figuren, deren Ränder sich ein Pixel teilen: +1 neben -1 darf sich nicht aufheben, 0 neben 2
// nicht doppelt zählen, und unter EvenOdd bleibt 1 neben 2 halb.
TEST(Akkumulator, FigurenTeilenEinPixel) {
  struct Fall {
    const char* name;
    std::vector<std::vector<Ecke>> figuren;
    FillRule regel;
    int x, y;
    float erwartet;
  };
  const auto q = [](double x0, double y0, double x1, double y1, bool umgekehrt) {
    return umgekehrt ? std::vector<Ecke>{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}
                     : std::vector<Ecke>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  // Each expected value is the filled area of the one pixel asked. For the corner below a seam,
  // the upper figure fills the top half of pixel (4, 3) and the lower one a quarter, together
  // 0.75. For the two side by side, the winding is 1 from 4.25 to 4.75 and 2 from there to 5:
  // Nonzero fills both parts, 0.75, EvenOdd only the first, 0.5.
  const Fall faelle[] = {
      {"senkrechte Naht", {q(1, 1, 5.5, 7, false), q(5.5, 1, 9, 7, true)}, FillRule::Nonzero, 5, 3, 1},
      {"senkrechte Naht, EvenOdd",
       {q(1, 1, 5.5, 7, false), q(5.5, 1, 9, 7, true)},
       FillRule::EvenOdd,
       5,
       3,
       1},
      {"waagerechte Naht", {q(1, 1, 9, 3.25, false), q(1, 3.25, 9, 7, true)}, FillRule::Nonzero, 4, 3, 1},
      {"waagerechte Naht am Rand",
       {q(1, 1, 9, 3.25, false), q(1, 3.25, 9, 7, true)},
       FillRule::Nonzero,
       1,
       3,
       1},
      {"schräge Naht", {{{1, 1}, {9, 1}, {1, 7}}, {{9, 1}, {1, 7}, {9, 7}}}, FillRule::Nonzero, 5, 3, 1},
      {"Ecke unter einer Naht",
       {q(1, 1, 9, 3.5, false), q(4.5, 3.5, 9, 7, true)},
       FillRule::Nonzero,
       4,
       3,
       0.75f},
      {"gleich umlaufend übereinander",
       {q(1, 1, 9, 3.25, false), q(1, 1, 9, 3.75, false)},
       FillRule::Nonzero,
       4,
       3,
       0.75f},
      {"gleich umlaufend nebeneinander",
       {q(4.25, 1, 9, 7, false), q(4.75, 1, 9, 7, false)},
       FillRule::Nonzero,
       4,
       3,
       0.75f},
      {"gleich umlaufend, EvenOdd",
       {q(4.25, 1, 9, 7, false), q(4.75, 1, 9, 7, false)},
       FillRule::EvenOdd,
       4,
       3,
       0.5f},
      {"gegenläufig übereinander, EvenOdd",
       {q(1, 1, 9, 3.25, false), q(1, 1, 9, 3.75, true)},
       FillRule::EvenOdd,
       4,
       3,
       0.5f},
  };
  for (const auto& f : faelle) {
    Akkumulator a;
    a.Beginne(10, 8);
    for (const auto& figur : f.figuren)
      Vieleck(a, figur);
    EXPECT_NEAR(Zeile(a, f.y, f.regel)[std::size_t(f.x)], f.erwartet, 1e-5) << f.name;
  }
}

// Zufällige Vielecke (auch sich selbst schneidende) mit beiden Umlaufrichtungen, viele mit einer
// Nachbarfigur an einer gemeinsamen Kante, gegen eine Abtastung in 64 Teilzeilen je Pixelzeile, jede
// in x genau: kein Pixel weicht um mehr als den Fehler dieser Abtastung ab.
TEST(Akkumulator, WieAbgetastetUeberZufallsszenen) {
  base::Zufallsfolge folge(11);
  const auto zufall = [&](double von, double bis) { return folge.Bruch(von, bis); };
  constexpr int kW = 24, kH = 20, kN = 64;
  for (int szene = 0; szene < 120; ++szene) {
    std::vector<std::vector<Ecke>> figuren;
    const int anzahl = int(zufall(2, 5));
    for (int n = 0; n < anzahl; ++n) {
      std::vector<Ecke> e;
      // Odd scenes consist of circles, even ones of random polygons with few corners.
      if (szene % 2 == 1) {
        // Kreise aus vielen Sehnen, in beiden Richtungen, oft ineinander: viele Sehnen je Pixel.
        const double mx = zufall(4, kW - 4), my = zufall(4, kH - 4), r = zufall(0.8, 7);
        const int ecken = int(zufall(12, 48));
        const bool umgekehrt = zufall(0, 1) < 0.5;
        for (int i = 0; i < ecken; ++i) {
          const double w = (umgekehrt ? -6.283185307179586 : 6.283185307179586) * i / ecken;
          e.push_back({mx + r * std::cos(w), my + r * std::sin(w)});
        }
        figuren.push_back(e);
        if (zufall(0, 1) < 0.6) {
          std::vector<Ecke> innen;
          // The inner circle is shifted by 0.3 and can be almost as large as the outer one, so the
          // two may also cross within a pixel.
          const double r2 = r * zufall(0.5, 1);
          for (int i = 0; i < ecken; ++i) {
            const double w = 6.283185307179586 * i / ecken;
            innen.push_back({mx + 0.3 + r2 * std::cos(w), my + r2 * std::sin(w)});
          }
          if (zufall(0, 1) < 0.5)
            std::reverse(innen.begin(), innen.end());
          figuren.push_back(innen);
        }
        continue;
      }
      const int ecken = int(zufall(3, 6));
      for (int i = 0; i < ecken; ++i)
        e.push_back({zufall(-2, kW + 2), zufall(-2, kH + 2)});
      figuren.push_back(e);
      if (zufall(0, 1) < 0.6) {
        // The neighbour runs along the shared edge from e[1] to e[0], against the first figure.
        // Swapping these two corners makes both run the same way, so the edge is tested cancelling
        // as well as adding up.
        std::vector<Ecke> nachbar = {e[1], e[0], {zufall(-2, kW + 2), zufall(-2, kH + 2)}};
        if (zufall(0, 1) < 0.5)
          std::swap(nachbar[0], nachbar[1]);
        figuren.push_back(nachbar);
      }
    }
    for (const FillRule regel : {FillRule::Nonzero, FillRule::EvenOdd}) {
      // The lowest bit also tells odd from even for negative windings, where u % 2 == 1 would fail
      // for -1.
      const auto innen = [regel](int u) { return regel == FillRule::Nonzero ? u != 0 : (u & 1) != 0; };
      std::vector<double> soll(std::size_t(kW) * kH, 0);
      for (int t = 0; t < kH * kN; ++t) {
        // The middle of the subrow; subrow t belongs to pixel row t / kN.
        const double y = (t + 0.5) / kN;
        std::vector<std::pair<double, int>> kreuzungen;
        for (const auto& e : figuren)
          for (std::size_t i = 0; i < e.size(); ++i) {
            const Ecke p = e[i], q = e[(i + 1) % e.size()];
            // One end counts with <= and the other does not, so a corner lying on the line is
            // crossed once and not twice. Horizontal edges never pass this test, which also keeps
            // the division below away from zero.
            if ((p.y <= y) != (q.y <= y))
              kreuzungen.push_back({p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y), q.y > p.y ? 1 : -1});
          }
        // Sorted by x, the crossings can be summed from the left. The order among equal x does not
        // matter, since the span between them has no width.
        std::sort(kreuzungen.begin(), kreuzungen.end());
        int u = 0;
        // After the last crossing the winding is back at 0, because the polygons are closed, so no
        // span follows it.
        for (std::size_t i = 0; i + 1 < kreuzungen.size(); ++i) {
          u += kreuzungen[i].second;
          if (!innen(u))
            continue;
          // Clamped only after the winding has been counted: crossings left of the image still
          // decide what is inside at column 0.
          const double a = std::clamp(kreuzungen[i].first, 0.0, double(kW));
          const double b = std::clamp(kreuzungen[i + 1].first, 0.0, double(kW));
          // Each pixel gets the length of its overlap with the span, divided by the subrows. A
          // span from 2.25 to 4.5 adds 0.75, 1 and 0.5 to pixels 2, 3 and 4, each over 64.
          for (int x = int(a); x < kW && x < b; ++x)
            soll[std::size_t(t / kN) * kW + std::size_t(x)] +=
                (std::min(b, x + 1.0) - std::max(a, double(x))) / kN;
        }
      }
      Akkumulator a;
      a.Beginne(kW, kH);
      for (const auto& e : figuren)
        Vieleck(a, e);
      for (int r = 0; r < kH; ++r) {
        const auto z = Zeile(a, r, regel);
        // The tolerance of 0.03 is a little less than two of the 64 subrows.
        for (int x = 0; x < kW; ++x)
          ASSERT_NEAR(z[std::size_t(x)], soll[std::size_t(r) * kW + std::size_t(x)], 0.03)
              << "Szene " << szene << ", Pixel " << x << "," << r << ", "
              << (regel == FillRule::Nonzero ? "Nonzero" : "EvenOdd");
      }
    }
  }
}

TEST(Akkumulator, DreiVerschachtelteQuadrate) {
  Akkumulator a;
  a.Beginne(6, 1);
  // The squares span 0 to 6, 1 to 5 and 2 to 4, so the windings are 1, 2, 3, 3, 2, 1. Nonzero
  // fills them all, EvenOdd only the odd ones.
  for (int i = 0; i < 3; ++i)
    Quadrat(a, i, 0, 6 - i, 1);
  EXPECT_EQ(Zeile(a, 0, FillRule::Nonzero), (std::vector<float>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Zeile(a, 0, FillRule::EvenOdd), (std::vector<float>{1, 0, 1, 1, 0, 1}));
}

// Die Summe der Deckungen ist die Fläche des Vielecks, egal wie schräg seine Kanten laufen, und
// jedes Band gibt dieselben Pixel wie das ganze Bild.
TEST(Akkumulator, FlaecheZufaelligerDreieckeUndBaender) {
  base::Zufallsfolge folge(7);
  const auto zufall = [&](double bis) { return folge.Bruch(0, bis); };
  for (int i = 0; i < 200; ++i) {
    const std::vector<Ecke> e = {
        {zufall(40), zufall(70)}, {zufall(40), zufall(70)}, {zufall(40), zufall(70)}};
    // Half the absolute cross product of two sides. The corners lie within 40 × 70, so nothing is
    // cut off and the sum must reach the whole area.
    const double flaeche =
        std::fabs((e[1].x - e[0].x) * (e[2].y - e[0].y) - (e[2].x - e[0].x) * (e[1].y - e[0].y)) / 2;
    Akkumulator ganz;
    ganz.Beginne(40, 70);
    Vieleck(ganz, e);
    // The allowed error grows with the area, since a larger triangle adds up more rounded pixels.
    EXPECT_NEAR(Summe(ganz, FillRule::Nonzero), flaeche, 1e-3 * (1 + flaeche)) << i;
    // Bands start at 0, 32 and 64, and the last has only 6 rows.
    for (int band = 0; band < 70; band += 32) {
      const int zeilen = std::min(32, 70 - band);
      Akkumulator b;
      b.Beginne(40, zeilen);
      std::vector<Ecke> verschoben = e;
      for (auto& p : verschoben)
        p.y -= band;
      Vieleck(b, verschoben);
      for (int r = 0; r < zeilen; ++r) {
        // Row r of the band is row band + r of the whole image. Moving the corners rounds the
        // coordinates differently, hence a small tolerance and no exact comparison.
        const auto z1 = Zeile(ganz, band + r, FillRule::EvenOdd), z2 = Zeile(b, r, FillRule::EvenOdd);
        for (int x = 0; x < 40; ++x)
          ASSERT_NEAR(z1[std::size_t(x)], z2[std::size_t(x)], 1e-4) << i << " " << x << "," << band + r;
      }
    }
  }
}

TEST(Akkumulator, WaechstNurWennNoetig) {
  Akkumulator a;
  // The cell counts fit two extra cells per row: (30 + 2) * 32 = 1024 and (40 + 2) * 32 = 1344.
  a.Beginne(30, 32);  // 1024 Zellen reichen
  EXPECT_EQ(a.Zellenzahl(), 1024u);
  a.Beginne(40, 32);  // 1344 Zellen: das Feld verdoppelt sich
  EXPECT_EQ(a.Zellenzahl(), 2048u);
  a.Beginne(510, 32);
  EXPECT_EQ(a.Zellenzahl(), 512u * 32u);
  // A smaller band keeps the memory already there.
  a.Beginne(1, 1);
  EXPECT_EQ(a.Zellenzahl(), 512u * 32u);
}

// Ein über Bänder verschiedener Breite und Höhe weiterverwendeter Akkumulator meldet mit Durchlaufe
// Zelle für Zelle, was ein frischer mit denselben Kanten mit Deckung meldet: Beginne setzt nur die
// berührten Zellen zurück, und keine Spur eines früheren Bands darf stehen bleiben.
TEST(Akkumulator, LaeufeWieDeckungUeberVieleBaender) {
  Akkumulator a;
  base::Zufallsfolge folge(7);
  const auto zufall = [&folge](double von, double bis) { return folge.Bruch(von, bis); };
  std::vector<float> erwartet, gemeldet;
  for (int band = 0; band < 200; ++band) {
    const auto breite = std::int32_t(zufall(1, 300)), zeilen = std::int32_t(zufall(1, 33));
    a.Beginne(breite, zeilen);
    Akkumulator frisch;  // ohne Vorgeschichte
    frisch.Beginne(breite, zeilen);
    // Can be 0, and then the reused accumulator must report a completely empty band.
    const int kanten = int(zufall(0, 12));
    for (int k = 0; k < kanten; ++k) {
      // Vertical edges are drawn on purpose, since random end points would hardly ever share the
      // same x. The edges here form no closed outline; both accumulators only have to agree on
      // them.
      const bool senkrecht = zufall(0, 1) < 0.3;
      const double x0 = zufall(-20, breite + 20), y0 = zufall(-5, zeilen + 5);
      const double x1 = senkrecht ? x0 : zufall(-20, breite + 20), y1 = zufall(-5, zeilen + 5);
      a.Kante(x0, y0, x1, y1);
      frisch.Kante(x0, y0, x1, y1);
    }
    for (const FillRule regel : {FillRule::Nonzero, FillRule::EvenOdd}) {
      for (std::int32_t r = 0; r < zeilen; ++r) {
        erwartet.assign(std::size_t(breite), -1);
        frisch.Deckung(r, regel, erwartet.data(), erwartet.size());
        // No coverage is negative, so -1 marks cells that were not reported. Durchlaufe has to
        // report empty cells too, or the comparison with the row from Deckung fails.
        gemeldet.assign(std::size_t(breite), -1);
        a.Durchlaufe(
            r, regel,
            [&](std::int32_t von, std::int32_t bis, float f) {
              // A reported run is never empty. ASSERT leaves only this lambda, not the test.
              ASSERT_LT(von, bis);
              for (std::int32_t x = von; x < bis; ++x)
                gemeldet[std::size_t(x)] = f;
            },
            [&](std::int32_t x, float f) { gemeldet[std::size_t(x)] = f; });
        // Compared exactly and without tolerance: the same edges in the same order must give the
        // same floats. Both rules read the same band, so reading a row must not change it.
        ASSERT_EQ(gemeldet, erwartet) << "Band " << band << ", Zeile " << r;
      }
    }
  }
}

}  // namespace
}  // namespace velmor::graphics
