/*
 * Finds the menu or flyout that belongs to an element or its nearest ancestor with one, and opens
 * it on a right button release, on the Apps key or Shift+F10, or after a long hold with a pointer
 * other than the mouse. The handlers are registered for the window root class, and each gesture
 * goes through Finde and Oeffne. The hold lives in a Halten object stored on the root: the preview
 * handlers start, cancel and end it, while Takt watches the time and the pointer capture between
 * them.
 */
#include "ui/controls/menus/ContextMenuService.h"

#include "base/Fehler.h"
#include "ui/controls/basic/FlyoutBase.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui {

namespace {

// Both stay null until Einrichten has run, so they are read through ContextMenuProperty and
// HaltenProperty, which initialise the type first.
const VelmorProperty<Ref<VelmorObject>>* menueEigenschaft = nullptr;
const VelmorProperty<Ref<VelmorObject>>* haltenEigenschaft = nullptr;

Visual* AlsVisual(const Ref<VelmorObject>& o) {
  return o && o->TypVon().IstEin(Visual::KlassenTyp()) ? static_cast<Visual*>(o.get()) : nullptr;
}

// Starts with v itself and climbs the route parents, since an event source may be a visual that is
// no UIElement. The counter ends the walk even if the parents form a circle. The result is a bare
// pointer and does not keep the element alive.
UIElement* ErstesElement(Visual* v) {
  Ref<VelmorObject> o = v ? v->shared_from_this() : nullptr;
  for (std::int32_t i = 0; o && i <= 1024; ++i) {
    if (o->TypVon().IstEin(UIElement::KlassenTyp()))
      return static_cast<UIElement*>(o.get());
    if (!o->TypVon().IstEin(Visual::KlassenTyp()))
      return nullptr;
    o = static_cast<Visual&>(*o).RoutenEltern();
  }
  return nullptr;
}

}  // namespace

const Typ& ContextMenuService::KlassenTyp() {
  static const Typ typ("ContextMenuService", &VelmorObject::KlassenTyp(), &ContextMenuService::Einrichten);
  return typ;
}

void ContextMenuService::Einrichten() {
  // The value is stored as a plain VelmorObject; this check is what lets GetContextMenu cast
  // without asking for the type.
  menueEigenschaft = VelmorProperty<>::RegisterAttached<ContextMenuService, Ref<VelmorObject>>(
      "ContextMenu", PropertyMetadata<Ref<VelmorObject>>{.Validate = [](const Ref<VelmorObject>& w) {
        return !w || w->TypVon().IstEin(ContextMenu::KlassenTyp());
      }});
  haltenEigenschaft = VelmorProperty<>::RegisterAttached<ContextMenuService, Ref<VelmorObject>>("Halten");
  const Typ* w = &Fensterwurzel::KlassenTyp();
  EventManager::RegisterClassHandler(w, UIElement::PreviewPointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Halten::Beginne), true);
  EventManager::RegisterClassHandler(w, UIElement::PreviewPointerMovedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Halten::Bewegt), true);
  EventManager::RegisterClassHandler(w, UIElement::PreviewPointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Halten::Losgelassen), true);
  EventManager::RegisterClassHandler(w, UIElement::PointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&ContextMenuService::RechteTaste),
                                     true);
  EventManager::RegisterClassHandler(w, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&ContextMenuService::Taste));
}

const VelmorProperty<Ref<VelmorObject>>* ContextMenuService::ContextMenuProperty() {
  KlassenTyp().StelleInitialisiert();
  return menueEigenschaft;
}

const VelmorProperty<Ref<VelmorObject>>* ContextMenuService::HaltenProperty() {
  KlassenTyp().StelleInitialisiert();
  return haltenEigenschaft;
}

// A null menu is allowed and counts as none: Finde then goes on to the parents.
void ContextMenuService::SetContextMenu(UIElement* element, const Ref<ContextMenu>& menue) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  element->SetValue(ContextMenuProperty(), Ref<VelmorObject>(menue));
}

Ref<ContextMenu> ContextMenuService::GetContextMenu(const UIElement& element) {
  return std::static_pointer_cast<ContextMenu>(element.GetValue(ContextMenuProperty()));
}

