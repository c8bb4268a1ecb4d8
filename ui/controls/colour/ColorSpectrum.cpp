/*
 * Draws a colour field as a box or a wheel and lets pointer and keys choose a colour on it. Setze
 * turns a point into HSV and Lage turns HSV back into the marker position, so a change to the
 * mapping in one has to be mirrored in the other. Input writes only HsvColor; its change callback
 * requests the repaint and updates Color, while a Color set from outside takes the reverse path
 * under the shared flag aktualisiert_. OnRender paints from HsvColor alone, calling Stifte first
 * because the marker needs its pens. A change that leaves the field's own picture intact
 * invalidates just the old and new marker places.
 */
#include "ui/controls/colour/ColorSpectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Vorlaeufig.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/colour/Farbnamen.h"
#include "ui/controls/colour/Farbvorrat.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

using Farbe = graphics::Color;
using Hsv = graphics::HsvColor;

// The type object is built once, on the first call. Einrichten itself calls KlassenTyp, so it must
// not run while t is still being initialised: re-entering the initialisation of a local static is
// undefined behaviour.
const Typ& ColorSpectrum::KlassenTyp() {
  static const Typ t("ColorSpectrum", &Control::KlassenTyp(), &ColorSpectrum::Einrichten);
  return t;
}

namespace {

// Passes each component through its own range function: hue as an angle, the other three as
// fractions. It is also the coercion of HsvColorProperty, so values set from outside take the same
// route as those from pointer and keys.
Hsv Geklemmt(const Hsv& h) {
  return Hsv{Hsv::Anteil(h.A), Hsv::Farbton(h.H), Hsv::Anteil(h.S), Hsv::Anteil(h.V)};
}

// Ganze Prozent, Hälften zur geraden Zahl.
double Prozent(double anteil) {
  return std::nearbyint(anteil * 100) / 100;
}

// Rounds before converting because std::to_string on a double would append six decimals, such as
// "50.000000".
std::string Ganz(double wert) {
  return std::to_string(static_cast<long long>(std::nearbyint(wert)));
}

// Tells whether Left, Right, Home and End act on the hue. Only the box made of saturation and
// value has no hue axis; there these keys move the saturation.
bool MitFarbton(ColorSpectrumShape form, ColorSpectrumComponents achsen) {
  return form == ColorSpectrumShape::Ring || achsen != ColorSpectrumComponents::SaturationValue;
}

}  // namespace

void ColorSpectrum::Einrichten() {
  const Typ* typ = &KlassenTyp();
  // The defaults of Color and HsvColor have to describe the same colour, since the two are only
  // synchronised when one of them changes. Opaque white is 255, 255, 255, 255 here and A 1, H 0, S
  // 0, V 1 below.
  ColorProperty = VelmorProperty<>::Register<ColorSpectrum, Farbe>(
      "Color", PropertyMetadata<Farbe>{.DefaultValue = Farbe{255, 255, 255, 255},
                                       .Changed = &ColorSpectrum::FarbeGeaendert});
  HsvColorProperty = VelmorProperty<>::Register<ColorSpectrum, Hsv>(
      "HsvColor", PropertyMetadata<Hsv>{.DefaultValue = Hsv{1, 0, 0, 1},
                                        .Changed = &ColorSpectrum::HsvGeaendert,
                                        .Coerce = [](VelmorObject&, const Hsv& w) { return Geklemmt(w); }});
  // Generic in the value type, so one lambda serves both the Components and the Shape property.
  // Either change gives a completely different picture, so the whole field is invalidated.
  const auto neuzeichnen = [](VelmorObject& o, const auto&, const auto&) {
    static_cast<Visual&>(o).InvalidateVisual();
  };
  ComponentsProperty = VelmorProperty<>::Register<ColorSpectrum, ColorSpectrumComponents>(
      "Components",
      PropertyMetadata<ColorSpectrumComponents>{
          .DefaultValue = ColorSpectrumComponents::SaturationValue,
          .Changed = neuzeichnen,
          .Validate = [](const ColorSpectrumComponents& w) { return static_cast<int>(w) < 3; }});
  ShapeProperty = VelmorProperty<>::Register<ColorSpectrum, ColorSpectrumShape>(
      "Shape", PropertyMetadata<ColorSpectrumShape>{
                   .DefaultValue = ColorSpectrumShape::Box,
                   .Changed = neuzeichnen,
                   .Validate = [](const ColorSpectrumShape& w) { return static_cast<int>(w) < 2; }});

  EventManager::RegisterClassHandler(typ, UIElement::PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&ColorSpectrum::Druck));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&ColorSpectrum::Bewegt));
  EventManager::RegisterClassHandler(typ, UIElement::PointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&ColorSpectrum::Losgelassen));
  EventManager::RegisterClassHandler(typ, UIElement::PointerCaptureLostEvent,
                                     RoutedEventHandler<PointerEventArgs>(&ColorSpectrum::FangVerloren));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&ColorSpectrum::Taste));
}

