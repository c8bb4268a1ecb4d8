#pragma once

// Die Umrisse einer variablen Schrift mit CFF2 an einem Punkt ihres Designraums: Benutzerwerte je
// Achse werden über die Bereiche von fvar und dann avar normalisiert, die Zeichenfolgen jeder
// Glyphe mit den Skalaren der Regionen ausgeführt. Scheitert etwas, endet der Aufruf mit seinem
// Fehler; der Aufrufer behält dann die variable Schrift.

#include <cstdint>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/Cff2CharstringInterpreter.h"
#include "fonts/VariableFont.h"

namespace velmor::fonts {

class TrueTypeFont;

struct Cff2InstanceResult {
  std::vector<Cff2GlyphOutline> Glyphs;  // eine je CharStrings-Eintrag
  friend bool operator==(const Cff2InstanceResult&, const Cff2InstanceResult&) = default;
};

class Cff2Instancer {
 public:
  Cff2Instancer() = delete;

  using UserCoords = std::map<std::string, double>;

  // ArgumentNullFehler für eine fehlende Schrift ("font") oder Koordinatenliste ("userCoords");
  // FormatFehler ("Keine CFF2-Tabelle.", "CFF2: …") für kaputte Daten.
  static Cff2InstanceResult Instantiate(const TrueTypeFont* font, const UserCoords* userCoords);

  static std::vector<double> NormalizeCoords(const TrueTypeFont& font, std::span<const VariationAxis> axes,
                                             const UserCoords& userCoords);
  static double NormalizeAxis(const VariationAxis& axis, double value);
  static void ApplyAvar(const TrueTypeFont& font, std::vector<double>& coords);
  static double PiecewiseMap(std::span<const double> from, std::span<const double> to, double value) noexcept;
  static double F2Dot14(ByteSpan bytes, std::int64_t position);
};

}  // namespace velmor::fonts
