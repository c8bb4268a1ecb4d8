#pragma once

// Wege aus Manipulationen (Summen und Geschwindigkeiten) kommen in Wurzelkoordinaten. Ein Weg ist
// kein Punkt: er wird mit der Umkehrung der Wurzelmatrix des Elements ohne deren Verschiebung
// umgerechnet, sonst trüge jedes verschobene Element seine Lage in den Weg.

#include "graphics/Rect.h"
#include "ui/core/EventManager.h"
#include "ui/core/Gesten.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

inline graphics::Point WegImElement(const Visual* element, double x, double y) {
  const graphics::Point ende = Gesten::WegIn(element, x, y);
  const graphics::Point anfang = Gesten::WegIn(element, 0, 0);
  return {ende.X - anfang.X, ende.Y - anfang.Y};
}

// Leitet die vier Manipulationsereignisse an Methoden der Klasse T, auch schon behandelte, aber nur
// die des Elements selbst, nicht die verschachtelter Elemente.
template <class T>
void LeiteEigeneManipulationen(const Typ* t, void (T::*begonnen)(ManipulationStartedEventArgs&),
                               void (T::*gezogen)(ManipulationDeltaEventArgs&),
                               void (T::*geworfen)(ManipulationInertiaStartingEventArgs&),
                               void (T::*beendet)(ManipulationCompletedEventArgs&)) {
  const auto leite = [t]<class A>(const RoutedEvent<A>* ereignis, void (T::*methode)(A&)) {
    EventManager::RegisterClassHandler(t, ereignis, RoutedEventHandler<A>([methode](VelmorObject& s, A& e) {
                                         if (e.Source.get() == &s)
                                           (static_cast<T&>(s).*methode)(e);
                                       }),
                                       true);
  };
  leite(UIElement::ManipulationStartedEvent, begonnen);
  leite(UIElement::ManipulationDeltaEvent, gezogen);
  leite(UIElement::ManipulationInertiaStartingEvent, geworfen);
  leite(UIElement::ManipulationCompletedEvent, beendet);
}

}  // namespace velmor::ui
