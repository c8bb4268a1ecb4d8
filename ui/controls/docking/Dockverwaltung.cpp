/*
 * Serves three replaceable hooks, for finding a manager, building a peer and building the tab
 * menu, and still answers when they are empty. The hooks are function-local statics shared by the
 * whole process and empty until assigned. Von, Peer and Menue read them anew on each call, so a
 * later assignment takes effect at once.
 */
#include "ui/controls/docking/Dockverwaltung.h"

#include "ui/controls/menus/MenuFlyout.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/AutomationPeer.h"

namespace velmor::ui {

Dockverwaltung::Finder& Dockverwaltung::VonHaken() {
  static Finder haken;
  return haken;
}

Dockverwaltung::Peerbauer& Dockverwaltung::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Dockverwaltung::Menuebauer& Dockverwaltung::MenueHaken() {
  static Menuebauer haken;
  return haken;
}

std::shared_ptr<IDockVerwalter> Dockverwaltung::Von(const Visual& element) {
  const Finder& finder = VonHaken();
  return finder ? finder(element) : nullptr;
}

Ref<AutomationPeer> Dockverwaltung::Peer(UIElement& element, Dockpeer art) {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(element, art))
      return peer;
  // Also reached when the hook returns null, so a hook may answer for some kinds only.
  return std::make_shared<UIElementAutomationPeer>(&element);
}

FlyoutRef Dockverwaltung::Menue(std::vector<Reitereintrag> eintraege) {
  if (const Menuebauer& bauer = MenueHaken())
    return bauer(std::move(eintraege));
  auto menue = Neu<MenuFlyout>();
  menue->SetPlacement(FlyoutPlacementMode::Bottom);
  for (Reitereintrag& e : eintraege) {
    auto eintrag = Neu<MenuFlyoutItem>();
    eintrag->SetText(std::move(e.Titel));
    eintrag->AddHandler(
        MenuItem::ClickEvent,
        RoutedEventHandler<RoutedEventArgs>([waehle = std::move(e.Waehle)](VelmorObject&, RoutedEventArgs&) {
          // Calling an empty std::function throws, hence the test.
          if (waehle)
            waehle();
        }));
    menue->Items().Add(eintrag);
  }
  return menue;
}

}  // namespace velmor::ui
