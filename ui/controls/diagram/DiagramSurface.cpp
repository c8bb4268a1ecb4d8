/*
 * Holds the nodes and edges of a diagram, keeps them in step with optional sources, and manages
 * edge paths, selection, zoom and scroll position. Node changes are only noted at first; the paths
 * are worked out when Weg is next asked for one and then cached. A change of the node source runs
 * through GleicheKnotenAb into GleicheKantenAb, since edges find their ends through the nodes of
 * the source elements. The selection methods meet in Setze. View methods need the drawing layer
 * from the template and without it do nothing or return a plain substitute.
 */
#include "ui/controls/diagram/DiagramSurface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "base/Fehler.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/diagram/Kantenumweg.h"
#include "ui/core/INotifyCollectionChanged.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

// Der Suchbereich eines rechtwinkligen Wegs: die Kästen beider Enden, um den Suchrand gewachsen.
// Ein Knotenkasten zählt als Hindernis, wenn er ihn berührt (Ränder eingeschlossen); danach
// richtet sich auch, welche Wege eine Verschiebung veralten lässt.
struct Suchbereich {
  // For the boxes {0, 0, 100, 50} and {300, 100, 100, 50} and a margin of 40, the area spans -40
  // to 440 in X and -40 to 190 in Y.
  double X0, Y0, X1, Y1;
  Suchbereich(const graphics::Rect& a, const graphics::Rect& b, double rand)
      : X0(std::min(a.X, b.X) - rand),
        Y0(std::min(a.Y, b.Y) - rand),
        X1(std::max(a.Right(), b.Right()) + rand),
        Y1(std::max(a.Bottom(), b.Bottom()) + rand) {}
  bool Beruehrt(const graphics::Rect& r) const noexcept {
    return r.X <= X1 && r.Right() >= X0 && r.Y <= Y1 && r.Bottom() >= Y0;
  }
};

DiagramSurface& Fl(VelmorObject& o) {
  return static_cast<DiagramSurface&>(o);
}

// Alle Elemente einer Quelle (nicht leer, verschieden nach Identität) in Reihenfolge, höchstens
// `hoechstens`; der Aufzähler wird danach verworfen.
std::vector<ObjektRef> Sammle(const ObjektRef& quelle, std::size_t hoechstens) {
  std::vector<ObjektRef> elemente;
  // An empty source and one that cannot be enumerated both end in an empty list, not in an error.
  auto* folge = dynamic_cast<IEnumerable*>(quelle.get());
  if (!folge)
    return elemente;
  std::unordered_set<const VelmorObject*> gesehen;
  std::unique_ptr<IEnumerator> zeiger = folge->GetEnumerator();
  // The size is tested before MoveNext, so the enumerator is not advanced once the limit is
  // reached. Empty and repeated elements do not count towards it: A, B, A yields A, B.
  while (zeiger && elemente.size() < hoechstens && zeiger->MoveNext()) {
    ObjektRef e = zeiger->Current();
    if (e && gesehen.insert(e.get()).second)
      elemente.push_back(std::move(e));
  }
  return elemente;
}

}  // namespace

const Typ& DiagramSurface::KlassenTyp() {
  static const Typ typ("DiagramSurface", &Control::KlassenTyp(), &DiagramSurface::Einrichten);
  return typ;
}

void DiagramSurface::Einrichten() {
  // Two guards share the work: Validate refuses NaN and infinities, Coerce clamps finite values to
  // the allowed range. The clamp alone would let NaN through, as comparisons with NaN are false.
  ZoomProperty = VelmorProperty<>::Register<DiagramSurface, double>(
      "Zoom", PropertyMetadata<double>{
                  .DefaultValue = 1,
                  .Changed =
                      [](VelmorObject& o, const double&, const double&) {
                        if (const Ref<DiagrammFlaeche>& f = static_cast<DiagramSurface&>(o).Flaeche())
                          f->ZoomGeaendert();
                      },
                  .Coerce = [](VelmorObject&, const double& w) { return std::clamp(w, kMinZoom, kMaxZoom); },
                  .Validate = [](const double& w) { return std::isfinite(w); }});
  NodesSourceProperty = VelmorProperty<>::Register<DiagramSurface, ObjektRef>(
      "NodesSource",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef& alt, const ObjektRef& neu) {
        Fl(o).QuelleGeaendert(true, alt, neu);
      }});
  EdgesSourceProperty = VelmorProperty<>::Register<DiagramSurface, ObjektRef>(
      "EdgesSource",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef& alt, const ObjektRef& neu) {
        Fl(o).QuelleGeaendert(false, alt, neu);
      }});
  NodeTemplateProperty = VelmorProperty<>::Register<DiagramSurface, DataTemplateRef>(
      "NodeTemplate", PropertyMetadata<DataTemplateRef>{
                          .Changed = [](VelmorObject& o, const DataTemplateRef&, const DataTemplateRef& neu) {
                            Fl(o).VorlageGeaendert(neu);
                          }});
  CanMoveNodesProperty = VelmorProperty<>::Register<DiagramSurface, bool>(
      "CanMoveNodes", PropertyMetadata<bool>{.DefaultValue = true});
  GridSizeProperty = VelmorProperty<>::Register<DiagramSurface, double>(
      "GridSize", PropertyMetadata<double>{.DefaultValue = 0, .Validate = [](const double& w) {
                                             return std::isfinite(w) && w >= 0;
                                           }});
  RichteEingabeEin(&KlassenTyp());
}

