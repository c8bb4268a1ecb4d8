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
  if (e.Key == Key::Space)
    Fl(s).leertaste_ = false;
}

void DiagramSurface::ZiehTaste(VelmorObject& s, KeyEventArgs& e) {
  if (e.Handled)
    return;
  DiagramSurface& f = Fl(s);
  if (e.Key == Key::Escape && f.zug_.anker) {
    f.ZugAbbrechen();
    e.Handled = true;
    return;
  }
  if (!NurStrg(e.Modifikatoren) || !f.CanMoveNodes() || f.auswahlKnoten_.empty())
    return;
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
      const double laengs = ex * dx + ey * dy;
      const double quer = std::abs(ex * dy + ey * dx);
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
  if (f.flaeche_)
    f.flaeche_->SetOffset({f.schwenk_.versatz.X - (p.X - f.schwenk_.start.X),
                           f.schwenk_.versatz.Y - (p.Y - f.schwenk_.start.Y)});
  e.Handled = true;
}

void DiagramSurface::Losgelassen(VelmorObject& s, PointerEventArgs& e) {
  DiagramSurface& f = Fl(s);
  if (e.Handled || !f.schwenk_.aktiv || e.ZeigerId != f.schwenk_.zeiger)
    return;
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
    f.rahmen_.knoten = f.auswahlKnoten_;
    f.rahmen_.kanten = f.auswahlKanten_;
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
  if (!f.zug_.bewegt && std::abs(dx) + std::abs(dy) < kSchwelle)
    return;
  f.zug_.bewegt = true;
  const double z = f.Zoom();
  dx /= z;
  dy /= z;
  const double g = f.GridSize();
  if (g > 0) {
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
  const Ref<DiagramNode> anker = std::move(f.zug_.anker);
  const bool bewegt = f.zug_.bewegt;
  Abzug abzug = std::move(f.zug_.abzug);
  f.zug_ = {};
  f.GibFrei(e.ZeigerId);
  e.Handled = true;
  if (!anker)
    return;
  if (bewegt) {
    f.Melde(abzug);
  } else {
    const Ref<DiagramNode> eins[] = {anker};
    f.SelectNodes(eins, false);
  }
}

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
  const graphics::Point a = f.ViewToWorld(r.start), b = f.ViewToWorld(r.jetzt);
  const double x0 = std::min(a.X, b.X), x1 = std::max(a.X, b.X);
  const double y0 = std::min(a.Y, b.Y), y1 = std::max(a.Y, b.Y);
  std::vector<Ref<DiagramNode>> neu;
  std::unordered_set<const DiagramNode*> drin;
  if (r.dazu) {
    neu = r.knoten;
    drin.reserve(neu.size());
    for (const Ref<DiagramNode>& k : neu)
      drin.insert(k.get());
  }
  for (const Ref<DiagramNode>& k : *f.knoten_) {
    const graphics::Rect w = k->WorldRect();
    if (w.X >= x0 && w.Y >= y0 && w.Right() <= x1 && w.Bottom() <= y1 && !drin.count(k.get()))
      neu.push_back(k);
  }
  f.Setze(std::move(neu), r.dazu ? r.kanten : std::vector<Ref<DiagramEdge>>{});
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
  if (f.rahmen_.aktiv && e.ZeigerId == f.rahmen_.zeiger)
    f.RahmenEnde();
}

void DiagramSurface::RahmenEnde() {
  rahmen_.aktiv = false;
  rahmen_.begonnen = false;
  rahmen_.knoten.clear();
  rahmen_.kanten.clear();
  if (flaeche_)
    flaeche_->SetzeRahmen(false, {});
}

}  // namespace velmor::ui
