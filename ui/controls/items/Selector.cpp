/*
 * Turns a write to the selected index, the selected item or a container's flag into an operation
 * on one selection model, then writes the result back to all three. The model reports through the
 * subscription made in the constructor, which runs Uebernimm and then raises the event. While
 * uebernimmt_ is set, the property callbacks return at once, which breaks the circle. Changes of
 * the items first adjust the model and then call Uebernimm directly, so the index view follows
 * even if the same items stay selected.
 */
#include "ui/controls/items/Selector.h"

#include <unordered_set>

#include "ui/controls/items/Fehlerregel.h"
#include "ui/core/EventManager.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

namespace {

// Sets a flag for the length of a scope and restores the earlier value, also when an exception
// leaves the scope. Restoring the old value instead of false lets scopes nest: the flag stays set
// until the outermost one ends.
struct Marke {
  bool& m;
  bool alt;
  explicit Marke(bool& marke) : m(marke), alt(std::exchange(marke, true)) {}
  ~Marke() { m = alt; }
};

}  // namespace

// ---- Argumente -----------------------------------------------------------------------------------

const SelectionChangedEventArgs::Liste& SelectionChangedEventArgs::Leer() {
  static const Liste leer = std::make_shared<const Objektliste>();
  return leer;
}

SelectionChangedEventArgs::SelectionChangedEventArgs(const ::velmor::ui::RoutedEvent<>* routedEvent,
                                                     Liste addedItems, Liste removedItems)
    : RoutedEventArgs(routedEvent), hinzu_(std::move(addedItems)), weg_(std::move(removedItems)) {
  // The accessors dereference their lists untested, so null is refused here; a caller with nothing
  // to report passes an empty list.
  if (!hinzu_)
    throw base::ArgumentNullFehler("addedItems");
  if (!weg_)
    throw base::ArgumentNullFehler("removedItems");
  // Both start at the shared empty list, so they can be read even if nobody sets them.
  vorher_ = jetzt_ = Leer();
}

// ---- Selector ------------------------------------------------------------------------------------

const Typ& Selector::KlassenTyp() {
  static const Typ typ("Selector", &ItemsControl::KlassenTyp(), &Selector::Einrichten);
  return typ;
}

void Selector::Einrichten() {
  const Typ* t = &KlassenTyp();
  SelectionChangedEvent =
      EventManager::Register<SelectionChangedEventArgs>("SelectionChanged", RoutingStrategy::Bubble, t);
  // -1 stands for no selection and is the lowest value accepted. The upper end isn't validated;
  // IndexGesetzt treats an index past the last element as a request to clear.
  SelectedIndexProperty = VelmorProperty<>::Register<Selector, std::int32_t>(
      "SelectedIndex",
      PropertyMetadata<std::int32_t>{
          .DefaultValue = -1,
          .Changed = [](VelmorObject& o, const std::int32_t&,
                        const std::int32_t& neu) { static_cast<Selector&>(o).IndexGesetzt(neu); },
          .Validate = [](const std::int32_t& w) { return w >= -1; }});
  SelectedItemProperty = VelmorProperty<>::Register<Selector, ObjektRef>(
      "SelectedItem",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef&, const ObjektRef& neu) {
        static_cast<Selector&>(o).ElementGesetzt(neu);
      }});
  IsSelectedProperty = VelmorProperty<>::RegisterAttached<Selector, bool>(
      "IsSelected", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        ContainerGeaendert(o, neu);
      }});
}

// The model reads count and elements through these callbacks, so its indices are display indices.
// abo_ is declared after modell_ and is therefore destroyed before it.
Selector::Selector()
    : modell_([this] { return AnzeigeAnzahl(); }, [this](std::int32_t i) { return LiesElement(i); }),
      abo_(modell_.Geaendert().Abonniere(
          [this](const Objektliste& hinzu, const Objektliste& weg) { AuswahlGeaendert(hinzu, weg); })) {}

Selector::Peerbauer& Selector::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Ref<AutomationPeer> Selector::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : ItemsControl::OnCreateAutomationPeer();
}

