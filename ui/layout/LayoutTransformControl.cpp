/*
 * Computes, in both layout passes, the largest child size that fits through a linear transform,
 * and centres the result. A property change stores either the given matrix or the identity in
 * wirksam_, and measuring and arranging read only that field, never the property. Measuring maps
 * the available space back to child space and the child's wish forward again; arranging repeats
 * the first mapping with the final size and writes the offset into the carrier's render transform.
 */
#include "ui/layout/LayoutTransformControl.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

const Typ& LayoutTransformControl::KlassenTyp() {
  static const Typ t("LayoutTransformControl", &FrameworkElement::KlassenTyp(),
                     &LayoutTransformControl::Einrichten);
  return t;
}

namespace {

double Endlich(double w) noexcept {
  return std::isfinite(w) ? w : 0.0;
}
// A NaN limit counts as no limit, and a negative one as no room.
double Grenze(double w) noexcept {
  if (std::isnan(w))
    return INFINITY;
  return w < 0 ? 0.0 : w;
}
// Unlike Endlich this lets infinity through, because an unlimited side is a valid result for
// measuring.
double Sauber(double w) noexcept {
  return std::isnan(w) || w < 0 ? 0.0 : w;
}

}  // namespace

void LayoutTransformControl::Einrichten() {
  LayoutTransformProperty = VelmorProperty<>::Register<LayoutTransformControl, graphics::Matrix>(
      "LayoutTransform",
      PropertyMetadata<graphics::Matrix>{
          .DefaultValue = graphics::Matrix::Identity(),
          .Changed = [](VelmorObject& o, const graphics::Matrix&, const graphics::Matrix& neu) {
            TransformGeaendert(static_cast<LayoutTransformControl&>(o), neu);
          }});
}

LayoutTransformControl::LayoutTransformControl() : traeger_(Neu<TransformTraeger>()) {}

// The constructor only creates the carrier; it is attached here, and the parent test makes further
// calls harmless. SetChild, measuring and arranging all come through here, so the carrier is in
// the tree before it is used.
const Ref<TransformTraeger>& LayoutTransformControl::Traeger() {
  if (!traeger_->VisualParent())
    AddVisualChild(traeger_);
  return traeger_;
}

void LayoutTransformControl::SetChild(const Ref<UIElement>& kind) {
  PruefeZugriff();
  Traeger()->SetKind(kind);
}

void LayoutTransformControl::TransformGeaendert(LayoutTransformControl& control,
                                                const graphics::Matrix& matrix) {
  if (IstBrauchbar(matrix)) {
    control.wirksam_ = matrix;
  } else {
    // The property keeps the rejected value; only the effective matrix falls back. The error is
    // reported rather than thrown, so control still reaches InvalidateMeasure below.
    control.wirksam_ = graphics::Matrix::Identity();
    (void)Anwendung::Melde(std::make_exception_ptr(base::ArgumentFehler(
        "Die LayoutTransform des LayoutTransformControl ist singulär oder nicht endlich; sie wirkt wie die "
        "Identität.",
        "LayoutTransform")));
  }
  control.InvalidateMeasure();
}

bool LayoutTransformControl::IstBrauchbar(const graphics::Matrix& m) noexcept {
  graphics::Matrix inv;
  if (!m.TryInvert(inv))
    return false;
  return std::isfinite(inv.M11) && std::isfinite(inv.M12) && std::isfinite(inv.M21) && std::isfinite(inv.M22);
}

graphics::Rect LayoutTransformControl::Umschliessendes(const graphics::Matrix& m, double w,
                                                       double h) noexcept {
  return Visual::Transformiere(m, graphics::Rect{0, 0, w, h});
}

graphics::Size LayoutTransformControl::Umschliessend(const graphics::Matrix& m, double w, double h) noexcept {
  const graphics::Rect r = Umschliessendes(m, w, h);
  return {Endlich(r.Width), Endlich(r.Height)};
}

