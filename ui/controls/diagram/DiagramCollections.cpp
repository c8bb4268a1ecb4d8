/*
 * Keeps the ordered nodes and edges of a diagram surface and tells that surface about changes. An
 * insertion or removal first passes the surface's checks, then alters the vector and the element's
 * reference to its owner, and only then informs the surface and, if there is one, its drawing
 * layer. Nodes are hung into the layer as visual children, while edges are merely reported to it.
 * The notifications therefore find the list already changed.
 */
#include "ui/controls/diagram/DiagramCollections.h"

#include <string>

#include "base/Fehler.h"
#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"

namespace velmor::ui {

namespace {

// Compares addresses in a linear scan, so equal content does not count and the cost grows with the
// list. Null yields -1, because Pruefe keeps null out of the vectors.
template <class V, class T>
std::int64_t Suche(const V& liste, const T* element) noexcept {
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (liste[i].get() == element)
      return static_cast<std::int64_t>(i);
  return -1;
}

// The bound itself is allowed, as insertion at the end needs it: with three elements, index 3
// appends and index 4 throws.
void PruefeIndex(std::size_t index, std::size_t grenze) {
  if (index > grenze)
    throw base::ArgumentBereichFehler("index", std::to_string(index));
}

// The surface must already be held by a shared pointer, otherwise shared_from_this throws
// std::bad_weak_ptr; elements therefore cannot be inserted from its constructor.
Ref<DiagramSurface> Geteilt(DiagramSurface& flaeche) {
  return std::static_pointer_cast<DiagramSurface>(flaeche.shared_from_this());
}

}  // namespace

// ---- Knoten ----

std::int64_t DiagramNodeCollection::IndexOf(const DiagramNode* knoten) const noexcept {
  return Suche(knoten_, knoten);
}

bool DiagramNodeCollection::Remove(const DiagramNode* knoten) {
  const std::int64_t i = IndexOf(knoten);
  if (i < 0)
    return false;
  RemoveItem(static_cast<std::size_t>(i));
  return true;
}

void DiagramNodeCollection::Pruefe(const Ref<DiagramNode>& knoten) const {
  if (!knoten)
    throw base::ArgumentNullFehler("item");
  flaeche_.PruefeZugriff();
  // An element belongs to one surface at a time, so inserting the same node twice into this
  // collection also ends here.
  if (knoten->Besitzer())
    throw base::UngueltigeOperationFehler("Der Knoten steht schon in einer Diagrammfläche.");
  if (knoten_.size() >= kHoechstens)
    throw base::UngueltigeOperationFehler("Höchstens " + std::to_string(kHoechstens) + " Knoten.");
}

void DiagramNodeCollection::InsertItem(std::size_t index, const Ref<DiagramNode>& knoten) {
  flaeche_.PruefeSchreibbar(true);
  Pruefe(knoten);
  PruefeIndex(index, knoten_.size());
  knoten_.insert(knoten_.begin() + static_cast<std::ptrdiff_t>(index), knoten);
  knoten->besitzer_ = Geteilt(flaeche_);
  flaeche_.KnotenbestandGeaendert();
  if (const Ref<DiagrammFlaeche>& ebene = flaeche_.Flaeche()) {
    ebene->KantenEbene()->AddVisualChild(knoten);
    ebene->LageGeaendert();
  }
}

void DiagramNodeCollection::Geloest(const Ref<DiagramNode>& knoten) {
  knoten->besitzer_.reset();
  flaeche_.KnotenbestandGeaendert();
  flaeche_.AusAuswahl(*knoten);
  if (const Ref<DiagrammFlaeche>& ebene = flaeche_.Flaeche()) {
    if (knoten->VisualParent() == ebene->KantenEbene())
      ebene->KantenEbene()->RemoveVisualChild(knoten);
    ebene->LageGeaendert();
  }
}

void DiagramNodeCollection::RemoveItem(std::size_t index) {
  flaeche_.PruefeSchreibbar(true);
  flaeche_.PruefeZugriff();
  if (index >= knoten_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // The local copy keeps the node alive and gives Geloest a valid reference after erase has
  // destroyed the slot.
  Ref<DiagramNode> knoten = knoten_[index];
  knoten_.erase(knoten_.begin() + static_cast<std::ptrdiff_t>(index));
  Geloest(knoten);
}

void DiagramNodeCollection::ClearItems() {
  flaeche_.PruefeSchreibbar(true);
  flaeche_.PruefeZugriff();
  std::vector<Ref<DiagramNode>> alt;
  // Swapping empties the collection before the first notification, so callbacks find no nodes in
  // it and cannot disturb the loop over alt.
  alt.swap(knoten_);
  for (const Ref<DiagramNode>& knoten : alt)
    Geloest(knoten);
}

// ---- Kanten ----

std::int64_t DiagramEdgeCollection::IndexOf(const DiagramEdge* kante) const noexcept {
  return Suche(kanten_, kante);
}

bool DiagramEdgeCollection::Remove(const DiagramEdge* kante) {
  const std::int64_t i = IndexOf(kante);
  if (i < 0)
    return false;
  RemoveItem(static_cast<std::size_t>(i));
  return true;
}

void DiagramEdgeCollection::Pruefe(const Ref<DiagramEdge>& kante) const {
  if (!kante)
    throw base::ArgumentNullFehler("item");
  flaeche_.PruefeZugriff();
  // The owner is a weak reference, so an edge whose surface no longer exists counts as free and
  // may be inserted again.
  if (kante->Besitzer())
    throw base::UngueltigeOperationFehler("Die Kante steht schon in einer Diagrammfläche.");
  if (kanten_.size() >= kHoechstens)
    throw base::UngueltigeOperationFehler("Höchstens " + std::to_string(kHoechstens) + " Kanten.");
}

void DiagramEdgeCollection::InsertItem(std::size_t index, const Ref<DiagramEdge>& kante) {
  flaeche_.PruefeSchreibbar(false);
  Pruefe(kante);
  PruefeIndex(index, kanten_.size());
  kanten_.insert(kanten_.begin() + static_cast<std::ptrdiff_t>(index), kante);
  kante->besitzer_ = Geteilt(flaeche_);
  flaeche_.KantenbestandGeaendert();
  if (const Ref<DiagrammFlaeche>& ebene = flaeche_.Flaeche())
    ebene->KanteGeaendert(*kante);
}

void DiagramEdgeCollection::Geloest(const Ref<DiagramEdge>& kante) {
  kante->besitzer_.reset();
  flaeche_.KantenbestandGeaendert();
  flaeche_.AusAuswahl(*kante);
  // Called directly, since DiagramEdge::Geaendert would return early now that the owner is reset.
  if (const Ref<DiagrammFlaeche>& ebene = flaeche_.Flaeche())
    ebene->KanteGeaendert(*kante);
}

void DiagramEdgeCollection::RemoveItem(std::size_t index) {
  flaeche_.PruefeSchreibbar(false);
  flaeche_.PruefeZugriff();
  if (index >= kanten_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  Ref<DiagramEdge> kante = kanten_[index];
  kanten_.erase(kanten_.begin() + static_cast<std::ptrdiff_t>(index));
  Geloest(kante);
}

void DiagramEdgeCollection::ClearItems() {
  flaeche_.PruefeSchreibbar(false);
  flaeche_.PruefeZugriff();
  std::vector<Ref<DiagramEdge>> alt;
  alt.swap(kanten_);
  for (const Ref<DiagramEdge>& kante : alt)
    Geloest(kante);
}

}  // namespace velmor::ui
