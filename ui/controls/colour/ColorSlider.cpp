/*
 * Edits one channel of a colour with a slider and paints the channel's course behind it. The same
 * state is held three times, as the slider's Value, as Color and as HsvColor: a change to one
 * rewrites the other two while aktualisiert_ is set, which stops the echoes from starting another
 * round. Farbbahn does the painting and takes channel, direction and end colours from its owner.
 * It keeps brush, pattern and pen until their inputs change, and the slider asks it to redraw when
 * the channel, a colour or a forcing flag changes. The template lays a Track with invisible
 * buttons and a ring as thumb over it.
 */
#include "ui/controls/colour/ColorSlider.h"

#include <algorithm>
#include <cmath>

#include "base/Vorlaeufig.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/colour/Farbvorrat.h"
#include "ui/core/Border.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

using Farbe = graphics::Color;
using Hsv = graphics::HsvColor;

const Typ& Farbbahn::KlassenTyp() {
  static const Typ t("Farbbahn", &FrameworkElement::KlassenTyp(), nullptr);
  return t;
}

const Typ& ColorSlider::KlassenTyp() {
  static const Typ t("ColorSlider", &Slider::KlassenTyp(), &ColorSlider::Einrichten);
  return t;
}

namespace {

// A missing or non-finite resource yields the fallback, and the limits then apply to either: with
// limits 1 and 200, a theme value of 300 becomes 200.
double Mass(const FrameworkElement& element, const RessourcenSchluessel<double>& schluessel, double ersatz,
            double min, double max) {
  double w = 0;
  if (!SucheRessource(element, schluessel, w) || !std::isfinite(w))
    w = ersatz;
  return std::clamp(w, min, max);
}

// Reads the top left corner alone and uses it for all four; a missing, non-finite or negative
// radius means square corners.
double Ecke(const FrameworkElement& element, const RessourcenSchluessel<ui::CornerRadius>& schluessel) {
  ui::CornerRadius r{};
  if (!SucheRessource(element, schluessel, r) || !std::isfinite(r.TopLeft))
    return 0;
  return std::max(r.TopLeft, 0.0);
}

Hsv HsvGeklemmt(const Hsv& h) {
  return Hsv{Hsv::Anteil(h.A), Hsv::Farbton(h.H), Hsv::Anteil(h.S), Hsv::Anteil(h.V)};
}

std::string Ganz(double wert) {
  return std::to_string(static_cast<long long>(std::nearbyint(wert)));
}

// The thumb is 8 larger than the band is thick, so it stands out by 4 on either side. The fallback
// of 20 matches the band's fallback of 12.
double Griffgroesse(const FrameworkElement& e) {
  double w = 0;
  if (SucheRessource(e, ThemeMasse::FarbreglerHoehe, w) && std::isfinite(w))
    return w + 8;
  return 20;
}

}  // namespace

// ---- Farbbahn ---------------------------------------------------------------------------------

Farbbahn::Farbbahn() {
  // Pointer input belongs to the Track lying above; the band is there to be seen.
  SetIsHitTestVisible(false);
}

void Farbbahn::SetzeBesitzer(const Ref<ColorSlider>& besitzer) {
  PruefeZugriff();
  besitzer_ = besitzer;
  InvalidateVisual();
}

// The band runs the full length and is centred across it: 200 by 32 with thickness 12 gives y = 10
// and height 12. An element thinner than the band takes its own size at offset 0. Without an owner
// the band is horizontal.
graphics::Rect Farbbahn::Band() const {
  const double w = Lage().Width, h = Lage().Height;
  const double t = Mass(*this, ThemeMasse::FarbreglerHoehe, 12, 1, 200);
  const Ref<ColorSlider> b = Besitzer();
  if (b && b->Orientation() == Orientation::Vertical)
    return graphics::Rect{std::max((w - t) / 2, 0.0), 0, std::min(t, w), h};
  return graphics::Rect{0, std::max((h - t) / 2, 0.0), w, std::min(t, h)};
}

