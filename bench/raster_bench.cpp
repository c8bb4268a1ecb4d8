// Der Rasterisierer neben cairo im selben Lauf, auf denselben Szenen und gleich grossen Flächen:
// Rechtecke (ausgerichtet, gebrochen, gedreht), Vielecke mit 10 und 40 Ecken unter beiden Füllregeln,
// ein grosses Symbol aus Kurven, die Striche derselben Formen und ein 1080p-Bild aus gemischtem
// Oberflächeninhalt; dazu Verläufe (waagerecht, senkrecht, schräg, radial, radial mit Brennpunkt neben der
// Mitte, radial aus einem Ursprungskreis) über ein ganzes Rechteck
// und in abgerundeten Knöpfen, eine Verlaufsleiste mit einem in jedem Bild neuen Pinsel, und das Symbol und
// das 1080p-Bild nur in 48 schmutzigen Bereichen von 37 × 29 neu gemalt (cairo: je Bereich beschnitten).
// Beide malen deckend mit Kantenglättung in vormultiplizierte 32-Bit-Pixel; cairo baut seine Pfade in jeder
// Runde neu, der Rasterisierer spielt eine fertige Liste. Am Ende stehen die Verhältnisse der Zeiten (Velmor
// durch cairo; unter 1 heisst schneller).

#include <benchmark/benchmark.h>

#include <cairo.h>
#include "bench/Zeitsammler.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "graphics/Rasterisierer.h"

namespace {

using namespace velmor::graphics;

struct Form {
  std::vector<std::vector<Point>> figuren;  // Strecken
  std::vector<std::vector<Point>> kurven;   // kubisch: Anfang, dann je drei Punkte
  FillRule regel = FillRule::Nonzero;
};

enum class Verlauf { Keiner, Waagerecht, Senkrecht, Schraeg, Radial, Fokus, Ursprungsradius };

struct Szene {
  int breite = 1024, hoehe = 1024;
  std::vector<Form> formen;
  double strich = 0;  // 0: füllen
  Verlauf verlauf = Verlauf::Keiner;
  std::vector<PixelRechteck> ausschnitte;  // leer: die ganze Fläche
  double verlaufslaenge = 1024;            // Ende des linearen Verlaufs in x oder y
  bool neuerPinsel = false;                // Pinsel (cairo: Muster) und Liste in jedem Bild neu
};

using Zufall = velmor::base::Zufallsfolge;

Form Rechteck(double x, double y, double w, double h, double grad = 0) {
  const double c = std::cos(grad * M_PI / 180), s = std::sin(grad * M_PI / 180);
  const double mx = x + w / 2, my = y + h / 2;
  std::vector<Point> e;
  for (auto [dx, dy] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}})
    e.push_back({mx + dx * c - dy * s, my + dx * s + dy * c});
  return Form{{e}, {}, FillRule::Nonzero};
}

Szene Rechtecke(int art, double strich) {
  Szene s;
  s.strich = strich;
  Zufall z(1);
  for (int i = 0; i < 400; ++i) {
    double x = z.Bruch(0, 900), y = z.Bruch(0, 900), w = z.Bruch(10, 120), h = z.Bruch(10, 120);
    if (art == 0)
      x = std::round(x), y = std::round(y), w = std::round(w), h = std::round(h);
    s.formen.push_back(Rechteck(x, y, w, h, art == 2 ? 30 : 0));
  }
  return s;
}

Szene Vielecke(int ecken, FillRule regel, double strich) {
  Szene s;
  s.strich = strich;
  Zufall z(ecken);
  for (int i = 0; i < 10; ++i) {
    Form f;
    f.regel = regel;
    std::vector<Point> e;
    for (int k = 0; k < ecken; ++k)
      e.push_back({z.Bruch(20, 1004), z.Bruch(20, 1004)});
    f.figuren.push_back(e);
    s.formen.push_back(f);
  }
  return s;
}