bool Selector::GetIsSelected(const UIElement* container) {
  if (!container)
    throw base::ArgumentNullFehler("container");
  // The property pointers are null until Einrichten has run, and this static method may be called
  // before any Selector exists.
  KlassenTyp().StelleInitialisiert();
  return container->GetValue(IsSelectedProperty);
}

void Selector::SetIsSelected(UIElement* container, bool wert) {
  if (!container)
    throw base::ArgumentNullFehler("container");
  KlassenTyp().StelleInitialisiert();
  container->SetValue(IsSelectedProperty, wert);
}

void Selector::WaehleNur(const UIElement* container) {
  const std::int32_t index = Generator().IndexFromContainer(container);
  if (index < 0)
    throw base::UngueltigeOperationFehler(kKeinContainer);
  modell_.Waehle(LiesElement(index), index);
}

bool Selector::NochDa(const ObjektRef& element) {
  return IndexInAnzeige(element) >= 0;
}

void Selector::Markiere(UIElement& container, bool wert) {
  if (container.GetValue(IsSelectedProperty) == wert)
    return;
  Marke marke(uebernimmt_);
  container.SetValue(IsSelectedProperty, wert);
}

// Brings the views into line with the model: item and index first, then the flag of each container
// in the host panel.
void Selector::Uebernimm() {
  modell_.Pruefe();
  modell_.Verdichte();
  const auto& gewaehlt = modell_.Gewaehlte();
  const ObjektRef erstes = gewaehlt.empty() ? nullptr : gewaehlt.front();
  std::int32_t index = -1;
  if (erstes) {
    // The index chosen last is preferred because equal elements can occur twice: with A, B, A and
    // index 2 chosen, a search by value could land on 0. It counts only if it is still in range
    // and still shows the same element.
    const std::int32_t z = modell_.ZuletztGewaehlt();
    if (z >= 0 && z < AnzeigeAnzahl() && GleicheObjekte(LiesElement(z), erstes))
      index = z;
    else
      index = IndexInAnzeige(erstes);
  }
  {
    // Item and index are written as a pair under the flag. Without it, the callback of the first
    // write would be taken for a new choice before the second one is made.
    Marke marke(uebernimmt_);
    SetValue(SelectedItemProperty, erstes);
    SetValue(SelectedIndexProperty, index);
  }
  if (const Ref<Panel> host = Host()) {
    host->JedesElement([&](UIElement& kind) {
      // The panel may hold children that stand for no element; only those tied to an element, or
      // serving as their own container, get a flag.
      if (kind.HasLocalValue(ElementDesContainersProperty) || kind.GetValue(EigenerContainerProperty))
        Markiere(kind, modell_.IstGewaehlt(ElementDesContainers(kind)));
    });
  }
}

void Selector::AuswahlGeaendert(const Objektliste& hinzu, const Objektliste& weg) {
  // Must come before the event, so that handlers already read the new index and item.
  Uebernimm();
  SelectionChangedEventArgs e(SelectionChangedEvent, std::make_shared<const Objektliste>(hinzu),
                              std::make_shared<const Objektliste>(weg));
  // The overridable method gets the same arguments object as the routed event and runs first, so
  // lists it sets there reach the handlers.
  NachFehlerregel([&] { OnSelectionChanged(e); });
  RaiseEvent(&e);
}

void Selector::LeereOderSchreibe() {
  // An empty model has no change to report when cleared, so the views are written back directly.
  // With 5 elements and nothing selected, setting the index to 99 thus ends at -1 instead of
  // keeping 99.
  if (modell_.Zahl() == 0)
    Uebernimm();
  else
    modell_.Leere();
}

void Selector::IndexGesetzt(std::int32_t index) {
  if (uebernimmt_)
    return;
  if (index >= 0 && index < AnzeigeAnzahl())
    modell_.Waehle(LiesElement(index), index);
  else
    LeereOderSchreibe();
}

