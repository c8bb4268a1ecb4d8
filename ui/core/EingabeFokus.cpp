// Der Fokus der Eingabeverwaltung: Anfragen, der Wechsel mit seinem Zähler (ein LostFocus-Handler,
// der selbst den Fokus bewegt, löst den laufenden Wechsel ab), die Tab-Reihenfolge und die
// Pfeiltasten in Behältern.

#include <algorithm>

#include "base/Fehler.h"
#include "ui/core/EingabeIntern.h"
#include "ui/core/Fokus.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

using namespace eingabe_detail;

// Null, a disabled element or one hidden anywhere up to wurzel_ yields false, and so does an
// element hanging in another tree, because IstSichtbarImBaum has to arrive at wurzel_.
bool EingabeVerwaltung::KannFokus(const UIElement* element) const {
  return element && element->GetValue(UIElement::FocusableProperty) && element->IsEnabled() &&
         IstSichtbarImBaum(element);
}

// Climbs from start, which is itself a candidate, to the nearest element that can take the focus,
// and yields nullptr if there is none. The result is a bare pointer, so a caller that runs
// handlers before using it has to hold it first.
UIElement* EingabeVerwaltung::FokusZiel(Visual* start) const {
  Ref<Visual> halt;
  Visual* v = start;
  for (std::int32_t n = 0; v && n < Visual::kMaxTiefe; ++n) {
    if (IstElement(v) && KannFokus(static_cast<UIElement*>(v)))
      return static_cast<UIElement*>(v);
    // halt keeps the parent alive while v points at it without owning it.
    halt = v->VisualParent();
    v = halt.get();
  }
  return nullptr;
}

// nullptr is allowed and clears the focus. The result is true only if the focus rests on exactly
// this element once all handlers have run.
bool EingabeVerwaltung::Fokussiere(UIElement* element) {
  PruefeThread();
  if (element && !KannFokus(element))
    return false;
  // Counted here although WechsleFokus counts too, because that method returns early when the
  // target already equals fokus_. While LostFocus runs, fokus_ is null, so a handler calling
  // Fokussiere(nullptr) would take that early exit; this step still makes the outer change notice
  // it and give up.
  ++fokusZaehler_;
  SignalArgs::Abschnitt abschnitt;
  Fehler f;
  const bool ergebnis = WechsleFokus(element, f);
  f.WirfWennNoetig();
  return ergebnis;
}

// Does nothing unless element holds the focus at this moment, so a late call cannot take it from
// another element. ersatz is only where the search starts: the focus lands on it or on its nearest
// ancestor that can take it, otherwise nowhere.
void EingabeVerwaltung::GibFokusAb(UIElement* element, Visual* ersatz) {
  PruefeThread();
  if (!element || fokus_.get() != element)
    return;
  SignalArgs::Abschnitt abschnitt;
  Fehler f;
  WechsleFokus(ersatz ? FokusZiel(ersatz) : nullptr, f);
  f.WirfWennNoetig();
}

bool EingabeVerwaltung::WechsleFokus(UIElement* ziel, Fehler& f) {
  if (ziel == fokus_.get())
    return true;
  // Remembers the number of this change. If fokusZaehler_ differs after LostFocus, a handler has
  // started a newer change, whose result must not be overwritten.
  const std::uint32_t stand = ++fokusZaehler_;
  Ref<UIElement> halt = Halt(ziel);
  // fokus_ is empty from here until the new target is set, so LostFocus handlers see no focused
  // element.
  Ref<UIElement> alt = std::exchange(fokus_, nullptr);
  if (alt) {
    alt->HatFokus = false;
    // Der Zustand „fokussiert“ der Barrierefreiheit folgt, auch wenn kein Bild neu gemalt wird.
    AutomationBeobachtung::Geaendert(alt.get());
    Sicher(f, [&] { alt->SetValue(UIElement::IsFocusedPropertyKey, false); });
    LoeseFokusEreignis(*alt, UIElement::LostFocusEvent, lostFocusArgs_, f);
    if (fokusZaehler_ != stand)
      return fokus_.get() == ziel;
  }
  // Searched again, because a LostFocus handler may have disabled, hidden or removed the target.
  // The focus then goes to an ancestor or nowhere, and the comparison at the end returns false.
  UIElement* neu = ziel ? FokusZiel(ziel) : nullptr;
  fokus_ = Halt(neu);
  // Reset before GotFocus, so that the new element can announce its own text input from its
  // handler; doing it later would wipe that announcement out.
  Sicher(f, [&] { SetzeTexteingabe(TexteingabeZustand{}); });
  if (neu) {
    // A separate hold, since the handlers called below may move fokus_ on while this element is
    // still being notified.
    Ref<UIElement> neuHalt = fokus_;
    neuHalt->HatFokus = true;
    AutomationBeobachtung::Geaendert(neuHalt.get());
    Sicher(f, [&] { neuHalt->SetValue(UIElement::IsFocusedPropertyKey, true); });
    Sicher(f, [&] { FocusManager::Merke(neuHalt.get()); });
    LoeseFokusEreignis(*neuHalt, UIElement::GotFocusEvent, gotFocusArgs_, f);
  }
  return fokus_.get() == ziel;
}

