/*
 * Turns the data entry handed down as DataContext into visible content: each change runs through
 * Zeige, which sets template, content, automation role and selection mark by whether the entry is
 * a group part. Input goes the other way, as a left press ends in Geklickt of the owning view. A
 * change of IsSelected repaints the background through Faerbe. The view is locked anew for each
 * use, so an item that outlives it shows no template and counts as unselected.
 */
#include "ui/controls/items/CollectionViewItem.h"

#include "graphics/Brush.h"
#include "ui/controls/items/CollectionView.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

const Typ& CollectionViewItem::KlassenTyp() {
  static const Typ typ("CollectionViewItem", &ContentControl::KlassenTyp(), &CollectionViewItem::Einrichten);
  return typ;
}

void CollectionViewItem::Einrichten() {
  IsSelectedProperty = VelmorProperty<>::Register<CollectionViewItem, bool>(
      "IsSelected", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& item = static_cast<CollectionViewItem&>(o);
        item.AutomationDaten().SetzeZustand(AutomationZustand::Ausgewaehlt, neu);
        item.Faerbe();
      }});
  EventManager::RegisterClassHandler(&KlassenTyp(), PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Gedrueckt), false);
}

CollectionViewItem::CollectionViewItem(const Ref<CollectionView>& ansicht) : ansicht_(ansicht) {
  AutomationDaten().SetRolle(AutomationRolle::Listeneintrag);
  AutomationDaten().SetAktionen(AutomationAktionen::Auswaehlen);
  SetHorizontalContentAlignment(HorizontalAlignment::Stretch);
}

void CollectionViewItem::NachDemBau() {
  ContentControl::NachDemBau();
  Faerbe();
  // Ohne Griff: das Element beobachtet sich selbst, solange es lebt.
  (void)Abonniere(FrameworkElement::DataContextProperty,
                  [](VelmorObject& o, const ObjektRef&, const ObjektRef& neu) {
                    static_cast<CollectionViewItem&>(o).Zeige(neu);
                  });
  // The handler above reacts to changes, so a context already in force at this point has to be
  // shown by hand.
  Zeige(GetValue(FrameworkElement::DataContextProperty));
}

ControlTemplateRef CollectionViewItem::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<CollectionViewItem>(
      [](CollectionViewItem& c, VorlagenKontext& k) -> Ref<FrameworkElement> {
        return ListBoxItem::Zeile(&c, &k);
      });
  return vorlage;
}

void CollectionViewItem::Zeige(const ObjektRef& eintrag) {
  Ref<CollectionView> ansicht = ansicht_.lock();
  // Compares the exact type. A null entry is no group part and takes the element branch, which
  // sets empty content.
  const bool teil = eintrag && &eintrag->TypVon() == &Gruppenteil::KlassenTyp();
  gruppenteil_ = teil;
  if (teil) {
    const auto& g = static_cast<const Gruppenteil&>(*eintrag);
    SetContentTemplate(ansicht ? (g.Kopf() ? ansicht->GroupHeaderTemplate() : ansicht->GroupFooterTemplate())
                               : nullptr);
    SetContent(g.Gruppe());
    AutomationDaten().SetRolle(AutomationRolle::Text);
  } else {
    SetContentTemplate(ansicht ? ansicht->ItemTemplate() : nullptr);
    SetContent(eintrag);
    AutomationDaten().SetRolle(AutomationRolle::Listeneintrag);
  }
  // A group part is never marked. Because the mark is rewritten with each entry, a container that
  // receives another entry drops the mark of the one before.
  SetIsSelected(!teil && ansicht && ansicht->IstGewaehlt(eintrag));
}

void CollectionViewItem::Faerbe() {
  PinselRef pinsel = ListBoxItem::Durchsichtig();
  if (IsSelected()) {
    // Shared fallback, kept when the theme has no such resource or holds a null brush there.
    static const PinselRef ersatz =
        std::make_shared<graphics::SolidColorBrush>(graphics::Color{0x40, 0x00, 0x78, 0xD7});
    pinsel = ersatz;
    PinselRef gefunden;
    if (TryFindResource(&Klar::Farben::FlaecheGedrueckt, gefunden) && gefunden)
      pinsel = gefunden;
  }
  SetValue(BackgroundProperty, pinsel, Vorrang::Theme);
}

void CollectionViewItem::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  auto& item = static_cast<CollectionViewItem&>(sender);
  // The press counts as handled even when the view is already gone.
  e.Handled = true;
  if (Ref<CollectionView> ansicht = item.ansicht_.lock())
    ansicht->Geklickt(item);
}

}  // namespace velmor::ui
