/*
 * Runs a row of tab heads whose underline glides to the selected tab. A click, a key or a change
 * of the items sets SelectedIndex; OnSelectionChanged then freezes the line's present place in
 * start_, and the panel's next arrange pass writes the new place to ziel_. Takt moves fortschritt_
 * from 0 to 1, and OnRender draws the place that UnterstrichLage blends from these three values.
 * Strip and panel thus share state: arranging sets the target, while ticks only repaint. Requests
 * to close a tab run through SchliessenAngefragt and end in an event.
 */
#include "ui/controls/navigation/TabStrip.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/basic/Button.h"
#include "ui/controls/items/ItemsPanelTemplate.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

template class VelmorProperty<TabStripModus>;
template class Wertspeicher<TabStripModus>;

// ---------------------------------------------------------------------------------------------
// TabStrip

const Typ& TabStrip::KlassenTyp() {
  static const Typ typ("TabStrip", &Selector::KlassenTyp(), &TabStrip::Einrichten);
  return typ;
}

void TabStrip::Einrichten() {
  // Both types are set up before a strip is used, because OnRender reads
  // TextElement::ForegroundProperty and the strip creates TabStripItem containers.
  TextElement::KlassenTyp().StelleInitialisiert();
  TabStripItem::KlassenTyp().StelleInitialisiert();
  ModusProperty = VelmorProperty<>::Register<TabStrip, TabStripModus>(
      "Modus", PropertyMetadata<TabStripModus>{
                   .DefaultValue = TabStripModus::Rollbar,
                   .Changed =
                       [](VelmorObject& o, const TabStripModus&, const TabStripModus&) {
                         // Host() can be empty, and then there is nothing to measure again. With a
                         // panel a full measure is needed, since Fest and Rollbar can report
                         // different widths.
                         if (const Ref<Panel>& h = static_cast<TabStrip&>(o).Host())
                           h->InvalidateMeasure();
                       },
                   .Validate = [](const TabStripModus& w) { return static_cast<std::uint8_t>(w) <= 1; }});
  UnterstrichProperty = VelmorProperty<>::Register<TabStrip, PinselRef>(
      "Unterstrich",
      PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef&, const PinselRef&) {
        if (const Ref<Panel>& h = static_cast<TabStrip&>(o).Host())
          h->InvalidateVisual();
      }});
  const Typ* t = &KlassenTyp();
  // The strip itself takes no focus; Taste hands it to the selected head.
  UIElement::FocusableProperty->OverrideMetadata(t, false);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<TabStrip&>(s).Taste(e);
                                     }),
                                     false);
}

TabStrip::TabStrip() {
  // One template object serves all strips, while its factory builds a fresh TabStripPanel on each
  // call.
  static const ItemsPanelTemplateRef panel =
      std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> { return Neu<TabStripPanel>(); });
  SetValue(ItemsPanelProperty, panel, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Registerliste);
}

ControlTemplateRef TabStrip::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<TabStrip>([](TabStrip&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rahmen, Border::PaddingProperty, Control::PaddingProperty);
        auto rollen = Neu<ScrollViewer>();
        rollen->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Hidden);
        rollen->SetVerticalScrollBarVisibility(ScrollBarVisibility::Disabled);
        rollen->SetContent(ItemsControl::ElementPanel(&k));
        rahmen->SetChild(rollen);
        return rahmen;
      });
  return vorlage;
}

bool TabStrip::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  return element && element->TypVon().IstEin(TabStripItem::KlassenTyp());
}

Ref<UIElement> TabStrip::GetContainerForItemOverride() {
  return Neu<TabStripItem>();
}

// Callers pass the position just outside the range to search it from an end: -1 with step 1 looks
// from the first tab on, AnzeigeAnzahl() with step -1 from the last one back. They treat a
// negative result as "no tab found".
std::int32_t TabStrip::Naechster(std::int32_t start, std::int32_t step, bool wrap) {
  return NaechsterFreier(start, step, wrap);
}

// A tick only needs a repaint. With anordnen the panel is also arranged again, which is what
// recomputes ziel_.
void TabStrip::PanelNeu(bool anordnen) {
  if (const Ref<Panel>& h = Host()) {
    if (anordnen)
      h->InvalidateArrange();
    h->InvalidateVisual();
  }
}

