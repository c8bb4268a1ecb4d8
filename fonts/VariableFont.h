#pragma once

// Die Achsen einer variablen Schrift aus ihrer fvar-Tabelle. Weiteres zu variablen Schriften baut
// auf diesen Achsen auf.

#include <ostream>
#include <string>
#include <vector>

namespace velmor::fonts {

class TrueTypeFont;

struct VariationAxis {
  std::string Tag;
  double Min = 0;
  double Default = 0;
  double Max = 0;
  friend bool operator==(const VariationAxis&, const VariationAxis&) = default;
  friend std::ostream& operator<<(std::ostream& aus, const VariationAxis& a);
};

class VariableFont {
 public:
  VariableFont() = delete;

  // Die Achsen in der Reihenfolge von fvar; leer ohne fvar. Abgeschnittene Daten werfen
  // ArgumentBereichFehler.
  static std::vector<VariationAxis> Axes(const TrueTypeFont& font);
};

}  // namespace velmor::fonts
