#pragma once

// Die Argumente der Manipulations-, Tipp- und Wischereignisse. Sie entstehen je Auslösen auf dem
// Stapel des Verfolgers und halten nichts, was eine Zuteilung bräuchte.

#include <cstdint>

#include "graphics/Rect.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

// Ein Schritt oder die Summe seit dem Beginn: Verschiebung, Skalierung als Verhältnis, Drehung in Grad.
struct ManipulationDelta {
  double X = 0;
  double Y = 0;
  double Skalierung = 1;
  double Drehung = 0;
  friend bool operator==(const ManipulationDelta&, const ManipulationDelta&) noexcept = default;
};

// Geschwindigkeiten in Einheiten je Sekunde, Grad je Sekunde und dem Logarithmus der Skalierung je
// Sekunde.
struct ManipulationGeschwindigkeit {
  double VX = 0;
  double VY = 0;
  double Drehgeschwindigkeit = 0;
  double Skaliergeschwindigkeit = 0;
};

class ManipulationEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  ::velmor::ui::ZeigerArt ZeigerArt = ZeigerArt::Touch;
  graphics::Point Position;
  ManipulationDelta Gesamt;
};

class ManipulationStartedEventArgs : public ManipulationEventArgs {
 public:
  using ManipulationEventArgs::ManipulationEventArgs;
  bool Abbrechen = false;
};

class ManipulationDeltaEventArgs : public ManipulationEventArgs, public ManipulationGeschwindigkeit {
 public:
  using ManipulationEventArgs::ManipulationEventArgs;
  bool Traege = false;
  bool Abschliessen = false;
  ManipulationDelta Delta;
};

class ManipulationInertiaStartingEventArgs : public ManipulationEventArgs,
                                             public ManipulationGeschwindigkeit {
 public:
  using ManipulationEventArgs::ManipulationEventArgs;
  double Verzoegerung = 4;
};

class ManipulationCompletedEventArgs : public ManipulationEventArgs, public ManipulationGeschwindigkeit {
 public:
  using ManipulationEventArgs::ManipulationEventArgs;
  bool Traege = false;
};

class TappedEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  ::velmor::ui::ZeigerArt ZeigerArt = ZeigerArt::Maus;
  graphics::Point Position;  // der Druckpunkt in Wurzelkoordinaten
};

enum class Wischrichtung : std::uint8_t { Links = 0, Rechts = 1, Hoch = 2, Runter = 3 };

class GewischtEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  Wischrichtung Richtung = Wischrichtung::Links;
  ::velmor::ui::ZeigerArt ZeigerArt = ZeigerArt::Touch;
  double VX = 0;
  double VY = 0;
  double StartX = 0;
  double StartY = 0;
};

}  // namespace velmor::ui
