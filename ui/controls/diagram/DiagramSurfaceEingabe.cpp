// Zeiger und Tasten der Diagrammfläche. Drei Gesten, je an den Zeiger gebunden, der sie mit einem
// gelungenen Fang begann: Verschieben der Ansicht (mittlere Taste, oder links bei gehaltener
// Leertaste), der Auswahlrahmen (Druck ins Leere) und das Ziehen von Knoten. Rahmen und Ziehen
// beginnen erst nach 3 Einheiten (Manhattan); Escape und Fangverlust setzen ein Ziehen zurück.
//
// Die Klassenhandler laufen je Ereignis in fester Reihenfolge; jeder ausser Fangverlust und dem
// Loslassen der Leertaste kehrt sofort zurück, wenn ein früherer das Ereignis behandelt hat.

#include <cmath>
#include <limits>
#include <unordered_set>

#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Flaggen.h"

namespace velmor::ui {

namespace {

DiagramSurface& Fl(VelmorObject& o) {
  return static_cast<DiagramSurface&>(o);
}

bool NurStrg(ModifierKeys m) noexcept {
  return m == ModifierKeys::Control;
}

// Tests the flag alone, so further modifiers may be held. Presses and the wheel use this looser
// form, the key commands the exact comparison above, which Ctrl with Shift fails.
bool StrgGehalten(ModifierKeys m) noexcept {
  return Hat(m, ModifierKeys::Control);
}

template <class A>
RoutedEventHandler<A> H(void (*f)(VelmorObject&, A&)) {
  return RoutedEventHandler<A>(f);
}

}  // namespace

void DiagramSurface::RichteEingabeEin(const Typ* typ) {
  // Alle auch für behandelte Ereignisse: jeder Handler entscheidet selbst, ob er dann noch läuft.
  const auto reg = [typ](const auto* ereignis, auto handler) {
    EventManager::RegisterClassHandler(typ, ereignis, handler, true);
  };
  // The order matters: panning precedes selection, so a left press with the space bar held is
  // marked handled before AuswahlDruck sees it, and ZiehTaste takes Escape during a drag before
  // AuswahlTaste could clear the selection.
  reg(UIElement::KeyDownEvent, H<KeyEventArgs>(&DiagramSurface::TasteRunter));
  reg(UIElement::KeyDownEvent, H<KeyEventArgs>(&DiagramSurface::ZiehTaste));
  reg(UIElement::KeyDownEvent, H<KeyEventArgs>(&DiagramSurface::AuswahlTaste));
  reg(UIElement::KeyUpEvent, H<KeyEventArgs>(&DiagramSurface::TasteHoch));
  reg(UIElement::PointerPressedEvent, H<PointerEventArgs>(&DiagramSurface::Gedrueckt));
  reg(UIElement::PointerPressedEvent, H<PointerEventArgs>(&DiagramSurface::AuswahlDruck));
  reg(UIElement::PointerMovedEvent, H<PointerEventArgs>(&DiagramSurface::Bewegt));
  reg(UIElement::PointerMovedEvent, H<PointerEventArgs>(&DiagramSurface::ZugBewegt));
  reg(UIElement::PointerMovedEvent, H<PointerEventArgs>(&DiagramSurface::RahmenZiehen));
  reg(UIElement::PointerReleasedEvent, H<PointerEventArgs>(&DiagramSurface::Losgelassen));
  reg(UIElement::PointerReleasedEvent, H<PointerEventArgs>(&DiagramSurface::ZugEnde));
  reg(UIElement::PointerReleasedEvent, H<PointerEventArgs>(&DiagramSurface::RahmenLoslassen));
  reg(UIElement::PointerCaptureLostEvent, H<PointerEventArgs>(&DiagramSurface::SchwenkStopp));
  reg(UIElement::PointerCaptureLostEvent, H<PointerEventArgs>(&DiagramSurface::ZugVerloren));
  reg(UIElement::PointerCaptureLostEvent, H<PointerEventArgs>(&DiagramSurface::RahmenVerloren));
}

// Returns false without an EingabeVerwaltung or when the capture is refused. The gestures set
// their state after a true result, so a failed capture leaves no gesture waiting for a release.
bool DiagramSurface::Fange(std::uint32_t zeiger) {
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  return eingabe && eingabe->Fange(this, zeiger);
}

void DiagramSurface::GibFrei(std::uint32_t zeiger) {
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
    eingabe->GibFrei(this, zeiger);
}

// ---- Tasten ----

void DiagramSurface::TasteRunter(VelmorObject& s, KeyEventArgs& e) {
  if (e.Handled)
    return;
  DiagramSurface& f = Fl(s);
  if (e.Key == Key::Space && e.Modifikatoren == ModifierKeys::None) {
    f.leertaste_ = true;
    e.Handled = true;
    return;
  }
  if (!NurStrg(e.Modifikatoren))
    return;
  double zoom;
  switch (e.Key) {
    case Key::D0:
    case Key::NumPad0:
      zoom = 1;
      break;
    case Key::Add:
    case Key::OemPlus:
      zoom = f.Zoom() * 1.1;
      break;
    case Key::Subtract:
    case Key::OemMinus:
      zoom = f.Zoom() / 1.1;
      break;
    default:
      return;
  }
  f.ZoomAt(zoom, f.Mitte());
  e.Handled = true;
}

void DiagramSurface::TasteHoch(VelmorObject& s, KeyEventArgs& e) {
  // Neither Handled nor modifiers are checked: the flag must fall even if Ctrl was pressed
  // meanwhile, otherwise later left presses would keep panning.
  if (e.Key == Key::Space)
    Fl(s).leertaste_ = false;
}

void DiagramSurface::ZiehTaste(VelmorObject& s, KeyEventArgs& e) {
  if (e.Handled)
    return;
  DiagramSurface& f = Fl(s);
  // anker, not aktiv, tells whether there is still something to undo: ZugAbbrechen clears it, so a
  // second Escape goes on to AuswahlTaste.
  if (e.Key == Key::Escape && f.zug_.anker) {
    f.ZugAbbrechen();
    e.Handled = true;
    return;
  }
  if (!NurStrg(e.Modifikatoren) || !f.CanMoveNodes() || f.auswahlKnoten_.empty())
    return;
  // Without a grid the step is 1. It is added to the present position with no snapping: with a
  // grid of 10 a node at 13 goes to 23.
  const double schritt = f.GridSize() > 0 ? f.GridSize() : 1;
  double dx = 0, dy = 0;
  switch (e.Key) {
    case Key::Left:
      dx = -schritt;
      break;
    case Key::Up:
      dy = -schritt;
      break;
    case Key::Right:
      dx = schritt;
      break;
    case Key::Down:
      dy = schritt;
      break;
    default:
      return;
  }
  // The old positions are recorded before the first SetX, as the base of the move and for the
  // comparison in Melde. The copy also keeps the loop independent of auswahlKnoten_, should a
  // handler change the selection.
  Abzug abzug;
  abzug.reserve(f.auswahlKnoten_.size());
  for (const Ref<DiagramNode>& k : f.auswahlKnoten_)
    abzug.push_back({k, k->X(), k->Y()});
  for (const auto& m : abzug) {
    m.Node->SetX(m.OldX + dx);
    m.Node->SetY(m.OldY + dy);
  }
  f.Melde(abzug);
  e.Handled = true;
}

void DiagramSurface::AuswahlTaste(VelmorObject& s, KeyEventArgs& e) {
  if (e.Handled)
    return;
  DiagramSurface& f = Fl(s);
  if (e.Key == Key::A && NurStrg(e.Modifikatoren)) {
    f.SelectAll();
    e.Handled = true;
    return;
  }
  if (e.Modifikatoren != ModifierKeys::None)
    return;
  switch (e.Key) {
    case Key::Escape:
      if (f.auswahlKnoten_.empty() && f.auswahlKanten_.empty())
        return;
      f.ClearSelection();
      break;
    case Key::Left:
      f.Springe(-1, 0);
      break;
    case Key::Up:
      f.Springe(0, -1);
      break;
    case Key::Right:
      f.Springe(1, 0);
      break;
    case Key::Down:
      f.Springe(0, 1);
      break;
    default:
      return;
  }
  e.Handled = true;
}

// Selects the nearest node in one direction, given as a unit step such as (1, 0) for right,
// starting from the last entry of auswahlKnoten_. With no node selected it takes the topmost one,
// and among equally high ones the leftmost.
void DiagramSurface::Springe(int dx, int dy) {
  if (knoten_->Count() == 0)
    return;
  Ref<DiagramNode> sieger;
  if (!auswahlKnoten_.empty()) {
    const graphics::Point o = Mitte(*auswahlKnoten_.back());
    double bester = std::numeric_limits<double>::infinity();
    for (const Ref<DiagramNode>& n : *knoten_) {
      const graphics::Point c = Mitte(*n);
      const double ex = c.X - o.X, ey = c.Y - o.Y;
      // laengs is the distance in the arrow's direction, quer the deviation across it. Going right
      // from (0, 0), a centre at (30, 10) gives 30 and 10 and competes with the value 1000; one at
      // (10, 20) gives 10 and 20 and drops out.
      const double laengs = ex * dx + ey * dy;
      const double quer = std::abs(ex * dy + ey * dx);
      // The strict comparison leaves a cone of 45 degrees to either side. It also excludes the
      // starting node, where both values are 0, and, through the negation, centres with NaN.
      if (!(laengs > quer))
        continue;
      const double wert = laengs * laengs + quer * quer;
      if (wert < bester) {
        bester = wert;
        sieger = n;
      }
    }
  } else {
    for (const Ref<DiagramNode>& n : *knoten_)
      if (!sieger || n->Y() < sieger->Y() || (n->Y() == sieger->Y() && n->X() < sieger->X()))
        sieger = n;
  }
  if (!sieger)
    return;
  const Ref<DiagramNode> eins[] = {sieger};
  SelectNodes(eins, false);
  ScrollIntoView(sieger);
}

void DiagramSurface::Rad(PointerWheelEventArgs& e) {
  if (e.Handled || !StrgGehalten(e.Modifikatoren) || e.RadY == 0)
    return;
  // The exponent scales the step with the turn: RadY 2 asks for 1.21 times the zoom, -1 for a
  // division by 1.1.
  ZoomAt(Zoom() * std::pow(1.1, e.RadY), e.PositionIn(this));
  e.Handled = true;
}

// ---- Verschieben der Ansicht ----

void DiagramSurface::Gedrueckt(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (e.Handled || !f.flaeche_)
    return;
  const bool mitte = e.GeaenderteTaste == ZeigerTasten::Mitte;
  const bool links = e.GeaenderteTaste == ZeigerTasten::Links;
  if (!mitte && !(links && f.leertaste_))
    return;
  if (!f.Fange(e.ZeigerId))
    return;
  f.schwenk_.aktiv = true;
  f.schwenk_.zeiger = e.ZeigerId;
  f.schwenk_.start = e.PositionIn(&f);
  f.schwenk_.versatz = f.flaeche_->Offset();
  e.Handled = true;
}

void DiagramSurface::Bewegt(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (e.Handled || !f.schwenk_.aktiv || e.ZeigerId != f.schwenk_.zeiger)
    return;
  const graphics::Point p = e.PositionIn(&f);
  // The offset is derived from the press, not from the last step, so clamping in SetOffset adds up
  // to no drift. With start X 100 and offset 50, a pointer at 130 gives 20.
  if (f.flaeche_)
    f.flaeche_->SetOffset({f.schwenk_.versatz.X - (p.X - f.schwenk_.start.X),
                           f.schwenk_.versatz.Y - (p.Y - f.schwenk_.start.Y)});
  e.Handled = true;
}

void DiagramSurface::Losgelassen(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (e.Handled || !f.schwenk_.aktiv || e.ZeigerId != f.schwenk_.zeiger)
    return;
  // Cleared before GibFrei, so that SchwenkStopp finds nothing active when the capture loss is
  // reported.
  f.schwenk_.aktiv = false;
  f.GibFrei(e.ZeigerId);
  e.Handled = true;
}

void DiagramSurface::SchwenkStopp(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (f.schwenk_.aktiv && e.ZeigerId == f.schwenk_.zeiger)
    f.schwenk_.aktiv = false;
}

// ---- Auswahl per Druck ----

void DiagramSurface::AuswahlDruck(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || !f.flaeche_)
    return;
  const bool strg = StrgGehalten(e.Modifikatoren);
  const Visual* quelle = dynamic_cast<const Visual*>(e.Source.get());
  if (const Ref<DiagramNode> knoten = f.KnotenVon(quelle)) {
    // neu is the selection without the pressed node, in the old order. A shorter list shows that
    // the node was selected: B pressed in {A, B, C} leaves {A, C}. With Ctrl that list is already
    // the toggled selection.
    std::vector<Ref<DiagramNode>> neu;
    neu.reserve(f.auswahlKnoten_.size() + 1);
    for (const Ref<DiagramNode>& k : f.auswahlKnoten_)
      if (k != knoten)
        neu.push_back(k);
    const bool gewaehlt = neu.size() != f.auswahlKnoten_.size();
    if (strg) {
      if (!gewaehlt)
        neu.push_back(knoten);
      f.SelectNodes(neu, false);
    } else {
      // A press on a selected node keeps the group so that it can be dragged as a whole; ZugEnde
      // reduces it to this node if no drag came of it. The node moves to the end of the list,
      // where Springe starts.
      if (gewaehlt && f.CanMoveNodes()) {
        neu.push_back(knoten);
        f.SelectNodes(neu, false);
      } else {
        const Ref<DiagramNode> eins[] = {knoten};
        f.SelectNodes(eins, false);
      }
      if (f.CanMoveNodes())
        f.ZugBeginnt(e, knoten);
    }
    e.Handled = true;
    return;
  }
  const graphics::Point p = e.PositionIn(&f);
  const Ref<DiagramEdge> kante = f.EdgeAt(p);
  if (!kante) {
    if (!strg)
      f.ClearSelection();
    if (!f.Fange(e.ZeigerId))
      return;
    f.rahmen_.aktiv = true;
    f.rahmen_.zeiger = e.ZeigerId;
    f.rahmen_.start = f.rahmen_.jetzt = p;
    f.rahmen_.dazu = strg;
    f.rahmen_.begonnen = false;
    // The selection at the press is kept for BaueRahmen, which uses it when dazu is set. Emptying
    // the index makes the first Rahmenschritt rebuild it from the current nodes.
    f.rahmen_.knoten = f.auswahlKnoten_;
    f.rahmen_.kanten = f.auswahlKanten_;
    f.rahmen_.basis.clear();
    f.rahmen_.index.Leere();
    f.rahmen_.teil.clear();
  } else if (strg) {
    std::vector<Ref<DiagramEdge>> neu;
    for (const Ref<DiagramEdge>& k : f.auswahlKanten_)
      if (k != kante)
        neu.push_back(k);
    if (neu.size() == f.auswahlKanten_.size())
      neu.push_back(kante);
    f.Setze(f.auswahlKnoten_, std::move(neu));
  } else {
    f.Setze({}, {kante});
  }
  e.Handled = true;
}