// Walks the route twice. The first pass must finish before any menu is accepted, because an entry
// with its own menu would otherwise be met before the ContextMenu around it.
ContextMenuService::Fund ContextMenuService::Finde(UIElement* element) {
  Fund fund;
  // Eine Geste in einem offenen Kontextmenü öffnet nie ein weiteres, auch nicht das eines Eintrags.
  Ref<VelmorObject> o = element ? element->shared_from_this() : nullptr;
  for (std::int32_t i = 0; o && i <= 1024; ++i) {
    if (o->TypVon().IstEin(ContextMenu::KlassenTyp()))
      return fund;
    if (!o->TypVon().IstEin(Visual::KlassenTyp()))
      break;
    o = static_cast<Visual&>(*o).RoutenEltern();
  }
  o = element ? element->shared_from_this() : nullptr;
  for (std::int32_t i = 0; o && i <= 1024; ++i) {
    if (o->TypVon().IstEin(ContextMenu::KlassenTyp()))
      return fund;
    if (o->TypVon().IstEin(UIElement::KlassenTyp())) {
      auto& e = static_cast<UIElement&>(*o);
      // On the same element a flyout takes precedence over a context menu.
      Ref<VelmorObject> menue = FlyoutBase::GetContextFlyout(e);
      if (!menue)
        menue = GetContextMenu(e);
      if (menue) {
        // A disabled element with a menu ends the search empty-handed; the menu of a parent does
        // not step in for it.
        if (!e.IsEnabled())
          return fund;
        fund.Gefunden = true;
        fund.Element = std::static_pointer_cast<UIElement>(o);
        fund.Menue = std::move(menue);
        return fund;
      }
    }
    if (!o->TypVon().IstEin(Visual::KlassenTyp()))
      return fund;
    o = static_cast<Visual&>(*o).RoutenEltern();
  }
  return fund;
}

// x and y count only for Absolute. An object that is neither a flyout nor a context menu is
// ignored.
void ContextMenuService::Oeffne(const Ref<VelmorObject>& menue, UIElement& element, PlacementMode art,
                                double x, double y) {
  if (!menue)
    return;
  if (menue->TypVon().IstEin(FlyoutBase::KlassenTyp())) {
    auto& f = static_cast<FlyoutBase&>(*menue);
    if (art == PlacementMode::Absolute)
      f.ZeigeAn(&element, graphics::Point{x, y});
    else
      f.ZeigeAn(&element);
    return;
  }
  if (!menue->TypVon().IstEin(ContextMenu::KlassenTyp()))
    return;
  auto& m = static_cast<ContextMenu&>(*menue);
  const Ref<VelmorObject> halten = menue;
  // Zeige returns early while an entry exists, so an open menu has to close before it can appear
  // at the new target.
  if (m.IsOpen())
    m.SetIsOpen(false);
  m.SetPlacementTarget(std::static_pointer_cast<UIElement>(element.shared_from_this()));
  m.SetPlacement(art);
  // Lage adds the offsets for the other placements too, so the coordinates of an earlier opening
  // at the pointer must not remain.
  m.SetHorizontalOffset(art == PlacementMode::Absolute ? x : 0);
  m.SetVerticalOffset(art == PlacementMode::Absolute ? y : 0);
  m.SetIsOpen(true);
}

// ---- Gesten ----

void ContextMenuService::RechteTaste(VelmorObject&, PointerEventArgs& e) {
  if (e.GeaenderteTaste != ZeigerTasten::Rechts)
    return;
  Visual* quelle = AlsVisual(e.Source);
  if (!quelle)
    return;
  const Fund fund = ContextMenuService::Finde(ErstesElement(quelle));
  if (!fund.Gefunden)
    return;
  e.Handled = true;
  Oeffne(fund.Menue, *fund.Element, PlacementMode::Absolute, e.Position.X, e.Position.Y);
}

