#pragma once

// Wege aus Manipulationen (Summen und Geschwindigkeiten) kommen in Wurzelkoordinaten. Ein Weg ist
// kein Punkt: er wird mit der Umkehrung der Wurzelmatrix des Elements ohne deren Verschiebung
// umgerechnet, sonst trüge jedes verschobene Element seine Lage in den Weg.

#include "graphics/Rect.h"
#include "ui/core/Gesten.h"

namespace velmor::ui {

inline graphics::Point WegImElement(const Visual* element, double x, double y) {
  const graphics::Point ende = Gesten::WegIn(element, x, y);
  const graphics::Point anfang = Gesten::WegIn(element, 0, 0);
  return {ende.X - anfang.X, ende.Y - anfang.Y};
}

}  // namespace velmor::ui