// ---- Ziehen ----

void DiagramSurface::ZugBeginnt(const PointerEventArgs& e, const Ref<DiagramNode>& knoten) {
  if (!Fange(e.ZeigerId))
    return;
  zug_.aktiv = true;
  zug_.zeiger = e.ZeigerId;
  zug_.start = e.PositionIn(this);
  zug_.bewegt = false;
  zug_.anker = knoten;
  zug_.abzug.clear();
  zug_.abzug.reserve(auswahlKnoten_.size());
  for (const Ref<DiagramNode>& k : auswahlKnoten_)
    zug_.abzug.push_back({k, k->X(), k->Y()});
}

void DiagramSurface::ZugBewegt(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (e.Handled || !f.zug_.aktiv || e.ZeigerId != f.zug_.zeiger || !f.zug_.anker)
    return;
  const graphics::Point p = e.PositionIn(&f);
  double dx = p.X - f.zug_.start.X, dy = p.Y - f.zug_.start.Y;
  // The threshold is measured in view units, before the zoom is divided out, so it does not depend
  // on the zoom. Once passed it no longer applies, and nodes can be brought back to their start.
  if (!f.zug_.bewegt && std::abs(dx) + std::abs(dy) < kSchwelle)
    return;
  f.zug_.bewegt = true;
  const double z = f.Zoom();
  dx /= z;
  dy /= z;
  const double g = f.GridSize();
  if (g > 0) {
    // Snapping applies to the anchor and the others take over its shift, which preserves their
    // spacing. With grid 10, an anchor at 13 and a pull of 9, 22 rounds to 20 and the shift is 7.
    double ax = f.zug_.anker->X(), ay = f.zug_.anker->Y();
    for (const auto& m : f.zug_.abzug)
      if (m.Node == f.zug_.anker) {
        ax = m.OldX;
        ay = m.OldY;
        break;
      }
    // std::nearbyint rundet im voreingestellten Modus halbe Schritte zur geraden Zahl.
    dx = std::nearbyint((ax + dx) / g) * g - ax;
    dy = std::nearbyint((ay + dy) / g) * g - ay;
  }
  // Der Abzug bleibt über die Schritte gleich; Knoten, die unterwegs verschwinden, zählen nicht mehr.
  const Abzug abzug = f.zug_.abzug;
  for (const auto& m : abzug) {
    if (m.Node->Besitzer().get() != &f)
      continue;
    m.Node->SetX(m.OldX + dx);
    m.Node->SetY(m.OldY + dy);
  }
  e.Handled = true;
}