const std::shared_ptr<graphics::LinearGradientBrush>& Farbbahn::Pinsel(const graphics::Rect& band,
                                                                       bool senkrecht) {
  const Ref<ColorSlider> b = Besitzer();
  const bool ton = b && b->ColorComponent() == ColorComponent::Hue;
  const bool rein = ton && b->IsSaturationValueMaxForced();
  // The position belongs to the key as well as the size, since the gradient's end points are given
  // in the band's coordinates.
  Schluessel s{band.Width, band.Height, band.X, band.Y, senkrecht, {}, {}};
  // For Hue with the current saturation and value, the ends serve just as a key for the colour;
  // the stops are then built from HsvColor.
  if (b && !rein) {
    const auto [anfang, ende] = b->Enden();
    s.Anfang = anfang;
    s.Ende = ende;
  } else if (rein) {
    // Der reine Regenbogen hängt an keiner Farbe.
    s.Anfang = s.Ende = Farbe{1, 2, 3, 4};
  }
  if (pinsel_ && s == schluessel_)
    return pinsel_;
  schluessel_ = s;
  // A vertical band starts at its lower edge, so the colour of the minimum lies at the bottom.
  const graphics::Point von =
      senkrecht ? graphics::Point{band.X, band.Y + band.Height} : graphics::Point{band.X, band.Y};
  const graphics::Point bis =
      senkrecht ? graphics::Point{band.X, band.Y} : graphics::Point{band.X + band.Width, band.Y};
  std::vector<graphics::GradientStop> stops;
  if (rein) {
    stops = Farbvorrat::Regenbogen()->Stops();
  } else if (ton) {
    const Hsv h = b->HsvColor();
    const double sa = std::clamp(h.S, 0.0, 1.0), v = std::clamp(h.V, 0.0, 1.0);
    // Seven stops lie 60 degrees apart: i = 2 gives offset 1/3 and hue 120, and i = 6 wraps to hue
    // 0, closing the circle. Between neighbours a single RGB channel changes, and linearly, so no
    // more stops are needed.
    for (int i = 0; i <= 6; ++i)
      stops.push_back({i / 6.0, Hsv{1, static_cast<double>((i * 60) % 360), sa, v}.ToColor()});
  } else {
    // The other channels run in a straight line between their two end colours, so two stops are
    // enough.
    stops = {{0, s.Anfang}, {1, s.Ende}};
  }
  pinsel_ = std::make_shared<graphics::LinearGradientBrush>(stops, von, bis);
  return pinsel_;
}

const std::shared_ptr<graphics::PathGeometry>& Farbbahn::Schachbrett(const graphics::Rect& band) {
  if (!brett_ || !(band == brettBand_)) {
    brettBand_ = band;
    brett_ = Farbvorrat::Schachbrett(band.X, band.Y, band.Width, band.Height, kZelle);
  }
  return brett_;
}

void Farbbahn::OnRender(graphics::DrawingContext& k) {
  const graphics::Rect band = Band();
  // The negated comparison also rejects NaN, which a plain test for <= 0 would let through.
  if (!(band.Width > 0) || !(band.Height > 0))
    return;
  const Ref<ColorSlider> b = Besitzer();
  // The radius may not exceed half the shorter side: on a band of 200 by 12, a theme radius of 8
  // becomes 6.
  const double r = std::min(Ecke(*this, ThemeMasse::FarbreglerRadius), std::min(band.Width, band.Height) / 2);
  // The board goes down before the gradient so that it shows through where the colour is
  // transparent.
  if (b && b->ColorComponent() == ColorComponent::Alpha) {
    if (PinselRef eins = SuchePinsel(*this, ThemeFarben::Schachbrett1))
      k.DrawRoundedRectangle(eins, nullptr, band, r, r);
    if (PinselRef zwei = SuchePinsel(*this, ThemeFarben::Schachbrett2)) {
      // Each PushClip needs its Pop, or the gradient and the edge below would still be drawn under
      // this clip.
      k.PushClip(band);
      k.DrawGeometry(zwei, nullptr, Schachbrett(band));
      k.Pop();
    }
  }
  const bool senkrecht = b && b->Orientation() == Orientation::Vertical;
  k.DrawRoundedRectangle(Pinsel(band, senkrecht), nullptr, band, r, r);
  PinselRef rand = SuchePinsel(*this, ThemeFarben::FarbflaecheRand);
  // The pen is rebuilt when the theme supplies another brush; without a brush there is no pen and
  // no edge.
  if (rand != randPinsel_ || (rand && !rand_)) {
    randPinsel_ = rand;
    rand_ = rand ? std::make_shared<graphics::Pen>(rand, 1.0) : nullptr;
  }
  if (rand_)
    k.DrawRoundedRectangle(nullptr, rand_, band, r, r);
}

