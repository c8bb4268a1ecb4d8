#pragma once

// Gemeinsame Fragen der Peers des Datengitters.

#include <string>

namespace velmor::ui {

class DataGridColumn;

struct Gitterhilfe {
  Gitterhilfe() = delete;

  // Der Kopftext einer Spalte: ohne Kopf leer, ein Text, wie er ist, ein Element der Name seines
  // Peers, jedes andere Objekt seine Textform.
  static std::string Kopftext(const DataGridColumn& spalte);
};

}  // namespace velmor::ui
