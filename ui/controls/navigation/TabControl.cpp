/*
 * Implements a tab strip with one shared body: the heads are the item containers of a Selector,
 * and the body shows the content belonging to the selected item. Pointer press, keyboard, drag
 * hover and first fill all end in SetSelectedIndex; the selection callback then refreshes the two
 * read-only SelectedContent properties, to which the template's presenter is bound, and recomputes
 * which head is the tab stop. Heads store no link to their control but look it up for each event
 * and forward to it. The control in turn holds a reference to the focused head and one to the head
 * under a drag, the latter timed on the frame clock.
 */
#include "ui/controls/navigation/TabControl.h"

#include "ui/controls/items/ItemsPanelTemplate.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/DragDrop.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

template class VelmorProperty<TabStripPlacement>;
template class Wertspeicher<TabStripPlacement>;

namespace {

// Validator for the placement property of both classes. A number cast into the enum passes from 0
// to 3; a 4 yields false.
bool GueltigeLage(const TabStripPlacement& w) {
  return static_cast<std::uint8_t>(w) <= 3;
}

// Needs a head that is already owned by a shared pointer, or shared_from_this throws. The result
// shares ownership, so fokus_ and schwebe_ keep a removed head alive until they are reset.
Ref<TabItem> AlsRef(TabItem& kopf) {
  return std::static_pointer_cast<TabItem>(kopf.shared_from_this());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TabItem

const Typ& TabItem::KlassenTyp() {
  // Einrichten calls KlassenTyp() again, so it is only handed over here. It must not run while typ
  // is still being constructed, because re-entering the initialisation of a local static is
  // undefined.
  static const Typ typ("TabItem", &HeaderedContentControl::KlassenTyp(), &TabItem::Einrichten);
  return typ;
}

void TabItem::Einrichten() {
  // The key is the write access to the read-only property. TabControl uses it to copy its own
  // placement to the heads, in PrepareContainerForItemOverride and LageGeaendert.
  TabStripPlacementPropertyKey = VelmorProperty<>::RegisterReadOnly<TabItem, ui::TabStripPlacement>(
      "TabStripPlacement", PropertyMetadata<ui::TabStripPlacement>{.Validate = &GueltigeLage});
  TabStripPlacementProperty = TabStripPlacementPropertyKey->Property;
  const Typ* t = &KlassenTyp();
  // Heads start out of the tab order; TabHaltNeu then admits at most one per strip, so Tab does
  // not have to step through the whole row.
  UIElement::IsTabStopProperty->OverrideMetadata(t, false);
  EventManager::RegisterClassHandler(
      t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        // Only focus on the head itself counts. Focus on an element inside the header must not
        // make the control remember this head as focused.
        if (e.Source.get() != &s)
          return;
        auto& kopf = static_cast<TabItem&>(s);
        if (TabControl* c = kopf.Besitzer())
          c->Fokussiert(kopf);
      }),
      false);
  EventManager::RegisterClassHandler(
      t, LostFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        if (e.Source.get() != &s)
          return;
        auto& kopf = static_cast<TabItem&>(s);
        if (TabControl* c = kopf.Besitzer())
          c->FokusVerloren(kopf);
      }),
      false);
  // Enter and over share one handler, so the hover starts with whichever arrives first. Repeats
  // over the same head do not restart the wait.
  const auto ueber = RoutedEventHandler<DragEventArgs>([](VelmorObject& s, DragEventArgs& e) {
    auto& kopf = static_cast<TabItem&>(s);
    if (TabControl* c = kopf.Besitzer())
      c->ZiehUeberKopf(kopf, e);
  });
  EventManager::RegisterClassHandler(t, DragEnterEvent, ueber, false);
  EventManager::RegisterClassHandler(t, DragOverEvent, ueber, false);
  EventManager::RegisterClassHandler(t, DragLeaveEvent,
                                     RoutedEventHandler<DragEventArgs>([](VelmorObject& s, DragEventArgs&) {
                                       auto& kopf = static_cast<TabItem&>(s);
                                       if (TabControl* c = kopf.Besitzer())
                                         c->ZiehWeg(kopf);
                                     }),
                                     false);
  EventManager::RegisterClassHandler(t, DropEvent,
                                     RoutedEventHandler<DragEventArgs>([](VelmorObject& s, DragEventArgs& e) {
                                       auto& kopf = static_cast<TabItem&>(s);
                                       if (TabControl* c = kopf.Besitzer())
                                         c->Ablage(kopf, e);
                                     }),
                                     false);
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        auto& kopf = static_cast<TabItem&>(s);
        if (TabControl* c = kopf.Besitzer())
          c->Gedrueckt(kopf, e);
      }),
      false);
  // A head subscribes to Selector::IsSelectedProperty in NachDemBau and may be built before any
  // TabControl exists, so Selector has to be set up from here too.
  Selector::KlassenTyp().StelleInitialisiert();
}

