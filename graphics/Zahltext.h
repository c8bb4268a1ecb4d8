#pragma once

// Zahlen als Text, wie Druckformen und Meldungen des Zeichenmodells sie brauchen: kürzeste
// Darstellung, die beim Zurücklesen denselben Wert ergibt, mit Punkt als Dezimalzeichen;
// ab 1E+15 und unter 0.0001 in Exponentenschreibweise ("1E+15", "1.5E-07"), NaN als "NaN",
// Unendlich als "∞" und "-∞".

#include <string>
#include <string_view>

namespace velmor::graphics {

std::string Zahltext(double wert);
inline std::string Wahrheitstext(bool wert) {
  return wert ? "True" : "False";
}

// Liest ein ganzes Stück als Gleitkommazahl: optionales Vorzeichen, Ziffern, optional Punkt und
// Ziffern, optional Exponent. Falsch, wenn das Stück keine Zahl ist oder ihr Betrag zu gross für
// double wird; zu kleine Beträge werden 0 (mit Vorzeichen). NaN- und Unendlich-Wörter zählen als
// Zahl; der Aufrufer prüft die Endlichkeit selbst.
bool LiesGleitkomma(std::string_view stueck, double& wert) noexcept;

// Gleichheit der Werte des Zeichenmodells: NaN gleicht NaN.
constexpr bool GleichOderNaN(double a, double b) noexcept {
  return a == b || (a != a && b != b);
}

}  // namespace velmor::graphics