// Ein grosses Zahnrad aus 240 kubischen Bögen mit einem runden Loch: wie ein Symbol in Vollbildgrösse.
Szene Symbol(double strich) {
  Szene s;
  s.strich = strich;
  Form f;
  f.regel = FillRule::EvenOdd;
  for (int ring = 0; ring < 2; ++ring) {
    std::vector<Point> k;
    const int n = ring == 0 ? 240 : 60;
    const auto punkt = [&](double t, double r) {
      return Point{512 + r * std::cos(t), 512 + r * std::sin(t)};
    };
    const auto radius = [&](int i) { return ring == 0 ? (i % 2 ? 470.0 : 420.0) : 150.0; };
    k.push_back(punkt(0, radius(0)));
    for (int i = 0; i < n; ++i) {
      const double t0 = 2 * M_PI * i / n, t1 = 2 * M_PI * (i + 1) / n;
      k.push_back(punkt(t0 + (t1 - t0) / 3, radius(i) * 1.02));
      k.push_back(punkt(t0 + 2 * (t1 - t0) / 3, radius(i + 1) * 1.02));
      k.push_back(punkt(t1, radius(i + 1)));
    }
    f.kurven.push_back(k);
  }
  s.formen.push_back(f);
  return s;
}

// Ein Rechteck mit Viertelkreisen als Ecken, ganz aus kubischen Bögen.
Form Knopf(double x, double y, double w, double h, double r) {
  Form f;
  const double c = r * (1 - PathGeometry::kKreisGriff);
  f.kurven.push_back(
      {{x + r, y},         {x + w - r, y},     {x + w - r, y},     {x + w - r, y},     {x + w - c, y},
       {x + w, y + c},     {x + w, y + r},     {x + w, y + h - r}, {x + w, y + h - r}, {x + w, y + h - r},
       {x + w, y + h - c}, {x + w - c, y + h}, {x + w - r, y + h}, {x + r, y + h},     {x + r, y + h},
       {x + r, y + h},     {x + c, y + h},     {x, y + h - c},     {x, y + h - r},     {x, y + r},
       {x, y + r},         {x, y + r},         {x, y + c},         {x + c, y},         {x + r, y}});
  return f;
}

// Ein Verlauf über die ganze Fläche: ein volles Rechteck oder 6 × 24 abgerundete Knöpfe.
Szene Verlaufsszene(Verlauf v, bool knoepfe) {
  Szene s;
  s.verlauf = v;
  if (!knoepfe) {
    s.formen.push_back(Rechteck(0, 0, 1024, 1024));
    return s;
  }
  for (int i = 0; i < 6 * 24; ++i)
    s.formen.push_back(Knopf(12 + (i % 6) * 168, 10 + (i / 6) * 42, 160, 34, 6));
  return s;
}

// Eine Leiste von 1024 × 24 mit einem Verlauf, dessen Pinsel jedes Bild neu entsteht, wie ihn ein
// Element bei jedem Zeichnen aus denselben Stopps baut: das Bild zeichnet die Liste neu.
Szene NeuerPinsel(Verlauf v) {
  Szene s;
  s.verlauf = v;
  s.breite = 1024, s.hoehe = 24;
  s.verlaufslaenge = v == Verlauf::Senkrecht ? 24 : 1024;
  s.neuerPinsel = true;
  s.formen.push_back(Rechteck(0, 0, 1024, 24));
  return s;
}

// Ein Fenster in 1080p: Flächen, Knöpfe mit runden Ecken, Trennlinien und viele kleine Rechtecke in
// Glyphengrösse, wie Text sie ergäbe.
Szene Bild1080(bool mitStrich) {
  Szene s;
  s.breite = 1920, s.hoehe = 1080;
  s.strich = mitStrich ? 1 : 0;
  Zufall z(1080);
  s.formen.push_back(Rechteck(0, 0, 1920, 1080));
  s.formen.push_back(Rechteck(0, 0, 320, 1080));
  s.formen.push_back(Rechteck(320, 0, 1600, 40));
  for (int i = 0; i < 120; ++i) {
    const double x = 340 + (i % 10) * 150, y = 80 + (i / 10) * 80, w = 130, h = 32, r = 4;
    s.formen.push_back(Knopf(x, y, w, h, r));
  }
  for (int i = 0; i < 3000; ++i) {
    const double x = 20 + (i % 40) * 7.3 + (i / 40 % 2) * 0.5, y = 60 + (i / 40) * 13.25;
    s.formen.push_back(Rechteck(x, y, z.Bruch(3, 6.5), z.Bruch(6, 9.5)));
  }
  return s;
}

