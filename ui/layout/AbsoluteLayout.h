#pragma once

// Legt jedes Kind in ein Rechteck (LayoutBounds), dessen Lage und Grösse je für sich fest oder
// anteilig am Panel sein können (LayoutFlags). -1 als Breite oder Höhe heisst: die gewünschte. Eine
// anteilige Lage 0 legt das Kind an den Anfang, 1 an das Ende, 0,5 in die Mitte.

#include "ui/layout/Panel.h"

namespace velmor::ui {

class AbsoluteLayout : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<graphics::Rect>* LayoutBoundsProperty;
  static inline const VelmorProperty<AbsoluteLayoutFlags>* LayoutFlagsProperty;

  // Eine Breite oder Höhe der Grenzen: genau -1 oder endlich und nicht negativ.
  static bool Masz(double w) noexcept { return w == -1 || (std::isfinite(w) && w >= 0); }

  static graphics::Rect GetLayoutBounds(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(LayoutBoundsProperty);
  }
  static void SetLayoutBounds(UIElement* element, const graphics::Rect& w) {
    Pruefelement(element, KlassenTyp()).SetValue(LayoutBoundsProperty, w, Vorrang::Lokal);
  }
  static AbsoluteLayoutFlags GetLayoutFlags(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(LayoutFlagsProperty);
  }
  static void SetLayoutFlags(UIElement* element, AbsoluteLayoutFlags w) {
    Pruefelement(element, KlassenTyp()).SetValue(LayoutFlagsProperty, w, Vorrang::Lokal);
  }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
