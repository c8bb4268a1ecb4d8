#include "graphics/Strichzieher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/Abflacher.h"
#include "graphics/PathBuilder.h"
#include "graphics/tests/Deckungsbild.h"

namespace velmor::graphics {
namespace {

using testhilfe::Deckungsbild;

struct Punkt {
  float x, y;
  bool operator==(const Punkt&) const = default;
};

std::shared_ptr<Brush> Schwarz() {
  return std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
}

std::shared_ptr<PathGeometry> Linienzug(const std::vector<Point>& punkte, bool geschlossen) {
  PathBuilder b;
  b.MoveTo(punkte[0].X, punkte[0].Y);
  for (std::size_t i = 1; i < punkte.size(); ++i)
    b.LineTo(punkte[i].X, punkte[i].Y);
  if (geschlossen)
    b.Close();
  return b.Build(FillRule::Nonzero);
}

struct Strich {
  Konturen flach, umriss;
  Strichzieher zieher;

  bool Ziehe(const PathGeometry& g, const Pen& stift) {
    if (!Abflacher::Flache(g, Matrix::Identity(), flach))
      return false;
    zieher.Erzeuge(flach, stift, umriss, stift.Thickness());
    return umriss.Punktzahl() > 0;
  }
  Deckungsbild Bild(int w, int h) const { return testhilfe::Fuelle(umriss, w, h); }
  float MaxX() const { return *std::max_element(umriss.Xs(), umriss.Xs() + umriss.Punktzahl()); }
  std::vector<Punkt> Teil(std::size_t i) const {
    const auto& k = umriss.Liste().at(i);
    std::vector<Punkt> p;
    for (std::int32_t j = 0; j < k.Anzahl; ++j)
      p.push_back({umriss.Xs()[k.Start + j], umriss.Ys()[k.Start + j]});
    return p;
  }
};

// Sehnen eines ganzen Kreises mit halber Breite h, jede höchstens 0,1 Pixel vom Kreis.
int Kreisteile(double h) {
  return h <= 0.1 ? 8 : std::clamp(int(std::ceil(std::numbers::pi / std::acos(1 - 0.1 / h))), 8, 256);
}

double Flaeche2(const std::vector<Punkt>& p) {
  double f = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Punkt a = p[i], b = p[(i + 1) % p.size()];
    f += double(a.x) * b.y - double(b.x) * a.y;
  }
  return f;
}

bool Enthaelt(const std::vector<Punkt>& p, Punkt q) {
  return std::find(p.begin(), p.end(), q) != p.end();
}

// Die Nonzero-Füllung der Teilvielecke malt ihre Vereinigung: jede Deckung ist die Fläche.
TEST(Strichzieher, LinieMitDenDreiEnden) {
  struct Fall {
    PenLineCap kappe;
    double links, rechts, flaeche;
  };
  const double halbkreise = std::numbers::pi * 25;
  const Fall faelle[] = {
      {PenLineCap::Flat, 10, 110, 1000},
      {PenLineCap::Square, 5, 115, 1100},
      {PenLineCap::Round, 5, 115, 1000 + halbkreise},
  };
  for (const auto& f : faelle) {
    Strich s;
    ASSERT_TRUE(s.Ziehe(*PathGeometry::Linie(10, 10, 110, 10), Pen(Schwarz(), 10, 10, f.kappe)));
    const auto bild = s.Bild(130, 30);
    // Kreise sind Vielecke mit Sehnen bis 0,1 Pixel innerhalb des Kreises.
    EXPECT_NEAR(bild.Summe(), f.flaeche, f.kappe == PenLineCap::Round ? 2 * std::numbers::pi * 5 * 0.1 : 1e-3)
        << int(f.kappe);
    for (int x = 0; x < 130; ++x) {
      const bool drin = x >= f.links && x + 1 <= f.rechts;
      const bool draussen = x + 1 <= f.links || x >= f.rechts;
      for (int y = 0; y < 30; ++y) {
        const bool zeileDrin = y >= 5 && y < 15;
        if (!zeileDrin || draussen) {
          ASSERT_NEAR(bild(x, y), 0.0f, 1e-5) << x << "," << y;
        } else if (drin && f.kappe != PenLineCap::Round) {
          ASSERT_FLOAT_EQ(bild(x, y), 1.0f) << x << "," << y;
        }
      }
    }
  }
}

TEST(Strichzieher, GehrungsgrenzeUndEcken) {
  struct Fall {
    const char* name;
    PenLineJoin ecke;
    double grenze;
    float ecke54_5;  // das Pixel an der äusseren Ecke
  };
  const Fall faelle[] = {
      {"Gehrung 1,5", PenLineJoin::Miter, 1.5, 1},
      {"Gehrung 1,4 wird abgeschrägt", PenLineJoin::Miter, 1.4, 0},
      {"abgeschrägt", PenLineJoin::Bevel, 10, 0},
  };
  const auto g = PathBuilder().MoveTo(10, 10).LineTo(50, 10).LineTo(50, 50).Build(FillRule::Nonzero);
  for (const auto& f : faelle) {
    Strich s;
    ASSERT_TRUE(s.Ziehe(*g, Pen(Schwarz(), 10, f.grenze, PenLineCap::Flat, f.ecke)));
    const auto bild = s.Bild(64, 64);
    EXPECT_FLOAT_EQ(bild(54, 5), f.ecke54_5) << f.name;
    EXPECT_FLOAT_EQ(bild(50, 10), 1) << f.name;
    const double flaeche = 775 + (f.ecke54_5 == 1 ? 25 : 12.5);
    EXPECT_NEAR(bild.Summe(), flaeche, 1e-3) << f.name;
  }
  // Eine Umkehr um 179°: die Spitze liegt 1 / sin(0,5°) ≈ 114,6 halbe Breiten vor der Ecke.
  const double w = 179 * std::numbers::pi / 180;
  const auto spitz = PathBuilder()
                         .MoveTo(0, 0)
                         .LineTo(100, 0)
                         .LineTo(100 + 50 * std::cos(w), 50 * std::sin(w))
                         .Build(FillRule::Nonzero);
  Strich mit, ohne;
  ASSERT_TRUE(mit.Ziehe(*spitz, Pen(Schwarz(), 2, 115)));
  ASSERT_TRUE(ohne.Ziehe(*spitz, Pen(Schwarz(), 2, 114)));
  EXPECT_NEAR(mit.MaxX(), 100 + 114.59, 0.05);
  EXPECT_LT(ohne.MaxX(), 102);
}

// Die Fläche eines Strichs aus Strecken, Ecken und Enden als Vereinigung echter Scheiben und
// Vielecke, ohne den Umriss: abgetastet ist sie die Vorlage für die Deckung.
class Vorlage {
 public:
  Vorlage(const Konturen& flach, double h, bool geschlossen, PenLineJoin ecke, PenLineCap kappe) {
    const auto& k = flach.Liste().at(0);
    std::vector<Point> p;
    for (std::int32_t i = 0; i < k.Anzahl; ++i)
      p.push_back({flach.Xs()[k.Start + i], flach.Ys()[k.Start + i]});
    const std::size_t n = p.size();
    const auto richtung = [](Point a, Point b) {
      const double l = std::hypot(b.X - a.X, b.Y - a.Y);
      return Point{(b.X - a.X) / l, (b.Y - a.Y) / l};
    };
    const auto versetzt = [](Point a, Point u, double k) { return Point{a.X - u.Y * k, a.Y + u.X * k}; };
    const auto viereck = [&](Point a, Point b) {
      const Point u = richtung(a, b);
      Vieleck({versetzt(a, u, h), versetzt(b, u, h), versetzt(b, u, -h), versetzt(a, u, -h)});
    };
    for (std::size_t i = 0; i + (geschlossen ? 0 : 1) < n; ++i)
      viereck(p[i], p[(i + 1) % n]);
    for (std::size_t j = geschlossen ? 0 : 1; j + (geschlossen ? 0 : 1) < n; ++j) {
      const Point a = p[(j + n - 1) % n], b = p[j], c = p[(j + 1) % n];
      if (ecke == PenLineJoin::Round) {
        Scheibe(b, h);
        continue;
      }
      const Point u = richtung(a, b), v = richtung(b, c);
      const double kreuz = u.X * v.Y - u.Y * v.X;
      const double seite = kreuz > 0 ? -h : h;
      Vieleck({b, versetzt(b, u, seite), versetzt(b, v, seite)});
    }
    if (!geschlossen) {
      for (auto [ende, davor] : {std::pair{p[0], p[1]}, std::pair{p[n - 1], p[n - 2]}}) {
        const Point d = richtung(davor, ende);
        if (kappe == PenLineCap::Round)
          Scheibe(ende, h);
        else if (kappe == PenLineCap::Square)
          viereck(ende, {ende.X + d.X * h, ende.Y + d.Y * h});
      }
    }
  }