std::shared_ptr<PathGeometry> Geometrie(const Form& f) {
  PathBuilder b;
  for (const auto& e : f.figuren) {
    b.MoveTo(e[0].X, e[0].Y);
    for (std::size_t i = 1; i < e.size(); ++i)
      b.LineTo(e[i].X, e[i].Y);
    b.Close();
  }
  for (const auto& k : f.kurven) {
    b.MoveTo(k[0].X, k[0].Y);
    for (std::size_t i = 1; i + 2 < k.size(); i += 3)
      b.CubicTo(k[i].X, k[i].Y, k[i + 1].X, k[i + 1].Y, k[i + 2].X, k[i + 2].Y);
    b.Close();
  }
  return b.Build(f.regel);
}

// 48 schmutzige Bereiche von 37 × 29 an zufälligen Stellen der Fläche.
Szene InAusschnitten(Szene s) {
  Zufall z(37);
  for (int i = 0; i < 48; ++i)
    s.ausschnitte.push_back(
        PixelRechteck{int(z.Bruch(0, s.breite - 37)), int(z.Bruch(0, s.hoehe - 29)), 37, 29});
  return s;
}

// Dieselben deckenden Stopps für beide: blau, weiss, orange.
constexpr Color kStopps[] = {{255, 40, 90, 200}, {255, 250, 250, 250}, {255, 230, 120, 20}};
constexpr double kOrte[] = {0, 0.45, 1};
// Der Brennpunkt der Szene VerlaufFokus und der Ursprungskreis (Anteil des Radius) von
// VerlaufUrsprungsradius.
constexpr Point kFokus{300, 380};
constexpr double kUrsprungsradius = 0.25;

std::shared_ptr<Brush> VelmorPinsel(const Szene& s) {
  std::vector<GradientStop> stopps;
  for (int i = 0; i < 3; ++i)
    stopps.push_back({kOrte[i], kStopps[i]});
  switch (s.verlauf) {
    case Verlauf::Keiner:
      break;
    case Verlauf::Waagerecht:
      return std::make_shared<LinearGradientBrush>(stopps, Point{0, 0}, Point{s.verlaufslaenge, 0});
    case Verlauf::Senkrecht:
      return std::make_shared<LinearGradientBrush>(stopps, Point{0, 0}, Point{0, s.verlaufslaenge});
    case Verlauf::Schraeg:
      return std::make_shared<LinearGradientBrush>(stopps, Point{0, 0}, Point{1024, 1024});
    case Verlauf::Radial:
      return std::make_shared<RadialGradientBrush>(stopps, Point{512, 512}, 600, 600);
    case Verlauf::Fokus:
    case Verlauf::Ursprungsradius: {
      auto p = std::make_shared<RadialGradientBrush>(stopps, Point{512, 512}, 600, 600);
      if (s.verlauf == Verlauf::Fokus)
        p->SetzeUrsprung(kFokus, 0);
      else
        p->SetzeUrsprung(Point{512, 512}, kUrsprungsradius);
      return p;
    }
  }
  return std::make_shared<SolidColorBrush>(kStopps[0]);
}

cairo_pattern_t* CairoMuster(const Szene& s) {
  cairo_pattern_t* m = nullptr;
  switch (s.verlauf) {
    case Verlauf::Keiner:
      return cairo_pattern_create_rgb(40 / 255.0, 90 / 255.0, 200 / 255.0);
    case Verlauf::Waagerecht:
      m = cairo_pattern_create_linear(0, 0, s.verlaufslaenge, 0);
      break;
    case Verlauf::Senkrecht:
      m = cairo_pattern_create_linear(0, 0, 0, s.verlaufslaenge);
      break;
    case Verlauf::Schraeg:
      m = cairo_pattern_create_linear(0, 0, 1024, 1024);
      break;
    case Verlauf::Radial:
      m = cairo_pattern_create_radial(512, 512, 0, 512, 512, 600);
      break;
    case Verlauf::Fokus:
      m = cairo_pattern_create_radial(kFokus.X, kFokus.Y, 0, 512, 512, 600);
      break;
    case Verlauf::Ursprungsradius:
      m = cairo_pattern_create_radial(512, 512, kUrsprungsradius * 600, 512, 512, 600);
      break;
  }
  for (int i = 0; i < 3; ++i)
    cairo_pattern_add_color_stop_rgb(m, kOrte[i], kStopps[i].R / 255.0, kStopps[i].G / 255.0,
                                     kStopps[i].B / 255.0);
  cairo_pattern_set_extend(m, CAIRO_EXTEND_PAD);
  return m;
}

