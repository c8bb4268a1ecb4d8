/*
 * Holds a path as a list of verbs plus a flat list of points, and answers bounds and hit tests on
 * it. The walks read the verbs in order and take as many points as PunkteJeVerb states, without
 * checking the index, so the two lists must match from construction on. The standard forms share
 * their verb lists, and the identity of such a list tells which form a geometry has. Whoever
 * changes points must call Fertig afterwards, because Contains relies on bounds_ and
 * StrokeContains on the cached result of EngeGrenzen.
 */
#include "graphics/PathGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/Fehler.h"
#include "graphics/Pen.h"

namespace velmor::graphics {

namespace {

using V = PathVerb;
// Share of a radius by which the cubic handles of corner arcs and ellipse quarters stand away from
// the arc's ends.
constexpr double kK = PathGeometry::kKreisGriff;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Repeats the verbs mal times in one list: the five rectangle verbs with mal = 2 give ten verbs
// for two figures.
PathGeometry::Verbfeld Feld(std::initializer_list<PathVerb> verben, int mal = 1) {
  auto feld = std::make_shared<std::vector<PathVerb>>();
  for (int i = 0; i < mal; ++i)
    feld->insert(feld->end(), verben);
  return feld;
}

constexpr std::initializer_list<PathVerb> kRechteckVerben = {V::MoveTo, V::LineTo, V::LineTo, V::LineTo,
                                                             V::Close};
// Ten verbs that take 1 + 4 * 1 + 4 * 3 = 17 points; SetzeRund and AlsRundesRechteck fill them in
// this order.
constexpr std::initializer_list<PathVerb> kRundVerben = {V::MoveTo,  V::LineTo, V::CubicTo, V::LineTo,
                                                         V::CubicTo, V::LineTo, V::CubicTo, V::LineTo,
                                                         V::CubicTo, V::Close};

// Die geteilten Verbfelder; nie beschrieben, daher ohne Sperre von überall lesbar.
const PathGeometry::Verbfeld& FormVerben(GeometrieForm form) {
  // Indexed by the number of the form, so the order must match GeometrieForm and kFormPunkte. The
  // lists are built on the first call and then stay the same objects, which IstForm depends on.
  static const PathGeometry::Verbfeld felder[] = {
      Feld(kRechteckVerben),
      Feld(kRundVerben),
      Feld({V::MoveTo, V::CubicTo, V::CubicTo, V::CubicTo, V::CubicTo, V::Close}),
      Feld({V::MoveTo, V::LineTo}),
  };
  return felder[int(form)];
}

const PathGeometry::Verbfeld& PufferVerben(bool rund, int teilfiguren) {
  static const PathGeometry::Verbfeld rechteck2 = Feld(kRechteckVerben, 2);
  static const PathGeometry::Verbfeld rund2 = Feld(kRundVerben, 2);
  // A buffer with one figure gets the very list of the plain form, so IstForm is true for it and
  // the matching Als method accepts it.
  if (teilfiguren == 1)
    return FormVerben(rund ? GeometrieForm::RundesRechteck : GeometrieForm::Rechteck);
  return rund ? rund2 : rechteck2;
}

// Points per form, in the order of the lists in FormVerben; for the ellipse 1 + 4 * 3 = 13.
constexpr std::size_t kFormPunkte[] = {4, 17, 13, 2};

bool Endlich(Point p) noexcept {
  return std::isfinite(p.X) && std::isfinite(p.Y);
}
Point operator-(Point a, Point b) noexcept {
  return {a.X - b.X, a.Y - b.Y};
}
Point operator+(Point a, Point b) noexcept {
  return {a.X + b.X, a.Y + b.Y};
}
Point operator*(double k, Point a) noexcept {
  return {k * a.X, k * a.Y};
}
double Punkt(Point a, Point b) noexcept {
  return a.X * b.X + a.Y * b.Y;
}
// Positive when b is turned from a in the direction from the x axis to the y axis: (1, 0) and (0,
// 1) give 1. With a unit vector as one side, the absolute value is the distance from its line.
double Kreuz(Point a, Point b) noexcept {
  return a.X * b.Y - a.Y * b.X;
}

Point Quadratisch(Point p, Point c, Point e, double t) noexcept {
  const double u = 1 - t;
  return {u * u * p.X + 2 * u * t * c.X + t * t * e.X, u * u * p.Y + 2 * u * t * c.Y + t * t * e.Y};
}

// Weights the four points by the Bernstein polynomials; at t = 0.5 these are 1/8, 3/8, 3/8 and
// 1/8.
Point Kubisch(Point p, Point c1, Point c2, Point e, double t) noexcept {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p.X + b * c1.X + c * c2.X + d * e.X, a * p.Y + b * c1.Y + c * c2.Y + d * e.Y};
}

// Die Hülle der engen Grenzen: nimmt nur endliche Punkte.
struct Huelle {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Tells an empty hull from one that consists of the origin alone.
  bool hatPunkt = false;
  void Nimm(Point p) noexcept {
    if (!Endlich(p))
      return;
    if (!hatPunkt) {
      minX = maxX = p.X, minY = maxY = p.Y, hatPunkt = true;
      return;
    }
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
};

double Achse(Point p, int achse) noexcept {
  return achse == 0 ? p.X : p.Y;
}

// Windungsbeitrag einer Kante a → b für den Punkt p.
int Windung(Point a, Point b, Point p) noexcept {
  // Counts edges that cross the ray from p towards larger x. The span in y is half open, so a
  // corner at the height of p is counted by one of two edges that run on through it, and a
  // horizontal edge counts 0. For a = (0, 0), b = (0, 2) and p = (-1, 1), kreuz is 2 and the
  // result is 1; the reversed edge gives -1.
  const double kreuz = (b.X - a.X) * (p.Y - a.Y) - (p.X - a.X) * (b.Y - a.Y);
  if (a.Y <= p.Y)
    return (b.Y > p.Y && kreuz > 0) ? 1 : 0;
  return (b.Y <= p.Y && kreuz < 0) ? -1 : 0;
}

// Contains cuts a curve into this many chords, whatever its size.
constexpr int kFuellSehnen = 16;
constexpr int kMaxStrichSehnen = 1024;

// Number of chords for a curve whose bend is measured by v. Since the error falls with the square
// of the number, n >= sqrt(v) keeps the chords within a quarter unit of the curve, until
// kMaxStrichSehnen caps it. v = 50 gives 8 chords, v = 0 gives 1, and an infinite v ends at the
// cap. NaN must be caught first, as it would pass both comparisons and reach the cast to int.
int Schritte(double v) noexcept {
  if (std::isnan(v))
    return 1;
  const double n = std::ceil(std::sqrt(v));
  return n < 1 ? 1 : n > kMaxStrichSehnen ? kMaxStrichSehnen : int(n);
}

double Betrag(Point d) noexcept {
  return std::sqrt(d.X * d.X + d.Y * d.Y);
}

bool ImDreieck(Point p, Point a, Point b, Point c) noexcept {
  // In a collapsed triangle all three products would be 0 for a point anywhere on its line, and
  // the test below would report a hit.
  if (Kreuz(b - a, c - a) == 0)
    return false;
  // The sides may run either way round, so all three signs only have to agree; 0 counts as inside,
  // which includes the border.
  const double k1 = Kreuz(b - a, p - a), k2 = Kreuz(c - b, p - b), k3 = Kreuz(a - c, p - c);
  return (k1 >= 0 && k2 >= 0 && k3 >= 0) || (k1 <= 0 && k2 <= 0 && k3 <= 0);
}

// Der Strich-Treffertest über einer Verbfolge; hält je Figur nur ein paar Werte, legt nichts an.
class Strichtest {
 public:
  Strichtest(const Pen& pen, Point p) noexcept
      : p_(p),
        r_(pen.Thickness() / 2),
        ende_(pen.LineCap()),
        ecke_(pen.LineJoin()),
        gehrung_(pen.MiterLimit()) {}

