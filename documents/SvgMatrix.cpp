/*
 * Does the affine arithmetic for SVG and reads transform lists into a single matrix. The parser
 * builds one matrix per function and folds it into the running product with Concat, so the
 * argument order of Concat decides which function acts first. Non-finite values are caught per
 * function while parsing and again after an inversion.
 */
#include "documents/SvgMatrix.h"

#include <cmath>
#include <numbers>
#include <ostream>

#include "base/Fehler.h"
#include "documents/SvgNumberScanner.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

bool SvgMatrix::IsFinite() const noexcept {
  return std::isfinite(A) && std::isfinite(B) && std::isfinite(C) && std::isfinite(D) && std::isfinite(E) &&
         std::isfinite(F);
}

// Takes degrees. Rotate(90) carries (1, 0) to (0, 1) up to rounding, because the cosine of the
// rounded angle is not exactly 0.
SvgMatrix SvgMatrix::Rotate(double grad) noexcept {
  const double w = grad * std::numbers::pi / 180;
  const double c = std::cos(w), s = std::sin(w);
  return {c, s, -s, c, 0, 0};
}

SvgMatrix SvgMatrix::SkewX(double grad) noexcept {
  return {1, 0, std::tan(grad * std::numbers::pi / 180), 1, 0, 0};
}

SvgMatrix SvgMatrix::SkewY(double grad) noexcept {
  return {1, std::tan(grad * std::numbers::pi / 180), 0, 1, 0, 0};
}

// The order matters: Concat(Translate(10, 0), Scale(2, 2)) scales first and takes (1, 1) to (12,
// 2), while the swapped call gives (22, 2).
SvgMatrix SvgMatrix::Concat(const SvgMatrix& m, const SvgMatrix& n) noexcept {
  return {m.A * n.A + m.C * n.B, m.B * n.A + m.D * n.B,       m.A * n.C + m.C * n.D,
          m.B * n.C + m.D * n.D, m.A * n.E + m.C * n.F + m.E, m.B * n.E + m.D * n.F + m.F};
}

std::pair<double, double> SvgMatrix::Apply(const SvgMatrix& m, double x, double y) noexcept {
  return {m.A * x + m.C * y + m.E, m.B * x + m.D * y + m.F};
}

bool SvgMatrix::TryInvert(const SvgMatrix& m, SvgMatrix& inverse) noexcept {
  const double det = m.A * m.D - m.B * m.C;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) {
    inverse = Identity();
    return false;
  }
  const double a = m.D / det, b = -m.B / det, c = -m.C / det, d = m.A / det;
  // The translation is the negated offset run through the inverted linear part. For scale 2 with E
  // = 10, det is 4 and the new E is -(2 / 4 * 10) = -5, so 12 goes back to 1.
  inverse = {a, b, c, d, -(m.D / det * m.E - m.C / det * m.F), -(m.A / det * m.F - m.B / det * m.E)};
  // Dividing by a small determinant can overflow; the result is then false, but inverse holds the
  // non-finite values and not the identity.
  return inverse.IsFinite();
}

std::string Druckform(const SvgMatrix& m) {
  using graphics::Zahltext;
  return "SvgMatrix { A = " + Zahltext(m.A) + ", B = " + Zahltext(m.B) + ", C = " + Zahltext(m.C) +
         ", D = " + Zahltext(m.D) + ", E = " + Zahltext(m.E) + ", F = " + Zahltext(m.F) +
         ", IsFinite = " + graphics::Wahrheitstext(m.IsFinite()) + " }";
}

std::ostream& operator<<(std::ostream& aus, const SvgMatrix& wert) {
  return aus << Druckform(wert);
}

SvgMatrix SvgTransformParser::Parse(std::string_view text) {
  const auto fehler = [&](const std::string& ende) {
    return base::FormatFehler("SVG: 'transform=\"" + std::string(text) + "\"" + ende);
  };
  SvgNumberScanner s(text);
  SvgMatrix gesamt;
  for (;;) {
    s.SkipSeparators();
    if (s.AmEnde())
      return gesamt;
    const std::size_t anfang = s.Position;
    while (!s.AmEnde() && ((text[s.Position] >= 'a' && text[s.Position] <= 'z') ||
                           (text[s.Position] >= 'A' && text[s.Position] <= 'Z')))
      ++s.Position;
    const std::string name(text.substr(anfang, s.Position - anfang));
    s.SkipSeparators();
    if (name.empty() || s.AmEnde() || text[s.Position] != '(')
      throw fehler("' ist syntaktisch kaputt.");
    const std::size_t zu = text.find(')', s.Position);
    if (zu == std::string_view::npos)
      throw fehler("' hat eine nicht geschlossene Klammer.");
    // A scanner of its own over the text between the brackets keeps the number reading from
    // running into the next function.
    SvgNumberScanner argumente(text.substr(s.Position + 1, zu - s.Position - 1));
    double a[6];
    int anzahl = 0;
    for (double w; argumente.TryReadNumber(w);) {
      // This check comes before the write, so a seventh number throws and never lands outside a.
      if (anzahl == 6)
        throw fehler("' hat zu viele Argumente.");
      a[anzahl++] = w;
    }
    argumente.SkipSeparators();
    if (!argumente.AmEnde())
      throw fehler("' enthaelt unlesbare Argumente.");
    SvgMatrix neu;
    // Name and argument count select the case together. A missing second value means 0 for
    // translate but the first value again for scale, so scale(2) is uniform.
    if (name == "translate" && (anzahl == 1 || anzahl == 2))
      neu = SvgMatrix::Translate(a[0], anzahl == 2 ? a[1] : 0);
    else if (name == "scale" && (anzahl == 1 || anzahl == 2))
      neu = SvgMatrix::Scale(a[0], anzahl == 2 ? a[1] : a[0]);
    else if (name == "rotate" && anzahl == 1)
      neu = SvgMatrix::Rotate(a[0]);
    else if (name == "rotate" && anzahl == 3)
      neu = SvgMatrix::Concat(SvgMatrix::Concat(SvgMatrix::Translate(a[1], a[2]), SvgMatrix::Rotate(a[0])),
                              SvgMatrix::Translate(-a[1], -a[2]));
    else if (name == "skewX" && anzahl == 1)
      neu = SvgMatrix::SkewX(a[0]);
    else if (name == "skewY" && anzahl == 1)
      neu = SvgMatrix::SkewY(a[0]);
    else if (name == "matrix" && anzahl == 6)
      neu = {a[0], a[1], a[2], a[3], a[4], a[5]};
    else
      throw fehler("' nennt '" + name + "' mit " + std::to_string(anzahl) +
                   " Argument(en) — das gibt es nicht.");
    if (!neu.IsFinite())
      throw fehler("' ergibt keine endliche Matrix.");
    // Appending on the right makes the last function act first: "translate(10) scale(2)" takes (1,
    // 1) to (12, 2).
    gesamt = SvgMatrix::Concat(gesamt, neu);
    s.Position = zu + 1;
  }
}

}  // namespace velmor::documents
