/*
 * Builds a navigation view that shows its entries as a side list, a top strip or a bottom strip,
 * depending on the available width or a fixed mode. Measuring picks the active mode, and Stelle
 * then brings split view, buttons and entries into line with it; most property changes end in
 * Stelle as well. A press or key on an entry looks up the view through the parent chain and goes
 * to Ausgeloest, which expands, or selects and reports. Both classes keep a checked copy of their
 * entry collection in bekannt_, compare it with the collection on change, and build from that
 * copy. Templates may be rebuilt at any time, so state lives in the controls and is applied to the
 * new parts.
 */
#include "ui/controls/navigation/NavigationView.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/basic/Button.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/navigation/SplitView.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fokus.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

template class VelmorProperty<NavigationViewPaneDisplayMode>;
template class Wertspeicher<NavigationViewPaneDisplayMode>;

namespace {

// NaN, both infinities and negative numbers are refused; 0 passes. The Validate hook of both pane
// lengths, so Stelle can hand the values to the split view unchecked.
bool GueltigeLaenge(const double& w) {
  return std::isfinite(w) && w >= 0;
}

// Nimmt ein Element aus dem Panel, das es hält.
void AusPanel(UIElement& e) {
  // A parent that is not a Panel, or no parent at all, leaves the element where it is, so callers
  // may use this without asking first.
  const Ref<Visual> eltern = e.VisualParent();
  if (eltern && eltern->TypVon().IstEin(Panel::KlassenTyp())) {
    auto& p = static_cast<Panel&>(*eltern);
    p.Children().RemoveAt(p.Children().IndexOf(&e));
  }
}

// An element already in the right panel stays untouched, which lets Stelle run again and again
// without moving entries. Otherwise it must leave its old panel before it is added to the new one.
void InPanel(Panel& panel, const Ref<UIElement>& e) {
  if (e->VisualParent().get() == &panel)
    return;
  AusPanel(*e);
  panel.Children().Add(e);
}

// Die Einträge einer Sammlung, jeder geprüft; gemeinsam für die Ansicht und die Einträge.
std::vector<Ref<NavigationViewItem>> Eintraege(const ObservableCollection& c) {
  // Throws on a null entry or one of a foreign type. Both callers run this before they touch
  // bekannt_, parents or panels, so a refused collection leaves their previous bookkeeping as it
  // was.
  std::vector<Ref<NavigationViewItem>> r;
  const std::int32_t n = c.Count();
  r.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    const ObjektRef o = c.Item(i);
    if (!o || !o->TypVon().IstEin(NavigationViewItem::KlassenTyp()))
      throw base::ArgumentFehler("Ein Eintrag von MenuItems ist kein NavigationViewItem.", "MenuItems");
    r.push_back(std::static_pointer_cast<NavigationViewItem>(o));
  }
  return r;
}

// Compares by identity, not by content: two entries with the same label are different entries.
bool Enthaelt(const std::vector<Ref<NavigationViewItem>>& v, const NavigationViewItem* e) {
  return std::any_of(v.begin(), v.end(), [e](const Ref<NavigationViewItem>& x) { return x.get() == e; });
}

