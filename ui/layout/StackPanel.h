#pragma once

// Stapelt die Kinder in einer Zeile oder Spalte, mit einem Abstand zwischen je zwei sichtbaren.
// Jedes Kind bekommt quer zum Stapel den ganzen Platz und längs seinen Wunsch. Zusammengeklappte
// Kinder zählen nirgends.

#include "ui/layout/Panel.h"

namespace velmor::ui {

class StackPanel : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<double>* SpacingProperty;

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }
  double Spacing() const { return GetValue(SpacingProperty); }
  void SetSpacing(double w) { SetValue(SpacingProperty, w); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
};

class HorizontalStackLayout : public StackPanel {
  VELMOR_TYP()
 public:
  HorizontalStackLayout() { SetOrientation(ui::Orientation::Horizontal); }
};

class VerticalStackLayout : public StackPanel {
  VELMOR_TYP()
};

}  // namespace velmor::ui
