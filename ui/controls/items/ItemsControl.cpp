/*
 * Keeps the children of a host panel in step with a list of items, one container per item. The
 * control template calls ElementPanel, which builds the host through ErzeugeHost; from then on
 * ElementeGeaendert receives the changes of items_ and either passes them to a virtualizing host
 * or applies them to the children of an ordinary panel. For an ordinary panel the position of a
 * child is the index of its item, and the generator lookups rely on this. Any change that cannot
 * be applied step by step ends in FuelleAlle, which rebuilds the children up to Deckel. Container
 * and Raeume form the pair that binds an item to a container and releases it again.
 */
#include "ui/controls/items/ItemsControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/controls/items/Fehlerregel.h"
#include "ui/controls/items/VirtualizingPanel.h"
#include "ui/controls/items/VirtualizingStackPanel.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

template class VelmorProperty<ItemsControlBezug>;
template class Wertspeicher<ItemsControlBezug>;

// The value holds its control weakly, so the text is empty once that control is gone.
std::string Wertart<ItemsControlBezug>::Text(const ItemsControlBezug& w) {
  Ref<ItemsControl> c = w.lock();
  return c ? c->ToString() : std::string();
}

namespace {

// Rebuilds the containers instead of just measuring them, because template and style are handed
// over only in PrepareContainerForItemOverride. The cast requires o to be an ItemsControl.
void Neumessen(VelmorObject& o) {
  static_cast<ItemsControl&>(o).AlleNeu();
}

}  // namespace

const Typ& ItemsControl::KlassenTyp() {
  static const Typ typ("ItemsControl", &Control::KlassenTyp(), &ItemsControl::Einrichten);
  return typ;
}

void ItemsControl::Einrichten() {
  CanReorderItemsProperty = VelmorProperty<>::Register<ItemsControl, bool>(
      "CanReorderItems", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        // Auf der Stufe Theme: ein lokales AllowDrop gewinnt weiter.
        o.SetValue(UIElement::AllowDropProperty, neu, Vorrang::Theme);
      }});
  ItemsSourceProperty = VelmorProperty<>::Register<ItemsControl, ObjektRef>(
      "ItemsSource",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef&, const ObjektRef& neu) {
        // No refill is needed here: SetzeQuelle ends with a Reset, which comes back through
        // ElementeGeaendert and updates the host.
        static_cast<ItemsControl&>(o).Items().SetzeQuelle(neu);
      }});
  ItemTemplateProperty = VelmorProperty<>::Register<ItemsControl, DataTemplateRef>(
      "ItemTemplate",
      PropertyMetadata<DataTemplateRef>{
          .Changed = [](VelmorObject& o, const DataTemplateRef&, const DataTemplateRef&) { Neumessen(o); }});
  ItemContainerStyleProperty = VelmorProperty<>::Register<ItemsControl, Ref<ui::Style>>(
      "ItemContainerStyle",
      PropertyMetadata<Ref<ui::Style>>{
          .Changed = [](VelmorObject& o, const Ref<ui::Style>&, const Ref<ui::Style>&) { Neumessen(o); }});
  ItemsPanelProperty = VelmorProperty<>::Register<ItemsControl, ItemsPanelTemplateRef>(
      "ItemsPanel",
      PropertyMetadata<ItemsPanelTemplateRef>{
          .Changed = [](VelmorObject& o, const ItemsPanelTemplateRef&, const ItemsPanelTemplateRef&) {
            // host_ stays as it is at this point; the new panel is built when the template next
            // calls ElementPanel.
            static_cast<ItemsControl&>(o).MarkiereVorlage();
          }});
  HasItemsPropertyKey = VelmorProperty<>::RegisterReadOnly<ItemsControl, bool>("HasItems");
  HasItemsProperty = HasItemsPropertyKey->Property;
  ItemsOwnerProperty = VelmorProperty<>::RegisterAttached<ItemsControl, ItemsControlBezug>("ItemsOwner");
  ElementDesContainersProperty =
      VelmorProperty<>::RegisterAttached<ItemsControl, ObjektRef>("ElementDesContainers");
  // Marks an item that serves as its own container. Storing the item in ElementDesContainers
  // instead would make the element hold a strong reference to itself, and it would never be freed.
  EigenerContainerProperty = VelmorProperty<>::RegisterAttached<ItemsControl, bool>("EigenerContainer");
}