// The hook lives in a function-local static, so it can be assigned before the first ColorSpectrum
// exists, whatever the order in which translation units are initialised.
ColorSpectrum::Peerbauer& ColorSpectrum::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

ColorSpectrum::ColorSpectrum() {
  // Setze and the arrow keys count from the left edge, so a flipped field would no longer match
  // them. The direction is therefore set on the element itself, at theme precedence.
  SetValue(FrameworkElement::FlowDirectionProperty, FlowDirection::LeftToRight, Vorrang::Theme);
  SetValue(UIElement::FocusableProperty, true);
  AutomationDaten().SetRolle(AutomationRolle::Schieberegler);
  AutomationDaten().SetAktionen(AutomationAktionen::WertSetzen);
}

// The base class step runs first. The two subscriptions are kept in members, and each repaints the
// field when its property changes; OnRender reads IsFocusVisible to decide on the focus frame.
void ColorSpectrum::NachDemBau() {
  Control::NachDemBau();
  const auto neu = [](VelmorObject& o, const bool&, const bool&) {
    static_cast<Visual&>(o).InvalidateVisual();
  };
  freiAbo_ = Abonniere(UIElement::IsEnabledProperty, neu);
  fokusAbo_ = Abonniere(Control::IsFocusVisibleProperty, neu);
}

// ---- Farbe ------------------------------------------------------------------------------------

void ColorSpectrum::FarbeGeaendert(VelmorObject& o, const Farbe& alt, const Farbe& neu) {
  auto& s = static_cast<ColorSpectrum&>(o);
  if (!s.aktualisiert_) {
    // While the flag is set, HsvGeaendert still repaints but does not write Color back. Without
    // it, the colour just set would be replaced by its own round trip through HSV.
    const base::Vorlaeufig f(s.aktualisiert_, true);
    const Hsv jetzt = s.HsvColor();
    // The current hue and saturation are handed over because a grey carries no hue and black
    // carries neither, so they could not be derived from the new colour.
    s.SetValue(HsvColorProperty, Farbrechnung::Mitgenommen(neu, jetzt.H, jetzt.S));
  }
  // Gezeichnet wird nur HsvColor: dessen Änderung zeichnet neu.
  s.meldung_.Loese(s.colorChanged_, s, alt, neu);
}

void ColorSpectrum::HsvGeaendert(VelmorObject& o, const Hsv& alt, const Hsv& neu) {
  auto& s = static_cast<ColorSpectrum&>(o);
  // Must stand before the flag check: when the change comes from Color, the method returns early,
  // and this is the only repaint request on that path.
  s.Neuzeichnen(alt, neu);
  if (s.aktualisiert_)
    return;
  const base::Vorlaeufig f(s.aktualisiert_, true);
  // Several HSV values can share one Color. At S 0, for example, turning the hue changes HsvColor
  // while ToColor still gives the same grey.
  s.SetValue(ColorProperty, neu.ToColor());
}

// The inverse of Setze. In the wheel the hue runs counter-clockwise from the right, and y is
// subtracted because screen coordinates grow downwards: on 100 × 100, H 90 and S 1 give (50, 0),
// the top of the rim. In the box the vertical quantity is 1 at the top and 0 at the bottom.
graphics::Point ColorSpectrum::Lage(ColorSpectrumShape form, ColorSpectrumComponents achsen, const Hsv& h,
                                    double w, double hoehe) {
  if (form == ColorSpectrumShape::Ring) {
    const double r = h.S * std::min(w, hoehe) / 2, t = h.H * std::numbers::pi / 180;
    return {w / 2 + r * std::cos(t), hoehe / 2 - r * std::sin(t)};
  }
  switch (achsen) {
    case ColorSpectrumComponents::HueSaturation:
      return {h.H / 360 * w, (1 - h.S) * hoehe};
    case ColorSpectrumComponents::HueValue:
      return {h.H / 360 * w, (1 - h.V) * hoehe};
    default:
      return {h.S * w, (1 - h.V) * hoehe};
  }
}

