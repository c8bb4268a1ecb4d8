#pragma once

// Nimmt eine Seite eines Druckauftrags als Zeichenliste auf: das Element der Seite wird mit der
// Druckauflösung (300 dpi, Skalierung 3.125) auf die Seitengrösse gesetzt und samt Kindern
// gezeichnet. Nur auf dem UI-Thread, denn es fasst Elemente an.

#include <cstdint>
#include <memory>

#include "graphics/DrawingList.h"
#include "ui/hosts/Dienste.h"

namespace velmor::ui {

class Seitenraster {
 public:
  static constexpr double kDruckskalierung = 300.0 / 96.0;

  // Ohne Auftrag ArgumentNullFehler „auftrag“; ein Index ausserhalb der Seiten ist ein
  // ArgumentBereichFehler „index“, eine Seite ohne Element ein UngueltigeOperationFehler.
  static std::shared_ptr<graphics::DrawingList> Zeichne(const Druckauftrag* auftrag, std::int32_t index);
};

}  // namespace velmor::ui