ItemsControl::ItemsControl()
    : items_(Neu<ItemCollection>(
          this, [this](const NotifyCollectionChangedEventArgs& a) { ElementeGeaendert(a); })),
      generator_(std::make_unique<ItemContainerGenerator>(*this)) {}

// The callback given to items_ captures a bare this. The collection is shared and can outlive the
// control, so the binding must be cut here.
ItemsControl::~ItemsControl() {
  items_->LoeseBesitzer();
}

const NotifyCollectionChangedEventArgs& ItemsControl::GeteilterReset() {
  return NotifyCollectionChangedEventArgs::GeteilterReset();
}

const ItemsPanelTemplateRef& ItemsControl::StandardPanel() {
  // The template object is shared by the controls that use it, but each Baue runs the lambda and
  // yields a new StackPanel, as ErzeugeHost demands.
  static const ItemsPanelTemplateRef vorlage =
      std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> { return Neu<StackPanel>(); });
  return vorlage;
}

ControlTemplateRef ItemsControl::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<ItemsControl>(
      [](ItemsControl&, VorlagenKontext& k) -> Ref<FrameworkElement> { return ElementPanel(&k); });
  return vorlage;
}

// ---- Statische Zugriffe --------------------------------------------------------------------------

Ref<Panel> ItemsControl::ElementPanel(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  Ref<Control> c = k->Besitzer();
  // The type test must precede the static cast below; the template may have been applied to some
  // other kind of control.
  if (!c || !c->TypVon().IstEin(KlassenTyp()))
    throw base::UngueltigeOperationFehler("ElementPanel gehört in die Vorlage eines ItemsControl.");
  return std::static_pointer_cast<ItemsControl>(c)->ErzeugeHost();
}

Ref<ItemsControl> ItemsControl::GetItemsOwner(const UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  if (!element->TypVon().IstEin(Panel::KlassenTyp()))
    return nullptr;
  KlassenTyp().StelleInitialisiert();
  // Gives null for a panel that hosts no items and also when the owner has already died, since the
  // property refers to it weakly.
  return element->GetValue(ItemsOwnerProperty).lock();
}

Ref<ItemsControl> ItemsControl::ItemsControlFromItemContainer(const UIElement* container) {
  if (!container)
    throw base::ArgumentNullFehler("container");
  // Looks exactly one level up. An element nested deeper inside a container gets null, even if a
  // host panel sits further up the tree.
  Ref<Visual> eltern = container->VisualParent();
  if (!eltern || !eltern->TypVon().IstEin(Panel::KlassenTyp()))
    return nullptr;
  return GetItemsOwner(static_cast<Panel*>(eltern.get()));
}

ObjektRef ItemsControl::ElementDesContainers(const UIElement& container) {
  KlassenTyp().StelleInitialisiert();
  // The flag is tested first because for such a container Bereite has cleared
  // ElementDesContainers; the container itself is then the item.
  if (container.GetValue(EigenerContainerProperty))
    return std::const_pointer_cast<UIElement>(
        std::static_pointer_cast<const UIElement>(container.shared_from_this()));
  return container.GetValue(ElementDesContainersProperty);
}

// The bare pointer is valid only while host_ or another reference holds the panel.
VirtualizingPanel* ItemsControl::VirtuellerHost() const noexcept {
  return host_ && host_->TypVon().IstEin(VirtualizingPanel::KlassenTyp())
             ? static_cast<VirtualizingPanel*>(host_.get())
             : nullptr;
}

// ---- Anzeige -------------------------------------------------------------------------------------

std::int32_t ItemsControl::IndexInAnzeige(const ObjektRef& element) {
  if (AnzeigeIstItems())
    return items_->IndexOf(element);
  return NachFehlerregel<std::int32_t>(-1, [&] { return Anzeige().IndexOf(element); });
}

ObjektRef ItemsControl::LiesElement(std::int32_t index) {
  return NachFehlerregel<ObjektRef>(nullptr, [&] { return Anzeige().Item(index); });
}