  double Deckung(int x, int y, int fein) const {
    std::vector<const Teil*> nah;
    for (const auto& t : teile_)
      if (t.x0 < x + 1 && t.x1 > x && t.y0 < y + 1 && t.y1 > y)
        nah.push_back(&t);
    if (nah.empty())
      return 0;
    for (const Teil* t : nah)
      if (Drin(*t, x, y) && Drin(*t, x + 1, y) && Drin(*t, x, y + 1) && Drin(*t, x + 1, y + 1))
        return 1;
    int drin = 0;
    for (int i = 0; i < fein; ++i)
      for (int j = 0; j < fein; ++j) {
        const double px = x + (i + 0.5) / fein, py = y + (j + 0.5) / fein;
        drin += std::any_of(nah.begin(), nah.end(), [&](const Teil* t) { return Drin(*t, px, py); });
      }
    return double(drin) / (fein * fein);
  }

 private:
  struct Teil {
    std::vector<Point> ecken;  // leer: Scheibe
    Point mitte;
    double r = 0;
    double x0, y0, x1, y1;
  };

  void Vieleck(std::vector<Point> e) {
    Teil t{e, {}, 0, 1e9, 1e9, -1e9, -1e9};
    for (const Point& q : e) {
      t.x0 = std::min(t.x0, q.X), t.y0 = std::min(t.y0, q.Y);
      t.x1 = std::max(t.x1, q.X), t.y1 = std::max(t.y1, q.Y);
    }
    teile_.push_back(t);
  }
  void Scheibe(Point m, double r) { teile_.push_back({{}, m, r, m.X - r, m.Y - r, m.X + r, m.Y + r}); }