// One hook for all heads, returned by reference so that it can be assigned from outside. While it
// is empty, OnCreateAutomationPeer falls back to the base class.
TabItem::Peerbauer& TabItem::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

TabItem::TabItem() {
  AutomationDaten().SetRolle(AutomationRolle::Registerkarte);
  AutomationDaten().SetAktionen(AutomationAktionen::Auswaehlen);
}

void TabItem::NachDemBau() {
  HeaderedContentControl::NachDemBau();
  // Ohne Griff: der Reiter beobachtet sich selbst, solange er lebt.
  (void)Abonniere(Selector::IsSelectedProperty, [](VelmorObject& o, const bool&, const bool& neu) {
    // Both the head losing the selection and the one gaining it pass through here. Each updates
    // its own accessibility state, then has the tab stop of the whole strip worked out again.
    auto& kopf = static_cast<TabItem&>(o);
    kopf.AutomationDaten().SetzeZustand(AutomationZustand::Ausgewaehlt, neu);
    kopf.ZustandGewechselt();
  });
  (void)Abonniere(UIElement::IsEnabledProperty, [](VelmorObject& o, const bool&, const bool&) {
    static_cast<TabItem&>(o).ZustandGewechselt();
  });
  (void)Abonniere(ContentControl::ContentTemplateProperty,
                  [](VelmorObject& o, const DataTemplateRef&, const DataTemplateRef&) {
                    static_cast<TabItem&>(o).InhaltGewechselt();
                  });
}

// Looked up afresh on each call, so the answer follows the head when it is moved or removed. Null
// if it has no owner or sits in another kind of ItemsControl; the type test is what makes the cast
// valid.
TabControl* TabItem::Besitzer() const {
  Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(this);
  return besitzer && besitzer->TypVon().IstEin(TabControl::KlassenTyp())
             ? static_cast<TabControl*>(besitzer.get())
             : nullptr;
}

// Inside a TabControl the tab stop depends on all heads, so the control decides. A head standing
// alone is a tab stop exactly while it is selected.
void TabItem::ZustandGewechselt() {
  if (TabControl* c = Besitzer())
    c->TabHaltNeu();
  else
    SetValue(IsTabStopProperty, Selector::GetIsSelected(this), Vorrang::Theme);
}

void TabItem::InhaltGewechselt() {
  TabControl* c = Besitzer();
  if (!c || !Selector::GetIsSelected(this))
    return;
  // A head generated for a data item can be selected while SelectedItem is the data item and not
  // the head. The body then shows the item itself, so a change to the head's own content must not
  // touch it.
  if (c->SelectedItem().get() == this)
    c->Inhalt();
}

void TabItem::OnContentChanged(const Ref<VelmorObject>& neu) {
  HeaderedContentControl::OnContentChanged(neu);
  InhaltGewechselt();
}

Ref<AutomationPeer> TabItem::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : HeaderedContentControl::OnCreateAutomationPeer();
}

ControlTemplateRef TabItem::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<TabItem>([](TabItem&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) {
              PinselRef p = c.GetValue(Control::BackgroundProperty);
              return p ? p : ListBoxItem::Durchsichtig();
            },
            nullptr, Control::BackgroundProperty);
        k.Binde(rahmen, Border::PaddingProperty, Control::PaddingProperty);
        rahmen->SetChild(HeaderedContentControl::Kopfdarsteller(&k));
        return rahmen;
      });
  return vorlage;
}

// ---------------------------------------------------------------------------------------------
// TabControl