// The visible content is a bare symbol, so the automation name carries the readable meaning of the
// button.
Ref<Button> Knopf(const char* text, Standardtext name) {
  auto k = Neu<Button>();
  k->SetContent(std::string(text));
  k->SetWidth(40);
  k->SetHeight(40);
  k->AutomationDaten().SetName(std::string(Standardtexte::Text(name)));
  return k;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// NavigationViewItem

const Typ& NavigationViewItem::KlassenTyp() {
  static const Typ typ("NavigationViewItem", &ContentControl::KlassenTyp(), &NavigationViewItem::Einrichten);
  return typ;
}

void NavigationViewItem::Einrichten() {
  using I = NavigationViewItem;
  // The template binds TextBlock::TextProperty, so that type is set up before any item can be
  // built.
  TextBlock::KlassenTyp().StelleInitialisiert();
  IconProperty = VelmorProperty<>::Register<I, Ref<VelmorObject>>("Icon");
  BadgeProperty = VelmorProperty<>::Register<I, Ref<VelmorObject>>("Badge");
  IsExpandedProperty = VelmorProperty<>::Register<I, bool>(
      "IsExpanded", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<I&>(o).AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, neu);
      }});
  SelectsOnInvokedProperty =
      VelmorProperty<>::Register<I, bool>("SelectsOnInvoked", PropertyMetadata<bool>{.DefaultValue = true});
  // Registered with a key so that the public property is read-only. The view writes it through the
  // key in AuswahlGeaendert, which keeps the item's flag in step with SelectedItem.
  IsSelectedPropertyKey = VelmorProperty<>::RegisterReadOnly<I, bool>(
      "IsSelected", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<I&>(o).AutomationDaten().SetzeZustand(AutomationZustand::Ausgewaehlt, neu);
      }});
  IsSelectedProperty = IsSelectedPropertyKey->Property;
  const Typ* t = &KlassenTyp();
  HorizontalContentAlignmentProperty->OverrideMetadata(t, HorizontalAlignment::Left);
  // Child items sit inside the visual tree of their parent item. Setting Handled keeps a press on
  // a child from also triggering the parent. An item without a view leaves the event unhandled for
  // others.
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
          return;
        auto& item = static_cast<I&>(s);
        NavigationView* v = item.NavigationsAnsicht();
        if (!v)
          return;
        e.Handled = true;
        item.Focus();
        v->Ausgeloest(item);
      }),
      false);
  // The source must be the item itself: Enter on a child item, or Space in a control placed in the
  // badge, does not trigger the surrounding item. Any modifier key also rules the press out.
  EventManager::RegisterClassHandler(
      t, KeyDownEvent, RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
        if (e.Handled || e.Source.get() != &s || e.Modifikatoren != ModifierKeys::None ||
            (e.Key != Key::Enter && e.Key != Key::Space))
          return;
        auto& item = static_cast<I&>(s);
        NavigationView* v = item.NavigationsAnsicht();
        if (!v)
          return;
        e.Handled = true;
        v->Ausgeloest(item);
      }),
      false);
}

NavigationViewItem::NavigationViewItem() : eintraege_(Neu<ObservableCollection>()) {
  AutomationDaten().SetRolle(AutomationRolle::Listeneintrag);
  AutomationDaten().SetAktionen(AutomationAktionen::Auswaehlen);
  abo_ = eintraege_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        KinderGeaendert();
      });
}

NavigationViewItem::~NavigationViewItem() = default;

// Only top-level entries carry ansicht_, so this climbs to the root item and asks there. An item
// with exactly kMaxTiefe ancestors still finds its view; with one more the result is null, which
// also ends the walk if parents form a ring. The returned pointer does not keep the view alive.
NavigationView* NavigationViewItem::NavigationsAnsicht() const {
  const NavigationViewItem* oben = this;
  for (std::int32_t i = 0; i < kMaxTiefe; ++i) {
    const NavigationViewItem* e = oben->Eltern();
    if (!e)
      return oben->ansicht_.lock().get();
    oben = e;
  }
  return oben->Eltern() ? nullptr : oben->ansicht_.lock().get();
}

// Compares the new children with bekannt_: those that left lose their parent and their place in
// the panel, those present get this item as parent. Needs the item to be held by a Ref, because of
// shared_from_this.
void NavigationViewItem::KinderGeaendert() {
  std::vector<Ref<NavigationViewItem>> jetzt = Eintraege(*eintraege_);
  const Schwach<NavigationViewItem> selbst = std::static_pointer_cast<NavigationViewItem>(shared_from_this());
  for (const Ref<NavigationViewItem>& alt : bekannt_)
    if (!Enthaelt(jetzt, alt.get())) {
      alt->eltern_.reset();
      AusPanel(*alt);
    }
  for (const Ref<NavigationViewItem>& neu : jetzt)
    neu->eltern_ = selbst;
  bekannt_ = std::move(jetzt);
  // The angle and the child panel exist only if bekannt_ was non-empty during Aufbau, so a first
  // child added to a leaf needs a new template, not just a new panel entry.
  MarkiereVorlage();
}

