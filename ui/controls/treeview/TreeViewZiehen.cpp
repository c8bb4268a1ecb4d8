// Ziehen und Ablegen der Baumansicht: die gewählten Knoten in Zeilenfolge werden mit den geteilten
// Helfern der Listen gezogen; abgelegt wird vor, hinter oder in einen Knoten (oberes und unteres
// Viertel der Zielzeile, die Mitte) oder ans Ende der Wurzeln. Das Ablegen ändert die Daten selbst;
// die Ansicht sieht es über ihre Kinderlisten.

#include <unordered_map>
#include <utility>

#include "ui/controls/items/Fehlerregel.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/core/EventManager.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

namespace {

// A named function, so that ZiehDruck can add and LoeseBewegung can remove the move handler with
// the same pointer. Two lambdas would be two different types.
void Bewegt(VelmorObject& sender, PointerEventArgs& e) {
  static_cast<TreeView&>(sender).ZiehBewegt(e);
}

// True as soon as the two masks share one bit, so other buttons held at the same time do not
// matter.
bool Hat(ZeigerTasten tasten, ZeigerTasten t) noexcept {
  return (static_cast<std::uint8_t>(tasten) & static_cast<std::uint8_t>(t)) != 0;
}

// Folds a missing, a read-only and a fixed-size list into null, so callers need just one null
// check before they offer a drop.
ListeRef AlsVeraenderbar(const ListeRef& liste) {
  if (!liste || liste->IsReadOnly() || liste->IsFixedSize())
    return nullptr;
  return liste;
}

}  // namespace

// Class handlers reach the instance through the sender, hence the static_cast to TreeView. The
// move handler is not among them: ZiehDruck adds it per press and LoeseBewegung takes it away, so
// idle pointer movement costs nothing here.
void TreeView::RegistriereZiehen() {
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(
      t, PreviewPointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { static_cast<TreeView&>(s).ZiehDruck(e); }),
      false);
  EventManager::RegisterClassHandler(
      t, PreviewPointerReleasedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs&) { static_cast<TreeView&>(s).ZiehLos(); }),
      false);
  // Enter and over share one handler, so mark and effects are already right on the first event
  // over the tree.
  const auto darueber = RoutedEventHandler<DragEventArgs>(
      [](VelmorObject& s, DragEventArgs& e) { static_cast<TreeView&>(s).Darueber(e); });
  EventManager::RegisterClassHandler(t, DragEnterEvent, darueber, false);
  EventManager::RegisterClassHandler(t, DragOverEvent, darueber, false);
  EventManager::RegisterClassHandler(t, DragLeaveEvent,
                                     RoutedEventHandler<DragEventArgs>([](VelmorObject& s, DragEventArgs&) {
                                       static_cast<TreeView&>(s).marke_.Verberge();
                                     }),
                                     false);
  EventManager::RegisterClassHandler(t, DropEvent,
                                     RoutedEventHandler<DragEventArgs>([](VelmorObject& s, DragEventArgs& e) {
                                       static_cast<TreeView&>(s).Abgelegt(e);
                                     }),
                                     false);
}

// Climbs the visual parents from the element until a container with a valid row is found. Returns
// -1 for null, for elements outside a row and after kMaxSchritte steps.
std::int32_t TreeView::ZeileVon(const Visual* element) {
  Ref<Visual> v =
      element ? std::static_pointer_cast<Visual>(const_cast<Visual*>(element)->shared_from_this()) : nullptr;
  for (std::int32_t i = 0; v && v.get() != this && i < kMaxSchritte; ++i, v = v->VisualParent())
    if (v->TypVon().IstEin(TreeViewItem::KlassenTyp())) {
      const std::int32_t index = Generator().IndexFromContainer(static_cast<UIElement*>(v.get()));
      // A TreeViewItem without a valid row here does not end the search; the walk goes on to its
      // parents.
      if (index >= 0 && index < ZeilenAnzahl())
        return index;
    }
  return -1;
}

