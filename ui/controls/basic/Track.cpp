/*
 * Lays out a thumb and two repeat buttons along one axis and converts between positions and
 * values. Masse is the shared basis: ArrangeOverride uses it to place the parts, and WertBei and
 * WertFuerVerschiebung use it to go back from pixels to values, so both directions agree on thumb
 * length and range. The inverse methods read the current Lage, so they are meaningful only after
 * layout. With an automatic thumb length, measuring must also have happened, since the length
 * comes from the thumb's desired size.
 */
#include "ui/controls/basic/Track.h"

#include <algorithm>
#include <cmath>

namespace velmor::ui {

const Typ& Track::KlassenTyp() {
  static const Typ t("Track", &FrameworkElement::KlassenTyp(), &Track::Einrichten);
  return t;
}

// With nanErlaubt the value may be NaN, meaning not set, or finite and not negative; otherwise any
// finite number passes, negative ones included.
const VelmorProperty<double>* Track::Zahl(std::string_view name, bool nanErlaubt, double standard) {
  PropertyMetadata<double> md{.DefaultValue = standard,
                              .Changed = [](VelmorObject& o, const double&, const double&) {
                                static_cast<Track&>(o).Markiere(false);
                              }};
  if (nanErlaubt)
    md.Validate = [](const double& w) { return std::isnan(w) || (std::isfinite(w) && w >= 0); };
  else
    md.Validate = [](const double& w) { return std::isfinite(w); };
  return VelmorProperty<>::Register<Track, double>(name, std::move(md));
}

void Track::Einrichten() {
  OrientationProperty = VelmorProperty<>::Register<Track, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .DefaultValue = ui::Orientation::Vertical,
          .Changed = [](VelmorObject& o, const ui::Orientation&,
                        const ui::Orientation&) { static_cast<Track&>(o).Markiere(true); },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) < 2; }});
  MinimumProperty = Zahl("Minimum", false, 0);
  MaximumProperty = Zahl("Maximum", false, 1);
  ValueProperty = Zahl("Value", false, 0);
  ViewportSizeProperty = Zahl("ViewportSize", true, NAN);
  IsDirectionReversedProperty = VelmorProperty<>::Register<Track, bool>(
      "IsDirectionReversed", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) {
        static_cast<Track&>(o).Markiere(false);
      }});
}

template <class T>
void Track::Tausche(Ref<T>& feld, const Ref<T>& neu) {
  PruefeZugriff();
  if (feld == neu)
    return;
  // The new part is added before the old one is removed and the field changes, so if adding
  // throws, the track still holds its old part.
  if (neu)
    AddVisualChild(neu);
  if (feld)
    RemoveVisualChild(feld);
  feld = neu;
  // Der Griff liegt oben: zuletzt gezeichnet, zuerst getroffen.
  if (thumb_ && neu && static_cast<const Visual*>(neu.get()) != thumb_.get()) {
    // Adding a button puts it behind the thumb in child order, so the thumb is taken out and added
    // again to be last. A new thumb skips this, as it was just added at the end.
    const Ref<ui::Thumb> griff = thumb_;
    RemoveVisualChild(griff);
    AddVisualChild(griff);
  }
  Markiere(true);
}

void Track::SetThumb(const Ref<ui::Thumb>& w) {
  Tausche(thumb_, w);
}
void Track::SetDecreaseRepeatButton(const Ref<RepeatButton>& w) {
  Tausche(zurueck_, w);
}
void Track::SetIncreaseRepeatButton(const Ref<RepeatButton>& w) {
  Tausche(vor_, w);
}

Track::Mass Track::Masse(double breite, double hoehe) const {
  const bool senkrecht = Senkrecht();
  Mass m;
  m.Laenge = senkrecht ? hoehe : breite;
  const double L = m.Laenge;
  m.Bereich = Maximum() - Minimum();
  // A Maximum below Minimum, or a difference that overflows, counts as an empty range; callers
  // need only test for greater than zero.
  if (!std::isfinite(m.Bereich) || m.Bereich < 0)
    m.Bereich = 0;
  const double sicht = ViewportSize();
  double f;
  if (std::isnan(sicht)) {
    f = thumb_ ? (senkrecht ? thumb_->Bedarf().Height : thumb_->Bedarf().Width) : 0;
  } else {
    const double s = m.Bereich + sicht;
    // Length 200, range 90 and viewport 10 give 200 * 10 / 100 = 20. With an empty range the thumb
    // fills the whole track.
    f = s > 0 && std::isfinite(s) ? L * sicht / s : L;
  }
  if (!std::isfinite(f))
    f = L;
  // On a track of length 5 the lower bound becomes 5 instead of 8, so the thumb never exceeds the
  // track.
  m.Griff = std::min(std::max(f, std::min(L, kMinGriff)), L);
  return m;
}

