#pragma once

// Die Farbansicht: der ganze Farbeditor aus Farbfläche mit Regler für die dritte Grösse und
// Deckkraftregler, vier Kanalzeilen (Name, Regler, Zahlenfeld) in HSVA oder RGBA, einem Hex-Feld,
// der Palette aus Farbkacheln, einer Vorschau mit der vorigen Farbe und der Pipette, die über den
// Dienst des Fensters eine Farbe vom Bildschirm nimmt. Jeder Teil der Vorlage ist wahlweise.
//
// Fluss. Die Ansicht hält eine Farbe (Color mit HsvColor), verteilt sie an alle Teile und nimmt
// Änderungen von dem Teil zurück, mit dem gearbeitet wird: unter der Flagge des Aktualisierens
// gesetzt, dann verteilt, dann genau ein ColorChanged, wenn alle Teile die neue Farbe zeigen. Die
// Seiten der Kanäle und der Palette werden nur nachgeführt, solange sie sichtbar sind (oder ohne
// Register); ihr Reiter bringt sie auf den Stand.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/colour/ColorSpectrum.h"
#include "ui/controls/colour/Farbfeld.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class Button;
class ListBox;
class NumericUpDown;
class TabControl;
class TabItem;
class TextBlock;
class TextBox;

class ColorView : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kMaxPalette = 1024;
  static constexpr std::int32_t kMaxSpalten = 64;

  static inline const VelmorProperty<graphics::Color>* ColorProperty;
  static inline const VelmorProperty<graphics::HsvColor>* HsvColorProperty;
  static inline const VelmorProperty<bool>* IsAlphaEnabledProperty;
  static inline const VelmorProperty<bool>* IsAlphaVisibleProperty;
  static inline const VelmorProperty<bool>* IsColorSpectrumVisibleProperty;
  static inline const VelmorProperty<bool>* IsColorComponentsVisibleProperty;
  static inline const VelmorProperty<bool>* IsColorPaletteVisibleProperty;
  static inline const VelmorProperty<bool>* IsHexInputVisibleProperty;
  static inline const VelmorProperty<bool>* IsColorPreviewVisibleProperty;
  static inline const VelmorProperty<bool>* IsEyedropperVisibleProperty;
  static inline const VelmorProperty<ui::ColorModel>* ColorModelProperty;
  static inline const VelmorProperty<ui::ColorSpectrumComponents>* ColorSpectrumComponentsProperty;
  static inline const VelmorProperty<ui::ColorSpectrumShape>* ColorSpectrumShapeProperty;
  static inline const VelmorProperty<ColorViewLayout>* LayoutProperty;
  static inline const VelmorProperty<std::int32_t>* PaletteColumnCountProperty;
  static inline const VelmorProperty<std::optional<graphics::Color>>* PreviousColorProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(ColorView&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  ColorView();

  graphics::Color Color() const { return GetValue(ColorProperty); }
  void SetColor(graphics::Color w) { SetValue(ColorProperty, w); }
  graphics::HsvColor HsvColor() const { return GetValue(HsvColorProperty); }
  void SetHsvColor(const graphics::HsvColor& w) { SetValue(HsvColorProperty, w); }
  bool IsAlphaEnabled() const { return GetValue(IsAlphaEnabledProperty); }
  void SetIsAlphaEnabled(bool w) { SetValue(IsAlphaEnabledProperty, w); }
  bool IsAlphaVisible() const { return GetValue(IsAlphaVisibleProperty); }
  void SetIsAlphaVisible(bool w) { SetValue(IsAlphaVisibleProperty, w); }
  bool IsColorSpectrumVisible() const { return GetValue(IsColorSpectrumVisibleProperty); }
  void SetIsColorSpectrumVisible(bool w) { SetValue(IsColorSpectrumVisibleProperty, w); }
  bool IsColorComponentsVisible() const { return GetValue(IsColorComponentsVisibleProperty); }
  void SetIsColorComponentsVisible(bool w) { SetValue(IsColorComponentsVisibleProperty, w); }
  bool IsColorPaletteVisible() const { return GetValue(IsColorPaletteVisibleProperty); }
  void SetIsColorPaletteVisible(bool w) { SetValue(IsColorPaletteVisibleProperty, w); }
  bool IsHexInputVisible() const { return GetValue(IsHexInputVisibleProperty); }
  void SetIsHexInputVisible(bool w) { SetValue(IsHexInputVisibleProperty, w); }
  bool IsColorPreviewVisible() const { return GetValue(IsColorPreviewVisibleProperty); }
  void SetIsColorPreviewVisible(bool w) { SetValue(IsColorPreviewVisibleProperty, w); }
  bool IsEyedropperVisible() const { return GetValue(IsEyedropperVisibleProperty); }
  void SetIsEyedropperVisible(bool w) { SetValue(IsEyedropperVisibleProperty, w); }
  ui::ColorModel ColorModel() const { return GetValue(ColorModelProperty); }
  void SetColorModel(ui::ColorModel w) { SetValue(ColorModelProperty, w); }
  ui::ColorSpectrumComponents ColorSpectrumComponents() const {
    return GetValue(ColorSpectrumComponentsProperty);
  }
  void SetColorSpectrumComponents(ui::ColorSpectrumComponents w) {
    SetValue(ColorSpectrumComponentsProperty, w);
  }
  ui::ColorSpectrumShape ColorSpectrumShape() const { return GetValue(ColorSpectrumShapeProperty); }
  void SetColorSpectrumShape(ui::ColorSpectrumShape w) { SetValue(ColorSpectrumShapeProperty, w); }
  ColorViewLayout Layout() const { return GetValue(LayoutProperty); }
  void SetLayout(ColorViewLayout w) { SetValue(LayoutProperty, w); }
  std::int32_t PaletteColumnCount() const { return GetValue(PaletteColumnCountProperty); }
  void SetPaletteColumnCount(std::int32_t w) { SetValue(PaletteColumnCountProperty, w); }
  std::optional<graphics::Color> PreviousColor() const { return GetValue(PreviousColorProperty); }
  void SetPreviousColor(std::optional<graphics::Color> w) { SetValue(PreviousColorProperty, w); }

  const std::vector<graphics::Color>& PaletteColors() const noexcept { return palette_; }
  // Nimmt höchstens die ersten 1024 Farben; mehr wird gemeldet, nicht geworfen. Keine Liste ergibt
  // eine leere Palette.
  void SetPaletteColors(const std::vector<graphics::Color>* farben);
  void SetPaletteColors(const std::vector<graphics::Color>& farben) { SetPaletteColors(&farben); }

  base::Abonnierbar<VelmorObject&, const ColorChangedEventArgs&>& ColorChanged() noexcept {
    return colorChanged_;
  }

  // Nimmt über die Pipette des Fensters eine Farbe vom Bildschirm; höchstens eine zur Zeit.
  base::Aufgabe<void> WaehleVomBildschirmAsync();
  bool PipetteLaeuft() const noexcept { return beschaeftigt_; }

  // Baut die Teile der Farbansicht in eine Vorlage; auch der Farbwähler nimmt sie in sein Klappteil.
  static Ref<FrameworkElement> Baue(ColorView& ansicht, VorlagenKontext& kontext);
  // Das Sinnbild der Pipette im Feld 16 × 16, einmal gelesen.
  static const GeometrieRef& Pipettenbild();
  // Der Kanal der Zeile index (0 bis 3) im Modell.
  static ui::ColorComponent Kanal(ui::ColorModel modell, int index) noexcept;
  static std::string Kanalname(ui::ColorComponent kanal);

  // Die Teile der angewandten Vorlage (für Tests und die Barrierefreiheit).
  const Ref<ColorSpectrum>& Spektrumteil() const noexcept { return spektrum_; }
  const Ref<ColorSlider>& Drittteil() const noexcept { return dritter_; }
  const Ref<ColorSlider>& Alphateil() const noexcept { return alpha_; }
  const Ref<ColorSlider>& Kanalteil(int i) const { return kanal_.at(static_cast<std::size_t>(i)); }
  const Ref<NumericUpDown>& Zahlteil(int i) const { return zahl_.at(static_cast<std::size_t>(i)); }
  const Ref<TextBlock>& Nameteil(int i) const { return name_.at(static_cast<std::size_t>(i)); }
  const Ref<TextBox>& Hexteil() const noexcept { return hex_; }
  const Ref<ListBox>& Paletteteil() const noexcept { return paletteListe_; }
  const Ref<TabControl>& Reiterteil() const noexcept { return reiter_; }
  const Ref<Farbfeld>& Vorschauteil() const noexcept { return vorschau_; }
  const Ref<Farbfeld>& Farbfeldteil() const noexcept { return farbfeld_; }
  const Ref<Button>& Pipettenteil() const noexcept { return pipette_; }
  const Ref<UIElement>& Zeilenteil(bool alpha) const noexcept { return alpha ? zeileAlpha_ : zeileHex_; }
  const Ref<TabItem>& Reiter(int i) const { return reiterSeiten_.at(static_cast<std::size_t>(i)); }
  const Ref<UIElement>& Seite(int i) const { return seiten_.at(static_cast<std::size_t>(i)); }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

  // Verteilt die Farbe an alle Teile (übersprungen, während es schon läuft).
  void Verteile();

 private:
  struct Routenhandler {
    Schwach<UIElement> Ziel;
    const RoutedEvent<>* Ereignis;
    RoutedEventHandler<> Handler;
  };

  static void Einrichten();
  static void Sicht(const VelmorProperty<bool>*& eigenschaft, const char* name);
  static void FarbeGeaendert(VelmorObject& o, const graphics::Color& alt, const graphics::Color& neu);
  void Uebernimm(graphics::Color farbe, const graphics::HsvColor& hsv, bool hsvGesetzt);
  void Sichtbarkeit();
  void Kanalzeilen();
  void Spektrumeinstellung();
  void PaletteNeu();
  void LiesHex();
  void Abmelden();
  bool KanalseiteAktiv() const;
  bool PaletteseiteAktiv() const;
  IPipette* Pipettendienst() const;
  template <class T, class F>
  void Haenge(const Ref<UIElement>& ziel, const RoutedEvent<T>* ereignis, F&& f);

  std::vector<graphics::Color> palette_;
  Ref<ColorSpectrum> spektrum_;
  Ref<ColorSlider> dritter_;
  Ref<ColorSlider> alpha_;
  std::array<Ref<ColorSlider>, 4> kanal_;
  std::array<Ref<NumericUpDown>, 4> zahl_;
  std::array<Ref<TextBlock>, 4> name_;
  Ref<TextBox> hex_;
  Ref<ListBox> paletteListe_;
  Ref<TabControl> reiter_;
  Ref<Farbfeld> vorschau_;
  Ref<Farbfeld> farbfeld_;
  std::array<Ref<UIElement>, 3> seiten_;
  Ref<UIElement> zeileAlpha_;
  Ref<UIElement> zeileHex_;
  std::array<Ref<TabItem>, 3> reiterSeiten_;
  Ref<Button> pipette_;

  std::vector<base::Abonnement> abos_;
  std::vector<Routenhandler> routen_;

  bool aktualisiert_ = false;
  bool meldungOffen_ = false;
  graphics::Color meldungAlt_;
  bool verteilt_ = false;
  bool beschaeftigt_ = false;
  Farbmeldung meldung_;
  ColorChangedEreignis colorChanged_;
};

}  // namespace velmor::ui
