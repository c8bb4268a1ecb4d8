#pragma once

// Transformiert ein Kind schon im Layout: das Kind wird in der grössten Fläche gemessen, deren
// transformierter Umriss in den Platz passt, gewünscht wird der Umriss seines Wunschs, und beim
// Anordnen steht das transformierte Kind mittig über die Transformation seines Trägers. Eine
// singuläre oder nicht endliche Matrix wirkt wie die Einheit und wird je Änderung einmal gemeldet.

#include <utility>

#include "graphics/Matrix.h"
#include "graphics/Rect.h"
#include "ui/core/FrameworkElement.h"
#include "ui/layout/Viewbox.h"

namespace velmor::ui {

class LayoutTransformControl : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<graphics::Matrix>* LayoutTransformProperty;

  LayoutTransformControl();

  graphics::Matrix LayoutTransform() const { return GetValue(LayoutTransformProperty); }
  void SetLayoutTransform(const graphics::Matrix& m) { SetValue(LayoutTransformProperty, m); }
  Ref<UIElement> Child() const { return traeger_->Kind(); }
  void SetChild(const Ref<UIElement>& kind);
  // Hängt ab dem ersten Gebrauch als einziges visuelles Kind am Steuerelement.
  const Ref<TransformTraeger>& Traeger();
  const graphics::Matrix& WirksameTransformation() const noexcept { return wirksam_; }

  static void TransformGeaendert(LayoutTransformControl& control, const graphics::Matrix& matrix);
  static bool IstBrauchbar(const graphics::Matrix& m) noexcept;
  static graphics::Rect Umschliessendes(const graphics::Matrix& m, double w, double h) noexcept;
  static graphics::Size Umschliessend(const graphics::Matrix& m, double w, double h) noexcept;
  // Die Kindgrösse grösster Fläche, deren transformierter Umriss in W × H passt.
  static graphics::Size GroessterPlatz(const graphics::Matrix& m, double breite, double hoehe) noexcept;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  Ref<TransformTraeger> traeger_;
  graphics::Matrix wirksam_ = graphics::Matrix::Identity();
};

}  // namespace velmor::ui
