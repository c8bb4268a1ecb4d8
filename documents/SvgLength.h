#pragma once

// Längen in Benutzereinheiten (CSS-Pixel, 96 je Zoll): Zahl und Einheit mit genauer Schreibung,
// px pt pc in cm mm und %; em und ex hängen an der Schrift und werden abgelehnt.

#include <string_view>

namespace velmor::documents {

class SvgLength {
 public:
  // bezug ist, was 100 % bedeuten. Wirft FormatFehler "SVG: …".
  static double ParseUserUnits(std::string_view text, double bezug);
};

}  // namespace velmor::documents
