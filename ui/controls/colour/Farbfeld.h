#pragma once

// Die kleinen Elemente der Farbansicht: Farbfeld zeigt eine Farbe über einem Schachbrett, wahlweise
// links die vorige und rechts die aktuelle; Farbkachel ist das Quadrat einer Palettenfarbe.
// Beide zeichnen sich selbst nach den Massen und Pinseln des Themas.

#include <memory>
#include <optional>

#include "graphics/Brush.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class Farbfeld : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kZelle = 4;

  Farbfeld();

  // Zeigt farbe, geteilt mit vorher, wenn es eine gibt; gleiche Werte zeichnen nicht neu.
  void Zeige(graphics::Color farbe, std::optional<graphics::Color> vorher);
  graphics::Color Farbe() const noexcept { return aktuell_->Color(); }
  std::optional<graphics::Color> Vorher() const noexcept {
    return mitVorher_ ? std::optional<graphics::Color>(vorher_->Color()) : std::nullopt;
  }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  std::shared_ptr<graphics::SolidColorBrush> aktuell_;
  std::shared_ptr<graphics::SolidColorBrush> vorher_;
  bool mitVorher_ = false;
  double breite_ = -1, hoehe_ = -1, radius_ = -1;
  std::shared_ptr<graphics::PathGeometry> brett_;
  std::shared_ptr<graphics::PathGeometry> rund_;
  PinselRef randPinsel_;
  std::shared_ptr<graphics::Pen> rand_;
};

class Farbkachel : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kGroesse = 24;

  explicit Farbkachel(graphics::Color farbe = {});
  graphics::Color Farbe() const noexcept { return pinsel_->Color(); }
  // "Theme.FarbfeldGroesse" in [4, 128], sonst 24.
  double Groesse() const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  std::shared_ptr<graphics::SolidColorBrush> pinsel_;
  PinselRef randPinsel_;
  std::shared_ptr<graphics::Pen> rand_;
};

}  // namespace velmor::ui
