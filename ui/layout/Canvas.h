#pragma once

// Legt jedes Kind an eine feste Stelle, gemessen vom linken, oberen, rechten oder unteren Rand, in
// seiner gewünschten Grösse. Ein Canvas nimmt beim Messen selbst keinen Platz ein; NaN heisst
// „nicht gesetzt“, Left gewinnt gegen Right und Top gegen Bottom. Eine neue Lage ordnet nur neu
// an, denn der Wunsch des Canvas hängt nie von ihr ab.

#include "ui/layout/Panel.h"

namespace velmor::ui {

class Canvas : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* LeftProperty;
  static inline const VelmorProperty<double>* TopProperty;
  static inline const VelmorProperty<double>* RightProperty;
  static inline const VelmorProperty<double>* BottomProperty;

  static double GetLeft(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(LeftProperty);
  }
  static double GetTop(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(TopProperty);
  }
  static double GetRight(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(RightProperty);
  }
  static double GetBottom(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(BottomProperty);
  }
  static void SetLeft(UIElement* element, double w) {
    Pruefelement(element, KlassenTyp()).SetValue(LeftProperty, w, Vorrang::Lokal);
  }
  static void SetTop(UIElement* element, double w) {
    Pruefelement(element, KlassenTyp()).SetValue(TopProperty, w, Vorrang::Lokal);
  }
  static void SetRight(UIElement* element, double w) {
    Pruefelement(element, KlassenTyp()).SetValue(RightProperty, w, Vorrang::Lokal);
  }
  static void SetBottom(UIElement* element, double w) {
    Pruefelement(element, KlassenTyp()).SetValue(BottomProperty, w, Vorrang::Lokal);
  }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