  static bool Drin(const Teil& t, double x, double y) {
    if (t.ecken.empty())
      return (x - t.mitte.X) * (x - t.mitte.X) + (y - t.mitte.Y) * (y - t.mitte.Y) <= t.r * t.r;
    bool links = false, rechts = false;
    for (std::size_t i = 0; i < t.ecken.size(); ++i) {
      const Point a = t.ecken[i], b = t.ecken[(i + 1) % t.ecken.size()];
      const double k = (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
      links |= k > 0;
      rechts |= k < 0;
    }
    return !(links && rechts);
  }

  std::vector<Teil> teile_;
};

// Eine runde Ecke ist nur das Tortenstück zwischen den beiden äusseren Streckenecken: es teilt mit
// jeder Strecke genau deren Eckpunkt, liegt ganz in dem Winkel, den keine Strecke deckt, und hat so
// viele Sehnen, wie sein Anteil am ganzen Kreis verlangt.
TEST(Strichzieher, RundeEckeIstTortenstueck) {
  struct Fall {
    const char* name;
    double cx, cy;  // von (0, 0) nach (40, 0), dann nach (cx, cy)
    double breite;
    double winkel;  // Wendung in Grad
  };
  const Fall faelle[] = {
      {"rechts herum, breit", 40, 40, 20, 90},
      {"links herum, breit", 40, -40, 20, 90},
      {"stumpf, dünn", 80, 20, 1, 26.565},
      {"spitz", 0, 10, 6, 165.964},
      {"Umkehr", 10, 0, 8, 180},
      {"haarfein", 40, 40, 0.1, 90},
  };
  for (const auto& f : faelle) {
    Strich s;
    ASSERT_TRUE(s.Ziehe(*PathBuilder().MoveTo(0, 0).LineTo(40, 0).LineTo(f.cx, f.cy).Build(FillRule::Nonzero),
                        Pen(Schwarz(), f.breite, 10, PenLineCap::Flat, PenLineJoin::Round)))
        << f.name;
    ASSERT_EQ(s.umriss.Liste().size(), 3u) << f.name;
    const double h = f.breite / 2;
    const auto ab = s.Teil(0), bc = s.Teil(1), keil = s.Teil(2);
    const int teile = std::max(1, int(std::ceil(Kreisteile(h) * f.winkel / 360 - 1e-9)));
    EXPECT_EQ(keil.size(), std::size_t(teile + 2)) << f.name;
    for (const auto& teil : {ab, bc, keil})
      EXPECT_GE(Flaeche2(teil), 0) << f.name;
    ASSERT_TRUE(Enthaelt(keil, {40, 0})) << f.name;
    // Die äusseren Ecken: genau dieselben Zahlen wie in den Strecken.
    const double ux = 1, uy = 0, lv = std::hypot(f.cx - 40, f.cy), vx = (f.cx - 40) / lv, vy = f.cy / lv;
    int gemeinsam = 0;
    for (const Punkt& q : keil) {
      if (q == Punkt{40, 0})
        continue;
      gemeinsam += Enthaelt(ab, q) + Enthaelt(bc, q);
      const double dx = q.x - 40.0, dy = q.y;
      EXPECT_NEAR(std::hypot(dx, dy), h, 1e-4 * std::max(1.0, h)) << f.name;
      // Ausserhalb beider Strecken: vor dem Ende der ersten und hinter dem Anfang der zweiten (bei
      // der Umkehr also vor der ersten Strecke).
      EXPECT_GE(dx * ux + dy * uy, -1e-4) << f.name;
      EXPECT_LE(dx * vx + dy * vy, 1e-4) << f.name;
    }
    // Bei der Umkehr teilen beide Strecken beide Ecken.
    EXPECT_EQ(gemeinsam, f.winkel == 180 ? 4 : 2) << f.name;
  }
}

// Ein rundes Ende ist die Halbscheibe jenseits des Streckenendes; ein einzelner Punkt bleibt eine
// ganze Scheibe.
TEST(Strichzieher, RundesEndeIstHalbscheibe) {
  for (double breite : {0.1, 1.0, 10.0, 300.0}) {
    Strich s;
    ASSERT_TRUE(s.Ziehe(*PathGeometry::Linie(10, 10, 70, 40), Pen(Schwarz(), breite, 10, PenLineCap::Round)));
    ASSERT_EQ(s.umriss.Liste().size(), 3u) << breite;
    const double h = breite / 2;
    const auto strecke = s.Teil(0);
    const std::size_t teile = std::size_t(Kreisteile(h) + 1) / 2;
    const double l = std::hypot(60, 30), ux = 60 / l, uy = 30 / l;
    for (std::size_t e = 1; e <= 2; ++e) {
      const auto kappe = s.Teil(e);
      EXPECT_EQ(kappe.size(), teile + 1) << breite;
      EXPECT_GE(Flaeche2(kappe), 0) << breite;
      const double mx = e == 1 ? 10 : 70, my = e == 1 ? 10 : 40, aussen = e == 1 ? -1 : 1;
      int gemeinsam = 0;
      for (const Punkt& q : kappe) {
        gemeinsam += Enthaelt(strecke, q);
        EXPECT_NEAR(std::hypot(q.x - mx, q.y - my), h, 1e-4 * std::max(1.0, h)) << breite;
        EXPECT_GE(aussen * ((q.x - mx) * ux + (q.y - my) * uy), -1e-4 * std::max(1.0, h)) << breite;
      }
      EXPECT_EQ(gemeinsam, 2) << breite;
    }
  }
  Strich punkt;
  ASSERT_TRUE(punkt.Ziehe(*PathBuilder().MoveTo(10, 10).LineTo(10, 10).Build(FillRule::Nonzero),
                          Pen(Schwarz(), 10, 10, PenLineCap::Round)));
  ASSERT_EQ(punkt.umriss.Liste().size(), 1u);
  EXPECT_EQ(punkt.Teil(0).size(), std::size_t(Kreisteile(5)));
}

// An der Innenseite einer Ecke enden beide Strecken an der Winkelhalbierenden und teilen deren
// Endpunkte genau, aber nur, wo beide lang genug sind; sonst bleiben es Vierecke.
TEST(Strichzieher, InneneckeGeschnitten) {
  struct Fall {
    const char* name;
    double cx, cy;  // von (0, 0) nach (40, 0), dann nach (cx, cy)
    double breite;
    std::size_t ecken;  // je Strecke
    float ix, iy;       // der innere Schnittpunkt
  };
  const Fall faelle[] = {
      {"rechter Winkel", 40, 40, 10, 5, 35, 5},
      {"links herum", 40, -40, 10, 5, 35, -5},
      {"zweite Strecke zu kurz", 40, 9.9, 10, 4, 0, 0},
      {"gerade gerade noch lang genug", 40, 10, 10, 5, 35, 5},
      {"Umkehr", 20, 0, 10, 4, 0, 0},
  };
  for (const auto& f : faelle) {
    Strich s;
    ASSERT_TRUE(s.Ziehe(*PathBuilder().MoveTo(0, 0).LineTo(40, 0).LineTo(f.cx, f.cy).Build(FillRule::Nonzero),
                        Pen(Schwarz(), f.breite, 10, PenLineCap::Flat, PenLineJoin::Bevel)))
        << f.name;
    ASSERT_GE(s.umriss.Liste().size(), 2u) << f.name;
    const auto ab = s.Teil(0), bc = s.Teil(1);
    EXPECT_EQ(ab.size(), f.ecken) << f.name;
    EXPECT_EQ(bc.size(), f.ecken) << f.name;
    EXPECT_GE(Flaeche2(ab), 0) << f.name;
    EXPECT_GE(Flaeche2(bc), 0) << f.name;
    if (f.ecken == 5) {
      for (const auto& teil : {ab, bc}) {
        EXPECT_TRUE(Enthaelt(teil, {40, 0})) << f.name;
        EXPECT_TRUE(Enthaelt(teil, {f.ix, f.iy})) << f.name;
      }
    }
  }
}

// Geht der Weg an einem Punkt gerade weiter (auch um weniger als das Kreuzprodukt 1e-9 geknickt), ist
// der Punkt keine Ecke: die Strecken davor und danach werden ein Viereck, mit derselben Fläche.
TEST(Strichzieher, GeradeAusVielenSehnenIstEinViereck) {
  struct Fall {
    const char* name;
    std::vector<Point> punkte;
    bool geschlossen;
    std::size_t teile;
    double flaeche;
  };
  const Fall faelle[] = {
      {"fast gerade", {{5, 10}, {45, 10}, {85, 10 + 1e-10}}, false, 1, 80 * 10},
      {"viele Sehnen", {{5, 10}, {15, 10}, {25, 10}, {35, 10}, {45, 10}}, false, 1, 40 * 10},
      {"Rechteck mit Zwischenpunkten, Anfang mitten auf einer Seite",
       {{25, 5}, {45, 5}, {45, 25}, {45, 45}, {5, 45}, {5, 25}, {5, 5}},
       true,
       8,
       50 * 50 - 30 * 30 - 4 * 12.5},
      {"Umkehr bleibt", {{5, 10}, {45, 10}, {25, 10}}, false, 3, 0},
  };
  const Pen stift(Schwarz(), 10, 10, PenLineCap::Flat, PenLineJoin::Bevel);
  for (const auto& f : faelle) {
    Strich s;
    ASSERT_TRUE(s.Ziehe(*Linienzug(f.punkte, f.geschlossen), stift)) << f.name;
    EXPECT_EQ(s.umriss.Liste().size(), f.teile) << f.name;
    if (f.flaeche > 0) {
      EXPECT_NEAR(s.Bild(100, 60).Summe(), f.flaeche, 1e-2) << f.name;
    }
  }
}

// Die Nonzero-Füllung des Umrisses malt genau die Fläche des Strichs, auch in Randpixeln, wo
// sich Teile treffen: gegen eine 32 × 32 fach abgetastete Vorlage. Runde Teile sind Sehnenzüge
// innerhalb des Kreises und dürfen darum bis zur Sehnenfläche heller sein, nie dunkler.
TEST(Strichzieher, DeckungIstDieFlaecheDesStrichs) {
  struct Fall {
    const char* name;
    std::vector<Point> ecken;
    bool geschlossen;
    double breite;
    PenLineJoin ecke;
    PenLineCap kappe;
  };
  std::vector<Point> bogen, flach;
  for (int i = 0; i <= 48; ++i) {
    const double w = 1.5 * std::numbers::pi * i / 48;
    bogen.push_back({40 + 25 * std::cos(w), 40 + 25 * std::sin(w)});
  }
  for (int i = 0; i <= 30; ++i)
    flach.push_back({5 + 2.3 * i, 40 + 0.012 * (i - 15) * (i - 15)});
  const std::vector<Point> zickzack = {{8, 60}, {25, 12}, {42, 60}, {59, 12}, {72, 50}};
  const std::vector<Point> sechseck = {{40, 10}, {66, 25}, {66, 55}, {40, 70}, {14, 55}, {14, 25}};
  const Fall faelle[] = {
      {"Zickzack rund", zickzack, false, 8, PenLineJoin::Round, PenLineCap::Round},
      {"Zickzack abgeschrägt", zickzack, false, 8, PenLineJoin::Bevel, PenLineCap::Square},
      {"Bogen rund, dünn", bogen, false, 1, PenLineJoin::Round, PenLineCap::Round},
      {"Bogen rund, breit", bogen, false, 12, PenLineJoin::Round, PenLineCap::Round},
      {"Bogen abgeschrägt, breit", bogen, false, 12, PenLineJoin::Bevel, PenLineCap::Flat},
      {"fast gerade, rund", flach, false, 5, PenLineJoin::Round, PenLineCap::Round},
      {"Sechseck rund", sechseck, true, 6, PenLineJoin::Round, PenLineCap::Flat},
      {"Sechseck abgeschrägt", sechseck, true, 9, PenLineJoin::Bevel, PenLineCap::Flat},
  };
  constexpr int kSeite = 80, kFein = 16;
  for (const auto& f : faelle) {
    Strich s;
    ASSERT_TRUE(s.Ziehe(*Linienzug(f.ecken, f.geschlossen), Pen(Schwarz(), f.breite, 10, f.kappe, f.ecke)))
        << f.name;
    const auto bild = s.Bild(kSeite, kSeite);
    const Vorlage vorlage(s.flach, f.breite / 2, f.geschlossen, f.ecke, f.kappe);
    double dunkler = 0, heller = 0;
    for (int y = 0; y < kSeite; ++y)
      for (int x = 0; x < kSeite; ++x) {
        const double soll = vorlage.Deckung(x, y, kFein), d = bild(x, y) - soll;
        dunkler = std::max(dunkler, d);
        heller = std::max(heller, -d);
      }
    // Abtastfehler höchstens etwa 1/16 je Kante im Pixel; eine Sehne nimmt höchstens 0,1 × 1,5 × 2/3.
    EXPECT_LE(dunkler, 0.05) << f.name;
    EXPECT_LE(heller, f.ecke == PenLineJoin::Round || f.kappe == PenLineCap::Round ? 0.11 : 0.05) << f.name;
  }
}

// Auf zufälligen Linienzügen mit kurzen Strecken, spitzen, fast geraden und umkehrenden Ecken ist
// jedes Teil ein einfaches Vieleck in der gemeinsamen Umlaufrichtung: seine Umlaufzahl ist überall 0
// oder 1 (ein verdrehtes Teil hätte irgendwo −1 und löschte dort Nachbarn aus).
TEST(Strichzieher, JedesTeilEinfachUndGleichUmlaufend) {
  base::Zufallsfolge folge(7);
  const auto bruch = [&](double von, double bis) { return folge.Bruch(von, bis); };
  const auto umlauf = [](const std::vector<Punkt>& p, double x, double y) {
    int zahl = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Punkt a = p[i], b = p[(i + 1) % p.size()];
      if ((a.y <= y) == (b.y <= y))
        continue;
      if (a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) > x)
        zahl += b.y > a.y ? 1 : -1;
    }
    return zahl;
  };
  int teile = 0;
  for (int form = 0; form < 300; ++form) {
    PathBuilder b;
    double x = 50, y = 50, w = bruch(0, 6.3);
    b.MoveTo(x, y);
    const int n = 2 + form % 9;
    for (int i = 0; i < n; ++i) {
      // Wendungen von fast gerade bis fast umkehrend, Längen von winzig bis lang.
      const double art = bruch(0, 1);
      w += art < 0.2 ? bruch(-1e-6, 1e-6) : art < 0.4 ? std::numbers::pi + bruch(-0.01, 0.01) : bruch(-3, 3);
      const double l = std::exp(bruch(-6, 3.5));
      x += l * std::cos(w), y += l * std::sin(w);
      b.LineTo(x, y);
    }
    if (form % 4 == 0)
      b.Close();
    const PenLineJoin ecke = PenLineJoin(form % 3);
    Strich s;
    if (!s.Ziehe(*b.Build(FillRule::Nonzero),
                 Pen(Schwarz(), std::exp(bruch(-3, 3)), 4, PenLineCap(form / 3 % 3), ecke)))
      continue;
    for (std::size_t t = 0; t < s.umriss.Liste().size(); ++t, ++teile) {
      const auto p = s.Teil(t);
      float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
      for (const Punkt& q : p) {
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
      }
      for (int i = 0; i < 40; ++i) {
        const double px = bruch(x0, x1), py = bruch(y0, y1);
        const int zahl = umlauf(p, px, py);
        ASSERT_TRUE(zahl == 0 || zahl == 1)
            << "Form " << form << ", Teil " << t << " bei " << px << "," << py;
      }
    }
  }
  EXPECT_GT(teile, 3000);
}

