/*
 * Converts one elliptical arc into path segments that are appended to the caller's list. AppendTo
 * deals with the degenerate cases, finds the centre, start angle and sweep with the help of Angle,
 * and leaves the cutting into curves to AppendBeziers. There is no state between calls. Unless
 * start and end coincide, the last segment appended ends exactly in the requested endpoint, so the
 * path can continue from there.
 */
#include "documents/SvgArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmor::documents {

double SvgArc::Angle(double ux, double uy, double vx, double vy) noexcept {
  const double laenge = std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
  if (laenge == 0)
    return 0;
  // Rounding can push the quotient just past 1, where acos would return NaN. The sign comes from
  // the cross product: from (1, 0) to (0, -1) it is -1, so the result is -π/2.
  const double winkel = std::acos(std::clamp((ux * vx + uy * vy) / laenge, -1.0, 1.0));
  return ux * vy - uy * vx < 0 ? -winkel : winkel;
}

void SvgArc::AppendTo(bool grosserBogen, bool positiv, std::vector<SvgPathSegment>& segmente, double x0,
                      double y0, double rx, double ry, double drehungGrad, double x, double y) {
  if (x == x0 && y == y0)
    return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // Without a second dimension there is no ellipse, and the divisions by the radii below would
  // fail; a straight line takes its place.
  if (rx == 0 || ry == 0) {
    segmente.push_back(SvgPathSegment::Line(x, y));
    return;
  }
  const double phi = drehungGrad * std::numbers::pi / 180;
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
  // Half the chord, turned into the axes of the ellipse; from here on the rotation is out of the
  // equations until the centre is turned back.
  const double x1 = cosPhi * dx + sinPhi * dy;
  const double y1 = -sinPhi * dx + cosPhi * dy;
  // Above 1 the ellipse cannot reach both points. For a chord of 10 along x and radii of 2, lambda
  // is 25 / 4 = 6.25, so both radii grow by 2.5 to 5.
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  if (lambda > 1) {
    const double w = std::sqrt(lambda);
    rx *= w;
    ry *= w;
  }
  const double rx2 = rx * rx, ry2 = ry * ry;
  const double zaehler = rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1;
  const double nenner = rx2 * y1 * y1 + ry2 * x1 * x1;
  // After scaling, the numerator should be zero but may round to just below it; the lower bound
  // keeps the root real.
  double faktor = nenner <= 0 ? 0 : std::sqrt(std::max(zaehler / nenner, 0.0));
  // Two centres fit the same radii and endpoints; the two flags together choose the side of the
  // chord.
  if (grosserBogen == positiv)
    faktor = -faktor;
  const double cxs = faktor * rx * y1 / ry;
  const double cys = -faktor * ry * x1 / rx;
  const double cx = cosPhi * cxs - sinPhi * cys + (x0 + x) / 2;
  const double cy = sinPhi * cxs + cosPhi * cys + (y0 + y) / 2;
  const double ux = (x1 - cxs) / rx, uy = (y1 - cys) / ry;
  const double theta1 = Angle(1, 0, ux, uy);
  double delta = Angle(ux, uy, (-x1 - cxs) / rx, (-y1 - cys) / ry);
  // Angle gives the shorter way round. If its sign contradicts the wanted direction, a full turn
  // is added or taken off: -π/2 becomes 3π/2.
  if (positiv && delta < 0)
    delta += 2 * std::numbers::pi;
  else if (!positiv && delta > 0)
    delta -= 2 * std::numbers::pi;
  // Extreme input can overflow on the way; a line to the endpoint then replaces the arc, so no
  // infinite coordinates get into the curves.
  if (std::isfinite(cx) && std::isfinite(cy) && std::isfinite(theta1) && std::isfinite(delta))
    AppendBeziers(segmente, cx, cy, rx, ry, cosPhi, sinPhi, theta1, delta, x, y);
  else
    segmente.push_back(SvgPathSegment::Line(x, y));
}

void SvgArc::AppendBeziers(std::vector<SvgPathSegment>& segmente, double cx, double cy, double rx, double ry,
                           double cosPhi, double sinPhi, double theta1, double deltaTheta, double endX,
                           double endY) {
  // A sweep of 2 radians gives 2 / 1.57, rounded up to two curves of 1 radian each. The lower
  // bound of one avoids dividing by zero.
  const int n = std::max(1, int(std::ceil(std::fabs(deltaTheta) / (std::numbers::pi / 2))));
  const double schritt = deltaTheta / n;
  // Length of the control arms relative to the derivative, about 0.5523 for a quarter turn. It
  // carries the sign of the step, so arcs in either direction use the same formula.
  const double k = 4.0 / 3.0 * std::tan(schritt / 4);
  const auto punktX = [&](double a) { return cx + rx * cosPhi * std::cos(a) - ry * sinPhi * std::sin(a); };
  const auto punktY = [&](double a) { return cy + rx * sinPhi * std::cos(a) + ry * cosPhi * std::sin(a); };
  const auto ableitungX = [&](double a) { return -rx * cosPhi * std::sin(a) - ry * sinPhi * std::cos(a); };
  const auto ableitungY = [&](double a) { return -rx * sinPhi * std::sin(a) + ry * cosPhi * std::cos(a); };
  for (int i = 0; i < n; ++i) {
    const double a1 = theta1 + i * schritt;
    const double a2 = a1 + schritt;
    const bool letztes = i == n - 1;
    segmente.push_back(SvgPathSegment::Curve(punktX(a1) + k * ableitungX(a1), punktY(a1) + k * ableitungY(a1),
                                             punktX(a2) - k * ableitungX(a2), punktY(a2) - k * ableitungY(a2),
                                             letztes ? endX : punktX(a2), letztes ? endY : punktY(a2)));
  }
}

}  // namespace velmor::documents
