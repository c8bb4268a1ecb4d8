/*
 * Shows the content of a diagram surface through a scrolled and zoomed window and keeps the visual
 * children for it. Nodes and edge labels sit in one layer, are arranged in world coordinates and
 * reach the screen through that layer's transform, while the layer paints the edges itself.
 * Measuring fetches the hull of the diagram, arranging derives extent and matrix from it, and
 * drawing then skips edges outside the visible part. The selection frame and the tooltip surfaces
 * lie outside the transform and work in window coordinates. The children point back to the surface
 * and tolerate that pointer being null.
 */
#include "ui/controls/diagram/DiagrammFlaeche.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "graphics/Pen.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();

PinselRef Vollfarbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{0xFF, r, g, b});
}

const PinselRef& Kantengrau() {
  static const PinselRef p = Vollfarbe(0x60, 0x60, 0x60);
  return p;
}

const PinselRef& Auswahlblau() {
  static const PinselRef p = Vollfarbe(0x00, 0x78, 0xD4);
  return p;
}

// A resource that is found but null counts as missing, so the caller gets the fallback instead of
// an empty brush.
PinselRef Ressource(const FrameworkElement& e, const RessourcenSchluessel<PinselRef>& schluessel,
                    const PinselRef& rueckfall) {
  PinselRef p;
  if (e.TryFindResource(&schluessel, p) && p)
    return p;
  return rueckfall;
}

