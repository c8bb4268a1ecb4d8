/*
 * Draws a single path as an icon, scaled evenly and centred in its area. Layout asks Kante for the
 * wanted square, while OnRender scales by Entwurfsgroesse, the side of the square in which the
 * path was designed. The colour is looked up again in Fuellung at each drawing, so a change of the
 * enabled state needs only a redraw. Mirroring is decided separately in BleibtUngespiegelt, from
 * the property or from the path itself.
 */
#include "ui/controls/basic/PathIcon.h"

#include <algorithm>
#include <cmath>

#include "graphics/DrawingContext.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

const Typ& PathIcon::KlassenTyp() {
  static const Typ typ("PathIcon", &FrameworkElement::KlassenTyp(), &PathIcon::Einrichten);
  return typ;
}

void PathIcon::Einrichten() {
  TextElement::Bereite();
  DataProperty = VelmorProperty<>::Register<PathIcon, GeometrieRef>(
      "Data", PropertyMetadata<GeometrieRef>{
                  .Changed = [](VelmorObject& o, const GeometrieRef&, const GeometrieRef&) {
                    static_cast<PathIcon&>(o).Gewechselt();
                  }});
  MirrorInRightToLeftProperty = VelmorProperty<>::Register<PathIcon, std::optional<bool>>(
      "MirrorInRightToLeft",
      PropertyMetadata<std::optional<bool>>{
          .Changed = [](VelmorObject& o, const std::optional<bool>&, const std::optional<bool>&) {
            static_cast<PathIcon&>(o).Gewechselt();
          }});
  EntwurfsgroesseProperty = VelmorProperty<>::Register<PathIcon, double>(
      "Entwurfsgroesse",
      PropertyMetadata<double>{.DefaultValue = kEntwurfsgroesse,
                               .Changed =
                                   [](VelmorObject& o, const double&, const double&) {
                                     auto& icon = static_cast<PathIcon&>(o);
                                     // The design size can change the requested size through Kante
                                     // and always changes the scale in OnRender, so both layout
                                     // and drawing are invalidated. Validate demands a finite
                                     // value above 0 because OnRender divides by it.
                                     icon.InvalidateMeasure();
                                     icon.InvalidateVisual();
                                   },
                               .Validate = [](const double& w) { return std::isfinite(w) && w > 0; }});
}

PathIcon::PathIcon() = default;

void PathIcon::NachDemBau() {
  FrameworkElement::NachDemBau();
  freiAbo_ = Abonniere(IsEnabledProperty, [](VelmorObject& o, const bool&, const bool&) {
    static_cast<PathIcon&>(o).InvalidateVisual();
  });
}

void PathIcon::Gewechselt() {
  // Mit dem Pfad kann sich auch die Spiegelung ändern: der ganze Bereich wird neu gezeichnet.
  InvalidateVisual();
  MeldeTeilbaum();
}

namespace {

// A missing key and an entry that cannot be converted to T both count as not found, so a wrong
// theme entry leads to the fallback instead of an exception during layout or drawing.
template <class T>
bool SucheRessource(const FrameworkElement& element, const RessourcenSchluessel<T>* schluessel, T& wert) {
  if (!schluessel)
    return false;
  try {
    return element.TryFindResource(schluessel, wert);
  } catch (const UmwandlungsFehler&) {
    return false;
  }
}

}  // namespace

// The order is the foreground from TextElement, then the theme colour for the enabled or disabled
// state, then the effective text colour. A theme entry holding null counts as absent.
PinselRef PathIcon::Fuellung() const {
  if (PinselRef vorne = TextElement::GetForeground(*this))
    return vorne;
  PinselRef thema;
  if (SucheRessource(*this, IsEnabled() ? &ThemeFarben::Icon : &ThemeFarben::IconAus, thema) && thema)
    return thema;
  return TextElement::WirksamerVordergrund(this);
}

// A locally set design size decides first, then the theme size, capped at 1000, then 16. A theme
// size of 24 with the default design size therefore asks for 24 and draws at scale 1.5.
double PathIcon::Kante() const {
  double lokal = 0;
  if (TryReadLocalValue(EntwurfsgroesseProperty, lokal))
    return lokal;
  double thema = kEntwurfsgroesse;
  if (SucheRessource(*this, &ThemeMasse::IconGroesse, thema) && std::isfinite(thema) && thema > 0)
    return std::min(thema, kMaxGroesse);
  return kEntwurfsgroesse;
}

// The offered space is ignored; the icon asks for its square, and OnRender fits it to whatever it
// gets.
graphics::Size PathIcon::MeasureOverride(double, double) {
  const double kante = Kante();
  return graphics::Size{kante, kante};
}

graphics::Size PathIcon::ArrangeOverride(double breite, double hoehe) {
  return graphics::Size{breite, hoehe};
}

// The property says whether to mirror and this method says whether not to, hence the negation.
// Unset is different from false: then the path decides, and only directional symbols are mirrored.
bool PathIcon::BleibtUngespiegelt() const {
  const std::optional<bool> spiegeln = MirrorInRightToLeft();
  if (spiegeln)
    return !*spiegeln;
  return !Symbole::HatRichtung(Data().get());
}

void PathIcon::OnRender(graphics::DrawingContext& kontext) {
  const GeometrieRef daten = Data();
  if (!daten)
    return;
  const graphics::Rect lage = Lage();
  const double e = Entwurfsgroesse();
  // The shorter side decides. An area of 40 × 24 with design size 16 gives scale 1.5, a drawing of
  // 24 × 24, and offsets of 8 and 0.
  const double s = std::min(lage.Width, lage.Height) / e;
  // Written as a negation so that NaN is caught as well as zero.
  if (!(s > 0))
    return;
  // The offsets are measured in the area's own units, so the shift must act after the scaling;
  // otherwise it would be scaled too.
  const graphics::Matrix m =
      graphics::Matrix::CreateScale(s, s) *
      graphics::Matrix::CreateTranslation((lage.Width - e * s) / 2, (lage.Height - e * s) / 2);
  kontext.PushTransform(m);
  kontext.DrawGeometry(Fuellung(), nullptr, daten);
  kontext.Pop();
}

}  // namespace velmor::ui
