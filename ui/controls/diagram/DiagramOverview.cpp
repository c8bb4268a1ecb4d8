/*
 * Draws a scaled-down picture of a whole diagram and turns presses and drags on it into jumps of
 * the connected DiagramSurface. Rechne derives scale, origin and offset from the content, the
 * visible world rectangle and the size of the control; drawing, conversion and jumping all rest on
 * these three fields and refresh them first. ViewChanged of the surface only requests a new
 * drawing, and OnRender then reads the current state.
 */
#include "ui/controls/diagram/DiagramOverview.h"

#include <algorithm>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/Pen.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

// Counterpart to the extern template declarations in the header: the code of both templates is
// generated here, and other units link against it.
template class VelmorProperty<Ref<DiagramSurface>>;
template class Wertspeicher<Ref<DiagramSurface>>;

namespace {

DiagramOverview& Ka(VelmorObject& o) {
  return static_cast<DiagramOverview&>(o);
}

PinselRef Ressource(const FrameworkElement& e, const RessourcenSchluessel<PinselRef>& schluessel) {
  PinselRef p;
  // The lookup must succeed and also deliver a brush that is not empty; otherwise the effective
  // text foreground of the element stands in.
  if (e.TryFindResource(&schluessel, p) && p)
    return p;
  return TextElement::WirksamerVordergrund(&e);
}

}  // namespace

const Typ& DiagramOverview::KlassenTyp() {
  static const Typ typ("DiagramOverview", &Control::KlassenTyp(), &DiagramOverview::Einrichten);
  return typ;
}

void DiagramOverview::Einrichten() {
  SurfaceProperty = VelmorProperty<>::Register<DiagramOverview, Ref<DiagramSurface>>(
      "Surface", PropertyMetadata<Ref<DiagramSurface>>{
                     .Changed = [](VelmorObject& o, const Ref<DiagramSurface>&,
                                   const Ref<DiagramSurface>& neu) { Ka(o).FlaecheGewechselt(neu); }});
  const Typ* typ = &KlassenTyp();
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        DiagramOverview& k = Ka(s);
        if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || !k.Surface())
          return;
        e.Handled = true;
        EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&k);
        // If the capture fails, the press still jumps once, but no drag begins, because the
        // handlers for moving and releasing demand zieht_.
        if (eingabe && eingabe->Fange(&k, e.ZeigerId)) {
          k.zieht_ = true;
          k.zeiger_ = e.ZeigerId;
        }
        k.Springe(e.PositionIn(&k));
      }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerMovedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        DiagramOverview& k = Ka(s);
        // Comparing the pointer id keeps a second finger or pen from steering a drag that another
        // pointer began.
        if (!k.zieht_ || e.ZeigerId != k.zeiger_)
          return;
        e.Handled = true;
        k.Springe(e.PositionIn(&k));
      }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerReleasedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        DiagramOverview& k = Ka(s);
        if (!k.zieht_ || e.ZeigerId != k.zeiger_)
          return;
        e.Handled = true;
        k.Springe(e.PositionIn(&k));
        // Cleared before the capture is given back and even when there is no input manager, so the
        // drag is over in either case.
        k.zieht_ = false;
        if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&k))
          eingabe->GibFrei(&k, e.ZeigerId);
      }));
  // A lost capture ends the drag without comparing pointer ids; later movements then do nothing
  // until the next press.
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerCaptureLostEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs&) { Ka(s).zieht_ = false; }),
      true);
}

DiagramOverview::DiagramOverview() {
  SetValue(FocusableProperty, false);
  AutomationDaten().SetRolle(AutomationRolle::Bild);
  AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Uebersichtskarte)));
}

void DiagramOverview::FlaecheGewechselt(const Ref<DiagramSurface>& neu) {
  // Ended first so that a replaced surface no longer triggers redraws here. With an empty new
  // surface it stays at that.
  ansichtAbo_.Beende();
  if (neu) {
    // The handler is held by the event of the surface. A strong reference in it would let the
    // surface keep the map alive, so it holds a weak one and does nothing once the map is gone.
    Schwach<DiagramOverview> selbst = std::static_pointer_cast<DiagramOverview>(shared_from_this());
    ansichtAbo_ = neu->ViewChanged().Abonniere([selbst](DiagramSurface&, const EventArgs&) {
      if (Ref<DiagramOverview> k = selbst.lock())
        k->InvalidateVisual();
    });
  }
  InvalidateVisual();
}

graphics::Rect DiagramOverview::Vereinige(const graphics::Rect& inhalt, const graphics::Rect& sicht) {
  // The negated comparison also catches NaN. An empty view must not be merged, since its corner
  // would stretch the result to a place that is not being shown.
  if (!(sicht.Width > 0) || !(sicht.Height > 0))
    return inhalt;
  // Content {-100, 0, 300, 100} and view {0, 50, 400, 300} give the corners (-100, 0) and (400,
  // 350), so {-100, 0, 500, 350}.
  const double x0 = std::min(inhalt.X, sicht.X), y0 = std::min(inhalt.Y, sicht.Y);
  const double x1 = std::max(inhalt.Right(), sicht.Right()), y1 = std::max(inhalt.Bottom(), sicht.Bottom());
  return {x0, y0, x1 - x0, y1 - y0};
}