// A view other than Items that reports a negative count is treated as empty, so callers can use
// the result as a loop bound.
std::int32_t ItemsControl::AnzeigeAnzahl() {
  if (AnzeigeIstItems())
    return items_->Count();
  return NachFehlerregel<std::int32_t>(0, [&] { return std::max(0, Anzeige().Count()); });
}

// Tries at most n positions after start and returns the first whose container is not disabled. An
// item without a container, as in a virtualizing host, counts as free. With wrap, n = 5, start = 4
// and step = 1 the first candidate is 5 % 5 = 0; after n steps start itself is tried as well. An
// empty view never enters the loop, so there is no division by zero.
std::int32_t ItemsControl::NaechsterFreier(std::int32_t start, std::int32_t step, bool wrap) {
  const std::int32_t n = AnzeigeAnzahl();
  for (std::int64_t i = 1; i <= n; ++i) {
    // 64 bits, because start + step * i can leave the 32-bit range.
    std::int64_t k = std::int64_t{start} + std::int64_t{step} * i;
    if (wrap) {
      k %= n;
      // The remainder keeps the sign in C++: start 0, step -1 and n = 5 give -1, which becomes 4.
      if (k < 0)
        k += n;
    } else if (k < 0 || k >= n) {
      return -1;
    }
    const Ref<UIElement> c = Generator().ContainerFromIndex(static_cast<std::int32_t>(k));
    if (c && !c->IsEnabled())
      continue;
    return static_cast<std::int32_t>(k);
  }
  return -1;
}

// Entry for a view other than Items: ElementeGeaendert leaves the host alone in that case, so the
// view's changes must arrive here. The local reference keeps the panel alive should an override
// replace the host meanwhile.
void ItemsControl::MeldeAnzeigeGeaendert(const NotifyCollectionChangedEventArgs* e) {
  if (!e)
    throw base::ArgumentNullFehler("e");
  PruefeZugriff();
  if (VirtualizingPanel* v = VirtuellerHost())
    v->OnItemsChanged(*e);
  else if (Ref<Panel> host = host_)
    Nachfuehren(*host, *e);
}

// ---- Container -----------------------------------------------------------------------------------

bool ItemsControl::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  // A null item yields false and therefore gets a created container.
  return element && element->TypVon().IstEin(UIElement::KlassenTyp());
}

Ref<UIElement> ItemsControl::GetContainerForItemOverride() {
  return Neu<ContentPresenter>();
}

void ItemsControl::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  // An item that is its own container keeps its content, DataContext and style untouched.
  if (&container == element.get())
    return;
  if (container.TypVon().IstEin(ContentControl::KlassenTyp())) {
    auto& c = static_cast<ContentControl&>(container);
    c.SetValue(ContentControl::ContentTemplateProperty, ItemTemplate());
    c.SetContent(element);
  } else if (&container.TypVon() == &ContentPresenter::KlassenTyp()) {
    // Reached only for ContentPresenter itself, because the type objects are compared by address.
    // A derived presenter gets no content here and must be filled by an override.
    auto& p = static_cast<ContentPresenter&>(container);
    p.SetContentTemplate(ItemTemplate());
    p.SetContent(element);
  }
  if (container.TypVon().IstEin(FrameworkElement::KlassenTyp())) {
    auto& f = static_cast<FrameworkElement&>(container);
    // Ein Element im Container erbte sich sonst selbst als DataContext: ein Kreis, der es nie
    // freigäbe. Daten erben ihre Elemente, Elemente bringen ihren eigenen mit.
    if (element && element->TypVon().IstEin(UIElement::KlassenTyp()))
      f.ClearValue(FrameworkElement::DataContextProperty);
    else
      f.SetValue(FrameworkElement::DataContextProperty, element);
    // Without an ItemContainerStyle the container keeps the style it already has.
    if (Ref<ui::Style> stil = ItemContainerStyle())
      f.SetStyle(stil);
  }
}