// Returns the list that holds the node itself: the root list for a node without parent, otherwise
// the child list of its parent. Null means the node has no row, there is no tree data or the list
// cannot be changed.
ListeRef TreeView::GeschwisterVon(const ObjektRef& knoten) {
  const std::int32_t i = IndexVon(knoten);
  if (i < 0)
    return nullptr;
  const ObjektRef& eltern = zeilen_[static_cast<std::size_t>(i)].Eltern;
  if (!eltern)
    return Listenziehen::Veraenderbar(*this);
  const BaumdatenRef baum = Baum();
  if (!baum)
    return nullptr;
  return AlsVeraenderbar(NachFehlerregel<ListeRef>(nullptr, [&] { return baum->KinderListe(eltern); }));
}

// Tells whether the node or one of its ancestors is being dragged, which would put a branch inside
// itself. With A over B over C and A dragged, C is tested first, then B, then A, which gives true.
// A node without a row is compared only directly.
bool TreeView::InGezogenen(const ObjektRef& knoten, const ListenEintraege& eintraege) const {
  if (!knoten)
    return false;
  const auto& elemente = eintraege.Elemente();
  const Knotenmenge gezogen(elemente.begin(), elemente.end());
  if (gezogen.count(knoten))
    return true;
  std::int32_t i = IndexVon(knoten);
  for (std::int32_t schritt = 0; i >= 0 && schritt < kMaxSchritte; ++schritt) {
    i = ElternZeile(i);
    if (i >= 0 && gezogen.count(zeilen_[static_cast<std::size_t>(i)].Knoten))
      return true;
  }
  return false;
}

// May be called at any time; the flag makes a second call do nothing.
void TreeView::LoeseBewegung() {
  if (!zieherAngemeldet_)
    return;
  zieherAngemeldet_ = false;
  RemoveHandler(PointerMovedEvent, RoutedEventHandler<PointerEventArgs>(&Bewegt));
}