const Typ& TabControl::KlassenTyp() {
  static const Typ typ("TabControl", &Selector::KlassenTyp(), &TabControl::Einrichten);
  return typ;
}

void TabControl::Einrichten() {
  // Heads are set up first because this class writes through
  // TabItem::TabStripPlacementPropertyKey.
  TabItem::KlassenTyp().StelleInitialisiert();
  TabStripPlacementProperty = VelmorProperty<>::Register<TabControl, ui::TabStripPlacement>(
      "TabStripPlacement",
      PropertyMetadata<ui::TabStripPlacement>{
          .Changed = [](VelmorObject& o, const ui::TabStripPlacement&,
                        const ui::TabStripPlacement&) { static_cast<TabControl&>(o).LageGeaendert(); },
          .Validate = &GueltigeLage});
  ContentTemplateProperty = VelmorProperty<>::Register<TabControl, DataTemplateRef>(
      "ContentTemplate", PropertyMetadata<DataTemplateRef>{
                             .Changed = [](VelmorObject& o, const DataTemplateRef&, const DataTemplateRef&) {
                               static_cast<TabControl&>(o).Inhalt();
                             }});
  // Both SelectedContent properties are derived from the selection and written only by Inhalt.
  // Bindings can read them, but a value set from elsewhere would be overwritten at the next
  // selection.
  SelectedContentPropertyKey =
      VelmorProperty<>::RegisterReadOnly<TabControl, Ref<VelmorObject>>("SelectedContent");
  SelectedContentProperty = SelectedContentPropertyKey->Property;
  SelectedContentTemplatePropertyKey =
      VelmorProperty<>::RegisterReadOnly<TabControl, DataTemplateRef>("SelectedContentTemplate");
  SelectedContentTemplateProperty = SelectedContentTemplatePropertyKey->Property;
  WaehleBeimZiehenProperty = VelmorProperty<>::Register<TabControl, bool>(
      "WaehleBeimZiehen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        static_cast<TabControl&>(o).KoepfeAlsZiel();
      }});
  const Typ* t = &KlassenTyp();
  // The control itself takes no focus; the heads and the elements in the body do. Key events reach
  // TasteRunter from there, which is why it looks at the source.
  UIElement::FocusableProperty->OverrideMetadata(t, false);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<TabControl&>(s).TasteRunter(e);
                                     }),
                                     false);
}

TabControl::Peerbauer& TabControl::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

TabControl::TabControl() {
  // One panel template shared by all instances. Horizontal is only the starting value: for left
  // and right placement the binding in Aufbau turns the panel vertical.
  static const ItemsPanelTemplateRef panel = std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> {
    auto p = Neu<StackPanel>();
    p->SetOrientation(Orientation::Horizontal);
    return p;
  });
  SetValue(ItemsPanelProperty, panel, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Registerliste);
}

Ref<AutomationPeer> TabControl::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : Selector::OnCreateAutomationPeer();
}

ControlTemplateRef TabControl::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<TabControl>(&TabControl::Aufbau);
  return vorlage;
}

Ref<FrameworkElement> TabControl::Aufbau(TabControl&, VorlagenKontext& k) {
  auto dock = Neu<DockPanel>();
  Ref<Panel> host = ItemsControl::ElementPanel(&k);
  k.Binde<ui::Dock>(
      host, DockPanel::DockProperty,
      [](Control& c) {
        switch (static_cast<TabControl&>(c).TabStripPlacement()) {
          case TabStripPlacement::Bottom:
            return Dock::Bottom;
          case TabStripPlacement::Left:
            return Dock::Left;
          case TabStripPlacement::Right:
            return Dock::Right;
          default:
            return Dock::Top;
        }
      },
      nullptr, TabStripPlacementProperty);
  // Only a StackPanel has its orientation bound to the placement. Any other items panel is still
  // docked to the right edge but keeps its own arrangement.
  if (host && host->TypVon().IstEin(StackPanel::KlassenTyp()))
    k.Binde<Orientation>(
        host, StackPanel::OrientationProperty,
        [](Control& c) {
          const ui::TabStripPlacement l = static_cast<TabControl&>(c).TabStripPlacement();
          return l == TabStripPlacement::Left || l == TabStripPlacement::Right ? Orientation::Vertical
                                                                               : Orientation::Horizontal;
        },
        nullptr, TabStripPlacementProperty);
  auto rahmen = k.Teil("PART_Inhalt", Neu<Border>());
  k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k.Binde(rahmen, Border::PaddingProperty, Control::PaddingProperty);
  k.Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  auto darsteller = Neu<ContentPresenter>();
  k.Binde(darsteller, ContentPresenter::ContentProperty, SelectedContentProperty);
  k.Binde(darsteller, ContentPresenter::ContentTemplateProperty, SelectedContentTemplateProperty);
  rahmen->SetChild(darsteller);
  // The strip has to be added before the body. The body gets no Dock value and relies on being the
  // last child, which takes the space left over.
  if (host)
    dock->Children().Add(host);
  dock->Children().Add(rahmen);
  return dock;
}

