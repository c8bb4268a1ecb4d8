/*
 * Shows a source of items, grouped or not, as one flat list with selection, header, footer and
 * empty view. Flache turns the source into eintraege_, which feeds the repeater through flach_ and
 * is also the list the selection model indexes, so one index means the same entry in both. Clicks
 * and keys go to modell_; its change message returns through AuswahlGeaendert, which updates the
 * item containers and raises SelectionChanged. A change in the source or in a group rebuilds the
 * list and then prunes the selection. Arranging and scrolling end in PruefeNachladen, which
 * reports when the end draws near.
 */
#include "ui/controls/items/CollectionView.h"

#include <algorithm>
#include <unordered_set>

#include "base/Fehler.h"
#include "ui/controls/items/CollectionViewItem.h"
#include "ui/controls/items/Fehlerregel.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

// Explicit instantiation generates the members of both templates for this enum here. A program may
// contain such a definition only once, so it must not be repeated in another source file.
template class VelmorProperty<ItemsSelectionMode>;
template class Wertspeicher<ItemsSelectionMode>;

namespace {

// Group headers and footers stand in the same list as the elements; this test is how the selection
// code tells them apart. Null is not a group part.
bool IstGruppenteil(const ObjektRef& e) noexcept {
  return e && &e->TypVon() == &Gruppenteil::KlassenTyp();
}

// Ruft f für jedes Element einer Folge (eine Liste über ihre Indizes).
template <class F>
void Durchlaufe(VelmorObject& folge, F&& f) {
  if (auto* liste = dynamic_cast<IList*>(&folge)) {
    // The count is read once, so f must not shorten the list while it runs. An object that is
    // neither a list nor enumerable simply yields nothing.
    const std::int32_t n = liste->Count();
    for (std::int32_t i = 0; i < n; ++i)
      f(liste->Item(i));
  } else if (auto* aufzaehlbar = dynamic_cast<IEnumerable*>(&folge)) {
    auto lauf = aufzaehlbar->GetEnumerator();
    while (lauf && lauf->MoveNext())
      f(lauf->Current());
  }
}

// Text is ruled out first, so that a string used as a group is not split into its characters.
bool IstFolge(const ObjektRef& e) {
  return e && !Zeichenkette::TextVon(e.get()) && dynamic_cast<IEnumerable*>(e.get());
}

}  // namespace

const Typ& CollectionView::KlassenTyp() {
  static const Typ typ("CollectionView", &Control::KlassenTyp(), &CollectionView::Einrichten);
  return typ;
}