TEST(Strichzieher, GeschlossenUndOffen) {
  const Pen stift(Schwarz(), 4, 10, PenLineCap::Square);
  Strich zu, offen;
  ASSERT_TRUE(zu.Ziehe(*PathGeometry::Rectangle(10, 10, 20, 20), stift));
  ASSERT_TRUE(offen.Ziehe(
      *PathBuilder().MoveTo(10, 10).LineTo(30, 10).LineTo(30, 30).LineTo(10, 30).LineTo(10, 10).Build(
          FillRule::Nonzero),
      stift));
  EXPECT_EQ(zu.umriss.Liste().size(), 4u);     // ein Rahmen aus vier Rechtecken
  EXPECT_EQ(offen.umriss.Liste().size(), 9u);  // vier Strecken, drei Ecken, zwei Enden
  const auto a = zu.Bild(40, 40);
  EXPECT_NEAR(a.Summe(), 24 * 24 - 16 * 16, 1e-3);
  EXPECT_FLOAT_EQ(a(8, 8), 1);
  EXPECT_FLOAT_EQ(a(20, 20), 0);

  // Derselbe Rahmen aus den einzelnen Teilen (abgeschrägte Ecken unter der Gehrungsgrenze sind an
  // rechten Winkeln nur anders, wo die Ecke fehlt): die Teile und der Rahmen decken dasselbe.
  Strich teile;
  const Pen gehrungKnapp(Schwarz(), 4, 1.4, PenLineCap::Flat);
  ASSERT_TRUE(teile.Ziehe(*PathGeometry::Rectangle(10, 10, 20, 20), gehrungKnapp));
  EXPECT_EQ(teile.umriss.Liste().size(), 8u);  // vier Strecken, vier abgeschrägte Ecken
  EXPECT_NEAR(teile.Bild(40, 40).Summe(), 24 * 24 - 16 * 16 - 4 * 2, 1e-3);

  // Ist der Rahmen innen leer, bleibt ein einziges Rechteck.
  Strich voll;
  ASSERT_TRUE(voll.Ziehe(*PathGeometry::Rectangle(10.5, 10.25, 3, 2), stift));
  EXPECT_EQ(voll.umriss.Liste().size(), 1u);
  EXPECT_NEAR(voll.Bild(40, 40).Summe(), 7 * 6, 1e-3);
}