// A press only arms the drag. It starts in ZiehBewegt once the pointer has moved far enough.
void TreeView::ZiehDruck(PointerEventArgs& e) {
  if (!CanReorderItems() || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  if (ZeileVon(dynamic_cast<const Visual*>(e.Source.get())) < 0)
    return;
  ziehstart_.Beginne(e.PositionIn(this));
  // A press can follow another without a release in between. Removing first keeps the handler from
  // being added twice while the flag stands for one registration.
  LoeseBewegung();
  AddHandler(PointerMovedEvent, RoutedEventHandler<PointerEventArgs>(&Bewegt), false);
  zieherAngemeldet_ = true;
}

void TreeView::ZiehLos() {
  ziehstart_.Aktiv = false;
  LoeseBewegung();
  // The pending click is cleared while it is read, so it runs at most once. The range test below
  // is needed because rows may have gone since the index was stored.
  const std::int32_t index = std::exchange(ausstehenderKlick_, -1);
  if (index >= 0 && index < ZeilenAnzahl()) {
    auswahl_.Klicke(index, ModifierKeys::None);
    InvalidateArrange();
  }
}

void TreeView::ZiehBewegt(PointerEventArgs& e) {
  if (!ziehstart_.Aktiv)
    return;
  // Ohne Fang sieht die Ansicht ein Loslassen ausserhalb nicht: ohne gehaltene linke Taste ist der
  // Druck vorbei, und ein späteres Schweben beginnt kein Ziehen.
  if (!Hat(e.Tasten, ZeigerTasten::Links)) {
    // Must come before ZiehLos, which would otherwise carry out the click although the release was
    // not seen here.
    ausstehenderKlick_ = -1;
    ZiehLos();
    return;
  }
  const graphics::Point p = e.PositionIn(this);
  if (!ziehstart_.Ueberschritten(p.X, p.Y) || !CanReorderItems())
    return;
  // From here on the press belongs to the drag, so the later release must not reduce the selection
  // to the clicked row.
  ausstehenderKlick_ = -1;
  LoeseBewegung();
  std::vector<ObjektRef> eintraege;
  // Going through the rows instead of the selection yields the nodes in row order. Selected nodes
  // without a row are left out, and kMaxElemente caps the load.
  for (const Zeile& z : zeilen_) {
    if (static_cast<std::int32_t>(eintraege.size()) >= Listenziehen::kMaxElemente)
      break;
    if (auswahl_.IstGewaehlt(z.Knoten))
      eintraege.push_back(z.Knoten);
  }
  if (eintraege.empty())
    return;
  // The dragged nodes can lie under different parents, so the source list is looked up for each
  // one. Null marks a node whose list cannot be changed.
  Knotentafel<ListeRef> herkunft;
  for (const ObjektRef& k : eintraege)
    herkunft.emplace(k, GeschwisterVon(k));
  auto nutzlast = Neu<ListenEintraege>(std::static_pointer_cast<UIElement>(shared_from_this()),
                                       std::move(eintraege), [&herkunft](const ObjektRef& k) -> ListeRef {
                                         const auto it = herkunft.find(k);
                                         return it != herkunft.end() ? it->second : nullptr;
                                       });
  ziehen_ =
      DragDrop::DoDragDrop(this, Listenziehen::Daten(nutzlast, std::nullopt),
                           static_cast<DragDropEffects>(static_cast<std::uint8_t>(DragDropEffects::Copy) |
                                                        static_cast<std::uint8_t>(DragDropEffects::Move)),
                           nullptr);
}

// First finds the row under the pointer, then splits its height. With a height of 40, an offset
// below 10 means before, 10 up to 30 means into, and 30 or more means after the node. Darueber and
// Abgelegt both ask here, so mark and drop follow the same rule.
TreeView::Ablagestelle TreeView::AblagestelleFuer(const DragEventArgs& e, const ListenEintraege& eintraege) {
  Ablagestelle s;
  const double y = e.GetPosition(this).Y;
  const Ref<Panel> host = Host();
  Ref<TreeViewItem> treffer;
  std::int32_t index = -1;
  double g = 0, h = 0;
  if (host)
    host->JedesElement([&](UIElement& kind) {
      // The walk has no early exit, so the first hit is kept and later children are skipped.
      if (treffer || !kind.TypVon().IstEin(TreeViewItem::KlassenTyp()) ||
          kind.Visibility() != Visibility::Visible)
        return;
      const std::int32_t i = Generator().IndexFromContainer(&kind);
      if (i < 0 || i >= ZeilenAnzahl())
        return;
      const double rel = e.GetPosition(&kind).Y;
      const double hoehe = kind.Lage().Height;
      // The lower edge is excluded, so a point on the border of two adjoining rows belongs to one
      // of them.
      if (rel >= 0 && rel < hoehe) {
        treffer = std::static_pointer_cast<TreeViewItem>(kind.shared_from_this());
        index = i;
        g = rel;
        h = hoehe;
      }
    });
  // Below the last row, or without a host panel, the drop appends to the roots.
  if (!treffer) {
    s.Ziel = Listenziehen::Veraenderbar(*this);
    s.Gueltig = s.Ziel != nullptr;
    s.Index = s.Ziel ? s.Ziel->Count() : 0;
    return s;
  }
  // A copy, because the calls into the data below could change the rows and leave a reference
  // dangling.
  const Zeile z = zeilen_[static_cast<std::size_t>(index)];
  // Top edge of the row in tree coordinates: pointer at 130 and 30 into the row gives 100.
  const double oben = y - g;
  s.Links = z.Tiefe * Einrueckung();
  if (g < 0.25 * h || g >= 0.75 * h) {
    // Only the parent is tested. Dropping beside a dragged node is allowed, since it stays in a
    // list outside the dragged branches.
    if (z.Eltern && InGezogenen(z.Eltern, eintraege))
      return s;
    const ListeRef geschwister = GeschwisterVon(z.Knoten);
    if (!geschwister)
      return s;
    const bool unten = g >= 0.75 * h;
    // The position in the data list, not the row number, which also counts the rows of expanded
    // siblings' children.
    const std::int32_t stelle =
        NachFehlerregel<std::int32_t>(-1, [&] { return Listenziehen::Stelle(*geschwister, z.Knoten); });
    if (stelle < 0)
      return s;
    s.Gueltig = true;
    s.Ziel = geschwister;
    s.Index = stelle + (unten ? 1 : 0);
    s.Oben = unten ? oben + h : oben;
    return s;
  }
  if (InGezogenen(z.Knoten, eintraege))
    return s;
  const BaumdatenRef baum = Baum();
  const ListeRef kinder =
      baum ? AlsVeraenderbar(NachFehlerregel<ListeRef>(nullptr, [&] { return baum->KinderListe(z.Knoten); }))
           : nullptr;
  if (!kinder)
    return s;
  s.Gueltig = true;
  s.Ziel = kinder;
  s.Index = kinder->Count();
  s.Oben = oben;
  // A height above zero tells Darueber to mark the whole row instead of drawing a line.
  s.Hoehe = h;
  s.Aufklappen = z.Knoten;
  return s;
}

void TreeView::Darueber(DragEventArgs& e) {
  if (e.Handled)
    return;
  const Ref<ListenEintraege> nutzlast = Listenziehen::Eintraege(e);
  const Ablagestelle s = nutzlast ? AblagestelleFuer(e, *nutzlast) : Ablagestelle{};
  if (!s.Gueltig) {
    e.Effects = DragDropEffects::None;
    marke_.Verberge();
    return;
  }
  const double breite = std::max(0.0, Lage().Width - s.Links);
  // The vertical value passed is the middle of the mark: top 100 and height 40 give 120 with
  // thickness 40.
  if (s.Hoehe > 0)
    marke_.Zeige(*this, s.Links, s.Oben + s.Hoehe / 2, breite, s.Hoehe);
  else
    marke_.Zeige(*this, s.Links, s.Oben, breite, Ablagemarke::kDicke);
  // Within the same tree only Move is offered. If the source does not allow Move, the mask leaves
  // None.
  if (nutzlast->Quelle().get() == this)
    e.Effects = static_cast<DragDropEffects>(static_cast<std::uint8_t>(e.Erlaubt) &
                                             static_cast<std::uint8_t>(DragDropEffects::Move));
  e.Handled = true;
}

void TreeView::Abgelegt(DragEventArgs& e) {
  // Hidden before the early returns, so the mark goes away even when the drop is refused.
  marke_.Verberge();
  if (e.Handled)
    return;
  const Ref<ListenEintraege> nutzlast = Listenziehen::Eintraege(e);
  if (!nutzlast)
    return;
  // Worked out afresh from the drop event, as rows may have changed since the last Darueber.
  const Ablagestelle s = AblagestelleFuer(e, *nutzlast);
  if (!s.Gueltig)
    return;
  const bool verschieben = nutzlast->Quelle().get() == this || e.Effects == DragDropEffects::Move;
  if (!Listenziehen::Lege(*s.Ziel, s.Index, *nutzlast, verschieben))
    return;
  // Reports what was really done, which can differ from the effect the event came with.
  e.Effects = verschieben ? DragDropEffects::Move : DragDropEffects::Copy;
  e.Handled = true;
  // Expanded before selecting and scrolling, because nodes under a collapsed parent have no row to
  // scroll to.
  if (s.Aufklappen)
    SetzeAufgeklappt(s.Aufklappen, true);
  // Eine Charge: ein Abwurf meldet die neue Auswahl einmal.
  auswahl_.Aktion([&] {
    auswahl_.Leere();
    for (const ObjektRef& k : nutzlast->Elemente())
      auswahl_.Fuege(k);
  });
  if (!nutzlast->Elemente().empty())
    ScrollIntoView(nutzlast->Elemente().front());
}

}  // namespace velmor::ui