// Uses the same type tests as the preparation, so the containers that were given content there let
// go of it here.
void ItemsControl::ClearContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  if (&container == element.get())
    return;
  if (container.TypVon().IstEin(ContentControl::KlassenTyp()))
    static_cast<ContentControl&>(container).SetContent(ObjektRef());
  else if (&container.TypVon() == &ContentPresenter::KlassenTyp())
    static_cast<ContentPresenter&>(container).SetContent(nullptr);
}

// An override may return null; checking here lets Container dereference the result.
Ref<UIElement> ItemsControl::NeuerContainer() {
  Ref<UIElement> c = GetContainerForItemOverride();
  if (!c)
    throw base::UngueltigeOperationFehler("GetContainerForItemOverride hat keinen Container geliefert.");
  return c;
}

// Reads the item from the view at index, so the view must already contain the change being
// applied. The second type test protects the cast, since an override may answer true for null or
// for something that is no UIElement.
Ref<UIElement> ItemsControl::Container(std::int32_t index) {
  ObjektRef element = LiesElement(index);
  Ref<UIElement> container;
  if (IsItemItsOwnContainerOverride(element) && element &&
      element->TypVon().IstEin(UIElement::KlassenTyp())) {
    auto selbst = std::static_pointer_cast<UIElement>(element);
    // An element can have one visual parent. If the same button stands at positions 0 and 1, the
    // first becomes its own container, while the second finds a parent already set and gets a
    // created container.
    if (!selbst->VisualParent())
      container = std::move(selbst);
  }
  if (!container)
    container = NeuerContainer();
  Bereite(*container, element, index);
  return container;
}

// Sets one of the two marks and clears the other, so a container used before for another item does
// not keep a stale one.
void ItemsControl::Bereite(UIElement& container, const ObjektRef& element, std::int32_t index) {
  if (element.get() == &container) {
    container.ClearValue(ElementDesContainersProperty);
    container.SetValue(EigenerContainerProperty, true);
  } else {
    container.ClearValue(EigenerContainerProperty);
    container.SetValue(ElementDesContainersProperty, element);
  }
  // bereitIndex_ is valid only during the preparation. The destructor restores the former value
  // even after an exception, so a nested preparation of item 7 inside that of item 3 leaves 3
  // behind.
  struct Zurueck {
    std::int32_t& ziel;
    std::int32_t alt;
    ~Zurueck() { ziel = alt; }
  } zurueck{bereitIndex_, std::exchange(bereitIndex_, index)};
  NachFehlerregel([&] { PrepareContainerForItemOverride(container, element); });
}

void ItemsControl::Raeume(UIElement& container) {
  // Must be read before the marks are cleared, as they are the only source for the item; the
  // reference also keeps it alive during the override.
  const ObjektRef element = ElementDesContainers(container);
  container.ClearValue(ElementDesContainersProperty);
  container.ClearValue(EigenerContainerProperty);
  NachFehlerregel([&] { ClearContainerForItemOverride(container, element); });
}

// A positive row height of the virtualizing stack panel wins, as it needs no container. Otherwise
// the laid-out height of the existing container counts, or 0 if there is none.
double ItemsControl::ZeilenHoehe(std::int32_t index) {
  if (host_ && host_->TypVon().IstEin(VirtualizingStackPanel::KlassenTyp())) {
    const double h = static_cast<VirtualizingStackPanel&>(*host_).WirksameZeilenhoehe();
    if (h > 0)
      return h;
  }
  Ref<UIElement> c = generator_->ContainerFromIndex(index);
  return c ? c->Lage().Height : 0;
}

void ItemsControl::AlleNeu() {
  if (VirtualizingPanel* v = VirtuellerHost())
    v->OnItemsChanged(GeteilterReset());
  else if (Ref<Panel> host = host_)
    FuelleAlle(*host);
}

// ---- Host ----------------------------------------------------------------------------------------

