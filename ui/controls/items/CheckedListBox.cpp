/*
 * Keeps one check state per element in a table keyed by the element's address and mirrors it to
 * the rows that exist right now. Presses and the space key end in Schalte, which calls
 * SetItemCheckState; that raises ItemCheck, updates the table and then refreshes the rows through
 * Zeige. Rows prepared later read their state from the same table. When elements leave the list,
 * Beschneide drops the entries left over.
 */
#include "ui/controls/items/CheckedListBox.h"

#include <string>

#include "base/Fehler.h"
#include "ui/controls/items/CheckedListBoxItem.h"
#include "ui/core/EventManager.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

namespace {

// Steht in der Tafel für jedes Element, das keins ist.
class KeinElement final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("KeinElement", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
};

void PruefeIndex(std::int32_t index, std::int32_t anzahl) {
  if (index < 0 || index >= anzahl)
    throw base::ArgumentBereichFehler("index", std::to_string(index));
}

}  // namespace

const Typ& CheckedListBox::KlassenTyp() {
  static const Typ typ("CheckedListBox", &ListBox::KlassenTyp(), &CheckedListBox::Einrichten);
  return typ;
}

void CheckedListBox::Einrichten() {
  CheckOnClickProperty =
      VelmorProperty<>::Register<CheckedListBox, bool>("CheckOnClick", PropertyMetadata<bool>{});
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(
      t, PreviewPointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { static_cast<CheckedListBox&>(s).VorDruck(e); }),
      false);
  EventManager::RegisterClassHandler(t, PreviewKeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<CheckedListBox&>(s).VorTaste(e);
                                     }),
                                     false);
}

CheckedListBox::CheckedListBox() = default;

const VelmorObject* CheckedListBox::Schluessel(const ObjektRef& element) noexcept {
  // Einmal für die Klasse angelegt und nie freigegeben: kein Element kann diese Adresse haben.
  static const VelmorObject* const kein = new KeinElement();
  return element ? element.get() : kein;
}

CheckState CheckedListBox::ZustandVon(const ObjektRef& element) const {
  const auto it = zustaende_.find(Schluessel(element));
  return it == zustaende_.end() ? CheckState::Unchecked : it->second.Zustand;
}

CheckState CheckedListBox::GetItemCheckState(std::int32_t index) {
  PruefeIndex(index, Items().Count());
  return ZustandVon(Items().Item(index));
}

void CheckedListBox::SetItemCheckState(std::int32_t index, CheckState zustand) {
  PruefeZugriff();
  PruefeIndex(index, Items().Count());
  if (static_cast<std::uint8_t>(zustand) > 2)
    throw base::ArgumentBereichFehler("zustand", std::to_string(static_cast<int>(zustand)));
  // Held by value, so the element stays alive even if a handler takes it out of the list.
  const ObjektRef element = Items().Item(index);
  const CheckState alt = ZustandVon(element);
  // The event is raised even when zustand equals the current state, because the comparison comes
  // after the handlers.
  ItemCheckEventArgs args(index, alt, zustand);
  if (itemCheck_.HatAbonnenten())
    itemCheck_.Loese(*this, args);
  // With alt = Checked and a handler that writes 7, neu falls back to Checked and the next test
  // ends the call.
  const CheckState neu = static_cast<std::uint8_t>(args.NeuerZustand) <= 2 ? args.NeuerZustand : alt;
  if (neu == alt)
    return;
  // Unchecked is stored as a missing entry. Angekreuzte relies on this, since it returns the size
  // of the table.
  if (neu == CheckState::Unchecked)
    zustaende_.erase(Schluessel(element));
  else
    zustaende_.insert_or_assign(Schluessel(element), Eintrag{element, neu, lauf_});
  Zeige(element, neu);
}

void CheckedListBox::Zeige(const ObjektRef& element, CheckState zustand) {
  // Jeder verwirklichte Container des Elements, nicht nur der am ersten Index: steht dasselbe
  // Objekt zweimal in der Liste, zeigen beide Zeilen seinen einen Zustand.
  const Ref<Panel>& host = Host();
  if (!host)
    return;
  const Visual::Standgriff kinder(*host);
  for (std::int32_t i = 0; i < kinder.Anzahl(); ++i) {
    Visual* v = kinder.Kind(i);
    if (!v || &v->TypVon() != &CheckedListBoxItem::KlassenTyp())
      continue;
    auto& item = static_cast<CheckedListBoxItem&>(*v);
    const ObjektRef gezeigt = ElementDesContainers(item);
    if (gezeigt.get() != element.get())
      continue;
    // Ein geräumter Container im Vorrat zeigt keins; er bekommt seinen Zustand beim Vorbereiten.
    if (!element && Generator().IndexFromContainer(&item) < 0)
      continue;
    item.ZeigeZustand(zustand);
  }
}

