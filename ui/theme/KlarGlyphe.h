#pragma once

// Ein kleines Zeichen des Themas, in einem Feld von 20 × 20 Einheiten entworfen und gleichmässig in
// die eigene Grösse skaliert, mittig: Haken und Strich gezogen (Strichbreite 1,5 Einheiten, runde
// Enden und Ecken), die vier Pfeilspitzen gefüllt. Es trifft nie.

#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/GlyphenForm.h"

namespace velmor::ui {

class KlarGlyphe : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kEntwurf = 20;

  static inline const VelmorProperty<GlyphenForm>* FormProperty;
  static inline const VelmorProperty<PinselRef>* FuellungProperty;

  GlyphenForm Form() const { return GetValue(FormProperty); }
  void SetForm(GlyphenForm w) { SetValue(FormProperty, w); }
  PinselRef Fuellung() const { return GetValue(FuellungProperty); }
  void SetFuellung(const PinselRef& w) { SetValue(FuellungProperty, w); }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
