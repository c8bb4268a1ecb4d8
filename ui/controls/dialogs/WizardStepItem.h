#pragma once

// Ein Schritt der Schrittliste eines Assistenten: Nummer und Titel einer Seite, erledigt, aktuell
// oder noch offen. Nur der Assistent legt Schritte an. Ein Klick mit der linken Taste geht zurück
// zu einem früheren, einbezogenen Schritt; auf den aktuellen oder einen späteren tut er nichts.
// WizardSchrittliste ist der Rahmen um das Panel der Schritte in der Vorlage des Assistenten.

#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/core/Border.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class PointerEventArgs;
class TextBlock;
class Wizard;
class WizardPage;

enum class WizardStepState : std::uint8_t { Upcoming = 0, Current = 1, Completed = 2 };

std::string_view MitgliedsName(WizardStepState w) noexcept;
constexpr std::string_view ArtName(WizardStepState) noexcept {
  return "WizardStepState";
}

extern template class VelmorProperty<WizardStepState>;
extern template class Wertspeicher<WizardStepState>;

class WizardStepItem : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorPropertyKey<WizardStepState>* StatePropertyKey;
  static inline const VelmorProperty<WizardStepState>* StateProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(WizardStepItem&)>;
  static Peerbauer& PeerHaken();

  // Für den Assistenten.
  WizardStepItem(const Ref<ui::Wizard>& wizard, const Ref<WizardPage>& seite);

  WizardStepState State() const { return GetValue(StateProperty); }
  void SetzeZustand(WizardStepState w) { SetValue(StatePropertyKey, w); }
  Ref<ui::Wizard> Wizard() const { return wizard_.lock(); }
  Ref<WizardPage> Seite() const { return seite_.lock(); }
  std::int32_t Nummer() const noexcept { return nummer_; }
  void SetzeNummer(std::int32_t n) noexcept { nummer_ = n; }

  // Schreibt Nummer und Beschriftung in die Teile.
  void Beschrifte();
  const Ref<TextBlock>& TextTeil() const noexcept { return text_; }
  const Ref<TextBlock>& NummerTeil() const noexcept { return nummerText_; }
  // Ob die Zahlen in Kreisen stehen (Schalter „Theme.AssistentKreise“ des Themas).
  bool Kreise() const;

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);

  Schwach<ui::Wizard> wizard_;
  Schwach<WizardPage> seite_;
  std::int32_t nummer_ = 0;
  Ref<TextBlock> text_, nummerText_;
};

class WizardSchrittliste : public Border {
  VELMOR_TYP()
 public:
  using Peerbauer = std::function<Ref<AutomationPeer>(WizardSchrittliste&)>;
  static Peerbauer& PeerHaken();

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
};

}  // namespace velmor::ui