// Jedes Bild: neuer Pinsel, neue Liste aus den fertigen Geometrien, Zeichnen.
void MaleVelmorMitNeuemPinsel(benchmark::State& state, const Szene& s) {
  std::vector<std::shared_ptr<PathGeometry>> geometrien;
  for (const auto& f : s.formen)
    geometrien.push_back(Geometrie(f));
  PixelFlaeche flaeche(s.breite, s.hoehe);
  Rasterisierer r;
  for (auto _ : state) {
    DrawingContext k;
    const auto pinsel = VelmorPinsel(s);
    for (const auto& g : geometrien)
      k.DrawGeometry(pinsel, nullptr, g);
    const auto liste = k.Close();
    r.Zeichne(liste.get(), &flaeche, flaeche.Gesamt(), 1);
    benchmark::DoNotOptimize(flaeche.Pixel().data());
  }
}

void MaleVelmor(benchmark::State& state, const Szene& s) {
  if (s.neuerPinsel)
    return MaleVelmorMitNeuemPinsel(state, s);
  DrawingContext k;
  const auto pinsel = VelmorPinsel(s);
  const auto stift = s.strich > 0 ? std::make_shared<Pen>(pinsel, s.strich) : nullptr;
  for (const auto& f : s.formen)
    k.DrawGeometry(stift ? nullptr : pinsel, stift, Geometrie(f));
  const auto liste = k.Close();
  PixelFlaeche flaeche(s.breite, s.hoehe);
  Rasterisierer r;
  // cairo zieht jeden Strich in jeder Runde neu: der Rasterisierer auch, statt die gemerkte Deckung der
  // vorigen Runde zu malen.
  r.SetzeOhneStrichcache(true);
  std::vector<PixelRechteck> bereiche = s.ausschnitte;
  if (bereiche.empty())
    bereiche.push_back(flaeche.Gesamt());
  for (auto _ : state) {
    for (const PixelRechteck& b : bereiche)
      r.Zeichne(liste.get(), &flaeche, b, 1);
    benchmark::DoNotOptimize(flaeche.Pixel().data());
  }
}

void MaleCairoFormen(cairo_t* cr, const Szene& s) {
  for (const auto& f : s.formen) {
    for (const auto& e : f.figuren) {
      cairo_move_to(cr, e[0].X, e[0].Y);
      for (std::size_t i = 1; i < e.size(); ++i)
        cairo_line_to(cr, e[i].X, e[i].Y);
      cairo_close_path(cr);
    }
    for (const auto& k : f.kurven) {
      cairo_move_to(cr, k[0].X, k[0].Y);
      for (std::size_t i = 1; i + 2 < k.size(); i += 3)
        cairo_curve_to(cr, k[i].X, k[i].Y, k[i + 1].X, k[i + 1].Y, k[i + 2].X, k[i + 2].Y);
      cairo_close_path(cr);
    }
    if (s.strich > 0) {
      cairo_stroke(cr);
    } else {
      cairo_set_fill_rule(cr,
                          f.regel == FillRule::Nonzero ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    }
  }
}

void MaleCairo(benchmark::State& state, const Szene& s) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> flaeche(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.breite, s.hoehe), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(flaeche.get()), cairo_destroy);
  cairo_set_tolerance(cr.get(), 0.1);
  cairo_pattern_t* muster = CairoMuster(s);
  cairo_set_source(cr.get(), muster);
  cairo_pattern_destroy(muster);
  cairo_set_line_width(cr.get(), s.strich);
  cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr.get(), 10);
  for (auto _ : state) {
    if (s.neuerPinsel) {
      muster = CairoMuster(s);
      cairo_set_source(cr.get(), muster);
      cairo_pattern_destroy(muster);
    }
    if (s.ausschnitte.empty())
      MaleCairoFormen(cr.get(), s);
    for (const PixelRechteck& b : s.ausschnitte) {
      cairo_save(cr.get());
      cairo_rectangle(cr.get(), b.X, b.Y, b.Breite, b.Hoehe);
      cairo_clip(cr.get());
      MaleCairoFormen(cr.get(), s);
      cairo_restore(cr.get());
    }
    cairo_surface_flush(flaeche.get());
    benchmark::DoNotOptimize(cairo_image_surface_get_data(flaeche.get()));
  }
}

