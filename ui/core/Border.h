#pragma once

// Der Rahmen: Hintergrund und Ring mit eigenen Eckradien um genau ein Kind, das er um Rahmenbreite
// und Innenabstand einrückt. Fast jede Vorlage besteht aus Rahmen, deshalb bleiben Flächen- und
// Ringgeometrie zwischen den Bildern liegen: neu berechnet werden sie an Ort und Stelle nur, wenn
// sich Grösse, Breite oder Radien ändern, neu angelegt nur, wenn die Ecken zwischen eckig und rund
// wechseln. Eckige Hintergründe brauchen gar keine Geometrie.

#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class Border : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<PinselRef>* BackgroundProperty;
  static inline const VelmorProperty<PinselRef>* BorderBrushProperty;
  static inline const VelmorProperty<Thickness>* BorderThicknessProperty;
  static inline const VelmorProperty<ui::CornerRadius>* CornerRadiusProperty;
  static inline const VelmorProperty<Thickness>* PaddingProperty;

  PinselRef Background() const { return GetValue(BackgroundProperty); }
  void SetBackground(const PinselRef& w) { SetValue(BackgroundProperty, w); }
  PinselRef BorderBrush() const { return GetValue(BorderBrushProperty); }
  void SetBorderBrush(const PinselRef& w) { SetValue(BorderBrushProperty, w); }
  Thickness BorderThickness() const { return GetValue(BorderThicknessProperty); }
  void SetBorderThickness(const Thickness& w) { SetValue(BorderThicknessProperty, w); }
  ui::CornerRadius CornerRadius() const { return GetValue(CornerRadiusProperty); }
  void SetCornerRadius(const ui::CornerRadius& w) { SetValue(CornerRadiusProperty, w); }
  Thickness Padding() const { return GetValue(PaddingProperty); }
  void SetPadding(const Thickness& w) { SetValue(PaddingProperty, w); }

  Ref<UIElement> Child() const { return kind_; }
  // Scheitert, wenn das neue Kind schon einen anderen Elter hat; das alte bleibt dann.
  void SetChild(const Ref<UIElement>& kind);

  static Thickness Summe(const Thickness& a, const Thickness& b) noexcept;
  static bool IstRand(const Thickness& w) noexcept;
  // Nur eine Vollfarbe mit Alpha 0; für den Treffertest zählt auch sie als vorhanden.
  static bool IstDurchsichtig(const PinselRef& pinsel) noexcept;

  // Die Fläche bei runden Ecken und der Ring, jeweils für die jetzige Render-Grösse.
  const std::shared_ptr<graphics::PathGeometry>& Flaeche();
  std::shared_ptr<graphics::PathGeometry> Ring();

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();

  struct Zwischenspeicher {
    std::shared_ptr<graphics::PathGeometry> Geometrie;
    bool Rund = false;
    bool Gueltig = false;
    double Schluessel[10] = {};
  };
  static bool Gleich(const double* a, const double* b, int n) noexcept;
  static void Bereite(Zwischenspeicher& z, bool rund, int figuren, graphics::FillRule regel);

  Ref<UIElement> kind_;
  Zwischenspeicher flaeche_;
  Zwischenspeicher ring_;
};

}  // namespace velmor::ui
