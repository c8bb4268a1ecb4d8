#pragma once

// Hält den Tastaturfokus in einer Gruppe von Auswahlknöpfen, wenn der fokussierte Knopf wegfällt:
// auf den Knopf, der jetzt seinen Index hat, sonst den davor, sonst auf die Gruppe.

#include <cstdint>

namespace velmor::ui {

class ItemsControl;

class Auswahlknopfgruppe {
 public:
  Auswahlknopfgruppe() = delete;
  static void FokusNachEntfernen(ItemsControl& gruppe, std::int32_t index);
};

}  // namespace velmor::ui
