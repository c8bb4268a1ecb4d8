/*
 * Draws a background and a ring around a single child and insets that child by border thickness
 * plus padding. Property changes only invalidate measure or drawing; the work happens later in
 * MeasureOverride, ArrangeOverride and OnRender. Drawing and hit testing share the two geometry
 * caches, which Flaeche and Ring refill when their key of size, radii and, for the ring, thickness
 * no longer matches. All geometry is in local coordinates starting at 0,0, so moving the element
 * leaves the caches valid.
 */
#include "ui/core/Border.h"

#include <cmath>
#include <utility>

#include "graphics/DrawingContext.h"

namespace velmor::ui {

const Typ& Border::KlassenTyp() {
  // Built once on first use; naming the parent type here makes sure that it is set up before this
  // one.
  static const Typ t("Border", &FrameworkElement::KlassenTyp(), &Border::Einrichten);
  return t;
}

namespace {
void Neuzeichnen(VelmorObject& o) {
  static_cast<Visual&>(o).InvalidateVisual();
}
void Neumessen(VelmorObject& o) {
  static_cast<UIElement&>(o).InvalidateMeasure();
}
}  // namespace

void Border::Einrichten() {
  const auto pinsel = [](const char* name) {
    return VelmorProperty<>::Register<Border, PinselRef>(
        name, PropertyMetadata<PinselRef>{
                  .Changed = [](VelmorObject& o, const PinselRef&, const PinselRef&) { Neuzeichnen(o); }});
  };
  BackgroundProperty = pinsel("Background");
  BorderBrushProperty = pinsel("BorderBrush");
  // Thickness changes both the space left for the child and the ring, so it needs measuring and
  // drawing; the padding below only moves the child and asks for measuring alone.
  BorderThicknessProperty = VelmorProperty<>::Register<Border, Thickness>(
      "BorderThickness",
      PropertyMetadata<Thickness>{.Changed =
                                      [](VelmorObject& o, const Thickness&, const Thickness&) {
                                        Neumessen(o);
                                        Neuzeichnen(o);
                                      },
                                  .Validate = &Border::IstRand});
  CornerRadiusProperty = VelmorProperty<>::Register<Border, ui::CornerRadius>(
      "CornerRadius", PropertyMetadata<ui::CornerRadius>{
                          .Changed = [](VelmorObject& o, const ui::CornerRadius&,
                                        const ui::CornerRadius&) { Neuzeichnen(o); },
                          .Validate = [](const ui::CornerRadius& w) { return w.IstGueltig(); }});
  PaddingProperty = VelmorProperty<>::Register<Border, Thickness>(
      "Padding", PropertyMetadata<Thickness>{
                     .Changed = [](VelmorObject& o, const Thickness&, const Thickness&) { Neumessen(o); },
                     .Validate = &Border::IstRand});
}

void Border::SetChild(const Ref<UIElement>& kind) {
  PruefeZugriff();
  if (kind == kind_)
    return;
  // Scheitert das Anhängen, bleibt das alte Kind; der Fehler geht an den Aufrufer, erst nachdem
  // der Zustand geklärt ist.
  std::exception_ptr fehler;
  if (kind) {
    try {
      AddVisualChild(kind);
    } catch (...) {
      fehler = std::current_exception();
    }
  }
  // The actual parent decides, not the exception: if AddVisualChild throws after the child was
  // hooked in, the child is still taken over and the error is passed on afterwards.
  if (!kind || kind->VisualParent().get() == this) {
    const Ref<UIElement> alt = std::exchange(kind_, kind);
    // Invalidates on leaving the block, so the layout is renewed even if removing the old child
    // throws. By then kind_ already names the new child.
    struct Ungueltig {
      Border& b;
      ~Ungueltig() { b.InvalidateMeasure(); }
    } ungueltig{*this};
    if (alt)
      RemoveVisualChild(alt);
  }
  if (fehler)
    std::rethrow_exception(fehler);
}

Thickness Border::Summe(const Thickness& a, const Thickness& b) noexcept {
  return {a.Left + b.Left, a.Top + b.Top, a.Right + b.Right, a.Bottom + b.Bottom};
}

bool Border::IstRand(const Thickness& w) noexcept {
  return w.IstEndlich() && w.Left >= 0 && w.Top >= 0 && w.Right >= 0 && w.Bottom >= 0;
}

// A missing brush or one of another kind gives false, since the cast then yields null.
bool Border::IstDurchsichtig(const PinselRef& pinsel) noexcept {
  const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(pinsel.get());
  return voll && voll->Color().A == 0;
}

// NaN counts as equal to NaN here; with plain comparison a key containing it would never match and
// the geometry would be refilled on every call.
bool Border::Gleich(const double* a, const double* b, int n) noexcept {
  for (int i = 0; i < n; ++i)
    if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
      return false;
  return true;
}

// Comparing rund alone is enough, because each cache is always requested with the same number of
// figures and its fill rule depends on nothing but rund. A new buffer starts out invalid, so the
// caller must fill it.
void Border::Bereite(Zwischenspeicher& z, bool rund, int figuren, graphics::FillRule regel) {
  if (z.Geometrie && z.Rund == rund)
    return;
  z.Geometrie = graphics::PathGeometry::EigenerPuffer(rund, figuren, regel);
  z.Rund = rund;
  z.Gueltig = false;
}

// The result refers to the cache itself: a later call after a change of size or radii rewrites the
// same geometry object in place.
const std::shared_ptr<graphics::PathGeometry>& Border::Flaeche() {
  const ui::CornerRadius r = CornerRadius();
  const bool rund = !r.IstEckig();
  Bereite(flaeche_, rund, 1, rund ? graphics::FillRule::Nonzero : graphics::FillRule::EvenOdd);
  const graphics::Rect lage = Lage();
  // Only the first six of the ten key slots are used for the area; position is left out because
  // the outline does not depend on it.
  const double schluessel[6] = {lage.Width, lage.Height, r.TopLeft, r.TopRight, r.BottomRight, r.BottomLeft};
  if (flaeche_.Gueltig && Gleich(flaeche_.Schluessel, schluessel, 6))
    return flaeche_.Geometrie;
  const graphics::Rect kasten{0, 0, lage.Width, lage.Height};
  ui::CornerRadius::Setze(*flaeche_.Geometrie, 0,
                          ui::CornerRadius::Berechne(r.Aussen(lage.Width, lage.Height).Ellipsen(), kasten),
                          rund);
  flaeche_.Geometrie->Fertig();
  std::copy(std::begin(schluessel), std::end(schluessel), flaeche_.Schluessel);
  flaeche_.Gueltig = true;
  return flaeche_.Geometrie;
}

std::shared_ptr<graphics::PathGeometry> Border::Ring() {
  const Thickness d = BorderThickness();
  // One side is enough for a ring: 1,0,0,0 adds up to 1 and goes on, 0,0,0,0 gives null. The
  // negated comparison also turns away NaN.
  if (!((d.Left + d.Right) + (d.Top + d.Bottom) > 0))
    return nullptr;
  const ui::CornerRadius r = CornerRadius();
  const bool rund = !r.IstEckig();
  // Under the even-odd rule a point enclosed by both figures counts as outside, which leaves the
  // middle of the ring open.
  Bereite(ring_, rund, 2, graphics::FillRule::EvenOdd);
  const graphics::Rect lage = Lage();
  const double schluessel[10] = {lage.Width, lage.Height, d.Left,     d.Top,         d.Right,
                                 d.Bottom,   r.TopLeft,   r.TopRight, r.BottomRight, r.BottomLeft};
  if (ring_.Gueltig && Gleich(ring_.Schluessel, schluessel, 10))
    return ring_.Geometrie;
  r.FuelleRing(*ring_.Geometrie, rund, graphics::Rect{0, 0, lage.Width, lage.Height}, d);
  std::copy(std::begin(schluessel), std::end(schluessel), ring_.Schluessel);
  ring_.Gueltig = true;
  return ring_.Geometrie;
}

graphics::Size Border::MeasureOverride(double breite, double hoehe) {
  const Thickness rand = Summe(BorderThickness(), Padding());
  const double waag = rand.Waagrecht(), senk = rand.Senkrecht();
  if (!kind_)
    return {waag, senk};
  // With waag 10 and 100 available the child is offered 90, and if it needs 50 the border reports
  // 60. With only 6 available the difference would be -4, so the offer is cut off at 0.
  kind_->Measure(std::max(0.0, breite - waag), std::max(0.0, hoehe - senk));
  const graphics::Size k = kind_->Bedarf();
  return {waag + k.Width, senk + k.Height};
}

graphics::Size Border::ArrangeOverride(double breite, double hoehe) {
  if (kind_) {
    const graphics::Rect innen = ui::CornerRadius::Eingerueckt(graphics::Rect{0, 0, breite, hoehe},
                                                               Summe(BorderThickness(), Padding()));
    kind_->Arrange(innen.X, innen.Y, innen.Width, innen.Height);
  }
  return {breite, hoehe};
}

void Border::OnRender(graphics::DrawingContext& kontext) {
  PinselRef hinter = Background();
  // Fully transparent brushes are dropped before any geometry is requested, so an invisible border
  // builds none.
  if (IstDurchsichtig(hinter))
    hinter = nullptr;
  PinselRef ring = BorderBrush();
  if (IstDurchsichtig(ring))
    ring = nullptr;
  if (hinter) {
    const graphics::Rect lage = Lage();
    if (CornerRadius().IstEckig())
      kontext.DrawRectangle(hinter, nullptr, graphics::Rect{0, 0, lage.Width, lage.Height});
    else
      kontext.DrawGeometry(hinter, nullptr, Flaeche());
  }
  // Drawn after the background, so the ring lies on top of it.
  if (ring) {
    if (auto g = Ring())
      kontext.DrawGeometry(ring, nullptr, g);
  }
}

bool Border::HitTestCore(double x, double y) {
  const bool hinter = Background() != nullptr;
  const bool ring = BorderBrush() != nullptr;
  if (!hinter && !ring)
    return false;
  const graphics::Rect lage = Lage();
  // The right and bottom edges are exclusive: at width 100, x = 0 is inside and x = 100 is not.
  // Written as a negation so that NaN is rejected too.
  if (!(x >= 0 && y >= 0 && x < lage.Width && y < lage.Height))
    return false;
  // With a background the whole outlined area counts as hit, ring included; with a ring alone, the
  // open middle is not hit.
  if (hinter)
    return CornerRadius().IstEckig() || Flaeche()->Contains(x, y);
  const auto g = Ring();
  return g && g->Contains(x, y);
}

}  // namespace velmor::ui
