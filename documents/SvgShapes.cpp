/*
 * Builds the geometry of an SVG element and measures it. Build chooses by element name, reads the
 * lengths through Laenge and yields nothing for a shape without extent or an unknown name. Of
 * hands back a stored rectangle as it is; otherwise it walks the segments and collects points in a
 * Rahmen, with Extrema supplying the places where a curve turns.
 */
#include "documents/SvgShapes.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "documents/CssText.h"
#include "documents/SvgLength.h"
#include "documents/SvgNumberScanner.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

namespace {

using S = SvgPathSegment;
constexpr double k = SvgShapes::kKreis;

// A missing or blank attribute counts as 0 and never reaches the length parser.
double Laenge(const SvgElement& e, const char* name) {
  const auto w = e.Attribute(name);
  if (!w || csstext::Trimme(*w).empty())
    return 0;
  return SvgLength::ParseUserUnits(*w, 0);
}

// Starts at the right-hand point and runs over (cx, cy + ry), the left and (cx, cy - ry) back to
// it. For radius 10 around the origin the first quarter has control points near (10, 5.52) and
// (5.52, 10) and ends at (0, 10).
SvgShape Ellipse(double cx, double cy, double rx, double ry) {
  return {{S::Move(cx + rx, cy), S::Curve(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry),
           S::Curve(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy),
           S::Curve(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry),
           S::Curve(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy), S{SvgSegmentKind::Close}},
          std::nullopt,
          true};
}

std::optional<SvgShape> Rechteck(const SvgElement& e) {
  const double x = Laenge(e, "x"), y = Laenge(e, "y"), w = Laenge(e, "width"), h = Laenge(e, "height");
  // Written as a negation so that NaN is turned away along with zero and negative sizes.
  if (!(w > 0 && h > 0))
    return std::nullopt;
  const auto zaehlt = [&](const char* n) {
    const auto a = e.Attribute(n);
    return a && *a != "auto";
  };
  const bool mitRx = zaehlt("rx"), mitRy = zaehlt("ry");
  // A radius that is absent or "auto" takes the value of the other one, before either is limited.
  // With width 10, height 40 and only rx = 8, ry becomes 8 and stays so, while rx drops to 5.
  double rx = mitRx ? std::fabs(Laenge(e, "rx")) : mitRy ? std::fabs(Laenge(e, "ry")) : 0;
  double ry = mitRy ? std::fabs(Laenge(e, "ry")) : rx;
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  // One radius of 0 is enough to make all corners square.
  if (!(rx > 0 && ry > 0))
    return SvgShape{{}, SvgRechteck{x, y, w, h}, true};
  const double r = x + w, b = y + h;
  // Begins on the upper edge behind the left corner and alternates edge and corner. At the largest
  // radius the edges shrink to length 0 but stay in the list.
  return SvgShape{
      {S::Move(x + rx, y), S::Line(r - rx, y), S::Curve(r - rx + rx * k, y, r, y + ry - ry * k, r, y + ry),
       S::Line(r, b - ry), S::Curve(r, b - ry + ry * k, r - rx + rx * k, b, r - rx, b), S::Line(x + rx, b),
       S::Curve(x + rx - rx * k, b, x, b - ry + ry * k, x, b - ry), S::Line(x, y + ry),
       S::Curve(x, y + ry - ry * k, x + rx - rx * k, y, x + rx, y), S{SvgSegmentKind::Close}},
      std::nullopt,
      true};
}

std::optional<SvgShape> Vieleck(const SvgElement& e, bool geschlossen) {
  std::vector<S> seg;
  SvgNumberScanner s(e.Attribute("points").value_or(""));
  // Numbers count in pairs, and reading stops at the first one that fails: "0,0 10,0 5" keeps two
  // points and drops the lone 5.
  for (double x, y; s.TryReadNumber(x) && s.TryReadNumber(y);)
    seg.push_back(seg.empty() ? S::Move(x, y) : S::Line(x, y));
  if (seg.size() < 2)
    return std::nullopt;
  if (geschlossen)
    seg.push_back({SvgSegmentKind::Close});
  return SvgShape{std::move(seg), std::nullopt, true};
}

// Starts inverted, with minimum at plus and maximum at minus infinity, so the first finite point
// sets all four sides. A point with one non-finite coordinate is ignored entirely.
struct Rahmen {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
  void Nimm(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
      return;
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
};

// Die Parameter in (0, 1), an denen die Ableitung einer Koordinate der Kubik verschwindet.
template <class F>
void Extrema(double p0, double p1, double p2, double p3, F&& nimm) {
  // The derivative divided by 3 is a·t² + b·t + c. For 0, 10, 10, 0 this gives a = 0, b = -20, c =
  // 10, hence t = 0.5, where the curve reaches 7.5.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * p0 - 4 * p1 + 2 * p2, c = p1 - p0;
  const auto pruefe = [&](double t) {
    if (t > 0 && t < 1)
      nimm(t);
  };
  // With a near 0 the equation is linear, and the formula below would divide by almost nothing.
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) >= 1e-12)
      pruefe(-c / b);
    return;
  }
  const double d = b * b - 4 * a * c;
  if (d >= 0 && std::isfinite(d)) {
    pruefe((std::sqrt(d) - b) / (2 * a));
    pruefe((-b - std::sqrt(d)) / (2 * a));
  }
}

}  // namespace

