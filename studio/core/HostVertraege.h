#pragma once

// Was die beiden Seiten des HostAnschluss (Anfragen an den Host, Behandler seiner Anfragen) beim
// Lesen und Schreiben der Datensätze teilen.

#include "protocols/JsonVertrag.h"
#include "studio/protocol/StudioJson.h"

namespace velmor::studio::core::host_detail {

// Der Vertrag eines Datensatzes des Erweiterungsprotokolls.
template <class T>
const protocols::Vertrag<T>& V() {
  return protocol::StudioJsonTypen::Fuer<T>();
}

// Ein gelesener Datensatz ist je nach Art ein Verweis oder der Wert selbst; nullptr für null.
template <class T>
const T* Inhalt(const T& wert) {
  return &wert;
}
template <class T>
const T* Inhalt(const protocols::Verweis<T>& wert) {
  return wert.get();
}

}  // namespace velmor::studio::core::host_detail