void CollectionView::Einrichten() {
  const Typ* t = &KlassenTyp();
  // The generic parameters let one handler serve properties of different types. All three decide
  // which entries the flat list contains, so the list is rebuilt.
  const auto gruppierung = [](VelmorObject& o, const auto&, const auto&) {
    static_cast<CollectionView&>(o).QuelleGeaendert();
  };
  IsGroupedProperty = VelmorProperty<>::Register<CollectionView, bool>(
      "IsGrouped", PropertyMetadata<bool>{.Changed = gruppierung});
  GroupHeaderTemplateProperty = VelmorProperty<>::Register<CollectionView, DataTemplateRef>(
      "GroupHeaderTemplate", PropertyMetadata<DataTemplateRef>{.Changed = gruppierung});
  GroupFooterTemplateProperty = VelmorProperty<>::Register<CollectionView, DataTemplateRef>(
      "GroupFooterTemplate", PropertyMetadata<DataTemplateRef>{.Changed = gruppierung});
  // The default -1 switches the report off, 0 reports only at the last entry. A new value asks for
  // an arrange because ArrangeOverride runs the check.
  RemainingItemsThresholdProperty = VelmorProperty<>::Register<CollectionView, std::int32_t>(
      "RemainingItemsThreshold",
      PropertyMetadata<std::int32_t>{
          .DefaultValue = -1,
          .Changed = [](VelmorObject& o, const std::int32_t&,
                        const std::int32_t&) { static_cast<UIElement&>(o).InvalidateArrange(); },
          .Validate = [](const std::int32_t& w) { return w >= -1; }});
  ItemsSourceProperty = VelmorProperty<>::Register<CollectionView, ObjektRef>(
      "ItemsSource",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef&, const ObjektRef& neu) {
        static_cast<CollectionView&>(o).QuelleGewechselt(neu);
      }});
  ItemTemplateProperty = VelmorProperty<>::Register<CollectionView, DataTemplateRef>(
      "ItemTemplate", PropertyMetadata<DataTemplateRef>{
                          .Changed = [](VelmorObject& o, const DataTemplateRef&, const DataTemplateRef&) {
                            static_cast<CollectionView&>(o).VorlageGewechselt();
                          }});
  ItemsLayoutProperty = VelmorProperty<>::Register<CollectionView, ItemsLayoutRef>(
      "ItemsLayout", PropertyMetadata<ItemsLayoutRef>{
                         .Changed = [](VelmorObject& o, const ItemsLayoutRef&, const ItemsLayoutRef&) {
                           static_cast<CollectionView&>(o).LayoutGewechselt();
                         }});
  SelectionModeProperty = VelmorProperty<>::Register<CollectionView, ItemsSelectionMode>(
      "SelectionMode",
      PropertyMetadata<ItemsSelectionMode>{
          .Changed = [](VelmorObject& o, const ItemsSelectionMode&,
                        const ItemsSelectionMode&) { static_cast<CollectionView&>(o).ModusGewechselt(); },
          .Validate = [](const ItemsSelectionMode& w) { return static_cast<std::uint8_t>(w) <= 2; }});
  // Builds one handler per area. For the empty view the content must be set before LiesDaten,
  // which looks at leer_->Child() to decide whether the list or the empty view is visible.
  const auto teil = [](Bereichsart art) {
    return [art](VelmorObject& o, const ObjektRef&, const ObjektRef& neu) {
      auto& v = static_cast<CollectionView&>(o);
      v.Teil(art, neu);
      if (art == Bereichsart::Leer)
        v.LiesDaten();
    };
  };
  HeaderProperty = VelmorProperty<>::Register<CollectionView, ObjektRef>(
      "Header", PropertyMetadata<ObjektRef>{.Changed = teil(Bereichsart::Kopf)});
  FooterProperty = VelmorProperty<>::Register<CollectionView, ObjektRef>(
      "Footer", PropertyMetadata<ObjektRef>{.Changed = teil(Bereichsart::Fuss)});
  EmptyViewProperty = VelmorProperty<>::Register<CollectionView, ObjektRef>(
      "EmptyView", PropertyMetadata<ObjektRef>{.Changed = teil(Bereichsart::Leer)});
  SelectionChangedEvent =
      EventManager::Register<SelectionChangedEventArgs>("SelectionChanged", RoutingStrategy::Bubble, t);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<CollectionView&>(s).TasteRunter(e);
                                     }),
                                     false);
  // Event fields are statics filled by the setup of their type, as in this function, so
  // ScrollViewer has to be initialised before its event is read below.
  ScrollViewer::KlassenTyp().StelleInitialisiert();
  // Rollt nur der Bereich, ordnet sich die Ansicht selbst nicht neu an; seine Meldung kommt nach
  // dem Anordnen der Einträge.
  EventManager::RegisterClassHandler(
      t, ScrollViewer::ScrollChangedEvent,
      RoutedEventHandler<ScrollChangedEventArgs>([](VelmorObject& s, ScrollChangedEventArgs& e) {
        auto& v = static_cast<CollectionView&>(s);
        // A scroll area inside an entry can raise the same event; only the view's own one counts.
        if (e.Source.get() == v.bereich_.get())
          v.PruefeNachladen();
      }),
      true);
  CollectionViewItem::KlassenTyp().StelleInitialisiert();
}

// The model gets two functions instead of a list. They read eintraege_ at the time of the call, so
// Flache can put a new list in its place without telling the model.
CollectionView::CollectionView()
    : flach_(Neu<Flachliste>()),
      dock_(Neu<DockPanel>()),
      kopf_(Neu<Border>()),
      fuss_(Neu<Border>()),
      leer_(Neu<Border>()),
      bereich_(Neu<ScrollViewer>()),
      repeater_(Neu<ItemsRepeater>()),
      eintraege_(flach_->Eintraege()),
      modell_([this] { return static_cast<std::int32_t>(eintraege_->size()); },
              [this](std::int32_t i) { return (*eintraege_)[static_cast<std::size_t>(i)]; }) {
  SetValue(FocusableProperty, true);
  AutomationDaten().SetRolle(AutomationRolle::Liste);
  modellAbo_ = modell_.Geaendert().Abonniere(
      [this](const Objektliste& hinzu, const Objektliste& weg) { AuswahlGeaendert(hinzu, weg); });
  modell_.SetModus(ui::SelectionMode::Single);
  leer_->SetVisibility(Visibility::Collapsed);
}

