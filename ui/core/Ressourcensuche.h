#pragma once

// Der Wert einer Ressource für ein Element, wie TryFindResource ihn sucht (Element, Vorfahren,
// Theme); fehlt sie, der leere Wert des Typs (bei Pinseln also kein Pinsel).

#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

template <class T>
T FindeRessource(const FrameworkElement& element, const RessourcenSchluessel<T>& schluessel) {
  T wert{};
  if (!element.TryFindResource(&schluessel, wert))
    return T{};
  return wert;
}

}  // namespace velmor::ui