DiagramSurface::Peerbauer& DiagramSurface::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

DiagramSurface::DiagramSurface()
    : knoten_(std::make_unique<DiagramNodeCollection>(*this)),
      kanten_(std::make_unique<DiagramEdgeCollection>(*this)) {
  SetValue(PaddingProperty, Thickness{20, 20, 20, 20});
  SetValue(BorderThicknessProperty, Thickness{1, 1, 1, 1});
  // Ein Diagramm wird nie gespiegelt, auch nicht unter einer geerbten Richtung von rechts nach links.
  SetValue(FlowDirectionProperty, FlowDirection::LeftToRight, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Liste);
  // Tasten (Zoom, Schubsen, Sprung) brauchen den Fokus.
  SetValue(FocusableProperty, true);
}

DiagramSurface::~DiagramSurface() = default;

Ref<AutomationPeer> DiagramSurface::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

void DiagramSurface::PruefeSchreibbar(bool knoten) const {
  // Erzeuge sets this flag while the surface itself fills the collections. Without the exception,
  // the surface would be locked out of its own nodes and edges as soon as a source is set.
  if (neuaufbau_)
    return;
  if (knoten && NodesSource())
    throw base::UngueltigeOperationFehler("Mit NodesSource sind die Knoten nur zu lesen.");
  if (!knoten && EdgesSource())
    throw base::UngueltigeOperationFehler("Mit EdgesSource sind die Kanten nur zu lesen.");
}

// ---- Vorlage ----

ControlTemplateRef DiagramSurface::StandardVorlage() const {
  // One template serves all surfaces, so the builder captures nothing and takes the surface from
  // its parameter.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<DiagramSurface>(
      [](DiagramSurface& f, VorlagenKontext& k) -> Ref<FrameworkElement> {
        // OnApplyTemplate looks up both parts under exactly these names; they must be changed in
        // both places together.
        auto ebene = k.Teil("PART_Flaeche", Neu<DiagrammFlaeche>(f));
        auto rolle = k.Teil("PART_Bildlauf", Neu<ScrollViewer>());
        rolle->SetValue(ScrollViewer::HorizontalScrollBarVisibilityProperty, ScrollBarVisibility::Auto);
        rolle->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty, ScrollBarVisibility::Auto);
        rolle->SetContent(ebene);
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) {
              PinselRef p = c.Background();
              if (!p && !c.TryFindResource(&ThemeFarben::DiagrammHintergrund, p))
                p = nullptr;
              return p;
            },
            nullptr, Control::BackgroundProperty);
        k.Binde<PinselRef>(
            rahmen, Border::BorderBrushProperty,
            [](Control& c) {
              PinselRef p = c.BorderBrush();
              if (!p && !c.TryFindResource(&Klar::Farben::Rand, p))
                p = nullptr;
              return p;
            },
            nullptr, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        rahmen->SetChild(rolle);
        return rahmen;
      });
  return vorlage;
}

void DiagramSurface::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // A running drag or selection frame is ended while flaeche_ is still the layer it began on;
  // NimmFlaeche replaces it below.
  if (zug_.anker)
    ZugAbbrechen();
  if (rahmen_.aktiv)
    RahmenEnde();
  bildlauf_ = GetTemplateChild<ScrollViewer>("PART_Bildlauf");
  NimmFlaeche(GetTemplateChild<DiagrammFlaeche>("PART_Flaeche"));
}

// ---- Ansicht ----

graphics::Point DiagramSurface::ScrollOffset() const {
  return flaeche_ ? flaeche_->Offset() : graphics::Point{};
}

void DiagramSurface::SetScrollOffset(graphics::Point versatz) {
  PruefeZugriff();
  if (flaeche_)
    flaeche_->SetOffset(versatz);
}

graphics::Rect DiagramSurface::VisibleWorldRect() const {
  return flaeche_ ? flaeche_->SichtInWelt() : graphics::Rect{};
}

graphics::Point DiagramSurface::MirZuFlaeche(graphics::Point punkt) const {
  if (!flaeche_)
    return punkt;
  // The way leads over the root: from this control up, then back down into the layer. If the
  // layer's matrix cannot be inverted, for instance at scale 0, the point comes back unchanged.
  graphics::Matrix umkehr;
  if (!flaeche_->LokalZuWurzel().TryInvert(umkehr))
    return punkt;
  return umkehr.Transform(LokalZuWurzel().Transform(punkt));
}

graphics::Matrix DiagramSurface::FlaecheZuMir() const {
  graphics::Matrix umkehr;
  if (!flaeche_ || !LokalZuWurzel().TryInvert(umkehr))
    return graphics::Matrix{};
  // The order of the factors matters: first from the layer to the root, then from the root into
  // this control.
  return flaeche_->LokalZuWurzel() * umkehr;
}

graphics::Point DiagramSurface::ViewToWorld(graphics::Point punkt) const {
  if (!flaeche_)
    return punkt;
  graphics::Matrix umkehr;
  if (!FlaecheZuMir().TryInvert(umkehr))
    return punkt;
  // The inverted matrix only undoes where the layer lies within the control; the layer itself then
  // takes out scrolling and zoom.
  return flaeche_->FlaecheZuWelt(umkehr.Transform(punkt));
}

graphics::Point DiagramSurface::Mitte() const {
  const graphics::Rect g = Lage();
  return {g.Width / 2, g.Height / 2};
}

