/*
 * Exposes a diagram surface as a multiple selection and its nodes as selectable, scrollable items
 * with position and edge descriptions. The surface peer keeps a directory from node to position
 * and edges, built on the first lookup and rebuilt when the surface's Bestandsstand differs from
 * the remembered one. Node peers fetch the surface's peer and read that directory; if the surface
 * has a peer of another type, they work the answer out from the collections instead. Selecting and
 * scrolling go straight to the surface.
 */
#include "ui/accessibility/peers/Diagrammpeers.h"

#include "base/Fehler.h"
#include "ui/accessibility/peers/Listenhilfe.h"
#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

namespace {

template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

using Kantenende = DiagramSurfaceAutomationPeer::Kantenende;

// KantenVon returns a reference, so an unknown node needs an empty list that outlives the call.
const std::vector<Kantenende>& KeineKanten() {
  static const std::vector<Kantenende> leer;
  return leer;
}

// Asks the other node's peer, so its name follows the same rules as when a client asks that node
// directly. The const_cast is there because the factory takes a mutable element; null gives an
// empty string.
std::string NameVon(const DiagramNode* knoten) {
  return knoten ? UIElementAutomationPeer::CreatePeerForElement(const_cast<DiagramNode*>(knoten))->GetName()
                : std::string();
}

}  // namespace

// ---- Fläche -------------------------------------------------------------------------------------