  // Feeds the path to Segment, Ecke and BeendeFigur and stops after the first verb that brings a
  // hit. Curves are cut into chords on the way.
  bool Laufe(const std::vector<PathVerb>& verben, std::span<const Point> punkte) noexcept {
    std::size_t i = 0;
    for (PathVerb v : verben) {
      switch (v) {
        case V::MoveTo:
          // The previous figure must be finished before Oeffne overwrites its start and
          // directions, since its end caps are tested only here.
          BeendeFigur(false);
          Oeffne(punkte[i++]);
          break;
        case V::LineTo:
          Wiedereroeffne();
          Segment(aktuell_, punkte[i], true);
          aktuell_ = punkte[i++];
          break;
        case V::QuadraticTo: {
          Wiedereroeffne();
          const Point a = aktuell_, c = punkte[i], e = punkte[i + 1];
          i += 2;
          // The second difference measures the bend: it is 0 when the control point lies midway
          // between the ends, and one chord is then enough.
          const int n = Schritte(Betrag(a - 2 * c + e));
          for (int k = 1; k <= n && !treffer_; ++k) {
            // The last chord ends on e itself rather than on a computed point, so the next segment
            // or the closing edge joins without a rounding gap.
            const Point q = k == n ? e : Quadratisch(a, c, e, double(k) / n);
            // Only the first chord meets the previous segment at a real corner of the path. Joints
            // between chords are passed as not aussen and are rounded off whatever the pen's join.
            Segment(aktuell_, q, k == 1);
            aktuell_ = q;
          }
          aktuell_ = e;
          break;
        }
        case V::CubicTo: {
          Wiedereroeffne();
          const Point a = aktuell_, c1 = punkte[i], c2 = punkte[i + 1], e = punkte[i + 2];
          i += 3;
          // A cubic has two second differences; the larger one, times 3, gives the same
          // quarter-unit bound as for the quadratic.
          const int n = Schritte(3 * std::max(Betrag(a - 2 * c1 + c2), Betrag(c1 - 2 * c2 + e)));
          for (int k = 1; k <= n && !treffer_; ++k) {
            const Point q = k == n ? e : Kubisch(a, c1, c2, e, double(k) / n);
            Segment(aktuell_, q, k == 1);
            aktuell_ = q;
          }
          aktuell_ = e;
          break;
        }
        case V::Close:
          if (offen_) {
            // A figure closed without any segment of its own length draws nothing; offen_ is
            // cleared below, so no cap is tested for it later.
            if (segmente_ > 0) {
              // The closing edge is added only if the path has not already returned to its start.
              // BeendeFigur(true) then tests the join at the start instead of caps.
              if (!(aktuell_ == start_))
                Segment(aktuell_, start_, true);
              BeendeFigur(true);
            }
            offen_ = false;
          }
          aktuell_ = start_;
          break;
      }
      if (treffer_)
        return true;
    }
    // The last figure has no following MoveTo that would finish it, so its caps are tested here.
    BeendeFigur(false);
    return treffer_;
  }

