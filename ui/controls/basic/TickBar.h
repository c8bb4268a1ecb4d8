#pragma once

// Die Teilstriche neben dem Track eines Schiebereglers: ein Strich je TickFrequency von Minimum
// an, jeder eine Einheit dick und auf seine Stelle zentriert. ReservedSpace hält an beiden Enden
// die halbe Grifflänge frei, so dass die Striche unter der Bahn der Griffmitte liegen. Mehr als
// 1000 Striche zeichnet er gar nicht. Er wird nie getroffen: Zeiger gehen durch ihn hindurch.

#include "ui/core/FrameworkElement.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

class TickBar : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kMaxStriche = 1000;
  // Gleicht Rundungsfehler der Teilung aus, damit der Strich am Ende nicht verloren geht.
  static constexpr double kToleranz = 1e-9;

  static inline const VelmorProperty<double>* MinimumProperty;
  static inline const VelmorProperty<double>* MaximumProperty;
  static inline const VelmorProperty<double>* TickFrequencyProperty;
  static inline const VelmorProperty<double>* ReservedSpaceProperty;
  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<bool>* IsDirectionReversedProperty;
  static inline const VelmorProperty<PinselRef>* FillProperty;

  double Minimum() const { return GetValue(MinimumProperty); }
  void SetMinimum(double w) { SetValue(MinimumProperty, w); }
  double Maximum() const { return GetValue(MaximumProperty); }
  void SetMaximum(double w) { SetValue(MaximumProperty, w); }
  double TickFrequency() const { return GetValue(TickFrequencyProperty); }
  void SetTickFrequency(double w) { SetValue(TickFrequencyProperty, w); }
  double ReservedSpace() const { return GetValue(ReservedSpaceProperty); }
  void SetReservedSpace(double w) { SetValue(ReservedSpaceProperty, w); }
  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }
  bool IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
  void SetIsDirectionReversed(bool w) { SetValue(IsDirectionReversedProperty, w); }
  PinselRef Fill() const { return GetValue(FillProperty); }
  void SetFill(const PinselRef& w) { SetValue(FillProperty, w); }

  // Wie viele Striche gezeichnet werden; 0, wenn keiner oder mehr als 1000 nötig wären.
  std::int32_t Strichzahl() const;

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;

 private:
  static void Einrichten();
  static const VelmorProperty<double>* Zahl(std::string_view name, double standard, bool nichtNegativ);
};

}  // namespace velmor::ui
