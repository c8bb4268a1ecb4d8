/*
 * Shows a person or group as a round picture, as initials on a disc or as a group silhouette, with
 * an optional badge in the upper right corner. Property changes all lead to Aktualisiere, which
 * works out both texts and asks for new layout and drawing. The two texts are child elements:
 * MeasureOverride sets their font sizes, ArrangeOverride centres them, and OnRender paints the
 * shapes and hands them their colours. Layout and drawing share the same square, whose side is the
 * shorter edge, and the same badge rectangle from Abzeichen.
 */
#include "ui/controls/basic/PersonPicture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "graphics/DrawingContext.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

const Typ& PersonPicture::KlassenTyp() {
  static const Typ typ("PersonPicture", &FrameworkElement::KlassenTyp(), &PersonPicture::Einrichten);
  return typ;
}

namespace {

// One callback fits all property types, because Aktualisiere reads the current values itself and
// needs neither the old nor the new one.
template <class T>
void Aufgefrischt(VelmorObject& o, const T&, const T&) {
  static_cast<PersonPicture&>(o).Aktualisiere();
}

PropertyMetadata<std::string> Textmetadaten() {
  return PropertyMetadata<std::string>{.Changed = &Aufgefrischt<std::string>};
}

}  // namespace

void PersonPicture::Einrichten() {
  TextElement::Bereite();
  DisplayNameProperty =
      VelmorProperty<>::Register<PersonPicture, std::string>("DisplayName", Textmetadaten());
  InitialsProperty = VelmorProperty<>::Register<PersonPicture, std::string>("Initials", Textmetadaten());
  BadgeTextProperty = VelmorProperty<>::Register<PersonPicture, std::string>("BadgeText", Textmetadaten());
  // Negative numbers are refused; 0 is allowed and means that no number is shown.
  BadgeNumberProperty = VelmorProperty<>::Register<PersonPicture, std::int32_t>(
      "BadgeNumber",
      PropertyMetadata<std::int32_t>{.Changed = &Aufgefrischt<std::int32_t>,
                                     .Validate = [](const std::int32_t& w) { return w >= 0; }});
  ProfilePictureProperty = VelmorProperty<>::Register<PersonPicture, BildRef>(
      "ProfilePicture", PropertyMetadata<BildRef>{.Changed = &Aufgefrischt<BildRef>});
  IsGroupProperty = VelmorProperty<>::Register<PersonPicture, bool>(
      "IsGroup", PropertyMetadata<bool>{.Changed = &Aufgefrischt<bool>});
}

PersonPicture::PersonPicture() : initialenText_(Neu<TextBlock>()), abzeichenText_(Neu<TextBlock>()) {
  AutomationDaten().SetRolle(AutomationRolle::Bild);
  // The texts lie on top of the picture, so they are taken out of hit testing to leave pointer
  // input to the picture itself.
  initialenText_->SetValue(IsHitTestVisibleProperty, false);
  abzeichenText_->SetValue(IsHitTestVisibleProperty, false);
  TextElement::SetFontWeight(*initialenText_, kInitialenGewicht);
}

// The children are attached after construction, and the first refresh gives them their texts even
// if no property is ever set.
void PersonPicture::NachDemBau() {
  FrameworkElement::NachDemBau();
  AddVisualChild(initialenText_);
  AddVisualChild(abzeichenText_);
  Aktualisiere();
}

void PersonPicture::Aktualisiere() {
  PruefeZugriff();
  AutomationDaten().SetName(DisplayName());
  std::string initialen;
  // A picture or a group suppresses the initials. Otherwise explicit Initials win, and only empty
  // ones are derived from DisplayName.
  if (!ProfilePicture() && !IsGroup()) {
    initialen = Initials();
    if (initialen.empty())
      initialen = InitialenAus(DisplayName());
  }
  initialenText_->SetText(initialen);
  std::string abzeichen = BadgeText();
  // Text beats number. Without text, 0 gives no badge, 1 to 99 give the number, and from 100 on it
  // reads "99+".
  if (abzeichen.empty()) {
    const std::int32_t zahl = BadgeNumber();
    if (zahl >= 100)
      abzeichen = "99+";
    else if (zahl >= 1)
      abzeichen = std::to_string(zahl);
  }
  abzeichenText_->SetText(abzeichen);
  InvalidateMeasure();
  InvalidateVisual();
}

// Takes the first and the last usable part and ignores those between: "ab cd ef" gives "AE", a
// single part gives one character, and an empty name gives an empty text.
std::string PersonPicture::InitialenAus(std::string_view name) {
  // Der erste Codepunkt jedes Teils, der mit einem Buchstaben oder einer Ziffer beginnt.
  char32_t erster = 0, letzter = 0;
  bool imTeil = false;
  for (std::size_t pos = 0; pos < name.size();) {
    // The read itself advances pos, which is why the loop has no step of its own.
    const char32_t cp = base::LiesCodepunkt(name, pos);
    if (base::IstLeerraum(cp)) {
      imTeil = false;
      continue;
    }
    if (imTeil)
      continue;
    // Set before the character is tested, so a part starting with another sign is skipped whole:
    // in "ab (cd) ef" the c is never considered, and the result is "AE".
    imTeil = true;
    if (!base::IstBuchstabe(cp) && !base::IstZiffer(cp))
      continue;
    if (!erster)
      erster = cp;
    else
      letzter = cp;
  }
  std::string ergebnis;
  if (erster)
    base::HaengeUtf8An(ergebnis, base::GrossEinfach(erster));
  if (letzter)
    base::HaengeUtf8An(ergebnis, base::GrossEinfach(letzter));
  return ergebnis;
}

