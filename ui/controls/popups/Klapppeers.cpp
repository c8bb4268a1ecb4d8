#include "ui/controls/popups/Klapppeers.h"

#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"

namespace velmor::ui {

// ---- Basis -----------------------------------------------------------------------------------

const Typ& KlappPeerBasis::KlassenTyp() {
  static const Typ typ("KlappPeerBasis", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

std::shared_ptr<IAutomationMuster> KlappPeerBasis::GetPattern(PatternInterface art) {
  if (art == PatternInterface::ExpandCollapse)
    return std::static_pointer_cast<KlappPeerBasis>(shared_from_this());
  return UIElementAutomationPeer::GetPattern(art);
}

ui::ExpandCollapseState KlappPeerBasis::ExpandCollapseState() const {
  return Klappe().IstOffen() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

void KlappPeerBasis::Expand() {
  ElementNotEnabledException::WennInaktiv(Besitzer().get(), "Aufklappen");
  Klappe().Oeffne(Element());
}

void KlappPeerBasis::Collapse() {
  Klappe().Schliesse(true);
}

// ---- DropDownButton --------------------------------------------------------------------------

const Typ& DropDownButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("DropDownButtonAutomationPeer", &KlappPeerBasis::KlassenTyp());
  return typ;
}

DropDownButtonAutomationPeer::DropDownButtonAutomationPeer(DropDownButton* knopf) : KlappPeerBasis(knopf) {}

Klappteil& DropDownButtonAutomationPeer::Klappe() const {
  return static_cast<DropDownButton&>(*Besitzer()).Klappe();
}

Ref<UIElement> DropDownButtonAutomationPeer::Element() const {
  return static_cast<DropDownButton&>(*Besitzer()).Flyout();
}

// ---- SplitButton -----------------------------------------------------------------------------

const Typ& SplitButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("SplitButtonAutomationPeer", &KlappPeerBasis::KlassenTyp());
  return typ;
}

SplitButtonAutomationPeer::SplitButtonAutomationPeer(SplitButton* knopf) : KlappPeerBasis(knopf) {}

SplitButton& SplitButtonAutomationPeer::Knopf() const {
  return static_cast<SplitButton&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> SplitButtonAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Invoke)
    return std::static_pointer_cast<SplitButtonAutomationPeer>(shared_from_this());
  return KlappPeerBasis::GetPattern(art);
}

void SplitButtonAutomationPeer::Invoke() {
  ElementNotEnabledException::WennInaktiv(Besitzer().get(), "Auslösen");
  Knopf().LoeseHauptteilAus();
}

Klappteil& SplitButtonAutomationPeer::Klappe() const {
  return Knopf().Klappe();
}

Ref<UIElement> SplitButtonAutomationPeer::Element() const {
  return Knopf().Flyout();
}

// ---- ToggleSplitButton -----------------------------------------------------------------------

const Typ& ToggleSplitButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("ToggleSplitButtonAutomationPeer", &SplitButtonAutomationPeer::KlassenTyp());
  return typ;
}

ToggleSplitButtonAutomationPeer::ToggleSplitButtonAutomationPeer(ToggleSplitButton* knopf)
    : SplitButtonAutomationPeer(knopf) {}

std::shared_ptr<IAutomationMuster> ToggleSplitButtonAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Toggle)
    return std::static_pointer_cast<ToggleSplitButtonAutomationPeer>(shared_from_this());
  return SplitButtonAutomationPeer::GetPattern(art);
}

ui::ToggleState ToggleSplitButtonAutomationPeer::ToggleState() const {
  return static_cast<ToggleSplitButton&>(Knopf()).IsChecked() ? ui::ToggleState::On : ui::ToggleState::Off;
}

void ToggleSplitButtonAutomationPeer::Toggle() {
  ElementNotEnabledException::WennInaktiv(Besitzer().get(), "Umschalten");
  Knopf().LoeseHauptteilAus();
}

}  // namespace velmor::ui
