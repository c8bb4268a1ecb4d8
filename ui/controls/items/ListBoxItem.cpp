/*
 * Connects a row with the ListBox that owns it: presses and focus arrive in static class handlers,
 * which look up the owner and pass the row on. The row decides nothing about selection itself; it
 * only observes IsSelectedProperty and mirrors it into its accessibility state.
 */
#include "ui/controls/items/ListBoxItem.h"

#include "ui/controls/items/ListBox.h"
#include "ui/core/Border.h"
#include "ui/core/EventManager.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

namespace {

// Returns a borrowed pointer for immediate use, since the owning Ref ends here. It is null if the
// row has no owner or the owner is no ListBox.
ListBox* Liste(UIElement& item) {
  Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&item);
  return besitzer && besitzer->TypVon().IstEin(ListBox::KlassenTyp()) ? static_cast<ListBox*>(besitzer.get())
                                                                      : nullptr;
}

}  // namespace

const Typ& ListBoxItem::KlassenTyp() {
  static const Typ typ("ListBoxItem", &ContentControl::KlassenTyp(), &ListBoxItem::Einrichten);
  return typ;
}

void ListBoxItem::Einrichten() {
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>(&Gedrueckt),
                                     false);
  EventManager::RegisterClassHandler(t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>(&Fokussiert),
                                     false);
  // NachDemBau subscribes to a property of Selector, which is not a base class of the row, so its
  // type is initialised explicitly.
  Selector::KlassenTyp().StelleInitialisiert();
}

// Returned by reference so that it can be assigned; while it is empty, OnCreateAutomationPeer
// falls back to the base class.
ListBoxItem::Peerbauer& ListBoxItem::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Ref<AutomationPeer> ListBoxItem::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : ContentControl::OnCreateAutomationPeer();
}

const PinselRef& ListBoxItem::Durchsichtig() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{0, 255, 255, 255});
  return pinsel;
}

ListBoxItem::ListBoxItem() {
  // The Theme level leaves the local value free, and one already present is not accompanied by a
  // default.
  if (!HasLocalValue(BackgroundProperty))
    SetValue(BackgroundProperty, Durchsichtig(), Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Listeneintrag);
  AutomationDaten().SetAktionen(AutomationAktionen::Auswaehlen);
}

void ListBoxItem::NachDemBau() {
  ContentControl::NachDemBau();
  // Ohne Griff: das Element beobachtet sich selbst, solange es lebt.
  (void)Abonniere(Selector::IsSelectedProperty, [](VelmorObject& o, const bool&, const bool& neu) {
    static_cast<ListBoxItem&>(o).AutomationDaten().SetzeZustand(AutomationZustand::Ausgewaehlt, neu);
  });
}

ControlTemplateRef ListBoxItem::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<ListBoxItem>(
      [](ListBoxItem& c, VorlagenKontext& k) -> Ref<FrameworkElement> { return Zeile(&c, &k); });
  return vorlage;
}

Ref<FrameworkElement> ListBoxItem::Zeile(Control* c, VorlagenKontext* k) {
  if (!c)
    throw base::ArgumentNullFehler("c");
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto rahmen = Neu<Border>();
  k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  rahmen->SetChild(ContentControl::Darsteller(k));
  return rahmen;
}

// Only the left press is marked as handled, and only once a list has taken it; a right press
// travels on after the list has reacted.
void ListBoxItem::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  if (e.Handled)
    return;
  const bool links = e.GeaenderteTaste == ZeigerTasten::Links;
  if (!links && e.GeaenderteTaste != ZeigerTasten::Rechts)
    return;
  auto& item = static_cast<ListBoxItem&>(sender);
  ListBox* liste = Liste(item);
  if (!liste)
    return;
  liste->Geklickt(item, e);
  if (links)
    e.Handled = true;
}

void ListBoxItem::Fokussiert(VelmorObject& sender, RoutedEventArgs& e) {
  // Focus on an element inside the row's content also arrives here and must not count as focus on
  // the row.
  if (e.Source.get() != &sender)
    return;
  auto& item = static_cast<ListBoxItem&>(sender);
  if (ListBox* liste = Liste(item))
    liste->ContainerFokussiert(item);
}

}  // namespace velmor::ui
