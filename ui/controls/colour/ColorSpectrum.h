#pragma once

// Die Farbfläche: ein Kasten, dessen Achsen zwei von Farbton, Sättigung und Helligkeit sind, oder
// ein Farbrad, dessen Winkel der Farbton und dessen Halbmesser die Sättigung ist. Die dritte
// Grösse wählt ein Regler daneben; die Fläche zeichnet sich für ihren aktuellen Wert. Sie hat keine
// Vorlage, zeichnet alles selbst aus den geteilten Pinseln und Geometrien des Farbvorrats, nimmt
// Zeiger (mit Fang) und Tasten und hält Color und HsvColor im Gleichschritt: HsvColor trägt Farbton
// und Sättigung auch durch Schwarz und Grau. Gespiegelte Layouts spiegeln die Fläche nie.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "graphics/Brush.h"
#include "graphics/Pen.h"
#include "ui/controls/colour/Farbarten.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class ColorSpectrum : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<graphics::Color>* ColorProperty;
  static inline const VelmorProperty<graphics::HsvColor>* HsvColorProperty;
  static inline const VelmorProperty<ColorSpectrumComponents>* ComponentsProperty;
  static inline const VelmorProperty<ColorSpectrumShape>* ShapeProperty;

  static constexpr double kMarke = 7;
  static constexpr double kHoechsterFarbton = 359.999;
  // Wie weit Marke und Fokusrahmen über ihren Mittelpunkt bzw. die Fläche hinaus malen: der äussere
  // Kreis kMarke + 8 mit einem Stift bis 8 (die grösste Ringbreite), dazu Kantenglättung und das
  // Runden auf Gerätepixel.
  static constexpr double kUeberstand = kMarke + 8 + 4 + 2;

  using Peerbauer = std::function<Ref<AutomationPeer>(ColorSpectrum&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  ColorSpectrum();
  void NachDemBau();

  graphics::Color Color() const { return GetValue(ColorProperty); }
  void SetColor(graphics::Color w) { SetValue(ColorProperty, w); }
  graphics::HsvColor HsvColor() const { return GetValue(HsvColorProperty); }
  void SetHsvColor(const graphics::HsvColor& w) { SetValue(HsvColorProperty, w); }
  ColorSpectrumComponents Components() const { return GetValue(ComponentsProperty); }
  void SetComponents(ColorSpectrumComponents w) { SetValue(ComponentsProperty, w); }
  ColorSpectrumShape Shape() const { return GetValue(ShapeProperty); }
  void SetShape(ColorSpectrumShape w) { SetValue(ShapeProperty, w); }

  // Ausgelöst auf dem UI-Thread nach jeder Änderung von Color. Das Argument gehört der Fläche.
  base::Abonnierbar<VelmorObject&, const ColorChangedEventArgs&>& ColorChanged() noexcept {
    return colorChanged_;
  }

  using FrameworkElement::Lage;
  // Der Mittelpunkt der Marke für eine Farbe auf einer Fläche von breite × hoehe.
  static graphics::Point Lage(ColorSpectrumShape form, ColorSpectrumComponents achsen,
                              const graphics::HsvColor& farbe, double breite, double hoehe);
  // Die Farbe unter dem Punkt (x, y) der Fläche, ausgehend von der aktuellen; ausserhalb an Rand
  // oder Kante geklemmt. Nichts bei leerer Fläche oder nicht endlichen Koordinaten.
  void Setze(double x, double y);
  // Der weisse Pinsel mit dem Alphabyte anteil × 255 (gerade gerundet), einmal je Byte gebaut.
  static const std::shared_ptr<graphics::SolidColorBrush>& Weiss(double anteil);
  // Farbton, Sättigung, Helligkeit und Farbname in der Sprache der Steuerelementtexte.
  std::string Wertetext() const;

  bool Gefangen() const noexcept { return gefangen_; }
  double Ringbreite() const noexcept { return ringbreite_; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  // Die Fläche samt dem, was Marke und Fokusrahmen über sie hinaus bemalen können; während eines
  // Neuzeichnens nur der Marke allein deren alter und neuer Platz.
  graphics::Rect Zeichenbereich() const override;

 private:
  static void Einrichten();
  static void FarbeGeaendert(VelmorObject& o, const graphics::Color& alt, const graphics::Color& neu);
  static void HsvGeaendert(VelmorObject& o, const graphics::HsvColor& alt, const graphics::HsvColor& neu);
  static void Druck(VelmorObject& sender, PointerEventArgs& e);
  static void Bewegt(VelmorObject& sender, PointerEventArgs& e);
  static void Losgelassen(VelmorObject& sender, PointerEventArgs& e);
  static void FangVerloren(VelmorObject& sender, PointerEventArgs& e);
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  void Stifte();
  // Macht die Zeichnung ungültig; hängt die Fläche nicht an dem, was sich von alt zu neu änderte,
  // meldet es nur den alten und den neuen Platz der Marke.
  void Neuzeichnen(const graphics::HsvColor& alt, const graphics::HsvColor& neu);
  // Was die Marke zu dieser Farbe höchstens bemalt, samt Kantenglättung.
  graphics::Rect Markenbereich(const graphics::HsvColor& farbe) const;

  bool aktualisiert_ = false;
  bool gefangen_ = false;
  std::uint32_t zeiger_ = 0;
  double ringbreite_ = -1;
  // Gesetzt nur während Neuzeichnen: der gemeldete Bereich.
  std::optional<graphics::Rect> teilbereich_;
  std::shared_ptr<graphics::Pen> weiss_;
  std::shared_ptr<graphics::Pen> schwarz_;
  PinselRef randPinsel_;
  std::shared_ptr<graphics::Pen> rand_;
  Farbmeldung meldung_;
  ColorChangedEreignis colorChanged_;
  VelmorObject::Abmeldung<bool> freiAbo_;
  VelmorObject::Abmeldung<bool> fokusAbo_;
};

}  // namespace velmor::ui