Ref<Panel> ItemsControl::ErzeugeHost() {
  // The old host is emptied first: items that are their own containers must lose their parent
  // before the new panel can take them.
  LoeseHost();
  const ItemsPanelTemplateRef vorlage = ItemsPanel() ? ItemsPanel() : StandardPanel();
  Ref<Panel> panel = vorlage->Baue();
  // Children already present would shift the positions, and child index and item index would no
  // longer match.
  if (panel->VisualParent() || panel->KinderAnzahl() > 0)
    throw base::UngueltigeOperationFehler("Die Panel-Vorlage muss ein neues, leeres Panel liefern.");
  // The reference to the control is weak; a strong one would close a cycle, since the control
  // holds the host.
  panel->SetValue(ItemsOwnerProperty,
                  ItemsControlBezug(std::static_pointer_cast<ItemsControl>(shared_from_this())));
  // Must be set before the filling below, because VirtuellerHost and the generator look at host_.
  host_ = panel;
  hostGebaut_ = true;
  if (VirtualizingPanel* v = VirtuellerHost())
    v->OnItemsChanged(GeteilterReset());
  else
    FuelleAlle(*panel);
  return panel;
}

graphics::Size ItemsControl::MeasureOverride(double breite, double hoehe) {
  // If the template was applied but ErzeugeHost did not run, the new template contains no item
  // panel and the old host must be given up. The flag is reset afterwards so that it speaks for
  // one pass only.
  if (ApplyTemplate() && !hostGebaut_)
    LoeseHost();
  hostGebaut_ = false;
  return Control::MeasureOverride(breite, hoehe);
}

void ItemsControl::LoeseHost() {
  if (!host_)
    return;
  // host_ is emptied before the children are cleared, so overrides called on the way already see a
  // control without a host. The local reference keeps the panel alive to the end.
  Ref<Panel> panel = std::move(host_);
  host_ = nullptr;
  Leere(*panel);
  if (panel->TypVon().IstEin(VirtualizingPanel::KlassenTyp()))
    static_cast<VirtualizingPanel&>(*panel).HostVerloren();
  panel->ClearValue(ItemsOwnerProperty);
}

void ItemsControl::Leere(Panel& panel) {
  // Runs from the back so that the remaining indices stay valid. Each child is removed before
  // Raeume, so the clearing override sees it without this parent.
  for (std::int32_t i = panel.Children().Count() - 1; i >= 0; --i) {
    Ref<UIElement> kind = panel.Children().Item(i);
    panel.Children().RemoveAt(i);
    if (kind)
      Raeume(*kind);
  }
}

void ItemsControl::FuelleAlle(Panel& panel) {
  // Emptying first also frees items that are their own containers, which Container can then use
  // again.
  Leere(panel);
  const std::int32_t n = AnzeigeAnzahl();
  const std::int32_t m = std::min(n, Deckel);
  for (std::int32_t i = 0; i < m; ++i)
    panel.Children().Add(Container(i));
  if (n > Deckel)
    MeldeDeckel(n);
}

void ItemsControl::MeldeDeckel(std::int32_t n) {
  if (deckelGemeldet_)
    return;
  // Set before reporting, so the message comes once per control even if the exception is thrown
  // below.
  deckelGemeldet_ = true;
  auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
      std::to_string(n) + " Elemente in einem nicht virtualisierenden Panel: gezeigt werden die ersten " +
      std::to_string(Deckel) + ". Für grosse Listen ein VirtualizingStackPanel als ItemsPanel nehmen."));
  if (!Anwendung::MeldeAusnahme(fehler))
    std::rethrow_exception(fehler);
}

// ---- Nachführen ----------------------------------------------------------------------------------

void ItemsControl::ElementeGeaendert(const NotifyCollectionChangedEventArgs& args) {
  // The order matters: HasItems and the host are brought up to date before OnItemsChanged. In a
  // change nested inside a running update, however, the refill is still pending when
  // OnItemsChanged runs.
  NachFehlerregel([&] {
    SetValue(HasItemsPropertyKey, items_->Count() > 0);
    if (AnzeigeIstItems()) {
      if (VirtualizingPanel* v = VirtuellerHost())
        v->OnItemsChanged(args);
      else if (Ref<Panel> host = host_)
        NachfuehrenGeschuetzt(*host, args);
    }
    OnItemsChanged(args);
  });
}

