#pragma once

// Die Registrierung der Routed Events und ihrer Klassenhandler, prozessweit unter einer Sperre.
// Ereignisse entstehen in der einmaligen Einrichtung ihrer Klassen und leben bis zum Ende des
// Prozesses. Klassenhandler dürfen von jedem Thread registriert werden; die Liste eines Ereignisses
// wird bei jeder Registrierung durch eine längere Kopie ersetzt, ein laufendes Auslösen ruft den
// Stand, den es zu Beginn nahm.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

class EventManager {
 public:
  EventManager() = delete;

  template <class T>
  static const RoutedEvent<T>* Register(std::string_view name, RoutingStrategy strategy, const Typ* owner) {
    Pruefe(name, strategy, owner);
    std::unique_ptr<RoutedEvent<>> ereignis(new RoutedEvent<T>(std::string(name), *owner, strategy));
    return static_cast<const RoutedEvent<T>*>(Eintrage(std::move(ereignis)));
  }

  static void RegisterClassHandler(const Typ* classType, const RoutedEvent<>* routedEvent,
                                   const RoutedEventHandler<>& handler, bool auchBehandelte = false);

  // Der aktuelle Stand der Klassenhandler eines Ereignisses; leer, wenn es keine hat.
  static std::shared_ptr<const std::vector<KlassenHandler>> KlassenHandlerVon(
      const RoutedEvent<>* routedEvent);

 private:
  static void Pruefe(std::string_view name, RoutingStrategy strategy, const Typ* owner);
  static const RoutedEvent<>* Eintrage(std::unique_ptr<RoutedEvent<>> ereignis);
};

}  // namespace velmor::ui
