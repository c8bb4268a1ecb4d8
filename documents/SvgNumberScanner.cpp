#include "documents/SvgNumberScanner.h"

#include <cmath>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

bool SvgNumberScanner::TryReadNumber(double& wert) {
  SkipSeparators();
  wert = 0;
  const std::size_t anfang = Position;
  if (Position < Text.size() && (Text[Position] == '+' || Text[Position] == '-'))
    ++Position;
  std::size_t ziffern = ReadDigits();
  if (Position < Text.size() && Text[Position] == '.') {
    ++Position;
    ziffern += ReadDigits();
  }
  if (ziffern == 0) {
    Position = anfang;
    return false;
  }
  if (Position < Text.size() && (Text[Position] == 'e' || Text[Position] == 'E')) {
    const std::size_t e = Position++;
    if (Position < Text.size() && (Text[Position] == '+' || Text[Position] == '-'))
      ++Position;
    if (ReadDigits() == 0)
      Position = e;
  }
  const std::string_view stueck = Text.substr(anfang, Position - anfang);
  if (!graphics::LiesGleitkomma(stueck, wert) || !std::isfinite(wert))
    throw base::FormatFehler("SVG: '" + std::string(stueck) + "' ist keine brauchbare Zahl.");
  return true;
}

double SvgNumberScanner::ReadNumberOrThrow(std::string_view kontext) {
  double wert;
  if (!TryReadNumber(wert))
    throw base::FormatFehler("SVG: in '" + std::string(kontext) + "' fehlt eine Zahl.");
  return wert;
}

}  // namespace velmor::documents