void TabStrip::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  Selector::OnItemsChanged(args);
  // The base class handles the change first; only if that leaves nothing selected does the first
  // usable tab step in. With no usable tab the selection stays empty.
  if (SelectedIndex() < 0) {
    const std::int32_t erster = Naechster(-1, 1, false);
    if (erster >= 0)
      SetSelectedIndex(erster);
  }
  // Adding or removing a tab can shift the selected one, so ziel_ must be worked out again even
  // when the selection stays.
  if (const Ref<Panel>& h = Host())
    h->InvalidateArrange();
}

void TabStrip::OnSelectionChanged(SelectionChangedEventArgs&) {
  // Must be read before fortschritt_ is reset. Halfway from x 0 to x 100 the line stands at 87.5,
  // and a new glide has to start there; with the progress already at 0 the result would be the old
  // start, 0, and the line would jump back.
  start_ = UnterstrichLage();
  fortschritt_ = 0;
  ersterTakt_ = false;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  // Without an input manager, with reduced motion or with no visible line to start from, the
  // progress goes straight to 1, so the next arrange puts the line at its target.
  if (!v || Bewegung::GetReduziert(this) || !(start_.Breite > 0)) {
    fortschritt_ = 1;
  } else if (!laeuft_) {
    // A strip that is already gliding is not registered a second time; clearing ersterTakt_ above
    // is enough to restart its clock. The pointer handed over shares ownership of the strip but
    // points to its ITaktTeilnehmer base.
    laeuft_ = true;
    verwaltung_ = v;
    v->MeldeAnimation(
        std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this)));
  }
  PanelNeu(true);
  if (SelectedIndex() >= 0)
    if (Ref<UIElement> c = Generator().ContainerFromIndex(SelectedIndex()))
      if (c->TypVon().IstEin(FrameworkElement::KlassenTyp()))
        static_cast<FrameworkElement&>(*c).BringIntoView();
}

// Returns true while the glide still needs ticks and false once it is over.
bool TabStrip::Takt(std::int64_t jetzt) {
  if (!laeuft_)
    return false;
  // If the strip now belongs to another input manager or to none, or time runs backwards, the
  // glide ends at once with the line at its target.
  if (EingabeVerwaltung::Von(this) != verwaltung_ || (ersterTakt_ && jetzt < startZeit_)) {
    fortschritt_ = 1;
    laeuft_ = false;
    PanelNeu(false);
    return false;
  }
  // The clock starts with the first tick, not with the selection change, so a delay between the
  // two does not shorten the glide.
  if (!ersterTakt_) {
    ersterTakt_ = true;
    startZeit_ = jetzt;
  }
  // With a start at 1000, a tick at 1050 gives 0.25 and one at 1300 gives 1.5, which is clamped to
  // 1 so that the line never overshoots.
  fortschritt_ =
      std::clamp(static_cast<double>(jetzt - startZeit_) / static_cast<double>(kGleitzeit), 0.0, 1.0);
  PanelNeu(false);
  if (fortschritt_ < 1)
    return true;
  laeuft_ = false;
  return false;
}

// Cubic ease-out: progress 0.5 gives r = 0.5 and e = 1 - 0.125 = 0.875, so most of the way is
// covered early. At progress 1 the result is ziel_.
TabStrip::Strecke TabStrip::UnterstrichLage() const {
  const double r = 1 - fortschritt_;
  const double e = 1 - r * r * r;
  return {start_.X + (ziel_.X - start_.X) * e, start_.Breite + (ziel_.Breite - start_.Breite) * e};
}

void TabStrip::SchliessenAngefragt(TabStripItem& container) {
  const std::int32_t index = Generator().IndexFromContainer(&container);
  // Nothing is raised for a container this strip does not know, or when nobody listens.
  if (index < 0 || !schliessen_.HatAbonnenten())
    return;
  // The arguments hold a reference to the container, so it stays alive while handlers run, even if
  // one of them removes the item.
  const TabCloseRequestedEventArgs args{LiesElement(index),
                                        std::static_pointer_cast<TabStripItem>(container.shared_from_this())};
  schliessen_.Loese(*this, args);
}

void TabStrip::Taste(KeyEventArgs& e) {
  // Keys pressed with a modifier are left for others to handle.
  if (e.Handled || AnzeigeAnzahl() <= 0 || e.Modifikatoren != ModifierKeys::None)
    return;
  std::int32_t ziel;
  switch (Schreibrichtung::Waagrecht(this, e.Key)) {
    case Key::Home:
      ziel = Naechster(-1, 1, false);
      break;
    case Key::End:
      ziel = Naechster(AnzeigeAnzahl(), -1, false);
      break;
    case Key::Left:
      ziel = Naechster(SelectedIndex(), -1, true);
      break;
    case Key::Right:
      ziel = Naechster(SelectedIndex(), 1, true);
      break;
    default:
      return;
  }
  // Without a target the event stays unhandled and can travel on.
  if (ziel < 0)
    return;
  e.Handled = true;
  SetSelectedIndex(ziel);
  // Focus follows the selection, because only the selected head is a tab stop.
  if (Ref<UIElement> c = Generator().ContainerFromIndex(ziel))
    c->Focus();
}