// ---- Kanalregler ------------------------------------------------------------------------------

void ColorSlider::Einrichten() {
  const auto bahnNeu = [](VelmorObject& o, const bool&, const bool&) {
    static_cast<ColorSlider&>(o).BahnNeu();
  };
  // A new channel leaves the colour as it is and sets only range, steps and Value anew.
  ColorComponentProperty = VelmorProperty<>::Register<ColorSlider, ui::ColorComponent>(
      "ColorComponent",
      PropertyMetadata<ui::ColorComponent>{
          .DefaultValue = ColorComponent::Hue,
          .Changed = [](VelmorObject& o, const ui::ColorComponent&,
                        const ui::ColorComponent&) { static_cast<ColorSlider&>(o).Umbereichen(); },
          .Validate = [](const ui::ColorComponent& w) { return static_cast<int>(w) < 7; }});
  ColorProperty = VelmorProperty<>::Register<ColorSlider, Farbe>(
      "Color", PropertyMetadata<Farbe>{.DefaultValue = Farbe{255, 255, 255, 255},
                                       .Changed = &ColorSlider::FarbeGeaendert});
  // The default is white, like that of Color, so both agree before either has been set.
  HsvColorProperty = VelmorProperty<>::Register<ColorSlider, Hsv>(
      "HsvColor",
      PropertyMetadata<Hsv>{.DefaultValue = Hsv{1, 0, 0, 1},
                            .Changed = &ColorSlider::HsvGeaendert,
                            .Coerce = [](VelmorObject&, const Hsv& w) { return HsvGeklemmt(w); }});
  // Both flags affect just the painted band, not the values, so a redraw is enough.
  IsAlphaMaxForcedProperty = VelmorProperty<>::Register<ColorSlider, bool>(
      "IsAlphaMaxForced", PropertyMetadata<bool>{.DefaultValue = true, .Changed = bahnNeu});
  IsSaturationValueMaxForcedProperty = VelmorProperty<>::Register<ColorSlider, bool>(
      "IsSaturationValueMaxForced", PropertyMetadata<bool>{.DefaultValue = true, .Changed = bahnNeu});
}

ColorSlider::Peerbauer& ColorSlider::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

ColorSlider::ColorSlider() {
  AutomationDaten().SetRolle(AutomationRolle::Schieberegler);
  // The default channel is no change and does not call its handler, so the range has to be set up
  // here once.
  Umbereichen();
}

// There is no band until a template has been applied.
void ColorSlider::BahnNeu() {
  if (bahn_)
    bahn_->InvalidateVisual();
}

// Setting the limits can push the old Value into the new range. Without the flag, OnValueChanged
// would write that number into the colour: a hue of 300 cut to a new maximum of 255 would become
// the new channel's value. Value is set last, so that it meets its own range and not the previous
// one.
void ColorSlider::Umbereichen() {
  const ui::ColorComponent kanal = ColorComponent();
  const auto [minimum, maximum] = Farbrechnung::Bereich(kanal);
  {
    const base::Vorlaeufig f(aktualisiert_, true);
    VelmorObject::SetValue(RangeBase::MinimumProperty, minimum);
    VelmorObject::SetValue(RangeBase::MaximumProperty, maximum);
    VelmorObject::SetValue(RangeBase::SmallChangeProperty, 1.0);
    VelmorObject::SetValue(RangeBase::LargeChangeProperty, 10.0);
    VelmorObject::SetValue(RangeBase::ValueProperty, Farbrechnung::Lies(Color(), kanal, HsvColor()));
  }
  BahnNeu();
}

void ColorSlider::OnValueChanged(double alt, double neu) {
  Slider::OnValueChanged(alt, neu);
  // The flag means that Value is just following a colour; calculating back would round the colour
  // again.
  if (aktualisiert_)
    return;
  // Both results are worked out before either is stored, so the first assignment cannot alter the
  // input of the second.
  const auto [farbe, hsv] = Farbrechnung::Setze(Color(), ColorComponent(), HsvColor(), neu);
  const base::Vorlaeufig f(aktualisiert_, true);
  // HsvColor goes first because the change of Color raises the event, and a handler should find
  // both up to date.
  VelmorObject::SetValue(HsvColorProperty, hsv);
  VelmorObject::SetValue(ColorProperty, farbe);
}

