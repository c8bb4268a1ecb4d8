/*
 * Remembers the last focused element per focus scope and finds the first focusable element of a
 * subtree. Merke stores an element in the nearest scope above it, FokusZurueck reads that entry
 * and focuses it, and Vergiss removes entries that lead into a removed subtree. Upward walks
 * follow the route parents under a depth cap.
 */
#include "ui/core/Fokus.h"

#include <array>

#include "base/Fehler.h"
#include "ui/core/EingabeIntern.h"

namespace velmor::ui {

using namespace eingabe_detail;

namespace {

// Null until the type initialisers below have run, which is why the accessors call
// StelleInitialisiert before returning them.
const VelmorProperty<bool>* isFocusScope = nullptr;
const VelmorProperty<Ref<VelmorObject>>* focusedElement = nullptr;
const VelmorProperty<KeyboardNavigationMode>* directionalNavigation = nullptr;

void FokusEinrichten() {
  isFocusScope = VelmorProperty<>::RegisterAttached<FocusManager, bool>("IsFocusScope");
  focusedElement = VelmorProperty<>::RegisterAttached<FocusManager, Ref<VelmorObject>>("FocusedElement");
}

void NavigationEinrichten() {
  directionalNavigation = VelmorProperty<>::RegisterAttached<KeyboardNavigation, KeyboardNavigationMode>(
      "DirectionalNavigation",
      PropertyMetadata<KeyboardNavigationMode>{
          .DefaultValue = KeyboardNavigationMode::None,
          .Validate = [](const KeyboardNavigationMode& m) { return static_cast<std::uint8_t>(m) < 6; }});
}

// Die Routeneltern aufwärts, höchstens 1024 Schritte.
Ref<VelmorObject> Routeneltern(const VelmorObject& o) {
  if (!o.TypVon().IstEin(Visual::KlassenTyp()))
    return nullptr;
  return static_cast<const Visual&>(o).RoutenEltern();
}

// The start counts as its own ancestor. halt owns the node being looked at, since the raw pointer
// alone would not keep a parent alive.
bool UeberRoute(const VelmorObject* o, const VelmorObject* vorfahr) {
  Ref<VelmorObject> halt;
  for (std::int32_t n = 0; o && n <= Visual::kMaxTiefe; ++n) {
    if (o == vorfahr)
      return true;
    halt = Routeneltern(*o);
    o = halt.get();
  }
  return false;
}

}  // namespace

std::string_view MitgliedsName(KeyboardNavigationMode w) noexcept {
  static constexpr std::array<std::string_view, 6> namen = {"Continue", "Once",      "Cycle",
                                                            "None",     "Contained", "Local"};
  const auto i = static_cast<std::size_t>(w);
  return i < namen.size() ? namen[i] : std::string_view();
}

const Typ& FocusManager::KlassenTyp() {
  static const Typ typ("FocusManager", &VelmorObject::KlassenTyp(), &FokusEinrichten);
  return typ;
}
const VelmorProperty<bool>* FocusManager::IsFocusScopeProperty() {
  KlassenTyp().StelleInitialisiert();
  return isFocusScope;
}
const VelmorProperty<Ref<VelmorObject>>* FocusManager::FocusedElementProperty() {
  KlassenTyp().StelleInitialisiert();
  return focusedElement;
}

void FocusManager::SetIsFocusScope(UIElement* element, bool wert) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  element->SetValue(IsFocusScopeProperty(), wert);
}

bool FocusManager::GetIsFocusScope(const UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return element->GetValue(IsFocusScopeProperty());
}

// The search begins at the parent, so a scope asking for itself gets the next outer one. Without
// any marked scope the topmost UIElement above serves, and without one of those the element
// itself.
UIElement* FocusManager::GetFocusScope(UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  UIElement* oberstes = nullptr;
  Ref<VelmorObject> o = Routeneltern(*element);
  for (std::int32_t n = 0; o && n < Visual::kMaxTiefe; ++n) {
    if (o->TypVon().IstEin(UIElement::KlassenTyp())) {
      auto* e = static_cast<UIElement*>(o.get());
      if (e->GetValue(IsFocusScopeProperty()))
        return e;
      oberstes = e;
    }
    o = Routeneltern(*o);
  }
  return oberstes ? oberstes : element;
}

bool FocusManager::FokusZurueck(UIElement* bereich) {
  if (!bereich)
    throw base::ArgumentNullFehler("bereich");
  UIElement* scope = GetFocusScope(bereich);
  const Ref<VelmorObject> zuletzt = scope->GetValue(FocusedElementProperty());
  // False means nothing usable was remembered, or only the area being left; otherwise Focus
  // decides the result.
  if (!zuletzt || zuletzt.get() == bereich || !zuletzt->TypVon().IstEin(UIElement::KlassenTyp()))
    return false;
  return static_cast<UIElement&>(*zuletzt).Focus();
}

void FocusManager::Merke(UIElement* element) {
  if (!element || element->GetValue(IsFocusScopeProperty()))
    return;
  UIElement* scope = GetFocusScope(element);
  // An element without a parent is its own scope. Storing it there would make it hold a strong
  // reference to itself.
  if (scope != element)
    scope->SetValue(FocusedElementProperty(), Ref<VelmorObject>(Halt(element)));
}

// Checks each UIElement from start upwards, not only marked scopes, because Merke may also have
// used an unmarked topmost element. An entry left behind would keep the removed element alive and
// let FokusZurueck focus it.
void FocusManager::Vergiss(Visual* entfernt, Visual* start) {
  if (!entfernt || !start)
    return;
  const auto* eigenschaft = FocusedElementProperty();
  Ref<VelmorObject> o = start->shared_from_this();
  for (std::int32_t n = 0; o && n < Visual::kMaxTiefe; ++n) {
    if (o->TypVon().IstEin(UIElement::KlassenTyp()))
      if (const Ref<VelmorObject> f = o->GetValue(eigenschaft); f && UeberRoute(f.get(), entfernt))
        o->ClearValue(eigenschaft);
    o = Routeneltern(*o);
  }
}

const Typ& KeyboardNavigation::KlassenTyp() {
  static const Typ typ("KeyboardNavigation", &VelmorObject::KlassenTyp(), &NavigationEinrichten);
  return typ;
}
const VelmorProperty<KeyboardNavigationMode>* KeyboardNavigation::DirectionalNavigationProperty() {
  KlassenTyp().StelleInitialisiert();
  return directionalNavigation;
}
void KeyboardNavigation::SetDirectionalNavigation(UIElement* element, KeyboardNavigationMode modus) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  element->SetValue(DirectionalNavigationProperty(), modus);
}
KeyboardNavigationMode KeyboardNavigation::GetDirectionalNavigation(const UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return element->GetValue(DirectionalNavigationProperty());
}

// The budget is shared by the whole recursion and counts visited nodes, hidden ones included: with
// 3, the fourth node ends the search. A hidden node closes off its subtree, while a disabled or
// unfocusable one is merely skipped and its children are still tried.
UIElement* FokusHilfe::Suche(Visual* visual, std::int32_t& budget) {
  if (!visual)
    return nullptr;
  if (budget-- <= 0)
    return nullptr;
  if (visual->Visibility() != Visibility::Visible)
    return nullptr;
  if (IstElement(visual)) {
    auto* e = static_cast<UIElement*>(visual);
    if (e->GetValue(UIElement::FocusableProperty) && e->IsEnabled())
      return e;
  }
  Visual::Standgriff griff(*visual);
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
    if (UIElement* t = Suche(griff.Kind(i), budget))
      return t;
  return nullptr;
}

}  // namespace velmor::ui
