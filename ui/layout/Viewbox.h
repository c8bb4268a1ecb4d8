#pragma once

// Die Viewbox zeigt ein Kind in seiner natürlichen Grösse, gestreckt auf den Platz, den sie
// bekommt. Gestreckt wird über die Transformation eines inneren Trägers: das Layout sieht das Kind
// ungestreckt, Zeichnen und Treffertest sehen es gestreckt.

#include "ui/core/FrameworkElement.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

// Hält ein Kind unter einer Transformation. Misst und ordnet es nach den Regeln der Elementbasis;
// selbst trifft er nie, nur die Zeichnung des Kinds zählt.
class TransformTraeger : public FrameworkElement {
  VELMOR_TYP()
 public:
  Ref<UIElement> Kind() const { return kind_; }
  // Scheitert, wenn das neue Kind schon einen anderen Elter hat; das alte bleibt dann.
  void SetKind(const Ref<UIElement>& kind);

 protected:
  bool HitTestCore(double x, double y) override;

 private:
  Ref<UIElement> kind_;
};

class Viewbox : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ui::Stretch>* StretchProperty;
  static inline const VelmorProperty<ui::StretchDirection>* StretchDirectionProperty;
  // Die Grenzen jedes Streckfaktors.
  static constexpr double kMinFaktor = 0.000001;
  static constexpr double kMaxFaktor = 1000000;

  Viewbox();

  ui::Stretch Stretch() const { return GetValue(StretchProperty); }
  void SetStretch(ui::Stretch w) { SetValue(StretchProperty, w); }
  ui::StretchDirection StretchDirection() const { return GetValue(StretchDirectionProperty); }
  void SetStretchDirection(ui::StretchDirection w) { SetValue(StretchDirectionProperty, w); }

  Ref<UIElement> Child() const { return traeger_->Kind(); }
  void SetChild(const Ref<UIElement>& kind);
  // Der Träger hängt ab dem ersten Gebrauch als einziges visuelles Kind an der Viewbox (im
  // Konstruktor gibt es noch keinen Besitzer, der Verweise ausgeben könnte).
  const Ref<TransformTraeger>& Traeger();

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  std::pair<double, double> Faktoren(graphics::Size inhalt, double breite, double hoehe) const;
  Ref<TransformTraeger> traeger_;
};

}  // namespace velmor::ui
