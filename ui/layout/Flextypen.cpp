/*
 * Turns a FlexBasis into readable text and holds the one explicit instantiation of the property
 * and storage templates for each type listed in VELMOR_FLEXTYPEN.
 */
#include "ui/layout/Flextypen.h"

namespace velmor::ui {

std::string Druckform(const FlexBasis& w) {
  const auto wahr = [](bool b) { return b ? "True" : "False"; };
  return "FlexBasis { Length = " + wertart_detail::Zahl(w.Length()) +
         ", IsRelative = " + wahr(w.IsRelative()) + ", IsAuto = " + wahr(w.IsAuto()) + " }";
}

#define VELMOR_FLEXTYP(T)           \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
VELMOR_FLEXTYPEN(VELMOR_FLEXTYP)
#undef VELMOR_FLEXTYP

}  // namespace velmor::ui