std::string Druckform(const SvgShape& f) {
  std::string seg = "[";
  // A length above 1 means something already follows the bracket, so a comma is due.
  for (const auto& s : f.Segments)
    seg += (seg.size() > 1 ? ", " : "") + Druckform(s);
  seg += "]";
  using graphics::Zahltext;
  const std::string rechteck =
      f.Rectangle ? "(" + Zahltext(f.Rectangle->X) + ", " + Zahltext(f.Rectangle->Y) + ", " +
                        Zahltext(f.Rectangle->Width) + ", " + Zahltext(f.Rectangle->Height) + ")"
                  : "";
  return "SvgShape { Segments = " + seg + ", Rectangle = " + rechteck +
         ", Fillable = " + graphics::Wahrheitstext(f.Fillable) + " }";
}

std::ostream& operator<<(std::ostream& aus, const SvgShape& wert) {
  return aus << Druckform(wert);
}

std::optional<SvgShape> SvgShapes::Build(const SvgElement& e, const SvgLimits& grenzen) {
  const std::string_view name = e.Name();
  if (name == "rect")
    return Rechteck(e);
  if (name == "circle") {
    const double r = Laenge(e, "r");
    if (!(r > 0))
      return std::nullopt;
    return Ellipse(Laenge(e, "cx"), Laenge(e, "cy"), r, r);
  }
  if (name == "ellipse") {
    const double rx = Laenge(e, "rx"), ry = Laenge(e, "ry");
    if (!(rx > 0 && ry > 0))
      return std::nullopt;
    return Ellipse(Laenge(e, "cx"), Laenge(e, "cy"), rx, ry);
  }
  if (name == "line")
    return SvgShape{{S::Move(Laenge(e, "x1"), Laenge(e, "y1")), S::Line(Laenge(e, "x2"), Laenge(e, "y2"))},
                    std::nullopt,
                    false};
  if (name == "polyline" || name == "polygon")
    return Vieleck(e, name == "polygon");
  if (name == "path") {
    // A negative limit becomes 0; cast directly to the unsigned type it would turn into a huge
    // one.
    auto seg = SvgPathParser::Parse(e.Attribute("d").value_or(""),
                                    std::size_t(std::max(grenzen.MaxPathSegments, 0)));
    if (seg.empty())
      return std::nullopt;
    return SvgShape{std::move(seg), std::nullopt, true};
  }
  return std::nullopt;
}

std::optional<SvgRechteck> SvgBoundingBox::Of(const SvgShape& f) {
  if (f.Rectangle)
    return f.Rectangle;
  Rahmen r;
  double px = 0, py = 0;
  for (const auto& s : f.Segments) {
    switch (s.Kind) {
      case SvgSegmentKind::MoveTo:
      case SvgSegmentKind::LineTo:
        r.Nimm(s.X, s.Y);
        break;
      case SvgSegmentKind::CurveTo: {
        // Extrema reports only parameters strictly between 0 and 1, so both ends are added here.
        r.Nimm(px, py);
        r.Nimm(s.X, s.Y);
        const auto punkt = [&](double t) {
          const double u = 1 - t;
          const auto b = [&](double p0, double p1, double p2, double p3) {
            return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
          };
          r.Nimm(b(px, s.X1, s.X2, s.X), b(py, s.Y1, s.Y2, s.Y));
        };
        // Each parameter found for one axis adds the full curve point. It lies on the curve, so
        // the box cannot grow too large by it.
        Extrema(px, s.X1, s.X2, s.X, punkt);
        Extrema(py, s.Y1, s.Y2, s.Y, punkt);
        break;
      }
      case SvgSegmentKind::Close:
        continue;
    }
    px = s.X, py = s.Y;
  }
  const double w = r.maxX - r.minX, h = r.maxY - r.minY;
  // Without any finite point the width is minus infinity and ends here, as does a width or height
  // that overflows.
  if (!std::isfinite(w) || !std::isfinite(h))
    return std::nullopt;
  return SvgRechteck{r.minX, r.minY, w, h};
}

}  // namespace velmor::documents