// An unlimited or oversized width becomes the maximum, and an unlimited height sets no bound. A
// negative size ends at 0, so the result is always finite and usable for font sizes.
double PersonPicture::Durchmesser(double breite, double hoehe) noexcept {
  double d = !std::isfinite(breite) || breite > kMaxDurchmesser ? kMaxDurchmesser : breite;
  if (std::isfinite(hoehe))
    d = std::min(d, hoehe);
  return d > 0 ? d : 0;
}

// 0.68 and 0.32 add up to 1, so the badge touches the top and right edges of the square. For e =
// 100 it is 32 wide and starts at x = 68.
graphics::Rect PersonPicture::Abzeichen(double e) noexcept {
  const double s = e * 0.32;
  return {e * 0.68, 0, s, s};
}

// Writes a coordinate for path text with at most three decimals, always with a point, whatever the
// locale. It rounds on the digits: 1.9996 gives 2, and -0.0004 gives 0 without a sign.
std::string PersonPicture::Koordinatentext(double wert) {
  if (!std::isfinite(wert))
    throw base::ArgumentFehler("Die Koordinate „" + std::to_string(wert) + "“ ist nicht endlich.", "wert");
  // Dreissig Stellen zeigen die vierte Nachkommastelle genau: ab 5 wird von null weg gerundet.
  char puffer[400];
  // The largest double needs 309 digits, the point and 30 decimals, 340 characters in all, which
  // fit into the buffer. The sign is left out here and added at the end.
  const auto [ende, fehler] =
      std::to_chars(puffer, puffer + sizeof puffer, std::fabs(wert), std::chars_format::fixed, 30);
  if (fehler != std::errc())
    throw base::ArgumentFehler("Die Koordinate ist zu gross.", "wert");
  const std::string_view voll(puffer, static_cast<std::size_t>(ende - puffer));
  const std::size_t punkt = voll.find('.');
  // The point is dropped so that a carry can run from the decimals into the whole part. The last
  // three digits remain the decimals.
  std::string ziffern = std::string(voll.substr(0, punkt)) + std::string(voll.substr(punkt + 1, 3));
  if (voll[punkt + 4] >= '5') {
    std::size_t i = ziffern.size();
    // Trailing nines turn to 0 and the digit before them goes up by one. If all are nines, a 1 is
    // put in front: 999.9996 goes from "999999" to "1000000" and ends as "1000".
    while (i > 0 && ziffern[i - 1] == '9')
      ziffern[--i] = '0';
    if (i == 0)
      ziffern.insert(ziffern.begin(), '1');
    else
      ++ziffern[i - 1];
  }
  std::string ganz = ziffern.substr(0, ziffern.size() - 3), nach = ziffern.substr(ziffern.size() - 3);
  while (!nach.empty() && nach.back() == '0')
    nach.pop_back();
  std::string text = nach.empty() ? ganz : ganz + "." + nach;
  // The sign is checked after rounding, so a tiny negative value does not become "-0".
  if (wert < 0 && text != "0")
    text.insert(text.begin(), '-');
  return text;
}

// Builds the circle from four cubic curves, starting at the left and running over top, right and
// bottom back to the left. The control points lie k from each end point along the tangent, so the
// quarters join without a corner.
std::string PersonPicture::Kreistext(double cx, double cy, double r) {
  const double k = r * kGriff;
  const auto p = [](double x, double y) { return Koordinatentext(x) + "," + Koordinatentext(y); };
  return "M " + p(cx - r, cy) + " C " + p(cx - r, cy - k) + " " + p(cx - k, cy - r) + " " + p(cx, cy - r) +
         " C " + p(cx + k, cy - r) + " " + p(cx + r, cy - k) + " " + p(cx + r, cy) + " C " +
         p(cx + r, cy + k) + " " + p(cx + k, cy + r) + " " + p(cx, cy + r) + " C " + p(cx - k, cy + r) + " " +
         p(cx - r, cy + k) + " " + p(cx - r, cy) + " Z";
}

GeometrieRef PersonPicture::Kreis(double cx, double cy, double r) {
  return graphics::PathGeometry::Parse(Kreistext(cx, cy, r));
}