void DiagramSurface::ZugEnde(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (e.Handled || !f.zug_.aktiv || e.ZeigerId != f.zug_.zeiger)
    return;
  // The state is moved out and reset before GibFrei: on the reported capture loss ZugVerloren
  // would otherwise put the nodes back to their old positions.
  const Ref<DiagramNode> anker = std::move(f.zug_.anker);
  const bool bewegt = f.zug_.bewegt;
  Abzug abzug = std::move(f.zug_.abzug);
  f.zug_ = {};
  f.GibFrei(e.ZeigerId);
  e.Handled = true;
  // Without an anchor the drag was aborted earlier; the release is still consumed, but nothing is
  // selected or reported.
  if (!anker)
    return;
  if (bewegt) {
    f.Melde(abzug);
  } else {
    const Ref<DiagramNode> eins[] = {anker};
    f.SelectNodes(eins, false);
  }
}

// Puts back the nodes that still belong to this surface. aktiv and the capture stay untouched, so
// after Escape the coming release still ends in ZugEnde.
void DiagramSurface::ZugAbbrechen() {
  if (!zug_.anker)
    return;
  if (zug_.bewegt)
    for (const auto& m : zug_.abzug)
      if (m.Node->Besitzer().get() == this) {
        m.Node->SetX(m.OldX);
        m.Node->SetY(m.OldY);
      }
  zug_.anker = nullptr;
  zug_.abzug.clear();
}

