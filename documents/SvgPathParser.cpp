/*
 * Path data is read in a single loop: take a command letter or repeat the last one, read its
 * numbers through the scanner, append segments. The current point, the start of the subpath and
 * the last control points carry over from one command to the next, which is how relative
 * coordinates, Z, S and T get their values. ReadPoint and ReadFlag advance the shared scanner, so
 * their calls must follow the order of the arguments in the text.
 */
#include "documents/SvgPathParser.h"

#include <ostream>
#include <tuple>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "documents/SvgArc.h"
#include "documents/SvgNumberScanner.h"
#include "graphics/Zahltext.h"

namespace velmor::documents {

namespace {

// Tests ASCII ranges only, so neither the locale nor a byte of a multi-byte UTF-8 character can
// pass as a command.
bool IstBuchstabe(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Being noreturn, it may stand where a value is due, as at the end of ReadFlag.
[[noreturn]] void Wirf(const std::string& meldung) {
  throw base::FormatFehler(meldung);
}

}  // namespace

std::string Druckform(SvgSegmentKind wert) {
  switch (wert) {
    case SvgSegmentKind::MoveTo:
      return "MoveTo";
    case SvgSegmentKind::LineTo:
      return "LineTo";
    case SvgSegmentKind::CurveTo:
      return "CurveTo";
    case SvgSegmentKind::Close:
      return "Close";
  }
  return std::to_string(int(wert));
}

std::string Druckform(const SvgPathSegment& s) {
  using graphics::Zahltext;
  return "SvgPathSegment { Kind = " + Druckform(s.Kind) + ", X1 = " + Zahltext(s.X1) +
         ", Y1 = " + Zahltext(s.Y1) + ", X2 = " + Zahltext(s.X2) + ", Y2 = " + Zahltext(s.Y2) +
         ", X = " + Zahltext(s.X) + ", Y = " + Zahltext(s.Y) + " }";
}

std::ostream& operator<<(std::ostream& aus, const SvgPathSegment& wert) {
  return aus << Druckform(wert);
}

// Steps by code point, not by byte, so the cut cannot split a UTF-8 sequence. A text of exactly 60
// characters leaves the loop with pos at its end and comes back whole, without the ellipsis.
std::string SvgPathParser::Shorten(std::string_view text) {
  std::size_t pos = 0;
  for (int zeichen = 0; zeichen < 60; ++zeichen) {
    if (pos >= text.size())
      return std::string(text);
    base::LiesCodepunkt(text, pos);
  }
  if (pos >= text.size())
    return std::string(text);
  return std::string(text.substr(0, pos)) + "…";
}

// For relative input x and y are added to the pair. Callers pass the point where the command
// began, so both control points and the end point of one c share the same origin.
std::pair<double, double> SvgPathParser::ReadPoint(SvgNumberScanner& scanner, bool relativ, char befehl,
                                                   double x, double y) {
  const std::string_view kontext(&befehl, 1);
  const double px = scanner.ReadNumberOrThrow(kontext);
  const double py = scanner.ReadNumberOrThrow(kontext);
  return relativ ? std::pair{px + x, py + y} : std::pair{px, py};
}

// Consumes one character only: in "1150 20" two calls take 1 and 1, and the next ReadPoint gets 50
// and 20.
bool SvgPathParser::ReadFlag(SvgNumberScanner& scanner) {
  const char c = scanner.PeekNonSeparator();
  if (c == '0' || c == '1') {
    ++scanner.Position;
    return c == '1';
  }
  std::string zeichen;
  if (!scanner.AmEnde()) {
    // A copy of the position is advanced, to quote the whole character; at the end of the text the
    // quote stays empty.
    std::size_t pos = scanner.Position;
    base::HaengeUtf8An(zeichen, base::LiesCodepunkt(scanner.Text, pos));
  }
  Wirf("SVG: '" + zeichen + "' ist kein gueltiges Bogen-Flag (erlaubt sind nur 0 und 1).");
}

std::vector<SvgPathSegment> SvgPathParser::Parse(std::string_view daten, std::size_t maxSegmente) {
  std::vector<SvgPathSegment> segmente;
  Parse(daten, maxSegmente, segmente);
  return segmente;
}

void SvgPathParser::Parse(std::string_view daten, std::size_t maxSegmente, std::vector<SvgPathSegment>& seg) {
  seg.clear();
  SvgNumberScanner s(daten);
  double x = 0, y = 0, startX = 0, startY = 0;
  double kubischX = 0, kubischY = 0, quadX = 0, quadY = 0;
  bool kubisch = false, quadratisch = false, zugGesehen = false;
  char befehl = 0;
  try {
    for (;;) {
      s.SkipSeparators();
      if (s.AmEnde())
        return;
      const char c = daten[s.Position];
      if (IstBuchstabe(c)) {
        ++s.Position;
        befehl = c;
      } else if (befehl == 0) {
        Wirf("SVG: die Pfaddaten '" + Shorten(daten) + "' beginnen nicht mit einem Befehl.");
      } else if (befehl == 'M' || befehl == 'm') {
        // "M0 0 10 10" thus gives a move to (0, 0) and a line to (10, 10).
        befehl = befehl == 'M' ? 'L' : 'l';
      } else if (befehl == 'Z' || befehl == 'z') {
        // Z consumes no number, so repeating it here would append closes without ever moving
        // forward.
        Wirf("SVG: nach 'Z' stehen in '" + Shorten(daten) + "' Zahlen ohne Befehl.");
      }
      const char gross = base::GrossAscii(befehl);
      const bool relativ = befehl != gross;
      if (!zugGesehen && gross != 'M')
        Wirf("SVG: die Pfaddaten '" + Shorten(daten) + "' beginnen nicht mit 'M'.");
      bool warKubisch = false, warQuadratisch = false;
      switch (gross) {
        case 'M': {
          const auto [px, py] = ReadPoint(s, relativ && zugGesehen, gross, x, y);
          seg.push_back(SvgPathSegment::Move(px, py));
          // The start is kept for Z, which returns the current point to it.
          x = startX = px;
          y = startY = py;
          zugGesehen = true;
          break;
        }
        case 'L': {
          const auto [px, py] = ReadPoint(s, relativ, gross, x, y);
          seg.push_back(SvgPathSegment::Line(px, py));
          x = px, y = py;
          break;
        }
        case 'H': {
          const double w = s.ReadNumberOrThrow("H");
          x = relativ ? x + w : w;
          seg.push_back(SvgPathSegment::Line(x, y));
          break;
        }
        case 'V': {
          const double w = s.ReadNumberOrThrow("V");
          y = relativ ? y + w : w;
          seg.push_back(SvgPathSegment::Line(x, y));
          break;
        }
        case 'C':
        case 'S': {
          double x1 = x, y1 = y;
          // S mirrors the last control point at the current point: at (10, 10) with control point
          // (8, 6) it gets (12, 14). Without a cubic just before, the current point itself serves.
          if (gross == 'C')
            std::tie(x1, y1) = ReadPoint(s, relativ, gross, x, y);
          else if (kubisch)
            x1 = 2 * x - kubischX, y1 = 2 * y - kubischY;
          const auto [x2, y2] = ReadPoint(s, relativ, gross, x, y);
          const auto [ex, ey] = ReadPoint(s, relativ, gross, x, y);
          seg.push_back(SvgPathSegment::Curve(x1, y1, x2, y2, ex, ey));
          kubischX = x2, kubischY = y2;
          warKubisch = true;
          x = ex, y = ey;
          break;
        }
        case 'Q':
        case 'T': {
          double qx = x, qy = y;
          if (gross == 'Q')
            std::tie(qx, qy) = ReadPoint(s, relativ, gross, x, y);
          else if (quadratisch)
            qx = 2 * x - quadX, qy = 2 * y - quadY;
          const auto [ex, ey] = ReadPoint(s, relativ, gross, x, y);
          // Raises the degree exactly: each cubic control point lies two thirds of the way from an
          // end to the quadratic one. From (0, 0) over (3, 3) to (6, 0) they are (2, 2) and (4,
          // 2).
          seg.push_back(SvgPathSegment::Curve(x + 2.0 / 3.0 * (qx - x), y + 2.0 / 3.0 * (qy - y),
                                              ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey), ex,
                                              ey));
          // Keeps the quadratic control point, not the cubic ones, because a following T must
          // mirror that one.
          quadX = qx, quadY = qy;
          warQuadratisch = true;
          x = ex, y = ey;
          break;
        }
        case 'A': {
          const double rx = s.ReadNumberOrThrow("A");
          const double ry = s.ReadNumberOrThrow("A");
          const double drehung = s.ReadNumberOrThrow("A");
          const bool gross_ = ReadFlag(s);
          const bool positiv = ReadFlag(s);
          const auto [ex, ey] = ReadPoint(s, relativ, gross, x, y);
          SvgArc::AppendTo(gross_, positiv, seg, x, y, rx, ry, drehung, ex, ey);
          x = ex, y = ey;
          break;
        }
        case 'Z':
          seg.push_back({SvgSegmentKind::Close});
          x = startX, y = startY;
          break;
        default:
          Wirf("SVG: '" + std::string(1, befehl) + "' ist kein Pfadbefehl (in '" + Shorten(daten) + "').");
      }
      // Both flags hold for the directly preceding command only, so a line between two curves ends
      // the mirroring.
      kubisch = warKubisch;
      quadratisch = warQuadratisch;
      if (seg.size() > maxSegmente)
        Wirf("SVG: die Pfaddaten haben mehr als " + std::to_string(maxSegmente) +
             " Segmente — das ueberschreitet die eingestellte Grenze.");
    }
  } catch (...) {
    // On failure the caller's list is left empty, not half filled.
    seg.clear();
    throw;
  }
}

}  // namespace velmor::documents
