/*
 * Turns a length with an optional unit into user units. The scanner takes the number off the
 * front, what remains is the unit, and the unit picks the factor. Empty, unreadable or non-finite
 * input throws instead of yielding a default.
 */
#include "documents/SvgLength.h"

#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "documents/CssText.h"
#include "documents/SvgNumberScanner.h"

namespace velmor::documents {

double SvgLength::ParseUserUnits(std::string_view text, double bezug) {
  const std::string_view t = csstext::Trimme(text);
  const std::string ganz(t);
  if (t.empty())
    throw base::FormatFehler("SVG: leere Laengenangabe.");
  SvgNumberScanner s(t);
  double n;
  if (!s.TryReadNumber(n))
    throw base::FormatFehler("SVG: '" + ganz + "' ist keine Laengenangabe.");
  // The scanner stops right behind the number, so "12pt" leaves "pt" and gives 12 * 96 / 72 = 16.
  // Case counts here: "PX" is rejected.
  const std::string_view einheit = csstext::Trimme(t.substr(s.Position));
  double wert;
  if (einheit.empty() || einheit == "px")
    wert = n;
  else if (einheit == "pt")
    wert = n * 96 / 72;
  else if (einheit == "pc")
    wert = n * 96 / 72 * 12;
  else if (einheit == "in")
    wert = n * 96;
  else if (einheit == "cm")
    wert = n * 96 / 2.54;
  else if (einheit == "mm")
    wert = n * 96 / 25.4;
  else if (einheit == "%")
    wert = n / 100 * bezug;
  else if (einheit == "em" || einheit == "ex")
    throw base::FormatFehler("SVG: die Einheit '" + std::string(einheit) +
                             "' haengt an der Schriftgroesse und wird hier nicht unterstuetzt (in '" + ganz +
                             "').");
  else
    throw base::FormatFehler("SVG: '" + std::string(einheit) + "' ist keine bekannte Laengeneinheit (in '" +
                             ganz + "').");
  // A finite number can still overflow in the conversion, as 1e308in does.
  if (!std::isfinite(wert))
    throw base::FormatFehler("SVG: '" + ganz + "' ergibt keine endliche Laenge.");
  return wert;
}

}  // namespace velmor::documents
