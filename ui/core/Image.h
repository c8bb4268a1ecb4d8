#pragma once

// Ein Bild, nach Streckart und Streckrichtung skaliert und in seinem Kasten mittig; ragt es hinaus,
// wird es auf den Kasten beschnitten (die Beschneidung bleibt je Render-Grösse liegen). Dazu das
// Laden eines Bilds aus einer Datei in einem Aufruf für Markup und Steuerelemente.

#include <filesystem>

#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class Image : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<BildRef>* SourceProperty;
  static inline const VelmorProperty<ui::Stretch>* StretchProperty;
  static inline const VelmorProperty<ui::StretchDirection>* StretchDirectionProperty;
  static inline const VelmorProperty<graphics::BitmapScalingMode>* BitmapScalingModeProperty;

  BildRef Source() const { return GetValue(SourceProperty); }
  void SetSource(const BildRef& w) { SetValue(SourceProperty, w); }
  ui::Stretch Stretch() const { return GetValue(StretchProperty); }
  void SetStretch(ui::Stretch w) { SetValue(StretchProperty, w); }
  ui::StretchDirection StretchDirection() const { return GetValue(StretchDirectionProperty); }
  void SetStretchDirection(ui::StretchDirection w) { SetValue(StretchDirectionProperty, w); }
  graphics::BitmapScalingMode BitmapScalingMode() const { return GetValue(BitmapScalingModeProperty); }
  void SetBitmapScalingMode(graphics::BitmapScalingMode w) { SetValue(BitmapScalingModeProperty, w); }

  // Die Grösse des gestreckten Bilds in einem Platz, in geräteunabhängigen Einheiten.
  graphics::Size Skaliert(double breite, double hoehe) const;
  // Das gestreckte Bild in der Render-Grösse, mittig, auch wenn es grösser ist.
  graphics::Rect Ziel() const;
  const std::shared_ptr<graphics::PathGeometry>& Beschnitt();

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  std::shared_ptr<graphics::PathGeometry> beschnitt_;
  double beschnittBreite_ = 0, beschnittHoehe_ = 0;
};

struct Bildquelle {
  // Lädt über den gemeinsamen Bildcache. Jeder Fehler geht an die Fehlersenke der Anwendung; als
  // behandelt gemeldet wird er zu „kein Bild“, sonst erreicht er den Aufrufer.
  static BildRef AusDatei(const std::filesystem::path& pfad);
};

}  // namespace velmor::ui