// Starts from the focused element, not from the event source, and opens below it because there is
// no pointer position. The modifiers must match exactly: Ctrl+Shift+F10 does nothing here.
void ContextMenuService::Taste(VelmorObject& wurzel, KeyEventArgs& e) {
  if (e.Handled)
    return;
  const bool apps = e.Key == Key::Apps && e.Modifikatoren == ModifierKeys::None;
  const bool f10 = e.Key == Key::F10 && e.Modifikatoren == ModifierKeys::Shift;
  if (!apps && !f10)
    return;
  EingabeVerwaltung* eingabe =
      EingabeVerwaltung::Von(static_cast<Visual*>(&static_cast<Fensterwurzel&>(wurzel)));
  UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  if (!fokus)
    return;
  const Fund fund = Finde(fokus);
  if (!fund.Gefunden)
    return;
  e.Handled = true;
  Oeffne(fund.Menue, *fund.Element, PlacementMode::Bottom, 0, 0);
}

// ---- Langes Halten ----

const Typ& ContextMenuService::Halten::KlassenTyp() {
  static const Typ typ("ContextMenuService.Halten", &VelmorObject::KlassenTyp());
  return typ;
}

// Starts a hold for a pointer other than the mouse. If one is already running, a second pointer
// ends it and starts none, while a new press of the same pointer begins afresh.
void ContextMenuService::Halten::Beginne(VelmorObject& wurzelObjekt, PointerEventArgs& e) {
  if (e.ZeigerArt == ZeigerArt::Maus || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  auto& wurzel = static_cast<Fensterwurzel&>(wurzelObjekt);
  Ref<VelmorObject> vorhanden = wurzel.GetValue(HaltenProperty());
  auto* h = vorhanden ? static_cast<Halten*>(vorhanden.get()) : nullptr;
  if (h) {
    // Clears a mark left by an earlier hold whose release never arrived; otherwise the release of
    // this new press would be swallowed.
    if (h->zeiger_ == e.ZeigerId)
      h->geoeffnet_ = false;
    if (h->aktiv_) {
      const bool anderer = h->zeiger_ != e.ZeigerId;
      h->Beende();
      if (anderer)
        return;
    }
  }
  const Fund fund = ContextMenuService::Finde(ErstesElement(AlsVisual(e.Source)));
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&wurzel);
  if (!fund.Gefunden || !eingabe)
    return;
  Ref<Halten> neu;
  // The object is created once per root and then reused, with all fields of the hold set anew
  // below.
  if (!h) {
    neu = Neu<Halten>();
    wurzel.SetValue(HaltenProperty(), Ref<VelmorObject>(neu));
    h = neu.get();
  } else {
    neu = std::static_pointer_cast<Halten>(vorhanden);
  }
  h->eingabe_ = eingabe;
  h->element_ = fund.Element;
  h->menue_ = fund.Menue;
  h->zeiger_ = e.ZeigerId;
  h->position_ = e.Position;
  h->zeit_ = e.Zeit;
  // The capture owner is noted only at the first tick, so a capture taken while the press is still
  // being handled counts as the starting state.
  h->fangBesitzer_.reset();
  h->fangNotiert_ = false;
  h->aktiv_ = true;
  eingabe->MeldeAnimation(neu);
}

void ContextMenuService::Halten::Bewegt(VelmorObject& wurzel, PointerEventArgs& e) {
  const Ref<VelmorObject> o = wurzel.GetValue(HaltenProperty());
  if (!o)
    return;
  auto& h = static_cast<Halten&>(*o);
  if (!h.aktiv_ || h.zeiger_ != e.ZeigerId)
    return;
  // Measured from the point of the press, so slow drifting adds up. The squares save the root: 3
  // across and 4 down give 25, a distance of 5. Exactly kHalteweg still counts as holding.
  const double dx = e.Position.X - h.position_.X, dy = e.Position.Y - h.position_.Y;
  if (dx * dx + dy * dy > kHalteweg * kHalteweg)
    h.Beende();
}

void ContextMenuService::Halten::Losgelassen(VelmorObject& wurzel, PointerEventArgs& e) {
  const Ref<VelmorObject> o = wurzel.GetValue(HaltenProperty());
  if (!o)
    return;
  auto& h = static_cast<Halten&>(*o);
  if (h.zeiger_ != e.ZeigerId)
    return;
  // The release that follows a hold which opened a menu is marked as handled, so it does not also
  // count as a tap.
  if (h.geoeffnet_) {
    h.geoeffnet_ = false;
    e.Handled = true;
  }
  h.Beende();
}

