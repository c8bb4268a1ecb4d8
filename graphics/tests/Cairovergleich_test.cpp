// Die Treffertests von PathGeometry gegen cairo_in_fill und cairo_in_stroke auf zufälligen
// Vielecken und Linienzügen mit ganzzahligen Ecken (cairo rechnet in 24.8-Festkomma, ganze Zahlen
// bleiben dabei genau). Verglichen wird nur, wo cairo in einer Umgebung von 0,01 einig ist: auf
// den Rändern selbst zählen beide Bibliotheken verschieden, und runde Enden nähert cairo mit
// Vielecken an. Kurven bleiben draussen, weil beide sie verschieden fein in Sehnen zerlegen. Dazu
// der Umriss des Strichziehers: seine Umlaufzahl ist ausserhalb des Strichs 0 und innerhalb nicht
// 0, auch an Kehrtwenden, Innenecken und Kreuzungen.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/Abflacher.h"
#include "graphics/PathBuilder.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"
#include "graphics/Strichzieher.h"

namespace velmor::graphics {
namespace {

// Each draw advances the one folge_, so an added or dropped draw changes the forms and points that
// come after it, and with them the counts checked at the end of a test.
class Zufall {
 public:
  explicit Zufall(std::uint64_t saat) : folge_(saat) {}
  std::uint32_t Naechste() { return std::uint32_t(folge_.Naechste() >> 33); }
  // Both ends belong to the range: Ganz(1, 3) adds a remainder of 0, 1 or 2 to 1. von may equal
  // bis, but bis = von - 1 would make the divisor zero.
  int Ganz(int von, int bis) { return von + int(Naechste() % std::uint32_t(bis - von + 1)); }
  double Bruch(double von, double bis) { return von + (bis - von) * (Naechste() / 4294967296.0); }