void ColorSpectrum::Setze(double x, double y) {
  const double w = FrameworkElement::Lage().Width, h = FrameworkElement::Lage().Height;
  // Written as !(w > 0) so that NaN is rejected along with zero and negative sizes; the divisions
  // below rely on it.
  if (!(w > 0) || !(h > 0) || !std::isfinite(x) || !std::isfinite(y))
    return;
  // Starts from the current colour, so alpha and the quantity without an axis keep their values.
  Hsv neu = HsvColor();
  if (Shape() == ColorSpectrumShape::Ring) {
    const double dx = x - w / 2, dy = h / 2 - y;
    double ton = std::atan2(dy, dx) * 180 / std::numbers::pi;
    // atan2 returns -180 to 180, the hue runs from 0 upwards. On a 100 × 100 wheel the point (50,
    // 100) gives dy -50, hence -90, which becomes 270.
    if (ton < 0)
      ton += 360;
    const double r = std::min(w, h) / 2;
    neu.H = ton;
    // Points beyond the rim keep their angle and get full saturation, so a drag can continue
    // outside the wheel.
    neu.S = r > 0 ? std::min(std::sqrt(dx * dx + dy * dy) / r, 1.0) : 0;
  } else {
    // On a 200 × 100 box the point (50, 25) gives u 0.25 and v 0.75; with the saturation and value
    // axes, that is S 0.25 and V 0.75.
    const double u = std::clamp(x / w, 0.0, 1.0), v = std::clamp(1 - y / h, 0.0, 1.0);
    switch (Components()) {
      case ColorSpectrumComponents::HueSaturation:
        // The right edge would yield 360, the same hue as 0, whose marker place is the left edge.
        // Staying just below 360 keeps the marker under the pointer.
        neu.H = std::min(u * 360, kHoechsterFarbton);
        neu.S = v;
        break;
      case ColorSpectrumComponents::HueValue:
        neu.H = std::min(u * 360, kHoechsterFarbton);
        neu.V = v;
        break;
      default:
        neu.S = u;
        neu.V = v;
        break;
    }
  }
  SetValue(HsvColorProperty, Geklemmt(neu));
}

// The rounded alpha byte is also the index into the store, so equal bytes share one brush: 0.5 ×
// 255 = 127.5 becomes 128. The brushes are shared by all fields, so a caller must not alter the
// one it receives. NaN and both infinities count as 0.
const std::shared_ptr<graphics::SolidColorBrush>& ColorSpectrum::Weiss(double anteil) {
  static std::array<std::shared_ptr<graphics::SolidColorBrush>, 256> vorrat;
  if (!std::isfinite(anteil) || anteil < 0)
    anteil = 0;
  else if (anteil > 1)
    anteil = 1;
  const auto i = static_cast<std::size_t>(std::nearbyint(anteil * 255));
  auto& pinsel = vorrat[i];
  if (!pinsel)
    pinsel = std::make_shared<graphics::SolidColorBrush>(Farbe{static_cast<std::uint8_t>(i), 255, 255, 255});
  return pinsel;
}

// H 210, S 0.5 and V 0.8 are read out as 210, 50 % and 80 %, each after its localised label, with
// the colour name last.
std::string ColorSpectrum::Wertetext() const {
  const Hsv h = HsvColor();
  std::string text(Standardtexte::Text(Standardtext::Farbton));
  text += " " + Ganz(h.H) + ", ";
  text += Standardtexte::Text(Standardtext::Saettigung);
  text += " " + Ganz(h.S * 100) + " %, ";
  text += Standardtexte::Text(Standardtext::Helligkeit);
  text += " " + Ganz(h.V * 100) + " %, ";
  text += Farbnamen::Name(Standardtexte::Sprache(), h);
  return text;
}

// ---- Zeichnen ---------------------------------------------------------------------------------

