#pragma once

// Der Bereichsregler: zwei Griffe auf einer Bahn wählen einen Teilbereich [LowerValue, UpperValue]
// von [Minimum, Maximum], mindestens MinSeparation breit. Er ist ein eigenes Steuerelement (kein
// RangeBase) mit eigenen Bereichseigenschaften, der Doppelbahn mit ihren beiden Griffen und den
// Teilstrichen des Schiebereglers; Einrasten und die Vorfahrenprüfung sind die des Schiebereglers.
//
// Werte. LowerValue und UpperValue gehen durch ihre Begrenzung (nicht endliche Wünsche lassen den
// alten Wert stehen); erst eine Änderung von Minimum, Maximum oder MinSeparation begrenzt beide
// erneut, als ein Durchgang mit genau einer Meldung. ValuesChanged trägt ein wiederverwendetes
// Argument (ein neues nur für eine Meldung aus einem Handler heraus) und meldet nie das Paar, das
// zuletzt gemeldet wurde; der Anfang gilt als (0, 100) gemeldet.
//
// Fokus. Die Griffe sind die Tabstopps; das Steuerelement selbst nimmt Fokus an und gibt ihn an den
// zuletzt benutzten Griff weiter, auch nach einem Anordnen. Tasten bewegen den fokussierten Griff.
//
// Ziehen. Ein Griff meldet seinen Weg in Koordinaten der Fensterwurzel; die Doppelbahn nimmt ihn
// durch die Umkehrung des linearen Teils ihrer Transformation zurück, so dass der Griff auch unter
// einem skalierenden Vorfahren und gespiegelt unter dem Zeiger bleibt.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "base/Ereignis.h"
#include "ui/controls/basic/Bereichstypen.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/TickBar.h"
#include "ui/core/Border.h"

namespace velmor::ui {

class RangeSlider;

struct RangeSliderValuesChangedEventArgs {
  double OldLowerValue = 0;
  double OldUpperValue = 0;
  double NewLowerValue = 0;
  double NewUpperValue = 0;
};

// Ein Griff des Bereichsreglers; er kennt seinen Regler und weiss, ob er der untere ist.
class BereichsGriff : public Thumb {
  VELMOR_TYP()
 public:
  using Peerbauer = std::function<Ref<AutomationPeer>(BereichsGriff&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  BereichsGriff(const Ref<RangeSlider>& besitzer, bool unten);

  Ref<RangeSlider> Besitzer() const noexcept { return besitzer_.lock(); }
  bool IstUnten() const noexcept { return unten_; }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  std::weak_ptr<RangeSlider> besitzer_;
  bool unten_;
};

// Die Bahn mit zwei Griffen: Schiene über den ganzen Weg, Auswahl zwischen den Griffen, dann der
// untere und der obere Griff (der obere liegt oben). Jeder Punkt ihres Rechtecks trifft sie.
class Doppelbahn : public FrameworkElement {
  VELMOR_TYP()
 public:
  // Länge entlang der Achse, Grifflänge (höchstens die Länge) und Bereich Maximum − Minimum.
  struct Mass {
    double Laenge = 0;
    double Griff = 0;
    double Bereich = 0;
  };

  Doppelbahn(const Ref<RangeSlider>& besitzer, Ref<Border> schiene, Ref<Border> auswahl, Ref<Thumb> unten,
             Ref<Thumb> oben);
  // Legt die vier Teile als Kinder an; erst jetzt ist die Bahn geteilt besessen.
  void NachDemBau();

  Ref<RangeSlider> Besitzer() const noexcept { return besitzer_.lock(); }
  const Ref<Border>& Schiene() const noexcept { return schiene_; }
  const Ref<Border>& Auswahl() const noexcept { return auswahl_; }
  const Ref<Thumb>& UntererGriff() const noexcept { return unten_; }
  const Ref<Thumb>& ObererGriff() const noexcept { return oben_; }

  // Nach dem letzten Layout.
  Mass Masse() const;
  // Der Anteil eines Werts am Weg, umgekehrt, wenn der Regler es ist.
  double Anteil(double wert) const;
  // Der Wert, dessen Griffmitte am Punkt (in Koordinaten der Bahn) läge.
  double WertBei(double x, double y) const;
  // Die Änderung des Werts für eine Verschiebung in Koordinaten der Bahn.
  double WertFuerVerschiebung(double dx, double dy) const;
  // Dasselbe für eine Verschiebung in Koordinaten der Fensterwurzel, durch die Umkehrung des
  // linearen Teils von LokalZuWurzel; eine nicht umkehrbare Matrix gilt als keine.
  double WertFuerWurzelverschiebung(double dx, double dy) const;
  // "Theme.BereichsreglerDicke", sonst 4.
  double Dicke() const;

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  bool Senkrecht() const;

  std::weak_ptr<RangeSlider> besitzer_;
  Ref<Border> schiene_;
  Ref<Border> auswahl_;
  Ref<Thumb> unten_;
  Ref<Thumb> oben_;
};

class RangeSlider : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* MinimumProperty;
  static inline const VelmorProperty<double>* MaximumProperty;
  static inline const VelmorProperty<double>* LowerValueProperty;
  static inline const VelmorProperty<double>* UpperValueProperty;
  static inline const VelmorProperty<double>* MinSeparationProperty;
  static inline const VelmorProperty<double>* SmallChangeProperty;
  static inline const VelmorProperty<double>* LargeChangeProperty;
  static inline const VelmorProperty<double>* TickFrequencyProperty;
  static inline const VelmorProperty<ui::TickPlacement>* TickPlacementProperty;
  static inline const VelmorProperty<bool>* IsSnapToTickEnabledProperty;
  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<bool>* IsDirectionReversedProperty;

