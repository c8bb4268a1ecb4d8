/*
 * Turns pointer, keyboard, focus and drag events into calls on the selection model. Class handlers
 * registered once for the type forward to the instance; rows report presses and focus through
 * Geklickt and ContainerFokussiert. Two fields carry work over to a later moment:
 * ausstehenderFokus_ waits for ArrangeOverride to find a container, ausstehenderKlick_ waits for
 * ZiehLos or is dropped once a drag begins. Dragging runs from ZiehDruck through ZiehBewegt to
 * DoDragDrop, while Darueber and Abgelegt serve the list as target and share Einfuegestelle, so
 * that marker and drop agree.
 */
#include "ui/controls/items/ListBox.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/VirtualizingStackPanel.h"
#include "ui/core/Border.h"
#include "ui/core/EventManager.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

template class VelmorProperty<SelectionMode>;
template class Wertspeicher<SelectionMode>;

const Typ& ListBox::KlassenTyp() {
  // Einrichten itself calls KlassenTyp, so it may only run once this static exists; running it
  // inside the Typ constructor would re-enter the initialisation.
  static const Typ typ("ListBox", &Selector::KlassenTyp(), &ListBox::Einrichten);
  return typ;
}

void ListBox::Einrichten() {
  // The model holds the effective mode, so each change is passed on to it. Validate admits the
  // numeric values 0 to 2 and refuses a cast such as 3.
  SelectionModeProperty = VelmorProperty<>::Register<ListBox, ui::SelectionMode>(
      "SelectionMode",
      PropertyMetadata<ui::SelectionMode>{
          .Changed = [](VelmorObject& o, const ui::SelectionMode&,
                        const ui::SelectionMode& neu) { static_cast<ListBox&>(o).Modell().SetModus(neu); },
          .Validate = [](const ui::SelectionMode& m) { return static_cast<std::uint8_t>(m) <= 2; }});
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<ListBox&>(s).TasteRunter(e);
                                     }),
                                     false);
  // Only focus on the list itself is handed on. A row reports its own focus through
  // ContainerFokussiert, and answering that here would move the focus a second time.
  EventManager::RegisterClassHandler(
      t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        if (e.Source.get() == &s)
          static_cast<ListBox&>(s).FokusWeiterreichen();
      }),
      false);
  RegistriereZiehen();
}

const ItemsPanelTemplateRef& ListBox::Panelvorlage() {
  static const ItemsPanelTemplateRef vorlage =
      std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> { return Neu<VirtualizingStackPanel>(); });
  return vorlage;
}

ListBox::ListBox() {
  SetValue(ItemsPanelProperty, Panelvorlage(), Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Liste);
}

ControlTemplateRef ListBox::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<ListBox>(
      [](ListBox& c, VorlagenKontext& k) -> Ref<FrameworkElement> { return Rahmen(&c, &k); });
  return vorlage;
}

Ref<FrameworkElement> ListBox::Rahmen(Control* c, VorlagenKontext* k) {
  if (!c)
    throw base::ArgumentNullFehler("c");
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto rahmen = Neu<Border>();
  k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  // The list's padding becomes the margin of the scroll area, so it lies between border and
  // content and does not scroll along.
  auto bereich = k->Teil("PART_ScrollViewer", Neu<ScrollViewer>());
  k->Binde(bereich, FrameworkElement::MarginProperty, Control::PaddingProperty);
  bereich->SetContent(ItemsControl::ElementPanel(k));
  rahmen->SetChild(bereich);
  return rahmen;
}

bool ListBox::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  return element && element->TypVon().IstEin(ListBoxItem::KlassenTyp());
}

Ref<UIElement> ListBox::GetContainerForItemOverride() {
  return Neu<ListBoxItem>();
}

// The arrange pass runs TabHalte, which moves the tab stop to the row that now counts as current.
void ListBox::OnSelectionChanged(SelectionChangedEventArgs&) {
  InvalidateArrange();
}

// The base claims no key. An override returning {true, 5} sends TasteRunter to index 5, clamped to
// the list; {true, -1} ends the key press without marking it handled.
std::pair<bool, std::int32_t> ListBox::Navigationsziel(Key, std::int32_t, std::int32_t) {
  return {false, -1};
}

void ListBox::ScrollIntoView(const ObjektRef& element) {
  BringIndexIntoView(IndexInAnzeige(element));
}

// The model's current index goes first, then the selected one, then the first row. With nothing
// current or selected, a list of 4 gives 0 and an empty one -1, which callers must check.
std::int32_t ListBox::FokusIndex() {
  if (Modell().Aktuell() >= 0)
    return Modell().Aktuell();
  if (SelectedIndex() >= 0)
    return SelectedIndex();
  return AnzeigeAnzahl() > 0 ? 0 : -1;
}

