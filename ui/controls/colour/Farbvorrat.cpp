/*
 * Builds the brushes and geometries that the colour controls draw with and keeps the shared ones
 * in function-local statics, created on first use. Callers get a reference or span into those
 * statics, so a change made to a returned object would show wherever it is used. The two brush
 * tables first reduce their input to a valid index and then fill only the slot asked for, without
 * a lock, which ties the calls to one thread. The checkerboard is the exception: it is assembled
 * as path text on each call and handed over as a new object.
 */
#include "ui/controls/colour/Farbvorrat.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "base/Zahltext.h"
#include "graphics/Zahltext.h"

namespace velmor::ui {

using graphics::Color;
using graphics::GradientStop;

namespace {

constexpr Color Argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Color{a, r, g, b};
}

// The span only views the list, whose storage ends with the caller's full expression.
std::shared_ptr<graphics::LinearGradientBrush> Linear(std::initializer_list<GradientStop> stops,
                                                      graphics::Point von, graphics::Point bis) {
  return std::make_shared<graphics::LinearGradientBrush>(
      std::span<const GradientStop>(stops.begin(), stops.size()), von, bis);
}

}  // namespace

const std::shared_ptr<graphics::SolidColorBrush>& Farbvorrat::Farbton(double farbton) {
  static std::array<std::shared_ptr<graphics::SolidColorBrush>, 360> vorrat;
  int index = 0;
  // NaN and the infinities have no whole degree and take slot 0, pure red.
  if (std::isfinite(farbton)) {
    const double rest = std::fmod(std::floor(farbton), 360.0);  // Vorzeichen des Dividenden
    // rest lies between -359 and 359, so adding 360 and reducing again gives 0 to 359: -0.5 floors
    // to -1 and ends at 359, while 725 gives 5, then 365, then 5.
    index = static_cast<int>(std::fmod(rest + 360.0, 360.0));
  }
  auto& pinsel = vorrat[static_cast<std::size_t>(index)];
  if (!pinsel)
    pinsel =
        std::make_shared<graphics::SolidColorBrush>(graphics::HsvColor{1, double(index), 1, 1}.ToColor());
  return pinsel;
}

const std::shared_ptr<graphics::SolidColorBrush>& Farbvorrat::Abdunkeln(double anteil) {
  static std::array<std::shared_ptr<graphics::SolidColorBrush>, 256> vorrat;
  int index = 0;
  // NaN would pass the clamp below, since both comparisons are false, and must not reach the
  // integer cast. Infinity also ends at index 0, fully transparent, not at 255.
  if (std::isfinite(anteil)) {
    anteil = anteil < 0 ? 0 : (anteil > 1 ? 1 : anteil);
    index = static_cast<int>(std::nearbyint(anteil * 255));  // halb zur geraden Zahl
  }
  auto& pinsel = vorrat[static_cast<std::size_t>(index)];
  if (!pinsel)
    pinsel = std::make_shared<graphics::SolidColorBrush>(Argb(static_cast<std::uint8_t>(index), 0, 0, 0));
  return pinsel;
}

std::shared_ptr<graphics::PathGeometry> Farbvorrat::Schachbrett(double x, double y, double breite,
                                                                double hoehe, double zelle) {
  // Written as a negation so that a NaN cell size is turned away too.
  if (!(zelle >= 1) || !std::isfinite(breite) || !std::isfinite(hoehe))
    return graphics::PathGeometry::Rectangle(0, 0, 0, 0);
  // Rounding up lets the last cells reach past the rectangle: width 10 with cells of 4 gives 3
  // columns, 12 wide.
  const double spaltenRoh = std::ceil(breite / zelle), zeilenRoh = std::ceil(hoehe / zelle);
  // The limit is checked as a double because casting an oversized double to int is undefined.
  // Cells beyond 2000 columns or 500 rows are left out.
  const int spalten = spaltenRoh > 2000 ? 2000 : static_cast<int>(spaltenRoh > 0 ? spaltenRoh : 0);
  const int zeilen = zeilenRoh > 500 ? 500 : static_cast<int>(zeilenRoh > 0 ? zeilenRoh : 0);
  std::string text;
  const std::string z = graphics::Zahltext(zelle);
  for (int r = 0; r < zeilen; ++r)
    for (int c = r % 2; c < spalten; c += 2)
      text += "M" + graphics::Zahltext(x + c * zelle) + "," + graphics::Zahltext(y + r * zelle) + " h" + z +
              " v" + z + " h-" + z + " Z ";
  if (text.empty())
    return graphics::PathGeometry::Rectangle(0, 0, 0, 0);
  return graphics::PathGeometry::Parse(text);
}

