#pragma once

// Die Basis jedes Steuerelements mit Vorlage. Ein Control zeichnet nichts selbst: sein Aussehen
// ist der Baum, den seine Vorlage beim ersten Messen baut; dieser Baum ist sein einziges visuelles
// Kind, durch ihn misst, ordnet und trifft es. Es trägt die gemeinsamen Eigenschaften des
// Aussehens (Hintergrund, Rahmen, Innenabstand, Ecken, Ausrichtung des Inhalts), an die seine
// Vorlage bindet, entscheidet, ob ein Tastaturfokusrahmen gezeigt wird, und gibt abgeleiteten
// Steuerelementen die benannten Teile ihrer Vorlage.
//
// Anwenden. Jede Änderung von Template macht die Vorlage fällig; ApplyTemplate (aus dem Messen
// oder von Hand) legt dann die alte ab (ihr Kontext wird gelöst, die alte Wurzel als abgehängt
// markiert) und baut die neue. Eine gescheiterte Vorlage wird erst nach der nächsten Änderung von
// Template wieder versucht.

#include <functional>
#include <string>
#include <string_view>

#include "ui/core/ControlTemplate.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/Style.h"

namespace velmor::ui {

class VorlagenKontext;

using ControlTemplateRef = Ref<ControlTemplate>;

class Control : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<PinselRef>* BackgroundProperty;
  static inline const VelmorProperty<PinselRef>* BorderBrushProperty;
  static inline const VelmorProperty<Thickness>* BorderThicknessProperty;
  static inline const VelmorProperty<Thickness>* PaddingProperty;
  static inline const VelmorProperty<ui::CornerRadius>* CornerRadiusProperty;
  static inline const VelmorProperty<ui::HorizontalAlignment>* HorizontalContentAlignmentProperty;
  static inline const VelmorProperty<ui::VerticalAlignment>* VerticalContentAlignmentProperty;
  static inline const VelmorProperty<ControlTemplateRef>* TemplateProperty;
  static inline const VelmorPropertyKey<bool>* IsFocusVisiblePropertyKey;
  static inline const VelmorProperty<bool>* IsFocusVisibleProperty;

  // Alle vier Seiten endlich und nicht negativ.
  static bool IstRand(const Thickness& t) noexcept;

  // Nach jeder neu gebauten Vorlage: die sichtbaren Zustände hängen sich an (gesetzt bei der
  // Einrichtung von Control auf VisualStateManager::NachVorlage).
  static std::function<void(Control&)>& NachVorlageHaken();

  Control();
  ~Control() override;

  PinselRef Background() const { return GetValue(BackgroundProperty); }
  void SetBackground(const PinselRef& w) { SetValue(BackgroundProperty, w); }
  PinselRef BorderBrush() const { return GetValue(BorderBrushProperty); }
  void SetBorderBrush(const PinselRef& w) { SetValue(BorderBrushProperty, w); }
  Thickness BorderThickness() const { return GetValue(BorderThicknessProperty); }
  void SetBorderThickness(const Thickness& w) { SetValue(BorderThicknessProperty, w); }
  Thickness Padding() const { return GetValue(PaddingProperty); }
  void SetPadding(const Thickness& w) { SetValue(PaddingProperty, w); }
  ui::CornerRadius CornerRadius() const { return GetValue(CornerRadiusProperty); }
  void SetCornerRadius(const ui::CornerRadius& w) { SetValue(CornerRadiusProperty, w); }
  ui::HorizontalAlignment HorizontalContentAlignment() const {
    return GetValue(HorizontalContentAlignmentProperty);
  }
  void SetHorizontalContentAlignment(ui::HorizontalAlignment w) {
    SetValue(HorizontalContentAlignmentProperty, w);
  }
  ui::VerticalAlignment VerticalContentAlignment() const {
    return GetValue(VerticalContentAlignmentProperty);
  }
  void SetVerticalContentAlignment(ui::VerticalAlignment w) { SetValue(VerticalContentAlignmentProperty, w); }
  ControlTemplateRef Template() const { return GetValue(TemplateProperty); }
  void SetTemplate(const ControlTemplateRef& w) { SetValue(TemplateProperty, w); }
  bool IsFocusVisible() const { return GetValue(IsFocusVisibleProperty); }

  // Baut die fällige Vorlage; false, wenn keine fällig war.
  bool ApplyTemplate();
  const Ref<FrameworkElement>& TemplateWurzel() const noexcept { return wurzel_; }
  const Ref<VorlagenKontext>& TemplateKontext() const noexcept { return kontext_; }
  bool VorlageVeraltet() const noexcept { return veraltet_; }

  // Der Teil der Vorlage mit diesem Namen, wenn er ein T ist. Fehlt er oder hat er einen anderen
  // Typ, gibt es ohne erforderlich still keinen; mit erforderlich wird das gemeldet und, wenn
  // niemand es behandelt, geworfen.
  template <class T>
  Ref<T> GetTemplateChild(std::string_view name, bool erforderlich = false) {
    Ref<Visual> teil = SucheTeil(name);
    if (teil && teil->TypVon().IstEin(T::KlassenTyp()))
      return std::static_pointer_cast<T>(teil);
    if (erforderlich)
      MeldeTeil(name, teil.get(), T::KlassenTyp());
    return nullptr;
  }

 protected:
  // Die eingebaute Vorlage; jedes konkrete Steuerelement gibt seine statische zurück.
  virtual ControlTemplateRef StandardVorlage() const { return nullptr; }
  // Nach jedem neu gebauten Baum; abgeleitete Steuerelemente holen hier ihre Teile.
  virtual void OnApplyTemplate() {}
  // Macht die Vorlage fällig, als hätte sich Template geändert (etwa für eine neue Panelvorlage).
  void MarkiereVorlage() {
    veraltet_ = true;
    Markiere(true);
  }

  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  bool HitTestCore(double x, double y) override;
  void OnRessourcenGeaendert() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;
  void LadeVor(int stufe) const noexcept override;

 private:
  static void Einrichten();
  static void FokusRand(VelmorObject& sender, RoutedEventArgs& e);
  void EntferneVorlage();
  Ref<Visual> SucheTeil(std::string_view name) const;
  void MeldeTeil(std::string_view name, const Visual* teil, const Typ& erwartet) const;

  Ref<FrameworkElement> wurzel_;
  Ref<VorlagenKontext> kontext_;
  bool veraltet_ = true;
};

extern template class VelmorProperty<ControlTemplateRef>;
extern template class Wertspeicher<ControlTemplateRef>;
extern template class Setter<ControlTemplateRef>;
extern template class Stilwert<ControlTemplateRef>;

}  // namespace velmor::ui