graphics::Rect ColorSpectrum::Markenbereich(const Hsv& farbe) const {
  const double w = FrameworkElement::Lage().Width, h = FrameworkElement::Lage().Height;
  const graphics::Point p = Lage(Shape(), Components(), farbe, w, h);
  return graphics::Rect{p.X - kUeberstand, p.Y - kUeberstand, 2 * kUeberstand, 2 * kUeberstand};
}

void ColorSpectrum::Neuzeichnen(const Hsv& alt, const Hsv& neu) {
  const double w = FrameworkElement::Lage().Width, h = FrameworkElement::Lage().Height;
  // Die Fläche hängt im Rad nur an der Helligkeit, im Kasten an der dritten Grösse, die keine
  // Achse ist; Stifte und Ränder ändert nur ein neues Bild, nie die Farbe.
  bool flaecheGleich = false;
  // A ringbreite_ above 0 means Stifte has run at least once; before that, and for an empty field
  // or a changed alpha, the whole field is invalidated. A drag in the wheel changes only H and S,
  // so it takes the cheap path.
  if (ringbreite_ > 0 && w > 0 && h > 0 && alt.A == neu.A) {
    if (Shape() == ColorSpectrumShape::Ring)
      flaecheGleich = alt.V == neu.V;
    else
      switch (Components()) {
        case ColorSpectrumComponents::HueSaturation:
          flaecheGleich = alt.V == neu.V;
          break;
        case ColorSpectrumComponents::HueValue:
          flaecheGleich = alt.S == neu.S;
          break;
        default:
          flaecheGleich = alt.H == neu.H;
          break;
      }
  }
  if (!flaecheGleich) {
    InvalidateVisual();
    return;
  }
  // Zeichenbereich returns this union as long as it is set, so it has to be in place before
  // InvalidateVisual and is restored when the method ends. The old place belongs to it, otherwise
  // the previous marker would remain visible.
  const base::Vorlaeufig<std::optional<graphics::Rect>> teil(teilbereich_,
                                                             Markenbereich(alt).Union(Markenbereich(neu)));
  InvalidateVisual();
}

graphics::Rect ColorSpectrum::Zeichenbereich() const {
  if (teilbereich_)
    return *teilbereich_;
  // Die Mitte der Marke liegt immer in der Fläche, der Fokusrahmen 4 Einheiten um sie.
  const graphics::Rect f = Control::Zeichenbereich();
  // An empty area is returned unchanged; widening it by the margin would turn nothing into a
  // rectangle to be painted.
  if (f.IsEmpty())
    return f;
  return graphics::Rect{f.X - kUeberstand, f.Y - kUeberstand, f.Width + 2 * kUeberstand,
                        f.Height + 2 * kUeberstand};
}

// Looks up the theme values on each rendering, but builds new pens only when a value differs from
// the last one. A missing or non-finite ring width becomes 2.
void ColorSpectrum::Stifte() {
  double breite = 0;
  if (!SucheRessource(*this, ThemeMasse::FarbauswahlRing, breite) || !std::isfinite(breite))
    breite = 2;
  // The upper limit of 8 is part of the calculation of kUeberstand. Raising it here alone would
  // let the marker paint outside the reported area.
  breite = std::min(std::max(breite, 1.0), 8.0);
  if (breite != ringbreite_ || !weiss_ || !schwarz_) {
    ringbreite_ = breite;
    weiss_ = std::make_shared<graphics::Pen>(
        std::make_shared<graphics::SolidColorBrush>(Farbe{255, 255, 255, 255}), breite);
    schwarz_ = std::make_shared<graphics::Pen>(
        std::make_shared<graphics::SolidColorBrush>(Farbe{255, 0, 0, 0}), 1.0);
  }
  PinselRef rand;
  if (!SucheRessource(*this, ThemeFarben::FarbflaecheRand, rand))
    rand = nullptr;
  // Without a border brush rand_ becomes null, and OnRender then leaves out the border.
  if (rand != randPinsel_ || (rand && !rand_)) {
    randPinsel_ = rand;
    rand_ = rand ? std::make_shared<graphics::Pen>(rand, 1.0) : nullptr;
  }
}