// Number of rows a page key moves, at least 1. It is one less than the whole rows that fit, so a
// row of the old page stays visible: a viewport of 200 with rows of 30 gives trunc(6.67) - 1 = 5.
std::int32_t ListBox::Seite() {
  const Ref<Panel>& host = Host();
  Ref<Visual> eltern = host ? host->VisualParent() : nullptr;
  // The type is compared exactly, so a class derived from ScrollViewer counts as no scroll area
  // and the page is 1.
  if (!eltern || &eltern->TypVon() != &ScrollViewer::KlassenTyp())
    return 1;
  const double zeile = ZeilenHoehe(FokusIndex());
  // Written as a negation so that NaN is caught along with zero and negative heights before the
  // division.
  if (!(zeile > 0))
    return 1;
  const double seite = std::trunc(static_cast<ScrollViewer&>(*eltern).Viewport().Height / zeile) - 1;
  // The limit keeps the cast within int32 when rows are tiny. A row taller than the viewport gives
  // 0 - 1 = -1 and therefore 1.
  return seite > 0 ? static_cast<std::int32_t>(std::min(seite, 2147483647.0)) : 1;
}

// Works in two stages: keys that act in place (Space, Ctrl+A) return from the switch, the others
// compute a target that the common end clamps, navigates to and focuses. Unknown keys stay
// unhandled for other handlers.
void ListBox::TasteRunter(KeyEventArgs& e) {
  if (e.Handled)
    return;
  const std::int32_t anzahl = AnzeigeAnzahl();
  if (anzahl <= 0)
    return;
  const std::int32_t von = FokusIndex(), letzte = anzahl - 1;
  // Keeps the lowest three modifier bits, so higher ones cannot disturb the comparisons with None
  // and Control.
  const auto tasten = static_cast<ModifierKeys>(static_cast<std::uint8_t>(e.Modifikatoren) & 7);
  // 64 bits wide because Seite may return up to 2147483647, and adding that to the index would
  // overflow int32.
  std::int64_t ziel;
  // The subclass is asked before the switch and can thereby redefine even the arrow keys or Space.
  if (const auto [gefunden, index] = Navigationsziel(e.Key, von, anzahl); gefunden) {
    if (index < 0)
      return;
    ziel = index;
  } else {
    switch (e.Key) {
      case Key::Space:
        if (tasten != ModifierKeys::None && tasten != ModifierKeys::Control)
          return;
        // Leertaste receives no index, so the row it should act on must be made current first.
        Modell().SetzeAktuell(von);
        Modell().Leertaste(tasten);
        e.Handled = true;
        return;
      case Key::PageUp:
        ziel = std::int64_t{von} - Seite();
        break;
      case Key::PageDown:
        ziel = std::int64_t{von} + Seite();
        break;
      case Key::End:
        ziel = letzte;
        break;
      case Key::Home:
        ziel = 0;
        break;
      case Key::Up:
        ziel = std::int64_t{von} - 1;
        break;
      case Key::Down:
        ziel = std::int64_t{von} + 1;
        break;
      case Key::A:
        if (tasten != ModifierKeys::Control || SelectionMode() == ui::SelectionMode::Single)
          return;
        Modell().AlleAuswaehlen();
        e.Handled = true;
        return;
      default:
        return;
    }
  }
  e.Handled = true;
  // Targets past the ends stop there: from row 3 with a page of 5, PageUp gives -2 and lands on 0.
  // The key counts as handled even if the index does not change.
  const auto z = static_cast<std::int32_t>(std::clamp<std::int64_t>(ziel, 0, letzte));
  Modell().Navigiere(z, tasten);
  BringIndexIntoView(z);
  // The wish is noted before the lookup. If the row has no container yet, ArrangeOverride fulfils
  // it later; if it has one, the wish is cleared before Focus, whose handlers may call back into
  // the list.
  ausstehenderFokus_ = z;
  if (Ref<UIElement> c = Generator().ContainerFromIndex(z)) {
    ausstehenderFokus_ = -1;
    c->Focus();
  }
  InvalidateArrange();
}

