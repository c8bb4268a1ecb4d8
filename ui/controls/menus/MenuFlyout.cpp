/*
 * Shows a context menu as the surface of a flyout and keeps the two open states in step. OeffneAn
 * places and opens the menu and then focuses its first enabled entry; the flag selbst_ tells
 * whether a later close of the menu still has to be passed on to the flyout. The entry classes
 * build on MenuItem, and the radio entries clear the other checks of their group on a click and
 * again before each opening.
 */
#include "ui/controls/menus/MenuFlyout.h"

#include <limits>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

const Typ& MenuFlyout::KlassenTyp() {
  static const Typ typ("MenuFlyout", &FlyoutBase::KlassenTyp(), &MenuFlyout::Einrichten);
  return typ;
}

void MenuFlyout::Einrichten() {}

MenuFlyout::MenuFlyout() : menue_(Neu<ContextMenu>()) {
  // Das Menü gehört dem Flyout; sein Closed erreicht es nur schwach.
  zuAbo_ = menue_->Closed().Abonniere([this](ContextMenu&, EventArgs&) { MenueZu(); });
}

// Passes the close on just once: the flag falls before SelbstGeschlossen runs. A close that came
// from SchliesseInhalt finds the flag already down and is not reported back.
void MenuFlyout::MenueZu() {
  if (!selbst_)
    return;
  selbst_ = false;
  SelbstGeschlossen();
}

bool MenuFlyout::OeffneAn(UIElement& ziel, std::optional<graphics::Point> punkt) {
  // Checks may have been set by property since the last opening, so the groups are put in order
  // before the menu is shown.
  RadioMenuFlyoutItem::Bereinige(menue_->Items());
  menue_->SetPlacementTarget(std::static_pointer_cast<UIElement>(ziel.shared_from_this()));
  // A given point wins over Placement and is used as absolute offsets.
  if (punkt) {
    menue_->SetPlacement(PlacementMode::Absolute);
    menue_->SetHorizontalOffset(punkt->X);
    menue_->SetVerticalOffset(punkt->Y);
  } else {
    // Values other than Top, Left and Right end up at Bottom.
    PlacementMode art = PlacementMode::Bottom;
    switch (Placement()) {
      case FlyoutPlacementMode::Top:
        art = PlacementMode::Top;
        break;
      case FlyoutPlacementMode::Left:
        art = PlacementMode::Left;
        break;
      case FlyoutPlacementMode::Right:
        art = PlacementMode::Right;
        break;
      default:
        break;
    }
    menue_->SetPlacement(art);
    // The same menu is used for every opening, so offsets from an earlier opening at a point must
    // be cleared.
    menue_->SetHorizontalOffset(0);
    menue_->SetVerticalOffset(0);
  }
  // Raised before opening, so that a close during SetIsOpen already counts as one to report. If
  // the menu did not open, the flag is taken back and the caller gets false.
  selbst_ = true;
  menue_->SetIsOpen(true);
  if (!menue_->IsOpen()) {
    selbst_ = false;
    return false;
  }
  constexpr double unendlich = std::numeric_limits<double>::infinity();
  // KinderFolge yields only entries whose container exists, so the menu is measured, without a
  // size limit, before the first entry is looked for.
  menue_->Measure(unendlich, unendlich);
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(menue_.get()))
    for (const Ref<MenuItem>& e : KinderFolge(*menue_))
      if (e->IsEnabled()) {
        eingabe->Fokussiere(e.get());
        break;
      }
  return true;
}

void MenuFlyout::SchliesseInhalt() {
  // Must come before SetIsOpen, otherwise MenueZu would report the flyout's own closing as one by
  // the menu.
  selbst_ = false;
  menue_->SetIsOpen(false);
}

// ---- Einträge ----

const Typ& MenuFlyoutItem::KlassenTyp() {
  static const Typ typ("MenuFlyoutItem", &MenuItem::KlassenTyp());
  return typ;
}

// A header that is not text gives an empty string, not an error.
std::string MenuFlyoutItem::Text() const {
  const std::string* t = Zeichenkette::TextVon(Header().get());
  return t ? *t : std::string();
}

const Typ& ToggleMenuFlyoutItem::KlassenTyp() {
  static const Typ typ("ToggleMenuFlyoutItem", &MenuFlyoutItem::KlassenTyp());
  return typ;
}

ToggleMenuFlyoutItem::ToggleMenuFlyoutItem() {
  SetIsCheckable(true);
}

const Typ& RadioMenuFlyoutItem::KlassenTyp() {
  static const Typ typ("RadioMenuFlyoutItem", &MenuFlyoutItem::KlassenTyp(),
                       &RadioMenuFlyoutItem::Einrichten);
  return typ;
}

void RadioMenuFlyoutItem::Einrichten() {
  GroupNameProperty = VelmorProperty<>::Register<RadioMenuFlyoutItem, std::string>("GroupName");
}

RadioMenuFlyoutItem::RadioMenuFlyoutItem() {
  SetIsCheckable(true);
}

void RadioMenuFlyoutItem::OnClick() {
  if (!IsEnabled())
    return;
  // The handlers run below may remove the entry from its menu; this reference keeps it alive until
  // the click is done.
  const Ref<VelmorObject> halten = shared_from_this();
  SetIsChecked(true);
  if (const Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(this))
    WaehleAllein(besitzer->Items(), *this);
  // Der Klick des Eintrags ohne sein Umschalten: die Wahl steht schon.
  Klicke(false);
}

// Unchecks the other radio entries with the same group name in this one collection; submenus are
// not searched. The given entry itself is left as it is.
void RadioMenuFlyoutItem::WaehleAllein(ItemCollection& elemente, const RadioMenuFlyoutItem& eintrag) {
  const std::string gruppe = eintrag.GroupName();
  const std::int32_t n = elemente.Count();
  for (std::int32_t i = 0; i < n; ++i) {
    const ObjektRef o = elemente.Item(i);
    if (!o || o.get() == &eintrag || &o->TypVon() != &RadioMenuFlyoutItem::KlassenTyp())
      continue;
    auto& r = static_cast<RadioMenuFlyoutItem&>(*o);
    if (r.GroupName() == gruppe)
      r.SetIsChecked(false);
  }
}

// The first checked entry of a group wins, because it unchecks the later ones before the loop
// reaches them. With A, B, C in one group and B and C checked, index 1 clears C and index 2 then
// finds nothing to do. A group without a check stays without one.
void RadioMenuFlyoutItem::Bereinige(ItemCollection& elemente) {
  const std::int32_t n = elemente.Count();
  for (std::int32_t i = 0; i < n; ++i) {
    const ObjektRef o = elemente.Item(i);
    if (o && o->TypVon().IstEin(RadioMenuFlyoutItem::KlassenTyp()) &&
        static_cast<RadioMenuFlyoutItem&>(*o).IsChecked())
      WaehleAllein(elemente, static_cast<RadioMenuFlyoutItem&>(*o));
  }
}

const Typ& MenuFlyoutSubItem::KlassenTyp() {
  static const Typ typ("MenuFlyoutSubItem", &MenuItem::KlassenTyp());
  return typ;
}

std::string MenuFlyoutSubItem::Text() const {
  const std::string* t = Zeichenkette::TextVon(Header().get());
  return t ? *t : std::string();
}

const Typ& MenuFlyoutSeparator::KlassenTyp() {
  static const Typ typ("MenuFlyoutSeparator", &Separator::KlassenTyp());
  return typ;
}

}  // namespace velmor::ui