void ColorSpectrum::OnRender(graphics::DrawingContext& k) {
  const double w = FrameworkElement::Lage().Width, h = FrameworkElement::Lage().Height;
  if (!(w > 0) || !(h > 0))
    return;
  const Hsv f = HsvColor();
  const ColorSpectrumShape form = Shape();
  const ColorSpectrumComponents achsen = Components();
  Stifte();
  if (form == ColorSpectrumShape::Ring) {
    const double r = std::min(w, h) / 2;
    // The shared geometries have unit size. Scaling comes before the shift to the centre, so the
    // shift is not multiplied by the radius.
    k.PushTransform(graphics::Matrix::CreateScale(r, r) * graphics::Matrix::CreateTranslation(w / 2, h / 2));
    const auto keile = Farbvorrat::Keile();
    for (std::size_t i = 0; i < keile.size(); ++i)
      k.DrawGeometry(Farbvorrat::Farbton(static_cast<double>(i)), nullptr, keile[i]);
    k.DrawGeometry(Farbvorrat::WeissRund(), nullptr, Farbvorrat::Einheitskreis());
    // The darkening lies on top of hue and white and is the only layer that depends on the colour:
    // V 0.25 darkens by 0.75. This is why Neuzeichnen compares only V for the wheel.
    k.DrawGeometry(Farbvorrat::Abdunkeln(1 - f.V), nullptr, Farbvorrat::Einheitskreis());
    k.Pop();
  } else {
    k.PushTransform(graphics::Matrix::CreateScale(w, h));
    const auto& q = Farbvorrat::Einheitsquadrat();
    switch (achsen) {
      case ColorSpectrumComponents::HueSaturation:
        k.DrawGeometry(Farbvorrat::Regenbogen(), nullptr, q);
        k.DrawGeometry(Farbvorrat::WeissSenkrecht(), nullptr, q);
        k.DrawGeometry(Farbvorrat::Abdunkeln(1 - f.V), nullptr, q);
        break;
      case ColorSpectrumComponents::HueValue:
        k.DrawGeometry(Farbvorrat::Regenbogen(), nullptr, q);
        // White at alpha 1 - S over the pure hue gives S × hue + (1 - S), and the black above it
        // scales the result by V. The order matters: white on top would turn the bottom edge grey
        // instead of black.
        k.DrawGeometry(Weiss(1 - f.S), nullptr, q);
        k.DrawGeometry(Farbvorrat::SchwarzSenkrecht(), nullptr, q);
        break;
      default:
        k.DrawGeometry(Farbvorrat::Farbton(f.H), nullptr, q);
        k.DrawGeometry(Farbvorrat::WeissWaagrecht(), nullptr, q);
        k.DrawGeometry(Farbvorrat::SchwarzSenkrecht(), nullptr, q);
        break;
    }
    // The transform ends before the border is drawn, otherwise its pen would be stretched by the
    // width and height of the field.
    k.Pop();
    if (rand_) {
      ui::CornerRadius ecken{};
      double radius = 0;
      if (SucheRessource(*this, ThemeMasse::FarbflaecheRadius, ecken) && std::isfinite(ecken.TopLeft))
        radius = std::max(ecken.TopLeft, 0.0);
      k.DrawRoundedRectangle(nullptr, rand_,
                             graphics::Rect{0.5, 0.5, std::max(w - 1, 0.0), std::max(h - 1, 0.0)}, radius,
                             radius);
    }
  }
  const graphics::Point p = Lage(form, achsen, f, w, h);
  const double m = std::max(ringbreite_, 1.0);
  // On light colours the inner ring is black and the outer one white, otherwise the reverse. White
  // (S 0, V 1) counts as light, as does a full yellow at H 60; a full blue at H 240 does not.
  const bool hell = f.V > 0.6 && (f.S < 0.5 || (f.H > 40 && f.H < 200));
  k.DrawEllipse(nullptr, hell ? schwarz_ : weiss_, p.X, p.Y, kMarke, kMarke);
  k.DrawEllipse(nullptr, hell ? weiss_ : schwarz_, p.X, p.Y, kMarke + m, kMarke + m);
  if (IsFocusVisible() && rand_) {
    PinselRef fokus;
    if (SucheRessource(*this, Klar::Farben::FokusAussen, fokus) && fokus)
      k.DrawRoundedRectangle(nullptr, std::make_shared<graphics::Pen>(fokus, 2.0),
                             graphics::Rect{-3, -3, w + 6, h + 6}, 4, 4);
  }
}

// ---- Eingaben ---------------------------------------------------------------------------------