// Ein Rechteck mit vier Ecken wird gleich zum Rahmen, ohne nach Geraden zu suchen. Dasselbe Rechteck
// mit einem fünften Punkt mitten auf einer Seite geht über das Zusammenlegen der Geraden: Punkt für
// Punkt derselbe Umriss. Zufällige Rechtecke auf Bruchteilen in jeder Umlaufrichtung und Startecke,
// schmal bis knapp über dem Abstand, unter dem Punkte als doppelt gelten.
TEST(Strichzieher, RechteckOhneGeradensucheWieMitIhr) {
  base::Zufallsfolge z(79);
  for (int fall = 0; fall < 2000; ++fall) {
    const double x = z.Bruch(-50, 50), y = z.Bruch(-50, 50);
    const double w = fall % 5 == 0 ? z.Bruch(0.000000002, 0.00001) : z.Bruch(0.01, 60);
    const double h = fall % 7 == 0 ? z.Bruch(0.000000002, 0.00001) : z.Bruch(0.01, 60);
    std::vector<Point> e = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    if (fall % 2)
      std::reverse(e.begin(), e.end());
    std::rotate(e.begin(), e.begin() + fall % 4, e.end());
    std::vector<Point> mitMitte = e;
    mitMitte.insert(mitMitte.begin() + 2, Point{(e[1].X + e[2].X) / 2, (e[1].Y + e[2].Y) / 2});
    const Pen stift(Schwarz(), z.Bruch(0.1, 8), fall % 3 ? 10 : 1.5);
    Strich vier, fuenf;
    vier.Ziehe(*Linienzug(e, true), stift);
    fuenf.Ziehe(*Linienzug(mitMitte, true), stift);
    ASSERT_EQ(vier.umriss.Liste().size(), fuenf.umriss.Liste().size()) << "Fall " << fall;
    for (std::size_t i = 0; i < vier.umriss.Liste().size(); ++i)
      ASSERT_EQ(vier.Teil(i), fuenf.Teil(i)) << "Fall " << fall << ", Teil " << i;
  }
}

