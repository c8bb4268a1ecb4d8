#pragma once

// Elliptische Bögen als kubische Bézierkurven: erst vom Endpunkt- zum Mittelpunktsformat
// (Radien, die zu klein sind, werden gleichmässig vergrössert), dann je höchstens eine
// Vierteldrehung eine Kurve; das letzte Stück endet genau im gegebenen Endpunkt.

#include <vector>

#include "documents/SvgPathParser.h"

namespace velmor::documents {

class SvgArc {
 public:
  static void AppendTo(bool grosserBogen, bool positiv, std::vector<SvgPathSegment>& segmente, double x0,
                       double y0, double rx, double ry, double drehungGrad, double x, double y);
  static void AppendBeziers(std::vector<SvgPathSegment>& segmente, double cx, double cy, double rx, double ry,
                            double cosPhi, double sinPhi, double theta1, double deltaTheta, double endX,
                            double endY);
  // Der vorzeichenbehaftete Winkel von u nach v im Bogenmass.
  static double Angle(double ux, double uy, double vx, double vy) noexcept;
};

}  // namespace velmor::documents
