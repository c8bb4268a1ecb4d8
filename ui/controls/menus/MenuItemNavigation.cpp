// Die Bedienung offener Menüs: Zeiger ohne Verzögerung (ein Kopf öffnet sein Untermenü, sobald der
// Zeiger ihn betritt, in der Leiste nur, wenn dort schon ein Menü offen ist), Tasten nach der
// Rolle des Eintrags (in rechts-nach-links sind Links und Rechts getauscht), Zugriffstasten, die
// reihum durch Einträge mit derselben Taste gehen, und das Öffnen und Schliessen der Untermenüs mit
// höchstens 32 Ebenen.

#include <exception>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Popup.h"

namespace velmor::ui {

namespace {

// The type test comes before the cast, so a null or non-visual source yields null. The pointer is
// only borrowed: it stays valid as long as something else holds the object.
const Visual* AlsVisual(const Ref<VelmorObject>& o) {
  return o && o->TypVon().IstEin(Visual::KlassenTyp()) ? static_cast<const Visual*>(o.get()) : nullptr;
}

}  // namespace

bool MenuItem::Nutzbar(const MenuItem& e) {
  return e.IsEnabled() && e.Visibility() == Visibility::Visible;
}

// Relies on D0 to D9 and A to Z being consecutive in Key: D0 + 3 gives u'3'. Letters come out in
// upper case, and every other key gives no value, so TasteRunter goes on to its switch.
std::optional<char16_t> MenuItem::Zeichen(Key taste) noexcept {
  const auto k = static_cast<int>(taste);
  if (k >= static_cast<int>(Key::D0) && k <= static_cast<int>(Key::D9))
    return static_cast<char16_t>(u'0' + (k - static_cast<int>(Key::D0)));
  if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
    return static_cast<char16_t>(u'A' + (k - static_cast<int>(Key::A)));
  return std::nullopt;
}

// Code points below 128 are refused because TasteRunter already handles ASCII letters and digits
// as keys; above 0xFFFF the value would not fit into one char16_t.
std::optional<char16_t> MenuItem::ZeichenAusText(std::int32_t cp) noexcept {
  if (cp < 128 || cp > 0xFFFF)
    return std::nullopt;
  const auto c = static_cast<char32_t>(cp);
  if (base::IstBuchstabe(c) || base::IstZiffer(c))
    return static_cast<char16_t>(cp);
  return std::nullopt;
}

// Only the typed character is converted, because taste_ is already held in upper case. Without
// hatTaste_ the default 0 in taste_ would count as a key.
bool MenuItem::HatZugriffstaste(const MenuItem& e, char16_t zeichen) {
  return e.hatTaste_ && e.taste_ == Kopftext::Gross(zeichen);
}

// A single match is focused and activated, while several matches only move the focus. With A, B
// and C on the same key, focus on A goes to B, and focus on C or elsewhere goes to A. The result
// tells the key and text handlers whether the input was used.
bool MenuItem::ZugriffstasteDruecken(ItemsControl& menue, char16_t zeichen) {
  std::vector<Ref<MenuItem>> kandidaten;
  for (const Ref<MenuItem>& e : KinderFolge(menue))
    if (Nutzbar(*e) && HatZugriffstaste(*e, zeichen))
      kandidaten.push_back(e);
  if (kandidaten.empty())
    return false;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&menue);
  const UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  Ref<MenuItem> wahl = kandidaten.front();
  // The last candidate is left out on purpose: if it has the focus, the choice stays at the front
  // and the round starts again.
  for (std::size_t i = 0; i + 1 < kandidaten.size(); ++i)
    if (kandidaten[i].get() == fokus) {
      wahl = kandidaten[i + 1];
      break;
    }
  wahl->Focus();
  if (kandidaten.size() == 1)
    Betaetige(*wahl, true);
  return true;
}