 private:
  void Oeffne(Point p) noexcept {
    start_ = aktuell_ = p;
    offen_ = true;
    segmente_ = 0;
    gegeben_ = false;
  }
  // After Close a drawing verb may follow without MoveTo; it then starts a new figure at the start
  // of the closed one.
  void Wiedereroeffne() noexcept {
    if (!offen_)
      Oeffne(start_);
  }

  // Tests one straight piece and the join before it. aussen is true where the path itself has a
  // corner at a.
  void Segment(Point a, Point b, bool aussen) noexcept {
    const Point d = b - a;
    const double m = std::max(std::fabs(d.X), std::fabs(d.Y));
    // A piece of length 0 has no direction and would divide by zero. It leaves letzte_ alone, so
    // the next join uses the last real direction, but gegeben_ records it for the dot in
    // BeendeFigur.
    if (m == 0 || !std::isfinite(m)) {
      gegeben_ = true;
      return;
    }
    const double laenge = Betrag(d);
    const Point u{d.X / laenge, d.Y / laenge};
    // Must run before letzte_ is overwritten, because the join needs the directions on both sides
    // of a.
    if (segmente_ > 0)
      Ecke(a, letzte_, u, aussen);
    if (segmente_++ == 0)
      erste_ = u;
    letzte_ = u;
    gegeben_ = true;
    const Point q = p_ - a;
    // Splits the way from a to the point into a part along the segment and a distance from it.
    // From (0, 0) to (10, 0) with r_ = 2, the point (4, 1.5) lies at 4 along and 1.5 away, a hit.
    // The ends are cut off flat here; caps and joins are tested separately.
    const double entlang = Punkt(q, u);
    if (entlang >= 0 && entlang <= laenge && std::fabs(Kreuz(q, u)) <= r_)
      treffer_ = true;
  }

  // Tests the wedge that two segments leave open on the outer side of v. d0 and d1 are the unit
  // directions into and out of the corner.
  void Ecke(Point v, Point d0, Point d1, bool aussen) noexcept {
    if (!aussen || ecke_ == PenLineJoin::Round) {
      const Point q = p_ - v;
      if (Punkt(q, q) <= r_ * r_)
        treffer_ = true;
      return;
    }
    // For unit vectors these are the cosine and sine of the turn. Going straight on leaves no gap;
    // a full reversal also has a sine of 0 but a negative cosine, and goes on to the tests below.
    const double punkt = Punkt(d0, d1), kreuz = Kreuz(d0, d1);
    if (punkt > 0 && std::fabs(kreuz) < 1e-12)
      return;
    // s picks the outer side of the turn. For d0 = (1, 0) and d1 = (0, 1), kreuz is 1, s is -1,
    // and q0 and q1 lie at (0, -r_) and (r_, 0) from v.
    const double s = kreuz > 0 ? -1 : 1;
    const Point q0 = v + (s * r_) * Point{-d0.Y, d0.X};
    const Point q1 = v + (s * r_) * Point{-d1.Y, d1.X};
    // The bevel triangle belongs to the miter too, so it is tested before the kind of join
    // matters.
    if (ImDreieck(p_, v, q0, q1)) {
      treffer_ = true;
      return;
    }
    if (ecke_ != PenLineJoin::Miter)
      return;
    const double h = 1 + punkt;
    // sqrt(2 / h) is the distance of the tip from v in units of r_: a right angle has h = 1 and
    // about 1.414. Above the limit only the bevel remains. Near a reversal h goes to 0 and the tip
    // would run off to infinity.
    if (h < 1e-9 || std::sqrt(2 / h) > gehrung_)
      return;
    // The sum of both offsets points at the tip, and 1 / h gives it the right length: (0, -r_) and
    // (r_, 0) with h = 1 put it at (r_, -r_).
    const Point spitze = v + (1 / h) * ((q0 - v) + (q1 - v));
    if (ImDreieck(p_, v, q0, spitze) || ImDreieck(p_, v, spitze, q1))
      treffer_ = true;
  }