const std::vector<std::pair<std::string, std::function<Szene()>>>& Szenen() {
  static const std::vector<std::pair<std::string, std::function<Szene()>>> szenen = {
      {"RechteckeAusgerichtet", [] { return Rechtecke(0, 0); }},
      {"RechteckeGebrochen", [] { return Rechtecke(1, 0); }},
      {"RechteckeGedreht", [] { return Rechtecke(2, 0); }},
      {"Vieleck10Nonzero", [] { return Vielecke(10, FillRule::Nonzero, 0); }},
      {"Vieleck10EvenOdd", [] { return Vielecke(10, FillRule::EvenOdd, 0); }},
      {"Vieleck40Nonzero", [] { return Vielecke(40, FillRule::Nonzero, 0); }},
      {"Vieleck40EvenOdd", [] { return Vielecke(40, FillRule::EvenOdd, 0); }},
      {"Symbol", [] { return Symbol(0); }},
      {"StrichRechteckeGebrochen", [] { return Rechtecke(1, 2); }},
      {"StrichRechteckeGedreht", [] { return Rechtecke(2, 2); }},
      {"StrichVieleck10", [] { return Vielecke(10, FillRule::Nonzero, 3); }},
      {"StrichVieleck40", [] { return Vielecke(40, FillRule::Nonzero, 3); }},
      {"StrichSymbol", [] { return Symbol(3); }},
      {"Bild1080", [] { return Bild1080(false); }},
      {"Bild1080Striche", [] { return Bild1080(true); }},
      {"VerlaufWaagerecht", [] { return Verlaufsszene(Verlauf::Waagerecht, false); }},
      {"VerlaufSenkrecht", [] { return Verlaufsszene(Verlauf::Senkrecht, false); }},
      {"VerlaufSchraeg", [] { return Verlaufsszene(Verlauf::Schraeg, false); }},
      {"VerlaufRadial", [] { return Verlaufsszene(Verlauf::Radial, false); }},
      {"VerlaufFokus", [] { return Verlaufsszene(Verlauf::Fokus, false); }},
      {"VerlaufUrsprungsradius", [] { return Verlaufsszene(Verlauf::Ursprungsradius, false); }},
      {"KnoepfeWaagerecht", [] { return Verlaufsszene(Verlauf::Waagerecht, true); }},
      {"KnoepfeSenkrecht", [] { return Verlaufsszene(Verlauf::Senkrecht, true); }},
      {"KnoepfeSchraeg", [] { return Verlaufsszene(Verlauf::Schraeg, true); }},
      {"KnoepfeRadial", [] { return Verlaufsszene(Verlauf::Radial, true); }},
      {"NeuerPinselWaagerecht", [] { return NeuerPinsel(Verlauf::Waagerecht); }},
      {"NeuerPinselSenkrecht", [] { return NeuerPinsel(Verlauf::Senkrecht); }},
      {"AusschnitteSymbol", [] { return InAusschnitten(Symbol(0)); }},
      {"AusschnitteBild1080", [] { return InAusschnitten(Bild1080(false)); }},
  };
  return szenen;
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [name, mache] : Szenen()) {
    auto szene = std::make_shared<Szene>(mache());
    benchmark::RegisterBenchmark(("Velmor/" + name).c_str(), [szene](benchmark::State& s) {
      MaleVelmor(s, *szene);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Cairo/" + name).c_str(), [szene](benchmark::State& s) {
      MaleCairo(s, *szene);
    })->Unit(benchmark::kMillisecond);
  }
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    for (const auto& [name, mache] : Szenen())
      s.Verhaeltnis("Velmor/" + name, "Cairo/" + name);
  });
}