void Selector::ElementGesetzt(const ObjektRef& element) {
  if (uebernimmt_)
    return;
  // A null element and one that isn't in the display both give -1 and clear the selection.
  const std::int32_t index = element ? IndexInAnzeige(element) : -1;
  if (index < 0)
    LeereOderSchreibe();
  else
    modell_.Waehle(element, index);
}

void Selector::ContainerGeaendert(VelmorObject& o, bool wert) {
  // The property is attached and can be set on any object, so the write counts only for a
  // UIElement whose owning control is a Selector.
  if (!o.TypVon().IstEin(UIElement::KlassenTyp()))
    return;
  auto& container = static_cast<UIElement&>(o);
  Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&container);
  if (!besitzer || !besitzer->TypVon().IstEin(KlassenTyp()))
    return;
  auto& s = static_cast<Selector&>(*besitzer);
  if (s.uebernimmt_)
    return;
  // A container not yet tied to an element has nothing to select; PrepareContainerForItemOverride
  // sets its flag later from the model.
  if (!container.HasLocalValue(ElementDesContainersProperty) && !container.GetValue(EigenerContainerProperty))
    return;
  const ObjektRef element = s.Generator().ItemFromContainer(&container);
  if (wert)
    s.modell_.Fuege(element);
  else
    s.modell_.Entferne(element);
}

void Selector::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  ItemsControl::PrepareContainerForItemOverride(container, element);
  Markiere(container, modell_.IstGewaehlt(element));
}

void Selector::ClearContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  ItemsControl::ClearContainerForItemOverride(container, element);
  // Markiere clears the flag silently: giving up a container says nothing about its element, which
  // stays selected in the model.
  Markiere(container, false);
}

void Selector::OnItemsChanged(const NotifyCollectionChangedEventArgs& a) {
  // The positions in the message can be applied only if the display is the Items collection
  // itself; otherwise the whole selection is checked again.
  const bool schritt = ItemCollection::Passt(a) && &Anzeige() == static_cast<IList*>(&Items());
  if (!schritt) {
    BereinigeAlles();
  } else {
    const auto nochDa = [this](const ObjektRef& e) { return NochDa(e); };
    const auto ersatz = [this] { return ErsatzStelle(); };
    switch (a.Action) {
      case NotifyCollectionChangedAction::Add:
        modell_.Verschiebe(a.NewStartingIndex, static_cast<std::int32_t>(a.NewItems->size()));
        break;
      case NotifyCollectionChangedAction::Remove:
        // Positions move first, then vanished elements are dropped. nochDa is still asked for each
        // removed element, since an equal one may remain elsewhere.
        modell_.Verschiebe(a.OldStartingIndex, -static_cast<std::int32_t>(a.OldItems->size()));
        modell_.Bereinige(&*a.OldItems, nochDa, ersatz);
        break;
      case NotifyCollectionChangedAction::Replace:
        modell_.Bereinige(&*a.OldItems, nochDa, ersatz);
        break;
      case NotifyCollectionChangedAction::Move:
        modell_.Bewege(a.OldStartingIndex, a.NewStartingIndex);
        break;
      case NotifyCollectionChangedAction::Reset:
        break;
    }
  }
  Uebernimm();
}

void Selector::BereinigeAlles() {
  const std::int32_t n = AnzeigeAnzahl();
  const auto ersatz = [this] { return ErsatzStelle(); };
  if (n == 0) {
    modell_.Bereinige([](const ObjektRef&) { return false; }, ersatz);
  } else if (modell_.Zahl() <= kEinzelnPruefen) {
    // With 3 selected among 10000 elements, three searches are cheaper than reading all 10000 into
    // a set. Above the limit, the set needs one pass and then answers each question by lookup.
    modell_.Bereinige([this](const ObjektRef& e) { return NochDa(e); }, ersatz);
  } else {
    Auswahlmodell::Menge da;
    da.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
      da.insert(LiesElement(i));
    modell_.Bereinige([&da](const ObjektRef& e) { return da.contains(e); }, ersatz);
  }
}

}  // namespace velmor::ui
