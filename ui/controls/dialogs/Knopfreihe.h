#pragma once

// Die Knöpfe einer Dialogkarte in einer Reihe, rechtsbündig, oder untereinander, wenn sie nicht
// passen. Wie, sagen Schalter des Themas, gelesen bei jedem Messen und Anordnen: der Abstand
// („Theme.DialogKnopfAbstand“), Textknöpfe in eigener Breite statt gleich breit
// („Theme.DialogTextknoepfe“), ab drei Knöpfen immer gestapelt („Theme.DialogKnoepfeGestapelt“),
// die Reihe in umgekehrter Folge („Theme.DialogBestaetigenZuletzt“) und der mittige Stil, in dem
// sich die Knöpfe die ganze Breite teilen („Theme.DialogTextMittig“). Ein fehlender Schalter ist
// aus. Zugeklappte Knöpfe nehmen weder Platz noch Abstand.

#include "ui/layout/Panel.h"

namespace velmor::ui {

class Knopfreihe : public Panel {
  VELMOR_TYP()
 public:
  static constexpr double kStandardAbstand = 8;
  static constexpr double kMaxAbstand = 1000;

  void NachDemBau();

  // Der Abstand aus dem Thema: 8 ohne Wert, bei NaN, Unendlich oder negativ, höchstens 1000.
  double Abstand() const;
  // Ob das letzte Messen stapelte.
  bool Gestapelt() const noexcept { return gestapelt_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  bool Schalter(const RessourcenSchluessel<bool>& schluessel) const;

  bool gestapelt_ = false;
};

}  // namespace velmor::ui
