#pragma once

// Die Basis jedes Steuerelements mit einem Zahlenwert in einem Bereich (Schieberegler,
// Bildlaufleiste, Fortschritt, Zahlenfelder). Sie hält die fünf Bereichseigenschaften durch
// Begrenzen stimmig und macht aus jeder Änderung des wirksamen Werts genau einen Aufruf von
// OnValueChanged und ein einfaches Ereignis ValueChanged; sie zeichnet nichts und nimmt keine
// Eingaben an.
//
// Reihenfolge. Minimum begrenzt Maximum nach unten, beide begrenzen Value. Die verlangten Werte
// bleiben im Eigenschaftssystem liegen: wird der Bereich wieder weiter, kehren ein begrenztes
// Maximum und ein begrenzter Wert zu dem zurück, was verlangt war. Nach jeder verarbeiteten
// Änderung gilt Minimum ≤ Value ≤ Maximum.

#include <functional>

#include "base/Ereignis.h"
#include "ui/core/Control.h"

namespace velmor::ui {

// Die Argumente von ValueChanged; auch Steuerelemente ausserhalb dieser Familie melden damit.
struct WertGeaendertArgs {
  double AlterWert = 0;
  double NeuerWert = 0;
};

class RangeBase : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* MinimumProperty;
  static inline const VelmorProperty<double>* MaximumProperty;
  static inline const VelmorProperty<double>* ValueProperty;
  static inline const VelmorProperty<double>* SmallChangeProperty;
  static inline const VelmorProperty<double>* LargeChangeProperty;

  using PeerFabrik = std::function<Ref<AutomationPeer>(RangeBase&)>;
  // Der Platz für den Peer mit dem Muster des Bereichswerts; die Barrierefreiheit füllt ihn beim
  // Start. Leer nimmt das Element den Standardpeer.
  static PeerFabrik& Peerfabrik();

  double Minimum() const { return GetValue(MinimumProperty); }
  void SetMinimum(double w) { SetValue(MinimumProperty, w); }
  double Maximum() const { return GetValue(MaximumProperty); }
  void SetMaximum(double w) { SetValue(MaximumProperty, w); }
  double Value() const { return GetValue(ValueProperty); }
  void SetValue(double w) { VelmorObject::SetValue(ValueProperty, w); }
  double SmallChange() const { return GetValue(SmallChangeProperty); }
  void SetSmallChange(double w) { VelmorObject::SetValue(SmallChangeProperty, w); }
  double LargeChange() const { return GetValue(LargeChangeProperty); }
  void SetLargeChange(double w) { VelmorObject::SetValue(LargeChangeProperty, w); }
  using VelmorObject::SetValue;

  // Abonnieren und Abbestellen gehen von jedem Thread; ausgelöst wird auf dem UI-Thread.
  base::Abonnierbar<VelmorObject&, const WertGeaendertArgs&>& ValueChanged() noexcept {
    return valueChanged_;
  }

  // Führt Maximum und danach Value erneut durch ihre Begrenzung.
  void GrenzenGeaendert();

  // Schreibt Maximum (mit dem Standard des genauen Typs) und Value auf der Stufe Theme, bevor der
  // Stil des Themes angewandt wird; erst jetzt ist der genaue Typ bekannt.
  void NachDemBau();

 protected:
  RangeBase() = default;

  // Löst ValueChanged aus; ohne Abonnenten entsteht kein Argument.
  virtual void OnValueChanged(double alt, double neu);
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

  // Der Wert geklemmt in [Minimum, Maximum].
  double Geklemmt(double wert) const;

 private:
  static void Einrichten();

  base::Ereignis<VelmorObject&, const WertGeaendertArgs&> valueChanged_;
};

}  // namespace velmor::ui
