// Liest die Pfaddaten jedes path-Elements der Symbole von Adwaita und Papirus und der SVG-1.1-Dateien
// der librsvg-Tests mit SvgPathParser und mit SVG++ (absolute Koordinaten, Kurzformen aufgelöst,
// Bögen als Bögen) und vergleicht Segment für Segment: Züge, Linien, Schlüsse und Kurven mit
// ihren Kontrollpunkten, Bögen über ihren Endpunkt nach einer bis vier Kurven. Gleich heisst bis
// auf eine Einheit der letzten Stelle: der Zahlenleser von Boost.Spirit rundet manche sehr kleine
// Zahl ("4.6259293e-18") um eine Einheit daneben, unserer (wie std::from_chars) richtig.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "documents/SvgPathParser.h"
#include "documents/tests/Testbaum.h"

#if __has_include(<svgpp/svgpp.hpp>)
#define VELMOR_MIT_SVGPP 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <svgpp/svgpp.hpp>
#pragma GCC diagnostic pop
#endif

namespace velmor::documents {
namespace {

// Jeder verschiedene Pfadtext einmal: Papirus wiederholt dieselben Symbole in vielen Grössen.
std::vector<std::string> AllePfade() {
  std::vector<std::string> pfade;
  for (const auto& datei :
       testbaum::SvgDateien({testbaum::kAdwaita, testbaum::kPapirus,
                             "/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1"}))
    testbaum::SammleAttribut(testbaum::LiesDatei(datei), "path", "d", pfade);
  std::sort(pfade.begin(), pfade.end());
  pfade.erase(std::unique(pfade.begin(), pfade.end()), pfade.end());
  return pfade;
}

#ifdef VELMOR_MIT_SVGPP

bool Gleich(double a, double b) {
  return a == b || std::fabs(a - b) <= 2.3e-16 * std::max(std::fabs(a), std::fabs(b));
}

bool Gleich(const SvgPathSegment& a, const SvgPathSegment& b) {
  return a.Kind == b.Kind && Gleich(a.X1, b.X1) && Gleich(a.Y1, b.Y1) && Gleich(a.X2, b.X2) &&
         Gleich(a.Y2, b.Y2) && Gleich(a.X, b.X) && Gleich(a.Y, b.Y);
}

struct Ereignis {
  char art;  // M L C Q A Z
  double w[7] = {};
};

struct Sammler {
  std::vector<Ereignis> e;
  using abs = svgpp::tag::coordinate::absolute;
  void path_move_to(double x, double y, abs) { e.push_back({'M', {x, y}}); }
  void path_line_to(double x, double y, abs) { e.push_back({'L', {x, y}}); }
  void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y, abs) {
    e.push_back({'C', {x1, y1, x2, y2, x, y}});
  }
  void path_quadratic_bezier_to(double x1, double y1, double x, double y, abs) {
    e.push_back({'Q', {x1, y1, x, y}});
  }
  void path_elliptical_arc_to(double rx, double ry, double drehung, bool gross, bool positiv, double x,
                              double y, abs) {
    e.push_back({'A', {rx, ry, drehung, double(gross), double(positiv), x, y}});
  }
  void path_close_subpath() { e.push_back({'Z'}); }
  void path_exit() {}
};

bool LiesMitSvgpp(const std::string& d, std::vector<Ereignis>& ereignisse) {
  Sammler s;
  try {
    svgpp::value_parser<svgpp::tag::type::path_data, svgpp::number_type<double>>::parse(
        svgpp::tag::attribute::d(), s, d, svgpp::tag::source::attribute());
  } catch (const std::exception&) {
    return false;
  }
  ereignisse = std::move(s.e);
  return true;
}

// Leer, wenn beide Lesarten übereinstimmen, sonst die erste Abweichung.
std::string Vergleiche(const std::vector<SvgPathSegment>& seg, const std::vector<Ereignis>& ereignisse) {
  std::size_t i = 0;
  double x = 0, y = 0, sx = 0, sy = 0;
  const auto naechstes = [&](SvgSegmentKind art) -> const SvgPathSegment* {
    return i < seg.size() && seg[i].Kind == art ? &seg[i++] : nullptr;
  };
  for (std::size_t n = 0; n < ereignisse.size(); ++n) {
    const Ereignis& e = ereignisse[n];
    const std::string wo = " bei Ereignis " + std::to_string(n) + " '" + e.art + "'";
    const SvgPathSegment* s = nullptr;
    switch (e.art) {
      case 'M':
      case 'L':
        s = naechstes(e.art == 'M' ? SvgSegmentKind::MoveTo : SvgSegmentKind::LineTo);
        if (!s || !Gleich(s->X, e.w[0]) || !Gleich(s->Y, e.w[1]))
          return "Punkt" + wo;
        x = e.w[0], y = e.w[1];
        if (e.art == 'M')
          sx = x, sy = y;
        break;
      case 'C':
        s = naechstes(SvgSegmentKind::CurveTo);
        if (!s || !Gleich(*s, SvgPathSegment::Curve(e.w[0], e.w[1], e.w[2], e.w[3], e.w[4], e.w[5])))
          return "Kurve" + wo +
                 (s ? ": " + Druckform(*s) + " gegen " +
                          Druckform(SvgPathSegment::Curve(e.w[0], e.w[1], e.w[2], e.w[3], e.w[4], e.w[5]))
                    : "");
        x = e.w[4], y = e.w[5];
        break;
      case 'Q': {
        s = naechstes(SvgSegmentKind::CurveTo);
        const double qx = e.w[0], qy = e.w[1], ex = e.w[2], ey = e.w[3];
        if (!s || !Gleich(*s, SvgPathSegment::Curve(x + 2.0 / 3.0 * (qx - x), y + 2.0 / 3.0 * (qy - y),
                                                    ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey),
                                                    ex, ey)))
          return "quadratische Kurve" + wo;
        x = ex, y = ey;
        break;
      }
      case 'A': {
        const double ex = e.w[5], ey = e.w[6];
        if (ex == x && ey == y)
          break;
        if (e.w[0] == 0 || e.w[1] == 0) {
          s = naechstes(SvgSegmentKind::LineTo);
          if (!s || !Gleich(s->X, ex) || !Gleich(s->Y, ey))
            return "Bogen als Linie" + wo;
        } else {
          int stuecke = 0;
          while ((s = naechstes(SvgSegmentKind::CurveTo)) && !(Gleich(s->X, ex) && Gleich(s->Y, ey)))
            ++stuecke;
          if (!s || stuecke > 3)
            return "Bogen" + wo;
        }
        x = ex, y = ey;
        break;
      }
      case 'Z':
        if (!naechstes(SvgSegmentKind::Close))
          return "Schluss" + wo;
        x = sx, y = sy;
        break;
    }
  }
  return i == seg.size() ? "" : "überzählige Segmente";
}

