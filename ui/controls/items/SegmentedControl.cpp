#include "ui/controls/items/SegmentedControl.h"

#include "base/Fehler.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/controls/items/Segmentreihe.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

namespace {

const ItemsPanelTemplateRef& Reihenvorlage() {
  static const ItemsPanelTemplateRef vorlage =
      std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> { return Neu<Segmentreihe>(); });
  return vorlage;
}

}  // namespace

const Typ& SegmentedControl::KlassenTyp() {
  static const Typ typ("SegmentedControl", &Selector::KlassenTyp(), &SegmentedControl::Einrichten);
  return typ;
}

void SegmentedControl::Einrichten() {
  SelectionModeProperty = VelmorProperty<>::Register<SegmentedControl, ui::SelectionMode>(
      "SelectionMode",
      PropertyMetadata<ui::SelectionMode>{
          .Changed =
              [](VelmorObject& o, const ui::SelectionMode&, const ui::SelectionMode& neu) {
                static_cast<SegmentedControl&>(o).ModusGewechselt(neu);
              },
          .Validate = [](const ui::SelectionMode& m) { return static_cast<std::uint8_t>(m) <= 2; }});
  IsSelectionRequiredProperty = VelmorProperty<>::Register<SegmentedControl, bool>(
      "IsSelectionRequired", PropertyMetadata<bool>{.DefaultValue = true});
  IsEqualWidthProperty = VelmorProperty<>::Register<SegmentedControl, bool>(
      "IsEqualWidth",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               if (const Ref<Panel>& host = static_cast<SegmentedControl&>(o).Host())
                                 host->InvalidateMeasure();
                             }});
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<SegmentedControl&>(s).TasteRunter(e);
                                     }),
                                     false);
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        static_cast<SegmentedControl&>(s).Gedrueckt(e);
      }),
      false);
  EventManager::RegisterClassHandler(
      t, PointerMovedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        static_cast<SegmentedControl&>(s).Bewegt(e);
      }),
      false);
  EventManager::RegisterClassHandler(
      t, PointerReleasedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        static_cast<SegmentedControl&>(s).Losgelassen(e);
      }),
      false);
  EventManager::RegisterClassHandler(
      t, PointerCaptureLostEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { static_cast<SegmentedControl&>(s).FangVerloren(e); }),
      false);
}

SegmentedControl::Peerbauer& SegmentedControl::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

SegmentedControl::SegmentedControl() {
  SetValue(ItemsPanelProperty, Reihenvorlage(), Vorrang::Theme);
  SetValue(FocusableProperty, false);
  AutomationDaten().SetRolle(AutomationRolle::Optionsgruppe);
}

Ref<AutomationPeer> SegmentedControl::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : ItemsControl::OnCreateAutomationPeer();
}

ControlTemplateRef SegmentedControl::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<SegmentedControl>(
      [](SegmentedControl&, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

Ref<FrameworkElement> SegmentedControl::Baue(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto rahmen = Neu<Border>();
  k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k->Binde(rahmen, Border::PaddingProperty, Control::PaddingProperty);
  rahmen->SetChild(ItemsControl::ElementPanel(k));
  return rahmen;
}

bool SegmentedControl::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  return element && &element->TypVon() == &SegmentedControlItem::KlassenTyp();
}

Ref<UIElement> SegmentedControl::GetContainerForItemOverride() {
  return Neu<SegmentedControlItem>();
}

void SegmentedControl::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  const bool vorgemerkt =
      element.get() == &container && GetIsSelected(&container) && !Modell().IstGewaehlt(element);
  Selector::PrepareContainerForItemOverride(container, element);
  if (!vorgemerkt)
    return;
  Modell().Fuege(element);
  SetIsSelected(&container, true);
}

void SegmentedControl::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  Selector::OnItemsChanged(args);
  if (args.OldItems)
    for (const ObjektRef& o : *args.OldItems)
      if (o && &o->TypVon() == &SegmentedControlItem::KlassenTyp()) {
        auto& s = static_cast<SegmentedControlItem&>(*o);
        if (s.Besitzer().get() == this)
          s.VergissBesitzer();
      }
  if (args.NewItems)
    for (const ObjektRef& o : *args.NewItems)
      if (o && &o->TypVon() == &SegmentedControlItem::KlassenTyp()) {
        auto& s = static_cast<SegmentedControlItem&>(*o);
        s.SetzeBesitzer(std::static_pointer_cast<SegmentedControl>(shared_from_this()));
        if (GetIsSelected(&s))
          Vorgewaehlt(s);
      }
}

void SegmentedControl::Vorgewaehlt(SegmentedControlItem& item) {
  const ObjektRef element = item.shared_from_this();
  if (!Modell().IstGewaehlt(element) && Items().IndexOf(element) >= 0)
    Modell().Fuege(element);
}