graphics::Size Track::MeasureOverride(double breite, double hoehe) {
  double b = 0, h = 0;
  for (UIElement* teil : {static_cast<UIElement*>(zurueck_.get()), static_cast<UIElement*>(vor_.get()),
                          static_cast<UIElement*>(thumb_.get())}) {
    if (!teil)
      continue;
    teil->Measure(breite, hoehe);
    b = std::max(b, teil->Bedarf().Width);
    h = std::max(h, teil->Bedarf().Height);
  }
  return Senkrecht() ? graphics::Size{b, 0} : graphics::Size{0, h};
}

void Track::Lege(UIElement* kind, bool senkrecht, double versatz, double laenge, double breite,
                 double hoehe) {
  if (!kind)
    return;
  // Rounding can push the remaining length slightly below zero; a negative length must not reach
  // Arrange.
  laenge = std::max(laenge, 0.0);
  if (senkrecht)
    kind->Arrange(0, versatz, breite, laenge);
  else
    kind->Arrange(versatz, 0, laenge, hoehe);
}

graphics::Size Track::ArrangeOverride(double breite, double hoehe) {
  const Mass m = Masse(breite, hoehe);
  const bool senkrecht = Senkrecht(), umgekehrt = IsDirectionReversed();
  const double e = m.Bereich > 0 ? std::clamp((Value() - Minimum()) / m.Bereich, 0.0, 1.0) : 0.0;
  const double frei = m.Laenge - m.Griff;
  // Length 200, thumb 20 and e = 0.25 leave 180 free and put the thumb at 45 to 65; reversed, it
  // starts at 135.
  const double h = frei * (umgekehrt ? 1 - e : e);
  // Reversing swaps the buttons as well, so the decrease button stays on the side of Minimum.
  UIElement* anfang = umgekehrt ? vor_.get() : zurueck_.get();
  UIElement* ende = umgekehrt ? zurueck_.get() : vor_.get();
  Lege(anfang, senkrecht, 0, h, breite, hoehe);
  Lege(thumb_.get(), senkrecht, h, m.Griff, breite, hoehe);
  Lege(ende, senkrecht, h + m.Griff, m.Laenge - h - m.Griff, breite, hoehe);
  return {breite, hoehe};
}

double Track::WertBei(double x, double y) const {
  const graphics::Rect lage = Lage();
  const Mass m = Masse(lage.Width, lage.Height);
  const double p = Senkrecht() ? y : x;
  // Inverse of the arrangement: with the same numbers, point 55 is the thumb's centre and gives
  // (55 - 10) / 180 = 0.25. If the thumb fills the track, d is 0, which avoids dividing by zero.
  double d = m.Laenge > m.Griff ? (p - m.Griff / 2) / (m.Laenge - m.Griff) : 0;
  if (std::isnan(d) || d < 0)
    d = 0;
  else if (d > 1)
    d = 1;
  return Minimum() + (IsDirectionReversed() ? 1 - d : d) * m.Bereich;
}

double Track::WertFuerVerschiebung(double dx, double dy) const {
  const graphics::Rect lage = Lage();
  const Mass m = Masse(lage.Width, lage.Height);
  const double a = Senkrecht() ? dy : dx;
  const double frei = m.Laenge - m.Griff;
  if (!(frei > 0) || !(m.Bereich > 0) || !std::isfinite(a))
    return 0;
  // With 180 free and a range of 100, a shift of 18 means a change of 10. The result is a
  // difference and is not limited to the range; adding and clamping are left to the caller.
  double r = a * m.Bereich / frei;
  if (IsDirectionReversed())
    r = -r;
  return std::isfinite(r) ? r : 0;
}

}  // namespace velmor::ui

namespace velmor::ui {

double Track::WertFuerWurzelverschiebung(double dx, double dy) const {
  graphics::Matrix linear = LokalZuWurzel();
  // A shift has no position, so the translation must go; otherwise the inverse would add a
  // constant offset to every drag. Under a scale of 2, a root shift of 20 becomes 10 here.
  linear.OffsetX = 0;
  linear.OffsetY = 0;
  graphics::Matrix umgekehrt;
  if (!linear.IsIdentity() && linear.TryInvert(umgekehrt)) {
    const graphics::Point p = umgekehrt.Transform(dx, dy);
    dx = p.X;
    dy = p.Y;
  }
  return WertFuerVerschiebung(dx, dy);
}

}  // namespace velmor::ui
