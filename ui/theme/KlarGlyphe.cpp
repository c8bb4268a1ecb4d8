/*
 * Draws one of several small theme signs as a vector path. Einrichten registers the sign's form
 * and its brush, and a change of either calls Neuzeichnen, which invalidates the visual. OnRender
 * then reads both values afresh, scales the 20-unit design field into the element's rectangle, and
 * strokes the open forms or fills the arrowheads.
 */
#include "ui/theme/KlarGlyphe.h"

#include <algorithm>

#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "graphics/Pen.h"

namespace velmor::ui {

const Typ& KlarGlyphe::KlassenTyp() {
  static const Typ t("KlarGlyphe", &FrameworkElement::KlassenTyp(), &KlarGlyphe::Einrichten);
  return t;
}

namespace {

// The cast has no run-time check. It holds because both properties that use this callback are
// registered for KlarGlyphe, which is a Visual.
template <class T>
void Neuzeichnen(VelmorObject& o, const T&, const T&) {
  static_cast<Visual&>(o).InvalidateVisual();
}

struct Punkt {
  double X, Y;
};

// Die Pfeilspitzen: Spitze, zweiter und dritter Punkt im Entwurfsfeld.
constexpr Punkt kPfeile[4][3] = {
    {{10, 7.5}, {14, 12.5}, {6, 12.5}},  // oben
    {{10, 12.5}, {6, 7.5}, {14, 7.5}},   // unten
    {{7.5, 10}, {12.5, 6}, {12.5, 14}},  // links
    {{12.5, 10}, {7.5, 14}, {7.5, 6}},   // rechts
};

}  // namespace

void KlarGlyphe::Einrichten() {
  FormProperty = VelmorProperty<>::Register<KlarGlyphe, GlyphenForm>(
      "Form", PropertyMetadata<GlyphenForm>{
                  .Changed = &Neuzeichnen<GlyphenForm>,
                  .Validate = [](const GlyphenForm& w) { return static_cast<std::uint8_t>(w) <= 6; }});
  FuellungProperty = VelmorProperty<>::Register<KlarGlyphe, PinselRef>(
      "Fuellung", PropertyMetadata<PinselRef>{.Changed = &Neuzeichnen<PinselRef>});
}

void KlarGlyphe::OnRender(graphics::DrawingContext& kontext) {
  const PinselRef pinsel = Fuellung();
  const GlyphenForm form = Form();
  if (!pinsel || form == GlyphenForm::Keine)
    return;
  const graphics::Rect lage = Lage();
  // The shorter side sets the scale: a 40 × 20 element gives e = 1, ox = 10 and oy = 0, so the
  // sign sits in the middle.
  const double e = std::min(lage.Width, lage.Height) / kEntwurf;
  // Written as a negation so that NaN is turned away along with zero.
  if (!(e > 0))
    return;
  const double ox = (lage.Width - kEntwurf * e) / 2;
  const double oy = (lage.Height - kEntwurf * e) / 2;
  const auto x = [&](double v) { return ox + v * e; };
  const auto y = [&](double v) { return oy + v * e; };
  graphics::PathBuilder pfad;
  if (form == GlyphenForm::Haken || form == GlyphenForm::Strich) {
    if (form == GlyphenForm::Haken)
      pfad.MoveTo(x(5.5), y(10.5)).LineTo(x(8.5), y(13.5)).LineTo(x(14.5), y(6.5));
    else
      pfad.MoveTo(x(6), y(10)).LineTo(x(14), y(10));
    const auto stift = std::make_shared<graphics::Pen>(pinsel, 1.5 * e, 10, graphics::PenLineCap::Round,
                                                       graphics::PenLineJoin::Round);
    kontext.DrawGeometry(nullptr, stift, pfad.Build(graphics::FillRule::EvenOdd));
    return;
  }
  // The rows of kPfeile must follow the order of the enum values from PfeilOben onwards.
  const auto& p = kPfeile[static_cast<int>(form) - static_cast<int>(GlyphenForm::PfeilOben)];
  pfad.MoveTo(x(p[0].X), y(p[0].Y)).LineTo(x(p[1].X), y(p[1].Y)).LineTo(x(p[2].X), y(p[2].Y)).Close();
  kontext.DrawGeometry(pinsel, nullptr, pfad.Build(graphics::FillRule::EvenOdd));
}

bool KlarGlyphe::HitTestCore(double, double) {
  return false;
}

}  // namespace velmor::ui
