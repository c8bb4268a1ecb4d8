/*
 * Checks numbers for the length factories, formats lengths as text, and instantiates the property
 * and value store templates once for the layout types.
 */
#include "ui/layout/Layouttypen.h"

#include "base/Fehler.h"

namespace velmor::ui {

double GridLength::Pruefe(const std::string& name, double wert) {
  // The finiteness test also catches NaN, which wert < 0 alone would let through; zero is allowed.
  if (!std::isfinite(wert) || wert < 0)
    throw base::ArgumentFehler(
        "Der Wert " + wertart_detail::Zahl(wert) + " ist keine gültige Länge (endlich, ≥ 0).", name);
  return wert;
}

std::string Druckform(const GridLength& w) {
  const auto wahr = [](bool b) { return b ? "True" : "False"; };
  return "GridLength { Value = " + wertart_detail::Zahl(w.Value()) +
         ", GridUnitType = " + Wertart<GridUnitType>::Text(w.GridUnitType()) +
         ", IsAbsolute = " + wahr(w.IsAbsolute()) + ", IsAuto = " + wahr(w.IsAuto()) +
         ", IsStar = " + wahr(w.IsStar()) + " }";
}

#define VELMOR_LAYOUTTYP(T)         \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
// These definitions satisfy the extern template declarations that the same list produces in the
// header.
VELMOR_LAYOUTTYPEN(VELMOR_LAYOUTTYP)
#undef VELMOR_LAYOUTTYP

}  // namespace velmor::ui
