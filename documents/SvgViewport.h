#pragma once

// viewBox, preserveAspectRatio, die natürliche Grösse einer Zeichnung in Punkten und die
// Abbildung ihrer Benutzereinheiten in den Ausgaberaum (Punkte, y nach oben).

#include <array>
#include <optional>
#include <string_view>

#include "documents/SvgElement.h"
#include "documents/SvgMatrix.h"

namespace velmor::documents {

class SvgViewport {
 public:
  enum class Alignment {
    None = 0,
    XMinYMin = 1,
    XMidYMin = 2,
    XMaxYMin = 3,
    XMinYMid = 4,
    XMidYMid = 5,
    XMaxYMid = 6,
    XMinYMax = 7,
    XMidYMax = 8,
    XMaxYMax = 9
  };
  struct Seitenverhaeltnis {
    Alignment Ausrichtung = Alignment::XMidYMid;
    bool Slice = false;
    bool operator==(const Seitenverhaeltnis&) const = default;
  };
  using ViewBox = std::array<double, 4>;  // min x, min y, Breite, Höhe
  struct Abbildung {
    SvgMatrix Matrix;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // sichtbar, in Benutzereinheiten
  };
  struct Groesse {
    double Breite = 0, Hoehe = 0;
    bool operator==(const Groesse&) const = default;
  };

  static std::optional<ViewBox> ParseViewBox(std::string_view text);
  static Seitenverhaeltnis ParsePreserveAspectRatio(std::string_view text);
  static double AlignOffset(Alignment ausrichtung, bool waagrecht, double frei) noexcept;
  // In Punkten.
  static Groesse NaturalSize(const SvgElement& wurzel, const std::optional<ViewBox>& viewBox);
  static Abbildung Create(const std::optional<ViewBox>& viewBox, std::string_view preserveAspectRatio,
                          double breite, double hoehe);
};

}  // namespace velmor::documents