// NaN differs from itself under ==. Treating two NaNs as equal keeps SetOffset from invalidating
// the arrangement for an unchanged value.
bool Gleich(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// ---- Typen ----

const Typ& DiagrammFlaeche::KlassenTyp() {
  static const Typ typ("DiagrammFlaeche", &FrameworkElement::KlassenTyp(), &DiagrammFlaeche::Einrichten);
  return typ;
}

const Typ& DiagrammFlaeche::Ebene::KlassenTyp() {
  static const Typ typ("DiagrammFlaeche::Ebene", &FrameworkElement::KlassenTyp(), &Ebene::Einrichten);
  return typ;
}

const Typ& DiagrammFlaeche::RahmenBild::KlassenTyp() {
  static const Typ typ("DiagrammFlaeche::RahmenBild", &FrameworkElement::KlassenTyp(),
                       &RahmenBild::Einrichten);
  return typ;
}

const Typ& DiagrammFlaeche::KantenHinweis::KlassenTyp() {
  static const Typ typ("DiagrammFlaeche::KantenHinweis", &FrameworkElement::KlassenTyp(),
                       &KantenHinweis::Einrichten);
  return typ;
}

void DiagrammFlaeche::Einrichten() {
  // Unter der Rollansicht registriert: Strg+Rad zoomt, bevor die Rollansicht rollen würde.
  EventManager::RegisterClassHandler(
      &KlassenTyp(), PointerWheelChangedEvent,
      RoutedEventHandler<PointerWheelEventArgs>([](VelmorObject& s, PointerWheelEventArgs& e) {
        if (Ref<DiagramSurface> besitzer = static_cast<DiagrammFlaeche&>(s).Besitzer())
          besitzer->Rad(e);
      }));
}
void DiagrammFlaeche::Ebene::Einrichten() {}
void DiagrammFlaeche::RahmenBild::Einrichten() {}
void DiagrammFlaeche::KantenHinweis::Einrichten() {}

// ---- Zeichenebene ----

DiagrammFlaeche::DiagrammFlaeche(DiagramSurface& flaeche)
    : besitzer_(std::static_pointer_cast<DiagramSurface>(flaeche.shared_from_this())) {}

// The owner must be alive here, since its edges are read without a check. ebene_ is added before
// rahmen_, which puts the frame after the diagram in the child order. Edges that already exist get
// their labels and hints at once.
void DiagrammFlaeche::NachDemBau() {
  FrameworkElement::NachDemBau();
  const Ref<DiagramSurface> flaeche = Besitzer();
  rahmen_ = Neu<RahmenBild>();
  rahmen_->SetValue(IsHitTestVisibleProperty, false);
  ebene_ = Neu<Ebene>(*this);
  AddVisualChild(ebene_);
  AddVisualChild(rahmen_);
  UebernimmKnoten();
  for (const Ref<DiagramEdge>& kante : flaeche->Edges()) {
    ebene_->Beschrifte(*kante);
    Hinweis(*kante);
  }
}

// Someone else may still hold the children, so their back pointers are cleared; their methods test
// flaeche_ before using it.
DiagrammFlaeche::~DiagrammFlaeche() {
  if (ebene_)
    ebene_->flaeche_ = nullptr;
  for (auto& [kante, hinweis] : hinweise_)
    hinweis->flaeche_ = nullptr;
}

// The world point at the upper left of the scrollable area: a hull starting at X 100 with 20 of
// left padding gives 80.
graphics::Point DiagrammFlaeche::Ursprung() const {
  const Ref<DiagramSurface> b = Besitzer();
  const Thickness p = b ? b->Padding() : Thickness{};
  return {huelle_.X - p.Left, huelle_.Y - p.Top};
}

graphics::Size DiagrammFlaeche::Ausdehnung() const {
  const Ref<DiagramSurface> b = Besitzer();
  if (!b)
    return {};
  const Thickness p = b->Padding();
  const double z = b->Zoom();
  // Padding counts in world units and grows with the zoom: width 400 with 20 on each side gives
  // 880 at zoom 2.
  return {z * (huelle_.Width + p.Left + p.Right), z * (huelle_.Height + p.Top + p.Bottom)};
}

graphics::Matrix DiagrammFlaeche::WeltZuFlaecheMatrix() const {
  const Ref<DiagramSurface> b = Besitzer();
  const double z = b ? b->Zoom() : 1;
  const graphics::Point u = Ursprung();
  // A world point is taken relative to the origin, scaled, then shifted by the offset. With origin
  // 80, zoom 2 and offset 30, world X 100 lands at 10.
  return graphics::Matrix{z, 0, 0, z, -u.X * z - versatz_.X, -u.Y * z - versatz_.Y};
}

graphics::Point DiagrammFlaeche::FlaecheZuWelt(graphics::Point p) const {
  graphics::Matrix umkehr;
  if (!WeltZuFlaecheMatrix().TryInvert(umkehr))
    return p;
  return umkehr.Transform(p);
}

graphics::Rect DiagrammFlaeche::SichtInWelt() const {
  // Two corners suffice because the matrix only scales and shifts.
  const graphics::Point a = FlaecheZuWelt({0, 0});
  const graphics::Point b = FlaecheZuWelt({sicht_.Width, sicht_.Height});
  return {a.X, a.Y, b.X - a.X, b.Y - a.Y};
}

// The inner max keeps the upper limit from falling below 0, which std::clamp requires. Extent 880
// in a view of 500 allows 0 to 380; an extent of 300 allows just 0.
graphics::Point DiagrammFlaeche::Begrenze(graphics::Point p, graphics::Size ausdehnung,
                                          graphics::Size sicht) {
  return {std::clamp(p.X, 0.0, std::max(0.0, ausdehnung.Width - sicht.Width)),
          std::clamp(p.Y, 0.0, std::max(0.0, ausdehnung.Height - sicht.Height))};
}

// A NaN component keeps its present value, and the limits come from the stored extent and view
// size. An unchanged offset ends here without a new layout pass; a changed one needs arranging but
// no measuring.
void DiagrammFlaeche::SetOffset(graphics::Point versatz) {
  PruefeZugriff();
  if (std::isnan(versatz.X))
    versatz.X = versatz_.X;
  if (std::isnan(versatz.Y))
    versatz.Y = versatz_.Y;
  versatz = Begrenze(versatz, ausdehnung_, sicht_);
  if (Gleich(versatz.X, versatz_.X) && Gleich(versatz.Y, versatz_.Y))
    return;
  versatz_ = versatz;
  InvalidateArrange();
}

void DiagrammFlaeche::UebernimmKnoten() {
  // Eine neue Vorlage baut ihre Zeichenebene, solange die alte die Knoten noch hält; die stehen dann
  // erst nach deren Lösen frei (DiagramSurface::NimmFlaeche ruft hier noch einmal).
  if (const Ref<DiagramSurface> b = Besitzer())
    for (const Ref<DiagramNode>& knoten : b->Nodes())
      if (!knoten->VisualParent())
        ebene_->AddVisualChild(knoten);
  LageGeaendert();
}

void DiagrammFlaeche::ZoomGeaendert() {
  // Renewed at once and not left to the next arrange, so that a SetOffset directly after the zoom
  // is limited by the new extent.
  ausdehnung_ = Ausdehnung();
  InvalidateArrange();
  InvalidateMeasure();
}

void DiagrammFlaeche::LageGeaendert() {
  InvalidateMeasure();
  ebene_->InvalidateMeasure();
  ebene_->InvalidateVisual();
}

void DiagrammFlaeche::KanteGeaendert(const DiagramEdge& kante) {
  ebene_->Beschrifte(kante);
  Hinweis(kante);
  ebene_->InvalidateMeasure();
  ebene_->InvalidateVisual();
}

// Brings the hint surface in line with the edge: it exists while the edge belongs to this owner
// and has a tooltip, and is created, updated or removed accordingly. The map is keyed by the
// edge's address, so the entry has to go when the edge leaves.
void DiagrammFlaeche::Hinweis(const DiagramEdge& kante) {
  const Ref<DiagramSurface> b = Besitzer();
  const auto it = hinweise_.find(&kante);
  if (b && kante.Besitzer() == b && kante.ToolTip()) {
    Ref<KantenHinweis> flaeche;
    if (it == hinweise_.end()) {
      flaeche = Neu<KantenHinweis>(*this, kante);
      hinweise_.emplace(&kante, flaeche);
      InsertVisualChild(0, flaeche);
    } else {
      flaeche = it->second;
    }
    ToolTipService::SetToolTip(flaeche.get(), kante.ToolTip());
    return;
  }
  if (it != hinweise_.end()) {
    // The copy keeps the surface alive after its map entry is erased, until it has been detached
    // and removed.
    Ref<KantenHinweis> alt = it->second;
    hinweise_.erase(it);
    alt->flaeche_ = nullptr;
    RemoveVisualChild(alt);
  }
}

void DiagrammFlaeche::LoeseKnoten() {
  if (const Ref<DiagramSurface> b = Besitzer())
    for (const Ref<DiagramNode>& knoten : b->Nodes())
      if (knoten->VisualParent() == ebene_)
        ebene_->RemoveVisualChild(knoten);
  ebene_->LoeseSchilder();
  for (auto& [kante, hinweis] : hinweise_) {
    hinweis->flaeche_ = nullptr;
    RemoveVisualChild(hinweis);
  }
  hinweise_.clear();
}

// The rectangle is in window coordinates, not world coordinates, because rahmen_ does not carry
// the transform of ebene_.
void DiagrammFlaeche::SetzeRahmen(bool sichtbar, graphics::Rect rechteck) {
  rahmen_->sichtbar_ = sichtbar;
  rahmen_->rechteck_ = rechteck;
  rahmen_->InvalidateVisual();
}

Ref<Border> DiagrammFlaeche::Schild(const DiagramEdge& kante) const {
  return ebene_->Schild(kante);
}

Ref<DiagrammFlaeche::KantenHinweis> DiagrammFlaeche::Hinweisflaeche(const DiagramEdge& kante) const {
  const auto it = hinweise_.find(&kante);
  return it == hinweise_.end() ? nullptr : it->second;
}

// The layer is measured first, since that measures the nodes before the hull is fetched. An
// unbounded offer yields 0: the window has no natural size of its own.
graphics::Size DiagrammFlaeche::MeasureOverride(double breite, double hoehe) {
  ebene_->Measure(kUnbegrenzt, kUnbegrenzt);
  const Ref<DiagramSurface> b = Besitzer();
  if (b) {
    b->PruefeWegeBeimMessen();
    huelle_ = b->Huelle();
  }
  return {std::isfinite(breite) ? breite : 0, std::isfinite(hoehe) ? hoehe : 0};
}

graphics::Size DiagrammFlaeche::ArrangeOverride(double breite, double hoehe) {
  sicht_ = {breite, hoehe};
  ausdehnung_ = Ausdehnung();
  const graphics::Matrix m = WeltZuFlaecheMatrix();
  // Setting the transform just on a change avoids needless work. The edges must then be redrawn,
  // because OnRender left out those outside the former view.
  if (!(ebene_->RenderTransform() == m)) {
    ebene_->SetValue(RenderTransformProperty, m);
    ebene_->InvalidateVisual();
  }
  ebene_->Arrange(0, 0, breite, hoehe);
  rahmen_->Arrange(0, 0, breite, hoehe);
  // Die Hinweisflächen liegen über der ganzen Ebene; getroffen werden sie nur auf ihrer Linie.
  for (auto& [kante, hinweis] : hinweise_) {
    hinweis->Measure(breite, hoehe);
    hinweis->Arrange(0, 0, breite, hoehe);
  }
  // Comes last, when view size, extent and transform are up to date.
  if (const Ref<DiagramSurface> b = Besitzer())
    b->MeldeAnsicht();
  return {breite, hoehe};
}

// ---- Kantenebene ----

Ref<Border> DiagrammFlaeche::Ebene::Schild(const DiagramEdge& kante) const {
  const auto it = schilder_.find(&kante);
  return it == schilder_.end() ? nullptr : it->second.first;
}

// Follows the same pattern as Hinweis: a label exists while the edge belongs to the owner and its
// text is not empty. It takes no hits, so presses do not end on it.
void DiagrammFlaeche::Ebene::Beschrifte(const DiagramEdge& kante) {
  const Ref<DiagramSurface> b = flaeche_ ? flaeche_->Besitzer() : nullptr;
  const auto it = schilder_.find(&kante);
  if (b && kante.Besitzer() == b && !kante.Label().empty()) {
    Ref<TextBlock> text;
    if (it == schilder_.end()) {
      auto schild = Neu<Border>();
      schild->SetValue(Border::PaddingProperty, Thickness{3, 1, 3, 1});
      schild->SetValue(IsHitTestVisibleProperty, false);
      text = Neu<TextBlock>();
      text->AutomationDaten().SetRolle(AutomationRolle::Keine);
      schild->SetChild(text);
      schilder_.emplace(&kante, std::pair{schild, text});
      AddVisualChild(schild);
    } else {
      text = it->second.second;
    }
    text->SetText(kante.Label());
    return;
  }
  if (it != schilder_.end()) {
    Ref<Border> alt = it->second.first;
    schilder_.erase(it);
    RemoveVisualChild(alt);
  }
}

void DiagrammFlaeche::Ebene::LoeseSchilder() {
  for (auto& [kante, schild] : schilder_)
    RemoveVisualChild(schild.first);
  schilder_.clear();
}

graphics::Size DiagrammFlaeche::Ebene::MeasureOverride(double, double) {
  if (const Ref<DiagramSurface> b = flaeche_ ? flaeche_->Besitzer() : nullptr)
    for (const Ref<DiagramNode>& knoten : b->Nodes())
      knoten->Measure(kUnbegrenzt, kUnbegrenzt);
  for (auto& [kante, schild] : schilder_)
    schild.first->Measure(kUnbegrenzt, kUnbegrenzt);
  // The layer asks for no space; the scrollable size comes from the hull.
  return {0, 0};
}

graphics::Size DiagrammFlaeche::Ebene::ArrangeOverride(double breite, double hoehe) {
  const Ref<DiagramSurface> b = flaeche_ ? flaeche_->Besitzer() : nullptr;
  if (b) {
    for (const Ref<DiagramNode>& knoten : b->Nodes()) {
      // Nodes are placed at their world position; zoom and offset come from the layer's transform,
      // so scrolling does not change these rectangles.
      const graphics::Rect r = knoten->WorldRect();
      knoten->Arrange(r.X, r.Y, r.Width, r.Height);
    }
    PinselRef hintergrund;
    if (!TryFindResource(&ThemeFarben::DiagrammHintergrund, hintergrund))
      hintergrund = nullptr;
    for (auto& [kante, schild] : schilder_) {
      b->Weg(*kante, weg_);
      const Ref<Border>& s = schild.first;
      if (s->Background() != hintergrund)
        s->SetValue(Border::BackgroundProperty, hintergrund);
      // An edge without a path hides its label, which is otherwise centred on the path: a label 40
      // wide around X 100 starts at 80.
      s->SetValue(VisibilityProperty, weg_.empty() ? Visibility::Collapsed : Visibility::Visible);
      const graphics::Point m = Kantenweg::Mitte(weg_);
      const graphics::Size g = s->Bedarf();
      s->Arrange(m.X - g.Width / 2, m.Y - g.Height / 2, g.Width, g.Height);
    }
  }
  InvalidateVisual();
  return {breite, hoehe};
}

graphics::Rect DiagrammFlaeche::Ebene::Zeichenbereich() const {
  const graphics::Rect eigen = FrameworkElement::Zeichenbereich();
  if (!flaeche_)
    return eigen;
  // Dicke höchstens 64: der Rand 3 × 64 + 8 wie beim Zuschnitt der Kanten.
  constexpr double kRand = 3 * 64 + 8;
  const graphics::Rect h = flaeche_->HuelleWelt();
  return eigen.Union({h.X - kRand, h.Y - kRand, h.Width + 2 * kRand, h.Height + 2 * kRand});
}

void DiagrammFlaeche::Ebene::OnRender(graphics::DrawingContext& kontext) {
  ++zeichnungen_;
  gezeichnet_ = 0;
  const Ref<DiagramSurface> b = flaeche_ ? flaeche_->Besitzer() : nullptr;
  if (!b)
    return;
  const PinselRef kantenPinsel = Ressource(*this, ThemeFarben::DiagrammKante, Kantengrau());
  const PinselRef auswahlPinsel = Ressource(*this, ThemeFarben::DiagrammAuswahl, Auswahlblau());
  const graphics::Rect sicht = flaeche_->SichtInWelt();
  // Die Kästen aus dem Speicher der Fläche: ein Bild nach einem Rollschritt fragt nicht jede Kante
  // und ihre Knoten nach ihren Eigenschaften. Nur Kantenkaesten selbst baut den Speicher neu, und
  // das ruft in der Schleife niemand.
  const std::vector<DiagramSurface::Kantenkasten>& kaesten = b->Kantenkaesten();
  for (std::size_t i = 0; i < kaesten.size() && i < b->Edges().Count(); ++i) {
    DiagramSurface::Kantenkasten k = kaesten[i];
    if (!k.Zeichenbar)
      continue;
    // k is a copy, so a freshly computed box can replace it for this pass without touching the
    // stored one.
    if (k.Lebend)
      k = b->Kasten(i);
    // Boxes that merely touch the visible area are still drawn; the cheap test comes before the
    // path is computed.
    if (k.X1 < sicht.X || k.X0 > sicht.Right() || k.Y1 < sicht.Y || k.Y0 > sicht.Bottom())
      continue;
    const Ref<DiagramEdge> kante = b->Edges()[i];
    b->Weg(*kante, weg_);
    if (weg_.size() < 2)
      continue;
    const PinselRef& pinsel =
        kante->Ausgewaehlt() ? auswahlPinsel : (kante->Stroke() ? kante->Stroke() : kantenPinsel);
    Zeichne(kontext, *kante, pinsel);
    ++gezeichnet_;
  }
}

// Expects at least two points in weg_, which OnRender checks. With an arrow head it shortens the
// last point, so weg_ has to be filled anew for the next edge.
void DiagrammFlaeche::Ebene::Zeichne(graphics::DrawingContext& kontext, const DiagramEdge& kante,
                                     const PinselRef& pinsel) {
  const double t = kante.Thickness();
  if (kante.ArrowHead() == EdgeArrowHead::End) {
    const graphics::Point e = weg_.back();
    const graphics::Point p = weg_[weg_.size() - 2];
    const double d = Kantenweg::Laenge(p, e);
    // Coinciding last points have no direction; the head is then omitted, which also avoids a
    // division by zero.
    if (d > 0) {
      const graphics::Point u{(e.X - p.X) / d, (e.Y - p.Y) / d};
      // Thickness 2 gives a head 12 long and 5 to either side. On a last segment of 7 it shrinks
      // to 7, so it does not reach back past the previous point.
      const double l = std::min(2 * t + 8, d);
      const double w = t + 3;
      const graphics::Point basis{e.X - u.X * l, e.Y - u.Y * l};
      graphics::PathBuilder pfeil;
      pfeil.MoveTo(e.X, e.Y)
          .LineTo(basis.X - u.Y * w, basis.Y + u.X * w)
          .LineTo(basis.X + u.Y * w, basis.Y - u.X * w)
          .Close();
      kontext.DrawGeometry(pinsel, nullptr, pfeil.Build(graphics::FillRule::Nonzero));
      // The line ends at the base of the head, so a thick stroke does not show beside the tip.
      weg_.back() = basis;
    }
  }
  graphics::PathBuilder linie;
  linie.MoveTo(weg_[0].X, weg_[0].Y);
  for (std::size_t i = 1; i < weg_.size(); ++i)
    linie.LineTo(weg_[i].X, weg_[i].Y);
  auto stift = std::make_shared<graphics::Pen>(pinsel, t, 10, graphics::PenLineCap::Flat,
                                               graphics::PenLineJoin::Miter);
  kontext.DrawGeometry(nullptr, stift, linie.Build(graphics::FillRule::Nonzero));
}

// ---- Auswahlrechteck ----

DiagrammFlaeche::RahmenBild::RahmenBild() {
  SetValue(IsHitTestVisibleProperty, false);
}

void DiagrammFlaeche::RahmenBild::OnRender(graphics::DrawingContext& kontext) {
  if (!sichtbar_)
    return;
  const PinselRef rand = Ressource(*this, ThemeFarben::DiagrammAuswahl, Auswahlblau());
  // Stays null if the theme supplies something other than a solid brush; the frame then has an
  // outline but no fill.
  PinselRef fuellung;
  if (const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(rand.get())) {
    graphics::Color c = voll->Color();
    c.A = 0x30;
    fuellung = std::make_shared<graphics::SolidColorBrush>(c);
  }
  kontext.DrawRectangle(fuellung, std::make_shared<graphics::Pen>(rand, 1, 10), rechteck_);
}

// ---- Hinweisfläche ----

bool DiagrammFlaeche::KantenHinweis::HitTestCore(double x, double y) {
  // Cleared once the surface is detached from its edge, so it is tested before kante_ is used.
  if (!flaeche_)
    return false;
  const Ref<DiagramSurface> b = flaeche_->Besitzer();
  // The surface covers the whole window, so its coordinates can go straight to FlaecheZuWelt. A
  // miss returns false, so the point does not count as a hit on this surface.
  return b && b->Trifft(*kante_, weg_, flaeche_->FlaecheZuWelt({x, y}));
}

}  // namespace velmor::ui