// ---------------------------------------------------------------------------------------------
// TabStrip::TabStripPanel

const Typ& TabStrip::TabStripPanel::KlassenTyp() {
  static const Typ typ("TabStripPanel", &Panel::KlassenTyp(), nullptr);
  return typ;
}

// The template puts a ScrollViewer and a Border between strip and panel, hence the climb. Without
// a strip the panel still lays out its children in a row but draws no line.
TabStrip* TabStrip::TabStripPanel::Besitzer() const {
  Ref<Visual> v = VisualParent();
  for (int stufe = 0; v && stufe < 16; ++stufe, v = v->VisualParent())
    if (v->TypVon().IstEin(TabStrip::KlassenTyp()))
      return static_cast<TabStrip*>(v.get());
  return nullptr;
}

graphics::Size TabStrip::TabStripPanel::MeasureOverride(double breite, double hoehe) {
  const TabStrip* besitzer = Besitzer();
  const std::int32_t n = Children().Count();
  // Equal shares need a finite width; if the width is unlimited, Fest also reports the sum of the
  // natural widths. Heads of 50, 80 and 70 ask for 200, but in Fest with 300 available for 300.
  const bool gleich = besitzer && besitzer->Modus() == TabStripModus::Fest && std::isfinite(breite) && n > 0;
  double summe = 0, hoechste = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const Ref<UIElement> kind = Children().Item(i);
    kind->Measure(INFINITY, hoehe);
    summe += kind->Bedarf().Width;
    hoechste = std::max(hoechste, kind->Bedarf().Height);
  }
  return {gleich ? breite : summe, hoechste + kStrich};
}

graphics::Size TabStrip::TabStripPanel::ArrangeOverride(double breite, double hoehe) {
  TabStrip* besitzer = Besitzer();
  const std::int32_t n = Children().Count();
  // Arranging divides whatever width was granted: three heads in 300 get 100 each, so the second
  // one yields the target {100, 100}.
  const bool gleich = besitzer && besitzer->Modus() == TabStripModus::Fest && n > 0;
  const std::int32_t gewaehlt = besitzer ? besitzer->SelectedIndex() : -1;
  const Ref<UIElement> gewaehlterKopf =
      besitzer && gewaehlt >= 0 ? besitzer->Generator().ContainerFromIndex(gewaehlt) : nullptr;
  // Stays {0, 0} when no head is selected, which lets the line shrink away.
  Strecke ziel;
  double x = 0;
  const double h = std::max(0.0, hoehe - kStrich);
  for (std::int32_t i = 0; i < n; ++i) {
    const Ref<UIElement> kind = Children().Item(i);
    const double b = gleich ? breite / n : kind->Bedarf().Width;
    kind->Arrange(x, 0, b, h);
    if (gewaehlterKopf && kind == gewaehlterKopf)
      ziel = {x, b};
    x += b;
  }
  if (besitzer) {
    besitzer->ziel_ = ziel;
    // At rest the start follows the target, so the line sticks to its tab when the layout changes.
    // During a glide start_ is kept and only the target moves.
    if (besitzer->fortschritt_ >= 1)
      besitzer->start_ = ziel;
  }
  return {breite, hoehe};
}

void TabStrip::TabStripPanel::OnRender(graphics::DrawingContext& kontext) {
  Panel::OnRender(kontext);
  const TabStrip* besitzer = Besitzer();
  if (!besitzer)
    return;
  const Strecke s = besitzer->UnterstrichLage();
  // A zero width means there is no line to draw; the negated test also catches NaN.
  if (!(s.Breite > 0))
    return;
  PinselRef pinsel = besitzer->Unterstrich();
  if (!pinsel)
    pinsel = besitzer->GetValue(TextElement::ForegroundProperty);
  if (!pinsel)
    return;
  kontext.DrawRectangle(pinsel, nullptr, graphics::Rect{s.X, Lage().Height - kStrich, s.Breite, kStrich});
}

// ---------------------------------------------------------------------------------------------
// TabStripItem