graphics::Size LayoutTransformControl::GroessterPlatz(const graphics::Matrix& m, double breite,
                                                      double hoehe) noexcept {
  // The box of a w × h child is a·w + c·h wide and b·w + d·h high, with the absolute matrix
  // entries. Both must stay within W and H; an infinite side sets no condition.
  const double W = Grenze(breite), H = Grenze(hoehe);
  const bool wb = std::isfinite(W), hb = std::isfinite(H);
  double a = std::abs(m.M11), b = std::abs(m.M12), c = std::abs(m.M21), d = std::abs(m.M22);
  // Rounding leftovers count as zero. In a quarter turn d may be about 6e-17 instead of 0; at w =
  // H / b the height (H - b·w) / d would then collapse to 0.
  const double schnitt = 1e-12 * std::max({a, b, c, d});
  for (double* k : {&a, &b, &c, &d})
    if (*k < schnitt)
      *k = 0;
  double X = INFINITY;
  if (wb && a > 0)
    X = std::min(X, W / a);
  if (hb && b > 0)
    X = std::min(X, H / b);
  const auto Hoehe = [&](double w) {
    double h = INFINITY;
    if (wb && c > 0)
      h = std::min(h, (W - a * w) / c);
    if (hb && d > 0)
      h = std::min(h, (H - b * w) / d);
    return h;
  };
  // No finite condition limits the width, so only the height at width 0 remains to be found.
  if (X == INFINITY)
    return {INFINITY, Sauber(Hoehe(0))};
  double besteFlaeche = -INFINITY, besteBreite = X;
  const auto Pruefe = [&](double w) {
    if (w < 0 || w > X)
      return;
    const double h = Hoehe(w);
    // Width 0 with unlimited height counts as area 0, since 0 · INFINITY would be NaN and lose
    // every comparison.
    const double flaeche = h == INFINITY ? (w == 0 ? 0.0 : INFINITY) : w * std::max(h, 0.0);
    if (flaeche > besteFlaeche) {
      besteFlaeche = flaeche;
      besteBreite = w;
    }
  };
  // The area can peak only at the widest w, where both conditions meet, or at the vertex of one
  // condition's parabola. Quarter turn in 100 × 50: X = 50, height 100. At 45 degrees in 100 ×
  // 100, X is about 141.4 with height 0, while W / (2a) gives about 70.7 × 70.7 and wins.
  Pruefe(X);
  const double det = a * d - b * c;
  if (wb && hb && det != 0)
    Pruefe((W * d - H * c) / det);
  if (wb && a > 0 && c > 0)
    Pruefe(W / (2 * a));
  if (hb && b > 0 && d > 0)
    Pruefe(H / (2 * b));
  return {Sauber(besteBreite), Sauber(Hoehe(besteBreite))};
}

graphics::Size LayoutTransformControl::MeasureOverride(double breite, double hoehe) {
  const graphics::Size platz = GroessterPlatz(wirksam_, breite, hoehe);
  const Ref<TransformTraeger>& t = Traeger();
  t->Measure(platz.Width, platz.Height);
  return Umschliessend(wirksam_, t->Bedarf().Width, t->Bedarf().Height);
}

graphics::Size LayoutTransformControl::ArrangeOverride(double breite, double hoehe) {
  const Ref<TransformTraeger>& t = Traeger();
  double w = t->Bedarf().Width, h = t->Bedarf().Height;
  const graphics::Size platz = GroessterPlatz(wirksam_, breite, hoehe);
  // The child gets the whole fitting area only if that is finite and holds its wish on both sides;
  // otherwise it keeps its desired size.
  if (std::isfinite(platz.Width) && std::isfinite(platz.Height) && w <= platz.Width && h <= platz.Height) {
    w = platz.Width;
    h = platz.Height;
  }
  const graphics::Rect r = Umschliessendes(wirksam_, w, h);
  // Subtracting r.X brings the box back to the origin before centring. A box from -100 to 0 in a
  // width of 100 gives dx = 0 + 100.
  const double dx = Endlich((breite - r.Width) / 2 - r.X), dy = Endlich((hoehe - r.Height) / 2 - r.Y);
  t->Arrange(0, 0, w, h);
  graphics::Matrix m = wirksam_;
  m.OffsetX += dx;
  m.OffsetY += dy;
  if (!(t->RenderTransform() == m))
    t->SetRenderTransform(m);
  return {breite, hoehe};
}

}  // namespace velmor::ui
