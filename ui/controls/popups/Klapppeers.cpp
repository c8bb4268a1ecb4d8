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

const Typ& Klappknopfpeer::KlassenTyp() {
  static const Typ typ("Klappknopfpeer", &KlappPeerBasis::KlassenTyp());
  return typ;
}

Klappknopfpeer::Klappknopfpeer(DropDownButton* knopf) : KlappPeerBasis(knopf) {}

Klappteil& Klappknopfpeer::Klappe() const {
  return static_cast<DropDownButton&>(*Besitzer()).Klappe();
}

Ref<UIElement> Klappknopfpeer::Element() const {
  return static_cast<DropDownButton&>(*Besitzer()).Flyout();
}

// ---- SplitButton -----------------------------------------------------------------------------

const Typ& Teilknopfpeer::KlassenTyp() {
  static const Typ typ("Teilknopfpeer", &KlappPeerBasis::KlassenTyp());
  return typ;
}

Teilknopfpeer::Teilknopfpeer(SplitButton* knopf) : KlappPeerBasis(knopf) {}

SplitButton& Teilknopfpeer::Knopf() const {
  return static_cast<SplitButton&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> Teilknopfpeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Invoke)
    return std::static_pointer_cast<Teilknopfpeer>(shared_from_this());
  return KlappPeerBasis::GetPattern(art);
}

void Teilknopfpeer::Invoke() {
  ElementNotEnabledException::WennInaktiv(Besitzer().get(), "Auslösen");
  Knopf().LoeseHauptteilAus();
}

Klappteil& Teilknopfpeer::Klappe() const {
  return Knopf().Klappe();
}

Ref<UIElement> Teilknopfpeer::Element() const {
  return Knopf().Flyout();
}

// ---- ToggleSplitButton -----------------------------------------------------------------------

const Typ& Umschaltteilknopfpeer::KlassenTyp() {
  static const Typ typ("Umschaltteilknopfpeer", &Teilknopfpeer::KlassenTyp());
  return typ;
}

Umschaltteilknopfpeer::Umschaltteilknopfpeer(ToggleSplitButton* knopf) : Teilknopfpeer(knopf) {}

std::shared_ptr<IAutomationMuster> Umschaltteilknopfpeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Toggle)
    return std::static_pointer_cast<Umschaltteilknopfpeer>(shared_from_this());
  return Teilknopfpeer::GetPattern(art);
}

ui::ToggleState Umschaltteilknopfpeer::ToggleState() const {
  return static_cast<ToggleSplitButton&>(Knopf()).IsChecked() ? ui::ToggleState::On : ui::ToggleState::Off;
}

void Umschaltteilknopfpeer::Toggle() {
  ElementNotEnabledException::WennInaktiv(Besitzer().get(), "Umschalten");
  Knopf().LoeseHauptteilAus();
}

}  // namespace velmor::ui