const Typ& TabStripItem::KlassenTyp() {
  static const Typ typ("TabStripItem", &ContentControl::KlassenTyp(), &TabStripItem::Einrichten);
  return typ;
}

void TabStripItem::Einrichten() {
  IsClosableProperty = VelmorProperty<>::Register<TabStripItem, bool>("IsClosable");
  const Typ* t = &KlassenTyp();
  // No head is a tab stop by default; NachDemBau turns this on for the selected one.
  UIElement::IsTabStopProperty->OverrideMetadata(t, false);
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        if (e.Handled)
          return;
        auto& kopf = static_cast<TabStripItem&>(s);
        TabStrip* leiste = kopf.Besitzer();
        if (!leiste)
          return;
        if (e.GeaenderteTaste == ZeigerTasten::Mitte) {
          e.Handled = true;
          leiste->SchliessenAngefragt(kopf);
        } else if (e.GeaenderteTaste == ZeigerTasten::Links) {
          e.Handled = true;
          const std::int32_t index = leiste->Generator().IndexFromContainer(&kopf);
          if (index >= 0)
            leiste->SetSelectedIndex(index);
        }
      }),
      false);
  // NachDemBau subscribes to Selector::IsSelectedProperty, so that property has to exist by then.
  Selector::KlassenTyp().StelleInitialisiert();
}

TabStripItem::TabStripItem() {
  AutomationDaten().SetRolle(AutomationRolle::Registerkarte);
  AutomationDaten().SetAktionen(AutomationAktionen::Auswaehlen);
}

void TabStripItem::NachDemBau() {
  ContentControl::NachDemBau();
  // Ohne Griff: der Reiter beobachtet sich selbst, solange er lebt.
  (void)Abonniere(Selector::IsSelectedProperty, [](VelmorObject& o, const bool&, const bool& neu) {
    auto& kopf = static_cast<TabStripItem&>(o);
    kopf.AutomationDaten().SetzeZustand(AutomationZustand::Ausgewaehlt, neu);
    // Moves the tab stop along with the selection, so Tab reaches the strip at its selected head.
    kopf.SetValue(IsTabStopProperty, neu, Vorrang::Theme);
  });
}

// Returns a non-owning pointer, or null if the head sits in no items control or in one that is not
// a TabStrip.
TabStrip* TabStripItem::Besitzer() const {
  Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(this);
  return besitzer && besitzer->TypVon().IstEin(TabStrip::KlassenTyp())
             ? static_cast<TabStrip*>(besitzer.get())
             : nullptr;
}

void TabStripItem::Schliessen() {
  if (TabStrip* leiste = Besitzer())
    leiste->SchliessenAngefragt(*this);
}

ControlTemplateRef TabStripItem::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<TabStripItem>(
      [](TabStripItem& item, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) {
              // A missing background is replaced by a brush from ListBoxItem, so the border does
              // not receive null.
              PinselRef p = c.GetValue(Control::BackgroundProperty);
              return p ? p : ListBoxItem::Durchsichtig();
            },
            nullptr, Control::BackgroundProperty);
        k.Binde(rahmen, Border::PaddingProperty, Control::PaddingProperty);
        auto reihe = Neu<StackPanel>();
        reihe->SetOrientation(Orientation::Horizontal);
        reihe->Children().Add(ContentControl::Darsteller(&k));
        auto knopf = k.Teil("PART_Schliessen", Neu<Button>());
        knopf->SetContent(Neu<Zeichenkette>("\u2715"));
        knopf->SetValue(PaddingProperty, Thickness{4, 0, 4, 0});
        // Clicking the button must not pull the focus away from the tab heads.
        knopf->SetValue(FocusableProperty, false);
        knopf->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Schliessen)));
        k.Binde<ui::Visibility>(
            knopf, VisibilityProperty,
            [](Control& c) {
              return c.GetValue(IsClosableProperty) ? ui::Visibility::Visible : ui::Visibility::Collapsed;
            },
            nullptr, IsClosableProperty);
        // The item holds its template tree and with it this handler; a strong reference here would
        // form a cycle and keep the item alive.
        const std::weak_ptr<VelmorObject> schwach = item.shared_from_this();
        knopf->AddHandler(ButtonBase::ClickEvent,
                          RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
                            if (const auto selbst = schwach.lock())
                              static_cast<TabStripItem&>(*selbst).Schliessen();
                          }));
        reihe->Children().Add(knopf);
        rahmen->SetChild(reihe);
        return rahmen;
      });
  return vorlage;
}

}  // namespace velmor::ui
