/*
 * Stretches one child without letting the layout of that child know. Measuring asks the inner
 * carrier for its size in unlimited space and scales the answer; arranging gives the carrier
 * exactly that natural size and puts factors and offset into its render transform. Both passes
 * derive the factors anew through Faktoren, because the final size may differ from the measured
 * offer.
 */
#include "ui/layout/Viewbox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/core/Streckung.h"

namespace velmor::ui {

const Typ& TransformTraeger::KlassenTyp() {
  static const Typ t("TransformTraeger", &FrameworkElement::KlassenTyp());
  return t;
}
const Typ& Viewbox::KlassenTyp() {
  static const Typ t("Viewbox", &FrameworkElement::KlassenTyp(), &Viewbox::Einrichten);
  return t;
}

void TransformTraeger::SetKind(const Ref<UIElement>& kind) {
  PruefeZugriff();
  if (kind == kind_)
    return;
  // The new child is attached before the old one is released. If it does not end up under this
  // carrier, the method leaves and kind_ still names the old child.
  if (kind)
    AddVisualChild(kind);
  if (kind && kind->VisualParent().get() != this)
    return;
  // kind_ already names the new child while the old one is being removed, and alt keeps the old
  // one alive until the end of the method.
  const Ref<UIElement> alt = std::exchange(kind_, kind);
  // Das Messen wird ungültig, auch wenn das Entfernen des alten Kinds scheitert.
  struct Ungueltig {
    TransformTraeger& t;
    ~Ungueltig() { t.InvalidateMeasure(); }
  } ungueltig{*this};
  if (alt)
    RemoveVisualChild(alt);
}

bool TransformTraeger::HitTestCore(double, double) {
  return false;
}

namespace {
void MissNeu(VelmorObject& o) {
  static_cast<UIElement&>(o).InvalidateMeasure();
}
}  // namespace

void Viewbox::Einrichten() {
  StretchProperty = VelmorProperty<>::Register<Viewbox, ui::Stretch>(
      "Stretch", PropertyMetadata<ui::Stretch>{
                     .DefaultValue = ui::Stretch::Uniform,
                     .Changed = [](VelmorObject& o, const ui::Stretch&, const ui::Stretch&) { MissNeu(o); },
                     .Validate = [](const ui::Stretch& w) { return static_cast<std::uint8_t>(w) < 4; }});
  StretchDirectionProperty = VelmorProperty<>::Register<Viewbox, ui::StretchDirection>(
      "StretchDirection",
      PropertyMetadata<ui::StretchDirection>{
          .DefaultValue = ui::StretchDirection::Both,
          .Changed = [](VelmorObject& o, const ui::StretchDirection&,
                        const ui::StretchDirection&) { MissNeu(o); },
          .Validate = [](const ui::StretchDirection& w) { return static_cast<std::uint8_t>(w) < 3; }});
}

Viewbox::Viewbox() : traeger_(Neu<TransformTraeger>()) {}

// SetChild and MeasureOverride both go through here, so the carrier is attached by the time it is
// measured. ArrangeOverride uses traeger_ directly and relies on a preceding measure.
const Ref<TransformTraeger>& Viewbox::Traeger() {
  if (!traeger_->VisualParent())
    AddVisualChild(traeger_);
  return traeger_;
}

void Viewbox::SetChild(const Ref<UIElement>& kind) {
  PruefeZugriff();
  Traeger()->SetKind(kind);
}

std::pair<double, double> Viewbox::Faktoren(graphics::Size inhalt, double breite, double hoehe) const {
  // Content without any extent offers nothing to scale and keeps factor 1. If just one side is
  // zero, Streckung decides and the limits below apply.
  if (inhalt.Width == 0 && inhalt.Height == 0)
    return {1, 1};
  auto [x, y] = Streckung::Faktor(Stretch(), StretchDirection(), inhalt.Width, inhalt.Height, breite, hoehe);
  return {std::clamp(x, kMinFaktor, kMaxFaktor), std::clamp(y, kMinFaktor, kMaxFaktor)};
}

graphics::Size Viewbox::MeasureOverride(double breite, double hoehe) {
  Traeger()->Measure(INFINITY, INFINITY);
  const graphics::Size c = traeger_->Bedarf();
  const auto [sx, sy] = Faktoren(c, breite, hoehe);
  // Never asks for more than was offered: content of 200 × 100 with factor 3 in an offer of 500 ×
  // 400 gives 500 × 300.
  return {std::min(c.Width * sx, breite), std::min(c.Height * sy, hoehe)};
}

graphics::Size Viewbox::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size c = traeger_->Bedarf();
  const auto [sx, sy] = Faktoren(c, breite, hoehe);
  traeger_->Arrange(0, 0, c.Width, c.Height);
  const double gb = c.Width * sx, gh = c.Height * sy;
  const graphics::Size eigen{std::min(gb, breite), std::min(gh, hoehe)};
  // Shifts content that is larger than the box. With 600 in a width of 500, centring gives -50,
  // right alignment -100 and the remaining alignments 0, so the excess is cut at the far end.
  const auto versatz = [](double ueber, bool mitte, bool ende) {
    if (!(ueber > 0))
      return 0.0;
    return mitte ? -ueber / 2 : ende ? -ueber : 0.0;
  };
  const auto waag = HorizontalAlignment();
  const auto senk = VerticalAlignment();
  const double dx = versatz(gb - eigen.Width, waag == ui::HorizontalAlignment::Center,
                            waag == ui::HorizontalAlignment::Right);
  const double dy = versatz(gh - eigen.Height, senk == ui::VerticalAlignment::Center,
                            senk == ui::VerticalAlignment::Bottom);
  // The offsets were computed from stretched lengths, so they go into the translation part and are
  // not scaled again.
  const graphics::Matrix m{sx, 0, 0, sy, dx, dy};
  // Written only on a real difference, so a repeated arrange with the same result leaves the
  // carrier's properties alone. The clip flag below is handled likewise.
  if (!(traeger_->RenderTransform() == m))
    traeger_->SetRenderTransform(m);
  const bool beschneiden = gb > eigen.Width || gh > eigen.Height;
  if (traeger_->ClipToBounds() != beschneiden)
    traeger_->SetClipToBounds(beschneiden);
  return eigen;
}

}  // namespace velmor::ui