// Stelle calls this for every top-level entry on each run; without the early return each run would
// mark all their templates for rebuilding.
void NavigationViewItem::SetAnordnung(Variante v) {
  if (v == variante_)
    return;
  variante_ = v;
  MarkiereVorlage();
}

// The flag is stored even while there is no label yet; Aufbau applies it again once the label has
// been created.
void NavigationViewItem::SetKompakt(bool k) {
  kompakt_ = k;
  if (beschriftung_)
    beschriftung_->SetValue(VisibilityProperty, k ? Visibility::Collapsed : Visibility::Visible);
}

ControlTemplateRef NavigationViewItem::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<NavigationViewItem>(&NavigationViewItem::Aufbau);
  return vorlage;
}

// Builds one of three layouts according to variante_. Icon, badge and label are created first for
// all of them, and only the list form goes on to add the angle and the children.
Ref<FrameworkElement> NavigationViewItem::Aufbau(NavigationViewItem& item, VorlagenKontext& k) {
  auto sinnbild = Neu<ContentPresenter>();
  k.Binde(sinnbild, ContentPresenter::ContentProperty, IconProperty);
  sinnbild->SetHorizontalAlignment(HorizontalAlignment::Center);
  sinnbild->SetVerticalAlignment(VerticalAlignment::Center);
  auto abzeichen = Neu<ContentPresenter>();
  k.Binde(abzeichen, ContentPresenter::ContentProperty, BadgeProperty);
  abzeichen->SetVerticalAlignment(VerticalAlignment::Center);
  Ref<ContentPresenter> beschriftung = ContentControl::Darsteller(&k);
  beschriftung->SetVerticalAlignment(VerticalAlignment::Center);
  item.beschriftung_ = beschriftung;
  // Drops the panel of an earlier template. It is set again only at the end of the list form with
  // children; in the strips it stays empty.
  item.kinder_.reset();
  item.SetKompakt(item.kompakt_);

  auto rahmen = Neu<Border>();
  const Schwach<NavigationViewItem> schwach =
      std::static_pointer_cast<NavigationViewItem>(item.shared_from_this());
  // Re-evaluated when IsSelected changes. The selection brush comes from the view, so a selected
  // item without a view gets no brush.
  k.Binde<PinselRef>(
      rahmen, Border::BackgroundProperty,
      [](Control& c) -> PinselRef {
        auto& i = static_cast<NavigationViewItem&>(c);
        if (i.IsSelected()) {
          const NavigationView* v = i.NavigationsAnsicht();
          return v ? v->AuswahlPinsel() : nullptr;
        }
        return ListBoxItem::Durchsichtig();
      },
      nullptr, IsSelectedProperty);

  // The two strip forms return early and show no children. Ausgeloest matches this: outside the
  // left modes an item with children is treated like a leaf.
  switch (item.variante_) {
    case Variante::Oben: {
      auto reihe = Neu<StackPanel>();
      reihe->SetOrientation(Orientation::Horizontal);
      reihe->SetMargin(Thickness{8, 0, 8, 0});
      reihe->Children().Add(sinnbild);
      reihe->Children().Add(beschriftung);
      reihe->Children().Add(abzeichen);
      rahmen->SetChild(reihe);
      return rahmen;
    }
    case Variante::Unten: {
      auto spalte = Neu<StackPanel>();
      spalte->SetMargin(Thickness{8, 4, 8, 4});
      beschriftung->SetHorizontalAlignment(HorizontalAlignment::Center);
      spalte->Children().Add(sinnbild);
      spalte->Children().Add(abzeichen);
      spalte->Children().Add(beschriftung);
      rahmen->SetChild(spalte);
      return rahmen;
    }
    case Variante::Liste:
      break;
  }
  auto zeile = Neu<DockPanel>();
  zeile->SetValue(FrameworkElement::MinHeightProperty, 40.0);
  // 48 equals the default of CompactPaneLength, so with the defaults the icon column exactly fills
  // the closed compact pane. A different CompactPaneLength does not change this width.
  sinnbild->SetWidth(48);
  DockPanel::SetDock(sinnbild.get(), Dock::Left);
  DockPanel::SetDock(abzeichen.get(), Dock::Right);
  // Docking follows the order of the children: the badge takes the right edge first, the angle
  // then sits to its left, and the label comes last.
  zeile->Children().Add(sinnbild);
  zeile->Children().Add(abzeichen);
  const bool kinder = !item.bekannt_.empty();
  if (kinder) {
    auto winkel = Neu<TextBlock>();
    winkel->SetVerticalAlignment(VerticalAlignment::Center);
    winkel->SetMargin(Thickness{0, 0, 8, 0});
    DockPanel::SetDock(winkel.get(), Dock::Right);
    k.Binde<std::string>(
        winkel, TextBlock::TextProperty,
        [](Control& c) { return std::string(c.GetValue(IsExpandedProperty) ? "\u2303" : "\u2304"); }, nullptr,
        IsExpandedProperty);
    zeile->Children().Add(winkel);
  }
  zeile->Children().Add(beschriftung);
  rahmen->SetChild(zeile);
  if (!kinder)
    return rahmen;
  auto wurzel = Neu<StackPanel>();
  auto panel = Neu<StackPanel>();
  // The indent adds up through nesting: a child's panel starts 16 further in than its parent, a
  // grandchild's 32, because each panel lies inside the previous one.
  panel->SetMargin(Thickness{16, 0, 0, 0});
  k.Binde<ui::Visibility>(
      panel, VisibilityProperty,
      [](Control& c) {
        return c.GetValue(IsExpandedProperty) ? ui::Visibility::Visible : ui::Visibility::Collapsed;
      },
      nullptr, IsExpandedProperty);
  // The children may still hang in the panel of the previous template; InPanel takes them out
  // first. As the new panel starts empty, they end up in the order of bekannt_.
  for (const Ref<NavigationViewItem>& kind : item.bekannt_)
    InPanel(*panel, kind);
  item.kinder_ = panel;
  wurzel->Children().Add(rahmen);
  wurzel->Children().Add(panel);
  return wurzel;
}

