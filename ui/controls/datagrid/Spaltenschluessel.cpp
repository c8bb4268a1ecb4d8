/*
 * Hands out a column's binding only if its type object is exactly one of four built-in ones; a
 * column reporting a derived type gets null.
 */
#include "ui/controls/datagrid/Spaltenschluessel.h"

#include "ui/controls/datagrid/DataGridSpaltenarten.h"

namespace velmor::ui {

ZellbindungRef SchluesselBindung(const DataGridColumn& spalte) {
  const Typ& t = spalte.TypVon();
  if (&t == &DataGridTextColumn::KlassenTyp() || &t == &DataGridHyperlinkColumn::KlassenTyp() ||
      &t == &DataGridCheckBoxColumn::KlassenTyp() || &t == &DataGridComboBoxColumn::KlassenTyp())
    return static_cast<const DataGridBoundColumn&>(spalte).Binding();
  return nullptr;
}

}  // namespace velmor::ui
