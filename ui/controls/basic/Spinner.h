#pragma once

// Drehfelder: ein Inhalt (meist ein Textfeld) mit einem Knopf zum Erhöhen und einem zum
// Verringern daneben. Klicks, die Tasten Hoch und Runter und das Rad werden ein geroutetes Spin,
// das der Besitzer beantwortet (das Auswahlfeld geht durch seine Liste). Spinner ist die Basis mit
// dem Ereignis und den erlaubten Richtungen, ButtonSpinner das Steuerelement mit eingebauter
// Vorlage, Drehknopf der Wiederholknopf seiner beiden Knöpfe mit Plus/Minus oder Winkel.
//
// Argumente: vier je Drehfeld (Richtung × Rad), beim ersten Gebrauch angelegt und für jedes Spin
// wiederverwendet; nur ein Spin aus einem Spin-Handler bekommt ein eigenes. Handler behalten keine
// Argumente.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/controls/basic/RepeatButton.h"
#include "ui/core/ContentControl.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/Flaggen.h"
#include "ui/core/Symbole.h"

namespace velmor::ui {

class ButtonBase;
class VorlagenKontext;

enum class ValidSpinDirections : std::uint8_t { None = 0, Increase = 1, Decrease = 2 };
enum class SpinDirection : std::uint8_t { Increase = 0, Decrease = 1 };
enum class Location : std::uint8_t { Left = 0, Right = 1 };
template <>
inline constexpr bool IstFlaggen<ValidSpinDirections> = true;

std::string_view MitgliedsName(ValidSpinDirections w) noexcept;
std::string_view MitgliedsName(SpinDirection w) noexcept;
std::string_view MitgliedsName(Location w) noexcept;
constexpr std::string_view ArtName(ValidSpinDirections) noexcept {
  return "ValidSpinDirections";
}
constexpr std::string_view ArtName(SpinDirection) noexcept {
  return "SpinDirection";
}
constexpr std::string_view ArtName(Location) noexcept {
  return "Location";
}

extern template class VelmorProperty<ValidSpinDirections>;
extern template class Wertspeicher<ValidSpinDirections>;
extern template class VelmorProperty<Location>;
extern template class Wertspeicher<Location>;

class SpinEventArgs : public RoutedEventArgs {
 public:
  SpinEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis, SpinDirection richtung, bool rad)
      : RoutedEventArgs(ereignis), Direction(richtung), FromWheel(rad) {}

  SpinDirection Direction;
  bool FromWheel;
};

class Spinner : public ContentControl {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxVorfahren = 1024;

  static inline const RoutedEvent<SpinEventArgs>* SpinEvent;
  static inline const VelmorProperty<ValidSpinDirections>* ValidSpinDirectionProperty;

  ValidSpinDirections ValidSpinDirection() const { return GetValue(ValidSpinDirectionProperty); }
  void SetValidSpinDirection(ValidSpinDirections w) { SetValue(ValidSpinDirectionProperty, w); }

  // Löst Spin aus, wenn die Richtung erlaubt ist; false sonst.
  bool Drehe(SpinDirection richtung, bool rad);
  // true, wenn element das fokussierte Element seines Fensters oder einer seiner Vorfahren ist.
  static bool FokusInnen(const UIElement* element);

  // Das Argument, das das letzte Spin dieser Art trug (für Tests der Wiederverwendung).
  const SpinEventArgs* GeteiltesArgument(SpinDirection richtung, bool rad) const noexcept {
    return spinArgs_[Platz(richtung, rad)].get();
  }

 protected:
  Spinner() = default;
  // Nach einer Änderung der erlaubten Richtungen.
  virtual void RichtungenGeaendert() {}

 private:
  static void Einrichten();
  static std::size_t Platz(SpinDirection richtung, bool rad) noexcept {
    return static_cast<std::size_t>(richtung) * 2 + (rad ? 1 : 0);
  }

  bool spinLaeuft_ = false;
  std::array<std::unique_ptr<SpinEventArgs>, 4> spinArgs_;
};

class ButtonSpinner : public Spinner {
  VELMOR_TYP()
 public:
  static constexpr double kKnopfBreite = 24;
  static constexpr const char* kErhoehen = "PART_IncreaseButton";
  static constexpr const char* kVerringern = "PART_DecreaseButton";

  static inline const VelmorProperty<bool>* AllowSpinProperty;
  static inline const VelmorProperty<bool>* ShowButtonSpinnerProperty;
  static inline const VelmorProperty<Location>* ButtonSpinnerLocationProperty;

  // Die Zelle eines Knopfs im Gitter aus fünf Spalten und zwei Zeilen.
  struct Zelle {
    std::int32_t Spalte = 0;
    std::int32_t Zeile = 0;
    std::int32_t Zeilen = 1;
    bool operator==(const Zelle&) const = default;
  };

  using Peerbauer = std::function<Ref<AutomationPeer>(ButtonSpinner&)>;
  // Eingetragen beim Start von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  ButtonSpinner();

  bool AllowSpin() const { return GetValue(AllowSpinProperty); }
  void SetAllowSpin(bool w) { SetValue(AllowSpinProperty, w); }
  bool ShowButtonSpinner() const { return GetValue(ShowButtonSpinnerProperty); }
  void SetShowButtonSpinner(bool w) { SetValue(ShowButtonSpinnerProperty, w); }
  Location ButtonSpinnerLocation() const { return GetValue(ButtonSpinnerLocationProperty); }
  void SetButtonSpinnerLocation(Location w) { SetValue(ButtonSpinnerLocationProperty, w); }

  // Schaltet beide Knöpfe nach AllowSpin und den erlaubten Richtungen.
  void Knoepfe();
  // Die Zelle des Knopfs nach dem Layout des Themas (geteilt, übereinander, nebeneinander).
  static Zelle Lage(const ButtonSpinner& spinner, bool erhoehen);
  // Die eingebaute Vorlage; das Thema baut sie auch selbst.
  static Ref<FrameworkElement> Baue(ButtonSpinner& spinner, VorlagenKontext* k);

  ControlTemplateRef StandardVorlage() const override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  void OnApplyTemplate() override;
  void RichtungenGeaendert() override { Knoepfe(); }

 private:
  static void Einrichten();
  void Geklickt(RoutedEventArgs& e);
  void TasteRunter(KeyEventArgs& e);
  void Rad(PointerWheelEventArgs& e);

  Ref<ButtonBase> erhoehen_, verringern_;
};

class Drehknopf : public RepeatButton {
  VELMOR_TYP()
 public:
  static constexpr double kSymbolGroesse = 12;

  explicit Drehknopf(bool istErhoehen);

  bool IstErhoehen() const noexcept { return istErhoehen_; }
  // Plus und Minus, wenn das Thema es verlangt, sonst die Winkel nach oben und unten.
  Symbole::Geometrie Symbol() const;

  static const ControlTemplateRef& Vorlage();

 private:
  static void Einrichten();

  bool istErhoehen_;
};

}  // namespace velmor::ui