// Building containers runs foreign code that may change the items again. Such a nested call only
// sets erneutGeaendert_, since changing the children in the middle of the outer loop would upset
// its indices; the outer call then refills the panel from the current items.
void ItemsControl::NachfuehrenGeschuetzt(Panel& panel, const NotifyCollectionChangedEventArgs& args) {
  if (nachfuehrenLaeuft_) {
    erneutGeaendert_ = true;
    return;
  }
  // Resets both marks on every exit, including exceptions; otherwise later changes would only be
  // noted and never applied.
  struct Marken {
    bool& laeuft;
    bool& erneut;
    ~Marken() { laeuft = erneut = false; }
  } marken{nachfuehrenLaeuft_, erneutGeaendert_};
  nachfuehrenLaeuft_ = true;
  Ref<Panel> halt = std::static_pointer_cast<Panel>(panel.shared_from_this());
  Nachfuehren(panel, args);
  for (std::int32_t runde = 0; erneutGeaendert_; ++runde) {
    erneutGeaendert_ = false;
    // After kMaxNachfuellen refills a further change ends the loop with an error, so items that
    // change with every refill cannot keep it running forever.
    if (runde < kMaxNachfuellen) {
      FuelleAlle(panel);
      continue;
    }
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(kUnruhig));
    if (Anwendung::MeldeAusnahme(fehler))
      break;
    std::rethrow_exception(fehler);
  }
}

void ItemsControl::Nachfuehren(Panel& panel, const NotifyCollectionChangedEventArgs& args) {
  // The child count is the final check. If 2 additions are reported for 3 children but the view
  // holds only 4 items, 5 children result and the panel is refilled.
  NachfuehrenEinzeln(panel, args);
  // Auch zu viele Kinder füllen neu: eine Meldung mit mehr Elementen als wirklich hinzukamen darf
  // den Host nicht aus dem Schritt bringen.
  if (panel.Children().Count() != std::min(Deckel, AnzeigeAnzahl()))
    FuelleAlle(panel);
}

void ItemsControl::NachfuehrenEinzeln(Panel& panel, const NotifyCollectionChangedEventArgs& a) {
  auto& kinder = panel.Children();
  const std::int32_t c = kinder.Count();
  // Above Deckel the panel shows only the first items, and a single step would move others across
  // that limit, so it is refilled.
  if (!ItemCollection::Passt(a) || AnzeigeAnzahl() > Deckel) {
    FuelleAlle(panel);
    return;
  }
  // In each case return means applied; break means the indices do not fit the present children and
  // leads to the refill at the end.
  switch (a.Action) {
    case NotifyCollectionChangedAction::Add: {
      if (a.NewStartingIndex > c)
        break;
      for (std::size_t j = 0; j < a.NewItems->size(); ++j) {
        const auto i = a.NewStartingIndex + static_cast<std::int32_t>(j);
        // The item comes from the view at position i, not from NewItems; the event supplies only
        // place and number.
        kinder.Insert(std::min(i, kinder.Count()), Container(i));
      }
      return;
    }
    case NotifyCollectionChangedAction::Remove: {
      const auto n = static_cast<std::int64_t>(a.OldItems->size());
      if (a.OldStartingIndex + n > c)
        break;
      for (std::int64_t j = 0; j < n; ++j) {
        // The index stays the same because the rest moves up: removing 2 from index 1 of a, b, c,
        // d takes b and then c.
        Ref<UIElement> kind = kinder.Item(a.OldStartingIndex);
        kinder.RemoveAt(a.OldStartingIndex);
        if (kind)
          Raeume(*kind);
      }
      return;
    }
    case NotifyCollectionChangedAction::Replace: {
      const auto n = static_cast<std::int64_t>(a.NewItems->size());
      if (a.NewStartingIndex + n > c)
        break;
      for (std::int64_t j = 0; j < n; ++j) {
        const auto i = a.NewStartingIndex + static_cast<std::int32_t>(j);
        Ref<UIElement> kind = kinder.Item(i);
        // The old container is removed and cleared before the new one is made, so an element
        // replaced by itself has no parent and can serve as its own container again.
        kinder.RemoveAt(i);
        if (kind)
          Raeume(*kind);
        kinder.Insert(i, Container(i));
      }
      return;
    }
    case NotifyCollectionChangedAction::Move: {
      if (a.OldStartingIndex >= c || a.NewStartingIndex >= c)
        break;
      // The container is moved without being cleared or prepared again. The target counts after
      // the removal: moving 0 to 2 in a, b, c leaves b, c and then gives b, c, a.
      Ref<UIElement> kind = kinder.Item(a.OldStartingIndex);
      kinder.RemoveAt(a.OldStartingIndex);
      kinder.Insert(a.NewStartingIndex, kind);
      return;
    }
    case NotifyCollectionChangedAction::Reset:
      break;
  }
  FuelleAlle(panel);
}

