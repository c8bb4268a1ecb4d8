#pragma once

// Welche Spalten man über vorab gelesene Werte ordnen und gruppieren darf: die eingebauten Arten,
// die über ihre Bindung vergleichen und nichts daran ändern (Text, Verweis, Kästchen, Auswahlliste).
// Über deren Werten, je Zeile einmal gelesen, ergibt sich genau die Ordnung und genau die
// Gruppengrenzen der Vergleiche über die Spalte.

#include "ui/controls/datagrid/DataGridColumn.h"

namespace velmor::ui {

// Die Bindung einer solchen Spalte; keine für jede andere Art oder ohne Bindung.
ZellbindungRef SchluesselBindung(const DataGridColumn& spalte);

}  // namespace velmor::ui
