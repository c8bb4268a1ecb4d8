#pragma once

// Das Layoutelement in der Vorlage eines Schiebereglers oder einer Bildlaufleiste, das einen
// Wertebereich auf eine Länge legt: der Griff steht an der Stelle von Value, die beiden
// Seitenknöpfe füllen den Platz davor und danach. Umgekehrt rechnet er Zeigerstellen und
// Verschiebungen des Griffs in Werte zurück. Er nimmt keine Eingaben an; das Steuerelement, das
// ihn besitzt, bindet seine Eigenschaften und behandelt Ziehen und Klicks.
//
// Längen. Ohne ViewportSize (NaN) ist der Griff so lang, wie er sich wünscht; sonst so lang wie
// der sichtbare Anteil. Nie kürzer als 8 (oder die ganze Länge, wenn sie kürzer ist), nie länger
// als die Länge. Entlang der Achse verlangt der Track beim Messen keinen Platz: er nimmt, was er
// bekommt. Value wird nicht begrenzt, sondern erst beim Rechnen der Lagen geklemmt; keine Rechnung
// teilt durch null.

#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

class Track : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kMinGriff = 8;

  static inline const VelmorProperty<ui::Orientation>* OrientationProperty;
  static inline const VelmorProperty<double>* MinimumProperty;
  static inline const VelmorProperty<double>* MaximumProperty;
  static inline const VelmorProperty<double>* ValueProperty;
  static inline const VelmorProperty<double>* ViewportSizeProperty;
  static inline const VelmorProperty<bool>* IsDirectionReversedProperty;

  struct Mass {
    double Laenge = 0;
    double Griff = 0;
    double Bereich = 0;
  };

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation w) { SetValue(OrientationProperty, w); }
  double Minimum() const { return GetValue(MinimumProperty); }
  void SetMinimum(double w) { SetValue(MinimumProperty, w); }
  double Maximum() const { return GetValue(MaximumProperty); }
  void SetMaximum(double w) { SetValue(MaximumProperty, w); }
  double Value() const { return GetValue(ValueProperty); }
  void SetValue(double w) { VelmorObject::SetValue(ValueProperty, w); }
  double ViewportSize() const { return GetValue(ViewportSizeProperty); }
  void SetViewportSize(double w) { VelmorObject::SetValue(ViewportSizeProperty, w); }
  bool IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
  void SetIsDirectionReversed(bool w) { VelmorObject::SetValue(IsDirectionReversedProperty, w); }
  using VelmorObject::SetValue;

  // Die drei Teile; jeder ist zugleich visuelles Kind, der Griff immer das letzte.
  const Ref<ui::Thumb>& Thumb() const noexcept { return thumb_; }
  void SetThumb(const Ref<ui::Thumb>& w);
  const Ref<RepeatButton>& DecreaseRepeatButton() const noexcept { return zurueck_; }
  void SetDecreaseRepeatButton(const Ref<RepeatButton>& w);
  const Ref<RepeatButton>& IncreaseRepeatButton() const noexcept { return vor_; }
  void SetIncreaseRepeatButton(const Ref<RepeatButton>& w);

  bool Senkrecht() const { return Orientation() == ui::Orientation::Vertical; }
  // Länge, Grifflänge und Bereich für eine Grösse.
  Mass Masse(double breite, double hoehe) const;
  // Der Wert, dessen Griffmitte am Punkt (in Koordinaten des Tracks) läge; nach dem letzten Layout.
  double WertBei(double x, double y) const;
  // Die Änderung des Werts, für die eine Verschiebung des Griffs steht; nach dem letzten Layout.
  double WertFuerVerschiebung(double dx, double dy) const;
  // Dasselbe für eine Verschiebung in Koordinaten der Fensterwurzel, wie ein Griff sie meldet: sie
  // geht erst durch die Umkehrung des linearen Teils von LokalZuWurzel, damit der Griff unter einem
  // skalierenden Vorfahren unter dem Zeiger bleibt. Eine nicht umkehrbare Matrix gilt als keine.
  double WertFuerWurzelverschiebung(double dx, double dy) const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  static const VelmorProperty<double>* Zahl(std::string_view name, bool nanErlaubt, double standard);
  template <class T>
  void Tausche(Ref<T>& feld, const Ref<T>& neu);
  static void Lege(UIElement* kind, bool senkrecht, double versatz, double laenge, double breite,
                   double hoehe);

  Ref<ui::Thumb> thumb_;
  Ref<RepeatButton> zurueck_;
  Ref<RepeatButton> vor_;
};

}  // namespace velmor::ui
