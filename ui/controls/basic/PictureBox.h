#pragma once

// Ein Bild in einem Feld mit Rand nach Wahl, gelegt nach der Grössenart: oben links, gestreckt,
// mittig, eingepasst, oder das Feld richtet sich nach dem Bild. Das Bild kommt direkt oder aus
// einer Datei (ImageLocation); eine Datei, die fehlt, ein Ordner ist, sich nicht lesen lässt oder
// kein lesbares Bild enthält, lässt das Feld leer, ohne Meldung. In Code gezeichnet, ohne Vorlage;
// der Rand in „Klar.RandStark“ (ohne den Eintrag kein Rand).

#include <string>

#include "graphics/Pen.h"
#include "ui/controls/basic/Bildtypen.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class PictureBox : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kStandardBreite = 100;
  static constexpr double kStandardHoehe = 50;

  static inline const VelmorProperty<BildRef>* ImageProperty;
  static inline const VelmorProperty<PictureBoxSizeMode>* SizeModeProperty;
  static inline const VelmorProperty<ui::BorderStyle>* BorderStyleProperty;
  static inline const VelmorProperty<std::string>* ImageLocationProperty;

  PictureBox();

  BildRef Image() const { return GetValue(ImageProperty); }
  void SetImage(const BildRef& w) { SetValue(ImageProperty, w); }
  PictureBoxSizeMode SizeMode() const { return GetValue(SizeModeProperty); }
  void SetSizeMode(PictureBoxSizeMode w) { SetValue(SizeModeProperty, w); }
  ui::BorderStyle BorderStyle() const { return GetValue(BorderStyleProperty); }
  void SetBorderStyle(ui::BorderStyle w) { SetValue(BorderStyleProperty, w); }
  std::string ImageLocation() const { return GetValue(ImageLocationProperty); }
  void SetImageLocation(const std::string& w) { SetValue(ImageLocationProperty, w); }

  // Image aus der Datei (lokal); ein leerer Pfad leert es. Scheitert das Laden an der Datei
  // (Ein- und Ausgabe, Zugriff) oder an ihrem Inhalt (beschädigt, kein bekanntes Format), wird
  // Image leer, und niemand erfährt davon. Jeder andere Fehler geht an die Fehlersenke.
  void Lade(const std::string& pfad);
  // Die Breite des Rands: 1 für FixedSingle, 2 für Fixed3D, sonst 0.
  double Rand() const noexcept;
  // Das Rechteck des Bilds in einem Inhalt der Grösse breite × hoehe; leer ohne Bild.
  graphics::Rect Bildlage(double breite, double hoehe) const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  static void Einrichten();

  std::shared_ptr<graphics::Pen> stift_;
};

}  // namespace velmor::ui
