#include "documents/SvgNumberScanner.h"

#include <cmath>
#include <cstdint>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

namespace {

// Zehnerpotenzen bis 1e22 sind als double genau.
constexpr double kZehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

// Die meisten Zahlen in SVG-Dateien haben wenige Ziffern. Ist die Mantisse als ganze Zahl höchstens
// 2^53 und die Zehnerpotenz höchstens 22, sind beide als double genau und ein einziges Multiplizieren
// oder Teilen ist richtig gerundet: dasselbe Ergebnis wie das vollständige Lesen, nur ohne es.
// Alles andere geht an LiesGleitkomma.
bool SvgNumberScanner::TryReadNumber(double& wert) {
  SkipSeparators();
  wert = 0;
  const std::size_t anfang = Position, n = Text.size();
  const char* t = Text.data();
  bool negativ = false;
  if (Position < n && (t[Position] == '+' || t[Position] == '-'))
    negativ = t[Position++] == '-';
  std::uint64_t mantisse = 0;
  int stellen = 0;  // geltende Ziffern in mantisse (führende Nullen zählen nicht)
  int nachkomma = 0;
  std::size_t ziffern = 0;
  for (; Position < n && t[Position] >= '0' && t[Position] <= '9'; ++Position, ++ziffern)
    if (stellen < 19 && (mantisse != 0 || t[Position] != '0'))
      mantisse = mantisse * 10 + unsigned(t[Position] - '0'), ++stellen;
    else if (mantisse != 0)
      stellen = 99;
  if (Position < n && t[Position] == '.') {
    ++Position;
    for (; Position < n && t[Position] >= '0' && t[Position] <= '9'; ++Position, ++ziffern, ++nachkomma)
      if (stellen < 19 && (mantisse != 0 || t[Position] != '0'))
        mantisse = mantisse * 10 + unsigned(t[Position] - '0'), ++stellen;
      else if (mantisse != 0 || t[Position] != '0')
        stellen = 99;
  }
  if (ziffern == 0) {
    Position = anfang;
    return false;
  }
  bool mitExponent = false;
  if (Position < n && (t[Position] == 'e' || t[Position] == 'E')) {
    const std::size_t e = Position++;
    if (Position < n && (t[Position] == '+' || t[Position] == '-'))
      ++Position;
    if (ReadDigits() == 0)
      Position = e;
    else
      mitExponent = true;
  }
  if (!mitExponent && stellen <= 19 && mantisse <= (std::uint64_t(1) << 53) && nachkomma <= 22) {
    const double betrag = double(mantisse) / kZehner[nachkomma];
    wert = negativ ? -betrag : betrag;
    return true;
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