// ---------------------------------------------------------------------------------------------
// NavigationView

const Typ& NavigationView::KlassenTyp() {
  static const Typ typ("NavigationView", &Control::KlassenTyp(), &NavigationView::Einrichten);
  return typ;
}

void NavigationView::Einrichten() {
  using V = NavigationView;
  // The view casts to NavigationViewItem, uses its property key and builds a SplitView, so both
  // types are set up before its own properties.
  NavigationViewItem::KlassenTyp().StelleInitialisiert();
  SplitView::KlassenTyp().StelleInitialisiert();
  // Shared change handler for properties that only affect the arrangement; the generic parameters
  // let it serve bool and double alike.
  const auto stelle = [](VelmorObject& o, const auto&, const auto&) { static_cast<V&>(o).Stelle(); };
  ContentProperty = VelmorProperty<>::Register<V, Ref<VelmorObject>>("Content");
  HeaderProperty = VelmorProperty<>::Register<V, Ref<VelmorObject>>("Header");
  // A change only invalidates the measure, because Auto can be resolved only once the width is
  // known, in MeasureOverride. Validate accepts numeric values up to 5, so a 6 cast to the enum is
  // refused.
  PaneDisplayModeProperty = VelmorProperty<>::Register<V, Modus>(
      "PaneDisplayMode",
      PropertyMetadata<Modus>{.Changed = [](VelmorObject& o, const Modus&,
                                            const Modus&) { static_cast<V&>(o).InvalidateMeasure(); },
                              .Validate = [](const Modus& w) { return static_cast<std::uint8_t>(w) <= 5; }});
  AktiverModusPropertyKey = VelmorProperty<>::RegisterReadOnly<V, Modus>(
      "AktiverModus", PropertyMetadata<Modus>{.DefaultValue = Modus::Left});
  AktiverModusProperty = AktiverModusPropertyKey->Property;
  // Validate lets through null and navigation items only. The unchecked casts in SelectedItem and
  // AuswahlGeaendert rely on that.
  SelectedItemProperty = VelmorProperty<>::Register<V, Ref<VelmorObject>>(
      "SelectedItem",
      PropertyMetadata<Ref<VelmorObject>>{
          .Changed = [](VelmorObject& o, const Ref<VelmorObject>& alt,
                        const Ref<VelmorObject>& neu) { static_cast<V&>(o).AuswahlGeaendert(alt, neu); },
          .Validate =
              [](const Ref<VelmorObject>& w) {
                return !w || w->TypVon().IstEin(NavigationViewItem::KlassenTyp());
              }});
  IsPaneOpenProperty = VelmorProperty<>::Register<V, bool>(
      "IsPaneOpen", PropertyMetadata<bool>{.DefaultValue = true, .Changed = stelle});
  IsBackButtonVisibleProperty = VelmorProperty<>::Register<V, bool>(
      "IsBackButtonVisible", PropertyMetadata<bool>{.DefaultValue = true, .Changed = stelle});
  IsBackEnabledProperty =
      VelmorProperty<>::Register<V, bool>("IsBackEnabled", PropertyMetadata<bool>{.Changed = stelle});
  OpenPaneLengthProperty = VelmorProperty<>::Register<V, double>(
      "OpenPaneLength",
      PropertyMetadata<double>{.DefaultValue = 320, .Changed = stelle, .Validate = &GueltigeLaenge});
  CompactPaneLengthProperty = VelmorProperty<>::Register<V, double>(
      "CompactPaneLength",
      PropertyMetadata<double>{.DefaultValue = 48, .Changed = stelle, .Validate = &GueltigeLaenge});
  static const PinselRef grau =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{48, 128, 128, 128});
  AuswahlPinselProperty = VelmorProperty<>::Register<V, PinselRef>(
      "AuswahlPinsel", PropertyMetadata<PinselRef>{.DefaultValue = grau});
}

