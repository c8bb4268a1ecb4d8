#pragma once

// Die Pinsel und Geometrien, mit denen Farbfläche, Kanalregler und Farbfelder zeichnen: je ein
// Pinsel für jeden ganzen Grad des Farbtons und jedes Alphabyte des Abdunkelns, die Verläufe im
// Einheitsquadrat, die 360 Keile des Farbrads und Schachbretter hinter durchsichtigen Farben. Was
// geteilt wird, entsteht einmal und wird danach nie geändert. Nur auf dem UI-Thread.

#include <memory>
#include <span>

#include "graphics/Brush.h"
#include "graphics/PathGeometry.h"

namespace velmor::ui {

class Farbvorrat {
 public:
  Farbvorrat() = delete;

  // Der reine Farbton (Sättigung und Helligkeit 1) zum ganzen Grad von farbton.
  static const std::shared_ptr<graphics::SolidColorBrush>& Farbton(double farbton);
  // Schwarz mit dem Alphabyte anteil × 255; über eine Farbe gelegt dunkelt es sie um diesen Anteil ab.
  static const std::shared_ptr<graphics::SolidColorBrush>& Abdunkeln(double anteil);
  // Eine neue Geometrie mit jedem zweiten Feld eines Schachbretts über dem Rechteck; das Feld oben
  // links ist gefüllt.
  static std::shared_ptr<graphics::PathGeometry> Schachbrett(double x, double y, double breite, double hoehe,
                                                             double zelle);
  static std::span<const std::shared_ptr<graphics::PathGeometry>> Keile();

  static const std::shared_ptr<graphics::PathGeometry>& Einheitsquadrat();
  static const std::shared_ptr<graphics::PathGeometry>& Einheitskreis();
  static const std::shared_ptr<graphics::LinearGradientBrush>& WeissWaagrecht();
  static const std::shared_ptr<graphics::LinearGradientBrush>& WeissSenkrecht();
  static const std::shared_ptr<graphics::LinearGradientBrush>& SchwarzSenkrecht();
  static const std::shared_ptr<graphics::LinearGradientBrush>& Regenbogen();
  static const std::shared_ptr<graphics::RadialGradientBrush>& WeissRund();

  // Die Zahlform der Keile: höchstens sechs Nachkommastellen, ohne Nullen am Ende, mit Punkt.
  static std::string Kurzzahl(double wert);
};

}  // namespace velmor::ui