// Holds the part of the setup that needs shared_from_this(), which does not work inside a
// constructor because no shared pointer owns the object yet.
void CollectionView::NachDemBau() {
  Control::NachDemBau();
  // The view owns the repeater and the repeater owns the template; a strong reference in the
  // lambda would close a cycle and keep the view alive for good.
  Schwach<CollectionView> schwach = std::static_pointer_cast<CollectionView>(shared_from_this());
  repeater_->SetItemTemplate(std::make_shared<DataTemplate>([schwach](const ObjektRef&) -> Ref<UIElement> {
    Ref<CollectionView> v = schwach.lock();
    if (!v)
      throw base::UngueltigeOperationFehler("Die CollectionView des Eintrags lebt nicht mehr.");
    return v->BaueContainer();
  }));
  repeater_->SetItemsSource(flach_);
  bereich_->SetContent(repeater_);
  DockPanel::SetDock(kopf_.get(), Dock::Top);
  DockPanel::SetDock(fuss_.get(), Dock::Bottom);
  // List and empty view share the grid, and LiesDaten makes exactly one of them visible.
  auto gitter = Neu<Grid>();
  gitter->FuegeHinzu(bereich_);
  gitter->FuegeHinzu(leer_);
  dock_->FuegeHinzu(kopf_);
  dock_->FuegeHinzu(fuss_);
  dock_->FuegeHinzu(gitter);
  AddVisualChild(dock_);
  // Gives the repeater a layout even if ItemsLayout is never set, since the change handler alone
  // would not run then.
  LayoutGewechselt();
}

graphics::Size CollectionView::MeasureOverride(double breite, double hoehe) {
  dock_->Measure(breite, hoehe);
  return dock_->Bedarf();
}

graphics::Size CollectionView::ArrangeOverride(double breite, double hoehe) {
  dock_->Arrange(0, 0, breite, hoehe);
  // Only after arranging are the positions and the viewport current that the check reads.
  PruefeNachladen();
  return {breite, hoehe};
}

Ref<UIElement> CollectionView::BaueContainer() {
  auto item = Neu<CollectionViewItem>(std::static_pointer_cast<CollectionView>(shared_from_this()));
  // The list holds weak references and does not decide how long a container lives. Clearing out
  // the dead ones at each new container keeps it from growing without limit.
  std::erase_if(items_, [](const Schwach<CollectionViewItem>& s) { return s.expired(); });
  items_.push_back(item);
  return item;
}

template <class F>
void CollectionView::JedesItem(F&& f) {
  // f must not cause a new container to be built: BaueContainer changes items_ and would
  // invalidate this loop.
  for (const auto& s : items_)
    if (Ref<CollectionViewItem> item = s.lock())
      f(*item);
}

// Null can stand in the list as an entry but never counts as selected.
bool CollectionView::IstGewaehlt(const ObjektRef& eintrag) const {
  return eintrag && !IstGruppenteil(eintrag) && modell_.IstGewaehlt(eintrag);
}

// ---- Daten ---------------------------------------------------------------------------------------

base::Abonnement CollectionView::Hoere(INotifyCollectionChanged& quelle) {
  // What changed is not looked at; any message leads to a full rebuild. The weak reference lets
  // the source outlive the view. The caller keeps the subscription, in quelleAbo_ for the source
  // and in gruppen_ for the groups.
  return quelle.CollectionChanged().Abonniere(
      [schwach = Schwach<CollectionView>(std::static_pointer_cast<CollectionView>(shared_from_this()))](
          const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        if (Ref<CollectionView> v = schwach.lock())
          v->QuelleGeaendert();
      });
}