// An entry without children is clicked, one with children opens its submenu. fokusZuerst
// additionally moves the focus inside, which keyboard use needs.
void MenuItem::Betaetige(MenuItem& e, bool fokusZuerst) {
  if (!e.IsEnabled())
    return;
  const Ref<VelmorObject> halten = e.shared_from_this();
  if (!e.HasItems()) {
    e.OnClick();
    return;
  }
  // The popup of the submenu comes from the template, so the template has to be applied before
  // opening.
  e.ApplyTemplate();
  e.SetIsSubmenuOpen(true);
  // Asked again because opening can be taken back, for instance by the depth limit in
  // UntermenueGeaendert.
  if (fokusZuerst && e.IsSubmenuOpen())
    FokussiereErsten(e);
}

// Tries the children in order until one really takes the focus; a refused Focus() moves on to the
// next. An empty menu gives false.
bool MenuItem::FokussiereErsten(MenuItem& e) {
  for (const Ref<MenuItem>& kind : KinderFolge(e)) {
    if (!Nutzbar(*kind))
      continue;
    EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(kind.get());
    if (eingabe && eingabe->KannFokus(kind.get()) && kind->Focus())
      return true;
  }
  return false;
}

// Walks round the menu in a circle, at most n - 1 steps, and skips separators, missing containers
// and unusable entries. Null means that no other entry qualifies or that e has no container index
// here.
Ref<MenuItem> MenuItem::Nachbar(ItemsControl& menue, int richtung, const MenuItem& e) {
  const std::int32_t n = menue.Items().Count();
  const std::int32_t i = menue.Generator().IndexFromContainer(&e);
  if (i < 0 || n <= 0)
    return nullptr;
  for (std::int32_t j = 1; j < n; ++j) {
    // The remainder keeps the sign of the dividend: with n = 4, i = 0 and direction -1 the first
    // step gives -1, and adding n makes it 3, the last entry.
    std::int32_t k = (i + richtung * j) % n;
    if (k < 0)
      k += n;
    Ref<UIElement> c = menue.Generator().ContainerFromIndex(k);
    if (c && c.get() != &e && c->TypVon().IstEin(MenuItem::KlassenTyp()) &&
        Nutzbar(static_cast<MenuItem&>(*c)))
      return std::static_pointer_cast<MenuItem>(c);
  }
  return nullptr;
}

void MenuItem::WechsleLeiste(MenuItem& e, int richtung) {
  const Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&e);
  if (!besitzer)
    return;
  const Ref<MenuItem> nachbar = Nachbar(*besitzer, richtung, e);
  if (!nachbar)
    return;
  // Must be read before closing, since afterwards the answer would be false and the neighbour
  // would never open its menu.
  const bool warOffen = e.IsSubmenuOpen();
  e.SetIsSubmenuOpen(false);
  nachbar->Focus();
  if (warOffen && nachbar->HasItems())
    Betaetige(*nachbar, true);
}

void MenuItem::SchliesseMenue(MenuItem& e) {
  const Ref<MenuBase> wurzel = Wurzel(e);
  if (!wurzel)
    return;
  if (wurzel->TypVon().IstEin(ContextMenu::KlassenTyp()))
    ContextMenu::SchliesseAlle(static_cast<ContextMenu&>(*wurzel), true);
  else
    MenuBase::SchliesseAlle(*wurzel, true);
}

// ---- Untermenüs ----