TEST(Strichzieher, PunktAusMoveToUndLineTo) {
  struct Fall {
    PenLineCap kappe;
    double flaeche;
  };
  const Fall faelle[] = {
      {PenLineCap::Flat, 0}, {PenLineCap::Square, 36}, {PenLineCap::Round, std::numbers::pi * 9}};
  const auto g = PathBuilder().MoveTo(10, 10).LineTo(10, 10).Build(FillRule::Nonzero);
  for (const auto& f : faelle) {
    Strich s;
    s.Ziehe(*g, Pen(Schwarz(), 6, 10, f.kappe));
    EXPECT_NEAR(s.Bild(20, 20).Summe(), f.flaeche, 2 * std::numbers::pi * 3 * 0.1) << int(f.kappe);
  }
}

TEST(Strichzieher, Strichmuster) {
  struct Fall {
    const char* name;
    std::vector<double> muster;
    double breite, versatz;
    const char* zeile;  // x = 0 bis 29, '#' gedeckt, '.' frei
  };
  const Fall faelle[] = {
      {"[2, 1] bei Breite 2", {2, 1}, 2, 0, "####..####..####..####..####.."},
      {"[1] bei Breite 3", {1}, 3, 0, "###...###...###...###...###..."},
      {"Versatz -1", {2, 1}, 2, -1, "..####..####..####..####..####"},
      {"Summe unter 0,1: durchgehend", {0.01}, 2, 0, "##############################"},
      {"Nullstriche ohne runde Enden", {0, 2}, 2, 0, ".............................."},
  };
  for (const auto& f : faelle) {
    Strich s;
    s.Ziehe(*PathGeometry::Linie(0, 10, 30, 10),
            Pen(Schwarz(), f.breite, 10, PenLineCap::Flat, PenLineJoin::Miter, f.versatz, f.muster));
    const auto bild = s.umriss.Punktzahl() ? s.Bild(30, 20) : Deckungsbild{30, 20, std::vector<float>(600)};
    std::string zeile;
    for (int x = 0; x < 30; ++x)
      zeile += bild(x, 10) > 0.5f ? '#' : '.';
    EXPECT_EQ(zeile, f.zeile) << f.name;
  }
  // Nullstriche mit runden Enden sind Punkte.
  Strich punkte;
  ASSERT_TRUE(punkte.Ziehe(
      *PathGeometry::Linie(0, 10, 30, 10),
      Pen(Schwarz(), 2, 10, PenLineCap::Round, PenLineJoin::Miter, 0, std::vector<double>{0, 2})));
  EXPECT_EQ(punkte.umriss.Liste().size(),
            7u);  // bei 4, 8, ..., 28; der erste Nullstrich liegt vor dem Anfang
}