NavigationView::NavigationView() : eintraege_(Neu<ObservableCollection>()) {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  abo_ = eintraege_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        EintraegeGeaendert();
      });
}

NavigationView::~NavigationView() = default;

Ref<NavigationViewItem> NavigationView::SelectedItem() const {
  return std::static_pointer_cast<NavigationViewItem>(GetValue(SelectedItemProperty));
}

// The old subscription ends before the new frame is taken, so a replaced frame no longer triggers
// Stelle. With a frame set, the back button follows CanGoBack after each navigation; null hands
// control back to IsBackEnabled.
void NavigationView::SetZurueckFrame(const Ref<ui::Frame>& frame) {
  PruefeZugriff();
  frameAbo_.Beende();
  frame_ = frame;
  if (frame_)
    frameAbo_ = frame_->Navigated().Abonniere([this](ui::Frame&, const NavigationEventArgs&) { Stelle(); });
  Stelle();
}

ControlTemplateRef NavigationView::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<NavigationView>(&NavigationView::Aufbau);
  return vorlage;
}

Ref<FrameworkElement> NavigationView::Aufbau(NavigationView& v, VorlagenKontext& k) {
  // The handlers below belong to parts that the view itself holds. A strong reference in them
  // would form a cycle and keep the view alive, hence the weak one with a check on each call.
  const Schwach<NavigationView> schwach = std::static_pointer_cast<NavigationView>(v.shared_from_this());
  const auto umschalten = RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
    if (const Ref<NavigationView> selbst = schwach.lock())
      selbst->SetIsPaneOpen(!selbst->IsPaneOpen());
  });
  // Die Einträge verlassen die Panels einer früheren Vorlage.
  for (const Ref<NavigationViewItem>& e : v.bekannt_)
    AusPanel(*e);

  auto teilung = Neu<SplitView>();
  teilung->AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  k.Binde(teilung, SplitView::PaneBackgroundProperty, Control::BackgroundProperty);

  auto bereich = Neu<DockPanel>();
  auto knoepfe = Neu<StackPanel>();
  DockPanel::SetDock(knoepfe.get(), Dock::Top);
  v.zurueck_ = Knopf("\u2190", Standardtext::Zurueck);
  v.zurueck_->AddHandler(ButtonBase::ClickEvent,
                         RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
                           if (const Ref<NavigationView> selbst = schwach.lock())
                             selbst->GeheZurueck();
                         }));
  v.umschalter_ = Knopf("\u2630", Standardtext::Navigation);
  v.umschalter_->AddHandler(ButtonBase::ClickEvent, umschalten);
  knoepfe->Children().Add(v.zurueck_);
  knoepfe->Children().Add(v.umschalter_);
  bereich->Children().Add(knoepfe);
  auto rollen = Neu<ScrollViewer>();
  rollen->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Disabled);
  v.liste_ = Neu<StackPanel>();
  v.liste_->AutomationDaten().SetRolle(AutomationRolle::Liste);
  KeyboardNavigation::SetDirectionalNavigation(v.liste_.get(), KeyboardNavigationMode::Cycle);
  rollen->SetContent(v.liste_);
  bereich->Children().Add(rollen);
  teilung->SetPane(bereich);

  auto inhalt = Neu<DockPanel>();
  v.oben_ = Neu<StackPanel>();
  v.oben_->SetOrientation(Orientation::Horizontal);
  DockPanel::SetDock(v.oben_.get(), Dock::Top);
  v.obenUmschalter_ = Knopf("\u2630", Standardtext::Navigation);
  v.obenUmschalter_->AddHandler(ButtonBase::ClickEvent, umschalten);
  v.oben_->Children().Add(v.obenUmschalter_);
  v.unten_ = Neu<StackPanel>();
  v.unten_->SetOrientation(Orientation::Horizontal);
  v.unten_->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  DockPanel::SetDock(v.unten_.get(), Dock::Bottom);
  auto kopf = Neu<ContentPresenter>();
  k.Binde(kopf, ContentPresenter::ContentProperty, HeaderProperty);
  DockPanel::SetDock(kopf.get(), Dock::Top);
  auto darsteller = Neu<ContentPresenter>();
  k.Binde(darsteller, ContentPresenter::ContentProperty, ContentProperty);
  // The docked strips and the header go in before the content, so the header lies below the top
  // strip and the content comes last.
  inhalt->Children().Add(v.oben_);
  inhalt->Children().Add(v.unten_);
  inhalt->Children().Add(kopf);
  inhalt->Children().Add(darsteller);
  teilung->SetContent(inhalt);

  // The split view can close its pane without the view having asked for it; IsPaneOpen must then
  // follow, or the next Stelle would open the pane again. If IsPaneOpen is already false, there is
  // nothing to carry over.
  v.geschlossenAbo_ = teilung->PaneClosed().Abonniere([schwach](SplitView& s, const EventArgs&) {
    const Ref<NavigationView> selbst = schwach.lock();
    if (!selbst || !selbst->IsPaneOpen())
      return;
    const SplitViewDisplayMode m = s.DisplayMode();
    if (m == SplitViewDisplayMode::Overlay || m == SplitViewDisplayMode::CompactOverlay)
      selbst->SetIsPaneOpen(false);
  });
  v.teilung_ = teilung;
  return teilung;
}

