#include "ui/controls/docking/Dockverwaltung.h"

#include "ui/controls/basic/Button.h"
#include "ui/controls/menus/Flyout.h"
#include "ui/core/AutomationPeer.h"
#include "ui/layout/StackPanel.h"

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
  return std::make_shared<UIElementAutomationPeer>(&element);
}

FlyoutRef Dockverwaltung::Menue(std::vector<Reitereintrag> eintraege) {
  if (const Menuebauer& bauer = MenueHaken())
    return bauer(std::move(eintraege));
  // Bis es Menüs gibt: ein Knopf je Reiter, der das Flyout nach der Wahl schliesst.
  auto flyout = Neu<Flyout>();
  flyout->SetPlacement(FlyoutPlacementMode::Bottom);
  auto liste = Neu<StackPanel>();
  Schwach<Flyout> schwach = flyout;
  for (Reitereintrag& e : eintraege) {
    auto knopf = Neu<Button>();
    knopf->SetContent(e.Titel);
    knopf->AutomationDaten().SetName(e.Titel);
    knopf->AddHandler(ButtonBase::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>(
                          [waehle = std::move(e.Waehle), schwach](VelmorObject&, RoutedEventArgs& a) {
                            a.Handled = true;
                            if (Ref<Flyout> f = schwach.lock())
                              f->Schliesse(true, false);
                            if (waehle)
                              waehle();
                          }));
    liste->FuegeHinzu(knopf);
  }
  flyout->SetContent(liste);
  return flyout;
}

}  // namespace velmor::ui
