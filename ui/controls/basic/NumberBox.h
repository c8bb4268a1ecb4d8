#pragma once

// Ein Feld für eine Gleitkommazahl: Kopf, Eingabefeld und wahlweise zwei Drehknöpfe. Der Text wird
// erst zum Wert, wenn der Benutzer ihn übernimmt (Enter, Verlassen, ein Schritt); mit
// AcceptsExpression darf er ein kleiner Rechenausdruck sein (Rechne). NaN heisst: keine Zahl. Die Box
// selbst nimmt keinen Fokus, ihr Eingabefeld schon.
//
// Die Grenzen: ein endlicher Wert kommt nach Minimum .. max(Minimum, Maximum); ein unendlicher
// ebenso, und was dann noch unendlich ist, wird der grösste endliche Wert seines Vorzeichens. So
// hält die Box nie eine Zahl ausserhalb ihrer Grenzen.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Ereignis.h"
#include "base/Kultur.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class ButtonBase;
class TextBlock;
class TextBox;

enum class NumberBoxSpinButtonPlacementMode : std::uint8_t { Hidden = 0, Compact = 1, Inline = 2 };
enum class NumberBoxValidationMode : std::uint8_t { InvalidInputOverwritten = 0, Disabled = 1 };

std::string_view MitgliedsName(NumberBoxSpinButtonPlacementMode w) noexcept;
std::string_view MitgliedsName(NumberBoxValidationMode w) noexcept;
constexpr std::string_view ArtName(NumberBoxSpinButtonPlacementMode) noexcept {
  return "NumberBoxSpinButtonPlacementMode";
}
constexpr std::string_view ArtName(NumberBoxValidationMode) noexcept {
  return "NumberBoxValidationMode";
}

extern template class VelmorProperty<NumberBoxSpinButtonPlacementMode>;
extern template class Wertspeicher<NumberBoxSpinButtonPlacementMode>;
extern template class VelmorProperty<NumberBoxValidationMode>;
extern template class Wertspeicher<NumberBoxValidationMode>;

struct NumberBoxValueChangedEventArgs : EventArgs {
  double AlterWert = 0;
  double NeuerWert = 0;
};

class NumberBox : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* ValueProperty;
  static inline const VelmorProperty<double>* MinimumProperty;
  static inline const VelmorProperty<double>* MaximumProperty;
  static inline const VelmorProperty<double>* SmallChangeProperty;
  static inline const VelmorProperty<double>* LargeChangeProperty;
  static inline const VelmorProperty<std::string>* HeaderProperty;
  static inline const VelmorProperty<std::string>* PlaceholderTextProperty;
  static inline const VelmorProperty<std::string>* NumberFormatProperty;
  static inline const VelmorProperty<bool>* AcceptsExpressionProperty;
  static inline const VelmorProperty<bool>* IsWrapEnabledProperty;
  static inline const VelmorProperty<NumberBoxSpinButtonPlacementMode>* SpinButtonPlacementModeProperty;
  static inline const VelmorProperty<NumberBoxValidationMode>* ValidationModeProperty;

  static constexpr std::size_t kMaxAusdruck = 1000;
  static constexpr int kMaxTiefe = 64;
  static constexpr double kKnopfBreite = 28;
  static constexpr double kSinnbild = 10;

  NumberBox();

  double Value() const { return GetValue(ValueProperty); }
  void SetValue(double w) { VelmorObject::SetValue(ValueProperty, w); }
  double Minimum() const { return GetValue(MinimumProperty); }
  void SetMinimum(double w) { VelmorObject::SetValue(MinimumProperty, w); }
  double Maximum() const { return GetValue(MaximumProperty); }
  void SetMaximum(double w) { VelmorObject::SetValue(MaximumProperty, w); }
  double SmallChange() const { return GetValue(SmallChangeProperty); }
  void SetSmallChange(double w) { VelmorObject::SetValue(SmallChangeProperty, w); }
  double LargeChange() const { return GetValue(LargeChangeProperty); }
  void SetLargeChange(double w) { VelmorObject::SetValue(LargeChangeProperty, w); }
  std::string Header() const { return GetValue(HeaderProperty); }
  void SetHeader(const std::string& w) { VelmorObject::SetValue(HeaderProperty, w); }
  std::string PlaceholderText() const { return GetValue(PlaceholderTextProperty); }
  void SetPlaceholderText(const std::string& w) { VelmorObject::SetValue(PlaceholderTextProperty, w); }
  std::string NumberFormat() const { return GetValue(NumberFormatProperty); }
  void SetNumberFormat(const std::string& w) { VelmorObject::SetValue(NumberFormatProperty, w); }
  bool AcceptsExpression() const { return GetValue(AcceptsExpressionProperty); }
  void SetAcceptsExpression(bool w) { VelmorObject::SetValue(AcceptsExpressionProperty, w); }
  bool IsWrapEnabled() const { return GetValue(IsWrapEnabledProperty); }
  void SetIsWrapEnabled(bool w) { VelmorObject::SetValue(IsWrapEnabledProperty, w); }
  NumberBoxSpinButtonPlacementMode SpinButtonPlacementMode() const {
    return GetValue(SpinButtonPlacementModeProperty);
  }
  void SetSpinButtonPlacementMode(NumberBoxSpinButtonPlacementMode w) {
    VelmorObject::SetValue(SpinButtonPlacementModeProperty, w);
  }
  NumberBoxValidationMode ValidationMode() const { return GetValue(ValidationModeProperty); }
  void SetValidationMode(NumberBoxValidationMode w) { VelmorObject::SetValue(ValidationModeProperty, w); }

  // Der Text des Eingabefelds, ohne es der formatierte Wert.
  std::string Text() const;
  // Der Wert in NumberFormat und der aktuellen Kultur; NaN gibt den leeren Text.
  std::string Formatiert(double wert) const;

  base::Abonnierbar<NumberBox&, NumberBoxValueChangedEventArgs&>& ValueChanged() noexcept {
    return geaendert_;
  }

  // Rechnet einen Ausdruck aus: Summen, Produkte, rechtsbündige Potenzen (^), Vorzeichen, Klammern
  // und Zahlen mit dem Dezimaltrenner der Kultur. Keine Zahl bei einem Fehler, einem unendlichen
  // oder NaN-Ergebnis, mehr als 1000 Zeichen oder 64 Ebenen. kultur keine ist ein ArgumentFehler.
  static std::optional<double> Rechne(std::string_view ausdruck, const base::Kultur* kultur);

  // Übernimmt den Text des Eingabefelds; true, wenn er genommen wurde.
  bool Uebernimm();
  void Schritt(double delta);

  ControlTemplateRef StandardVorlage() const override;

 protected:
  void OnApplyTemplate() override;

 private:
  class Rechner;
  static void Einrichten();

  double Begrenze(double wert) const;
  void Neubegrenzen();
  void ZeigeWert();
  void WertGeaendert(double alt, double neu);
  void Aktualisiere();
  void Taste(KeyEventArgs& e);
  void Rad(PointerWheelEventArgs& e);
  void Verlassen();
  void Hoch(VelmorObject&, RoutedEventArgs&);
  void Runter(VelmorObject&, RoutedEventArgs&);
  bool TextHatFokus() const;

  Ref<TextBox> text_;
  Ref<TextBlock> kopf_;
  Ref<UIElement> knoepfe_;
  Ref<ButtonBase> hoch_, runter_;
  base::Ereignis<NumberBox&, NumberBoxValueChangedEventArgs&> geaendert_;
  bool schreibt_ = false;
};

}  // namespace velmor::ui
