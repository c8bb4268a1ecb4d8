#pragma once

// Ein Knopf mit Pfeil, der ein Element unter sich aufklappt. Ein Klick führt erst den gewöhnlichen
// Klick des Knopfs aus (Click und Befehl), dann öffnet er „Flyout“ über sein Klappteil; F4 und
// Alt+Unten öffnen ebenso. „IsFlyoutOpen“ zeigt nach jedem Öffnen und Schliessen den Stand.
//
// MitPfeil setzt den Pfeil rechts neben einen Inhalt; das Thema baut damit seine Knopfvorlagen.
// Der Peer der Barrierefreiheit kommt über PeerHaken, sonst der eingebaute.

#include <functional>

#include "ui/controls/basic/Button.h"
#include "ui/controls/popups/Klappteil.h"
#include "ui/controls/text/Inline.h"

namespace velmor::ui {

class AutomationPeer;

class DropDownButton : public Button {
  VELMOR_TYP()
 public:
  // Verdeckt das Flyout des Knopfs: hier ein beliebiges Element.
  static inline const VelmorProperty<Ref<UIElement>>* FlyoutProperty;
  static inline const VelmorPropertyKey<bool>* IsFlyoutOpenPropertyKey;
  static inline const VelmorProperty<bool>* IsFlyoutOpenProperty;

  // Der Pfeil: Kante 12, links 8 Abstand zum Inhalt.
  static constexpr double kPfeil = 12;
  static constexpr double kPfeilAbstand = 8;

  using Peerbauer = std::function<Ref<AutomationPeer>(DropDownButton&)>;
  static Peerbauer& PeerHaken();

  DropDownButton();

  Ref<UIElement> Flyout() const { return GetValue(FlyoutProperty); }
  void SetFlyout(const Ref<UIElement>& w) { SetValue(FlyoutProperty, w); }
  bool IsFlyoutOpen() const { return GetValue(IsFlyoutOpenProperty); }

  Klappteil& Klappe() noexcept { return klappe_; }
  const Klappteil& Klappe() const noexcept { return klappe_; }

  // Der Inhalt mit dem Pfeil rechts daneben; ArgumentNullFehler „inhalt“.
  static Ref<FrameworkElement> MitPfeil(const Ref<UIElement>& inhalt);

  void OnClick() override;
  void TasteRunter(KeyEventArgs& e);

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  void StandNachfuehren();

  Klappteil klappe_;
};

}  // namespace velmor::ui