void DiagramSurface::ZugVerloren(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (f.zug_.aktiv && e.ZeigerId == f.zug_.zeiger)
    f.ZugAbbrechen();
}

// A node that is back at its recorded position is left out, and if none remains no event is
// raised.
void DiagramSurface::Melde(const Abzug& abzug) {
  DiagramNodesMovedEventArgs args;
  for (const auto& m : abzug)
    if (m.Node->X() != m.OldX || m.Node->Y() != m.OldY)
      args.Moves.push_back(m);
  if (!args.Moves.empty())
    verschoben_.Loese(*this, args);
}

// ---- Auswahlrahmen ----

void DiagramSurface::RahmenZiehen(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (e.Handled || !f.rahmen_.aktiv || e.ZeigerId != f.rahmen_.zeiger || !f.flaeche_)
    return;
  auto& r = f.rahmen_;
  r.jetzt = e.PositionIn(&f);
  if (!r.begonnen && std::abs(r.jetzt.X - r.start.X) + std::abs(r.jetzt.Y - r.start.Y) < kSchwelle)
    return;
  r.begonnen = true;
  // The corners are kept in view coordinates and converted at each step, so the current zoom and
  // offset apply. Rahmenschritt takes left, top, right and bottom, whereas SetzeRahmen takes
  // position and size.
  const graphics::Point a = f.ViewToWorld(r.start), b = f.ViewToWorld(r.jetzt);
  f.Rahmenschritt({std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)});
  const graphics::Point la = f.MirZuFlaeche(r.start), lb = f.MirZuFlaeche(r.jetzt);
  f.flaeche_->SetzeRahmen(
      true, {std::min(la.X, lb.X), std::min(la.Y, lb.Y), std::abs(la.X - lb.X), std::abs(la.Y - lb.Y)});
  e.Handled = true;
}