void NavigationView::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // The new parts start without entries, since Aufbau only removed them from the old panels. This
  // call puts them into the right one and applies the current mode.
  Stelle();
}

graphics::Size NavigationView::MeasureOverride(double breite, double hoehe) {
  Modus m = PaneDisplayMode();
  // Both limits are inclusive: a width of exactly kVoll gives Left, just below it LeftCompact, and
  // below kKompakt the bottom strip. An unbounded width counts as wide enough for Left.
  if (m == Modus::Auto)
    m = !std::isfinite(breite) || breite >= kVoll ? Modus::Left
        : breite >= kKompakt                      ? Modus::LeftCompact
                                                  : Modus::Bottom;
  const Modus alt = AktiverModus();
  // Runs only on a change of mode, so a pane the user opened in LeftCompact stays open through
  // further measuring. AktiverModus starts as Left, so a first measure that yields LeftCompact
  // also closes the pane.
  if (m != alt) {
    SetValue(AktiverModusPropertyKey, m);
    if (alt == Modus::Left && (m == Modus::LeftCompact || m == Modus::LeftMinimal))
      SetIsPaneOpen(false);
    if (m == Modus::Left)
      SetIsPaneOpen(true);
    // The mode may change without IsPaneOpen changing, for instance from Top to Bottom, so Stelle
    // is called explicitly. It must come before the base call, so that the new arrangement is what
    // gets measured.
    Stelle();
  }
  return Control::MeasureOverride(breite, hoehe);
}