void CollectionView::Flache() {
  // Die Gruppen des letzten Aufbaus hört niemand mehr; die neuen werden neu abonniert.
  gruppen_.clear();
  // The new list is built aside and put in place at the end, so the old one is not altered while
  // someone still reads it.
  auto neu = std::make_shared<Objektliste>();
  if (ObjektRef quelle = ItemsSource()) {
    const bool gruppiert = IsGrouped();
    const bool mitFuss = GroupFooterTemplate() != nullptr;
    // Ungruppiert über einer schlichten beobachtbaren Liste sind die Einträge ihre Elemente: eine
    // Kopie am Stück statt eines Aufrufs je Element.
    if (!gruppiert && &quelle->TypVon() == &ObservableCollection::KlassenTyp()) {
      *neu = static_cast<const ObservableCollection&>(*quelle).Elemente();
      eintraege_ = neu;
      flach_->Setze(eintraege_);
      return;
    }
    // Only a hint for the memory. A negative count is raised to 0 first, because as size_t it
    // would become a huge number.
    if (auto* liste = dynamic_cast<IList*>(quelle.get()))
      neu->reserve(static_cast<std::size_t>(std::max(0, NachFehlerregel(0, [&] { return liste->Count(); }))));
    NachFehlerregel([&] {
      Durchlaufe(*quelle, [&](const ObjektRef& element) {
        // A null in a grouped source is entered as it is, without header or footer.
        if (!gruppiert || !element) {
          neu->push_back(element);
          return;
        }
        // With footers, a group A holding 1 and 2 and an empty group B give six entries: header A,
        // 1, 2, footer A, header B, footer B. A group that is no sequence gets its header and
        // footer but no members.
        neu->push_back(Neu<Gruppenteil>(element, true));
        if (IstFolge(element))
          Durchlaufe(*element, [&](const ObjektRef& mitglied) { neu->push_back(mitglied); });
        if (mitFuss)
          neu->push_back(Neu<Gruppenteil>(element, false));
        // Only the groups are listened to, not their members. The element is stored beside its
        // subscription, so the group stays alive as long as it is heard.
        if (auto* melder = dynamic_cast<INotifyCollectionChanged*>(element.get()))
          gruppen_.push_back({element, Hoere(*melder)});
      });
    });
  }
  eintraege_ = neu;
  flach_->Setze(eintraege_);
}

void CollectionView::LiesDaten() {
  Flache();
  // Emptiness is judged by the flat list: a grouped source with one empty group still has a header
  // and so does not count as empty. Without an empty view the list area stays visible.
  const bool leer = eintraege_->empty() && leer_->Child();
  leer_->SetVisibility(leer ? Visibility::Visible : Visibility::Collapsed);
  bereich_->SetVisibility(leer ? Visibility::Collapsed : Visibility::Visible);
}

// The old source is let go before the new one is read. The selection is emptied last, so that a
// SelectionChanged handler already finds the new entries.
void CollectionView::QuelleGewechselt(const ObjektRef& neu) {
  quelleAbo_ = {};
  if (auto* melder = dynamic_cast<INotifyCollectionChanged*>(neu.get()))
    quelleAbo_ = Hoere(*melder);
  LiesDaten();
  modell_.Leere();
}

void CollectionView::QuelleGeaendert() {
  LiesDaten();
  if (modell_.Zahl() == 0)
    return;
  const Objektliste& e = *eintraege_;
  // For up to 16 selected elements the list is searched directly for each one. Beyond that a set
  // of all entries is built once, which costs memory but avoids a pass through the list per
  // element.
  if (modell_.Zahl() <= 16) {
    modell_.Bereinige(
        [&](const ObjektRef& el) {
          return !IstGruppenteil(el) &&
                 std::any_of(e.begin(), e.end(), [&](const ObjektRef& x) { return GleicheObjekte(x, el); });
        },
        nullptr);
  } else {
    const Auswahlmodell::Menge da(e.begin(), e.end());
    modell_.Bereinige([&](const ObjektRef& el) { return !IstGruppenteil(el) && da.contains(el); }, nullptr);
  }
}

// The containers stay; each is told to show the data it already has and so picks up the new
// template.
void CollectionView::VorlageGewechselt() {
  JedesItem(
      [](CollectionViewItem& item) { item.Zeige(item.GetValue(FrameworkElement::DataContextProperty)); });
}

void CollectionView::LayoutGewechselt() {
  ItemsLayoutRef layout = ItemsLayout();
  if (!layout)
    layout = Neu<LinearItemsLayout>(Orientation::Vertical, 0);
  repeater_->SetLayout(layout->Baue());
  // Scrolling is allowed only along the direction of the layout.
  const bool waagrecht = layout->IstWaagrecht();
  bereich_->SetVerticalScrollBarVisibility(waagrecht ? ScrollBarVisibility::Disabled
                                                     : ScrollBarVisibility::Auto);
  bereich_->SetHorizontalScrollBarVisibility(waagrecht ? ScrollBarVisibility::Auto
                                                       : ScrollBarVisibility::Disabled);
}

