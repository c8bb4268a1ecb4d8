#pragma once

// Legt die Kinder nacheinander an seine vier Ränder; das letzte Element (von hinten gesucht, reine
// Visuals übersprungen) bekommt, was übrig bleibt, wenn LastChildFill gilt. Ein zusammengeklapptes
// Füllkind lässt seinen Platz leer. LastChildFill spielt beim Messen keine Rolle und ordnet daher
// nur neu an.

#include "ui/layout/Panel.h"

namespace velmor::ui {

class DockPanel : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ui::Dock>* DockProperty;
  static inline const VelmorProperty<bool>* LastChildFillProperty;

  static ui::Dock GetDock(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(DockProperty);
  }
  static void SetDock(UIElement* element, ui::Dock w) {
    Pruefelement(element, KlassenTyp()).SetValue(DockProperty, w, Vorrang::Lokal);
  }
  bool LastChildFill() const { return GetValue(LastChildFillProperty); }
  void SetLastChildFill(bool w) { SetValue(LastChildFillProperty, w); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