bool CheckedListBox::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  // The type must match exactly, as it must in Zeige, PrepareContainerForItemOverride and
  // VorDruck; a derived type does not count as a row.
  return element && &element->TypVon() == &CheckedListBoxItem::KlassenTyp();
}

Ref<UIElement> CheckedListBox::GetContainerForItemOverride() {
  return Neu<CheckedListBoxItem>();
}

void CheckedListBox::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  Selector::PrepareContainerForItemOverride(container, element);
  // Written for Unchecked too, since a reused row still shows the state of its former element.
  if (&container.TypVon() == &CheckedListBoxItem::KlassenTyp())
    static_cast<CheckedListBoxItem&>(container).ZeigeZustand(ZustandVon(element));
}

void CheckedListBox::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  Selector::OnItemsChanged(args);
  if (zustaende_.empty() || args.Action == NotifyCollectionChangedAction::Add)
    return;
  Beschneide();
}

void CheckedListBox::Beschneide() {
  // Ein Lauf über die Elemente markiert jeden Eintrag, dessen Element noch da ist; was danach die
  // alte Marke trägt, fällt weg. Linear in Elementen und Zuständen, ohne Menge der Elemente.
  const std::uint32_t lauf = ++lauf_;
  const ItemCollection& items = Items();
  const std::int32_t n = items.Count();
  std::size_t gefunden = 0;
  for (std::int32_t i = 0; i < n && gefunden < zustaende_.size(); ++i) {
    const auto it = zustaende_.find(Schluessel(items.Item(i)));
    // An element listed twice may count only once. With the elements A, A and entries for A and C,
    // a second count would bring gefunden to 2, the size of the table, and the stale C would stay.
    if (it != zustaende_.end() && it->second.Lauf != lauf) {
      it->second.Lauf = lauf;
      ++gefunden;
    }
  }
  if (gefunden == zustaende_.size())
    return;
  std::erase_if(zustaende_, [lauf](const auto& paar) { return paar.second.Lauf != lauf; });
}

void CheckedListBox::Schalte(std::int32_t index) {
  // Checked becomes Unchecked and both other states become Checked, so Indeterminate comes only
  // from callers of SetItemCheckState or from ItemCheck handlers.
  SetItemCheckState(index, Umgeschaltet(GetItemCheckState(index)));
}

void CheckedListBox::VorDruck(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || e.Modifikatoren != ModifierKeys::None)
    return;
  CheckedListBoxItem* item = nullptr;
  Visual* v = dynamic_cast<Visual*>(e.Source.get());
  // Climbs from the pressed visual to its row. Reaching the list first means that no row was hit.
  for (std::int32_t tiefe = 0; v && tiefe <= Visual::kMaxTiefe; ++tiefe) {
    if (v == this)
      return;
    if (&v->TypVon() == &CheckedListBoxItem::KlassenTyp()) {
      item = static_cast<CheckedListBoxItem*>(v);
      break;
    }
    v = v->VisualParent().get();
  }
  if (!item)
    return;
  const std::int32_t index = Generator().IndexFromContainer(item);
  if (index < 0 || index >= Items().Count())
    return;
  const double x = e.PositionIn(item).X;
  // Below 28 a press toggles at once. From 28 on it needs CheckOnClick or a row that was selected
  // before this press, as the selection follows later: at x = 100 the first press only selects,
  // the second toggles. A NaN position counts as outside the column.
  if (!(x < kKaestchenBreite) && !CheckOnClick() && !GetIsSelected(item))
    return;
  // Nicht behandelt: Auswahl und Ziehen der Liste folgen wie bei jedem Druck.
  Schalte(index);
}

void CheckedListBox::VorTaste(KeyEventArgs& e) {
  if (e.Handled || e.Key != Key::Space || e.Modifikatoren != ModifierKeys::None)
    return;
  const std::int32_t index = FokusIndex();
  if (index < 0 || index >= Items().Count())
    return;
  Schalte(index);
  // Set only after a toggle; without a focused row the key stays free for other handlers.
  e.Handled = true;
}

}  // namespace velmor::ui