void ColorSpectrum::Druck(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<ColorSpectrum&>(sender);
  // While one pointer is dragging, a press by another is ignored and left unhandled.
  if (e.Handled || !s.IsEnabled() || e.GeaenderteTaste != ZeigerTasten::Links || s.gefangen_)
    return;
  e.Handled = true;
  s.Focus();
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&s);
  // If the capture fails, the press still counts as handled and has requested the focus, but no
  // drag begins and the colour stays as it was.
  if (!eingabe || !eingabe->Fange(&s, e.ZeigerId))
    return;
  s.zeiger_ = e.ZeigerId;
  s.gefangen_ = true;
  const graphics::Point p = e.PositionIn(&s);
  s.Setze(p.X, p.Y);
}

void ColorSpectrum::Bewegt(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<ColorSpectrum&>(sender);
  // Only the pointer that began the drag may change the colour. Its position may lie outside the
  // field, since Setze clamps it.
  if (!s.gefangen_ || e.ZeigerId != s.zeiger_)
    return;
  e.Handled = true;
  const graphics::Point p = e.PositionIn(&s);
  s.Setze(p.X, p.Y);
}

void ColorSpectrum::Losgelassen(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<ColorSpectrum&>(sender);
  if (!s.gefangen_ || e.ZeigerId != s.zeiger_ || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  // Erst beenden: das Freigeben meldet den Fangverlust, der dann nichts mehr vorfindet.
  s.gefangen_ = false;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&s))
    eingabe->GibFrei(&s, e.ZeigerId);
}

// Ends the drag when the capture is lost for a reason other than the release. The colour reached
// so far stays.
void ColorSpectrum::FangVerloren(VelmorObject& sender, PointerEventArgs& e) {
  auto& s = static_cast<ColorSpectrum&>(sender);
  if (s.gefangen_ && e.ZeigerId == s.zeiger_)
    s.gefangen_ = false;
}

void ColorSpectrum::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& s = static_cast<ColorSpectrum&>(sender);
  if (e.Handled || !s.IsEnabled())
    return;
  // Other modifier combinations return before Handled is set, so the key remains available to
  // other handlers.
  if (e.Modifikatoren != ModifierKeys::None && e.Modifikatoren != ModifierKeys::Control)
    return;
  // Counted in degrees for the hue and in percentage points for saturation and value.
  const double schritt = e.Modifikatoren == ModifierKeys::Control ? 10 : 1;
  const ColorSpectrumShape form = s.Shape();
  const ColorSpectrumComponents achsen = s.Components();
  const bool ton = MitFarbton(form, achsen);
  Hsv h = s.HsvColor();
  // Hoch und Runter bewegen die Sättigung im Rad und im Kasten aus Farbton und Sättigung, sonst
  // die Helligkeit.
  const bool hochIstSaettigung =
      form == ColorSpectrumShape::Ring || achsen == ColorSpectrumComponents::HueSaturation;
  switch (e.Key) {
    case Key::Left:
    case Key::Right: {
      const double richtung = e.Key == Key::Right ? 1 : -1;
      // The hue stops at the ends and does not wrap round: H 355 with Control and Right gives 365,
      // clamped to 359.
      if (ton)
        h.H = std::clamp(h.H + richtung * schritt, 0.0, 359.0);
      else
        h.S = std::nearbyint(h.S * 100 + richtung * schritt) / 100;
      break;
    }
    case Key::Up:
    case Key::Down: {
      const double d = (e.Key == Key::Up ? 1 : -1) * schritt / 100;
      if (hochIstSaettigung)
        h.S = Prozent(h.S + d);
      else
        h.V = Prozent(h.V + d);
      break;
    }
    // Home and End move only along the horizontal quantity; saturation in the wheel and the
    // vertical axis of the box stay unchanged.
    case Key::Home:
      if (ton)
        h.H = 0;
      else
        h.S = 0;
      break;
    case Key::End:
      if (ton)
        h.H = 359;
      else
        h.S = 1;
      break;
    default:
      return;
  }
  // An arrow key counts as handled even when the value is already at its limit and nothing
  // changes.
  e.Handled = true;
  s.SetValue(HsvColorProperty, Geklemmt(h));
}

// The element's own peer is used both when no hook is registered and when the hook returns null.
Ref<AutomationPeer> ColorSpectrum::OnCreateAutomationPeer() {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace velmor::ui
