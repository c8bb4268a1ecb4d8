/*
 * Turns the root element's size attributes into a drawing size in points and a matrix from user
 * units to output space, where y points up. The functions keep no state: the parsed viewBox goes
 * into NaturalSize, and its size, the viewBox and the raw preserveAspectRatio text then go into
 * Create. Create parses that text itself and also returns the visible area in user units. Unusable
 * input ends in a FormatFehler.
 */
#include "documents/SvgViewport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "documents/CssText.h"
#include "documents/SvgLength.h"
#include "documents/SvgNumberScanner.h"

namespace velmor::documents {

// Blank text counts as no viewBox. A zero or negative width or height still passes here and is
// rejected by Create.
std::optional<SvgViewport::ViewBox> SvgViewport::ParseViewBox(std::string_view text) {
  if (csstext::Trimme(text).empty())
    return std::nullopt;
  const auto fehler = [&](const char* ende) {
    return base::FormatFehler("SVG: 'viewBox=\"" + std::string(text) + "\"" + ende);
  };
  SvgNumberScanner s(text);
  ViewBox box;
  for (double& w : box)
    if (!s.TryReadNumber(w))
      throw fehler("' braucht vier Zahlen.");
  s.SkipSeparators();
  if (!s.AmEnde())
    throw fehler("' hat mehr als vier Zahlen.");
  return box;
}

SvgViewport::Seitenverhaeltnis SvgViewport::ParsePreserveAspectRatio(std::string_view text) {
  std::vector<std::string_view> teile;
  // The bound is <= so that empty text still gets one pass; after the last piece anfang is
  // text.size() + 1, which ends the loop.
  for (std::size_t anfang = 0; anfang <= text.size();) {
    const std::size_t ende = std::min(text.find(' ', anfang), text.size());
    if (const auto teil = csstext::Trimme(text.substr(anfang, ende - anfang)); !teil.empty())
      teile.push_back(teil);
    anfang = ende + 1;
  }
  std::size_t i = 0;
  if (!teile.empty() && teile[0] == "defer")
    i = 1;
  if (i >= teile.size())
    return {};
  static constexpr std::string_view kNamen[] = {"none",     "xMinYMin", "xMidYMin", "xMaxYMin", "xMinYMid",
                                                "xMidYMid", "xMaxYMid", "xMinYMax", "xMidYMax", "xMaxYMax"};
  const auto it = std::find(std::begin(kNamen), std::end(kNamen), teile[i]);
  if (it == std::end(kNamen))
    throw base::FormatFehler("SVG: '" + std::string(teile[i]) +
                             "' ist keine gueltige Ausrichtung in 'preserveAspectRatio'.");
  // The index in kNamen is cast straight to Alignment, so both must keep the same order:
  // "xMidYMid" is entry 5 and XMidYMid is 5. A second word other than "slice" leaves Slice false.
  return {Alignment(it - std::begin(kNamen)), i + 1 < teile.size() && teile[i + 1] == "slice"};
}

double SvgViewport::AlignOffset(Alignment a, bool waagrecht, double frei) noexcept {
  if (a == Alignment::None)
    return 0;
  const int n = int(a) - 1;  // 0..8: x = n % 3, y = n / 3
  // Example: XMaxYMin is 3, so n = 2; 2 % 3 = 2 gives all the free space in x, 2 / 3 = 0 gives
  // none in y.
  const int teil = waagrecht ? n % 3 : n / 3;
  return teil == 0 ? 0 : teil == 1 ? frei * 0.5 : frei;
}

SvgViewport::Groesse SvgViewport::NaturalSize(const SvgElement& wurzel,
                                              const std::optional<ViewBox>& viewBox) {
  const auto zaehlt = [&](const char* name) -> std::optional<std::string_view> {
    // A percentage has nothing to refer to here, so "100%" is treated like a missing attribute and
    // the viewBox decides.
    const auto w = wurzel.Attribute(name);
    if (!w || csstext::Trimme(*w).empty() || csstext::Trimme(*w).ends_with('%'))
      return std::nullopt;
    return w;
  };
  const auto breite = zaehlt("width"), hoehe = zaehlt("height");
  Groesse g;
  if (breite && hoehe) {
    g = {SvgLength::ParseUserUnits(*breite, 0), SvgLength::ParseUserUnits(*hoehe, 0)};
  } else {
    if (!viewBox)
      throw base::FormatFehler(
          "SVG: die Datei nennt weder 'width'/'height' noch eine 'viewBox' — ihre Groesse steht damit nicht "
          "fest. "
          "Eine angenommene Groesse waere eine stille Falschaussage ueber das Bild.");
    // One given side sets the other by the ratio: viewBox "0 0 200 100" with width 400 gives r =
    // 0.5 and height 200. A box width of 0 makes r infinite or NaN, which the check below rejects.
    const double r = (*viewBox)[3] / (*viewBox)[2];
    if (breite) {
      g.Breite = SvgLength::ParseUserUnits(*breite, 0);
      g.Hoehe = g.Breite * r;
    } else if (hoehe) {
      g.Hoehe = SvgLength::ParseUserUnits(*hoehe, 0);
      g.Breite = r == 0 ? 0 : g.Hoehe / r;
    } else {
      g = {(*viewBox)[2], (*viewBox)[3]};
    }
  }
  // Written as a negated condition so that NaN fails it too.
  if (!(g.Breite > 0 && g.Hoehe > 0 && std::isfinite(g.Breite) && std::isfinite(g.Hoehe)))
    throw base::FormatFehler("SVG: die Groesse der Datei ist nicht positiv.");
  return {g.Breite * 72 / 96, g.Hoehe * 72 / 96};
}

SvgViewport::Abbildung SvgViewport::Create(const std::optional<ViewBox>& viewBox, std::string_view par,
                                           double breite, double hoehe) {
  Abbildung a;
  if (!viewBox) {
    a.Matrix = {0.75, 0, 0, -0.75, 0, hoehe};
    a.MaxX = breite / 0.75;
    a.MaxY = hoehe / 0.75;
    return a;
  }
  const auto [x, y, w, h] = *viewBox;
  if (!(w > 0 && h > 0))
    throw base::FormatFehler("SVG: die 'viewBox' hat keine positive Breite/Hoehe.");
  const auto verhaeltnis = ParsePreserveAspectRatio(par);
  double sx = breite / w, sy = hoehe / h;
  if (verhaeltnis.Ausrichtung != Alignment::None)
    sx = sy = verhaeltnis.Slice ? std::max(sx, sy) : std::min(sx, sy);
  const double ox = AlignOffset(verhaeltnis.Ausrichtung, true, breite - w * sx);
  const double oy = AlignOffset(verhaeltnis.Ausrichtung, false, hoehe - h * sy);
  // Example: viewBox "0 0 100 100" in 300 x 150 points with xMidYMid gives scale 1.5, ox = 75 and
  // oy = 0. User point (0, 0) lands at (75, 150), the top, and (100, 100) at (225, 0).
  a.Matrix = {sx, 0, 0, -sy, ox - x * sx, hoehe - oy + y * sy};
  SvgMatrix inverse;
  if (!a.Matrix.IsFinite() || !SvgMatrix::TryInvert(a.Matrix, inverse))
    throw base::FormatFehler("SVG: aus 'width'/'height'/'viewBox' ergibt sich keine brauchbare Abbildung.");
  // The visible area comes from the output corners, not the viewBox: in that example x runs from
  // -50 to 150. The y flip swaps the corners, hence min and max.
  const auto [x0, y0] = SvgMatrix::Apply(inverse, 0, 0);
  const auto [x1, y1] = SvgMatrix::Apply(inverse, breite, hoehe);
  a.MinX = std::min(x0, x1), a.MaxX = std::max(x0, x1);
  a.MinY = std::min(y0, y1), a.MaxY = std::max(y0, y1);
  return a;
}

}  // namespace velmor::documents