// A TabItem placed directly in the items serves as its own head. Anything else, null included,
// gets a generated one.
bool TabControl::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  return element && element->TypVon().IstEin(TabItem::KlassenTyp());
}

Ref<UIElement> TabControl::GetContainerForItemOverride() {
  return Neu<TabItem>();
}

void TabControl::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  Selector::PrepareContainerForItemOverride(container, element);
  if (!container.TypVon().IstEin(TabItem::KlassenTyp()))
    return;
  auto& kopf = static_cast<TabItem&>(container);
  // LageGeaendert and KoepfeAlsZiel reach only heads already in the panel, so a new head must pick
  // up the current placement and drop setting here.
  kopf.SetValue(TabItem::TabStripPlacementPropertyKey, TabStripPlacement());
  kopf.SetValue(AllowDropProperty, WaehleBeimZiehen());
  // For a data item the item becomes the header and the head's own content is cleared, after the
  // base class has done its part. With the string "A" as item, the head shows "A" through
  // ItemTemplate, and Inhalt passes the same "A" to the body with the control's ContentTemplate.
  if (element.get() != &container) {
    kopf.SetValue(HeaderedContentControl::HeaderProperty, element, Vorrang::Lokal);
    kopf.SetValue(HeaderedContentControl::HeaderTemplateProperty, ItemTemplate(), Vorrang::Lokal);
    kopf.SetValue(ContentControl::ContentProperty, Ref<VelmorObject>(), Vorrang::Lokal);
  }
}

// Calls f for each head in the items panel and does nothing while there is no panel yet. The count
// is read once before the loop, so f must not add or remove children.
template <class F>
void TabControl::JederKopf(F&& f) {
  const Ref<Panel> host = Host();
  if (!host)
    return;
  const std::int32_t n = host->Children().Count();
  for (std::int32_t i = 0; i < n; ++i) {
    Ref<UIElement> kind = host->Children().Item(i);
    if (kind && kind->TypVon().IstEin(TabItem::KlassenTyp()))
      f(static_cast<TabItem&>(*kind));
  }
}

void TabControl::LageGeaendert() {
  InvalidateMeasure();
  const ui::TabStripPlacement lage = TabStripPlacement();
  JederKopf([lage](TabItem& kopf) { kopf.SetValue(TabItem::TabStripPlacementPropertyKey, lage); });
}

void TabControl::KoepfeAlsZiel() {
  const bool an = WaehleBeimZiehen();
  JederKopf([an](TabItem& kopf) { kopf.SetValue(AllowDropProperty, an); });
  // Without a hovered head, Takt returns false on the next frame and the wait ends without a
  // selection.
  if (!an)
    schwebe_.reset();
}

std::int32_t TabControl::Naechster(std::int32_t start, std::int32_t step, bool wrap) {
  return NaechsterFreier(start, step, wrap);
}

// Starting at -1 with step 1 makes index 0 the first candidate.
std::int32_t TabControl::ErsatzStelle() {
  return Naechster(-1, 1, true);
}

// Fills an empty selection but leaves an existing one alone. If no candidate is found, the
// negative result is not written and the selection stays empty.
void TabControl::WaehleErstenFallsLeer() {
  if (SelectedIndex() >= 0)
    return;
  const std::int32_t erster = Naechster(-1, 1, true);
  if (erster >= 0)
    SetSelectedIndex(erster);
}