void DiagramSurface::RahmenLoslassen(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (e.Handled || !f.rahmen_.aktiv || e.ZeigerId != f.rahmen_.zeiger)
    return;
  // Erst beenden: das Freigeben meldet den Fangverlust, der dann nichts mehr vorfindet.
  f.RahmenEnde();
  f.GibFrei(e.ZeigerId);
  e.Handled = true;
}

void DiagramSurface::RahmenVerloren(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  // Unlike a lost drag, a lost frame undoes nothing: the selection reached so far stays.
  if (f.rahmen_.aktiv && e.ZeigerId == f.rahmen_.zeiger)
    f.RahmenEnde();
}

void DiagramSurface::RahmenEnde() {
  rahmen_.aktiv = false;
  rahmen_.begonnen = false;
  rahmen_.knoten.clear();
  rahmen_.kanten.clear();
  rahmen_.basis.clear();
  rahmen_.index.Leere();
  rahmen_.teil.clear();
  rahmen_.knotenStand = 0;
  rahmen_.auswahlStand = 0;
  if (flaeche_)
    flaeche_->SetzeRahmen(false, {});
}

// Die Auswahl eines Rahmenschritts ist die Basis, dann jeder andere Knoten ganz im Rahmen in
// Sammlungsreihenfolge. Solange Knoten und Auswahl seit dem letzten Schritt dieselben sind, ändern
// sich nur die Knoten, an denen eine Rahmenkante vorbeizog: sie allein werden ab- oder angewählt,
// in derselben Folge wie Setze es täte, mit einer Meldung. Sonst baut Setze die Liste vollständig.
void DiagramSurface::Rahmenschritt(const Rahmenauswahl::Grenzen& g) {
  auto& r = rahmen_;
  const bool neu = !r.index.Gebaut() || r.knotenStand != knotenStand_;
  if (neu)
    BaueRahmen();
  // rein and raus receive the places in knoten_ that entered or left the frame. The merges below
  // rely on ascending order in rein, raus and teil.
  r.index.Schritt(
      g, [this](std::uint32_t i) { return (*knoten_)[i]->WorldRect(); }, r.rein, r.raus);
  if (neu || r.auswahlStand != auswahlStand_) {
    // Nur die Stellen mischen; die Liste baut SetzeRahmenVoll daraus.
    std::vector<std::uint32_t> teil;
    teil.reserve(r.teil.size() + r.rein.size());
    std::size_t j = 0, k = 0;
    // For example teil {2, 5, 9} with raus {5} and rein {3, 7} becomes {2, 3, 7, 9}.
    for (const std::uint32_t i : r.teil) {
      if (j < r.raus.size() && r.raus[j] == i) {
        ++j;
        continue;
      }
      for (; k < r.rein.size() && r.rein[k] < i; ++k)
        teil.push_back(r.rein[k]);
      teil.push_back(i);
    }
    for (; k < r.rein.size(); ++k)
      teil.push_back(r.rein[k]);
    r.teil = std::move(teil);
    SetzeRahmenVoll();
    return;
  }
  if (r.rein.empty() && r.raus.empty())
    return;
  // The nodes are fetched before the first SetValue, because a handler could change knoten_ and
  // the places would then mean other nodes.
  std::vector<Ref<DiagramNode>> gehen, kommen;
  gehen.reserve(r.raus.size());
  kommen.reserve(r.rein.size());
  for (const std::uint32_t i : r.raus)
    gehen.push_back((*knoten_)[i]);
  for (const std::uint32_t i : r.rein)
    kommen.push_back((*knoten_)[i]);
  for (const Ref<DiagramNode>& k : gehen)
    k->SetValue(DiagramNode::IsSelectedPropertyKey, false);
  // Hat ein Abwahl-Handler Auswahl oder Knoten geändert, gilt der schrittweise Stand nicht mehr.
  if (r.auswahlStand != auswahlStand_ || r.knotenStand != knotenStand_) {
    // The emptied index forces the full path, which returns before reaching this point, so the
    // recursion goes one level deep.
    r.index.Leere();
    Rahmenschritt(g);
    // Wer abgewählt wurde und doch gewählt blieb, trägt wieder die Wahl.
    std::unordered_set<const DiagramNode*> gewaehlt;
    for (const Ref<DiagramNode>& k : auswahlKnoten_)
      gewaehlt.insert(k.get());
    for (const Ref<DiagramNode>& k : gehen)
      if (gewaehlt.count(k.get()))
        k->SetValue(DiagramNode::IsSelectedPropertyKey, true);
    return;
  }
  // Die Liste an Ort und Stelle: Gehende heraus, Kommende nach ihrer Sammlungsstelle hinein.
  const std::size_t nb = r.basis.size();
  std::size_t m = 0;
  for (std::size_t p = 0, j = 0; p < r.teil.size(); ++p) {
    if (j < r.raus.size() && r.raus[j] == r.teil[p]) {
      ++j;
      continue;
    }
    if (m != p) {
      r.teil[m] = r.teil[p];
      auswahlKnoten_[nb + m] = std::move(auswahlKnoten_[nb + p]);
    }
    ++m;
  }
  const std::size_t q = r.rein.size();
  r.teil.resize(m + q);
  auswahlKnoten_.resize(nb + m + q);
  // Filled from the back, so no entry is overwritten before it has been moved. With teil {2, 9}
  // and rein {3, 7}, 9 goes to place 3, 7 to place 2 and 3 to place 1. Once rein is used up, the
  // rest already stands where it belongs.
  for (std::size_t ziel = m + q, i = m, j = q; j > 0;) {
    --ziel;
    if (i > 0 && r.teil[i - 1] > r.rein[j - 1]) {
      --i;
      r.teil[ziel] = r.teil[i];
      auswahlKnoten_[nb + ziel] = std::move(auswahlKnoten_[nb + i]);
    } else {
      --j;
      r.teil[ziel] = r.rein[j];
      auswahlKnoten_[nb + ziel] = kommen[j];
    }
  }
  // The count rises before the new nodes are marked. If a handler then changes the selection,
  // auswahlStand_ runs ahead of the remembered value and the next step builds the list in full.
  r.auswahlStand = ++auswahlStand_;
  for (const Ref<DiagramNode>& k : kommen)
    k->SetValue(DiagramNode::IsSelectedPropertyKey, true);
  if (flaeche_)
    flaeche_->KantenEbene()->InvalidateVisual();
  auswahlGeaendert_.Loese(*this, EventArgs{});
}

