/*
 * Computes an element's style by copying the parent's and writing declarations over it. Inherit
 * fixes the order: it calls Apply for one source after another, and a later call overwrites the
 * field set by an earlier one. Apply maps a property name to its field and leaves the values to
 * the parsers for paints, lengths, opacities and dashes.
 */
#include "documents/SvgStyle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "documents/CssParser.h"
#include "documents/CssText.h"
#include "documents/SvgElement.h"
#include "documents/SvgLength.h"
#include "documents/SvgNumberScanner.h"

namespace velmor::documents {

namespace {

// Infinite values land on 0 or 1, while NaN is passed on unchanged.
double Klemme01(double v) noexcept {
  return std::isnan(v) ? v : std::clamp(v, 0.0, 1.0);
}

// A number must fill the whole text: "600" is bold, "500" and "600px" are not. A number too large
// for int also fails to convert and counts as not bold.
bool FettGewicht(std::string_view v) {
  if (base::GleichOhneAsciiFall(v, "bold") || base::GleichOhneAsciiFall(v, "bolder"))
    return true;
  int zahl = 0;
  const auto [ende, fehler] = std::from_chars(v.data(), v.data() + v.size(), zahl);
  return fehler == std::errc() && ende == v.data() + v.size() && zahl >= 600;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference may be held.
const SvgStyle& SvgStyle::Default() {
  static const SvgStyle vorgabe;
  return vorgabe;
}

// Works from the back: "red ! IMPORTANT" loses the word, then the space, and must now end in an
// exclamation mark. The bare word is too short to match.
bool SvgStyle::EndsWithImportant(std::string_view value) noexcept {
  value = csstext::Trimme(value);
  constexpr std::string_view wort = "important";
  if (value.size() < wort.size() + 1 || !csstext::BeginntMitOhneFall(value, value.size() - wort.size(), wort))
    return false;
  value.remove_suffix(wort.size());
  value = csstext::Trimme(value);
  return !value.empty() && value.back() == '!';
}

double SvgStyle::ParseOpacity(std::string_view text) {
  const std::string_view t = csstext::Trimme(text);
  // A percentage is read against 1, so it lands on the same scale as a plain number before
  // clamping.
  const double bezug = !t.empty() && t.back() == '%' ? 1 : 0;
  return Klemme01(SvgLength::ParseUserUnits(t, bezug));
}

// An empty result means a solid line. It is also the answer to unusable input: one negative value,
// unreadable remaining text or nothing but zeros discards the whole list.
std::vector<double> SvgStyle::ParseDashArray(std::string_view text) {
  const std::string_view t = csstext::Trimme(text);
  if (t.empty() || base::GleichOhneAsciiFall(t, "none"))
    return {};
  SvgNumberScanner scanner(t);
  std::vector<double> werte;
  bool alleNull = true;
  scanner.SkipSeparators();
  double wert = 0;
  while (scanner.TryReadNumber(wert)) {
    if (wert < 0)
      return {};
    alleNull = alleNull && wert == 0;
    werte.push_back(wert);
    scanner.SkipSeparators();
    // The sign is skipped and the bare number kept; left standing, it would fail the end check
    // below and discard the list.
    if (!scanner.AmEnde() && scanner.Text[scanner.Position] == '%') {
      ++scanner.Position;
      scanner.SkipSeparators();
    }
  }
  scanner.SkipSeparators();
  if (!scanner.AmEnde() || werte.empty() || alleNull)
    return {};
  // Dashes and gaps alternate, so an odd list is repeated once to give complete pairs: 5 3 2
  // becomes 5 3 2 5 3 2. The count is taken beforehand because the loop itself lengthens the
  // vector.
  if (werte.size() % 2 == 1) {
    const std::size_t n = werte.size();
    for (std::size_t i = 0; i < n; ++i)
      werte.push_back(werte[i]);
  }
  return werte;
}

// Property names must match exactly, in lower case. Stroke width is raised to at least 0 and the
// miter limit to at least 1; unknown words for cap and join fall back to Butt and Miter. A dash
// array is replaced by a new one, never altered, since copied styles share the old one through the
// pointer.
void SvgStyle::Apply(SvgStyle& style, std::string_view name, std::string_view value) {
  const std::string_view v = csstext::Trimme(value);
  if (base::GleichOhneAsciiFall(v, "inherit"))
    return;
  if (name == "fill")
    style.Fill = SvgPaintParser::Parse(v);
  else if (name == "stroke")
    style.Stroke = SvgPaintParser::Parse(v);
  else if (name == "color")
    style.Color = SvgPaintParser::Parse(v);
  else if (name == "opacity")
    style.Opacity = ParseOpacity(v);
  else if (name == "fill-opacity")
    style.FillOpacity = ParseOpacity(v);
  else if (name == "stroke-opacity")
    style.StrokeOpacity = ParseOpacity(v);
  else if (name == "stroke-width")
    style.StrokeWidth = std::max(0.0, SvgLength::ParseUserUnits(v, 0));
  else if (name == "stroke-miterlimit")
    style.StrokeMiterLimit = std::max(1.0, SvgLength::ParseUserUnits(v, 0));
  else if (name == "stroke-dashoffset")
    style.StrokeDashOffset = SvgLength::ParseUserUnits(v, 0);
  else if (name == "stroke-dasharray")
    style.StrokeDashArray = std::make_shared<const std::vector<double>>(ParseDashArray(v));
  else if (name == "stroke-linecap")
    style.LineCap = v == "round"    ? documents::LineCap::Round
                    : v == "square" ? documents::LineCap::Square
                                    : documents::LineCap::Butt;
  else if (name == "stroke-linejoin")
    style.LineJoin = v == "round"   ? documents::LineJoin::Round
                     : v == "bevel" ? documents::LineJoin::Bevel
                                    : documents::LineJoin::Miter;
  else if (name == "filter")
    style.Filter = !v.empty() && !base::GleichOhneAsciiFall(v, "none");
  else if (name == "mask")
    style.Mask = !v.empty() && !base::GleichOhneAsciiFall(v, "none");
  else if (name == "fill-rule")
    style.FillEvenOdd = base::GleichOhneAsciiFall(v, "evenodd");
  else if (name == "clip-rule")
    style.ClipEvenOdd = base::GleichOhneAsciiFall(v, "evenodd");
  else if (name == "text-anchor")
    style.TextAnchor = base::GleichOhneAsciiFall(v, "middle") ? SvgTextAnchor::Middle
                       : base::GleichOhneAsciiFall(v, "end")  ? SvgTextAnchor::End
                                                              : SvgTextAnchor::Start;
  else if (name == "font-family")
    style.FontFamily = std::string(v);
  else if (name == "font-weight")
    style.Bold = FettGewicht(v);
  else if (name == "font-style")
    style.Italic = base::GleichOhneAsciiFall(v, "italic") || base::GleichOhneAsciiFall(v, "oblique");
  else if (name == "font-size") {
    // em, ex und Schlüsselwörter wie "larger" kann die Länge nicht lesen: die geerbte Grösse bleibt.
    try {
      const double groesse = SvgLength::ParseUserUnits(v, style.FontSize);
      // Zero, negative and non-finite sizes are passed over too, so a positive font size stays
      // positive.
      if (std::isfinite(groesse) && groesse > 0)
        style.FontSize = groesse;
    } catch (const base::FormatFehler&) {
    }
  } else if (name == "display") {
    if (base::GleichOhneAsciiFall(v, "none"))
      style.Visible = false;
  } else if (name == "visibility") {
    if (base::GleichOhneAsciiFall(v, "hidden") || base::GleichOhneAsciiFall(v, "collapse"))
      style.Visible = false;
  }
}

SvgStyle SvgStyle::Inherit(const SvgStyle& parent, const SvgElement& element, const CssStylesheet* stylesheet,
                           CssAbgleich* abgleich) {
  if (!stylesheet)
    throw base::ArgumentFehler("Das Stilblatt fehlt.", "stylesheet");
  SvgStyle stil = parent;
  // These fields must be reset before any declaration is applied: under a parent with opacity 0.5
  // the child starts at 1 again.
  stil.Opacity = 1;
  stil.Visible = true;
  stil.Filter = stil.Mask = false;
  // All attributes may go through, since Apply ignores foreign names. Those marked important are
  // skipped, as the mark would otherwise reach the value parsers.
  for (const auto& [name, wert] : element.Attributes())
    if (!EndsWithImportant(wert))
      Apply(stil, name, wert);
  // Evaluated once for both passes; the important part waits until the normal style declarations
  // are in.
  const CssCascade kaskade = stylesheet->CascadeFor(&element, CssPseudoElement::None, abgleich);
  for (const auto& d : kaskade.Normal)
    Apply(stil, d.Property, d.Value);
  std::vector<CssDeclaration> eigene;
  if (const auto style = element.Attribute("style"))
    eigene = CssParser::ParseInlineDeclarations(*style);
  for (const auto& d : eigene)
    if (!d.IsImportant)
      Apply(stil, d.Property, d.Value);
  // An important red from the stylesheet therefore replaces a normal blue from the style
  // attribute, while an important blue there still wins in the last loop.
  for (const auto& d : kaskade.Important)
    Apply(stil, d.Property, d.Value);
  for (const auto& d : eigene)
    if (d.IsImportant)
      Apply(stil, d.Property, d.Value);
  return stil;
}

}  // namespace velmor::documents
