#pragma once

// Eine Reihe kleiner Punkte oder Quadrate, einer je Stelle, die aktuelle hervorgehoben. Gezählt
// werden die Elemente der eigenen ItemsSource oder die eines verbundenen Selectors (das Karussell
// verbindet sich selbst). Ist die Reihe länger als MaximumVisible, zeigt ein Fenster die Punkte um
// die aktuelle Stelle. Ein Klick (auch zwischen zwei Punkte) oder Links und Rechts bewegen die
// Stelle, und ein verbundener Selector folgt; was vom Selector kommt, schreibt nicht zurück.

#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/controls/navigation/Blasspinsel.h"
#include "ui/core/Control.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class KeyEventArgs;
class PointerEventArgs;
class Selector;
class SelectionChangedEventArgs;

enum class IndicatorShape : std::uint8_t { Circle = 0, Square = 1 };

constexpr std::string_view ArtName(IndicatorShape) noexcept {
  return "IndicatorShape";
}
constexpr std::string_view MitgliedsName(IndicatorShape w) noexcept {
  constexpr std::string_view namen[] = {"Circle", "Square"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<IndicatorShape>;
extern template class Wertspeicher<IndicatorShape>;

class IndicatorView : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxZaehlen = 1000000;
  static constexpr double kZellrand = 6;

  static inline const VelmorProperty<std::int32_t>* CountProperty;
  static inline const VelmorProperty<std::int32_t>* PositionProperty;
  static inline const VelmorProperty<PinselRef>* IndicatorColorProperty;
  static inline const VelmorProperty<PinselRef>* SelectedIndicatorColorProperty;
  static inline const VelmorProperty<double>* IndicatorSizeProperty;
  static inline const VelmorProperty<IndicatorShape>* IndicatorsShapeProperty;
  static inline const VelmorProperty<std::int32_t>* MaximumVisibleProperty;
  static inline const VelmorProperty<bool>* HideSingleProperty;
  static inline const VelmorProperty<ObjektRef>* ItemsSourceProperty;

  IndicatorView();
  void NachDemBau();

  std::int32_t Count() const { return GetValue(CountProperty); }
  void SetCount(std::int32_t w) { SetValue(CountProperty, w); }
  std::int32_t Position() const { return GetValue(PositionProperty); }
  void SetPosition(std::int32_t w) { SetValue(PositionProperty, w); }
  PinselRef IndicatorColor() const { return GetValue(IndicatorColorProperty); }
  void SetIndicatorColor(const PinselRef& w) { SetValue(IndicatorColorProperty, w); }
  PinselRef SelectedIndicatorColor() const { return GetValue(SelectedIndicatorColorProperty); }
  void SetSelectedIndicatorColor(const PinselRef& w) { SetValue(SelectedIndicatorColorProperty, w); }
  double IndicatorSize() const { return GetValue(IndicatorSizeProperty); }
  void SetIndicatorSize(double w) { SetValue(IndicatorSizeProperty, w); }
  IndicatorShape IndicatorsShape() const { return GetValue(IndicatorsShapeProperty); }
  void SetIndicatorsShape(IndicatorShape w) { SetValue(IndicatorsShapeProperty, w); }
  std::int32_t MaximumVisible() const { return GetValue(MaximumVisibleProperty); }
  void SetMaximumVisible(std::int32_t w) { SetValue(MaximumVisibleProperty, w); }
  bool HideSingle() const { return GetValue(HideSingleProperty); }
  void SetHideSingle(bool w) { SetValue(HideSingleProperty, w); }
  ObjektRef ItemsSource() const { return GetValue(ItemsSourceProperty); }
  void SetItemsSource(const ObjektRef& w) { SetValue(ItemsSourceProperty, w); }

  // Verbindet mit einem Selector oder löst mit keinem; derselbe noch einmal tut nichts.
  void Verbinde(const Ref<Selector>& selector);
  Ref<Selector> Verbunden() const { return selector_.lock(); }

  std::int32_t Sichtbar() const;
  std::int32_t ErsterSichtbarer() const;
  // Die Stelle unter x (in eigenen Koordinaten), -1 neben der Reihe.
  std::int32_t PunktBei(double x) const;
  // Die blasse Form des Hervorhebungspinsels (gemerkt je Farbe).
  PinselRef Blass(const PinselRef& hervorhebung);

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;

 private:
  static void Einrichten();
  static void Druck(VelmorObject& sender, PointerEventArgs& e);
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  void PositionGeaendert(std::int32_t neu);
  void QuelleGewechselt(const ObjektRef& alt, const ObjektRef& neu);
  void Zaehle();
  void Uebernimm();
  void AuswahlGeaendert(VelmorObject& sender, SelectionChangedEventArgs& e);
  double Zelle() const { return IndicatorSize() + kZellrand; }
  double Links() const;

  Schwach<Selector> selector_;
  base::Abonnement elementeAbo_;
  base::Abonnement quelleAbo_;
  bool uebernimmt_ = false;
  Blasspinsel blass_;
  VelmorObject::Abmeldung<PinselRef> vordergrundAbo_;
};

}  // namespace velmor::ui
