/*
 * Keeps a list per UI thread of the menus with something open and closes them when a pointer press
 * lands outside. Menus enter through Angemeldet and leave through Abmelden, which SchliesseAlle
 * calls outright and PruefeAnmeldung calls once no direct entry is open. The press handler sits on
 * the window root and works from a copy of the list, because closing a menu changes the list
 * itself. Plain elements get a MenuItem as their container, and MenuItem::Vorbereiten fills it.
 */
#include "ui/controls/menus/MenuBase.h"

#include <algorithm>

#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Fokus.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

namespace {

// Je UI-Thread die Menüs, in denen etwas offen ist; schwach gehalten.
std::vector<Schwach<MenuBase>>& Verzeichnis() {
  thread_local std::vector<Schwach<MenuBase>> liste;
  return liste;
}

}  // namespace

const Typ& MenuBase::KlassenTyp() {
  static const Typ typ("MenuBase", &ItemsControl::KlassenTyp(), &MenuBase::Einrichten);
  return typ;
}

void MenuBase::Einrichten() {
  EventManager::RegisterClassHandler(&Fensterwurzel::KlassenTyp(), PreviewPointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&MenuBase::DruckIrgendwo), true);
}

MenuBase::MenuBase() {
  FocusManager::SetIsFocusScope(this, true);
  AutomationDaten().SetRolle(AutomationRolle::Menue);
}

// An entry or separator is used as it stands; anything else is wrapped in a new MenuItem. A null
// element also counts as something to wrap.
bool MenuBase::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  return element && (element->TypVon().IstEin(MenuItem::KlassenTyp()) ||
                     element->TypVon().IstEin(Separator::KlassenTyp()));
}

Ref<UIElement> MenuBase::GetContainerForItemOverride() {
  return Neu<MenuItem>();
}

void MenuBase::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  ItemsControl::PrepareContainerForItemOverride(container, element);
  MenuItem::Vorbereiten(container, element, ItemTemplate());
}

void MenuBase::SchliesseAlle(MenuBase& menue, bool fokusZurueck) {
  // Closing entries runs their change handlers, so this reference keeps the menu alive until the
  // last line.
  const Ref<VelmorObject> halten = menue.shared_from_this();
  // Has to be read before the entries close, since closing can already move the focus and the
  // answer would then be lost.
  const bool hatteFokus = fokusZurueck && HatFokus(menue);
  for (const Ref<MenuItem>& e : KinderFolge(menue))
    e->SetIsSubmenuOpen(false);
  Abmelden(menue);
  if (hatteFokus)
    FocusManager::FokusZurueck(&menue);
}

// True for the menu itself or for an element whose focus scope is the menu. The constructor makes
// each menu a scope of its own, which is what this test rests on.
bool MenuBase::HatFokus(const MenuBase& menue) {
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&menue);
  UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  if (!fokus)
    return false;
  return fokus == &menue || FocusManager::GetFocusScope(fokus) == &menue;
}

void MenuBase::Angemeldet(MenuBase& menue) {
  auto& liste = Verzeichnis();
  // A menu already listed keeps its place, so the order stays that of first registration and there
  // are no duplicates.
  for (const auto& s : liste)
    if (s.lock().get() == &menue)
      return;
  liste.push_back(std::static_pointer_cast<MenuBase>(menue.shared_from_this()));
}

// Dead entries go out along with the menu, and a menu that is not listed does no harm.
void MenuBase::Abmelden(MenuBase& menue) {
  auto& liste = Verzeichnis();
  std::erase_if(liste, [&](const Schwach<MenuBase>& s) {
    const auto m = s.lock();
    return !m || m.get() == &menue;
  });
}

void MenuBase::PruefeAnmeldung(MenuBase& menue) {
  for (const Ref<MenuItem>& e : KinderFolge(menue))
    if (e->IsSubmenuOpen())
      return;
  Abmelden(menue);
}

bool MenuBase::Enthaelt(const MenuBase& menue, const Visual* visual) {
  // Climbs by RoutenEltern and counts the start element too; null gives false. The step limit ends
  // the walk even if the parents form a loop.
  Ref<VelmorObject> o = visual ? const_cast<Visual*>(visual)->shared_from_this() : nullptr;
  for (std::int32_t i = 0; o && i <= MenuItem::kMaxSchritte; ++i) {
    if (o.get() == &menue)
      return true;
    if (!o->TypVon().IstEin(Visual::KlassenTyp()))
      return false;
    o = static_cast<Visual&>(*o).RoutenEltern();
  }
  return false;
}

std::vector<Ref<MenuBase>> MenuBase::Offene() {
  std::vector<Ref<MenuBase>> r;
  for (const auto& s : Verzeichnis())
    if (auto m = s.lock())
      r.push_back(std::move(m));
  return r;
}

void MenuBase::DruckIrgendwo(VelmorObject& wurzel, PointerEventArgs& e) {
  auto& w = static_cast<Fensterwurzel&>(wurzel);
  const OverlayEbene* ebene = &w.Ebene();
  const Visual* quelle = e.Source && e.Source->TypVon().IstEin(Visual::KlassenTyp())
                             ? static_cast<const Visual*>(e.Source.get())
                             : nullptr;
  // Ein Stand: das Schliessen ändert das Verzeichnis.
  const std::vector<Schwach<MenuBase>> stand = Verzeichnis();
  // From the newest menu back to the oldest. One press can close several menus.
  for (auto it = stand.rbegin(); it != stand.rend(); ++it) {
    const Ref<MenuBase> menue = it->lock();
    if (!menue)
      continue;
    const OverlayEbene* seine = OverlayEbene::Von(menue.get());
    // Without an overlay layer the menu is no longer in a window, so it is struck from the list
    // instead of closed.
    if (!seine) {
      Abmelden(*menue);
      continue;
    }
    // Menus of another window stay open, as does the one that contains the pressed element. A
    // source that is not a Visual counts as outside.
    if (seine != ebene || Enthaelt(*menue, quelle))
      continue;
    // SchliesseAlle is static, not virtual, so the kind of menu has to be told apart here.
    if (menue->TypVon().IstEin(ContextMenu::KlassenTyp()))
      ContextMenu::SchliesseAlle(static_cast<ContextMenu&>(*menue), false);
    else
      SchliesseAlle(*menue, false);
    e.Handled = true;
  }
  // Tote Einträge fallen mit.
  std::erase_if(Verzeichnis(), [](const Schwach<MenuBase>& s) { return s.expired(); });
}

}  // namespace velmor::ui
