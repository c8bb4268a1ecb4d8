#pragma once

// Für Vergleichstests: true lässt MerkeAnkerVor (Visual.cpp) wieder jedes Kind mit Ankern suchen,
// auch wenn die Anker des Teilbaums schon gefunden sind (die gerade Form); false hört nach dem
// letzten auf.

namespace velmor::ui {

extern bool geraderAnkerweg;

}  // namespace velmor::ui
