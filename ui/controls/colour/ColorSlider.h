#pragma once

// Der Kanalregler: ein Schieberegler für einen Kanal einer Farbe (Farbton, Sättigung, Helligkeit,
// Deckkraft, Rot, Grün, Blau). Value ist der Kanal in den Einheiten von Farbrechnung::Bereich;
// den Griff zu ziehen ändert die Farbe. Hinter dem Track malt eine Farbbahn die Farben, die der
// Kanal vom Minimum zum Maximum durchläuft, beim Deckkraftkanal über einem Schachbrett.
//
// Gleichschritt. Color, HsvColor und Value speisen einander unter einer Flagge; ein Kanalwechsel
// stellt nur den Bereich und den Wert neu und meldet keine Farbänderung.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "graphics/Brush.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/colour/Farbarten.h"

namespace velmor::ui {

class ColorSlider;

// Die Farbbahn hinter dem Track; die Vorlage baut sie, nie ein Benutzer. Sie trifft nicht, so dass
// Drücke den Track darunter erreichen.
class Farbbahn : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kZelle = 4;

  Farbbahn();
  void SetzeBesitzer(const Ref<ColorSlider>& besitzer);
  Ref<ColorSlider> Besitzer() const { return besitzer_.lock(); }

  // Das Rechteck der Bahn in der Fläche des Elements.
  graphics::Rect Band() const;
  // Der Verlauf vom Minimum zum Maximum über band, zwischengespeichert nach Grösse, Richtung und
  // Endfarben.
  const std::shared_ptr<graphics::LinearGradientBrush>& Pinsel(const graphics::Rect& band, bool senkrecht);
  const std::shared_ptr<graphics::PathGeometry>& Schachbrett(const graphics::Rect& band);

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  struct Schluessel {
    double Breite = -1, Hoehe = -1, X = 0, Y = 0;
    bool Senkrecht = false;
    graphics::Color Anfang, Ende;
    bool operator==(const Schluessel&) const = default;
  };

  Schwach<ColorSlider> besitzer_;
  Schluessel schluessel_;
  std::shared_ptr<graphics::LinearGradientBrush> pinsel_;
  graphics::Rect brettBand_{-1, -1, -1, -1};
  std::shared_ptr<graphics::PathGeometry> brett_;
  PinselRef randPinsel_;
  std::shared_ptr<graphics::Pen> rand_;
};

class ColorSlider : public Slider {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ui::ColorComponent>* ColorComponentProperty;
  static inline const VelmorProperty<graphics::Color>* ColorProperty;
  static inline const VelmorProperty<graphics::HsvColor>* HsvColorProperty;
  static inline const VelmorProperty<bool>* IsAlphaMaxForcedProperty;
  static inline const VelmorProperty<bool>* IsSaturationValueMaxForcedProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(ColorSlider&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Peer des Bereichs.
  static Peerbauer& PeerHaken();

  ColorSlider();

  ui::ColorComponent ColorComponent() const { return GetValue(ColorComponentProperty); }
  void SetColorComponent(ui::ColorComponent w) { VelmorObject::SetValue(ColorComponentProperty, w); }
  graphics::Color Color() const { return GetValue(ColorProperty); }
  void SetColor(graphics::Color w) { VelmorObject::SetValue(ColorProperty, w); }
  graphics::HsvColor HsvColor() const { return GetValue(HsvColorProperty); }
  void SetHsvColor(const graphics::HsvColor& w) { VelmorObject::SetValue(HsvColorProperty, w); }
  bool IsAlphaMaxForced() const { return GetValue(IsAlphaMaxForcedProperty); }
  void SetIsAlphaMaxForced(bool w) { VelmorObject::SetValue(IsAlphaMaxForcedProperty, w); }
  bool IsSaturationValueMaxForced() const { return GetValue(IsSaturationValueMaxForcedProperty); }
  void SetIsSaturationValueMaxForced(bool w) {
    VelmorObject::SetValue(IsSaturationValueMaxForcedProperty, w);
  }
  using Slider::SetValue;
  using VelmorObject::SetValue;

  base::Abonnierbar<VelmorObject&, const ColorChangedEventArgs&>& ColorChanged() noexcept {
    return colorChanged_;
  }

  std::string Wertetext() const;
  // Die Farben am Minimum und am Maximum des Kanals.
  std::pair<graphics::Color, graphics::Color> Enden() const;

  const Ref<Farbbahn>& Farbbahnteil() const noexcept { return bahn_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnValueChanged(double alt, double neu) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();
  static void FarbeGeaendert(VelmorObject& o, const graphics::Color& alt, const graphics::Color& neu);
  static void HsvGeaendert(VelmorObject& o, const graphics::HsvColor& alt, const graphics::HsvColor& neu);
  void Umbereichen();
  void BahnNeu();

  bool aktualisiert_ = false;
  Ref<Farbbahn> bahn_;
  Farbmeldung meldung_;
  ColorChangedEreignis colorChanged_;
};

}  // namespace velmor::ui