std::string Farbvorrat::Kurzzahl(double wert) {
  return base::KurzeZahl(wert, 6);
}

std::span<const std::shared_ptr<graphics::PathGeometry>> Farbvorrat::Keile() {
  static const auto keile = [] {
    std::array<std::shared_ptr<graphics::PathGeometry>, 360> k;
    for (int i = 0; i < 360; ++i) {
      // Each wedge spans 1.6 degrees, from i - 0.3 to i + 1.3, so it overlaps the next by 0.6 and
      // no gap shows between them. The sine is negated below because y grows downwards while the
      // hue runs anticlockwise.
      const double a = (i - 0.3) * std::numbers::pi / 180, b = (i + 1.3) * std::numbers::pi / 180;
      k[static_cast<std::size_t>(i)] =
          graphics::PathGeometry::Parse("M0,0 L" + Kurzzahl(std::cos(a)) + "," + Kurzzahl(-std::sin(a)) +
                                        " L" + Kurzzahl(std::cos(b)) + "," + Kurzzahl(-std::sin(b)) + " Z");
    }
    return k;
  }();
  return keile;
}

const std::shared_ptr<graphics::PathGeometry>& Farbvorrat::Einheitsquadrat() {
  static const auto g = graphics::PathGeometry::Rectangle(0, 0, 1, 1);
  return g;
}

const std::shared_ptr<graphics::PathGeometry>& Farbvorrat::Einheitskreis() {
  static const auto g = graphics::PathGeometry::Ellipse(0, 0, 1, 1);
  return g;
}

const std::shared_ptr<graphics::LinearGradientBrush>& Farbvorrat::WeissWaagrecht() {
  // Both stops stay white and only alpha falls, so no other colour mixes in along the way.
  static const auto p = Linear({{0, Argb(255, 255, 255, 255)}, {1, Argb(0, 255, 255, 255)}}, {0, 0}, {1, 0});
  return p;
}

const std::shared_ptr<graphics::LinearGradientBrush>& Farbvorrat::WeissSenkrecht() {
  static const auto p = Linear({{0, Argb(0, 255, 255, 255)}, {1, Argb(255, 255, 255, 255)}}, {0, 0}, {0, 1});
  return p;
}

const std::shared_ptr<graphics::LinearGradientBrush>& Farbvorrat::SchwarzSenkrecht() {
  static const auto p = Linear({{0, Argb(0, 0, 0, 0)}, {1, Argb(255, 0, 0, 0)}}, {0, 0}, {0, 1});
  return p;
}

const std::shared_ptr<graphics::LinearGradientBrush>& Farbvorrat::Regenbogen() {
  // Offsets are hue / 360, green for instance at 120 / 360 = 1/3. Red stands at both ends because
  // the hue circle closes there.
  static const auto p = Linear({{0, Argb(255, 255, 0, 0)},
                                {1.0 / 6, Argb(255, 255, 255, 0)},
                                {1.0 / 3, Argb(255, 0, 255, 0)},
                                {0.5, Argb(255, 0, 255, 255)},
                                {2.0 / 3, Argb(255, 0, 0, 255)},
                                {5.0 / 6, Argb(255, 255, 0, 255)},
                                {1, Argb(255, 255, 0, 0)}},
                               {0, 0}, {1, 0});
  return p;
}

const std::shared_ptr<graphics::RadialGradientBrush>& Farbvorrat::WeissRund() {
  static const auto p = [] {
    const GradientStop stops[] = {{0, Argb(255, 255, 255, 255)}, {1, Argb(0, 255, 255, 255)}};
    return std::make_shared<graphics::RadialGradientBrush>(stops, graphics::Point{0, 0}, 1.0, 1.0);
  }();
  return p;
}

}  // namespace velmor::ui
