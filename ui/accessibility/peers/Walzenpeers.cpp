/*
 * Presents a spinning wheel to automation as a list and its rows as selectable entries. TrageEin
 * places factory functions in the hooks of both controls, and these create the peers. A row peer
 * derives its answers from the row and the wheel that owns it, and falls back to neutral values
 * when either is gone. Selecting a row does not mark the row; it turns the wheel by the distance
 * of that row.
 */
#include "ui/accessibility/peers/Walzenpeers.h"

#include "ui/controls/text/Zelltext.h"
#include "ui/core/AutomationDaten.h"

namespace velmor::ui {

AutomationRolle WalzePeer::GetRolle() const {
  return AutomationRolle::Liste;
}

void WalzePeer::TrageEin() {
  Walze::PeerHaken() = [](Walze& w) -> Ref<AutomationPeer> { return std::make_shared<WalzePeer>(&w); };
  Walzenzeile::PeerHaken() = [](Walzenzeile& z) -> Ref<AutomationPeer> {
    return std::make_shared<WalzenzeilePeer>(&z);
  };
}

Walzenzeile* WalzenzeilePeer::Zeile() const {
  Ref<UIElement> e = Owner();
  return e ? static_cast<Walzenzeile*>(e.get()) : nullptr;
}

bool WalzenzeilePeer::Sichtbar() const {
  const Walzenzeile* z = Zeile();
  if (!z || !z->Besitzer() || !z->Text())
    return false;
  // Rows count from 1. With 5 visible rows, indices 1 to 5 qualify, while 0 and 6 lie outside the
  // window. A row inside the window that shows no text is left out too. GetRolle and GetPattern
  // both rely on this, so a hidden row is neither a list entry nor selectable.
  return z->Index() >= 1 && z->Index() <= z->Besitzer()->SichtbareZeilen() && !z->Text()->Text().empty();
}

AutomationRolle WalzenzeilePeer::GetRolle() const {
  return Sichtbar() ? AutomationRolle::Listeneintrag : AutomationRolle::Keine;
}

std::string WalzenzeilePeer::GetName() const {
  const Walzenzeile* z = Zeile();
  return z && z->Text() ? z->Text()->Text() : std::string();
}

std::int32_t WalzenzeilePeer::GetPositionInSet() const {
  const Walzenzeile* z = Zeile();
  return z ? z->Index() : 0;
}

std::int32_t WalzenzeilePeer::GetSizeOfSet() const {
  const Walzenzeile* z = Zeile();
  return z && z->Besitzer() ? z->Besitzer()->SichtbareZeilen() : 0;
}

std::shared_ptr<IAutomationMuster> WalzenzeilePeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::SelectionItem && Sichtbar())
    return std::static_pointer_cast<WalzenzeilePeer>(shared_from_this());
  return UIElementAutomationPeer::GetPattern(art);
}

Ref<UIElement> WalzenzeilePeer::SelectionContainer() const {
  const Walzenzeile* z = Zeile();
  if (!z || !z->Besitzer())
    return nullptr;
  return std::static_pointer_cast<UIElement>(z->Besitzer()->shared_from_this());
}

void WalzenzeilePeer::Select() {
  Walzenzeile* z = Zeile();
  if (!z || !z->Besitzer())
    return;
  // The wheel is checked, not the row, because the wheel is what gets turned.
  ElementNotEnabledException::WennInaktiv(z->Besitzer(), "Wählen");
  z->Besitzer()->Drehe(z->Abstand());
}

void WalzenzeilePeer::AddToSelection() {
  // The wheel has one chosen entry at a time, so adding to the selection amounts to choosing.
  Select();
}

// Deliberately without effect or error: the request leaves the wheel where it stands.
void WalzenzeilePeer::RemoveFromSelection() {}

}  // namespace velmor::ui