// Returns true as long as further ticks are wanted. The exits therefore call Vergiss and return
// false instead of signing off through Beende.
bool ContextMenuService::Halten::Takt(std::int64_t zeit) {
  if (!aktiv_)
    return false;
  if (!eingabe_ || !eingabe_->ZeigerUeber(zeiger_)) {
    Vergiss();
    return false;
  }
  UIElement* fang = eingabe_->Fang(zeiger_);
  if (!fangNotiert_) {
    fangNotiert_ = true;
    // A later change of the capture owner, for instance when a scrolling area takes over the
    // pointer, ends the hold.
    fangBesitzer_ = fang ? std::static_pointer_cast<UIElement>(fang->shared_from_this()) : nullptr;
  } else if (fangBesitzer_.lock().get() != fang) {
    Vergiss();
    return false;
  }
  // zeit must come from the same clock as the time of the press event. The menu opens as soon as
  // the difference reaches kHaltezeit.
  if (zeit - zeit_ < kHaltezeit)
    return true;
  return Oeffnen();
}

namespace {

// True if the element still belongs to this input manager and neither it nor a visual parent is
// hidden.
bool ImFenster(const UIElement& element, const EingabeVerwaltung* eingabe) {
  if (EingabeVerwaltung::Von(&element) != eingabe)
    return false;
  Ref<Visual> v = std::static_pointer_cast<Visual>(const_cast<UIElement&>(element).shared_from_this());
  for (std::int32_t i = 0; v && i <= 1024; ++i) {
    if (v->Visibility() != Visibility::Visible)
      return false;
    v = v->VisualParent();
  }
  return true;
}

}  // namespace

// Copies the fields first, because Vergiss empties them, and keeps itself alive, because the
// handlers run below could replace the object on the root.
bool ContextMenuService::Halten::Oeffnen() {
  const Ref<VelmorObject> halten = shared_from_this();
  const Ref<UIElement> element = element_.lock();
  const Ref<VelmorObject> menue = menue_;
  const graphics::Point punkt = position_;
  const std::uint32_t zeiger = zeiger_;
  EingabeVerwaltung* eingabe = eingabe_;
  Vergiss();
  if (!element || !menue || !ImFenster(*element, eingabe))
    return false;
  // Searched again, since the menu may have been exchanged or the element disabled during the
  // hold; only the menu found at the press opens.
  const Fund jetzt = ContextMenuService::Finde(element.get());
  if (jetzt.Menue != menue)
    return false;
  if (eingabe->Fang(zeiger) == element.get())
    eingabe->GibFrei(element.get(), zeiger);
  // Giving up the capture can run handlers that start a new hold in this same object. That one
  // then keeps the ticks, and the old one opens nothing.
  if (aktiv_)
    return true;
  // The same handlers may have hidden or removed the element, hence the second check.
  if (!ImFenster(*element, eingabe))
    return false;
  // Set before opening and together with the pointer, which a hold begun and ended in between may
  // have changed; Losgelassen compares both.
  geoeffnet_ = true;
  zeiger_ = zeiger;
  Oeffne(menue, *element, PlacementMode::Absolute, punkt.X, punkt.Y);
  return false;
}

// Ends the hold from outside a tick, so it has to sign off from the ticks itself. A null eingabe_
// means that the hold has already been forgotten.
void ContextMenuService::Halten::Beende() {
  if (eingabe_)
    eingabe_->EntferneTaktTeilnehmer(this);
  Vergiss();
}

// Leaves geoeffnet_ and zeiger_ alone, because the release after an opened menu still needs them.
void ContextMenuService::Halten::Vergiss() {
  eingabe_ = nullptr;
  element_.reset();
  menue_ = nullptr;
  fangBesitzer_.reset();
  aktiv_ = false;
  fangNotiert_ = false;
}

}  // namespace velmor::ui