  // Ends the open figure with the join at its start if it is closed, otherwise with the pen's
  // caps. A second call for the same figure does nothing, as offen_ is already false.
  void BeendeFigur(bool geschlossen) noexcept {
    if (!offen_ || treffer_)
      return;
    offen_ = false;
    if (segmente_ > 0) {
      if (geschlossen) {
        Ecke(start_, letzte_, erste_, true);
        return;
      }
      if (ende_ == PenLineCap::Square) {
        const Point a = p_ - start_, b = p_ - aktuell_;
        // Position along the outgoing direction at the start and along the incoming one at the
        // end. The square cap reaches r_ beyond either end, hence -r_ to 0 at the start and 0 to
        // r_ at the end.
        const double la = Punkt(a, erste_), lb = Punkt(b, letzte_);
        if ((la >= -r_ && la <= 0 && std::fabs(Kreuz(a, erste_)) <= r_) ||
            (lb >= 0 && lb <= r_ && std::fabs(Kreuz(b, letzte_)) <= r_))
          treffer_ = true;
      } else if (ende_ == PenLineCap::Round) {
        const Point a = p_ - start_, b = p_ - aktuell_;
        if (Punkt(a, a) <= r_ * r_ || Punkt(b, b) <= r_ * r_)
          treffer_ = true;
      }
      return;
    }
    // No segment had a length. A lone MoveTo draws nothing, but a piece given with length 0 leaves
    // a dot with round or square caps.
    if (geschlossen || !gegeben_)
      return;
    if (ende_ == PenLineCap::Round) {
      const Point a = p_ - start_;
      treffer_ = Punkt(a, a) <= r_ * r_;
    } else if (ende_ == PenLineCap::Square) {
      // Without a direction the square lies parallel to the axes.
      treffer_ = std::fabs(p_.X - start_.X) <= r_ && std::fabs(p_.Y - start_.Y) <= r_;
    }
  }