TEST(Strichzieher, GrenzenUndUngueltiges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Strich s;
  // 60000 Pixel mit einem Wechsel je 0,05 Pixel: mehr als 1000000 Wechsel zeichnen nichts.
  EXPECT_FALSE(s.Ziehe(
      *PathGeometry::Linie(0, 0, 60000, 0),
      Pen(Schwarz(), 1, 10, PenLineCap::Flat, PenLineJoin::Miter, 0, std::vector<double>{0.05, 0.05})));
  EXPECT_TRUE(s.Ziehe(
      *PathGeometry::Linie(0, 0, 20000, 0),
      Pen(Schwarz(), 1, 10, PenLineCap::Flat, PenLineJoin::Miter, 0, std::vector<double>{0.05, 0.05})));
  EXPECT_FALSE(s.Ziehe(*PathBuilder().MoveTo(0, 0).LineTo(nan, 4).LineTo(9, 9).Build(FillRule::Nonzero),
                       Pen(Schwarz(), 2)));
  s.flach.Leere();
  Abflacher::Flache(*PathGeometry::Linie(0, 0, 10, 0), Matrix::Identity(), s.flach);
  for (double breite : {0.0, -1.0, nan}) {
    s.zieher.Erzeuge(s.flach, Pen(Schwarz(), 1), s.umriss, breite);
    EXPECT_EQ(s.umriss.Punktzahl(), 0u) << breite;
  }
  // Eine riesige Breite wird auf 10000000 begrenzt.
  s.zieher.Erzeuge(s.flach, Pen(Schwarz(), 1), s.umriss, 1e300);
  ASSERT_GT(s.umriss.Punktzahl(), 0u);
  EXPECT_FLOAT_EQ(*std::max_element(s.umriss.Ys(), s.umriss.Ys() + s.umriss.Punktzahl()), 5e6f);
}

}  // namespace
}  // namespace velmor::graphics