void SegmentedControl::OnSelectionChanged(SelectionChangedEventArgs&) {
  InvalidateArrange();
}

void SegmentedControl::ModusGewechselt(ui::SelectionMode modus) {
  Modell().SetModus(modus == ui::SelectionMode::Extended ? ui::SelectionMode::Multiple : modus);
  AutomationDaten().SetRolle(modus == ui::SelectionMode::Single ? AutomationRolle::Optionsgruppe
                                                                : AutomationRolle::Gruppe);
}

void SegmentedControl::Waehle(UIElement& container, bool add) {
  PruefeZugriff();
  const std::int32_t index = Generator().IndexFromContainer(&container);
  if (index < 0)
    return;
  const ObjektRef element = LiesElement(index);
  if (add && Modell().Modus() != ui::SelectionMode::Single)
    Modell().Fuege(element);
  else
    Modell().Waehle(element, index);
}

bool SegmentedControl::WaehleAb(UIElement& container) {
  PruefeZugriff();
  const std::int32_t index = Generator().IndexFromContainer(&container);
  if (index < 0)
    return true;
  const ObjektRef element = LiesElement(index);
  if (!Modell().IstGewaehlt(element))
    return true;
  if (IsSelectionRequired() && Modell().Zahl() < 2)
    return false;
  Modell().Entferne(element);
  return true;
}

SegmentedControlItem* SegmentedControl::Segment(UIElement* element) const {
  if (!element || &element->TypVon() != &SegmentedControlItem::KlassenTyp())
    return nullptr;
  return ItemsControlFromItemContainer(element).get() == this ? static_cast<SegmentedControlItem*>(element)
                                                              : nullptr;
}

std::int32_t SegmentedControl::Naechstes(std::int32_t von, std::int32_t schritt) {
  const std::int32_t n = AnzeigeAnzahl();
  // Ohne Elemente wird nichts geteilt.
  if (n <= 0)
    return -1;
  std::int64_t i = von;
  for (std::int32_t k = 0; k < n; ++k) {
    i = ((i + schritt) % n + n) % n;
    const Ref<UIElement> c = Generator().ContainerFromIndex(static_cast<std::int32_t>(i));
    if (Segment(c.get()) && c->IsEnabled() && c->Visibility() == ui::Visibility::Visible)
      return static_cast<std::int32_t>(i);
  }
  return -1;
}

Ref<SegmentedControlItem> SegmentedControl::Halt() {
  const auto als = [](const Ref<UIElement>& c) { return std::static_pointer_cast<SegmentedControlItem>(c); };
  if (const std::int32_t gewaehlt = SelectedIndex(); gewaehlt >= 0) {
    const Ref<UIElement> c = Generator().ContainerFromIndex(gewaehlt);
    if (Segment(c.get()) && c->IsEnabled())
      return als(c);
  }
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
    if (SegmentedControlItem* s = Segment(eingabe->Fokus()))
      return std::static_pointer_cast<SegmentedControlItem>(s->shared_from_this());
  if (const std::int32_t erstes = Naechstes(-1, 1); erstes >= 0)
    return als(Generator().ContainerFromIndex(erstes));
  return nullptr;
}

graphics::Size SegmentedControl::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size ergebnis = Selector::ArrangeOverride(breite, hoehe);
  const Ref<Panel> host = Host();
  if (!host)
    return ergebnis;
  const Ref<SegmentedControlItem> halt = Halt();
  const Visual::Standgriff kinder(*host);
  const std::int32_t n = kinder.Anzahl();
  for (std::int32_t i = 0; i < n; ++i) {
    Visual* v = kinder.Kind(i);
    if (!v || &v->TypVon() != &SegmentedControlItem::KlassenTyp())
      continue;
    auto& s = static_cast<SegmentedControlItem&>(*v);
    s.SetzeLage(n == 1       ? SegmentLage::Einzeln
                : i == 0     ? SegmentLage::Erstes
                : i == n - 1 ? SegmentLage::Letztes
                             : SegmentLage::Mitte);
    s.SetValue(IsTabStopProperty, &s == halt.get(), Vorrang::Theme);
  }
  return ergebnis;
}

void SegmentedControl::Schalte(UIElement& container) {
  const std::int32_t index = Generator().IndexFromContainer(&container);
  if (index < 0 || !container.IsEnabled())
    return;
  const ObjektRef element = LiesElement(index);
  Auswahlmodell& modell = Modell();
  if (!modell.IstGewaehlt(element)) {
    if (modell.Modus() == ui::SelectionMode::Single)
      modell.Waehle(element, index);
    else
      modell.Fuege(element);
  } else if (!(IsSelectionRequired() && modell.Zahl() < 2)) {
    modell.Entferne(element);
  }
}

