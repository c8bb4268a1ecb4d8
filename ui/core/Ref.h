#pragma once

// Besitz der UI-Objekte: gezählte Referenzen (Ref) für Besitz, schwache (Schwach) für
// Rückverweise, Zwischenspeicher und Beobachter. Ein Objekt stirbt, sobald die letzte Ref fällt,
// auf dem Thread, der sie fallen lässt. Erzeugt wird nur mit Neu, damit jedes Objekt geteilt
// besessen ist und schwache Verweise auf sich ausgeben kann; Neu stellt vorher sicher, dass die
// statische Einrichtung der Klasse (ihre Eigenschaften) gelaufen ist.

#include <memory>
#include <utility>

namespace velmor::ui {

template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using Schwach = std::weak_ptr<T>;

// Klassen ohne Typbeschreibung (Stile, Themes, Wörterbücher) entstehen ebenso. Wer NachDemBau
// anbietet, bekommt es gerufen, sobald das Objekt geteilt besessen und ganz gebaut ist (ein
// Element wendet dort den Stil seines Themes an).
template <class T, class... A>
Ref<T> Neu(A&&... argumente) {
  if constexpr (requires { T::KlassenTyp(); })
    T::KlassenTyp().StelleInitialisiert();
  auto objekt = std::make_shared<T>(std::forward<A>(argumente)...);
  if constexpr (requires { objekt->NachDemBau(); })
    objekt->NachDemBau();
  return objekt;
}

}  // namespace velmor::ui