void DiagramSurface::BaueRahmen() {
  auto& r = rahmen_;
  // Was die Fläche seit dem Druck verliess, kehrt mit dem Rahmen nicht zurück.
  r.basis.clear();
  std::unordered_set<const DiagramNode*> basis;
  if (r.dazu) {
    // The base keeps its order from the press. The set drops duplicates and below marks these
    // nodes as excluded from the index.
    for (const Ref<DiagramNode>& k : r.knoten)
      if (k->Besitzer().get() == this && basis.insert(k.get()).second)
        r.basis.push_back(k);
  }
  std::vector<graphics::Rect> rechtecke;
  std::vector<Rahmenauswahl::Art> arten;
  rechtecke.reserve(knoten_->Count());
  arten.reserve(knoten_->Count());
  // One entry per node in collection order, because the places the index returns are used to look
  // up knoten_.
  for (const Ref<DiagramNode>& k : *knoten_) {
    rechtecke.push_back(k->WorldRect());
    if (basis.count(k.get()))
      arten.push_back(Rahmenauswahl::Art::Ausgeschlossen);
    else if (k->Visibility() == ui::Visibility::Collapsed)
      arten.push_back(Rahmenauswahl::Art::Lebend);
    else
      arten.push_back(Rahmenauswahl::Art::Fest);
  }
  r.index.Baue(rechtecke, arten);
  r.teil.clear();
  r.knotenStand = knotenStand_;
}

void DiagramSurface::SetzeRahmenVoll() {
  auto& r = rahmen_;
  std::vector<Ref<DiagramNode>> knoten = r.basis;
  knoten.reserve(knoten.size() + r.teil.size());
  for (const std::uint32_t i : r.teil)
    knoten.push_back((*knoten_)[i]);
  std::vector<Ref<DiagramEdge>> kanten;
  if (r.dazu)
    for (const Ref<DiagramEdge>& k : r.kanten)
      if (k->Besitzer().get() == this)
        kanten.push_back(k);
  // Setze zählt den Stand einmal, bevor es meldet; was Handler danach ändern, zählt weiter.
  const std::uint64_t vor = auswahlStand_;
  // Has to be compared before the moves below empty both lists. With vor at 7 a change is
  // remembered as 8; if a handler raises the count to 9, the next step sees the difference and
  // builds the list anew.
  const bool gleich = knoten == auswahlKnoten_ && kanten == auswahlKanten_;
  Setze(std::move(knoten), std::move(kanten));
  r.auswahlStand = gleich ? vor : vor + 1;
}

}  // namespace velmor::ui