// Called by the row on a left or right press. A container the generator does not know yields a
// negative index and is ignored.
void ListBox::Geklickt(UIElement& container, PointerEventArgs& e) {
  const std::int32_t index = Generator().IndexFromContainer(&container);
  if (index < 0)
    return;
  // The mask 6 drops the lowest modifier bit that TasteRunter keeps, so a click with only that bit
  // set counts as a plain click.
  ModifierKeys tasten = static_cast<ModifierKeys>(static_cast<std::uint8_t>(e.Modifikatoren) & 6);
  if (e.GeaenderteTaste == ZeigerTasten::Rechts) {
    // A right press on a selected row only moves the current index, so several selected rows stay
    // selected. On an unselected row it acts like a click without modifiers.
    if (GetIsSelected(&container)) {
      Modell().SetzeAktuell(index);
      return;
    }
    tasten = ModifierKeys::None;
  } else if (CanReorderItems() && tasten == ModifierKeys::None && GetIsSelected(&container)) {
    // Clicking at once would reduce a multiple selection to this row before it could be dragged.
    // ZiehLos makes up for the click if no drag began.
    ausstehenderKlick_ = index;
    return;
  }
  Modell().Klicke(index, tasten);
}

// Keeps the current index in step when focus reaches a row by any route, then moves the tab stop
// there.
void ListBox::ContainerFokussiert(UIElement& container) {
  const std::int32_t index = Generator().IndexFromContainer(&container);
  if (index < 0)
    return;
  Modell().SetzeAktuell(index);
  TabHalte();
}

// Passes focus from the list to its current row. If scrolling has not produced a container yet,
// the index is kept and an arrange pass requested; an empty list keeps the focus itself.
void ListBox::FokusWeiterreichen() {
  const std::int32_t index = FokusIndex();
  if (index < 0)
    return;
  BringIndexIntoView(index);
  if (Ref<UIElement> c = Generator().ContainerFromIndex(index)) {
    c->Focus();
    return;
  }
  ausstehenderFokus_ = index;
  InvalidateArrange();
}

// Either the current row or the list is the tab stop. If the row has no container, for instance
// because it is scrolled out, the list takes its place, and FokusWeiterreichen leads the focus on
// from there.
void ListBox::TabHalte() {
  const std::int32_t index = FokusIndex();
  const Ref<UIElement> aktuell = index >= 0 ? Generator().ContainerFromIndex(index) : nullptr;
  if (const Ref<Panel> host = Host())
    host->JedesElement([&](UIElement& kind) {
      if (kind.TypVon().IstEin(ListBoxItem::KlassenTyp()))
        kind.SetValue(IsTabStopProperty, &kind == aktuell.get(), Vorrang::Theme);
    });
  SetValue(IsTabStopProperty, aktuell == nullptr, Vorrang::Theme);
}

// The base arranges first, so that tab stops and the pending focus are matched against the
// containers present afterwards. A wish without a container stays for a later pass.
graphics::Size ListBox::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = Selector::ArrangeOverride(breite, hoehe);
  TabHalte();
  if (ausstehenderFokus_ >= 0)
    if (Ref<UIElement> c = Generator().ContainerFromIndex(ausstehenderFokus_)) {
      // Cleared before Focus, as in TasteRunter, so that a nested pass does not focus again.
      ausstehenderFokus_ = -1;
      c->Focus();
    }
  return groesse;
}

}  // namespace velmor::ui

namespace velmor::ui {

// ---- Ziehen und Ablegen --------------------------------------------------------------------------

namespace {

// A named function instead of a lambda, because RemoveHandler must be given the same target as
// AddHandler.
void Bewegt(VelmorObject& sender, PointerEventArgs& e) {
  static_cast<ListBox&>(sender).ZiehBewegt(e);
}

bool Hat(ZeigerTasten tasten, ZeigerTasten t) noexcept {
  return (static_cast<std::uint8_t>(tasten) & static_cast<std::uint8_t>(t)) != 0;
}

}  // namespace

void ListBox::RegistriereZiehen() {
  const Typ* t = &KlassenTyp();
  // Rows mark a left press as handled in PointerPressedEvent; the drag listens to the Preview form
  // and so does not depend on that.
  EventManager::RegisterClassHandler(
      t, PreviewPointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { static_cast<ListBox&>(s).ZiehDruck(e); }),
      false);
  EventManager::RegisterClassHandler(
      t, PreviewPointerReleasedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { static_cast<ListBox&>(s).ZiehLos(e); }),
      false);
  const auto darueber = RoutedEventHandler<DragEventArgs>(
      [](VelmorObject& s, DragEventArgs& e) { static_cast<ListBox&>(s).Darueber(e); });
  EventManager::RegisterClassHandler(t, DragEnterEvent, darueber, false);
  EventManager::RegisterClassHandler(t, DragOverEvent, darueber, false);
  EventManager::RegisterClassHandler(t, DragLeaveEvent,
                                     RoutedEventHandler<DragEventArgs>([](VelmorObject& s, DragEventArgs&) {
                                       static_cast<ListBox&>(s).marke_.Verberge();
                                     }),
                                     false);
  EventManager::RegisterClassHandler(t, DropEvent,
                                     RoutedEventHandler<DragEventArgs>([](VelmorObject& s, DragEventArgs& e) {
                                       static_cast<ListBox&>(s).Abgelegt(e);
                                     }),
                                     false);
}

