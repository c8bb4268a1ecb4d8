#pragma once

// Der Schieberegler: ein Griff auf einer Schiene zwischen Minimum und Maximum, waagrecht oder
// senkrecht, mit Teilstrichen, Einrasten und Springen an die gedrückte Stelle. Seine Teile baut
// die Vorlage aus Track, Griff und Teilstrichen (Bahn, Teilstriche sind öffentlich, damit das
// Thema sein eigenes Aussehen daraus baut); der Schieberegler rechnet nur Werte.
//
// Werte. Zeiger, Blättern und Ziehen gehen durch Eingerastet (runden auf den nächsten Teilstrich,
// bei Gleichstand zum geraden, dann klemmen); Pfeiltasten rasten nur beim Einrasten ein und
// rücken dann mindestens einen Strich weiter; Pos1 und Ende setzen die Grenzen. Jeder Wert, den
// der Schieberegler setzt, liegt auf Lokal. Ein Ziehen rechnet vom Wert beim Beginn aus, nie vom
// laufenden Wert, und nimmt den Weg des Griffs durch die Transformation des Tracks zurück.

#include <cstdint>
#include <functional>

#include "ui/controls/basic/Bereichstypen.h"
#include "ui/controls/basic/RangeBase.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/TickBar.h"
#include "ui/controls/basic/Track.h"

namespace velmor::ui {

// Die Schiene: ein abgerundeter Balken der Dicke Dicke quer zu ihrer Richtung.
class Schiene : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxSuche = 32;

  static inline const VelmorProperty<PinselRef>* FuellungProperty;
  static inline const VelmorProperty<double>* DickeProperty;

  PinselRef Fuellung() const { return GetValue(FuellungProperty); }
  void SetFuellung(const PinselRef& w) { SetValue(FuellungProperty, w); }
  double Dicke() const { return GetValue(DickeProperty); }
  void SetDicke(double w) { SetValue(DickeProperty, w); }

  // Die Richtung des nächsten Schiebereglers darüber; ohne einen senkrecht, wenn sie höher als
  // breit ist.
  ui::Orientation Richtung() const;

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  static void Einrichten();
};

class Slider : public RangeBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<bool>* IsDirectionReversedProperty;
  static inline const VelmorProperty<double>* TickFrequencyProperty;
  static inline const VelmorProperty<ui::TickPlacement>* TickPlacementProperty;
  static inline const VelmorProperty<bool>* IsSnapToTickEnabledProperty;
  static inline const VelmorProperty<bool>* IsMoveToPointEnabledProperty;

  static constexpr double kGriff = 12;

  using Fuellrechnung = std::function<PinselRef(Control&)>;

  Slider();

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { VelmorObject::SetValue(OrientationProperty, w); }
  bool IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
  void SetIsDirectionReversed(bool w) { VelmorObject::SetValue(IsDirectionReversedProperty, w); }
  double TickFrequency() const { return GetValue(TickFrequencyProperty); }
  void SetTickFrequency(double w) { VelmorObject::SetValue(TickFrequencyProperty, w); }
  ui::TickPlacement TickPlacement() const { return GetValue(TickPlacementProperty); }
  void SetTickPlacement(ui::TickPlacement w) { VelmorObject::SetValue(TickPlacementProperty, w); }
  bool IsSnapToTickEnabled() const { return GetValue(IsSnapToTickEnabledProperty); }
  void SetIsSnapToTickEnabled(bool w) { VelmorObject::SetValue(IsSnapToTickEnabledProperty, w); }
  bool IsMoveToPointEnabled() const { return GetValue(IsMoveToPointEnabledProperty); }
  void SetIsMoveToPointEnabled(bool w) { VelmorObject::SetValue(IsMoveToPointEnabledProperty, w); }
  using RangeBase::SetValue;
  using VelmorObject::SetValue;

  // Der Track der angewandten Vorlage, oder keiner.
  const Ref<ui::Track>& Bahnteil() const noexcept { return track_; }

  // Baut den Track des Schiebereglers in die Vorlage und trägt ihn als PART_Track ein.
  static Ref<ui::Track> Bahn(VorlagenKontext& kontext);
  // Eine Reihe Teilstriche für TopLeft oder BottomRight; ohne Füllrechnung in der Farbe des
  // wirksamen Vordergrunds.
  static Ref<TickBar> Teilstriche(VorlagenKontext& kontext, ui::TickPlacement lage, Fuellrechnung fuellung);
  static Ref<RepeatButton> Schienenknopf();
  // Ob vorfahr das Element selbst oder einer seiner visuellen Vorfahren ist (höchstens 1024).
  static bool IstIn(const Visual* element, const Visual* vorfahr);

  double Eingerastet(double wert) const;
  // Die Regel des Einrastens für jedes Bereichssteuerelement: mit einrasten, Frequenz > 0 und
  // endlichem Wert auf den nächsten Strich ab minimum (bei Gleichstand zum geraden), dann in
  // [minimum, maximum] geklemmt; ein nicht endliches Ergebnis wird minimum.
  static double Eingerastet(double wert, double minimum, double maximum, double frequenz, bool einrasten);
  bool Umgekehrt() const { return IsDirectionReversed() != (Orientation() == ui::Orientation::Vertical); }
  bool RastetEin() const { return IsSnapToTickEnabled() && TickFrequency() > 0; }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  static void AufSchiene(VelmorObject& sender, PointerEventArgs& e);
  static void Bewegt(VelmorObject& sender, PointerEventArgs& e);
  static void Losgelassen(VelmorObject& sender, PointerEventArgs& e);
  static void FangVerloren(VelmorObject& sender, PointerEventArgs& e);
  static void Geklickt(VelmorObject& sender, RoutedEventArgs& e);
  static void ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e);
  static void Gezogen(VelmorObject& sender, ZiehArgs& e);
  void ZumPunkt(const PointerEventArgs& e);

  Ref<ui::Track> track_;
  double ziehStart_ = 0;
  bool zumPunkt_ = false;
  std::uint32_t zeiger_ = 0;
};

}  // namespace velmor::ui