void EingabeVerwaltung::LoeseFokusEreignis(UIElement& ziel, const RoutedEvent<RoutedEventArgs>* ereignis,
                                           std::unique_ptr<RoutedEventArgs>& zwischen, Fehler& f) {
  std::unique_ptr<RoutedEventArgs> frisch;
  // Nimm hands out the cached argument only while its Source is null. If a handler moves the focus
  // and the same event is raised inside itself, the inner one works on frisch and leaves the outer
  // argument alone.
  RoutedEventArgs* a = &Nimm(zwischen, frisch, ereignis);
  a->SetzeEreignis(ereignis);
  a->Source = nullptr;
  a->Handled = false;
  Sicher(f, [&] { ziel.RaiseEvent(a); });
  a->Source = nullptr;
}

// ---- Tab-Reihenfolge und Pfeiltasten -------------------------------------------------------------

template <class Nehmen>
void EingabeVerwaltung::SammleIn(Visual& start, bool mitStart, Nehmen&& nehmen) {
  // tabStopps_ and stapel_ are members that are reused to save allocations. nehmen must therefore
  // not start another collection, and the bare pointers gathered are meant to be used before
  // handlers run.
  tabStopps_.clear();
  stapel_.clear();
  stapel_.push_back(&start);
  for (std::int32_t gezogen = 0; !stapel_.empty() && gezogen < kMaxKnoten; ++gezogen) {
    Visual* v = stapel_.back();
    stapel_.pop_back();
    // Skipping here also drops the whole subtree, since its children are never pushed. The same
    // holds for a disabled element below.
    if (v->Visibility() != Visibility::Visible)
      continue;
    if (IstElement(v)) {
      auto& e = static_cast<UIElement&>(*v);
      if (!e.IsEnabled())
        continue;
      // With mitStart false the container itself is left out, but its children are still visited.
      if (mitStart || v != &start)
        nehmen(e);
    }
    // Die Kinder hängen am Baum, der während der Sammlung keinen Rückruf ruft.
    for (std::int32_t i = v->KinderAnzahl(); i-- > 0;)
      stapel_.push_back(v->GetVisualChild(i).get());
  }
  stapel_.clear();
}

const std::vector<EingabeVerwaltung::TabStopp>& EingabeVerwaltung::SammleTabStopps() {
  SammleIn(*wurzel_, true, [this](UIElement& e) {
    if (e.GetValue(UIElement::FocusableProperty) && e.GetValue(UIElement::IsTabStopProperty))
      tabStopps_.push_back(TabStopp{&e, e.GetValue(UIElement::TabIndexProperty),
                                    static_cast<std::int32_t>(tabStopps_.size())});
  });
  // std::sort is not stable, so Reihenfolge, the position in the tree, decides between equal
  // indices. Elements with TabIndex 2, 1, 2 come out as second, first, third.
  std::sort(tabStopps_.begin(), tabStopps_.end(), [](const TabStopp& a, const TabStopp& b) {
    return a.TabIndex != b.TabIndex ? a.TabIndex < b.TabIndex : a.Reihenfolge < b.Reihenfolge;
  });
  return tabStopps_;
}

