/*
 * Builds context menus from contributed menu entries. Haenge creates the menu, stores both
 * callbacks and subscribes to its opening; each opening runs Fuelle, which asks the source and
 * turns the entries into items. Punkt and Menuepunkt call each other for nested entries.
 */
#include "studio/app/Kontextmenue.h"

#include "ui/controls/menus/ContextMenuService.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/MenuItem.h"

namespace velmor::studio::app {

using namespace velmor::ui;

const Typ& Kontextmenue::KlassenTyp() {
  static const Typ t("Kontextmenue", &ContextMenu::KlassenTyp());
  return t;
}

Ref<Kontextmenue> Kontextmenue::Haenge(UIElement& element, Quelle quelle, Ausfuehrer ausfuehren) {
  auto menue = Neu<Kontextmenue>();
  menue->quelle_ = std::move(quelle);
  menue->ausfuehren_ = std::move(ausfuehren);
  // Das Ereignis gehört dem Menü: sein Handler sieht es nur schwach, sonst hielte es sich selbst.
  const Schwach<Kontextmenue> schwach = menue;
  menue->geoeffnet_ = menue->Opened().Abonniere([schwach](ContextMenu&, EventArgs&) {
    if (const Ref<Kontextmenue> m = schwach.lock())
      m->Fuelle();
  });
  ContextMenuService::SetContextMenu(&element, menue);
  return menue;
}

void Kontextmenue::Fuelle() {
  // Without this each opening would append the entries to those of the last one.
  Items().Clear();
  if (quelle_)
    for (const core::MenueEintrag& e : quelle_())
      Items().Add(Punkt(e, ausfuehren_));
  // Covers a missing source as well as one that returns nothing.
  if (Items().Count() == 0)
    SetIsOpen(false);
}

Ref<VelmorObject> Kontextmenue::Punkt(const core::MenueEintrag& eintrag, const Ausfuehrer& ausfuehren) {
  if (eintrag.IstTrenner)
    return Neu<Separator>();
  return Menuepunkt(eintrag, ausfuehren);
}

Ref<MenuItem> Kontextmenue::Menuepunkt(const core::MenueEintrag& eintrag, const Ausfuehrer& ausfuehren) {
  auto punkt = Neu<MenuItem>();
  punkt->SetHeader(eintrag.Titel);
  punkt->SetInputGestureText(eintrag.Kuerzel.value_or(std::string()));
  punkt->SetIsEnabled(eintrag.Freigegeben);
  // The whole submenu tree is built now, so submenus show the state at opening time.
  for (const core::MenueEintrag& kind : eintrag.Kinder)
    punkt->Items().Add(Punkt(kind, ausfuehren));
  // The handler takes copies, because the entry may be gone by the time of the click.
  if (eintrag.Befehl && ausfuehren)
    punkt->AddHandler(
        MenuItem::ClickEvent,
        RoutedEventHandler<RoutedEventArgs>(
            [ausfuehren, befehl = *eintrag.Befehl](VelmorObject&, RoutedEventArgs&) { ausfuehren(befehl); }));
  return punkt;
}

}  // namespace velmor::studio::app