TEST(SvgPfadvergleich, SymboleUndTestdateienWieSvgpp) {
  const auto pfade = AllePfade();
  if (pfade.empty())
    GTEST_SKIP() << "Keine Symbole installiert (tools/pakete/dokumente.txt).";
  std::size_t verglichen = 0, nurWir = 0, abgelehnt = 0;
  for (const auto& d : pfade) {
    std::vector<SvgPathSegment> seg;
    std::vector<Ereignis> ereignisse;
    const bool svgpp = LiesMitSvgpp(d, ereignisse);
    try {
      seg = SvgPathParser::Parse(d, 1000000);
    } catch (const std::exception& e) {
      // Nur die Fehlerfälle der Testdateien dürfen scheitern, und dann auch bei SVG++.
      EXPECT_FALSE(svgpp) << e.what() << " in " << SvgPathParser::Shorten(d);
      ++abgelehnt;
      continue;
    }
    if (!svgpp) {
      // SVG++ lehnt negative Bogenradien ab; wir nehmen wie vorgesehen ihren Betrag.
      EXPECT_TRUE(d.find("A -") != d.npos || d.find("a -") != d.npos) << d;
      ++nurWir;
      continue;
    }
    ++verglichen;
    const std::string abweichung = Vergleiche(seg, ereignisse);
    EXPECT_EQ(abweichung, "") << SvgPathParser::Shorten(d);
  }
  EXPECT_GT(verglichen, 50000u);
  // SVG++ lehnt nur Daten ab, die nach einem Fehler abbrechen müssten; wir lesen alle.
  EXPECT_LT(nurWir, pfade.size() / 1000 + 1);
  EXPECT_LT(abgelehnt, 20u);
  std::printf("%zu Pfade verglichen, %zu nur von uns gelesen, %zu von beiden abgelehnt\n", verglichen, nurWir,
              abgelehnt);
}

#else

TEST(SvgPfadvergleich, SymboleUndTestdateienWieSvgpp) {
  GTEST_SKIP() << "SVG++ fehlt.";
}

#endif

}  // namespace
}  // namespace velmor::documents