// There are two sources for the body. A selected TabItem supplies its own content and template,
// and the control's ContentTemplate is not consulted. Any other item is shown itself with that
// template; with no selection both values become null.
void TabControl::Inhalt() {
  const ObjektRef gewaehlt = SelectedItem();
  if (gewaehlt && gewaehlt->TypVon().IstEin(TabItem::KlassenTyp())) {
    auto& kopf = static_cast<TabItem&>(*gewaehlt);
    SetValue(SelectedContentPropertyKey, kopf.Content());
    SetValue(SelectedContentTemplatePropertyKey, kopf.ContentTemplate());
    return;
  }
  SetValue(SelectedContentPropertyKey, gewaehlt);
  SetValue(SelectedContentTemplatePropertyKey, gewaehlt ? ContentTemplate() : DataTemplateRef());
}

// Two passes: the first finds the enabled selected head and the first enabled one, the second
// writes the flag to every head so the old stop is cleared. With heads 0, 1, 2 and 0 disabled, a
// selected 2 becomes the stop; if 2 is disabled as well, it is 1. If all are disabled, none is.
void TabControl::TabHaltNeu() {
  TabItem* gewaehlt = nullptr;
  TabItem* erster = nullptr;
  JederKopf([&](TabItem& kopf) {
    if (!kopf.IsEnabled())
      return;
    if (!erster)
      erster = &kopf;
    if (!gewaehlt && GetIsSelected(&kopf))
      gewaehlt = &kopf;
  });
  TabItem* halt = gewaehlt ? gewaehlt : erster;
  JederKopf([halt](TabItem& kopf) { kopf.SetValue(IsTabStopProperty, &kopf == halt, Vorrang::Theme); });
}

void TabControl::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  Selector::OnItemsChanged(args);
  WaehleErstenFallsLeer();
  Inhalt();
  TabHaltNeu();
  // The focused head has left this control, so focus goes to the selected head to keep keyboard
  // use in the strip. This works because FokusVerloren keeps fokus_ when the head no longer
  // belongs here.
  if (fokus_ && ItemsControl::ItemsControlFromItemContainer(fokus_.get()).get() != this) {
    // Cleared before Focus(), whose focus event can set fokus_ to the new head; a reset afterwards
    // would erase that.
    fokus_.reset();
    if (SelectedIndex() >= 0)
      if (Ref<UIElement> c = Generator().ContainerFromIndex(SelectedIndex()))
        c->Focus();
  }
}

void TabControl::OnSelectionChanged(SelectionChangedEventArgs&) {
  Inhalt();
  TabHaltNeu();
}

// Key events from a TabControl nested in the body also arrive here. Comparing the owner stops
// arrow keys on an inner head from moving the outer selection.
bool TabControl::IstEigenerKopf(const VelmorObject* quelle) const {
  if (!quelle || !quelle->TypVon().IstEin(TabItem::KlassenTyp()))
    return false;
  return static_cast<const TabItem*>(quelle)->Besitzer() == this;
}

void TabControl::TasteRunter(KeyEventArgs& e) {
  if (e.Handled || AnzeigeAnzahl() <= 0)
    return;
  const Key key = Schreibrichtung::Waagrecht(this, e.Key);
  const auto m = static_cast<std::uint8_t>(e.Modifikatoren);
  const bool strg = m & static_cast<std::uint8_t>(ModifierKeys::Control);
  const bool umschalt = m & static_cast<std::uint8_t>(ModifierKeys::Shift);
  // Home, End and the arrows demand no modifier at all, while the Tab case tests single bits, so
  // that Control with Shift steps backwards.
  const bool ohne = e.Modifikatoren == ModifierKeys::None;
  const bool vomKopf = IstEigenerKopf(e.Source.get());
  const std::int32_t s = SelectedIndex();
  std::int32_t ziel = -1;
  switch (key) {
    case Key::Tab:
      // Plain Tab stays unhandled for normal focus movement. Control+Tab does not ask for vomKopf
      // and so also works from inside the body; with three available tabs and index 2 selected it
      // wraps to 0.
      if (!strg)
        return;
      ziel = Naechster(s, umschalt ? -1 : 1, true);
      break;
    case Key::Home:
      if (!ohne || !vomKopf)
        return;
      ziel = Naechster(-1, 1, false);
      break;
    case Key::End:
      if (!ohne || !vomKopf)
        return;
      // Starts one past the end: with 5 items the search begins at 5 and tries 4 first.
      ziel = Naechster(AnzeigeAnzahl(), -1, false);
      break;
    case Key::Left:
    case Key::Up:
      if (!ohne || !vomKopf)
        return;
      ziel = Naechster(s, -1, true);
      break;
    case Key::Right:
    case Key::Down:
      if (!ohne || !vomKopf)
        return;
      ziel = Naechster(s, 1, true);
      break;
    default:
      return;
  }
  // Nothing to move to, so the key stays unhandled and others may still use it.
  if (ziel < 0)
    return;
  // Marked before selecting, so an enclosing TabControl does not act on the same key. Focus
  // follows the selection, if the target has a container; otherwise only the selection moves.
  e.Handled = true;
  SetSelectedIndex(ziel);
  if (Ref<UIElement> c = Generator().ContainerFromIndex(ziel))
    c->Focus();
}