void DiagramOverview::Rechne() {
  // Scale 0 stands for "no mapping". It is set first so that each early return below leaves
  // exactly this state, which the callers test before they divide or draw.
  massstab_ = 0;
  const Ref<DiagramSurface> f = Surface();
  if (!f)
    return;
  const graphics::Rect inhalt = f->Flaeche() ? f->Flaeche()->HuelleWelt() : f->Huelle();
  const graphics::Rect sicht = f->VisibleWorldRect();
  // Content with only one extent still counts, such as a flat row of height 0. If both are 0, the
  // map shows the view alone.
  const graphics::Rect bedeckt = inhalt.Width > 0 || inhalt.Height > 0 ? Vereinige(inhalt, sicht) : sicht;
  const graphics::Rect lage = Lage();
  const double b = lage.Width - 2 * kRand, h = lage.Height - 2 * kRand;
  if (!(bedeckt.Width > 0) || !(bedeckt.Height > 0) || !(b > 0) || !(h > 0))
    return;
  ursprung_ = {bedeckt.X, bedeckt.Y};
  // The smaller ratio makes both directions fit. A map of 208 x 108 leaves b = 200 and h = 100;
  // for bedeckt {-100, 0, 400, 100} the scale is min(0.5, 1) = 0.5 and the offset is (4, 29), as
  // the 50 unused units of height are split evenly.
  massstab_ = std::min(b / bedeckt.Width, h / bedeckt.Height);
  versatz_ = {(b - bedeckt.Width * massstab_) / 2 + kRand, (h - bedeckt.Height * massstab_) / 2 + kRand};
}

graphics::Point DiagramOverview::Abbild(graphics::Point w) const {
  // Relies on the values of the last Rechne and does not refresh them, so the caller has to. With
  // origin (-100, 0), scale 0.5 and offset (4, 29), world point (100, 50) lands on (104, 54).
  return {(w.X - ursprung_.X) * massstab_ + versatz_.X, (w.Y - ursprung_.Y) * massstab_ + versatz_.Y};
}

graphics::Point DiagramOverview::WorldToOverview(graphics::Point welt) {
  Rechne();
  return Abbild(welt);
}

graphics::Point DiagramOverview::OverviewToWorld(graphics::Point karte) {
  Rechne();
  if (!(massstab_ > 0))
    return {};
  return {(karte.X - versatz_.X) / massstab_ + ursprung_.X, (karte.Y - versatz_.Y) / massstab_ + ursprung_.Y};
}

graphics::Rect DiagramOverview::Abbilden(const graphics::Rect& welt) const {
  const graphics::Point p = Abbild({welt.X, welt.Y});
  return {p.X, p.Y, welt.Width * massstab_, welt.Height * massstab_};
}

graphics::Rect DiagramOverview::ViewportRect() {
  Rechne();
  const Ref<DiagramSurface> f = Surface();
  if (!f || !(massstab_ > 0))
    return {};
  return Abbilden(f->VisibleWorldRect());
}

void DiagramOverview::Springe(graphics::Point karte) {
  Rechne();
  const Ref<DiagramSurface> f = Surface();
  if (!f || !(massstab_ > 0))
    return;
  // The mapping includes the view, so a jump beyond the content can shift the mapping itself. That
  // is why the position is converted anew at each movement instead of with values from the start
  // of the drag.
  const graphics::Point w = OverviewToWorld(karte);
  f->CenterOn(w.X, w.Y);
}

void DiagramOverview::OnRender(graphics::DrawingContext& k) {
  const graphics::Rect lage = Lage();
  PinselRef grund = Background();
  if (!grund && !TryFindResource(&Klar::Farben::Flaeche, grund))
    grund = nullptr;
  // The background comes before the test for a surface, so an unconnected map still shows its
  // area.
  if (grund)
    k.DrawRectangle(grund, nullptr, {0, 0, lage.Width, lage.Height});
  Rechne();
  const Ref<DiagramSurface> f = Surface();
  if (!f || !(massstab_ > 0))
    return;
  if (PinselRef kante = Ressource(*this, ThemeFarben::DiagrammKante)) {
    const auto stift = std::make_shared<graphics::Pen>(kante, 1.0, 10.0);
    for (const Ref<DiagramEdge>& e : f->Edges()) {
      // Weg empties the buffer for an edge that cannot be drawn; the loop starts at 1 and then
      // draws nothing. The buffer is a member so that its memory is reused from edge to edge.
      f->Weg(*e, weg_);
      for (std::size_t i = 1; i < weg_.size(); ++i) {
        const graphics::Point a = Abbild(weg_[i - 1]), b = Abbild(weg_[i]);
        k.DrawLine(stift, a.X, a.Y, b.X, b.Y);
      }
    }
  }
  const PinselRef fuellung = Ressource(*this, Klar::Farben::TextSekundaer);
  for (const Ref<DiagramNode>& n : f->Nodes()) {
    graphics::Rect r = Abbilden(n->WorldRect());
    // Small nodes keep at least one unit: a width of 30 at scale 0.02 would be 0.6 and is drawn as
    // 1.
    r.Width = std::max(r.Width, 1.0);
    r.Height = std::max(r.Height, 1.0);
    PinselRef p = n->Background() ? n->Background() : fuellung;
    if (p)
      k.DrawRectangle(p, nullptr, r);
  }
  if (PinselRef akzent = Ressource(*this, Klar::Farben::Akzent)) {
    PinselRef innen;
    // Only a solid colour can be made translucent this way; with another kind of brush innen stays
    // empty and just the outline is drawn.
    if (const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(akzent.get())) {
      graphics::Color c = voll->Color();
      c.A = 0x30;
      innen = std::make_shared<graphics::SolidColorBrush>(c);
    }
    // Drawn last so that the frame lies above nodes and edges.
    k.DrawRectangle(innen, std::make_shared<graphics::Pen>(akzent, 1.5, 10.0), ViewportRect());
  }
}

}  // namespace velmor::ui
