/*
 * Turns path text into a geometry in one pass from left to right. LiesAlles reads a command letter
 * and calls Gruppe for each set of numbers; Gruppe reads them through Zahl, Punkt and Flagge and
 * passes the segments to the path builder, with Bogen first splitting arcs into cubic curves. The
 * current point, the figure start and the last control point carry over between groups and give
 * relative and smooth commands their meaning. Errors are noted rather than thrown, until Parse
 * turns the message into an exception.
 */
#include "graphics/Pfadleser.h"

#include <cmath>
#include <optional>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "graphics/PathBuilder.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kZweiPi = 6.283185307179586;

bool IstLeer(char c) noexcept {
  return c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}
bool IstZiffer(char c) noexcept {
  return c >= '0' && c <= '9';
}
bool BeginntZahl(char c) noexcept {
  return IstZiffer(c) || c == '+' || c == '-' || c == '.';
}
bool IstBuchstabe(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Endlich(Point p) noexcept {
  return std::isfinite(p.X) && std::isfinite(p.Y);
}

// Serves a single text: position, error and builder are not reset, so each reading needs a new
// object.
class Leser {
 public:
  explicit Leser(std::string_view text) : text_(text) {}

  std::shared_ptr<PathGeometry> Lies(std::string& fehler) {
    auto g = LiesAlles();
    if (g) {
      fehler.clear();
      return g;
    }
    fehler = fehler_ ? *fehler_ : "Ungültiger Pfad.";
    return nullptr;
  }

 private:
  bool AmEnde() const noexcept { return pos_ >= text_.size(); }
  // At the end this yields a NUL, which is no digit, sign, comma or flag, so callers can test the
  // character without checking for the end first.
  char Jetzt() const noexcept { return AmEnde() ? '\0' : text_[pos_]; }
  void UeberspringeLeer() noexcept {
    while (!AmEnde() && IstLeer(text_[pos_]))
      ++pos_;
  }

  // Nur der erste Fehler zählt; die Stelle wird in UTF-16-Einheiten gemeldet.
  void Notiere(std::string_view satz, std::size_t stelle) {
    if (fehler_)
      return;
    fehler_ =
        std::string(satz) + "; Stelle " + std::to_string(base::Utf16Laenge(text_.substr(0, stelle))) + ".";
  }
  void Notiere(std::string_view satz) { Notiere(satz, pos_); }

  // Nach einer Zahl oder Flagge: Leerraum, höchstens ein Komma, dahinter muss eine Zahl beginnen.
  void Trenner() {
    UeberspringeLeer();
    if (Jetzt() != ',')
      return;
    // A bad comma is only noted here and Zahl still returns true; LiesAlles finds the error after
    // the group and rejects the text.
    ++pos_;
    UeberspringeLeer();
    if (!BeginntZahl(Jetzt()))
      Notiere("Nach dem Komma fehlt eine Zahl");
  }

  bool Zahl(double& wert) {
    const std::size_t anfang = pos_;
    std::size_t i = pos_;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-'))
      ++i;
    bool ziffern = false;
    while (i < text_.size() && IstZiffer(text_[i]))
      ++i, ziffern = true;
    if (i < text_.size() && text_[i] == '.') {
      ++i;
      while (i < text_.size() && IstZiffer(text_[i]))
        ++i, ziffern = true;
    }
    if (!ziffern) {
      Notiere("Zahl erwartet", anfang);
      return false;
    }
    // The exponent is taken only if a digit follows. In "2e" the number is 2 and the e stays
    // unread for the next step.
    if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
      std::size_t j = i + 1;
      if (j < text_.size() && (text_[j] == '+' || text_[j] == '-'))
        ++j;
      if (j < text_.size() && IstZiffer(text_[j])) {
        while (j < text_.size() && IstZiffer(text_[j]))
          ++j;
        i = j;
      }
    }
    // Catches numbers with valid spelling but no finite value, such as 1e999. The position moves
    // on only after this, so a rejected number leaves it at its start.
    if (!LiesGleitkomma(text_.substr(anfang, i - anfang), wert) || !std::isfinite(wert)) {
      Notiere("Zahl ausserhalb des Bereichs", anfang);
      return false;
    }
    pos_ = i;
    Trenner();
    return true;
  }

  // Takes exactly one character: in "0150" the two flags are 0 and 1, and 50 is left for the x
  // coordinate.
  bool Flagge(bool& wert) {
    const char c = Jetzt();
    if (c != '0' && c != '1') {
      Notiere("Bogenflagge 0 oder 1 erwartet");
      return false;
    }
    wert = c == '1';
    ++pos_;
    Trenner();
    return true;
  }

  // Relative points count from the current point, which Gruppe moves only at the end of a group,
  // so all points of one curve share the same origin.
  bool Punkt(Point& p, bool relativ) {
    if (!Zahl(p.X) || !Zahl(p.Y))
      return false;
    if (relativ)
      p = {p.X + aktuell_.X, p.Y + aktuell_.Y};
    return true;
  }

  // Converts an arc given by its end points into centre, start angle and sweep, then into cubic
  // curves. The start is the current point, so the caller must update that only afterwards; the
  // radii must not be negative.
  void Bogen(Point p1, double rx, double ry, double grad, bool gross, bool positiv) {
    const Point p0 = aktuell_;
    if (p1 == p0)
      return;
    // Also keeps the divisions by the radii below from dividing by zero.
    if (rx == 0 || ry == 0) {
      bauer_.LineTo(p1.X, p1.Y);
      return;
    }
    const double phi = grad * kPi / 180;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (p0.X - p1.X) / 2, dy = (p0.Y - p1.Y) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // Radii too small to span both points grow together until they just reach. From (0,0) to
    // (10,0) with radii 1, lambda is 25, so both become 5 and the centre falls on (5,0).
    if (lambda > 1) {
      const double w = std::sqrt(lambda);
      rx *= w;
      ry *= w;
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    // After such scaling the numerator should be 0 but can round to slightly below; max keeps the
    // root from becoming NaN.
    double koeff = std::sqrt(
        std::max(0.0, (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / (rx2 * y1 * y1 + ry2 * x1 * x1)));
    // Two ellipses pass through both points; the sign picks the centre that fits the two flags.
    if (gross == positiv)
      koeff = -koeff;
    const double cxs = koeff * (rx * y1 / ry), cys = koeff * (-ry * x1 / rx);
    const Point mitte{cosPhi * cxs - sinPhi * cys + (p0.X + p1.X) / 2,
                      sinPhi * cxs + cosPhi * cys + (p0.Y + p1.Y) / 2};
    const double theta1 = std::atan2((y1 - cys) / ry, (x1 - cxs) / rx);
    const double theta2 = std::atan2((-y1 - cys) / ry, (-x1 - cxs) / rx);
    double delta = theta2 - theta1;
    // The raw difference can run the wrong way round. From π to 0 it is −π; with positiv set, a
    // full turn is added and the sweep becomes +π.
    if (positiv && delta < 0)
      delta += kZweiPi;
    else if (!positiv && delta > 0)
      delta -= kZweiPi;
    // Extreme values can overflow on the way; a straight line then still connects the end points.
    if (!std::isfinite(koeff) || !Endlich(mitte) || !std::isfinite(delta)) {
      bauer_.LineTo(p1.X, p1.Y);
      return;
    }
    // Each piece covers at most a quarter turn. The small deduction stops rounding from adding a
    // piece: a sweep a hair over π gives 2, not 3.
    const int n = std::max(1, int(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9)));
    const double schritt = delta / n;
    // Handle length for one piece; for a quarter turn it is about 0.5523, the value of
    // kKreisGriff.
    const double k = 4.0 / 3.0 * std::tan(schritt / 4);
    const auto E = [&](double t) {
      const double ex = rx * std::cos(t), ey = ry * std::sin(t);
      return Point{mitte.X + cosPhi * ex - sinPhi * ey, mitte.Y + sinPhi * ex + cosPhi * ey};
    };
    const auto D = [&](double t) {
      const double ex = -rx * std::sin(t), ey = ry * std::cos(t);
      return Point{cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey};
    };
    double a = theta1;
    for (int i = 0; i < n; ++i) {
      const double b = a + schritt;
      const Point ea = E(a), da = D(a), db = D(b);
      // The last piece ends exactly on the requested point, so rounding leaves no gap to the next
      // segment. Its handle is still measured from the computed point.
      const Point eb = i == n - 1 ? p1 : E(b);
      const Point ebk = E(b);
      bauer_.CubicTo(ea.X + k * da.X, ea.Y + k * da.Y, ebk.X - k * db.X, ebk.Y - k * db.Y, eb.X, eb.Y);
      a = b;
    }
  }

  // Eine Gruppe eines Befehls; falsch, wenn eine Zahl fehlt.
  bool Gruppe(char befehl, bool relativ, bool erste) {
    switch (befehl) {
      case 'M': {
        Point p;
        if (!Punkt(p, relativ))
          return false;
        // Only the first pair after M opens a figure; further pairs are lines, and Z still returns
        // to the first pair.
        if (erste) {
          bauer_.MoveTo(p.X, p.Y);
          start_ = p;
          offen_ = true;
          geschlossen_ = false;
        } else {
          bauer_.LineTo(p.X, p.Y);
        }
        aktuell_ = p;
        return true;
      }
      case 'L': {
        Point p;
        if (!Punkt(p, relativ))
          return false;
        bauer_.LineTo(p.X, p.Y);
        aktuell_ = p;
        return true;
      }
      case 'H':
      case 'V': {
        double w;
        if (!Zahl(w))
          return false;
        Point p = aktuell_;
        (befehl == 'H' ? p.X : p.Y) = relativ ? w + (befehl == 'H' ? aktuell_.X : aktuell_.Y) : w;
        bauer_.LineTo(p.X, p.Y);
        aktuell_ = p;
        return true;
      }
      case 'C':
      case 'S': {
        Point c1, c2, e;
        if (befehl == 'C') {
          if (!Punkt(c1, relativ))
            return false;
        } else {
          // Mirrors the last control point through the current point: current (10,10) and control
          // (8,4) give (12,16). Without a cubic curve just before, the handle collapses onto the
          // current point.
          c1 = (vorher_ == 'C' || vorher_ == 'S')
                   ? graphics::Point{2 * aktuell_.X - kontrolle_.X, 2 * aktuell_.Y - kontrolle_.Y}
                   : aktuell_;
        }
        if (!Punkt(c2, relativ) || !Punkt(e, relativ))
          return false;
        bauer_.CubicTo(c1.X, c1.Y, c2.X, c2.Y, e.X, e.Y);
        kontrolle_ = c2;
        aktuell_ = e;
        return true;
      }
      case 'Q':
      case 'T': {
        Point c, e;
        if (befehl == 'Q') {
          if (!Punkt(c, relativ))
            return false;
        } else {
          c = (vorher_ == 'Q' || vorher_ == 'T')
                  ? graphics::Point{2 * aktuell_.X - kontrolle_.X, 2 * aktuell_.Y - kontrolle_.Y}
                  : aktuell_;
        }
        if (!Punkt(e, relativ))
          return false;
        bauer_.QuadraticTo(c.X, c.Y, e.X, e.Y);
        // The mirrored point is stored for T too, so a chain of T groups keeps reflecting from one
        // to the next.
        kontrolle_ = c;
        aktuell_ = e;
        return true;
      }
      case 'A': {
        double rx, ry, winkel;
        bool gross, positiv;
        Point e;
        if (!Zahl(rx) || !Zahl(ry) || !Zahl(winkel) || !Flagge(gross) || !Flagge(positiv) ||
            !Punkt(e, relativ))
          return false;
        Bogen(e, std::fabs(rx), std::fabs(ry), winkel, gross, positiv);
        aktuell_ = e;
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<PathGeometry> LiesAlles() {
    // UTF-8 never has fewer bytes than UTF-16 has units, so the units need counting only when the
    // byte length exceeds the limit.
    if (text_.size() > PathGeometry::Pfadleser::kMaxZeichen) {
      const std::size_t laenge = base::Utf16Laenge(text_);
      if (laenge > PathGeometry::Pfadleser::kMaxZeichen) {
        fehler_ = "Pfad zu lang (" + std::to_string(laenge) + " Zeichen, erlaubt " +
                  std::to_string(PathGeometry::Pfadleser::kMaxZeichen) + "); Stelle 0.";
        return nullptr;
      }
    }
    UeberspringeLeer();
    FillRule regel = FillRule::Nonzero;
    if (Jetzt() == 'F' || Jetzt() == 'f') {
      ++pos_;
      UeberspringeLeer();
      if (Jetzt() != '0' && Jetzt() != '1') {
        Notiere("Nach F muss 0 oder 1 stehen");
        return nullptr;
      }
      regel = Jetzt() == '0' ? FillRule::EvenOdd : FillRule::Nonzero;
      ++pos_;
      UeberspringeLeer();
    }
    while (!AmEnde()) {
      const char c = text_[pos_];
      if (!IstBuchstabe(c)) {
        std::size_t ende = pos_;
        char32_t cp = base::LiesCodepunkt(text_, ende);
        // Steuerzeichen erscheinen als ihre Bildzeichen (U+2400 ff.): ein NUL schnitte die Meldung
        // sonst ab, ein Zeilenumbruch zerrisse sie.
        if (cp < 0x20)
          cp += 0x2400;
        else if (cp == 0x7F)
          cp = 0x2421;
        std::string zeichen;
        base::HaengeUtf8An(zeichen, cp);
        Notiere("Befehl erwartet, nicht „" + zeichen + "“");
        return nullptr;
      }
      ++pos_;
      UeberspringeLeer();
      const char befehl = base::GrossAscii(c);
      const bool relativ = c != befehl;
      if (befehl == 'Z') {
        if (!offen_) {
          Notiere("Z ohne offene Teilfigur");
          return nullptr;
        }
        bauer_.Close();
        aktuell_ = start_;
        offen_ = false;
        geschlossen_ = true;
        vorher_ = 'Z';
        continue;
      }
      if (std::string_view("MLHVCSQTA").find(befehl) == std::string_view::npos) {
        Notiere(std::string("Unbekannter Befehl „") + c + "“");
        return nullptr;
      }
      // After Z, a command other than M opens a new figure at the old start: "M1 1L9 1ZL5 5" draws
      // its last line from (1,1).
      if (befehl != 'M' && !offen_) {
        if (!geschlossen_) {
          Notiere("Der Pfad muss mit M beginnen");
          return nullptr;
        }
        bauer_.MoveTo(start_.X, start_.Y);
        offen_ = true;
        geschlossen_ = false;
      }
      for (bool erste = true;; erste = false) {
        const std::size_t gruppenAnfang = pos_;
        if (!Gruppe(befehl, relativ, erste))
          return nullptr;
        // Finite numbers can still add up to infinity in relative or mirrored points. The position
        // goes back so that the message names the start of the group.
        if (!Endlich(aktuell_) || !Endlich(kontrolle_)) {
          pos_ = gruppenAnfang;
          Notiere("Koordinate wird zu gross (nicht endlich)");
          return nullptr;
        }
        if (fehler_)
          return nullptr;
        vorher_ = befehl;
        if (!BeginntZahl(Jetzt()))
          break;
      }
    }
    auto g = bauer_.Uebergib(regel);
    // Catches what the check per group does not see, such as the first control point of C and the
    // handles of arcs. No single place is known here, so the end of the text is reported.
    for (const auto& p : g->Points())
      if (!Endlich(p)) {
        Notiere("Koordinate wird zu gross (nicht endlich)", text_.size());
        return nullptr;
      }
    return g;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::optional<std::string> fehler_;
  PathBuilder bauer_;
  // kontrolle_ keeps its value across other commands; vorher_ decides whether S or T may use it.
  graphics::Point aktuell_, start_, kontrolle_;
  bool offen_ = false, geschlossen_ = false;
  char vorher_ = ' ';
};

}  // namespace

std::shared_ptr<PathGeometry> PathGeometry::Pfadleser::Lies(std::string_view text, std::string& fehler) {
  return Leser(text).Lies(fehler);
}

std::shared_ptr<PathGeometry> PathGeometry::Parse(std::string_view daten) {
  std::string fehler;
  auto g = Pfadleser::Lies(daten, fehler);
  if (!g)
    throw base::FormatFehler(fehler);
  return g;
}

}  // namespace velmor::graphics