// Derives the whole arrangement from the current properties and can be repeated freely. Before the
// first template it does nothing; OnApplyTemplate makes up for that.
void NavigationView::Stelle() {
  if (!teilung_ || !liste_ || !oben_ || !unten_)
    return;
  const Modus m = AktiverModus();
  Panel& host = m == Modus::Top ? static_cast<Panel&>(*oben_) : m == Modus::Bottom ? *unten_ : *liste_;
  const auto variante = m == Modus::Top      ? NavigationViewItem::Variante::Oben
                        : m == Modus::Bottom ? NavigationViewItem::Variante::Unten
                                             : NavigationViewItem::Variante::Liste;
  // Moves every top-level entry to the panel of the active mode and gives it the matching layout.
  // Children stay with their parent item.
  for (const Ref<NavigationViewItem>& e : bekannt_) {
    InPanel(host, e);
    e->SetAnordnung(variante);
  }
  const auto zeige = [](UIElement& e, bool an) {
    e.SetValue(VisibilityProperty, an ? Visibility::Visible : Visibility::Collapsed);
  };
  // These starting values describe LeftMinimal except for its top strip; the cases below change
  // only what differs.
  SplitViewDisplayMode art = SplitViewDisplayMode::Overlay;
  bool offen = IsPaneOpen();
  bool obenleiste = false, untenleiste = false, obenKnopf = false, umschalter = true;
  bool zurueck = IsBackButtonVisible();
  switch (m) {
    // The pane stands beside the content and is always open here, whatever IsPaneOpen says, so a
    // toggle would have no effect and is hidden.
    case Modus::Left:
      art = SplitViewDisplayMode::Inline;
      offen = true;
      umschalter = false;
      break;
    case Modus::LeftCompact:
      art = SplitViewDisplayMode::CompactOverlay;
      break;
    // A closed pane takes its own toggle with it, so the top strip offers a second one to open it.
    case Modus::LeftMinimal:
      obenleiste = obenKnopf = true;
      break;
    // The back button sits in the pane, which stays shut in both strip modes, so it is switched
    // off along with it.
    case Modus::Top:
      offen = false;
      obenleiste = true;
      zurueck = false;
      break;
    default:
      offen = false;
      untenleiste = true;
      zurueck = false;
      break;
  }
  // The display mode goes first: the PaneClosed handler asks for it when the next line closes the
  // pane, and should find the new one.
  teilung_->SetDisplayMode(art);
  teilung_->SetIsPaneOpen(offen);
  zeige(*oben_, obenleiste);
  zeige(*unten_, untenleiste);
  zeige(*obenUmschalter_, obenKnopf);
  zeige(*umschalter_, umschalter);
  zeige(*zurueck_, zurueck);
  teilung_->SetOpenPaneLength(OpenPaneLength());
  teilung_->SetCompactPaneLength(CompactPaneLength());
  zurueck_->SetIsEnabled(frame_ ? frame_->CanGoBack() : IsBackEnabled());
  // Labels disappear only on the narrow strip. With LeftCompact and IsPaneOpen true the pane lies
  // over the content at full length and shows them again.
  const bool kompakt = m == Modus::LeftCompact && !IsPaneOpen();
  for (const Ref<NavigationViewItem>& e : bekannt_)
    e->SetKompakt(kompakt);
}

