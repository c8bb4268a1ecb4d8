/*
 * Turns a table cell position into readable text and holds the one explicit instantiation of the
 * property and storage templates for the six listed enums.
 */
#include "ui/layout/Formulartypen.h"

namespace velmor::ui {

std::string Druckform(const TableLayoutPanelCellPosition& w) {
  return "TableLayoutPanelCellPosition { Column = " + wertart_detail::Zahl(std::int64_t{w.Column()}) +
         ", Row = " + wertart_detail::Zahl(std::int64_t{w.Row()}) + " }";
}

#define VELMOR_FORMULARTYP(T)       \
  template class VelmorProperty<T>; \
  template class Wertspeicher<T>;
VELMOR_FORMULARTYPEN(VELMOR_FORMULARTYP)
#undef VELMOR_FORMULARTYP

}  // namespace velmor::ui