// Climbs from the hit element to its row and ends with null at the list itself or after kMaxTiefe
// steps. The generator check skips ListBoxItems belonging to a list nested inside a row.
Ref<ListBoxItem> ListBox::ContainerVon(const Visual* element) {
  Ref<Visual> v =
      element ? std::static_pointer_cast<Visual>(const_cast<Visual*>(element)->shared_from_this()) : nullptr;
  for (std::int32_t i = 0; v && v.get() != this && i < Visual::kMaxTiefe; ++i, v = v->VisualParent())
    if (v->TypVon().IstEin(ListBoxItem::KlassenTyp()) &&
        Generator().IndexFromContainer(static_cast<UIElement*>(v.get())) >= 0)
      return std::static_pointer_cast<ListBoxItem>(v);
  return nullptr;
}

void ListBox::LoeseBewegung() {
  if (!bewegungAngemeldet_)
    return;
  bewegungAngemeldet_ = false;
  RemoveHandler(PointerMovedEvent, RoutedEventHandler<PointerEventArgs>(&Bewegt));
}

void ListBox::ZiehDruck(PointerEventArgs& e) {
  if (!CanReorderItems() || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const auto* quelle = dynamic_cast<const Visual*>(e.Source.get());
  if (!ContainerVon(quelle))
    return;
  ziehbeginn_.Beginne(e.PositionIn(this));
  // Removes a handler left from an earlier press whose release the list did not see, so moves are
  // not delivered twice.
  LoeseBewegung();
  AddHandler(PointerMovedEvent, RoutedEventHandler<PointerEventArgs>(&Bewegt), false);
  bewegungAngemeldet_ = true;
}

void ListBox::ZiehLos(PointerEventArgs&) {
  ziehbeginn_.Aktiv = false;
  LoeseBewegung();
  // The pending index is taken out before the click runs. It is checked against the count because
  // the list may have shrunk since the press: index 4 with 3 rows left is dropped.
  const std::int32_t index = std::exchange(ausstehenderKlick_, -1);
  if (index >= 0 && index < AnzeigeAnzahl())
    Modell().Klicke(index, ModifierKeys::None);
}

void ListBox::ZiehBewegt(PointerEventArgs& e) {
  if (!ziehbeginn_.Aktiv)
    return;
  // Ohne Fang sieht die Liste ein Loslassen ausserhalb nicht: ohne gehaltene linke Taste ist der
  // Druck vorbei, und ein späteres Schweben beginnt kein Ziehen.
  if (!Hat(e.Tasten, ZeigerTasten::Links)) {
    ziehbeginn_.Aktiv = false;
    LoeseBewegung();
    return;
  }
  const graphics::Point p = e.PositionIn(this);
  if (!ziehbeginn_.Ueberschritten(p.X, p.Y) || !CanReorderItems())
    return;
  // From here on it is a drag: the held-back click lapses, so the release does not reduce the
  // selection, and further moves cannot start a second drag.
  ausstehenderKlick_ = -1;
  LoeseBewegung();
  std::vector<ObjektRef> elemente;
  const std::int32_t n = AnzeigeAnzahl();
  // Walks the display order, not the order of selection, so the dragged elements keep the sequence
  // seen on screen, up to kMaxElemente.
  for (std::int32_t i = 0; i < n && static_cast<std::int32_t>(elemente.size()) < Listenziehen::kMaxElemente;
       ++i) {
    ObjektRef element = LiesElement(i);
    if (element && Modell().IstGewaehlt(element))
      elemente.push_back(std::move(element));
  }
  if (elemente.empty())
    return;
  const ListeRef herkunft = Listenziehen::Veraenderbar(*this);
  // The payload's callback captures the source list by value and names it as the origin of each
  // element.
  auto nutzlast =
      Neu<ListenEintraege>(std::static_pointer_cast<UIElement>(shared_from_this()), std::move(elemente),
                           [herkunft](const ObjektRef&) { return herkunft; });
  ziehen_ =
      DragDrop::DoDragDrop(this, Listenziehen::Daten(nutzlast, std::nullopt),
                           static_cast<DragDropEffects>(static_cast<std::uint8_t>(DragDropEffects::Copy) |
                                                        static_cast<std::uint8_t>(DragDropEffects::Move)),
                           nullptr);
}

// Rows are split at half height: above the middle means before the row. With rows of 40 at 0, 40
// and 80, y = 55 gives {40, 1}, and y = 110 lies below every middle and gives {120, 3}.
std::pair<double, std::int32_t> ListBox::Einfuegestelle(const DragEventArgs& e) {
  const double a = e.GetPosition(this).Y;
  const Ref<Panel> host = Host();
  graphics::Matrix zuListe;
  if (!host || !LokalZuWurzel().TryInvert(zuListe))
    return {0, AnzeigeAnzahl()};
  std::int32_t besterIndex = -1, letzterIndex = -1;
  double besterY = 0, letzterUnten = 0;
  host->JedesElement([&](UIElement& kind) {
    if (!kind.TypVon().IstEin(ListBoxItem::KlassenTyp()))
      return;
    const std::int32_t index = Generator().IndexFromContainer(&kind);
    if (index < 0)
      return;
    // Row coordinates go to the root and from there back into the list, so scrolling and
    // transforms between them are included.
    const double oben = (kind.LokalZuWurzel() * zuListe).Transform(0, 0).Y;
    const double h = kind.Lage().Height;
    // Panel children need not come in index order, so the lowest matching index is sought rather
    // than the first match.
    if (a < oben + h / 2 && (besterIndex < 0 || index < besterIndex)) {
      besterIndex = index;
      besterY = oben;
    }
    if (index > letzterIndex) {
      letzterIndex = index;
      letzterUnten = oben + h;
    }
  });
  if (besterIndex >= 0)
    return {besterY, besterIndex};
  if (letzterIndex >= 0)
    return {letzterUnten, letzterIndex + 1};
  return {0, AnzeigeAnzahl()};
}

void ListBox::Darueber(DragEventArgs& e) {
  if (e.Handled)
    return;
  const Ref<ListenEintraege> nutzlast = Listenziehen::Eintraege(e);
  // Without a suitable payload or a changeable list the drop is refused, yet the event stays
  // unhandled.
  if (!nutzlast || !Listenziehen::Veraenderbar(*this)) {
    e.Effects = DragDropEffects::None;
    marke_.Verberge();
    return;
  }
  const auto [y, index] = Einfuegestelle(e);
  (void)index;
  marke_.Zeige(*this, 0, y, Lage().Width, Ablagemarke::kDicke);
  // Within the same list only moving makes sense to Abgelegt, so the effect shrinks to Move, or to
  // none if the source does not permit it.
  if (nutzlast->Quelle().get() == this)
    e.Effects = static_cast<DragDropEffects>(static_cast<std::uint8_t>(e.Erlaubt) &
                                             static_cast<std::uint8_t>(DragDropEffects::Move));
  e.Handled = true;
}

void ListBox::Abgelegt(DragEventArgs& e) {
  marke_.Verberge();
  if (e.Handled)
    return;
  const Ref<ListenEintraege> nutzlast = Listenziehen::Eintraege(e);
  if (!nutzlast)
    return;
  const ListeRef ziel = Listenziehen::Veraenderbar(*this);
  if (!ziel)
    return;
  // Der Anzeigeindex wird die Stelle in der Liste: die des dort gezeigten Elements, hinter dem
  // letzten ihre Anzahl.
  std::int32_t index = Einfuegestelle(e).second;
  // If the view shown is not Items itself, display position and list position can differ: an
  // element shown at 2 may sit at 5 in the list.
  if (&Anzeige() != static_cast<IList*>(&Items())) {
    const std::int32_t n = AnzeigeAnzahl();
    index = index < n ? Listenziehen::Stelle(*ziel, LiesElement(index)) : ziel->Count();
    // An element not found in the target list gives a negative position, and the drop then
    // appends.
    if (index < 0)
      index = ziel->Count();
  }
  // A drag from this list always moves; one from elsewhere moves only if the effect is exactly
  // Move, otherwise it copies.
  const bool verschieben = nutzlast->Quelle().get() == this || e.Effects == DragDropEffects::Move;
  if (!Listenziehen::Lege(*ziel, index, *nutzlast, verschieben))
    return;
  e.Effects = verschieben ? DragDropEffects::Move : DragDropEffects::Copy;
  e.Handled = true;
  // Selection is rebuilt only after Lege has succeeded, so a failed drop leaves it untouched. The
  // dropped elements become the selection and the first is scrolled into view.
  Modell().Leere();
  for (const ObjektRef& element : nutzlast->Elemente())
    Modell().Fuege(element);
  if (!nutzlast->Elemente().empty())
    ScrollIntoView(nutzlast->Elemente().front());
}

}  // namespace velmor::ui