graphics::Point DiagramSurface::Mitte(const DiagramNode& knoten) {
  const graphics::Rect r = knoten.WorldRect();
  return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

void DiagramSurface::ZoomAt(double zoom, graphics::Point punkt) {
  PruefeZugriff();
  if (!flaeche_) {
    SetZoom(zoom);
    return;
  }
  // Both points must be taken before the zoom changes: w is the world point under punkt, l its
  // place in the layer. Afterwards the offset is chosen so that w lies at l again.
  const graphics::Point w = ViewToWorld(punkt);
  const graphics::Point l = MirZuFlaeche(punkt);
  SetZoom(zoom);
  // Read back because the property clamps; calculating with the argument would let the point drift
  // at the zoom limits.
  const double z = Zoom();
  const graphics::Point u = flaeche_->Ursprung();
  // On one axis with w = 300, u = 100 and l = 50, zoom 1 needs the offset 200 - 50 = 150, and zoom
  // 2 needs 400 - 50 = 350.
  flaeche_->SetOffset({z * (w.X - u.X) - l.X, z * (w.Y - u.Y) - l.Y});
}

void DiagramSurface::CenterOn(double x, double y) {
  PruefeZugriff();
  if (!flaeche_)
    return;
  const double z = Zoom();
  const graphics::Point u = flaeche_->Ursprung();
  const graphics::Size v = flaeche_->Sichtfeld();
  // The point is scaled from the origin and half the visible extent is taken off: x = 500, origin
  // 100, zoom 2 and a width of 400 give 800 - 200 = 600.
  flaeche_->SetOffset({z * (x - u.X) - v.Width / 2, z * (y - u.Y) - v.Height / 2});
}

void DiagramSurface::ScrollIntoView(const Ref<DiagramNode>& node) {
  if (!node)
    throw base::ArgumentNullFehler("node");
  PruefeZugriff();
  // An empty node is an error of the caller, but a node of another surface, or a call before the
  // template exists, is passed over silently.
  if (!flaeche_ || node->Besitzer().get() != this)
    return;
  const Thickness p = Padding();
  const graphics::Rect r = node->WorldRect();
  const graphics::Point o = flaeche_->Ursprung();
  const double z = Zoom();
  const graphics::Point v = flaeche_->Offset();
  const graphics::Size sicht = flaeche_->Sichtfeld();
  // Works out one axis and moves no further than needed; a node already in view with its padding
  // leaves the offset alone.
  const auto achse = [z](double anfang, double ende, double vorn, double hinten, double ursprung,
                         double jetzt, double breite) {
    const double links = (anfang - vorn - ursprung) * z;
    if (jetzt > links)
      return links;
    const double rechts = (ende + hinten - ursprung) * z;
    // With zoom 1, origin 0, padding 20 and a view from 0 to 400, a node from 500 to 600 gives
    // links 480 and rechts 620, so the offset is min(480, 220) = 220. A node from 500 to 1100 does
    // not fit: min(480, 720) = 480 keeps its beginning visible.
    if (rechts > jetzt + breite)
      return std::min(links, rechts - breite);
    return jetzt;
  };
  flaeche_->SetOffset({achse(r.X, r.Right(), p.Left, p.Right, o.X, v.X, sicht.Width),
                       achse(r.Y, r.Bottom(), p.Top, p.Bottom, o.Y, v.Y, sicht.Height)});
}

// ---- Elementquellen ----

void DiagramSurface::Erzeuge(const std::function<void()>& tat) {
  // The former value is restored instead of false, so a nested call does not lock the collections
  // for the outer one. The catch block does the same, or an exception would leave them open to
  // writing for good.
  const bool vorher = neuaufbau_;
  neuaufbau_ = true;
  try {
    tat();
  } catch (...) {
    neuaufbau_ = vorher;
    throw;
  }
  neuaufbau_ = vorher;
}

void DiagramSurface::QuelleGeaendert(bool knoten, const ObjektRef& alt, const ObjektRef& neu) {
  base::Abonnement& abo = knoten ? knotenAbo_ : kantenAbo_;
  abo.Beende();
  if (auto* melder = dynamic_cast<INotifyCollectionChanged*>(neu.get())) {
    // The event belongs to the source, which may outlive the surface. The weak reference keeps a
    // long-lived source from holding the surface.
    Schwach<DiagramSurface> selbst = std::static_pointer_cast<DiagramSurface>(shared_from_this());
    abo = melder->CollectionChanged().Abonniere(
        [selbst, knoten](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
          // The details of the message are not evaluated; each one leads to a complete comparison
          // with the source, which keeps what still matches.
          if (Ref<DiagramSurface> f = selbst.lock())
            knoten ? f->GleicheKnotenAb() : f->GleicheKantenAb();
        });
  }
  // Without a former source the collection may hold entries added by hand, and these give way to
  // the source. It needs Erzeuge because the new source already locks the collection. Between two
  // sources nothing is cleared, so elements found in both keep their node or edge.
  if (!alt)
    Erzeuge([&] { knoten ? knoten_->Clear() : kanten_->Clear(); });
  knoten ? GleicheKnotenAb() : GleicheKantenAb();
}

void DiagramSurface::VorlageGeaendert(const DataTemplateRef& neu) {
  // Reaches only nodes made from the source; nodes added by hand keep their own template.
  for (auto& [element, eintrag] : knotenVon_)
    eintrag.Knoten->SetValue(ContentControl::ContentTemplateProperty, neu);
}

Ref<DiagramNode> DiagramSurface::KnotenFuer(const VelmorObject* element) const {
  const auto it = knotenVon_.find(element);
  return it == knotenVon_.end() ? nullptr : it->second.Knoten;
}

void DiagramSurface::GleicheKnotenAb() {
  PruefeZugriff();
  // The source is read to the end before the collection is touched, so an exception while
  // enumerating leaves the nodes as they were.
  const std::vector<ObjektRef> elemente = Sammle(NodesSource(), kHoechstensQuellknoten);
  std::unordered_set<const VelmorObject*> gesammelt;
  gesammelt.reserve(elemente.size());
  for (const ObjektRef& e : elemente)
    gesammelt.insert(e.get());
  Erzeuge([&] {
    // Von hinten entfernen, was nicht mehr in der Quelle steht: so rückt jeder Schritt nur den Rest.
    std::unordered_set<const DiagramNode*> weg;
    for (auto it = knotenVon_.begin(); it != knotenVon_.end();) {
      if (gesammelt.count(it->first)) {
        ++it;
        continue;
      }
      // The set holds bare addresses and serves only for comparison while the collection is
      // searched below.
      weg.insert(it->second.Knoten.get());
      it = knotenVon_.erase(it);
    }
    if (!weg.empty()) {
      // If all nodes go, a single Clear replaces the removals one by one.
      if (weg.size() == knoten_->Count()) {
        knoten_->Clear();
      } else {
        for (std::size_t i = knoten_->Count(); i-- > 0;)
          if (weg.count((*knoten_)[i].get()))
            knoten_->RemoveAt(i);
      }
    }
    const DataTemplateRef vorlage = NodeTemplate();
    // Known elements keep their node along with its position and selection. If the source changes
    // from A, B, C to B, C, D, the node of A goes, B and C stay, and D is appended at the end.
    for (const ObjektRef& e : elemente) {
      if (knotenVon_.count(e.get()))
        continue;
      // Without a selector for the position, new nodes start at (0, 0).
      const graphics::Point lage = lagewahl_ ? lagewahl_(e) : graphics::Point{};
      auto k = Neu<DiagramNode>();
      k->SetValue(ContentControl::ContentProperty, e);
      k->SetValue(FrameworkElement::DataContextProperty, e);
      k->SetValue(ContentControl::ContentTemplateProperty, vorlage);
      // Set before Add: the node has no owner yet, so its position causes no move reports.
      k->SetX(lage.X);
      k->SetY(lage.Y);
      knotenVon_.emplace(e.get(), Quellknoten{e, k});
      knoten_->Add(k);
    }
  });
  // Needed even if the edge source is unchanged: a new node can complete an edge that was skipped
  // so far, and a removed one takes away an end.
  GleicheKantenAb();
}

void DiagramSurface::GleicheKantenAb() {
  PruefeZugriff();
  struct Paar {
    ObjektRef Element;
    Ref<DiagramNode> Quelle;
    Ref<DiagramNode> Ziel;
  };
  std::vector<Paar> paare;
  std::unordered_map<const VelmorObject*, std::size_t> paarVon;
  const ObjektRef quelle = EdgesSource();
  auto* folge = dynamic_cast<IEnumerable*>(quelle.get());
  // Without both selectors for the ends, no pairs arise, and the comparison below removes the
  // existing source edges.
  if (folge && quellwahl_ && zielwahl_) {
    std::unique_ptr<IEnumerator> zeiger = folge->GetEnumerator();
    while (zeiger && paare.size() < kHoechstensQuellkanten && zeiger->MoveNext()) {
      ObjektRef e = zeiger->Current();
      if (!e)
        continue;
      const ObjektRef s = quellwahl_(e);
      const ObjektRef t = zielwahl_(e);
      if (!s || !t)
        continue;
      Ref<DiagramNode> a = KnotenFuer(s.get());
      Ref<DiagramNode> b = KnotenFuer(t.get());
      // An edge whose end has no node yet is passed over, not reported; it gets its next chance
      // when nodes or edges are compared again.
      if (!a || !b)
        continue;
      // The key is taken from e before e is moved away, and the size is the index the new pair is
      // about to get. If an element appears twice, the later ends win but the earlier place in the
      // order stays.
      const auto [it, neu] = paarVon.try_emplace(e.get(), paare.size());
      if (neu)
        paare.push_back(Paar{std::move(e), std::move(a), std::move(b)});
      else
        paare[it->second] = Paar{std::move(e), std::move(a), std::move(b)};
    }
  }
  Erzeuge([&] {
    std::unordered_set<const DiagramEdge*> weg;
    for (auto it = kanteVon_.begin(); it != kanteVon_.end();) {
      const auto p = paarVon.find(it->first);
      const DiagramEdge& kante = *it->second.Kante;
      // An edge survives only if both ends are still the same nodes. If its element now points
      // from A to C instead of A to B, the edge is removed and a new one is built below.
      if (p != paarVon.end() && paare[p->second].Quelle == kante.Source() &&
          paare[p->second].Ziel == kante.Target()) {
        ++it;
        continue;
      }
      // Noted before erase, which gives up the map's reference to the edge.
      weg.insert(&kante);
      it = kanteVon_.erase(it);
    }
    if (!weg.empty()) {
      if (weg.size() == kanten_->Count()) {
        kanten_->Clear();
      } else {
        for (std::size_t i = kanten_->Count(); i-- > 0;)
          if (weg.count((*kanten_)[i].get()))
            kanten_->RemoveAt(i);
      }
    }
    for (const Paar& p : paare) {
      // Asked again for surviving edges too, so a changed label arrives without rebuilding the
      // edge.
      std::string beschriftung = beschriftungswahl_ ? beschriftungswahl_(p.Element) : std::string();
      if (const auto it = kanteVon_.find(p.Element.get()); it != kanteVon_.end()) {
        it->second.Kante->SetLabel(std::move(beschriftung));
        continue;
      }
      auto kante = Neu<DiagramEdge>();
      // Ends and label are complete before Add, so the collection never receives a half-filled
      // edge.
      kante->SetSource(p.Quelle);
      kante->SetTarget(p.Ziel);
      kante->SetLabel(std::move(beschriftung));
      kante->quellelement_ = p.Element;
      kanteVon_.emplace(p.Element.get(), Quellkante{p.Element, kante});
      kanten_->Add(kante);
    }
  });
}

// ---- Wege ----

bool DiagramSurface::Zeichenbar(const DiagramEdge& kante) const {
  // The edge and both ends must belong to this surface. Paths, offsets and boxes all rely on this
  // test before they touch the ends.
  if (kante.Besitzer().get() != this)
    return false;
  const Ref<DiagramNode> s = kante.Source();
  const Ref<DiagramNode> t = kante.Target();
  return s && t && s->Besitzer().get() == this && t->Besitzer().get() == this;
}

double DiagramSurface::Versatz(const DiagramEdge& kante) const {
  const auto it = versaetze_.find(&kante);
  // Only edges that share their two nodes with another are entered, hence 0 for the rest.
  return it == versaetze_.end() ? 0 : it->second;
}

void DiagramSurface::Weg(const DiagramEdge& kante, Kantenweg::Punkte& weg) {
  // The result is empty for an edge that cannot be drawn, and callers use that as the sign to skip
  // it.
  weg.clear();
  if (!Zeichenbar(kante))
    return;
  // Two degrees of staleness: if everything is invalid, cache and offsets are rebuilt from
  // scratch; if only some nodes moved, just the paths they affect are dropped.
  if (!wegeGueltig_) {
    wege_.clear();
    versaetze_.clear();
    wegeGueltig_ = true;
    Versaetze();
  } else if (!bewegteKnoten_.empty()) {
    NimmBewegteWegeZurueck();
  }
  if (const auto it = wege_.find(&kante); it != wege_.end()) {
    weg = it->second;
    return;
  }
  const graphics::Rect a = kante.Source()->WorldRect();
  const graphics::Rect b = kante.Target()->WorldRect();
  Kantenweg::Bestimme(kante.Routing(), weg, a, b, Versatz(kante));
  // Only orthogonal paths go around other nodes, so for the other kinds no third node matters.
  if (kante.Routing() == EdgeRouting::Orthogonal && weg.size() >= 2)
    Weiche(kante, weg, a, b);
  // Stored after the detour, so the search runs once per stale path and not once per drawing.
  wege_.emplace(&kante, weg);
}

void DiagramSurface::KnotenVerschoben(const DiagramNode& knoten, const graphics::Rect& alt,
                                      const graphics::Rect& neu) {
  // Stands before the early return because other caches, such as the node boxes, depend on the
  // node state even when the paths are already invalid.
  KnotenGeaendert();
  if (!wegeGueltig_)
    return;
  // Viele Bewegungen vor dem nächsten Bild: einmal alles neu ist dann billiger als jede zu prüfen.
  constexpr std::size_t kHoechstensBewegte = 64;
  // The set counts different nodes, so one node dragged over many steps does not reach the limit.
  // Once 64 are noted, the next report, whichever node it concerns, drops everything.
  if (bewegteKnoten_.size() >= kHoechstensBewegte) {
    VeralteWege();
    return;
  }
  bewegteKnoten_.insert(&knoten);
  // Both places count: at the old one the node may have forced a detour that is no longer needed,
  // at the new one it may now block a path.
  bewegteFlaechen_.push_back(alt);
  bewegteFlaechen_.push_back(neu);
}

void DiagramSurface::PruefeWegeBeimMessen() {
  if (!wegeGueltig_)
    return;
  // Collapsed nodes change their demand without a report, so a single one is enough to distrust
  // all paths.
  for (const Ref<DiagramNode>& knoten : *knoten_)
    if (knoten->Visibility() == ui::Visibility::Collapsed) {
      VeralteWege();
      return;
    }
}

// Ein Weg hängt an den Kästen seiner Enden, seinem Spurversatz (nur vom Bestand der Kanten
// abhängig) und, rechtwinklig, an den Kästen der Knoten, die seinen Suchbereich berühren: genau die
// Prüfung in Weiche (Suchbereich). Berührt kein altes oder neues Rechteck eines bewegten Knotens den Bereich,
// bleibt der Weg derselbe.
void DiagramSurface::NimmBewegteWegeZurueck() {
  for (auto it = wege_.begin(); it != wege_.end();) {
    const DiagramEdge& kante = *it->first;
    const DiagramNode* s = kante.Source().get();
    const DiagramNode* t = kante.Target().get();
    // An edge that has lost an end counts as stale; this comes first because the ends are
    // dereferenced below.
    bool veraltet = !s || !t || bewegteKnoten_.count(s) || bewegteKnoten_.count(t);
    if (!veraltet && kante.Routing() == EdgeRouting::Orthogonal) {
      // Neither end has moved if this point is reached, so their present boxes give the same area
      // the path was calculated with.
      const Suchbereich bereich(s->WorldRect(), t->WorldRect(), kSuchrand);
      veraltet = std::any_of(bewegteFlaechen_.begin(), bewegteFlaechen_.end(),
                             [&](const graphics::Rect& r) { return bereich.Beruehrt(r); });
    }
    it = veraltet ? wege_.erase(it) : std::next(it);
  }
  // Cleared only after all cached paths were checked; from here on the remaining ones match the
  // present positions.
  bewegteKnoten_.clear();
  bewegteFlaechen_.clear();
}

void DiagramSurface::Versaetze() {
  using Paar = std::pair<const DiagramNode*, const DiagramNode*>;
  // The map is ordered by address and serves only for lookup. The groups themselves lie in a
  // vector in the order of the edges, so lanes do not depend on where nodes lie in memory.
  std::map<Paar, std::size_t> gruppeVon;
  std::vector<std::pair<Paar, std::vector<const DiagramEdge*>>> gruppen;
  for (const Ref<DiagramEdge>& kante : *kanten_) {
    if (!Zeichenbar(*kante))
      continue;
    const DiagramNode* s = kante->Source().get();
    const DiagramNode* t = kante->Target().get();
    // An edge from a node to itself takes part in no group and keeps the offset 0.
    if (s == t)
      continue;
    Paar schluessel{s, t};
    // The first edge fixes the direction of the key. A later edge from B to A therefore joins the
    // group of A to B instead of opening a second one.
    if (gruppeVon.count({t, s}))
      schluessel = {t, s};
    auto [it, neu] = gruppeVon.try_emplace(schluessel, gruppen.size());
    if (neu)
      gruppen.push_back({schluessel, {}});
    gruppen[it->second].second.push_back(kante.get());
  }
  for (const auto& [schluessel, kanten] : gruppen) {
    const std::size_t n = kanten.size();
    if (n < 2)
      continue;
    for (std::size_t i = 0; i < n; ++i) {
      // Spreads the edges evenly around the middle at a distance of 8: two edges get -4 and 4,
      // three get -8, 0 and 8.
      const double wert = (static_cast<double>(i) - static_cast<double>(n - 1) / 2) * 8;
      // The sign depends on the direction: with one edge from A to B and one from B to A, the
      // first gets -4, while the second has wert 4 and is entered as -4.
      versaetze_[kanten[i]] = kanten[i]->Source().get() == schluessel.first ? wert : -wert;
    }
  }
}

void DiagramSurface::Weiche(const DiagramEdge& kante, Kantenweg::Punkte& weg, const graphics::Rect& a,
                            const graphics::Rect& b) {
  const double x0 = std::min(a.X, b.X), x1 = std::max(a.Right(), b.Right());
  const double y0 = std::min(a.Y, b.Y), y1 = std::max(a.Bottom(), b.Bottom());
  // Middle of the area spanned by both ends; needed below to rank the obstacles by closeness.
  const graphics::Point c{(x0 + x1) / 2, (y0 + y1) / 2};
  const Suchbereich bereich(a, b, kSuchrand);
  const DiagramNode* quelle = kante.Source().get();
  const DiagramNode* ziel = kante.Target().get();
  // Die Kästen aller Knoten einmal je Knotenstand statt je Kante und Knoten aus den Eigenschaften;
  // eingeklappte Knoten ändern ihren Bedarf ohne Meldung und werden jedes Mal gelesen.
  if (kaestenStand_ != knotenStand_) {
    kaesten_.clear();
    kaesten_.reserve(knoten_->Count());
    for (const Ref<DiagramNode>& knoten : *knoten_)
      kaesten_.push_back(
          {knoten.get(), knoten->WorldRect(), knoten->Visibility() == ui::Visibility::Collapsed});
    kaestenStand_ = knotenStand_;
  }
  hindernisse_.clear();
  for (const Knotenkasten& kasten : kaesten_) {
    // The ends themselves are no obstacles, since the path begins and finishes at them.
    if (kasten.Knoten == quelle || kasten.Knoten == ziel)
      continue;
    const graphics::Rect r = kasten.Lebend ? kasten.Knoten->WorldRect() : kasten.Rechteck;
    // A node without area blocks nothing; this also covers collapsed nodes whose demand has become
    // 0.
    if (!(r.Width > 0 && r.Height > 0))
      continue;
    if (bereich.Beruehrt(r))
      hindernisse_.push_back(r);
  }
  bool gesperrt = false;
  // Tested against all obstacles in the area, before their number is cut. If the simple path is
  // free, the search is saved altogether.
  for (std::size_t i = 1; i < weg.size() && !gesperrt; ++i)
    gesperrt = Kantenumweg::Gesperrt(hindernisse_, weg[i - 1], weg[i]);
  if (!gesperrt)
    return;
  if (hindernisse_.size() > kHoechstensHindernisse) {
    sortiert_.clear();
    // Closeness is the sum of the distances in X and Y between the middles: for c = (200, 100),
    // the box {250, 100, 20, 20} has its middle at (260, 110) and gets 60 + 10 = 70.
    for (const graphics::Rect& r : hindernisse_)
      sortiert_.push_back({std::abs(r.X + r.Width / 2 - c.X) + std::abs(r.Y + r.Height / 2 - c.Y), r});
    // Stable, so equally distant boxes keep the order of the nodes and the same diagram yields the
    // same selection.
    std::stable_sort(sortiert_.begin(), sortiert_.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    hindernisse_.clear();
    for (std::size_t i = 0; i < kHoechstensHindernisse; ++i)
      hindernisse_.push_back(sortiert_[i].second);
  }
  ++umwegsuchen_;
  // If the search finds nothing, the simple path stays, even though it crosses a node. The result
  // is copied because umweg_ is reused by the next search.
  if (Kantenumweg::Suche(hindernisse_, umweg_, a, b, weg.front(), weg.back()))
    weg = umweg_;
}

DiagramSurface::Kantenkasten DiagramSurface::Kasten(std::size_t i) {
  const DiagramEdge& kante = *(*kanten_)[i];
  // An edge that cannot be drawn gets a box of zeros with its flag off and not no box at all, so
  // positions in the list match those of the edges.
  Kantenkasten k{0, 0, 0, 0, Zeichenbar(kante), false};
  if (!k.Zeichenbar)
    return k;
  const Ref<DiagramNode> s = kante.Source();
  const Ref<DiagramNode> t = kante.Target();
  // If an end is collapsed, its size can change without a report; the flag marks the stored box as
  // one not to rely on.
  k.Lebend = s->Visibility() == ui::Visibility::Collapsed || t->Visibility() == ui::Visibility::Collapsed;
  const double dicke = kante.Thickness();
  const graphics::Rect a = s->WorldRect();
  const graphics::Rect z = t->WorldRect();
  // The margin grows with the line: thickness 2 gives 3 * 2 + 8 = 14 on each side.
  const double rand = 3 * dicke + 8;
  k.X0 = std::min(a.X, z.X) - rand;
  k.X1 = std::max(a.Right(), z.Right()) + rand;
  k.Y0 = std::min(a.Y, z.Y) - rand;
  k.Y1 = std::max(a.Bottom(), z.Bottom()) + rand;
  return k;
}

const std::vector<DiagramSurface::Kantenkasten>& DiagramSurface::Kantenkaesten() {
  // The boxes depend on the nodes and on the edges, so both states are compared, and the count as
  // well. The returned list is overwritten by the next rebuild and should not be kept.
  if (kantenkaestenKnoten_ != knotenStand_ || kantenkaestenKanten_ != kantenStand_ ||
      kantenkaesten_.size() != kanten_->Count()) {
    kantenkaesten_.clear();
    kantenkaesten_.reserve(kanten_->Count());
    for (std::size_t i = 0; i < kanten_->Count(); ++i)
      kantenkaesten_.push_back(Kasten(i));
    kantenkaestenKnoten_ = knotenStand_;
    kantenkaestenKanten_ = kantenStand_;
  }
  return kantenkaesten_;
}

bool DiagramSurface::Trifft(const DiagramEdge& kante, Kantenweg::Punkte& weg, graphics::Point w) {
  Weg(kante, weg);
  if (weg.empty())
    return false;
  // The 4 units are meant in the view and are converted to world units: with thickness 2, the
  // tolerance is 1 + 8 = 9 at zoom 0.5 and 1 + 2 = 3 at zoom 2. Thin lines thus stay easy to hit
  // in a small view.
  const double toleranz = kante.Thickness() / 2 + 4 / Zoom();
  for (std::size_t i = 1; i < weg.size(); ++i)
    if (Abstand(w, weg[i - 1], weg[i]) <= toleranz)
      return true;
  return false;
}

double DiagramSurface::Abstand(graphics::Point p, graphics::Point a, graphics::Point b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double l2 = dx * dx + dy * dy;
  // Two equal points would divide by 0; t = 0 then measures the distance to a.
  double t = l2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2 : 0;
  // Limits the foot point to the segment: for a = (0, 0), b = (10, 0) and p = (13, 4), t falls
  // from 1.3 to 1, and the distance is that to b, 5.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

Ref<DiagramEdge> DiagramSurface::EdgeAt(graphics::Point punkt) {
  const graphics::Point w = ViewToWorld(punkt);
  Kantenweg::Punkte weg;
  // Searched from the back, so the last edge in the collection wins where several overlap. The
  // form of the loop also copes with a count of 0.
  for (std::size_t i = kanten_->Count(); i-- > 0;)
    if (Trifft(*(*kanten_)[i], weg, w))
      return (*kanten_)[i];
  return nullptr;
}

Ref<DiagramNode> DiagramSurface::KnotenVon(const Visual* element) const {
  // The const_cast is needed only to obtain a shared reference; the element is not changed.
  Ref<Visual> v =
      element ? std::static_pointer_cast<Visual>(const_cast<Visual*>(element)->shared_from_this()) : nullptr;
  while (v && v.get() != this) {
    if (v->TypVon().IstEin(DiagramNode::KlassenTyp())) {
      auto k = std::static_pointer_cast<DiagramNode>(v);
      // A node belonging to another surface can lie nested within the content of one of these. It
      // is skipped, and the climb continues to the node of this surface.
      if (k->Besitzer().get() == this)
        return k;
    }
    v = v->VisualParent();
  }
  return nullptr;
}

graphics::Rect DiagramSurface::Huelle() const {
  // Without nodes the infinities below would remain and give an infinite negative extent.
  if (knoten_->Count() == 0)
    return {};
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Ref<DiagramNode>& k : *knoten_) {
    const graphics::Rect r = k->WorldRect();
    x0 = std::min(x0, r.X);
    y0 = std::min(y0, r.Y);
    x1 = std::max(x1, r.Right());
    y1 = std::max(y1, r.Bottom());
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// ---- Auswahl ----

void DiagramSurface::Setze(std::vector<Ref<DiagramNode>> knoten, std::vector<Ref<DiagramEdge>> kanten) {
  // Order counts in the comparison: A, B against B, A is a change and raises the event, while
  // setting the identical lists does nothing.
  if (knoten == auswahlKnoten_ && kanten == auswahlKanten_)
    return;
  {
    std::unordered_set<const DiagramNode*> neuK;
    neuK.reserve(knoten.size());
    for (const Ref<DiagramNode>& k : knoten)
      neuK.insert(k.get());
    // Only nodes that drop out are reset. Those in both selections keep IsSelected throughout and
    // do not flicker through false.
    for (const Ref<DiagramNode>& k : auswahlKnoten_)
      if (!neuK.count(k.get()))
        k->SetValue(DiagramNode::IsSelectedPropertyKey, false);
    std::unordered_set<const DiagramEdge*> neuE;
    neuE.reserve(kanten.size());
    for (const Ref<DiagramEdge>& k : kanten)
      neuE.insert(k.get());
    for (const Ref<DiagramEdge>& k : auswahlKanten_)
      if (!neuE.count(k.get()))
        k->ausgewaehlt_ = false;
  }
  // Both lists are in place before the new members are marked and the event is raised, so its
  // handlers find the finished selection.
  auswahlKnoten_ = std::move(knoten);
  auswahlKanten_ = std::move(kanten);
  ++auswahlStand_;
  for (const Ref<DiagramNode>& k : auswahlKnoten_)
    k->SetValue(DiagramNode::IsSelectedPropertyKey, true);
  for (const Ref<DiagramEdge>& k : auswahlKanten_)
    k->ausgewaehlt_ = true;
  // For edges the mark is a plain field that no binding notices, so their layer has to be told to
  // redraw.
  if (flaeche_)
    flaeche_->KantenEbene()->InvalidateVisual();
  auswahlGeaendert_.Loese(*this, EventArgs{});
}

void DiagramSurface::SelectNodes(std::span<const Ref<DiagramNode>> nodes, bool add) {
  PruefeZugriff();
  std::vector<Ref<DiagramNode>> neu;
  std::unordered_set<const DiagramNode*> drin;
  if (add) {
    neu = auswahlKnoten_;
    for (const Ref<DiagramNode>& k : neu)
      drin.insert(k.get());
  }
  // Empty nodes, nodes of other surfaces and repeated ones are passed over. With A selected,
  // adding A, B, B gives A, B.
  for (const Ref<DiagramNode>& k : nodes)
    if (k && k->Besitzer().get() == this && drin.insert(k.get()).second)
      neu.push_back(k);
  // Selected edges stay only when adding; otherwise the nodes replace the whole selection.
  Setze(std::move(neu), add ? auswahlKanten_ : std::vector<Ref<DiagramEdge>>{});
}

void DiagramSurface::SelectAll() {
  PruefeZugriff();
  Setze(std::vector<Ref<DiagramNode>>(knoten_->begin(), knoten_->end()),
        std::vector<Ref<DiagramEdge>>(kanten_->begin(), kanten_->end()));
}

void DiagramSurface::ClearSelection() {
  PruefeZugriff();
  Setze({}, {});
}

void DiagramSurface::AusAuswahl(const DiagramNode& knoten) {
  auto it = std::find_if(auswahlKnoten_.begin(), auswahlKnoten_.end(),
                         [&](const Ref<DiagramNode>& k) { return k.get() == &knoten; });
  if (it == auswahlKnoten_.end())
    return;
  // Works on a copy because Setze compares with the current list. Removing in place would make
  // both equal, and neither the mark nor the event would follow.
  std::vector<Ref<DiagramNode>> rest = auswahlKnoten_;
  rest.erase(rest.begin() + (it - auswahlKnoten_.begin()));
  Setze(std::move(rest), auswahlKanten_);
}

void DiagramSurface::AusAuswahl(const DiagramEdge& kante) {
  auto it = std::find_if(auswahlKanten_.begin(), auswahlKanten_.end(),
                         [&](const Ref<DiagramEdge>& k) { return k.get() == &kante; });
  if (it == auswahlKanten_.end())
    return;
  // A copy for the same reason as with the nodes; the selected nodes are passed on unchanged.
  std::vector<Ref<DiagramEdge>> rest = auswahlKanten_;
  rest.erase(rest.begin() + (it - auswahlKanten_.begin()));
  Setze(auswahlKnoten_, std::move(rest));
}

// ---- Zeichenebene ----

void DiagramSurface::NimmFlaeche(Ref<DiagrammFlaeche> neu) {
  // The old layer lets go of the nodes before the new one takes them over, so no node hangs in two
  // layers at once. If the new template has no layer, they stay released.
  if (flaeche_)
    flaeche_->LoeseKnoten();
  flaeche_ = std::move(neu);
  if (flaeche_)
    flaeche_->UebernimmKnoten();
}

void DiagramSurface::MeldeAnsicht() {
  ansichtGeaendert_.Loese(*this, EventArgs{});
}

}  // namespace velmor::ui
