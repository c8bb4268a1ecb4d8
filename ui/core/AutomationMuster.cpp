/*
 * Supplies the shared wording and range checks with which automation actions and values are
 * refused, by throwing.
 */
#include "ui/core/AutomationMuster.h"

#include <cmath>

#include "ui/core/Wertart.h"

namespace velmor::ui {

void Ablehnung::Unmoeglich(std::string_view aktion, std::string_view grund) {
  throw ElementNotEnabledException::MitGrund(aktion, grund);
}

std::string Ablehnung::Intervall(double minimum, double maximum) {
  return "Erlaubt ist " + Wertart<double>::Text(minimum) + " bis " + Wertart<double>::Text(maximum) + ".";
}

void Ablehnung::PruefeIntervall(std::string_view parameter, double wert, double minimum, double maximum) {
  // Both comparisons are false for NaN, so NaN reaches the throw. With 0 to 100, 100 passes and
  // 100.5 is refused.
  if (wert >= minimum && wert <= maximum)
    return;
  throw base::ArgumentBereichFehler(Intervall(minimum, maximum), std::string(parameter),
                                    Wertart<double>::Text(wert));
}

std::string_view Ablehnung::Wert(std::optional<std::string_view> value) {
  if (!value)
    throw base::ArgumentNullFehler("value");
  return *value;
}

}  // namespace velmor::ui