void SegmentedControl::TasteRunter(KeyEventArgs& e) {
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  SegmentedControlItem* quelle = Segment(dynamic_cast<UIElement*>(e.Source.get()));
  if (!quelle)
    return;
  const std::int32_t jetzt = Generator().IndexFromContainer(quelle);
  std::int32_t ziel;
  switch (Schreibrichtung::Waagrecht(this, e.Key)) {
    case Key::Home:
      ziel = Naechstes(-1, 1);
      break;
    case Key::End:
      ziel = Naechstes(0, -1);
      break;
    case Key::Left:
    case Key::Up:
      ziel = Naechstes(jetzt, -1);
      break;
    case Key::Right:
    case Key::Down:
      ziel = Naechstes(jetzt, 1);
      break;
    case Key::Space:
      e.Handled = true;
      if (!e.Wiederholung)
        Schalte(*quelle);
      return;
    default:
      return;
  }
  e.Handled = true;
  if (ziel < 0)
    return;
  const Ref<UIElement> c = Generator().ContainerFromIndex(ziel);
  if (c)
    c->Focus();
  if (Modell().Modus() == ui::SelectionMode::Single) {
    const ObjektRef element = LiesElement(ziel);
    if (!Modell().IstGewaehlt(element))
      Modell().Waehle(element, ziel);
  }
}

Ref<SegmentedControlItem> SegmentedControl::SegmentUnter(const PointerEventArgs& e) {
  const Ref<Panel> host = Host();
  if (!host)
    return nullptr;
  Ref<SegmentedControlItem> treffer;
  host->JedesElement([&](UIElement& kind) {
    if (treffer || &kind.TypVon() != &SegmentedControlItem::KlassenTyp() ||
        kind.Visibility() != ui::Visibility::Visible)
      return;
    const graphics::Point p = e.PositionIn(&kind);
    const graphics::Rect lage = kind.Lage();
    if (p.X >= 0 && p.Y >= 0 && p.X < lage.Width && p.Y < lage.Height)
      treffer = std::static_pointer_cast<SegmentedControlItem>(kind.shared_from_this());
  });
  return treffer;
}

bool SegmentedControl::ZiehtMitSchieber(const PointerEventArgs& e) const {
  bool schieber = false;
  return e.ZeigerArt == ZeigerArt::Touch && SucheRessource(*this, ThemeMasse::SegmentSchieber, schieber) &&
         schieber;
}

void SegmentedControl::Druecke(const Ref<SegmentedControlItem>& segment) {
  const Ref<SegmentedControlItem> vorher = gedrueckt_.lock();
  if (vorher == segment && (!segment || segment->IsPressed()))
    return;
  if (vorher)
    vorher->SetzeGedrueckt(false);
  gedrueckt_ = segment;
  if (segment)
    segment->SetzeGedrueckt(true);
}

void SegmentedControl::EndeVerfolgung() {
  verfolgt_ = false;
  zeigerId_ = 0;
  Druecke(nullptr);
}

void SegmentedControl::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || verfolgt_ || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const Ref<SegmentedControlItem> segment = SegmentUnter(e);
  if (!segment || !segment->IsEnabled())
    return;
  e.Handled = true;
  segment->Focus();
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (!eingabe || !eingabe->Fange(this, e.ZeigerId))
    return;
  verfolgt_ = true;
  zeigerId_ = e.ZeigerId;
  Druecke(segment);
}

void SegmentedControl::Bewegt(PointerEventArgs& e) {
  if (!verfolgt_ || e.ZeigerId != zeigerId_)
    return;
  e.Handled = true;
  const Ref<SegmentedControlItem> unter = SegmentUnter(e);
  if (ZiehtMitSchieber(e)) {
    if (unter && unter->IsEnabled())
      Druecke(unter);
    return;
  }
  if (const Ref<SegmentedControlItem> erstes = gedrueckt_.lock())
    erstes->SetzeGedrueckt(unter == erstes);
}

void SegmentedControl::Losgelassen(PointerEventArgs& e) {
  if (!verfolgt_ || e.ZeigerId != zeigerId_ || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  Ref<SegmentedControlItem> ziel = SegmentUnter(e);
  if (!ZiehtMitSchieber(e) && ziel != gedrueckt_.lock())
    ziel = nullptr;
  const std::uint32_t id = zeigerId_;
  EndeVerfolgung();
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
    eingabe->GibFrei(this, id);
  if (ziel && ziel->IsEnabled())
    Schalte(*ziel);
}

void SegmentedControl::FangVerloren(PointerEventArgs& e) {
  if (verfolgt_ && e.ZeigerId == zeigerId_)
    EndeVerfolgung();
}

}  // namespace velmor::ui