void MenuItem::UntermenueGeaendert(MenuItem& e, bool offen) {
  const Ref<VelmorObject> halten = e.shared_from_this();
  // Depth 32 still opens, depth 33 is closed again at once. The error goes to the application
  // first and is thrown to the caller only if nobody takes it there.
  if (offen && Tiefe(e) > kMaxTiefe) {
    e.SetIsSubmenuOpen(false);
    const auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Untermenüs sind höchstens " + std::to_string(kMaxTiefe) + " Ebenen tief."));
    if (Anwendung::MeldeAusnahme(fehler))
      return;
    std::rethrow_exception(fehler);
  }
  e.AutomationNeu();
  const Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&e);
  const Ref<MenuBase> wurzel = Wurzel(e);
  if (offen) {
    // Keeps at most one open branch per level: whichever way an entry is opened, its siblings
    // close.
    if (besitzer)
      for (const Ref<MenuItem>& anderer : KinderFolge(*besitzer))
        if (anderer.get() != &e)
          anderer->SetIsSubmenuOpen(false);
    if (wurzel)
      MenuBase::Angemeldet(*wurzel);
    return;
  }
  // Closes the children too, so that no deeper submenu stays marked open under a closed one.
  for (const Ref<MenuItem>& kind : KinderFolge(e))
    kind->SetIsSubmenuOpen(false);
  if (e.popup_ && e.popup_->IsOpen())
    e.popup_->SetIsOpen(false);
  if (!wurzel)
    return;
  // A context menu can be open without any submenu, so closing one of its submenus must not
  // trigger the check while the menu itself is still showing.
  if (wurzel->TypVon().IstEin(ContextMenu::KlassenTyp()) && static_cast<ContextMenu&>(*wurzel).IsOpen())
    return;
  MenuBase::PruefeAnmeldung(*wurzel);
}

// The counterpart to closing the popup above. Both sides test the state first, so popup and
// property do not keep closing each other.
void MenuItem::PopupZu(MenuItem& e) {
  if (e.IsSubmenuOpen())
    e.SetIsSubmenuOpen(false);
}

// ---- Zeiger ----

void MenuItem::Gedrueckt(MenuItem& e, PointerEventArgs& a) {
  if (a.Handled || a.GeaenderteTaste != ZeigerTasten::Links)
    return;
  // Nested entries can see the same press; only the entry that Kopf finds for the source reacts,
  // otherwise a parent would toggle along with its child.
  if (Kopf(AlsVisual(a.Source)).get() != &e)
    return;
  // Also marked as handled for an entry without children, whose click only follows in Losgelassen.
  a.Handled = true;
  if (!e.HasItems())
    return;
  const Ref<VelmorObject> halten = e.shared_from_this();
  e.ApplyTemplate();
  const bool offen = !e.IsSubmenuOpen();
  e.SetIsSubmenuOpen(offen);
  // Closing a header in the bar ends the whole menu and returns the focus; a header further down
  // closes just its own submenu.
  if (!offen && e.Role() == MenuItemRole::TopLevelHeader)
    SchliesseMenue(e);
}

void MenuItem::Losgelassen(MenuItem& e, PointerEventArgs& a) {
  // Entries with children are left out because they have already reacted to the press.
  if (a.Handled || a.GeaenderteTaste != ZeigerTasten::Links || e.HasItems())
    return;
  if (Kopf(AlsVisual(a.Source)).get() != &e)
    return;
  a.Handled = true;
  if (e.IsEnabled())
    e.OnClick();
}

void MenuItem::Betreten(MenuItem& e, PointerEventArgs&) {
  if (!e.IsEnabled())
    return;
  const Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&e);
  if (!besitzer)
    return;
  const Ref<VelmorObject> halten = e.shared_from_this();
  const MenuItemRole rolle = e.Role();
  if (rolle == MenuItemRole::TopLevelItem || rolle == MenuItemRole::TopLevelHeader) {
    // In the bar, hovering has an effect only while some sibling is open; otherwise merely
    // crossing the bar would open menus and take the focus.
    bool menuemodus = false;
    for (const Ref<MenuItem>& k : KinderFolge(*besitzer))
      menuemodus = menuemodus || k->IsSubmenuOpen();
    if (!menuemodus)
      return;
  }
  e.Focus();
  if (e.HasItems()) {
    e.ApplyTemplate();
    e.SetIsSubmenuOpen(true);
  } else {
    // An entry with children gets this from UntermenueGeaendert when it opens; one without has to
    // close its siblings' submenus itself.
    for (const Ref<MenuItem>& k : KinderFolge(*besitzer))
      k->SetIsSubmenuOpen(false);
  }
}

