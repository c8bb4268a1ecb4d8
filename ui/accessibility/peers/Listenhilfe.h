#pragma once

// Gemeinsame Fragen der Peers von Listen und Köpfen: der Name, den ein Kopf- oder Inhaltsobjekt
// seinem Besitzer gibt, und der Bildlaufanbieter einer Liste.

#include <memory>
#include <string>

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class ItemsControl;
class VelmorObject;

struct Listenhilfe {
  Listenhilfe() = delete;

  // Ein Text bleibt, wie er ist; ein Element gibt den Namen seines Peers; alles andere und nichts
  // den leeren Text.
  static std::string Kopfname(const std::shared_ptr<VelmorObject>& wert);
  // Der Bildlauf des Rollbereichs, der das Panel der Einträge direkt hält; sonst nichts.
  static std::shared_ptr<IScrollProvider> Bildlauf(ItemsControl& liste);
};

}  // namespace velmor::ui
