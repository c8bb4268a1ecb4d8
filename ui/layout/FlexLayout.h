#pragma once

// Ein flexibles Panel: die Kinder liegen in einer Zeile oder Spalte (der Hauptachse), nach Order
// sortiert (gleiche Order behalten ihre Kindreihenfolge), auf Wunsch in mehrere Zeilen umbrochen.
// Jedes Kind wächst oder schrumpft von seiner Grundgrösse (Basis) nach seinen Gewichten Grow und
// Shrink; JustifyContent verteilt den Rest längs, AlignItems und AlignSelf richten quer aus,
// AlignContent verteilt die Zeilen quer. Zusammengeklappte Kinder werden weder gemessen noch
// angeordnet.
//
// Teile und Zeilen entstehen bei jedem Messen neu und werden nur vom folgenden Anordnen gelesen;
// der Elementbaum misst vor dem Anordnen neu, sobald etwas das Messen ungültig machte.

#include <cstdint>
#include <vector>

#include "ui/layout/Belegung.h"
#include "ui/layout/Flextypen.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class FlexLayout : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<FlexDirection>* DirectionProperty;
  static inline const VelmorProperty<FlexWrap>* WrapProperty;
  static inline const VelmorProperty<FlexJustify>* JustifyContentProperty;
  static inline const VelmorProperty<FlexAlignItems>* AlignItemsProperty;
  static inline const VelmorProperty<FlexAlignContent>* AlignContentProperty;
  static inline const VelmorProperty<double>* GrowProperty;
  static inline const VelmorProperty<double>* ShrinkProperty;
  static inline const VelmorProperty<std::int32_t>* OrderProperty;
  static inline const VelmorProperty<FlexAlignSelf>* AlignSelfProperty;
  static inline const VelmorProperty<FlexBasis>* BasisProperty;

  FlexDirection Direction() const { return GetValue(DirectionProperty); }
  void SetDirection(FlexDirection w) { SetValue(DirectionProperty, w); }
  FlexWrap Wrap() const { return GetValue(WrapProperty); }
  void SetWrap(FlexWrap w) { SetValue(WrapProperty, w); }
  FlexJustify JustifyContent() const { return GetValue(JustifyContentProperty); }
  void SetJustifyContent(FlexJustify w) { SetValue(JustifyContentProperty, w); }
  FlexAlignItems AlignItems() const { return GetValue(AlignItemsProperty); }
  void SetAlignItems(FlexAlignItems w) { SetValue(AlignItemsProperty, w); }
  FlexAlignContent AlignContent() const { return GetValue(AlignContentProperty); }
  void SetAlignContent(FlexAlignContent w) { SetValue(AlignContentProperty, w); }
  // Die Hauptachse ist waagrecht.
  bool Waagrecht() const {
    const FlexDirection d = Direction();
    return d == FlexDirection::Row || d == FlexDirection::RowReverse;
  }

  static double GetGrow(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(GrowProperty);
  }
  static void SetGrow(UIElement* element, double w) {
    Pruefelement(element, KlassenTyp()).SetValue(GrowProperty, w, Vorrang::Lokal);
  }
  static double GetShrink(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(ShrinkProperty);
  }
  static void SetShrink(UIElement* element, double w) {
    Pruefelement(element, KlassenTyp()).SetValue(ShrinkProperty, w, Vorrang::Lokal);
  }
  static std::int32_t GetOrder(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(OrderProperty);
  }
  static void SetOrder(UIElement* element, std::int32_t w) {
    Pruefelement(element, KlassenTyp()).SetValue(OrderProperty, w, Vorrang::Lokal);
  }
  static FlexAlignSelf GetAlignSelf(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(AlignSelfProperty);
  }
  static void SetAlignSelf(UIElement* element, FlexAlignSelf w) {
    Pruefelement(element, KlassenTyp()).SetValue(AlignSelfProperty, w, Vorrang::Lokal);
  }
  static FlexBasis GetBasis(UIElement* element) {
    return Pruefelement(element, KlassenTyp()).GetValue(BasisProperty);
  }
  static void SetBasis(UIElement* element, const FlexBasis& w) {
    Pruefelement(element, KlassenTyp()).SetValue(BasisProperty, w, Vorrang::Lokal);
  }

  // Ein sichtbares Kind in Layoutreihenfolge.
  struct Teil {
    Ref<UIElement> Element;
    double Grundgroesse = 0;  // hypothetische Grösse längs, aus Basis
    double Haupt = 0;         // Grösse längs nach Wachsen oder Schrumpfen
    double Quer = 0;          // gewünschte Grösse quer
    // Beim Messen gelesen; jede Änderung misst neu, das Anordnen sieht also dieselben Werte.
    double Grow = 0, Shrink = 1;
    FlexAlignSelf AlignSelf = FlexAlignSelf::Auto;
    std::uint32_t Maske = 0;  // welche der Eigenschaften vom Standard abweichen
  };
  struct Zeile {
    double Quer = 0;
    std::int32_t Anfang = 0, Ende = 0;  // Bereich der Teile, Ende ausschliesslich
  };
  const std::vector<Teil>& Teile() const noexcept { return teile_; }
  static const Belegung& Belegungsmaske() noexcept { return belegung_; }
  const std::vector<Zeile>& Zeilen() const noexcept { return zeilen_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  // Vergisst die Teile: ein entferntes Kind soll nicht bis zum nächsten Messen leben.
  void KindEntfernt(Visual& kind) override;

 private:
  static void Einrichten();
  // Grow und Shrink: ein Gewicht, endlich und nicht negativ; bit ist sein Platz in der Belegung.
  static const VelmorProperty<double>* Anteil(const char* name, double standard, std::uint32_t bit);
  // Lässt eine Zeile auf die Länge haupt wachsen oder schrumpfen; die Summe ihrer Haupt-Längen.
  double Verteile(std::int32_t anfang, std::int32_t ende, double haupt);

  static inline Belegung belegung_;

  std::vector<Teil> teile_;
  std::vector<Zeile> zeilen_;
  std::vector<std::int32_t> ordnung_;
};

}  // namespace velmor::ui