// ---- Tasten ----

void MenuItem::TasteRunter(MenuItem& e, KeyEventArgs& a) {
  // Only the entry the key was aimed at reacts, so parents do not process the same key a second
  // time.
  if (a.Handled || a.Source.get() != &e)
    return;
  Key taste = a.Key;
  // Swapped once here, so the branches below can think in left-to-right terms: in right-to-left,
  // the physical Left key opens a submenu.
  if (e.FlowDirection() == FlowDirection::RightToLeft) {
    if (taste == Key::Left)
      taste = Key::Right;
    else if (taste == Key::Right)
      taste = Key::Left;
  }
  const Ref<VelmorObject> halten = e.shared_from_this();
  const Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&e);
  if (a.Modifikatoren == ModifierKeys::None && besitzer)
    if (const auto z = Zeichen(taste); z && ZugriffstasteDruecken(*besitzer, *z)) {
      a.Handled = true;
      return;
    }
  if (a.Modifikatoren != ModifierKeys::None)
    return;
  const MenuItemRole rolle = e.Role();
  const bool oben = rolle == MenuItemRole::TopLevelItem || rolle == MenuItemRole::TopLevelHeader;
  const Ref<MenuItem> ownerItem = besitzer && besitzer->TypVon().IstEin(MenuItem::KlassenTyp())
                                      ? std::static_pointer_cast<MenuItem>(besitzer)
                                      : nullptr;
  switch (taste) {
    case Key::Enter:
    case Key::Space:
      a.Handled = true;
      Betaetige(e, true);
      return;
    case Key::Escape:
      a.Handled = true;
      // Each press goes back one level: first the entry's own submenu, then the one it sits in,
      // with focus on its header, and finally the whole menu.
      if (e.IsSubmenuOpen()) {
        e.SetIsSubmenuOpen(false);
      } else if (!oben && ownerItem) {
        ownerItem->SetIsSubmenuOpen(false);
        ownerItem->Focus();
      } else {
        SchliesseMenue(e);
      }
      return;
    case Key::Down:
    case Key::Up:
      a.Handled = true;
      if (oben) {
        if (e.HasItems())
          Betaetige(e, true);
      } else if (besitzer) {
        if (const Ref<MenuItem> n = Nachbar(*besitzer, taste == Key::Down ? 1 : -1, e))
          n->Focus();
      }
      return;
    case Key::Left:
      if (oben) {
        a.Handled = true;
        WechsleLeiste(e, -1);
      } else if (ownerItem) {
        a.Handled = true;
        // Directly below the bar, Left moves to the neighbouring menu; deeper down it only closes
        // this level.
        if (ownerItem->Role() == MenuItemRole::TopLevelHeader) {
          WechsleLeiste(*ownerItem, -1);
        } else {
          ownerItem->SetIsSubmenuOpen(false);
          ownerItem->Focus();
        }
      }
      return;
    // A submenu header opens, while an entry without children jumps to the next menu of the bar.
    // If ObersterKopf finds no header, the key stays unhandled.
    case Key::Right:
      if (oben) {
        a.Handled = true;
        WechsleLeiste(e, 1);
      } else if (rolle == MenuItemRole::SubmenuHeader) {
        a.Handled = true;
        Betaetige(e, true);
      } else if (const Ref<MenuItem> kopf = ObersterKopf(e)) {
        a.Handled = true;
        WechsleLeiste(*kopf, 1);
      }
      return;
    default:
      return;
  }
}

void MenuItem::TextRunter(MenuItem& e, TextInputEventArgs& a) {
  if (a.Handled || a.Source.get() != &e || a.Modifikatoren != ModifierKeys::None)
    return;
  const auto z = ZeichenAusText(a.Zeichen);
  if (!z)
    return;
  const Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&e);
  if (besitzer && ZugriffstasteDruecken(*besitzer, *z))
    a.Handled = true;
}

}  // namespace velmor::ui