  Point p_;
  double r_;
  PenLineCap ende_;
  PenLineJoin ecke_;
  double gehrung_;
  // erste_ and letzte_ are unit directions and hold a value of the current figure only once
  // segmente_ is above 0.
  Point start_, aktuell_, erste_, letzte_;
  bool offen_ = false, gegeben_ = false, treffer_ = false;
  // Counts only pieces with a length; gegeben_ also notes the others.
  int segmente_ = 0;
};

}  // namespace

int PathGeometry::PunkteJeVerb(PathVerb verb) noexcept {
  switch (verb) {
    case V::MoveTo:
    case V::LineTo:
      return 1;
    case V::QuadraticTo:
      return 2;
    case V::CubicTo:
      return 3;
    case V::Close:
      return 0;
  }
  // Reached for numbers outside the enum; the checking constructor turns -1 into an exception.
  return -1;
}

// Checks what the walks later take for granted: a verb list, known verbs and exactly the points
// they need. MoveTo, CubicTo and Close, for instance, need 1 + 3 + 0 = 4.
PathGeometry::PathGeometry(Verbfeld verbs, std::vector<Point> points, graphics::FillRule fillRule)
    : verbs_(std::move(verbs)), points_(std::move(points)), fillRule_(fillRule) {
  if (!verbs_)
    throw base::ArgumentNullFehler("verbs");
  std::size_t noetig = 0;
  for (PathVerb v : *verbs_) {
    const int n = PunkteJeVerb(v);
    if (n < 0)
      throw base::ArgumentBereichFehler("verbs", std::to_string(int(v)));
    noetig += std::size_t(n);
  }
  if (noetig != points_.size())
    throw base::ArgumentFehler("Die Verben brauchen " + std::to_string(noetig) + " Punkte, gegeben sind " +
                                   std::to_string(points_.size()) + ".",
                               "points");
  bounds_ = Umschliessende(points_);
}

PathGeometry::PathGeometry(std::vector<PathVerb> verbs, std::vector<Point> points,
                           graphics::FillRule fillRule)
    : PathGeometry(std::make_shared<const std::vector<PathVerb>>(std::move(verbs)), std::move(points),
                   fillRule) {}

// Checks nothing and leaves the bounds to Fertig, so the caller must pass a count that fits the
// verbs. The geometry counts as refillable until the caller clears wiederverwendbar_.
PathGeometry::PathGeometry(Eigen, Verbfeld verbs, std::size_t punkte, graphics::FillRule fillRule)
    : verbs_(std::move(verbs)), points_(punkte), fillRule_(fillRule), wiederverwendbar_(true) {}

std::shared_ptr<PathGeometry> PathGeometry::Rectangle(double x, double y, double w, double h) {
  auto g = std::make_shared<PathGeometry>(Eigen{}, FormVerben(GeometrieForm::Rechteck), 4,
                                          graphics::FillRule::EvenOdd);
  // Marks the result as fixed, which lets Transformiert hand out the same object for the identity.
  g->wiederverwendbar_ = false;
  g->AlsRechteck(x, y, w, h);
  return g;
}

std::shared_ptr<PathGeometry> PathGeometry::RoundedRectangle(double x, double y, double w, double h,
                                                             double rx, double ry) {
  const auto [ex, ey] = Radien(w, h, rx, ry);
  // The negated tests also catch NaN. Without two positive radii there is no arc, and the result
  // is a rectangle with four points instead of seventeen.
  if (!(ex > 0) || !(ey > 0))
    return Rectangle(x, y, w, h);
  auto g = std::make_shared<PathGeometry>(Eigen{}, FormVerben(GeometrieForm::RundesRechteck), 17,
                                          graphics::FillRule::EvenOdd);
  g->wiederverwendbar_ = false;
  g->AlsRundesRechteck(x, y, w, h, ex, ey);
  return g;
}

std::shared_ptr<PathGeometry> PathGeometry::Ellipse(double cx, double cy, double rx, double ry) {
  auto g = std::make_shared<PathGeometry>(Eigen{}, FormVerben(GeometrieForm::Ellipse), 13,
                                          graphics::FillRule::EvenOdd);
  g->wiederverwendbar_ = false;
  g->AlsEllipse(cx, cy, rx, ry);
  return g;
}

std::shared_ptr<PathGeometry> PathGeometry::Linie(double x1, double y1, double x2, double y2) {
  auto g = std::make_shared<PathGeometry>(Eigen{}, FormVerben(GeometrieForm::Linie), 2,
                                          graphics::FillRule::EvenOdd);
  g->wiederverwendbar_ = false;
  g->AlsLinie(x1, y1, x2, y2);
  return g;
}

std::pair<double, double> PathGeometry::Radien(double w, double h, double rx, double ry) noexcept {
  // std::min gibt bei NaN im zweiten Argument das erste zurück; NaN soll aber NaN bleiben.
  const auto begrenze = [](double r, double halb) {
    // A negative radius counts as 0 and a large one is cut to half the side: w = 10, h = 4, rx =
    // 3, ry = 5 gives 3 and 2.
    if (std::isnan(r) || std::isnan(halb))
      return kNaN;
    return std::min(r > 0 ? r : 0.0, halb);
  };
  return {begrenze(rx, w / 2), begrenze(ry, h / 2)};
}

// Gives a geometry to be filled again and again with the Als method of the same form. It stays
// marked as refillable, so Transformiert never returns the object itself.
std::shared_ptr<PathGeometry> PathGeometry::Eigene(GeometrieForm form) {
  if (int(form) < 0 || int(form) > 3)
    throw base::ArgumentBereichFehler("form", std::to_string(int(form)));
  return std::make_shared<PathGeometry>(Eigen{}, FormVerben(form), kFormPunkte[int(form)],
                                        graphics::FillRule::EvenOdd);
}

// Compares the list's pointer, not its content: a path with the same verbs in a list of its own
// does not count. Copies and transformed geometries take the pointer over and keep their form.
bool PathGeometry::IstForm(GeometrieForm form) const noexcept {
  return int(form) >= 0 && int(form) <= 3 && verbs_ == FormVerben(form);
}

void PathGeometry::PruefeForm(GeometrieForm form) const {
  static constexpr const char* kNamen[] = {"Rechteck", "rundes Rechteck", "Ellipse", "Linie"};
  if (!IstForm(form))
    throw base::UngueltigeOperationFehler(std::string("Die Geometrie hat nicht die Form „") +
                                          kNamen[int(form)] + "“.");
}

// Returns the index of the first point of figure slot. With 17 points per figure, slot 1 needs at
// least 34 points and starts at 17. The sign is tested before the cast, which would turn -1 into a
// huge number.
std::size_t PathGeometry::PruefeStelle(int slot, std::size_t punkteJeFigur) const {
  if (slot < 0 || (std::size_t(slot) + 1) * punkteJeFigur > points_.size())
    throw base::ArgumentBereichFehler("slot", std::to_string(slot));
  return std::size_t(slot) * punkteJeFigur;
}

PathGeometry& PathGeometry::AlsRechteck(double x, double y, double w, double h) {
  PruefeForm(GeometrieForm::Rechteck);
  Setze(0, x, y);
  Setze(1, x + w, y);
  Setze(2, x + w, y + h);
  Setze(3, x, y + h);
  Fertig();
  return *this;
}

// Starts behind the upper left corner and runs along the top edge first; the last point repeats
// the first. The radii are used as given, since it is RoundedRectangle that limits them through
// Radien.
PathGeometry& PathGeometry::AlsRundesRechteck(double x, double y, double w, double h, double rx, double ry) {
  PruefeForm(GeometrieForm::RundesRechteck);
  const double r = x + w, b = y + h;
  const double p[17][2] = {
      {x + rx, y}, {r - rx, y}, {r - rx + kK * rx, y}, {r, y + ry - kK * ry},
      {r, y + ry}, {r, b - ry}, {r, b - ry + kK * ry}, {r - rx + kK * rx, b},
      {r - rx, b}, {x + rx, b}, {x + rx - kK * rx, b}, {x, b - ry + kK * ry},
      {x, b - ry}, {x, y + ry}, {x, y + ry - kK * ry}, {x + rx - kK * rx, y},
      {x + rx, y},
  };
  for (std::size_t i = 0; i < 17; ++i)
    Setze(i, p[i][0], p[i][1]);
  Fertig();
  return *this;
}

// Starts at (cx + rx, cy) and goes through (cx, cy + ry) in four quarter arcs; the last point
// repeats the first.
PathGeometry& PathGeometry::AlsEllipse(double cx, double cy, double rx, double ry) {
  PruefeForm(GeometrieForm::Ellipse);
  const double p[13][2] = {
      {cx + rx, cy},           {cx + rx, cy + kK * ry}, {cx + kK * rx, cy + ry}, {cx, cy + ry},
      {cx - kK * rx, cy + ry}, {cx - rx, cy + kK * ry}, {cx - rx, cy},           {cx - rx, cy - kK * ry},
      {cx - kK * rx, cy - ry}, {cx, cy - ry},           {cx + kK * rx, cy - ry}, {cx + rx, cy - kK * ry},
      {cx + rx, cy},
  };
  for (std::size_t i = 0; i < 13; ++i)
    Setze(i, p[i][0], p[i][1]);
  Fertig();
  return *this;
}

PathGeometry& PathGeometry::AlsLinie(double x1, double y1, double x2, double y2) {
  PruefeForm(GeometrieForm::Linie);
  Setze(0, x1, y1);
  Setze(1, x2, y2);
  Fertig();
  return *this;
}

// Gives a refillable geometry with room for one or two figures, such as an outer and an inner
// outline. The Setze methods fill the slots.
std::shared_ptr<PathGeometry> PathGeometry::EigenerPuffer(bool rund, int teilfiguren,
                                                          graphics::FillRule fillRule) {
  if (teilfiguren != 1 && teilfiguren != 2)
    throw base::ArgumentBereichFehler("teilfiguren", std::to_string(teilfiguren));
  return std::make_shared<PathGeometry>(Eigen{}, PufferVerben(rund, teilfiguren),
                                        std::size_t(teilfiguren) * (rund ? 17 : 4), fillRule);
}

// Takes edges, not width and height. Ten verbs with 17 points are a round buffer and are refused,
// since 10 / 5 * 4 is 8. Fertig is not called here, so it has to follow once the slots are filled.
void PathGeometry::SetzeRechteck(int slot, double l, double t, double r, double b) {
  // Ein Rechteckpuffer hat fünf Verben je Figur, ein runder zehn.
  if (verbs_->size() % 5 != 0 || (verbs_->size() / 5) * 4 != points_.size())
    throw base::UngueltigeOperationFehler("Die Geometrie ist kein Rechteckpuffer.");
  const std::size_t i = PruefeStelle(slot, 4);
  Setze(i, l, t);
  Setze(i + 1, r, t);
  Setze(i + 2, r, b);
  Setze(i + 3, l, b);
}

// Takes a pair of radii per corner, in the order upper left, upper right, lower right, lower left.
// As in SetzeRechteck, the caller has to finish with Fertig.
void PathGeometry::SetzeRund(int slot, double L, double T, double R, double B, double olx, double oly,
                             double orx, double ory, double urx, double ury, double ulx, double uly) {
  if (verbs_->size() % 10 != 0 || (verbs_->size() / 10) * 17 != points_.size())
    throw base::UngueltigeOperationFehler("Die Geometrie ist kein runder Puffer.");
  const std::size_t i = PruefeStelle(slot, 17);
  Setze(i + 0, L + olx, T);
  Setze(i + 1, R - orx, T);
  if (orx > 0 && ory > 0) {
    Setze(i + 2, R - orx + kK * orx, T);
    Setze(i + 3, R, T + ory - kK * ory);
    Setze(i + 4, R, T + ory);
  } else {
    // The shared verbs demand a curve here even without an arc, so its three points collapse onto
    // the point before it. With both radii 0 that is the corner itself.
    points_[i + 2] = points_[i + 3] = points_[i + 4] = points_[i + 1];
  }
  Setze(i + 5, R, B - ury);
  if (urx > 0 && ury > 0) {
    Setze(i + 6, R, B - ury + kK * ury);
    Setze(i + 7, R - urx + kK * urx, B);
    Setze(i + 8, R - urx, B);
  } else {
    points_[i + 6] = points_[i + 7] = points_[i + 8] = points_[i + 5];
  }
  Setze(i + 9, L + ulx, B);
  if (ulx > 0 && uly > 0) {
    Setze(i + 10, L + ulx - kK * ulx, B);
    Setze(i + 11, L, B - uly + kK * uly);
    Setze(i + 12, L, B - uly);
  } else {
    points_[i + 10] = points_[i + 11] = points_[i + 12] = points_[i + 9];
  }
  Setze(i + 13, L, T + oly);
  if (olx > 0 && oly > 0) {
    Setze(i + 14, L, T + oly - kK * oly);
    Setze(i + 15, L + olx - kK * olx, T);
    Setze(i + 16, L + olx, T);
  } else {
    points_[i + 14] = points_[i + 15] = points_[i + 16] = points_[i + 13];
  }
}

// Must follow any change of points: it recomputes bounds_ and discards the tight bounds, which
// would otherwise still describe the old points.
void PathGeometry::Fertig() noexcept {
  bounds_ = Umschliessende(points_);
  engeBekannt_ = false;
}

// Shares the verb list but has points of its own, so refilling the source does not touch the copy.
// The tight bounds are not taken over.
std::shared_ptr<PathGeometry> PathGeometry::Kopie() const {
  auto g = std::make_shared<PathGeometry>(Eigen{}, verbs_, 0, fillRule_);
  g->wiederverwendbar_ = false;
  g->points_ = points_;
  g->bounds_ = bounds_;
  return g;
}

std::shared_ptr<PathGeometry> PathGeometry::Transformiert(const Matrix& m) const {
  if (m.IsIdentity()) {
    // A fixed geometry can stand for its own identity image. A refillable one must be copied, or
    // the result would change with the next filling; the same goes for an object that no
    // shared_ptr owns, where lock returns null.
    if (!wiederverwendbar_)
      if (auto selbst = weak_from_this().lock())
        return std::const_pointer_cast<PathGeometry>(selbst);
    return Kopie();
  }
  auto g = std::make_shared<PathGeometry>(Eigen{}, verbs_, points_.size(), fillRule_);
  g->wiederverwendbar_ = false;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    Point q = m.Transform(points_[i]);
    // A coordinate that overflows or becomes NaN is set to 0; a single NaN would otherwise turn
    // the whole bounds into NaN.
    if (!std::isfinite(q.X))
      q.X = 0;
    if (!std::isfinite(q.Y))
      q.Y = 0;
    g->points_[i] = q;
  }
  g->Fertig();
  return g;
}