// The block brings the other two into line when Color was set from outside. Redraw and event stand
// after it, so they also happen when the slider itself set the colour.
void ColorSlider::FarbeGeaendert(VelmorObject& o, const Farbe& alt, const Farbe& neu) {
  auto& s = static_cast<ColorSlider&>(o);
  if (!s.aktualisiert_) {
    const base::Vorlaeufig f(s.aktualisiert_, true);
    const Hsv jetzt = s.HsvColor();
    // The previous hue and saturation are passed along because a grey has no hue of its own and
    // black no saturation either; the thumb would otherwise jump.
    s.VelmorObject::SetValue(HsvColorProperty, Farbrechnung::Mitgenommen(neu, jetzt.H, jetzt.S));
    s.VelmorObject::SetValue(RangeBase::ValueProperty,
                             Farbrechnung::Lies(neu, s.ColorComponent(), s.HsvColor()));
  }
  s.BahnNeu();
  s.meldung_.Loese(s.colorChanged_, s, alt, neu);
}

// Raises no event itself; that comes from the change of Color below.
void ColorSlider::HsvGeaendert(VelmorObject& o, const Hsv&, const Hsv& neu) {
  auto& s = static_cast<ColorSlider&>(o);
  s.BahnNeu();
  if (s.aktualisiert_)
    return;
  const base::Vorlaeufig f(s.aktualisiert_, true);
  s.VelmorObject::SetValue(ColorProperty, neu.ToColor());
  // The channel is read with the HSV value just set, since the way through the 8-bit colour would
  // lose precision.
  s.VelmorObject::SetValue(RangeBase::ValueProperty, Farbrechnung::Lies(s.Color(), s.ColorComponent(), neu));
}

// Puts the channel to its minimum and maximum and keeps the rest of the colour. With alpha forced,
// Red on {128, 10, 20, 30} and a range of 0 to 255 gives {255, 0, 20, 30} and {255, 255, 20, 30}.
// Alpha itself is exempt, as its two ends differ in nothing else.
std::pair<Farbe, Farbe> ColorSlider::Enden() const {
  Farbe farbe = Color();
  Hsv hsv = HsvColor();
  const ui::ColorComponent kanal = ColorComponent();
  if (IsAlphaMaxForced() && kanal != ColorComponent::Alpha) {
    farbe.A = 255;
    hsv.A = 1;
  }
  const auto [minimum, maximum] = Farbrechnung::Bereich(kanal);
  return {Farbrechnung::Setze(farbe, kanal, hsv, minimum).first,
          Farbrechnung::Setze(farbe, kanal, hsv, maximum).first};
}

// Alpha is converted from 0 to 255 into percent, so 128 reads as 50 %; the other channels are
// spoken in the unit they are stored in.
std::string ColorSlider::Wertetext() const {
  const ui::ColorComponent kanal = ColorComponent();
  const double v = Farbrechnung::Lies(Color(), kanal, HsvColor());
  switch (kanal) {
    case ColorComponent::Hue:
      return std::string(Standardtexte::Text(Standardtext::Farbton)) + " " + Ganz(v) + "°";
    case ColorComponent::Saturation:
      return std::string(Standardtexte::Text(Standardtext::Saettigung)) + " " + Ganz(v) + " %";
    case ColorComponent::Value:
      return std::string(Standardtexte::Text(Standardtext::Helligkeit)) + " " + Ganz(v) + " %";
    case ColorComponent::Alpha:
      return std::string(Standardtexte::Text(Standardtext::Deckkraft)) + " " + Ganz(v / 255 * 100) + " %";
    case ColorComponent::Red:
      return std::string(Standardtexte::Text(Standardtext::Rot)) + " " + Ganz(v);
    case ColorComponent::Green:
      return std::string(Standardtexte::Text(Standardtext::Gruen)) + " " + Ganz(v);
    case ColorComponent::Blue:
      return std::string(Standardtexte::Text(Standardtext::Blau)) + " " + Ganz(v);
  }
  return {};
}

