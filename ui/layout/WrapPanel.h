#pragma once

// Füllt Zeilen (oder Spalten) und beginnt eine neue, wenn das nächste Kind nicht mehr passt. Ein
// Kind, das länger ist als der Platz, steht allein in seiner Zeile; eine leere Zeile bricht nie.

#include "ui/layout/Panel.h"

namespace velmor::ui {

class WrapPanel : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  void LegeZeile(const Standgriff& griff, std::int32_t von, std::int32_t bis, double quer, double dicke,
                 bool waag);
};

}  // namespace velmor::ui