void CollectionView::ModusGewechselt() {
  switch (SelectionMode()) {
    case ItemsSelectionMode::Single:
      modell_.SetModus(ui::SelectionMode::Single);
      break;
    case ItemsSelectionMode::Multiple:
      modell_.SetModus(ui::SelectionMode::Multiple);
      break;
    // The model knows no None and keeps its last mode. The ban on selecting lives in
    // SetSelectedItem, Geklickt and TasteRunter, so a new way to select has to check for None as
    // well.
    case ItemsSelectionMode::None:
      modell_.Leere();
      break;
  }
}

// ---- Auswahl -------------------------------------------------------------------------------------

ObjektRef CollectionView::SelectedItem() {
  // With several selected elements this is the first one in the model's order.
  const auto& gewaehlt = modell_.Gewaehlte();
  return gewaehlt.empty() ? nullptr : gewaehlt.front();
}

void CollectionView::SetSelectedItem(const ObjektRef& element) {
  PruefeZugriff();
  if (SelectionMode() == ItemsSelectionMode::None)
    return;
  std::int32_t index = -1;
  if (element && !IstGruppenteil(element)) {
    const Objektliste& e = *eintraege_;
    // With equal elements the first match wins. The model is then given the object from the list,
    // not the equal one passed in.
    for (std::size_t i = 0; i < e.size(); ++i)
      if (!IstGruppenteil(e[i]) && GleicheObjekte(e[i], element)) {
        index = static_cast<std::int32_t>(i);
        break;
      }
  }
  // Ein Element, das die Ansicht nicht zeigt, wählt nichts: niemand sähe oder klickte es weg.
  if (index < 0)
    modell_.Leere();
  else
    modell_.Waehle((*eintraege_)[static_cast<std::size_t>(index)], index);
}

// The containers are updated before the event is raised, so handlers find IsSelected already
// correct.
void CollectionView::AuswahlGeaendert(const Objektliste& hinzu, const Objektliste& weg) {
  JedesItem([this](CollectionViewItem& item) {
    item.SetValue(CollectionViewItem::IsSelectedProperty,
                  IstGewaehlt(item.GetValue(FrameworkElement::DataContextProperty)));
  });
  auto jetzt = std::make_shared<const Objektliste>(modell_.Gewaehlte());
  const Auswahlmodell::Menge neu(hinzu.begin(), hinzu.end());
  auto vorher = std::make_shared<Objektliste>();
  // The earlier selection is worked back from the present one: drop what was added, then append
  // what was removed. With A and B selected now, B added and C removed, it was A and C. The order
  // may differ from the earlier one.
  for (const ObjektRef& e : *jetzt)
    if (!neu.contains(e))
      vorher->push_back(e);
  vorher->insert(vorher->end(), weg.begin(), weg.end());
  SelectionChangedEventArgs e(SelectionChangedEvent, std::make_shared<const Objektliste>(hinzu),
                              std::make_shared<const Objektliste>(weg));
  e.SetCurrentSelection(std::move(jetzt));
  e.SetPreviousSelection(std::move(vorher));
  RaiseEvent(&e);
}

// The focus is taken first, so a click focuses the view even when nothing can be selected.
void CollectionView::Geklickt(CollectionViewItem& item) {
  Focus();
  if (SelectionMode() == ItemsSelectionMode::None || item.ZeigtGruppenteil())
    return;
  // The repeater knows the element around the item, not the item itself, so the index is asked for
  // the visual parent. An item without such a parent is ignored.
  Ref<Visual> container = item.VisualParent();
  if (!container || !container->TypVon().IstEin(UIElement::KlassenTyp()))
    return;
  const std::int32_t index = repeater_->GetElementIndex(static_cast<UIElement*>(container.get()));
  if (index >= 0)
    modell_.Klicke(index, ModifierKeys::None);
}

