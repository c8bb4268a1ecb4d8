#pragma once

// Ein Knopf aus zwei Teilen: der Hauptteil führt die Aktion aus (Click und Befehl), der Klappteil
// mit dem Pfeil öffnet „Flyout“. Die Teile kommen aus der Vorlage („PART_PrimaryButton“,
// „PART_SecondaryButton“), nehmen nie den Fokus und werden bei jeder neuen Vorlage neu
// angeschlossen; den Tastaturfokus behält der SplitButton selbst. Enter löst aus, die Leertaste
// beim Loslassen (eine Wiederholung tut nichts, der Verlust des Fokus vergisst den Druck), F4 und
// Alt+Unten klappen auf.
//
// Der Befehl wird auf den Hauptteil kopiert und läuft dort nach allen Click-Handlern; ohne
// Hauptteil läuft er nach OnClick vom SplitButton aus.

#include <functional>

#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/popups/Klappteil.h"
#include "ui/controls/text/Inline.h"
#include "ui/core/ContentControl.h"

namespace velmor::ui {

class AutomationPeer;

class SplitButton : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const RoutedEvent<RoutedEventArgs>* ClickEvent;
  static inline const VelmorProperty<Ref<UIElement>>* FlyoutProperty;
  static inline const VelmorProperty<RelayCommandRef>* CommandProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* CommandParameterProperty;
  static inline const VelmorPropertyKey<bool>* IsFlyoutOpenPropertyKey;
  static inline const VelmorProperty<bool>* IsFlyoutOpenProperty;

  static constexpr const char* kHauptteil = "PART_PrimaryButton";
  static constexpr const char* kKlappteil = "PART_SecondaryButton";

  using Peerbauer = std::function<Ref<AutomationPeer>(SplitButton&)>;
  static Peerbauer& PeerHaken();

  SplitButton();

  Ref<UIElement> Flyout() const { return GetValue(FlyoutProperty); }
  void SetFlyout(const Ref<UIElement>& w) { SetValue(FlyoutProperty, w); }
  RelayCommandRef Command() const { return GetValue(CommandProperty); }
  void SetCommand(const RelayCommandRef& w) { SetValue(CommandProperty, w); }
  Ref<VelmorObject> CommandParameter() const { return GetValue(CommandParameterProperty); }
  void SetCommandParameter(const Ref<VelmorObject>& w) { SetValue(CommandParameterProperty, w); }
  bool IsFlyoutOpen() const { return GetValue(IsFlyoutOpenProperty); }

  Klappteil& Klappe() noexcept { return klappe_; }
  const Klappteil& Klappe() const noexcept { return klappe_; }
  const Ref<ButtonBase>& Hauptteil() const noexcept { return haupt_; }
  const Ref<ButtonBase>& Nebenteil() const noexcept { return neben_; }

  // Die eingebaute Vorlage: Hauptteil, Trenner, Klappteil in drei Spalten.
  static Ref<FrameworkElement> Baue(SplitButton& knopf, VorlagenKontext* k);

  // Löst Click aus.
  virtual void OnClick();
  // Die Aktion des Hauptteils, als wäre er geklickt worden.
  void LoeseHauptteilAus();
  void BefehlNachfuehren();
  void HauptGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void KlappGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void TasteRunter(KeyEventArgs& e);
  void TasteHoch(KeyEventArgs& e);

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  void Haenge(ButtonBase& teil, bool haupt);
  void Loese(ButtonBase& teil, bool haupt);
  void StandNachfuehren();

  Klappteil klappe_;
  Ref<ButtonBase> haupt_;
  Ref<ButtonBase> neben_;
  bool leerGedrueckt_ = false;
};

}  // namespace velmor::ui