const Typ& DiagramSurfaceAutomationPeer::KlassenTyp() {
  static const Typ typ("DiagramSurfaceAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DiagramSurfaceAutomationPeer::DiagramSurfaceAutomationPeer(DiagramSurface* flaeche)
    : UIElementAutomationPeer(flaeche) {}

DiagramSurface& DiagramSurfaceAutomationPeer::Flaeche() const {
  return static_cast<DiagramSurface&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> DiagramSurfaceAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Selection)
    return Selbst<DiagramSurfaceAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string DiagramSurfaceAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  return name.empty() ? std::string(Standardtexte::Text(Standardtext::Diagramm)) : name;
}

AutomationZustand DiagramSurfaceAutomationPeer::GetZustand() const {
  return UIElementAutomationPeer::GetZustand() | AutomationZustand::Mehrfachauswahl;
}

std::vector<Ref<UIElement>> DiagramSurfaceAutomationPeer::GetSelection() const {
  const auto& gewaehlt = Flaeche().AusgewaehlteKnoten();
  // Copied element by element, because a vector of node references doesn't convert to a vector of
  // element references.
  return std::vector<Ref<UIElement>>(gewaehlt.begin(), gewaehlt.end());
}

// Returns a pointer into verzeichnis_, or null for a node that isn't in the collection. The
// pointer holds only until the next rebuild clears the map.
const DiagramSurfaceAutomationPeer::Eintrag* DiagramSurfaceAutomationPeer::Suche(
    const DiagramNode& knoten) const {
  const DiagramSurface& flaeche = Flaeche();
  // The flag covers the first call: stand_ starts at 0, and a surface whose Bestandsstand is also
  // 0 would otherwise look up to date with an empty directory.
  if (!abgeleitet_ || stand_ != flaeche.Bestandsstand()) {
    verzeichnis_.clear();
    const auto& knotenliste = flaeche.Nodes();
    verzeichnis_.reserve(knotenliste.Count());
    std::int32_t stelle = 0;
    // Enters all nodes before any edge is looked at, so that being found in the map means standing
    // on this surface. Nodes A, B, C get 1, 2, 3, which leaves 0 free for "not found".
    for (const Ref<DiagramNode>& k : knotenliste)
      verzeichnis_[k.get()].Stelle = ++stelle;
    const auto& kanten = flaeche.Edges();
    for (std::size_t i = 0; i < kanten.Count(); ++i) {
      const Ref<DiagramNode> quelle = kanten[i]->Source();
      const Ref<DiagramNode> ziel = kanten[i]->Target();
      if (!quelle || !ziel)
        continue;
      // find instead of operator[], which would enter foreign nodes with position 0. As nothing is
      // inserted here, both iterators stay valid.
      const auto q = verzeichnis_.find(quelle.get());
      const auto z = verzeichnis_.find(ziel.get());
      if (q == verzeichnis_.end() || z == verzeichnis_.end())
        continue;
      // The index in the whole edge collection, skipped edges included, because GetHelpText uses
      // it to fetch the label from Edges().
      const auto nummer = static_cast<std::uint32_t>(i);
      // Each end gets its own record. With edge 0 from A to B and edge 1 from B to B, A holds {0,
      // B, outgoing}, and B holds {0, A, incoming} and {1, B, outgoing}: a loop is entered once,
      // as outgoing.
      q->second.Kanten.push_back({nummer, ziel.get(), true});
      if (z != q)
        z->second.Kanten.push_back({nummer, quelle.get(), false});
    }
    // Remembered only after the build is complete, so a build cut short by an exception is
    // repeated on the next call.
    stand_ = flaeche.Bestandsstand();
    abgeleitet_ = true;
  }
  const auto it = verzeichnis_.find(&knoten);
  return it != verzeichnis_.end() ? &it->second : nullptr;
}

std::int32_t DiagramSurfaceAutomationPeer::StelleVon(const DiagramNode& knoten) const {
  const Eintrag* e = Suche(knoten);
  return e ? e->Stelle : 0;
}

const std::vector<Kantenende>& DiagramSurfaceAutomationPeer::KantenVon(const DiagramNode& knoten) const {
  const Eintrag* e = Suche(knoten);
  return e ? e->Kanten : KeineKanten();
}

// ---- Knoten -------------------------------------------------------------------------------------

const Typ& DiagramNodeAutomationPeer::KlassenTyp() {
  static const Typ typ("DiagramNodeAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

DiagramNodeAutomationPeer::DiagramNodeAutomationPeer(DiagramNode* knoten) : UIElementAutomationPeer(knoten) {}

DiagramNode& DiagramNodeAutomationPeer::Knoten() const {
  return static_cast<DiagramNode&>(*Besitzer());
}

std::shared_ptr<DiagramSurfaceAutomationPeer> DiagramNodeAutomationPeer::Flaechenpeer(
    DiagramSurface& flaeche) const {
  auto peer = UIElementAutomationPeer::CreatePeerForElement(&flaeche);
  // The surface may have a peer of another type, which has no directory; null sends the callers to
  // their fallback.
  if (!peer->TypVon().IstEin(DiagramSurfaceAutomationPeer::KlassenTyp()))
    return nullptr;
  return std::static_pointer_cast<DiagramSurfaceAutomationPeer>(std::move(peer));
}

std::shared_ptr<IAutomationMuster> DiagramNodeAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::SelectionItem || art == PatternInterface::ScrollItem)
    return Selbst<DiagramNodeAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string DiagramNodeAutomationPeer::GetHelpText() const {
  std::string hilfe = UIElementAutomationPeer::GetHelpText();
  const DiagramNode& knoten = Knoten();
  // This is the node's own Besitzer(), the surface it belongs to, not the peer's Besitzer(), which
  // is the node itself.
  const Ref<DiagramSurface> flaeche = knoten.Besitzer();
  if (!hilfe.empty() || !flaeche)
    return hilfe;
  const auto& kanten = flaeche->Edges();
  std::vector<Kantenende> fremd;
  // Points at the local list at first; with a surface peer it is redirected to the directory, so
  // the list isn't copied.
  const std::vector<Kantenende>* eigene = &fremd;
  // Der Peer hält das Verzeichnis, solange die Schleife unten darin liest; Namen lesen ändert es nicht.
  const auto peer = Flaechenpeer(*flaeche);
  if (peer) {
    eigene = &peer->KantenVon(knoten);
  } else {
    // Ein fremder Peer der Fläche hat kein Verzeichnis: die Kanten einzeln durchgehen.
    for (std::size_t i = 0; i < kanten.Count(); ++i) {
      const Ref<DiagramNode> q = kanten[i]->Source();
      const Ref<DiagramNode> z = kanten[i]->Target();
      // Ownership by this surface stands in for the map lookup that Suche uses to leave out edges
      // to foreign nodes.
      if (!q || !z || q->Besitzer() != flaeche || z->Besitzer() != flaeche)
        continue;
      const auto nummer = static_cast<std::uint32_t>(i);
      if (q.get() == &knoten)
        fremd.push_back({nummer, z.get(), true});
      else if (z.get() == &knoten)
        fremd.push_back({nummer, q.get(), false});
    }
  }
  // Namen und Beschriftungen gelten nur jetzt; das Verzeichnis hält sie nicht.
  const std::string_view nach = Standardtexte::Text(Standardtext::KanteNach);
  const std::string_view von = Standardtexte::Text(Standardtext::KanteVon);
  // An edge 0 to B labelled "ja" and an edge 2 from C without a label give "nach B (ja), von C".
  // Without edges the text stays empty.
  for (const Kantenende& e : *eigene) {
    std::string eintrag = Listenhilfe::Fuelle(e.Ausgehend ? nach : von, {NameVon(e.Anderes)});
    if (std::string beschriftung = kanten[e.Kante]->Label(); !beschriftung.empty())
      eintrag += " (" + beschriftung + ")";
    if (!hilfe.empty())
      hilfe += ", ";
    hilfe += eintrag;
  }
  return hilfe;
}

AutomationZustand DiagramNodeAutomationPeer::GetZustand() const {
  const AutomationZustand z = UIElementAutomationPeer::GetZustand();
  return Knoten().IsSelected() ? (z | AutomationZustand::Ausgewaehlt) : z;
}

std::int32_t DiagramNodeAutomationPeer::GetPositionInSet() const {
  const DiagramNode& knoten = Knoten();
  const Ref<DiagramSurface> flaeche = knoten.Besitzer();
  if (!flaeche)
    return 0;
  if (const auto peer = Flaechenpeer(*flaeche))
    return peer->StelleVon(knoten);
  // Without a directory, the zero-based index is searched for and shifted to count from 1, as
  // StelleVon does: index 2 becomes position 3.
  return static_cast<std::int32_t>(flaeche->Nodes().IndexOf(&knoten) + 1);
}

std::int32_t DiagramNodeAutomationPeer::GetSizeOfSet() const {
  const Ref<DiagramSurface> flaeche = Knoten().Besitzer();
  return flaeche ? static_cast<std::int32_t>(flaeche->Nodes().Count()) : 0;
}

Ref<UIElement> DiagramNodeAutomationPeer::SelectionContainer() const {
  return Knoten().Besitzer();
}

Ref<DiagramSurface> DiagramNodeAutomationPeer::Pflichtflaeche() const {
  Ref<DiagramSurface> flaeche = Knoten().Besitzer();
  if (!flaeche)
    throw base::UngueltigeOperationFehler("Der Knoten gehört zu keiner Diagrammfläche.");
  return flaeche;
}

void DiagramNodeAutomationPeer::Select() {
  auto& knoten = Knoten();
  // The enabled check precedes Pflichtflaeche(), so a disabled node without a surface is refused
  // for being disabled.
  ElementNotEnabledException::WennInaktiv(&knoten, Ablehnung::Waehlen);
  // SelectNodes takes a sequence of nodes, hence the array of one. Its reference also keeps the
  // node alive during the call.
  const Ref<DiagramNode> selbst[] = {std::static_pointer_cast<DiagramNode>(knoten.shared_from_this())};
  Pflichtflaeche()->SelectNodes(selbst, false);
}

void DiagramNodeAutomationPeer::AddToSelection() {
  auto& knoten = Knoten();
  ElementNotEnabledException::WennInaktiv(&knoten, Ablehnung::ZurAuswahl);
  const Ref<DiagramNode> selbst[] = {std::static_pointer_cast<DiagramNode>(knoten.shared_from_this())};
  Pflichtflaeche()->SelectNodes(selbst, true);
}

void DiagramNodeAutomationPeer::RemoveFromSelection() {
  auto& knoten = Knoten();
  // Removal is subject to the enabled check as well, with its own refusal reason.
  ElementNotEnabledException::WennInaktiv(&knoten, Ablehnung::AusAuswahl);
  Pflichtflaeche()->AusAuswahl(knoten);
}

void DiagramNodeAutomationPeer::ScrollIntoView() {
  auto& knoten = Knoten();
  // Neither the enabled check nor Pflichtflaeche() applies here: scrolling changes no selection,
  // so a disabled node can still be brought into view.
  if (const Ref<DiagramSurface> flaeche = knoten.Besitzer())
    flaeche->ScrollIntoView(std::static_pointer_cast<DiagramNode>(knoten.shared_from_this()));
}

}  // namespace velmor::ui