// A set frame takes the step back itself, and back_ is then not raised; subscribers hear of the
// button only when no frame is set.
void NavigationView::GeheZurueck() {
  if (frame_) {
    frame_->GoBack();
    return;
  }
  if (back_.HatAbonnenten())
    back_.Loese(*this, EventArgs{});
}

// In the left modes an item with children only folds or unfolds: it is neither selected nor
// reported. In a closed compact pane the first press on a folded group sets both IsExpanded and
// IsPaneOpen, so the children appear with their labels.
void NavigationView::Ausgeloest(NavigationViewItem& item) {
  const Modus m = AktiverModus();
  const bool links = m == Modus::Left || m == Modus::LeftCompact || m == Modus::LeftMinimal;
  if (!item.bekannt_.empty() && links) {
    item.SetIsExpanded(!item.IsExpanded());
    if (m == Modus::LeftCompact && !IsPaneOpen())
      SetIsPaneOpen(true);
    return;
  }
  // Holds the item through the events below, even if a handler removes it from the collection.
  const Ref<NavigationViewItem> selbst =
      std::static_pointer_cast<NavigationViewItem>(item.shared_from_this());
  // Selection comes before the report, so subscribers of invoked_ already see the new
  // SelectedItem. With SelectsOnInvoked off, the item acts as a plain command and leaves the
  // selection alone.
  if (item.SelectsOnInvoked())
    SetSelectedItem(selbst);
  NavigationViewEventArgs args;
  args.Item = selbst;
  invoked_.Loese(*this, args);
  // Only these two modes lay the pane over the content, so it gets out of the way after a choice.
  // The mode is the one from the start of the call.
  if (m == Modus::LeftCompact || m == Modus::LeftMinimal)
    SetIsPaneOpen(false);
}

// The old item loses its mark before the new one gets it, so both are never marked at once, and
// subscribers find the marks up to date. When the selection is cleared, Item is null.
void NavigationView::AuswahlGeaendert(const Ref<VelmorObject>& alt, const Ref<VelmorObject>& neu) {
  if (alt)
    static_cast<NavigationViewItem&>(*alt).SetValue(NavigationViewItem::IsSelectedPropertyKey, false);
  if (neu)
    static_cast<NavigationViewItem&>(*neu).SetValue(NavigationViewItem::IsSelectedPropertyKey, true);
  NavigationViewEventArgs args;
  args.Item = std::static_pointer_cast<NavigationViewItem>(neu);
  selection_.Loese(*this, args);
}

void NavigationView::EintraegeGeaendert() {
  std::vector<Ref<NavigationViewItem>> jetzt = Eintraege(*eintraege_);
  const Ref<NavigationViewItem> gewaehlt = SelectedItem();
  bool auswahlWeg = false;
  for (const Ref<NavigationViewItem>& alt : bekannt_) {
    if (Enthaelt(jetzt, alt.get()))
      continue;
    // Mit dem Eintrag verlassen auch seine Nachkommen die Ansicht, samt einer Auswahl unter ihnen.
    if (gewaehlt) {
      const NavigationViewItem* e = gewaehlt.get();
      // Climbs from the selected item towards the root. If a grandchild of the removed entry is
      // selected, the walk visits grandchild, child and entry, and hits on the third step. The
      // bound covers the item itself plus kMaxTiefe ancestors, as far as NavigationsAnsicht
      // reaches.
      for (std::int32_t i = 0; e && i <= NavigationViewItem::kMaxTiefe; ++i, e = e->Eltern())
        if (e == alt.get()) {
          auswahlWeg = true;
          break;
        }
    }
    alt->ansicht_.reset();
    AusPanel(*alt);
  }
  const Schwach<NavigationView> selbst = std::static_pointer_cast<NavigationView>(shared_from_this());
  for (const Ref<NavigationViewItem>& neu : jetzt)
    neu->ansicht_ = selbst;
  bekannt_ = std::move(jetzt);
  // Cleared only after bekannt_ has been replaced: a subscriber that triggers Stelle would
  // otherwise put the removed entries back into a panel.
  if (auswahlWeg)
    SetSelectedItem(nullptr);
  Stelle();
}

}  // namespace velmor::ui
