#pragma once

// Der Randring der Knöpfe und Felder des Themas: ein Ring der Dicke Dicke um das eigene Rechteck,
// dessen untere Kante eine zweite Farbe tragen kann (die Akzentlinie unter einem Knopf oder Feld).
// Sind Rand und Unten Vollfarben verschiedener Farbe, malt er einen Verlauf, der über den letzten
// 3 Einheiten in die untere Farbe übergeht. Er trifft nie: Zeiger gehen an das Steuerelement
// darunter.
//
// Die Ringgeometrie bleibt zwischen den Bildern liegen und wird nur neu berechnet, wenn Dicke,
// Grösse oder Radien sich ändern (NaN gleich NaN); ersetzt wird sie nur beim Wechsel zwischen runden
// und eckigen Ecken. Verläufe kommen aus einem Speicher von vier, reihum überschrieben.

#include <array>
#include <memory>

#include "graphics/Brush.h"
#include "graphics/PathGeometry.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class KlarRand : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kVerlaufshoehe = 3;
  static constexpr std::size_t kVerlaeufe = 4;

  static inline const VelmorProperty<PinselRef>* RandProperty;
  static inline const VelmorProperty<PinselRef>* UntenProperty;
  static inline const VelmorProperty<ui::CornerRadius>* CornerRadiusProperty;
  static inline const VelmorProperty<double>* DickeProperty;

  PinselRef Rand() const { return GetValue(RandProperty); }
  void SetRand(const PinselRef& w) { SetValue(RandProperty, w); }
  PinselRef Unten() const { return GetValue(UntenProperty); }
  void SetUnten(const PinselRef& w) { SetValue(UntenProperty, w); }
  ui::CornerRadius CornerRadius() const { return GetValue(CornerRadiusProperty); }
  void SetCornerRadius(const ui::CornerRadius& w) { SetValue(CornerRadiusProperty, w); }
  double Dicke() const { return GetValue(DickeProperty); }
  void SetDicke(double w) { SetValue(DickeProperty, w); }

  // Der Verlauf von oben nach unten für die Höhe, aus dem Speicher oder neu (dann reihum eingetragen).
  std::shared_ptr<graphics::LinearGradientBrush> Verlauf(graphics::Color oben, graphics::Color unten,
                                                         double hoehe);

  // Die zuletzt gemalte Ringgeometrie; für Tests.
  const std::shared_ptr<graphics::PathGeometry>& Geometrie() const noexcept { return ring_; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;

 private:
  static void Einrichten();

  struct Verlaufseintrag {
    std::shared_ptr<graphics::LinearGradientBrush> Pinsel;
    double Hoehe = 0;
    graphics::Color Oben, Unten;
  };

  std::array<Verlaufseintrag, kVerlaeufe> verlaeufe_;
  std::size_t naechster_ = 0;
  std::shared_ptr<graphics::PathGeometry> ring_;
  bool rund_ = false;
  bool gueltig_ = false;
  double schluessel_[7] = {};  // Dicke, Breite, Höhe, vier Radien
};

}  // namespace velmor::ui