void TabControl::Gedrueckt(TabItem& kopf, PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  // A left press on a head is consumed even if the generator returns no index for it; only the
  // selection is then skipped.
  e.Handled = true;
  const std::int32_t index = Generator().IndexFromContainer(&kopf);
  if (index >= 0)
    SetSelectedIndex(index);
}

void TabControl::Fokussiert(TabItem& kopf) {
  fokus_ = AlsRef(kopf);
}

void TabControl::FokusVerloren(TabItem& kopf) {
  // A head losing focus because it was removed no longer has this owner. It stays in fokus_ so
  // that OnItemsChanged can notice the loss and move focus on.
  if (fokus_.get() == &kopf && kopf.Besitzer() == this)
    fokus_.reset();
}

// A head accepts no data, hence the effect None. Hovering only opens its tab, so that the drag can
// continue into the body.
void TabControl::ZiehUeberKopf(TabItem& kopf, DragEventArgs& e) {
  e.Effects = DragDropEffects::None;
  e.Handled = true;
  if (!WaehleBeimZiehen() || schwebe_.get() == &kopf)
    return;
  schwebe_ = AlsRef(kopf);
  // -1 means the wait has no start time yet; Takt enters the time of its first frame.
  schwebeStart_ = -1;
  // The pointer handed over shares ownership of the control but points at its ITaktTeilnehmer
  // base, so the control stays alive while the pointer is held.
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->MeldeAnimation(
        std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this)));
}

void TabControl::ZiehWeg(TabItem& kopf) {
  // When the drag moves to a neighbour, its enter may come before this leave. schwebe_ then
  // already names the neighbour, whose wait must go on.
  if (schwebe_.get() == &kopf)
    schwebe_.reset();
}

void TabControl::Ablage(TabItem& kopf, DragEventArgs& e) {
  // A drop ends the wait only on the head being timed; on any other head the event passes on
  // unhandled.
  if (schwebe_.get() != &kopf)
    return;
  schwebe_.reset();
  e.Handled = true;
}

// Returns true while it still needs frames. If the first frame comes at 1000, the tab is chosen on
// the first frame at or after 1000 + kSchwebeZeit.
bool TabControl::Takt(std::int64_t jetzt) {
  if (!schwebe_)
    return false;
  if (schwebeStart_ < 0) {
    schwebeStart_ = jetzt;
    return true;
  }
  if (jetzt - schwebeStart_ < kSchwebeZeit)
    return true;
  // Moved into a local so that the head stays alive through the selection callbacks while the
  // control already counts as not hovering.
  const Ref<TabItem> kopf = std::move(schwebe_);
  schwebe_.reset();
  const std::int32_t index = Generator().IndexFromContainer(kopf.get());
  // The head may have been removed or moved to another control during the wait, so index and owner
  // are both checked now.
  if (index < 0 || kopf->Besitzer() != this)
    return false;
  // A head disabled at this moment is not selected, yet the wait is over all the same.
  if (kopf->IsEnabled())
    SetSelectedIndex(index);
  return false;
}

}  // namespace velmor::ui