// ---- Vorlage ----------------------------------------------------------------------------------

namespace {

// The fill has alpha 0, so the Track's buttons leave the band beneath them visible.
ControlTemplateRef Durchsichtig() {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Control>([](Control&, VorlagenKontext&) -> Ref<FrameworkElement> {
        auto rand = Neu<Border>();
        rand->SetBackground(std::make_shared<graphics::SolidColorBrush>(Farbe{0, 255, 255, 255}));
        return rand;
      });
  return vorlage;
}

// A dark, half transparent edge around a white ring stands out on light and dark colours alike,
// and the empty middle shows the colour at that spot.
ControlTemplateRef Ringgriff() {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Thumb>([](Thumb&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto aussen = Neu<Border>();
        aussen->SetBorderThickness(Thickness{1, 1, 1, 1});
        aussen->SetBorderBrush(std::make_shared<graphics::SolidColorBrush>(Farbe{0xA0, 0, 0, 0}));
        auto innen = Neu<Border>();
        innen->SetBorderThickness(Thickness{2, 2, 2, 2});
        innen->SetBorderBrush(std::make_shared<graphics::SolidColorBrush>(Farbe{255, 255, 255, 255}));
        innen->SetBackground(std::make_shared<graphics::SolidColorBrush>(Farbe{0, 0, 0, 0}));
        aussen->SetChild(innen);
        // Half the width makes a circle, 20 gives a radius of 10. An unset width is not finite and
        // gives square corners until the binding follows a real one.
        const auto rund = [](Control& c) {
          const double w = c.Width();
          const double r = std::isfinite(w) ? w / 2 : 0;
          return ui::CornerRadius{r, r, r, r};
        };
        k.Binde<ui::CornerRadius>(aussen, Border::CornerRadiusProperty, rund, nullptr,
                                  FrameworkElement::WidthProperty);
        k.Binde<ui::CornerRadius>(innen, Border::CornerRadiusProperty, rund, nullptr,
                                  FrameworkElement::WidthProperty);
        return aussen;
      });
  return vorlage;
}

}  // namespace

ControlTemplateRef ColorSlider::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ColorSlider>([](ColorSlider& s, VorlagenKontext& k) -> Ref<FrameworkElement> {
        Ref<Track> track = Bahn(k);
        // Either button may be missing from the track, hence the check.
        for (const Ref<RepeatButton>& knopf : {track->DecreaseRepeatButton(), track->IncreaseRepeatButton()})
          if (knopf)
            knopf->SetValue(Control::TemplateProperty, Durchsichtig());
        const Ref<Thumb>& griff = track->Thumb();
        griff->SetValue(Control::TemplateProperty, Ringgriff());
        // Width and height use the same function, which keeps the thumb square and the ring round.
        k.Binde<double>(
            griff, FrameworkElement::WidthProperty, [](Control& c) { return Griffgroesse(c); }, nullptr);
        k.Binde<double>(
            griff, FrameworkElement::HeightProperty, [](Control& c) { return Griffgroesse(c); }, nullptr);
        auto bahn = k.Teil("PART_Farbbahn", Neu<Farbbahn>());
        bahn->SetzeBesitzer(std::static_pointer_cast<ColorSlider>(s.shared_from_this()));
        auto raster = Neu<Grid>();
        // The order sets what lies on top: the track comes second, so its thumb is drawn over the
        // band.
        raster->FuegeHinzu(bahn);
        raster->FuegeHinzu(track);
        return raster;
      });
  return vorlage;
}

void ColorSlider::OnApplyTemplate() {
  Slider::OnApplyTemplate();
  bahn_ = GetTemplateChild<Farbbahn>("PART_Farbbahn");
  // A custom template may supply the part without an owner; it would then know neither channel nor
  // colour. An owner already set is kept.
  if (bahn_ && !bahn_->Besitzer())
    bahn_->SetzeBesitzer(std::static_pointer_cast<ColorSlider>(shared_from_this()));
}

Ref<AutomationPeer> ColorSlider::OnCreateAutomationPeer() {
  // The hook has the first say; if it is empty or returns null, the peer of the ordinary slider is
  // used.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return Slider::OnCreateAutomationPeer();
}

}  // namespace velmor::ui