void CollectionView::TasteRunter(KeyEventArgs& e) {
  const std::int32_t n = static_cast<std::int32_t>(eintraege_->size());
  if (e.Handled || SelectionMode() == ItemsSelectionMode::None || n == 0)
    return;
  const Key taste = Schreibrichtung::Waagrecht(this, e.Key);
  const ItemsLayoutRef layout = ItemsLayout();
  // Without a layout the keys run vertically, matching the fallback in LayoutGewechselt.
  const bool waagrecht = layout && layout->IstWaagrecht();
  // A negative value means there is no current entry; Down or Right then starts at entry 0.
  const std::int32_t c = modell_.Aktuell();
  const std::int32_t m = std::max(c, 0);
  std::int32_t ziel;
  bool vorwaerts;
  if (taste == Key::End) {
    // Vom letzten Eintrag rückwärts: ist er ein Gruppenfuss, steht davor das letzte Element.
    ziel = n - 1;
    vorwaerts = false;
  } else if (taste == Key::Home) {
    ziel = 0;
    vorwaerts = true;
  } else if ((!waagrecht && taste == Key::Up) || (waagrecht && taste == Key::Left)) {
    ziel = m - 1;
    vorwaerts = false;
  } else if ((!waagrecht && taste == Key::Down) || (waagrecht && taste == Key::Right)) {
    ziel = c < 0 ? 0 : c + 1;
    vorwaerts = true;
  } else {
    return;
  }
  // Set before the target is known, so a navigation key at the edge of the list does not go on to
  // an outer control.
  e.Handled = true;
  ziel = std::clamp(ziel, 0, n - 1);
  // Decided again after the clamp, which may have cancelled the step. Without a current entry the
  // target is 0, and the wanted direction must still hold so that Down passes a leading group
  // header.
  if (taste != Key::End && taste != Key::Home)
    vorwaerts = ziel > m || (c < 0 && vorwaerts);
  // Group parts are stepped over in the direction of travel. With three entries, the current one
  // at 1 and a footer at 2, Down goes from 2 to 3, leaves the list, and nothing moves.
  while (ziel >= 0 && ziel < n && IstGruppenteil((*eintraege_)[static_cast<std::size_t>(ziel)]))
    ziel += vorwaerts ? 1 : -1;
  if (ziel < 0 || ziel >= n)
    return;
  // In Single mode the selection goes along with the key; in Multiple only the current entry moves
  // and the selection stays.
  if (modell_.Modus() == ui::SelectionMode::Single)
    modell_.Klicke(ziel, ModifierKeys::None);
  else
    modell_.SetzeAktuell(ziel);
  repeater_->BringIndexIntoView(ziel);
}

// ---- Nachladen -----------------------------------------------------------------------------------

void CollectionView::PruefeNachladen() {
  const std::int32_t t = RemainingItemsThreshold();
  const std::int32_t n = static_cast<std::int32_t>(eintraege_->size());
  // One report per number of entries: after a report it takes a different count before the next
  // one, however often arranging or scrolling calls in here.
  if (n == 0 || n == zuletztGemeldet_ || t < 0)
    return;
  const graphics::Size sicht = bereich_->Viewport();
  std::int32_t groesster = -1;
  JedesItem([&](CollectionViewItem& item) {
    Ref<Visual> c = item.VisualParent();
    if (!c || c->Visibility() != Visibility::Visible || !c->TypVon().IstEin(UIElement::KlassenTyp()))
      return;
    const graphics::Rect lage = c->Lage();
    // Only the far edges are tested, since the largest index is sought and entries further up
    // cannot raise it.
    if (lage.X >= sicht.Width || lage.Y >= sicht.Height)
      return;
    groesster = std::max(groesster, repeater_->GetElementIndex(static_cast<UIElement*>(c.get())));
  });
  // With 20 entries and a threshold of 5 the report comes from index 14 on, when at most the five
  // entries 15 to 19 remain.
  if (groesster >= 0 && groesster >= n - t - 1) {
    // Noted before the handlers run, so that a check they set off with the same count does not
    // report again.
    zuletztGemeldet_ = n;
    nachladen_.Loese(*this, EventArgs{});
  }
}

// ---- Kopf, Fuss, Leeransicht ---------------------------------------------------------------------

void CollectionView::Teil(Bereichsart art, const ObjektRef& wert) {
  // A null value empties the area. An element is put in as it is, and anything else appears as the
  // text of its ToString().
  Border& bereich = art == Bereichsart::Kopf ? *kopf_ : art == Bereichsart::Fuss ? *fuss_ : *leer_;
  if (!wert) {
    bereich.SetChild(nullptr);
    return;
  }
  if (wert->TypVon().IstEin(UIElement::KlassenTyp())) {
    bereich.SetChild(std::static_pointer_cast<UIElement>(wert));
    return;
  }
  auto text = Neu<TextBlock>();
  text->SetText(wert->ToString());
  text->SetVerticalAlignment(VerticalAlignment::Center);
  text->SetHorizontalAlignment(art == Bereichsart::Leer ? HorizontalAlignment::Center
                                                        : HorizontalAlignment::Left);
  bereich.SetChild(text);
}

}  // namespace velmor::ui