 private:
  base::Zufallsfolge folge_;
};

// One pixel of surface is enough, because the tests only put questions to the path (cairo_in_fill,
// cairo_in_stroke) and draw nothing.
struct Cairo {
  Cairo()
      : flaeche(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy),
        cr(cairo_create(flaeche.get()), cairo_destroy) {
    // Round joins and caps become polygons within this tolerance. It is twenty times finer than
    // the 0.01 that Eindeutig probes, so the chords disappear inside the skipped margin.
    cairo_set_tolerance(cr.get(), 0.0005);
  }
  // flaeche has to stay declared before cr: members are initialised in this order, and
  // cairo_create reads flaeche.get().
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flaeche;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr;
};

// Needs at least one corner before it goes to Uebertrage, which reads ecken[0] without asking.
struct Figur {
  std::vector<Point> ecken;
  bool geschlossen;
};

// Builds the same path on both sides. cairo_new_path drops the path of the previous form, while b
// is not emptied here, so the callers pass a new PathBuilder each time.
void Uebertrage(cairo_t* cr, const std::vector<Figur>& figuren, PathBuilder& b) {
  cairo_new_path(cr);
  for (const auto& f : figuren) {
    cairo_move_to(cr, f.ecken[0].X, f.ecken[0].Y);
    b.MoveTo(f.ecken[0].X, f.ecken[0].Y);
    for (std::size_t i = 1; i < f.ecken.size(); ++i) {
      cairo_line_to(cr, f.ecken[i].X, f.ecken[i].Y);
      b.LineTo(f.ecken[i].X, f.ecken[i].Y);
    }
    // For a stroke this decides between a join at the first corner and two caps. For a fill cairo
    // closes open figures by itself, so the fill test also shows whether Contains does.
    if (f.geschlossen) {
      cairo_close_path(cr);
      b.Close();
    }
  }
}

// Wahr, wenn cairo am Punkt und an seinen vier Nachbarn im Abstand 0,01 dasselbe sagt.
template <typename F>
bool Eindeutig(F&& frage, double x, double y, bool& antwort) {
  constexpr double kRand = 0.01;
  // antwort is written even if the function then returns false; the callers read it after a true
  // result.
  antwort = frage(x, y);
  return frage(x + kRand, y) == antwort && frage(x - kRand, y) == antwort && frage(x, y + kRand) == antwort &&
         frage(x, y - kRand) == antwort;
}

TEST(Cairovergleich, FuellungWieCairo) {
  Cairo c;
  Zufall z(20261221);
  int verglichen = 0, drin = 0;
  for (int form = 0; form < 60; ++form) {
    std::vector<Figur> figuren;
    const int anzahl = z.Ganz(1, 3);
    for (int f = 0; f < anzahl; ++f) {
      Figur figur{{}, z.Ganz(0, 1) == 1};
      const int ecken = z.Ganz(3, 8);
      for (int e = 0; e < ecken; ++e)
        figur.ecken.push_back({double(z.Ganz(0, 40)), double(z.Ganz(0, 40))});
      figuren.push_back(figur);
    }
    for (FillRule regel : {FillRule::Nonzero, FillRule::EvenOdd}) {
      PathBuilder b;
      Uebertrage(c.cr.get(), figuren, b);
      const auto g = b.Build(regel);
      cairo_set_fill_rule(c.cr.get(),
                          regel == FillRule::Nonzero ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
      const auto frage = [&](double x, double y) { return bool(cairo_in_fill(c.cr.get(), x, y)); };
      for (int i = 0; i < 300; ++i) {
        const double x = z.Bruch(-2, 42), y = z.Bruch(-2, 42);
        bool erwartet;
        if (!Eindeutig(frage, x, y, erwartet))
          continue;
        ++verglichen;
        drin += erwartet;
        ASSERT_EQ(g->Contains(x, y), erwartet) << "Form " << form << " bei " << x << "," << y;
      }
    }
  }
  // 60 forms, 2 rules and 300 points give at most 36000 comparisons, so fewer than 6000 may be
  // skipped. Without the two lower bounds the test could pass having compared next to nothing, or
  // hardly a point inside.
  EXPECT_GT(verglichen, 30000);
  EXPECT_GT(drin, verglichen / 10);
}

// Die Enden und Ecken beider Seiten, Paar für Paar.
const std::pair<PenLineCap, cairo_line_cap_t> enden[] = {{PenLineCap::Flat, CAIRO_LINE_CAP_BUTT},
                                                         {PenLineCap::Square, CAIRO_LINE_CAP_SQUARE},
                                                         {PenLineCap::Round, CAIRO_LINE_CAP_ROUND}};
const std::pair<PenLineJoin, cairo_line_join_t> ecken[] = {{PenLineJoin::Miter, CAIRO_LINE_JOIN_MITER},
                                                           {PenLineJoin::Bevel, CAIRO_LINE_JOIN_BEVEL},
                                                           {PenLineJoin::Round, CAIRO_LINE_JOIN_ROUND}};

TEST(Cairovergleich, StrichWieCairo) {
  Cairo c;
  Zufall z(4711);
  const auto pinsel = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
  int verglichen = 0, treffer = 0;
  for (int form = 0; form < 24; ++form) {
    // Every third form is closed, the others are open and bring the caps into play.
    Figur figur{{}, form % 3 == 0};
    const int anzahl = z.Ganz(2, 6);
    while (int(figur.ecken.size()) < anzahl) {
      const Point p{double(z.Ganz(0, 30)), double(z.Ganz(0, 30))};
      // Keine Kehrtwenden und keine doppelten Ecken: dort fallen beide auf Sonderregeln zurück.
      if (!figur.ecken.empty() && figur.ecken.back() == p)
        continue;
      if (figur.ecken.size() >= 2) {
        const Point a = figur.ecken[figur.ecken.size() - 2], v = figur.ecken.back();
        // Cross product of the last edge and the new one. It is 0 for a reversal and also for
        // going straight on: a = (0,0), v = (2,0), p = (5,0) gives 2 * 0 - 0 * 3 = 0. Comparing
        // with exactly 0 works because the corners are whole numbers.
        const double kreuz = (v.X - a.X) * (p.Y - v.Y) - (v.Y - a.Y) * (p.X - v.X);
        if (kreuz == 0)
          continue;
      }
      figur.ecken.push_back(p);
    }
    const double dicke = z.Ganz(1, 8) / 2.0;
    const double gehrung = z.Bruch(1, 6);
    PathBuilder b;
    // Once per form is enough: cairo_in_stroke leaves the path in place, and the loops below
    // change just the pen settings.
    Uebertrage(c.cr.get(), {figur}, b);
    const auto g = b.Build(FillRule::Nonzero);
    for (const auto& [ende, cende] : enden)
      for (const auto& [ecke, cecke] : ecken) {
        const Pen stift(pinsel, dicke, gehrung, ende, ecke);
        cairo_set_line_width(c.cr.get(), dicke);
        cairo_set_miter_limit(c.cr.get(), gehrung);
        cairo_set_line_cap(c.cr.get(), cende);
        cairo_set_line_join(c.cr.get(), cecke);
        const auto frage = [&](double x, double y) { return bool(cairo_in_stroke(c.cr.get(), x, y)); };
        for (int i = 0; i < 120; ++i) {
          // Punkte nahe den Ecken, wo Enden und Gehrungen liegen, und überall.
          const Point& nahe = figur.ecken[std::size_t(z.Ganz(0, anzahl - 1))];
          const bool beiEcke = i % 2 == 0;
          const double x = beiEcke ? nahe.X + z.Bruch(-dicke * 3, dicke * 3) : z.Bruch(-5, 35);
          const double y = beiEcke ? nahe.Y + z.Bruch(-dicke * 3, dicke * 3) : z.Bruch(-5, 35);
          bool erwartet;
          if (!Eindeutig(frage, x, y, erwartet))
            continue;
          ++verglichen;
          treffer += erwartet;
          ASSERT_EQ(g->StrokeContains(&stift, x, y), erwartet)
              << "Form " << form << ", Ende " << int(ende) << ", Ecke " << int(ecke) << ", Dicke " << dicke
              << ", Gehrung " << gehrung << " bei " << x << "," << y;
        }
      }
  }
  EXPECT_GT(verglichen, 15000);
  EXPECT_GT(treffer, verglichen / 10);
}

// Sends a ray from (x, y) to the right and adds 1 for an edge crossing it with growing y, -1 for
// one with falling y. Square (0,0), (4,0), (4,4), (0,4) and point (2,2): the edge at x = 4 counts
// 1, the one at x = 0 lies left of the point, so the sum is 1.
int Umlaufzahl(const Konturen& k, double x, double y) {
  int zahl = 0;
  for (const auto& f : k.Liste()) {
    for (std::int32_t i = 0; i < f.Anzahl; ++i) {
      const std::int32_t p = f.Start + i, q = f.Start + (i + 1) % f.Anzahl;
      const double x0 = k.Xs()[p], y0 = k.Ys()[p], x1 = k.Xs()[q], y1 = k.Ys()[q];
      // Of two edges running on through a corner at exactly the height y, this test lets one
      // count, not both. Horizontal edges drop out as well, which keeps the division below from
      // dividing by zero.
      if ((y0 <= y) == (y1 <= y))
        continue;
      const double kx = x0 + (y - y0) * (x1 - x0) / (y1 - y0);
      if (kx > x)
        zahl += y1 > y0 ? 1 : -1;
    }
  }
  return zahl;
}

// Zufällige Linienzüge mit Kehrtwenden, kurzen Strecken und Kreuzungen: der Umriss deckt genau,
// was cairo zum Strich zählt. Runde Teile sind Sehnenzüge bis 0,1 innerhalb des Kreises; Punkte so
// nahe an einem Kreis um eine Ecke bleiben draussen.
TEST(Cairovergleich, StrichumrissWieCairo) {
  Cairo c;
  Zufall z(1221);
  const auto pinsel = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
  // These three live through all forms and pens, so anything left over from an earlier outline
  // would show up as a wrong winding number.
  Konturen flach, umriss;
  Strichzieher zieher;
  int verglichen = 0, treffer = 0;
  for (int form = 0; form < 24; ++form) {
    Figur figur{{}, form % 3 == 0};
    const int anzahl = z.Ganz(2, 7);
    // A refused corner is drawn again until anzahl is reached. A reversal adds a second corner in
    // the same round, hence its own size check: with anzahl 4 the line A, B may go on to A and
    // then has room for one more.
    while (int(figur.ecken.size()) < anzahl) {
      const Point p{double(z.Ganz(0, 30)), double(z.Ganz(0, 30))};
      if (!figur.ecken.empty() && figur.ecken.back() == p)
        continue;
      figur.ecken.push_back(p);
      // Ab und zu eine Kehrtwende zurück auf den vorigen Punkt.
      if (figur.ecken.size() >= 2 && int(figur.ecken.size()) < anzahl && z.Ganz(0, 3) == 0)
        figur.ecken.push_back(figur.ecken[figur.ecken.size() - 2]);
    }
    const double dicke = z.Ganz(1, 12) / 2.0;
    PathBuilder b;
    Uebertrage(c.cr.get(), {figur}, b);
    ASSERT_TRUE(Abflacher::Flache(*b.Build(FillRule::Nonzero), Matrix::Identity(), flach));
    for (const auto& [ende, cende] : enden)
      for (const auto& [ecke, cecke] : ecken) {
        // Kehrtwenden mit Gehrung oder Abschrägung behandelt cairo eigen; dort nur runde Ecken.
        bool kehrt = false;
        // A corner equal to the one two places before is a reversal: in A, B, A the comparison
        // hits at i = 2. Such a form keeps 3 of its 9 pens.
        for (std::size_t i = 2; i < figur.ecken.size(); ++i)
          kehrt |= figur.ecken[i] == figur.ecken[i - 2];
        if (kehrt && ecke != PenLineJoin::Round)
          continue;
        const Pen stift(pinsel, dicke, 4, ende, ecke);
        zieher.Erzeuge(flach, stift, umriss, dicke);
        cairo_set_line_width(c.cr.get(), dicke);
        cairo_set_miter_limit(c.cr.get(), 4);
        cairo_set_line_cap(c.cr.get(), cende);
        cairo_set_line_join(c.cr.get(), cecke);
        const auto frage = [&](double x, double y) { return bool(cairo_in_stroke(c.cr.get(), x, y)); };
        const bool rund = ende == PenLineCap::Round || ecke == PenLineJoin::Round;
        for (int i = 0; i < 150; ++i) {
          const Point& nahe = figur.ecken[std::size_t(z.Ganz(0, int(figur.ecken.size()) - 1))];
          const bool beiEcke = i % 2 == 0;
          const double x = beiEcke ? nahe.X + z.Bruch(-dicke * 2, dicke * 2) : z.Bruch(-5, 35);
          const double y = beiEcke ? nahe.Y + z.Bruch(-dicke * 2, dicke * 2) : z.Bruch(-5, 35);
          bool naheAmKreis = false;
          // The outline may lie 0.1 inside the circle and Eindeutig probes another 0.01, so 0.12
          // covers both. With dicke 4 the radius is 2, and points between 1.88 and 2.12 from a
          // corner are left out.
          for (const Point& e : figur.ecken)
            naheAmKreis |= rund && std::fabs(std::hypot(x - e.X, y - e.Y) - dicke / 2) < 0.12;
          bool erwartet;
          if (naheAmKreis || !Eindeutig(frage, x, y, erwartet))
            continue;
          ++verglichen;
          treffer += erwartet;
          ASSERT_EQ(Umlaufzahl(umriss, x, y) != 0, erwartet)
              << "Form " << form << ", Ende " << int(ende) << ", Ecke " << int(ecke) << ", Dicke " << dicke
              << " bei " << x << "," << y;
        }
      }
  }
  // At most 24 * 9 * 150 = 32400 points are asked; skipped pens and points near a circle lower
  // that, which is why the bound lies well below.
  EXPECT_GT(verglichen, 15000);
  EXPECT_GT(treffer, verglichen / 10);
}

}  // namespace
}  // namespace velmor::graphics