void ItemsControl::BringIndexIntoView(std::int32_t index) {
  PruefeZugriff();
  if (index < 0 || index >= AnzeigeAnzahl())
    return;
  // A virtualizing panel may have no container for this index yet, so it has to do the scrolling
  // itself.
  if (VirtualizingPanel* v = VirtuellerHost()) {
    v->BringIndexIntoView(index);
    return;
  }
  Ref<UIElement> container = generator_->ContainerFromIndex(index);
  if (!container)
    return;
  Ref<Visual> v = container->VisualParent();
  ScrollViewer* bereich = nullptr;
  // Finds the nearest ScrollViewer above the container; the depth limit bounds the walk.
  for (std::int32_t i = 0; v && i <= Visual::kMaxTiefe; ++i, v = v->VisualParent())
    if (v->TypVon().IstEin(ScrollViewer::KlassenTyp())) {
      bereich = static_cast<ScrollViewer*>(v.get());
      break;
    }
  if (!bereich)
    return;
  Ref<UIElement> inhalt = bereich->Content();
  if (!inhalt)
    return;
  graphics::Matrix invers;
  // A transform that cannot be inverted, such as a scale of 0, gives no position in the content,
  // so nothing is scrolled.
  if (!inhalt->LokalZuWurzel().TryInvert(invers))
    return;
  // Goes from the container to the root and from there back into the coordinates of the scrolled
  // content.
  const graphics::Matrix zuInhalt = container->LokalZuWurzel() * invers;
  const graphics::Point a = zuInhalt.Transform(0, 0);
  const graphics::Point b = zuInhalt.Transform(container->Lage().Width, container->Lage().Height);
  // bereich is a bare pointer; this reference keeps the ScrollViewer alive while it scrolls.
  Ref<Visual> halt = v;
  // A mirrored container can swap the corners: a.X = 30 and b.X = 10 give left edge 10 and width
  // 20.
  bereich->ScrollIntoView(std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y));
}

// ---- Generator -----------------------------------------------------------------------------------

Ref<UIElement> ItemContainerGenerator::ContainerFromIndex(std::int32_t index) const {
  // For an ordinary panel the child index is the item index. During a refill, positions not yet
  // filled yield null, as does any index beyond Deckel.
  const Ref<Panel>& host = besitzer_.Host();
  if (!host)
    return nullptr;
  if (host->TypVon().IstEin(VirtualizingPanel::KlassenTyp()))
    return index >= 0 ? static_cast<VirtualizingPanel&>(*host).ContainerFuerIndex(index) : nullptr;
  if (index < 0 || index >= host->Children().Count())
    return nullptr;
  return host->Children().Item(index);
}

// Gives -1 without a host; a null container is an error of the caller and throws.
std::int32_t ItemContainerGenerator::IndexFromContainer(const UIElement* container) const {
  if (!container)
    throw base::ArgumentNullFehler("container");
  const Ref<Panel>& host = besitzer_.Host();
  if (!host)
    return -1;
  if (host->TypVon().IstEin(VirtualizingPanel::KlassenTyp()))
    return static_cast<VirtualizingPanel&>(*host).IndexVonContainer(container);
  return host->Children().IndexOf(container);
}

ObjektRef ItemContainerGenerator::ItemFromContainer(const UIElement* container) const {
  if (!container)
    throw base::ArgumentNullFehler("container");
  const Ref<Panel>& host = besitzer_.Host();
  // Only direct children of the present host count. Without this test a container of another
  // ItemsControl would return that control's item.
  if (!host || container->VisualParent().get() != host.get())
    return nullptr;
  return ItemsControl::ElementDesContainers(*container);
}

}  // namespace velmor::ui
