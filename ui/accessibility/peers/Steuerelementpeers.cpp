#include "ui/accessibility/peers/Steuerelementpeers.h"

#include <memory>

#include "ui/accessibility/peers/Bildlaufpeer.h"
#include "ui/accessibility/peers/Knopfpeers.h"
#include "ui/accessibility/peers/Listenpeers.h"
#include "ui/controls/basic/HyperlinkButton.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

template <class P, class E>
Ref<AutomationPeer> Peer(E& element) {
  P::KlassenTyp().StelleInitialisiert();
  return std::make_shared<P>(&element);
}

void Knoepfe() {
  ButtonBase::PeerHaken() = [](ButtonBase& knopf, Knopfpeer art) -> Ref<AutomationPeer> {
    switch (art) {
      case Knopfpeer::ToggleButton:
        return Peer<ToggleButtonAutomationPeer>(static_cast<ToggleButton&>(knopf));
      case Knopfpeer::RadioButton:
        return Peer<RadioButtonAutomationPeer>(static_cast<RadioButton&>(knopf));
      case Knopfpeer::HyperlinkButton:
        return Peer<HyperlinkButtonAutomationPeer>(static_cast<HyperlinkButton&>(knopf));
      case Knopfpeer::ButtonBase:
        break;
    }
    return Peer<ButtonBaseAutomationPeer>(knopf);
  };
  DropDownButton::PeerHaken() = [](DropDownButton& knopf) {
    return Peer<DropDownButtonAutomationPeer>(knopf);
  };
  SplitButton::PeerHaken() = [](SplitButton& knopf) -> Ref<AutomationPeer> {
    if (knopf.TypVon().IstEin(ToggleSplitButton::KlassenTyp()))
      return Peer<ToggleSplitButtonAutomationPeer>(static_cast<ToggleSplitButton&>(knopf));
    return Peer<SplitButtonAutomationPeer>(knopf);
  };
  Menu::PeerHaken() = [](Menu& menue) { return Peer<MenuAutomationPeer>(menue); };
  MenuItem::PeerHaken() = [](MenuItem& eintrag) { return Peer<MenuItemAutomationPeer>(eintrag); };
}

void Rollbereiche() {
  ScrollViewer::PeerHaken() = [](ScrollViewer& s) { return Peer<ScrollViewerAutomationPeer>(s); };
}

void Listen() {
  Selector::PeerHaken() = [](Selector& liste) { return Peer<SelectorAutomationPeer>(liste); };
  ComboBox::PeerHaken() = [](ComboBox& feld) { return Peer<ComboBoxAutomationPeer>(feld); };
  TabControl::PeerHaken() = [](TabControl& reiter) { return Peer<TabControlAutomationPeer>(reiter); };
  ListBoxItem::PeerHaken() = [](ListBoxItem& eintrag) {
    return Peer<SelectorItemAutomationPeer, UIElement>(eintrag);
  };
  TabItem::PeerHaken() = [](TabItem& reiter) { return Peer<TabItemAutomationPeer>(reiter); };
}

}  // namespace

void Steuerelementpeers::TrageEin() {
  Knoepfe();
  Rollbereiche();
  Listen();
}

}  // namespace velmor::ui
