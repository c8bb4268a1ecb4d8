#pragma once

// Sinnbild und Text einer Dialogkarte: das vorletzte Element unter den Kindern ist das Sinnbild,
// das letzte der Text, ein einziges Kind nur Text. Nebeneinander mit 16 Abstand, im mittigen
// Stil des Themas („Theme.DialogTextMittig“, bei jedem Messen gelesen) das Sinnbild mittig über
// dem Text.

#include "ui/layout/Panel.h"

namespace velmor::ui {

class Meldungsinhalt : public Panel {
  VELMOR_TYP()
 public:
  static constexpr double kAbstand = 16;

  struct Paar {
    UIElement* Symbol = nullptr;
    UIElement* Text = nullptr;
  };

  void NachDemBau();
  // Sinnbild und Text unter den Kindern; beide leer ohne Element.
  Paar Teile();

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  bool Mittig() const;
};

}  // namespace velmor::ui
