#pragma once

// Die Bildlaufleiste: ein Griff, dessen Länge den sichtbaren Teil zeigt (ViewportSize), Seiten
// davor und danach und zwei Zeilenknöpfe an den Enden. Der Bildlaufbereich legt seine Leisten
// selbst an und führt sie nach (über die Naht in ui/layout/Bildlaufleisten.h, die
// MeldeBildlaufleistenAn füllt). Sie nimmt nie den Fokus, behandelt keine Tasten und kein Rad und
// rastet beim Ziehen nicht ein.

#include <cstdint>

#include "ui/controls/basic/RangeBase.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/Track.h"

namespace velmor::ui {

class ScrollBar : public RangeBase {
  VELMOR_TYP()
 public:
  static constexpr double kZeilenknopf = 16;

  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<double>* ViewportSizeProperty;

  ScrollBar();

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { VelmorObject::SetValue(OrientationProperty, w); }
  double ViewportSize() const { return GetValue(ViewportSizeProperty); }
  void SetViewportSize(double w) { VelmorObject::SetValue(ViewportSizeProperty, w); }
  using RangeBase::SetValue;
  using VelmorObject::SetValue;

  const Ref<ui::Track>& Bahnteil() const noexcept { return track_; }
  const Ref<RepeatButton>& ZeileZurueck() const noexcept { return zurueck_; }
  const Ref<RepeatButton>& ZeileVor() const noexcept { return vor_; }

  // Baut den Track der Leiste in die Vorlage und trägt ihn als PART_Track ein.
  static Ref<ui::Track> Bahn(VorlagenKontext& kontext);
  // Ein Seiten- oder Zeilenknopf: durchsichtig, nie fokussierbar, ohne Mindestgrösse.
  static Ref<RepeatButton> Schaltflaeche();

  // Füllt die Naht des Bildlaufbereichs mit diesen Leisten; ein zweiter Aufruf tut nichts.
  static void MeldeBildlaufleistenAn();

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  static void Geklickt(VelmorObject& sender, RoutedEventArgs& e);
  static void ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e);
  static void Gezogen(VelmorObject& sender, ZiehArgs& e);

  Ref<ui::Track> track_;
  Ref<RepeatButton> zurueck_;
  Ref<RepeatButton> vor_;
  double ziehStart_ = 0;
};

}  // namespace velmor::ui
