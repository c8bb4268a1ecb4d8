#pragma once

// Der Wert einer Ressource für ein Element, wie TryFindResource ihn sucht (Element, Vorfahren,
// Theme); fehlt sie, der leere Wert des Typs (bei Pinseln also kein Pinsel).
//
// SucheRessource und SuchePinsel sind für Leser mit eigenem Ersatz: ein Eintrag des falschen Typs
// zählt dort wie ein fehlender, statt als UmwandlungsFehler zu werfen. Jedes Element kann unter
// einem Schlüssel des Themas etwas anderes in seinen Ressourcen halten.

#include "ui/core/FrameworkElement.h"
#include "ui/core/ResourceDictionary.h"

namespace velmor::ui {

template <class T>
T FindeRessource(const FrameworkElement& element, const RessourcenSchluessel<T>& schluessel) {
  T wert{};
  if (!element.TryFindResource(&schluessel, wert))
    return T{};
  return wert;
}

template <class T>
bool SucheRessource(const FrameworkElement& element, const RessourcenSchluessel<T>& schluessel, T& wert) {
  try {
    return element.TryFindResource(&schluessel, wert);
  } catch (const UmwandlungsFehler&) {
    wert = T{};
    return false;
  }
}

// Der Pinsel unter dem Schlüssel; keiner, wo er fehlt oder einen anderen Typ hat.
inline PinselRef SuchePinsel(const FrameworkElement& element,
                             const RessourcenSchluessel<PinselRef>& schluessel) {
  PinselRef pinsel;
  return SucheRessource(element, schluessel, pinsel) ? pinsel : nullptr;
}

}  // namespace velmor::ui
