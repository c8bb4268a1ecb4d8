#pragma once

// Ein Sinnbild aus einem Pfad (meist eines der eingebauten Symbole im Feld 16 × 16), gleichmässig
// in sein Feld skaliert und mittig gesetzt, gefüllt mit dem Vordergrund des Texts oder der
// Symbolfarbe des Themas. Gerichtete Symbole (Winkel, Pfeile) werden in rechts-nach-links
// gespiegelt, andere nicht; MirrorInRightToLeft entscheidet, wenn es gesetzt ist.
//
// Aus dem Thema gelten „Theme.Icon“, „Theme.IconAus“ und „Theme.IconGroesse“ (ThemeFarben,
// ThemeMasse); ohne Einträge darunter gelten Vordergrund und Grösse 16.

#include <optional>

#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/ResourceDictionary.h"

namespace velmor::ui {

class PathIcon : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kEntwurfsgroesse = 16;
  static constexpr double kMaxGroesse = 1000;

  static inline const VelmorProperty<GeometrieRef>* DataProperty;
  static inline const VelmorProperty<std::optional<bool>>* MirrorInRightToLeftProperty;
  static inline const VelmorProperty<double>* EntwurfsgroesseProperty;

  PathIcon();
  // Abonniert das eigene IsEnabled: die Füllung hängt daran.
  void NachDemBau();

  GeometrieRef Data() const { return GetValue(DataProperty); }
  void SetData(const GeometrieRef& w) { SetValue(DataProperty, w); }
  std::optional<bool> MirrorInRightToLeft() const { return GetValue(MirrorInRightToLeftProperty); }
  void SetMirrorInRightToLeft(std::optional<bool> w) { SetValue(MirrorInRightToLeftProperty, w); }
  double Entwurfsgroesse() const { return GetValue(EntwurfsgroesseProperty); }
  void SetEntwurfsgroesse(double w) { SetValue(EntwurfsgroesseProperty, w); }

  // Der Pinsel der Füllung.
  PinselRef Fuellung() const;
  // Die Kantenlänge, die das Sinnbild verlangt.
  double Kante() const;

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  bool BleibtUngespiegelt() const override;

 private:
  static void Einrichten();
  void Gewechselt();

  VelmorObject::Abmeldung<bool> freiAbo_;
};

}  // namespace velmor::ui
