#pragma once

// Der geteilte Lauf eines Sortierens: scheitert ein Vergleich, ist der ganze Lauf abgebrochen,
// jeder spätere Vergleich gibt 0, und der Fehler wird genau einmal gemeldet. Ein neues Sortieren
// setzt Abgebrochen zurück.

#include <cstdint>
#include <exception>

#include "base/Fehler.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

class Sortierlauf {
 public:
  bool Abgebrochen = false;

  // Ohne Bindung ArgumentNullFehler („bindung“).
  std::int32_t Vergleiche(const Zellbindung<>* bindung, const ObjektRef& a, const ObjektRef& b) {
    if (!bindung)
      throw base::ArgumentNullFehler("bindung");
    if (Abgebrochen)
      return 0;
    std::exception_ptr fehler;
    const std::int32_t r = bindung->TryVergleiche(a, b, fehler);
    if (fehler) {
      Abgebrochen = true;
      Zellbindung<>::Melde(fehler);
      return 0;
    }
    return r;
  }
};

}  // namespace velmor::ui
