/*
 * Draws an even border ring inside the bounds of an element and blends it into a second colour
 * near the lower edge when two different solid brushes are set. Property changes merely request a
 * redraw; OnRender then picks the brush, refreshes the ring geometry if its inputs changed, and
 * fills it. Gradients and ring are kept between draws, so an unchanged border allocates neither
 * again.
 */
#include "ui/theme/KlarRand.h"

#include <cmath>

#include "graphics/DrawingContext.h"

namespace velmor::ui {

// The type is created on the first call. Einrichten is handed over as its setup function and fills
// the static property fields, which must not be used before it has run.
const Typ& KlarRand::KlassenTyp() {
  static const Typ t("KlarRand", &FrameworkElement::KlassenTyp(), &KlarRand::Einrichten);
  return t;
}

namespace {

template <class T>
void Neuzeichnen(VelmorObject& o, const T&, const T&) {
  static_cast<Visual&>(o).InvalidateVisual();
}

// NaN is unequal to itself, so a plain comparison would rebuild the ring on every draw if a value
// were NaN.
bool GleichOderNaN(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

void KlarRand::Einrichten() {
  RandProperty = VelmorProperty<>::Register<KlarRand, PinselRef>(
      "Rand", PropertyMetadata<PinselRef>{.Changed = &Neuzeichnen<PinselRef>});
  UntenProperty = VelmorProperty<>::Register<KlarRand, PinselRef>(
      "Unten", PropertyMetadata<PinselRef>{.Changed = &Neuzeichnen<PinselRef>});
  CornerRadiusProperty = VelmorProperty<>::Register<KlarRand, ui::CornerRadius>(
      "CornerRadius", PropertyMetadata<ui::CornerRadius>{
                          .Changed = &Neuzeichnen<ui::CornerRadius>,
                          .Validate = [](const ui::CornerRadius& w) { return w.IstGueltig(); }});
  DickeProperty = VelmorProperty<>::Register<KlarRand, double>(
      "Dicke", PropertyMetadata<double>{
                   .DefaultValue = 1.0, .Changed = &Neuzeichnen<double>, .Validate = [](const double& w) {
                     // Rejects NaN, infinity and negative values. Zero is allowed and makes
                     // OnRender draw nothing.
                     return std::isfinite(w) && w >= 0;
                   }});
}

// The gradient points are absolute, from hoehe - kVerlaufshoehe down to hoehe, so the height
// belongs to the cache key along with both colours.
std::shared_ptr<graphics::LinearGradientBrush> KlarRand::Verlauf(graphics::Color oben, graphics::Color unten,
                                                                 double hoehe) {
  for (const Verlaufseintrag& e : verlaeufe_)
    if (e.Pinsel && e.Oben == oben && e.Unten == unten && e.Hoehe == hoehe)
      return e.Pinsel;
  const graphics::GradientStop stopps[] = {{0, oben}, {1, unten}};
  auto pinsel = std::make_shared<graphics::LinearGradientBrush>(
      stopps, graphics::Point{0, hoehe - kVerlaufshoehe}, graphics::Point{0, hoehe});
  // The slots are overwritten in turn, the oldest first. A replaced brush lives on as long as
  // someone still holds it.
  verlaeufe_[naechster_] = Verlaufseintrag{pinsel, hoehe, oben, unten};
  naechster_ = (naechster_ + 1) % kVerlaeufe;
  return pinsel;
}

void KlarRand::OnRender(graphics::DrawingContext& kontext) {
  PinselRef pinsel = Rand();
  const double dicke = Dicke();
  const graphics::Rect lage = Lage();
  const double w = lage.Width, h = lage.Height;
  // Written as negated comparisons so that NaN also ends the draw.
  if (!pinsel || !(dicke > 0) || !(w > 0) || !(h > 0))
    return;
  // Both casts give null for a missing or non-solid brush. The border then keeps its plain brush,
  // as it does when both colours are equal.
  const auto* rand = dynamic_cast<const graphics::SolidColorBrush*>(pinsel.get());
  const PinselRef unten = Unten();
  const auto* untenVoll = dynamic_cast<const graphics::SolidColorBrush*>(unten.get());
  if (rand && untenVoll && rand->Color() != untenVoll->Color())
    pinsel = Verlauf(rand->Color(), untenVoll->Color(), h);

  const ui::CornerRadius r = CornerRadius();
  const bool rund = !r.IstEckig();
  // The buffer is created for either round or square corners, so a change of kind needs a new one
  // and invalidates the stored key.
  if (!ring_ || rund_ != rund) {
    ring_ = graphics::PathGeometry::EigenerPuffer(rund, 2, graphics::FillRule::EvenOdd);
    rund_ = rund;
    gueltig_ = false;
  }
  const double schluessel[7] = {dicke, w, h, r.TopLeft, r.TopRight, r.BottomRight, r.BottomLeft};
  bool gleich = gueltig_;
  for (int i = 0; gleich && i < 7; ++i)
    gleich = GleichOderNaN(schluessel_[i], schluessel[i]);
  if (!gleich) {
    // Refills the existing buffer in the element's own coordinates, starting at 0, 0. The key is
    // stored afterwards, so it describes the ring as filled.
    r.FuelleRing(*ring_, rund, graphics::Rect{0, 0, w, h}, Thickness{dicke, dicke, dicke, dicke});
    std::copy(std::begin(schluessel), std::end(schluessel), schluessel_);
    gueltig_ = true;
  }
  kontext.DrawGeometry(pinsel, nullptr, ring_);
}

// The border is never hit, so pointer input goes to the elements around or beneath it.
bool KlarRand::HitTestCore(double, double) {
  return false;
}

}  // namespace velmor::ui