void PersonPicture::Gruppe(graphics::DrawingContext& kontext, const PinselRef& pinsel, double e) {
  // The figures are laid out on a grid of 16 units. For e = 32 a unit is 2, so the larger head is
  // centred at (12, 13) with radius 4. The smaller figure stands to its right.
  const double u = e / 16;
  kontext.DrawEllipse(pinsel, nullptr, 6 * u, 6.5 * u, 2 * u, 2 * u);
  kontext.DrawRoundedRectangle(pinsel, nullptr, {3 * u, 9.2 * u, 6 * u, 3.3 * u}, 1.6 * u, 1.6 * u);
  kontext.DrawEllipse(pinsel, nullptr, 10.8 * u, 7 * u, 1.7 * u, 1.7 * u);
  kontext.DrawRoundedRectangle(pinsel, nullptr, {9.6 * u, 9.6 * u, 4.4 * u, 2.9 * u}, 1.4 * u, 1.4 * u);
}

graphics::Size PersonPicture::MeasureOverride(double breite, double hoehe) {
  const double d = Durchmesser(breite, hoehe);
  // The font sizes must be set before measuring, since the text sizes depend on them. A diameter
  // of 50 gives 20 and 7; the floor of 1 keeps them positive when the diameter is 0.
  TextElement::SetFontSize(*initialenText_, std::max(d * 0.4, 1.0));
  TextElement::SetFontSize(*abzeichenText_, std::max(d * 0.14, 1.0));
  constexpr double unendlich = std::numeric_limits<double>::infinity();
  // Measuring without limits yields the natural text size, which Mittig needs for centring.
  initialenText_->Measure(unendlich, unendlich);
  abzeichenText_->Measure(unendlich, unendlich);
  return {d, d};
}

namespace {

// Relies on the size from the preceding measure pass. Text larger than the field gets a negative
// offset and sticks out equally on both sides.
void Mittig(UIElement& kind, const graphics::Rect& feld) {
  const graphics::Size s = kind.Bedarf();
  kind.Arrange(feld.X + (feld.Width - s.Width) / 2, feld.Y + (feld.Height - s.Height) / 2, s.Width, s.Height);
}

}  // namespace

graphics::Size PersonPicture::ArrangeOverride(double breite, double hoehe) {
  // The square starts at the upper left corner, also in an area that is not square. OnRender draws
  // from the same origin, so both must change together.
  const double e = std::min(breite, hoehe);
  Mittig(*initialenText_, {0, 0, e, e});
  Mittig(*abzeichenText_, Abzeichen(e));
  return {breite, hoehe};
}

const GeometrieRef& PersonPicture::Beschnitt(double e) {
  // The clip path is kept until the size changes, because building it means formatting and parsing
  // text.
  if (!beschnitt_ || beschnittGroesse_ != e) {
    beschnitt_ = Kreis(e / 2, e / 2, e / 2);
    beschnittGroesse_ = e;
  }
  return beschnitt_;
}

void PersonPicture::OnRender(graphics::DrawingContext& kontext) {
  const graphics::Rect lage = Lage();
  const double e = std::min(lage.Width, lage.Height);
  // The negated test also stops NaN; an infinite side is refused because Koordinatentext would
  // throw on it.
  if (!(e > 0) || !std::isfinite(e))
    return;
  const double r = e / 2;
  if (const BildRef bild = ProfilePicture()) {
    kontext.PushClip(Beschnitt(e));
    // Bilder sind unveränderlich; die Zeichenbefehle nehmen sie nur ohne const entgegen.
    kontext.DrawImage(std::const_pointer_cast<graphics::BitmapSource>(bild), {0, 0, e, e},
                      graphics::BitmapScalingMode::Unspecified);
    // The clip must end before the badge is drawn, because the badge reaches into the corner of
    // the square, outside the circle.
    kontext.Pop();
  } else {
    static const PinselRef grau =
        std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0xFF, 0xC8, 0xC8, 0xC8));
    PinselRef flaeche = SuchePinsel(*this, Klar::Farben::FlaecheGedrueckt);
    // Without a theme brush the disc is painted grey, so it stays visible. The group silhouette
    // has no such fallback and is left out if its brush is missing.
    kontext.DrawEllipse(flaeche ? flaeche : grau, nullptr, r, r, r, r);
    if (IsGroup())
      if (const PinselRef gruppe = SuchePinsel(*this, Klar::Farben::TextSekundaer))
        Gruppe(kontext, gruppe, e);
  }
  // The badge is painted over a picture as well as over the disc, in the same rectangle in which
  // ArrangeOverride centres its text.
  if (!ShownBadge().empty()) {
    const graphics::Rect a = Abzeichen(e);
    const double s = a.Width;
    kontext.DrawEllipse(SuchePinsel(*this, Klar::Farben::Akzent), nullptr, a.X + s / 2, a.Y + s / 2, s / 2,
                        s / 2);
  }
  // The texts draw themselves as children, so the theme brushes are looked up and passed on to
  // them at each drawing.
  TextElement::SetForeground(*initialenText_, SuchePinsel(*this, Klar::Farben::TextPrimaer));
  TextElement::SetForeground(*abzeichenText_, SuchePinsel(*this, Klar::Farben::TextAufAkzent));
}

}  // namespace velmor::ui