// Includes the control points of curves, so the box may be larger than the curve but never cuts
// it.
Rect PathGeometry::Umschliessende(std::span<const Point> punkte) noexcept {
  if (punkte.empty())
    return Rect{};
  double minX = punkte[0].X, maxX = minX, minY = punkte[0].Y, maxY = minY;
  bool nan = false;
  for (const Point& p : punkte) {
    // std::min and std::max can drop a NaN without a trace, so it is noted separately and makes
    // the whole result NaN.
    nan |= std::isnan(p.X) || std::isnan(p.Y);
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
  if (nan)
    return Rect{kNaN, kNaN, kNaN, kNaN};
  return Rect{minX, minY, maxX - minX, maxY - minY};
}

// Measures the curves themselves instead of their control points and keeps the result until Fertig
// discards it. Points that are not finite are left out.
Rect PathGeometry::EngeGrenzen() const noexcept {
  if (engeBekannt_)
    return enge_;
  Huelle h;
  Point aktuell, start;
  std::size_t i = 0;
  for (PathVerb v : *verbs_) {
    switch (v) {
      case V::MoveTo:
        h.Nimm(points_[i]);
        aktuell = start = points_[i++];
        break;
      case V::LineTo:
        h.Nimm(points_[i]);
        aktuell = points_[i++];
        break;
      case V::QuadraticTo: {
        const Point p = aktuell, c = points_[i], e = points_[i + 1];
        i += 2;
        h.Nimm(e);
        if (Endlich(p) && Endlich(c) && Endlich(e)) {
          h.Nimm(p);
          for (int achse = 0; achse < 2; ++achse) {
            // The curve turns where its derivative is 0, at t = (p - c) / d. For p = 0, c = 10, e
            // = 0 that is -10 / -20 = 0.5 with the value 5, half the height of the control point.
            // At d = 0 there is no turn strictly inside.
            const double d = Achse(p, achse) - 2 * Achse(c, achse) + Achse(e, achse);
            if (d != 0) {
              const double t = (Achse(p, achse) - Achse(c, achse)) / d;
              if (t > 0 && t < 1)
                h.Nimm(Quadratisch(p, c, e, t));
            }
          }
        }
        aktuell = e;
        break;
      }
      case V::CubicTo: {
        const Point p = aktuell, c1 = points_[i], c2 = points_[i + 1], e = points_[i + 2];
        i += 3;
        h.Nimm(e);
        if (Endlich(p) && Endlich(c1) && Endlich(c2) && Endlich(e)) {
          h.Nimm(p);
          for (int achse = 0; achse < 2; ++achse) {
            const double P = Achse(p, achse), C1 = Achse(c1, achse), C2 = Achse(c2, achse),
                         E = Achse(e, achse);
            // a, b and c are the derivative divided by 3, written as a * t * t + b * t + c.
            const double a = E - 3 * C2 + 3 * C1 - P;
            const double b = 2 * (P - 2 * C1 + C2);
            const double c = C1 - P;
            double kandidaten[2];
            int n = 0;
            // With a tiny a the square formula would divide by almost nothing, so the equation is
            // solved as a linear one. For 0, 10, 10, 0 a is 0, b is -20 and c is 10, which gives t
            // = 0.5 and the value 7.5. The 1e-300 brings the case of three zeros here too.
            if ((std::fabs(b) + std::fabs(c) + 1e-300) * 1e-12 > std::fabs(a)) {
              if (b != 0)
                kandidaten[n++] = -c / b;
            } else {
              const double disc = b * b - 4 * a * c;
              if (disc >= 0) {
                const double w = std::sqrt(disc);
                kandidaten[n++] = (w - b) / (2 * a);
                kandidaten[n++] = (-b - w) / (2 * a);
              }
            }
            // Roots outside 0 to 1 lie off the curve, and the ends are already in the hull.
            for (int k = 0; k < n; ++k)
              if (kandidaten[k] > 0 && kandidaten[k] < 1)
                h.Nimm(Kubisch(p, c1, c2, e, kandidaten[k]));
          }
        }
        aktuell = e;
        break;
      }
      case V::Close:
        aktuell = start;
        break;
    }
  }
  enge_ = h.hatPunkt ? Rect{h.minX, h.minY, h.maxX - h.minX, h.maxY - h.minY} : Rect{};
  engeBekannt_ = true;
  return enge_;
}

// Sums the windings of the edges around the point; open figures are filled as if closed. The box
// test comes first and, with NaN bounds, fails, so such a path contains nothing.
bool PathGeometry::Contains(double x, double y) const noexcept {
  if (!std::isfinite(x) || !std::isfinite(y))
    return false;
  if (!(x >= bounds_.X && x <= bounds_.Right() && y >= bounds_.Y && y <= bounds_.Bottom()))
    return false;
  const Point p{x, y};
  Point aktuell, start;
  long w = 0;
  std::size_t i = 0;
  for (PathVerb v : *verbs_) {
    switch (v) {
      case V::MoveTo:
        // Closes the previous figure before the new start replaces the old one; after Close this
        // edge has length 0 and adds nothing.
        w += Windung(aktuell, start, p);
        aktuell = start = points_[i++];
        break;
      case V::LineTo:
        w += Windung(aktuell, points_[i], p);
        aktuell = points_[i++];
        break;
      case V::QuadraticTo: {
        const Point a = aktuell, c = points_[i], e = points_[i + 1];
        i += 2;
        for (int k = 1; k <= kFuellSehnen; ++k) {
          const Point q = Quadratisch(a, c, e, double(k) / kFuellSehnen);
          w += Windung(aktuell, q, p);
          aktuell = q;
        }
        break;
      }
      case V::CubicTo: {
        const Point a = aktuell, c1 = points_[i], c2 = points_[i + 1], e = points_[i + 2];
        i += 3;
        for (int k = 1; k <= kFuellSehnen; ++k) {
          const Point q = Kubisch(a, c1, c2, e, double(k) / kFuellSehnen);
          w += Windung(aktuell, q, p);
          aktuell = q;
        }
        break;
      }
      case V::Close:
        w += Windung(aktuell, start, p);
        aktuell = start;
        break;
    }
  }
  // Closes the last figure in the same way, since no MoveTo follows it.
  w += Windung(aktuell, start, p);
  // Two nested figures running the same way give w = 2 inside the inner one: filled under Nonzero,
  // a hole under EvenOdd. The comparison with 0 also holds for negative w, where the remainder is
  // -1.
  return fillRule_ == graphics::FillRule::Nonzero ? w != 0 : (w % 2) != 0;
}

// Rejects far points by an enlarged box and leaves the rest to Strichtest. A pen without positive
// thickness hits nothing.
bool PathGeometry::StrokeContains(const Pen* pen, double x, double y) const {
  if (!pen)
    throw base::ArgumentNullFehler("pen");
  const double r = pen->Thickness() / 2;
  if (!(r > 0) || !std::isfinite(x) || !std::isfinite(y) || verbs_->empty())
    return false;
  const Rect t = EngeGrenzen();
  // How far the stroke may reach beyond the path, in units of r. The corner of a square cap lies
  // at about 1.414, hence 1.5; a miter tip may reach up to the limit. Thickness 4 with limit 10
  // gives r = 2 and a margin of 20.
  const double q = pen->LineJoin() == PenLineJoin::Miter ? std::max(1.5, pen->MiterLimit()) : 1.5;
  const double m = r * q;
  if (x < t.X - m || x > t.Right() + m || y < t.Y - m || y > t.Bottom() + m)
    return false;
  return Strichtest(*pen, Point{x, y}).Laufe(*verbs_, points_);
}

}  // namespace velmor::graphics
