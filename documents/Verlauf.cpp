/*
 * Builds axial and radial gradients from checked geometry and a cleaned list of colour stops.
 * Achse and Kreis first reject coordinates that are not finite, then pass the stops through
 * NormalisiereStopps, which clamps, sorts and pads them, and only then build the constant result.
 * This order decides which error a caller sees when several arguments are bad. The device colour
 * spaces come from one shared table, and their names alone fix how many components a stop must
 * have.
 */
#include "documents/Verlauf.h"

#include "base/Fehler.h"

#include <algorithm>
#include <cmath>

namespace velmor::documents {

namespace {

// The three spaces are created on the first call and live until the program ends, so the returned
// reference stays valid. welcher must be 0, 1 or 2, because it is used directly as the index.
const std::shared_ptr<const Farbraum>& Geraet(int welcher) {
  static const std::shared_ptr<const Farbraum> raeume[3] = {
      std::make_shared<const GeraeteFarbraum>("DeviceGray"),
      std::make_shared<const GeraeteFarbraum>("DeviceRGB"),
      std::make_shared<const GeraeteFarbraum>("DeviceCMYK"),
  };
  return raeume[welcher];
}

}  // namespace

const std::shared_ptr<const Farbraum>& Farbraum::DeviceGray() {
  return Geraet(0);
}
const std::shared_ptr<const Farbraum>& Farbraum::DeviceRGB() {
  return Geraet(1);
}
const std::shared_ptr<const Farbraum>& Farbraum::DeviceCMYK() {
  return Geraet(2);
}

// The constructor takes any name, so an unknown one first fails here. Druckform calls this too and
// throws for such a name as well.
int GeraeteFarbraum::Komponenten() const {
  if (Name == "DeviceGray")
    return 1;
  if (Name == "DeviceRGB")
    return 3;
  if (Name == "DeviceCMYK")
    return 4;
  throw base::UngueltigeOperationFehler("Unbekannter Gerätefarbraum '" + Name + "'.");
}

bool GeraeteFarbraum::Gleich(const Farbraum& anderer) const {
  // The exact type is compared first; only then is the static_cast to GeraeteFarbraum valid.
  return typeid(anderer) == typeid(GeraeteFarbraum) &&
         static_cast<const GeraeteFarbraum&>(anderer).Name == Name;
}

std::string GeraeteFarbraum::Druckform() const {
  return "GeraeteFarbraum { Komponenten = " + std::to_string(Komponenten()) +
         ", IstPalette = " + graphics::Wahrheitstext(IstPalette()) + ", Name = " + Name + " }";
}

// Opacity is clamped here, but position and components are kept as given: a stop at 1.5 is
// accepted and becomes 1 only in NormalisiereStopps.
ColorStop::ColorStop(double position, std::span<const double> components, double opacity)
    : opacity_(Verlauf::Klemme(opacity)) {
  if (!std::isfinite(position))
    throw base::ArgumentFehler("Die Position eines Farbstopps muss endlich sein (weder NaN noch unendlich).",
                               "position");
  if (components.empty())
    throw base::ArgumentFehler("Ein Farbstopp braucht mindestens eine Komponente.", "components");
  position_ = position;
  components_.assign(components.begin(), components.end());
}

double Verlauf::Klemme(double wert) noexcept {
  if (!std::isfinite(wert) || wert < 0)
    return 0;
  return wert > 1 ? 1 : wert;
}

std::vector<double> Verlauf::Saeubere(std::span<const double> values) {
  std::vector<double> aus(values.size());
  std::transform(values.begin(), values.end(), aus.begin(), &Verlauf::Klemme);
  return aus;
}

void Verlauf::RequireFinite(const char* parameter, double wert) {
  if (!std::isfinite(wert))
    throw base::ArgumentFehler(
        "Die Geometrie eines Verlaufs muss endlich sein (weder NaN noch unendlich) — sonst "
        "stuende „NaN\" im Content-Stream.",
        parameter);
}

// Stops at 0.8 and 0.3 come back as four: 0, 0.3, 0.8 and 1, where the added ends repeat the
// colour and opacity of their neighbours. The caller's stops stay untouched, since the list holds
// copies.
std::vector<ColorStop> Verlauf::NormalisiereStopps(const std::shared_ptr<const Farbraum>& colorSpace,
                                                   std::span<const std::shared_ptr<const ColorStop>> stops) {
  if (!colorSpace)
    throw base::ArgumentNullFehler("colorSpace");
  if (stops.size() < 2)
    throw base::ArgumentFehler("Ein Verlauf braucht mindestens zwei Farbstopps; angegeben sind " +
                                   std::to_string(stops.size()) + ".",
                               "stops");
  const int komponenten = colorSpace->Komponenten();
  std::vector<ColorStop> liste;
  // Room for both added ends, so the inserts below never reallocate.
  liste.reserve(stops.size() + 2);
  for (const auto& stopp : stops) {
    if (!stopp)
      throw base::ArgumentNullFehler("stops");
    if (stopp->Components().size() != static_cast<std::size_t>(komponenten))
      throw base::ArgumentFehler("Der Farbraum hat " + std::to_string(komponenten) +
                                     " Komponenten, ein Farbstopp hat aber " +
                                     std::to_string(stopp->Components().size()) + ".",
                                 "stops");
    const double p = std::clamp(stopp->Position(), 0.0, 1.0);
    const auto sauber = Saeubere(stopp->Components());
    liste.emplace_back(p, sauber, stopp->Opacity());
  }
  // A stable sort keeps the given order of stops that share a position. Red then blue at 0.5 is a
  // hard edge, and swapping them would turn it round.
  std::stable_sort(liste.begin(), liste.end(),
                   [](const ColorStop& a, const ColorStop& b) { return a.Position() < b.Position(); });
  if (liste.front().Position() > 0) {
    ColorStop vorn(0, liste.front().Components(), liste.front().Opacity());
    liste.insert(liste.begin(), std::move(vorn));
  }
  // With two stops that both lie at 0.4, both ends are added, giving 0, 0.4, 0.4, 1.
  if (liste.back().Position() < 1) {
    ColorStop hinten(1, liste.back().Components(), liste.back().Opacity());
    liste.push_back(std::move(hinten));
  }
  return liste;
}

std::shared_ptr<const AchsenVerlauf> Verlauf::Achse(std::shared_ptr<const Farbraum> colorSpace,
                                                    std::span<const std::shared_ptr<const ColorStop>> stops,
                                                    bool erweiterungAnfang, bool erweiterungEnde, double x0,
                                                    double y0, double x1, double y1) {
  RequireFinite("x0", x0);
  RequireFinite("y0", y0);
  RequireFinite("x1", x1);
  RequireFinite("y1", y1);
  // The stops must be normalised in a statement of their own: the next line moves colorSpace away,
  // and a null space is caught here before that.
  auto stopps = std::make_shared<const std::vector<ColorStop>>(NormalisiereStopps(colorSpace, stops));
  return std::make_shared<const AchsenVerlauf>(std::move(colorSpace), std::move(stopps), x0, y0, x1, y1,
                                               erweiterungAnfang, erweiterungEnde);
}

std::shared_ptr<const KreisVerlauf> Verlauf::Kreis(std::shared_ptr<const Farbraum> colorSpace,
                                                   std::span<const std::shared_ptr<const ColorStop>> stops,
                                                   bool erweiterungAnfang, bool erweiterungEnde, double x0,
                                                   double y0, double r0, double x1, double y1, double r1) {
  RequireFinite("x0", x0);
  RequireFinite("y0", y0);
  RequireFinite("r0", r0);
  RequireFinite("x1", x1);
  RequireFinite("y1", y1);
  RequireFinite("r1", r1);
  // Zero is allowed. If both radii are negative, the error names r0.
  if (r0 < 0 || r1 < 0)
    throw base::ArgumentFehler("Ein Kreisradius darf nicht negativ sein.", r0 < 0 ? "r0" : "r1");
  auto stopps = std::make_shared<const std::vector<ColorStop>>(NormalisiereStopps(colorSpace, stops));
  return std::make_shared<const KreisVerlauf>(std::move(colorSpace), std::move(stopps), x0, y0, r0, x1, y1,
                                              r1, erweiterungAnfang, erweiterungEnde);
}

VELMOR_SATZART_DEF(AchsenVerlauf, Verlauf)
VELMOR_SATZART_DEF(KreisVerlauf, Verlauf)

}  // namespace velmor::documents
