/*
 * Reads SVG gradients from the element tree and turns them into shadings. Resolve follows the href
 * chain and gathers stops, transform, spread and the still unparsed coordinates into one
 * SvgGradient. BuildShading later evaluates those coordinates, once the viewport and the filled
 * box are known. For repeating or reflecting gradients it lengthens the axis or enlarges the
 * circle until the box is covered, and lets TileStops distribute the stops over the periods. Where
 * that fails, it uses the plain gradient and reports this through approximated.
 */
#include "documents/SvgGradient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "documents/CssText.h"
#include "documents/SvgElement.h"
#include "documents/SvgLength.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

namespace {

// Longest href chain, counting the starting element itself.
constexpr int kKettenlaenge = 32;
// Upper limit for the periods of a tiled gradient, and with it for the number of stops created.
constexpr int kPerioden = 64;

bool GleichOderNaN(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Der erste Wert nicht leerer Länge entlang der Kette.
std::optional<std::string> Geerbt(const std::vector<const SvgElement*>& kette, std::string_view name) {
  // An attribute that is present but empty counts as missing, and the search goes on to the next
  // element.
  for (const SvgElement* e : kette)
    if (const auto wert = e->Attribute(name); wert && !wert->empty())
      return std::string(*wert);
  return std::nullopt;
}

// Stilangabe vor Attribut.
std::optional<std::string> Eigenschaft(const SvgElement& e,
                                       const std::vector<std::pair<std::string, std::string>>& angaben,
                                       std::string_view name) {
  // A style entry wins even when its value is empty; the attribute is looked at only if the name
  // does not occur in the style.
  for (const auto& [n, w] : angaben)
    if (n == name)
      return w;
  if (const auto a = e.Attribute(name))
    return std::string(*a);
  return std::nullopt;
}

double Laenge(const std::optional<std::string>& text, double bezug, double vorgabe) {
  if (!text || csstext::Trimme(*text).empty())
    return vorgabe;
  return SvgLength::ParseUserUnits(*text, bezug);
}

// Ohne std::optional: GCC hält dessen Inhalt sonst unter -O2 für möglicherweise uninitialisiert.
struct Fuellrahmen {
  // While this is false the corners mean nothing; check it before using them.
  bool Da = false;
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

// Finds the extent of the filled area in the coordinates in which the gradient is defined, by
// running its corners through the inverse transform. With bounding box units the area is the unit
// square; otherwise the real box is needed, and without one there is no result.
Fuellrahmen FillBoxInGradientSpace(const SvgGradient& g, const std::optional<SvgRechteck>& box) {
  SvgRechteck r{0, 0, 1, 1};
  if (!g.ObjectBoundingBox) {
    if (!box)
      return {};
    r = *box;
  }
  SvgMatrix inv;
  if (!SvgMatrix::TryInvert(g.Transform, inv))
    return {};
  const double inf = std::numeric_limits<double>::infinity();
  // Starting from the opposite infinities lets the first corner set all four limits.
  Fuellrahmen f{true, inf, inf, -inf, -inf};
  const double xs[2] = {r.X, r.X + r.Width}, ys[2] = {r.Y, r.Y + r.Height};
  for (double x : xs)
    for (double y : ys) {
      // All four corners are needed: after a rotation or skew any of them can become the
      // outermost.
      const auto [px, py] = SvgMatrix::Apply(inv, x, y);
      if (!std::isfinite(px) || !std::isfinite(py))
        return {};
      f.MinX = std::min(f.MinX, px), f.MaxX = std::max(f.MaxX, px);
      f.MinY = std::min(f.MinY, py), f.MaxY = std::max(f.MaxY, py);
    }
  return f;
}

}  // namespace

bool SvgGradientStop::operator==(const SvgGradientStop& b) const noexcept {
  // A plain comparison would make a stop with a NaN field unequal to itself.
  return GleichOderNaN(Offset, b.Offset) && GleichOderNaN(Red, b.Red) && GleichOderNaN(Green, b.Green) &&
         GleichOderNaN(Blue, b.Blue) && GleichOderNaN(Opacity, b.Opacity);
}

std::string Druckform(const SvgGradientStop& w) {
  using graphics::Zahltext;
  return "SvgGradientStop { Offset = " + Zahltext(w.Offset) + ", Red = " + Zahltext(w.Red) +
         ", Green = " + Zahltext(w.Green) + ", Blue = " + Zahltext(w.Blue) +
         ", Opacity = " + Zahltext(w.Opacity) + " }";
}

std::ostream& operator<<(std::ostream& aus, const SvgGradientStop& wert) {
  return aus << Druckform(wert);
}

bool SvgGradient::HasTransparentStop() const noexcept {
  return std::any_of(Stops.begin(), Stops.end(), [](const SvgGradientStop& s) { return s.Opacity < 1; });
}

std::optional<SvgPaint> SvgGradient::SingleStopColor() const {
  // Complements BuildShading, which returns nothing for fewer than two stops. Only the colour goes
  // into the paint; the opacity stays in the stop.
  if (Stops.size() != 1)
    return std::nullopt;
  return SvgPaint::Farbe(Stops[0].Red, Stops[0].Green, Stops[0].Blue);
}

bool SvgGradient::IsGradient(const SvgElement& element) noexcept {
  return element.Name() == "linearGradient" || element.Name() == "radialGradient";
}

// Missing values are taken from the gradients that href points to, nearest first. The kind, linear
// or radial, comes from the element itself, and the chain may mix both.
SvgGradient SvgGradient::Resolve(const SvgElement& element, const Suche& lookup) {
  std::vector<const SvgElement*> kette{&element};
  std::set<const SvgElement*> besucht{&element};
  while (kette.size() < kKettenlaenge) {
    const auto href = kette.back()->Attribute("href");
    if (!href)
      break;
    const std::string_view h = csstext::Trimme(*href);
    if (h.size() < 2 || h[0] != '#')
      break;
    const SvgElement* ziel = lookup ? lookup(h.substr(1)) : nullptr;
    // The chain ends quietly at an unknown target, at an element that is no gradient, or at one
    // already visited; without the last check two gradients that refer to each other would fill
    // the chain up to its limit.
    if (!ziel || !IsGradient(*ziel) || !besucht.insert(ziel).second)
      break;
    kette.push_back(ziel);
  }
  SvgGradient g;
  g.IsRadial = element.Name() == "radialGradient";
  // Stops are taken as a whole from the first element that has any; they are never merged across
  // elements.
  for (const SvgElement* e : kette) {
    g.Stops = ReadStops(*e);
    if (!g.Stops.empty())
      break;
  }
  // Only the exact word "userSpaceOnUse" switches to user space. A missing or unknown value means
  // bounding box units.
  g.ObjectBoundingBox = Geerbt(kette, "gradientUnits") != std::optional<std::string>("userSpaceOnUse");
  if (const auto t = Geerbt(kette, "gradientTransform"))
    g.Transform = SvgTransformParser::Parse(*t);
  const auto spread = Geerbt(kette, "spreadMethod");
  g.Spread = spread == "reflect"  ? SvgSpreadMethod::Reflect
             : spread == "repeat" ? SvgSpreadMethod::Repeat
                                  : SvgSpreadMethod::Pad;
  // The coordinates stay text because relative lengths need the viewport, which is known only in
  // BuildShading. Values of the other gradient kind are gathered too but not used there.
  g.X1 = Geerbt(kette, "x1"), g.Y1 = Geerbt(kette, "y1");
  g.X2 = Geerbt(kette, "x2"), g.Y2 = Geerbt(kette, "y2");
  g.Cx = Geerbt(kette, "cx"), g.Cy = Geerbt(kette, "cy"), g.R = Geerbt(kette, "r");
  g.Fx = Geerbt(kette, "fx"), g.Fy = Geerbt(kette, "fy");
  return g;
}

// Splits the style attribute into names and values. "offset: 0.5; ; offset: 0.7" gives a single
// entry with 0.7: empty pieces are dropped, and a later value replaces the earlier one in its
// place.
std::vector<std::pair<std::string, std::string>> SvgGradient::StyleDeclarations(const SvgElement& element) {
  std::vector<std::pair<std::string, std::string>> angaben;
  const auto style = element.Attribute("style");
  if (!style)
    return angaben;
  std::string_view rest = *style;
  while (true) {
    const std::size_t semikolon = rest.find(';');
    const std::string_view stueck = csstext::Trimme(rest.substr(0, semikolon));
    // Only the first colon separates; further ones belong to the value. A piece without a colon or
    // without a name is skipped.
    const std::size_t doppelpunkt = stueck.find(':');
    if (!stueck.empty() && doppelpunkt != std::string_view::npos && doppelpunkt > 0) {
      std::string name(csstext::Trimme(stueck.substr(0, doppelpunkt)));
      std::string wert(csstext::Trimme(stueck.substr(doppelpunkt + 1)));
      auto alt = std::find_if(angaben.begin(), angaben.end(), [&](const auto& p) { return p.first == name; });
      if (alt != angaben.end())
        alt->second = std::move(wert);
      else
        angaben.emplace_back(std::move(name), std::move(wert));
    }
    if (semikolon == std::string_view::npos)
      break;
    rest.remove_prefix(semikolon + 1);
  }
  return angaben;
}

// Never throws for malformed text and never returns an infinite or NaN parse result, so one bad
// stop value does not spoil the whole gradient.
double SvgGradient::Number(std::optional<std::string_view> text, double fallback) {
  if (!text)
    return fallback;
  try {
    const double wert = SvgLength::ParseUserUnits(*text, 1);
    return std::isfinite(wert) ? wert : fallback;
  } catch (const base::FormatFehler&) {
    return fallback;
  }
}

SvgPaint SvgGradient::Color(std::optional<std::string_view> value, const SvgElement& stop) {
  std::optional<std::string> wert;
  if (value)
    wert = std::string(*value);
  const SvgElement* e = &stop;
  // "inherit" climbs to the parent and reads its stop-color, style first. The climb ends in black
  // at the root or where an ancestor does not set the property; the counter bounds it to 32
  // levels.
  for (int i = 0; i < 32 && wert && base::GleichOhneAsciiFall(csstext::Trimme(*wert), "inherit"); ++i) {
    e = e->ParentElement();
    if (!e)
      return SvgPaint::Black();
    wert = Eigenschaft(*e, StyleDeclarations(*e), "stop-color");
  }
  if (!wert)
    return SvgPaint::Black();
  try {
    SvgPaint p = SvgPaintParser::Parse(*wert);
    // A stop needs a real colour, so any other kind of paint becomes black, just like unreadable
    // text.
    return p.Kind == SvgPaintKind::Color ? p : SvgPaint::Black();
  } catch (const base::FormatFehler&) {
    return SvgPaint::Black();
  }
}

std::vector<SvgGradientStop> SvgGradient::ReadStops(const SvgElement& element) {
  std::vector<SvgGradientStop> stopps;
  double vorher = 0;
  for (const auto& kind : element.Children()) {
    if (kind->Name() != "stop")
      continue;
    const auto angaben = StyleDeclarations(*kind);
    SvgGradientStop s;
    const auto offset = Eigenschaft(*kind, angaben, "offset");
    // Offsets may not go backwards: after 0.6, a stop at 0.3 is also placed at 0.6. As the
    // previous offset never exceeds 1, the bounds of the clamp stay in order.
    s.Offset = std::clamp(Number(offset, 0), vorher, 1.0);
    vorher = s.Offset;
    const auto farbe = Eigenschaft(*kind, angaben, "stop-color");
    const SvgPaint p = Color(farbe ? std::optional<std::string_view>(*farbe) : std::nullopt, *kind);
    s.Red = p.Red, s.Green = p.Green, s.Blue = p.Blue;
    const auto deckkraft = Eigenschaft(*kind, angaben, "stop-opacity");
    s.Opacity = std::clamp(Number(deckkraft, 1), 0.0, 1.0);
    stopps.push_back(s);
  }
  return stopps;
}

// Squeezes several copies of the stops into the range 0 to 1. With two repeated periods, a stop at
// 0.5 appears at 0.25 and 0.75.
std::vector<SvgGradientStop> SvgGradient::TileStops(const std::vector<SvgGradientStop>& stops, int periods,
                                                    int first, SvgSpreadMethod spread) {
  std::vector<SvgGradientStop> ergebnis;
  ergebnis.reserve(stops.size() * std::size_t(std::max(periods, 0)));
  for (int i = 0; i < periods; ++i)
    for (SvgGradientStop s : stops) {
      double t = s.Offset;
      // The parameter first is the index of the original period, which must not be mirrored; those
      // at an odd distance from it are. Left of it the remainder is -1, hence the test against 0
      // and not for 1.
      if (spread == SvgSpreadMethod::Reflect && (i - first) % 2 != 0)
        t = 1 - t;
      s.Offset = std::clamp(t / periods + double(i) / periods, 0.0, 1.0);
      ergebnis.push_back(s);
    }
  return ergebnis;
}

std::shared_ptr<const Verlauf> SvgGradient::BuildShading(const SvgGradient& g,
                                                         const std::optional<SvgRechteck>& box,
                                                         bool& approximated, double vw, double vh) {
  // Set before the first return, so the caller finds a defined value even when there is no
  // shading.
  approximated = false;
  if (g.Stops.size() < 2)
    return nullptr;
  const bool einheit = g.ObjectBoundingBox;
  // Reference lengths for relative coordinates: 1 in bounding box units, otherwise the viewport.
  // The radius refers to the normalised diagonal: for 300 by 400 that is the root of 125000, about
  // 353.6.
  const double wr = einheit ? 1 : vw, hr = einheit ? 1 : vh;
  // Riesige, aber endliche Sichtfenster liefen beim Quadrieren über: dann malt der Verlauf nichts.
  const double dr = einheit ? 1 : std::sqrt((vw * vw + vh * vh) / 2);
  std::vector<SvgGradientStop> stopps = g.Stops;
  const bool kacheln = g.Spread != SvgSpreadMethod::Pad;
  // The extent is only worked out when tiling needs it.
  const Fuellrahmen fuellrahmen = kacheln ? FillBoxInGradientSpace(g, box) : Fuellrahmen{};

  auto endlich = [](std::initializer_list<double> werte) {
    return std::all_of(werte.begin(), werte.end(), [](double v) { return std::isfinite(v); });
  };
  auto baue = [&](const std::vector<SvgGradientStop>& liste) {
    // Auffüllen bis 0 und 1 übernimmt die Normalisierung der Stopps.
    std::vector<std::shared_ptr<const ColorStop>> farbstopps;
    farbstopps.reserve(liste.size());
    for (const auto& s : liste) {
      const double k[3] = {s.Red, s.Green, s.Blue};
      farbstopps.push_back(std::make_shared<const ColorStop>(s.Offset, k, s.Opacity));
    }
    return farbstopps;
  };

  if (g.IsRadial) {
    // Centre and radius default to half their reference length. The focus defaults to the centre
    // already evaluated, so the centre has to come first.
    const double cx = Laenge(g.Cx, wr, 0.5 * wr), cy = Laenge(g.Cy, hr, 0.5 * hr);
    double r = Laenge(g.R, dr, 0.5 * dr);
    double fx = Laenge(g.Fx, wr, cx), fy = Laenge(g.Fy, hr, cy);
    if (!endlich({cx, cy, r, fx, fy}) || !(r > 0))
      return nullptr;
    const double dx = fx - cx, dy = fy - cy, abstand = std::hypot(dx, dy);
    if (!std::isfinite(abstand))
      return nullptr;
    // Keeps the focus inside the circle. With radius 10 around 0 and a focus at 20, the factor is
    // 9.99 / 20, and the focus moves to 9.99 in the same direction.
    if (abstand > 0.999 * r) {
      const double f = 0.999 * r / abstand;
      fx = cx + dx * f, fy = cy + dy * f;
    }
    if (kacheln) {
      bool gelungen = false;
      if (fuellrahmen.Da) {
        // Distance from the centre to the farthest corner, which the enlarged circle has to reach.
        double m = 0;
        const double xs[2] = {fuellrahmen.MinX, fuellrahmen.MaxX},
                     ys[2] = {fuellrahmen.MinY, fuellrahmen.MaxY};
        for (double x : xs)
          for (double y : ys)
            m = std::max(m, std::hypot(x - cx, y - cy));
        // Als Gleitkommazahl vergleichen, bevor etwas ganzzahlig wird.
        const double n = std::ceil(m / r - 1);
        // At distance 25 and radius 10, n is 2, which makes three periods and a radius of 30. If
        // the circle already reaches every corner, one period is enough.
        const double perioden = n > 0 ? n + 1 : 1;
        if (std::isfinite(perioden) && perioden <= kPerioden && std::isfinite(perioden * r)) {
          stopps = TileStops(g.Stops, int(perioden), 0, g.Spread);
          r *= perioden;
          gelungen = true;
        }
      }
      approximated = !gelungen;
    }
    const auto liste = baue(stopps);
    return Verlauf::Kreis(Farbraum::DeviceRGB(), liste, true, true, fx, fy, 0, cx, cy, r);
  }

  // Without coordinates the axis runs horizontally across the full reference width.
  double x1 = Laenge(g.X1, wr, 0), y1 = Laenge(g.Y1, hr, 0);
  double x2 = Laenge(g.X2, wr, wr), y2 = Laenge(g.Y2, hr, 0);
  // An axis without length has no direction, so there is no shading.
  if (!endlich({x1, y1, x2, y2}) || (x1 == x2 && y1 == y2))
    return nullptr;
  if (kacheln) {
    bool gelungen = false;
    // The squared length can overflow, or round to zero for points very close together; the check
    // below keeps it from being used as a divisor then.
    const double dx = x2 - x1, dy = y2 - y1, d2 = dx * dx + dy * dy;
    if (fuellrahmen.Da && std::isfinite(d2) && d2 > 0) {
      double tmin = std::numeric_limits<double>::infinity(), tmax = -tmin;
      const double xs[2] = {fuellrahmen.MinX, fuellrahmen.MaxX}, ys[2] = {fuellrahmen.MinY, fuellrahmen.MaxY};
      for (double x : xs)
        for (double y : ys) {
          // Position of the corner along the axis, 0 at its start and 1 at its end. The smallest
          // and largest values tell how far the axis must reach.
          const double t = ((x - x1) * dx + (y - y1) * dy) / d2;
          tmin = std::min(tmin, t), tmax = std::max(tmax, t);
        }
      // For positions from -0.5 to 2.2, one period goes before and two after, four in total; the
      // axis then runs from -1 to 3.
      const double vor = std::max(0.0, std::ceil(-tmin)), nach = std::max(0.0, std::ceil(tmax - 1));
      const double perioden = vor + nach + 1;
      if (std::isfinite(perioden) && perioden <= kPerioden) {
        const double ax1 = x1 - vor * dx, ay1 = y1 - vor * dy, ax2 = x2 + nach * dx, ay2 = y2 + nach * dy;
        if (endlich({ax1, ay1, ax2, ay2})) {
          // The number of periods in front is also the index of the original one, which keeps its
          // orientation when reflecting. The endpoints are replaced only here, together with the
          // stops, so a failed attempt leaves the plain gradient intact.
          stopps = TileStops(g.Stops, int(perioden), int(vor), g.Spread);
          x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
          gelungen = true;
        }
      }
    }
    approximated = !gelungen;
  }
  const auto liste = baue(stopps);
  return Verlauf::Achse(Farbraum::DeviceRGB(), liste, true, true, x1, y1, x2, y2);
}

}  // namespace velmor::documents