bool EingabeVerwaltung::BewegeFokus(bool rueckwaerts, bool umlauf) {
  PruefeThread();
  tastaturFokus_ = true;
  SammleTabStopps();
  const auto anzahl = static_cast<std::int32_t>(tabStopps_.size());
  if (anzahl == 0)
    return false;
  // Stays -1 if the focus is empty or rests on something that is no tab stop; then forward begins
  // with the first stop and backward with the last.
  std::int32_t i = -1;
  for (std::int32_t k = 0; k < anzahl; ++k)
    if (tabStopps_[static_cast<std::size_t>(k)].Element == fokus_.get())
      i = k;
  const bool amEnde = i >= 0 && (rueckwaerts ? i == 0 : i == anzahl - 1);
  if (!umlauf && amEnde) {
    tabStopps_.clear();
    return false;
  }
  // Adding anzahl keeps the left side of % from going negative. With 4 stops, backward from 0
  // gives (0 - 1 + 4) % 4 = 3, and forward from 3 gives (3 + 1 + 4) % 4 = 0.
  const std::int32_t j =
      i < 0 ? (rueckwaerts ? anzahl - 1 : 0) : (i + (rueckwaerts ? -1 : 1) + anzahl) % anzahl;
  Ref<UIElement> ziel = Halt(tabStopps_[static_cast<std::size_t>(j)].Element);
  // Emptied before the handlers run, because one of them may collect again into the same list;
  // ziel already holds the element.
  tabStopps_.clear();
  return Fokussiere(ziel.get());
}

bool EingabeVerwaltung::BewegeFokusRichtung(bool vorwaerts) {
  PruefeThread();
  if (!fokus_)
    return false;
  const auto* eigenschaft = KeyboardNavigation::DirectionalNavigationProperty();
  Ref<Visual> v = fokus_->VisualParent();
  KeyboardNavigationMode modus = KeyboardNavigationMode::None;
  for (std::int32_t n = 0; v && n < Visual::kMaxTiefe; ++n) {
    // The nearest ancestor whose mode is not None decides; containers further out are not asked.
    if (IstElement(v.get()) && (modus = v->GetValue(eigenschaft)) != KeyboardNavigationMode::None)
      break;
    v = v->VisualParent();
  }
  if (!v || modus == KeyboardNavigationMode::None)
    return false;
  // Unlike Tab, arrow keys follow plain tree order: IsTabStop is not asked, and TabIndex is
  // entered as 0.
  SammleIn(*v, false, [this](UIElement& e) {
    if (e.GetValue(UIElement::FocusableProperty))
      tabStopps_.push_back(TabStopp{&e, 0, static_cast<std::int32_t>(tabStopps_.size())});
  });
  const auto anzahl = static_cast<std::int32_t>(tabStopps_.size());
  std::int32_t i = -1;
  for (std::int32_t k = 0; k < anzahl; ++k)
    if (tabStopps_[static_cast<std::size_t>(k)].Element == fokus_.get())
      i = k;
  if (i < 0) {
    tabStopps_.clear();
    return false;
  }
  std::int32_t j = i + (vorwaerts ? 1 : -1);
  if (j < 0 || j >= anzahl) {
    // Past either end, Cycle wraps around, Continue hands over to the tab order of the whole tree,
    // and any other mode leaves the focus where it is.
    if (modus == KeyboardNavigationMode::Cycle) {
      j = (j + anzahl) % anzahl;
    } else {
      tabStopps_.clear();
      return modus == KeyboardNavigationMode::Continue && BewegeFokus(!vorwaerts, true);
    }
  }
  Ref<UIElement> ziel = Halt(tabStopps_[static_cast<std::size_t>(j)].Element);
  tabStopps_.clear();
  // Cycle with a single element arrives back at itself: (1 + 1) % 1 = 0. Returning false leaves
  // the key unhandled.
  if (ziel == fokus_)
    return false;
  const bool vorher = tastaturFokus_;
  // Set before the change, so that focus handlers already see a keyboard move, and put back if the
  // focus did not reach the target.
  tastaturFokus_ = true;
  const bool bewegt = Fokussiere(ziel.get());
  if (!bewegt)
    tastaturFokus_ = vorher;
  return bewegt;
}

}  // namespace velmor::ui
