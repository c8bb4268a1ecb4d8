/*
 * Reads SVG paint values into SvgPaint and compares and prints them. Parse handles the keywords
 * and url() references and passes the rest to ParseColor, which tells hex, rgb() and named colours
 * apart. A reference may carry a fallback paint, which again goes through ParseColor, and
 * comparison and printing follow it recursively. Input that cannot be read ends in a FormatFehler.
 */
#include "documents/SvgPaint.h"

#include <algorithm>
#include <ostream>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "documents/CssText.h"
#include "documents/SvgNumberScanner.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

namespace {

[[noreturn]] void Wirf(const std::string& meldung) {
  throw base::FormatFehler(meldung);
}

// The name is passed with its opening bracket. Demanding more text than the name guarantees that
// the readers can cut off those four characters.
bool BeginntFunktion(std::string_view t, std::string_view name) {
  return t.size() > name.size() && base::GleichOhneAsciiFall(t.substr(0, name.size()), name);
}

SvgPaint LiesHex(std::string_view t) {
  const auto hex = [&](std::size_t von, std::size_t anzahl, std::uint32_t& wert) {
    wert = 0;
    for (std::size_t i = von; i < von + anzahl; ++i) {
      const int z = base::HexZiffer(t[i]);
      if (z < 0)
        return false;
      wert = wert * 16 + std::uint32_t(z);
    }
    return true;
  };
  std::uint32_t wert = 0;
  if (t.size() == 4 && hex(1, 3, wert)) {
    // Multiplying by 17 doubles a hex digit (0xF * 17 = 0xFF), so "#f80" becomes ff8800.
    const std::uint32_t r = (wert >> 8) * 17, g = ((wert >> 4) & 0xF) * 17, b = (wert & 0xF) * 17;
    return SvgPaint::Rgb(r << 16 | g << 8 | b);
  }
  if (t.size() == 7 && hex(1, 6, wert))
    return SvgPaint::Rgb(wert);
  Wirf("SVG: '" + std::string(t) + "' ist keine gueltige Hex-Farbe (#rgb oder #rrggbb).");
}

SvgPaint LiesRgb(std::string_view t) {
  const std::size_t zu = t.find(')');
  if (zu == std::string_view::npos)
    Wirf("SVG: '" + std::string(t) + "' hat eine nicht geschlossene rgb()-Klammer.");
  SvgNumberScanner s(t.substr(4, zu - 4));
  double kanal[3];
  for (double& k : kanal) {
    double n;
    if (!s.TryReadNumber(n))
      Wirf("SVG: '" + std::string(t) + "' braucht drei Kanalwerte.");
    s.SkipSeparators();
    // Each channel decides for itself whether it is a percentage, and separators before the sign
    // are skipped, so "50 %" is 0.5 just as "50%" is. Without the sign, 255 is full strength.
    if (!s.AmEnde() && s.Text[s.Position] == '%') {
      ++s.Position;
      n /= 100;
    } else {
      n /= 255;
    }
    // Out-of-range channels are clamped, not rejected: 300 becomes 1 and -5 becomes 0.
    k = std::clamp(n, 0.0, 1.0);
  }
  s.SkipSeparators();
  if (!s.AmEnde())
    Wirf("SVG: '" + std::string(t) + "' hat mehr als drei Kanalwerte.");
  return SvgPaint::Farbe(kanal[0], kanal[1], kanal[2]);
}

SvgPaint LiesVerweis(std::string_view t) {
  const std::size_t zu = t.find(')');
  if (zu == std::string_view::npos)
    Wirf("SVG: '" + std::string(t) + "' hat eine nicht geschlossene url()-Klammer.");
  std::string_view innen = csstext::Trimme(t.substr(4, zu - 4));
  while (!innen.empty() && (innen.front() == '"' || innen.front() == '\''))
    innen.remove_prefix(1);
  while (!innen.empty() && (innen.back() == '"' || innen.back() == '\''))
    innen.remove_suffix(1);
  // Two characters are the minimum because "#" alone names no element.
  if (innen.size() < 2 || innen.front() != '#')
    Wirf("SVG: '" + std::string(t) +
         "' verweist nicht auf ein Element im selben Dokument — externe Farbserver werden nicht geladen.");
  // Only the id is stored; whether such an element exists is not checked here.
  SvgPaint p = SvgPaint::Art(SvgPaintKind::Reference);
  p.ReferenceId = std::string(innen.substr(1));
  const std::string_view rest = csstext::Trimme(t.substr(zu + 1));
  // Text behind the bracket is the fallback, as in "url(#a) red". It goes to ParseColor and not to
  // Parse, so a parsed fallback is never itself a reference and the chain ends after one step.
  if (!rest.empty())
    p.Fallback = std::make_shared<const SvgPaint>(
        base::GleichOhneAsciiFall(rest, "none") ? SvgPaint::None() : SvgPaintParser::ParseColor(rest));
  return p;
}

}  // namespace

bool SvgPaint::operator==(const SvgPaint& b) const {
  using graphics::GleichOderNaN;
  return Kind == b.Kind && GleichOderNaN(Red, b.Red) && GleichOderNaN(Green, b.Green) &&
         GleichOderNaN(Blue, b.Blue) && ReferenceId == b.ReferenceId &&
         (Fallback == b.Fallback || (Fallback && b.Fallback && *Fallback == *b.Fallback));
}

std::string Druckform(const SvgPaint& p) {
  // Indexed by the numeric value of Kind, so the order must match SvgPaintKind and a new kind
  // needs an entry here.
  static constexpr const char* kArten[] = {"None", "Color", "CurrentColor", "Reference"};
  using graphics::Zahltext;
  return std::string("SvgPaint { Kind = ") + kArten[int(p.Kind)] + ", Red = " + Zahltext(p.Red) +
         ", Green = " + Zahltext(p.Green) + ", Blue = " + Zahltext(p.Blue) +
         ", ReferenceId = " + p.ReferenceId.value_or("") +
         ", Fallback = " + (p.Fallback ? Druckform(*p.Fallback) : std::string()) + " }";
}

std::ostream& operator<<(std::ostream& aus, const SvgPaint& wert) {
  return aus << Druckform(wert);
}

SvgPaint SvgPaintParser::Parse(std::string_view text) {
  const std::string_view t = csstext::Trimme(text);
  if (t.empty())
    Wirf("SVG: leere Farbangabe.");
  // The keywords are tested before ParseColor, which does not treat them specially. "transparent"
  // becomes the same paint as "none".
  if (base::GleichOhneAsciiFall(t, "none") || base::GleichOhneAsciiFall(t, "transparent"))
    return SvgPaint::None();
  if (base::GleichOhneAsciiFall(t, "currentColor"))
    return SvgPaint::Art(SvgPaintKind::CurrentColor);
  if (t.size() > 3 && BeginntFunktion(t, "url("))
    return LiesVerweis(t);
  return ParseColor(t);
}

SvgPaint SvgPaintParser::ParseColor(std::string_view text) {
  // Trimmed here too, since callers can reach this directly without going through Parse.
  const std::string_view t = csstext::Trimme(text);
  if (t.starts_with('#'))
    return LiesHex(t);
  if (BeginntFunktion(t, "rgb("))
    return LiesRgb(t);
  SvgPaint p;
  if (!SvgNamedColors::TryGet(t, p))
    Wirf("SVG: '" + std::string(t) + "' ist keine bekannte Farbe.");
  return p;
}

}  // namespace velmor::documents