  static constexpr double kGriff = 12;
  static constexpr double kDicke = 4;

  using Peerbauer = std::function<Ref<AutomationPeer>(RangeSlider&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  RangeSlider();

  double Minimum() const { return GetValue(MinimumProperty); }
  void SetMinimum(double w) { SetValue(MinimumProperty, w); }
  double Maximum() const { return GetValue(MaximumProperty); }
  void SetMaximum(double w) { SetValue(MaximumProperty, w); }
  double LowerValue() const { return GetValue(LowerValueProperty); }
  void SetLowerValue(double w) { SetValue(LowerValueProperty, w); }
  double UpperValue() const { return GetValue(UpperValueProperty); }
  void SetUpperValue(double w) { SetValue(UpperValueProperty, w); }
  double MinSeparation() const { return GetValue(MinSeparationProperty); }
  void SetMinSeparation(double w) { SetValue(MinSeparationProperty, w); }
  double SmallChange() const { return GetValue(SmallChangeProperty); }
  void SetSmallChange(double w) { SetValue(SmallChangeProperty, w); }
  double LargeChange() const { return GetValue(LargeChangeProperty); }
  void SetLargeChange(double w) { SetValue(LargeChangeProperty, w); }
  double TickFrequency() const { return GetValue(TickFrequencyProperty); }
  void SetTickFrequency(double w) { SetValue(TickFrequencyProperty, w); }
  ui::TickPlacement TickPlacement() const { return GetValue(TickPlacementProperty); }
  void SetTickPlacement(ui::TickPlacement w) { SetValue(TickPlacementProperty, w); }
  bool IsSnapToTickEnabled() const { return GetValue(IsSnapToTickEnabledProperty); }
  void SetIsSnapToTickEnabled(bool w) { SetValue(IsSnapToTickEnabledProperty, w); }
  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }
  bool IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
  void SetIsDirectionReversed(bool w) { SetValue(IsDirectionReversedProperty, w); }

  // Abonnieren geht von jedem Thread; ausgelöst wird auf dem UI-Thread. Das Argument gehört dem
  // Regler: wer Werte braucht, kopiert sie.
  base::Abonnierbar<VelmorObject&, const RangeSliderValuesChangedEventArgs&>& ValuesChanged() noexcept {
    return valuesChanged_;
  }

  // Die ganze eingebaute Vorlage; mit einer Griffvorlage tragen beide Griffe sie. Das Thema ruft
  // sie mit seiner Griffvorlage, die eigene Vorlage ohne.
  static Ref<FrameworkElement> Baue(VorlagenKontext& kontext, const ControlTemplateRef& griffvorlage);
  // Eine Reihe Teilstriche für TopLeft oder BottomRight.
  static Ref<TickBar> Teilstriche(VorlagenKontext& kontext, ui::TickPlacement lage);
  // "Theme.BereichsreglerGriffGroesse", sonst 12.
  static double Griffgroesse(const FrameworkElement& element);

  // Macht den Griff aktiv, rastet den Wert ein und setzt ihn.
  void Setze(bool oben, double wert);
  // Der Weg, den ein Griff gehen darf: (unten, oben).
  std::pair<double, double> Grenzen(bool oben) const;
  double Eingerastet(double wert) const;
  bool Umgekehrt() const { return IsDirectionReversed() != (Orientation() == ui::Orientation::Vertical); }

  bool ObererAktiv() const noexcept { return oberAktiv_; }
  const Ref<Doppelbahn>& Bahnteil() const noexcept { return track_; }
  const Ref<Thumb>& UntererGriff() const noexcept { return unten_; }
  const Ref<Thumb>& ObererGriff() const noexcept { return oben_; }
  bool ZiehtAufBahn() const noexcept { return bahnZug_; }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  static double BegrenzeUnten(VelmorObject& o, const double& wert);
  static double BegrenzeOben(VelmorObject& o, const double& wert);
  void GrenzenGeaendert(bool mitMaximum);
  void WertGeaendert();
  void Melde();
  // Der Griff, von dem das Ereignis kommt: 0 unten, 1 oben, -1 keiner.
  int GriffVon(const RoutedEventArgs& e) const;
  void FokusAufAktiven();

  static void ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e);
  static void Gezogen(VelmorObject& sender, ZiehArgs& e);
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  static void AufBahn(VelmorObject& sender, PointerEventArgs& e);
  static void Bewegt(VelmorObject& sender, PointerEventArgs& e);
  static void Losgelassen(VelmorObject& sender, PointerEventArgs& e);
  static void FangVerloren(VelmorObject& sender, PointerEventArgs& e);
  static void FokusGesehen(VelmorObject& sender, RoutedEventArgs& e);

  bool meldet_ = false;
  bool oberAktiv_ = false;
  bool bahnZugOben_ = false;
  std::int32_t stapel_ = 0;
  Ref<Doppelbahn> track_;
  Ref<Thumb> unten_;
  Ref<Thumb> oben_;
  std::unique_ptr<RangeSliderValuesChangedEventArgs> args_;
  base::Ereignis<VelmorObject&, const RangeSliderValuesChangedEventArgs&> valuesChanged_;
  double gemeldetUnten_ = 0;
  double gemeldetOben_ = 100;
  double ziehStart_ = 0;
  bool bahnZug_ = false;
  std::uint32_t zeiger_ = 0;
};

}  // namespace velmor::ui
