/*
 * Compares, hashes and prints the two value types, and builds a border ring as two figures, the
 * outer outline first and the inner one second. FuelleRing drives the geometry: it cleans its
 * input, fits the outer radii with Aussen, derives the inner ones with Innen, lets Berechne turn
 * each set into edges plus radii and passes the results to Setze. The fields themselves may hold
 * NaN, infinite or negative numbers; the geometry replaces those in local copies, so comparing,
 * hashing and printing still see the stored values.
 */
#include "ui/core/Thickness.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "graphics/Zahltext.h"

namespace velmor::ui {

namespace {

using graphics::Rect;

// NaN, unendlich und negativ zählen in der Ringgeometrie als 0.
double Sauber(double w) noexcept {
  return std::isfinite(w) && w > 0 ? w : 0;
}

std::size_t Mische(const double (&werte)[4]) noexcept {
  std::size_t h = 0;
  for (double w : werte) {
    // NaN gleicht NaN und +0 gleicht −0: beide brauchen denselben Streuwert.
    const double n = std::isnan(w) ? std::numeric_limits<double>::quiet_NaN() : w == 0 ? 0.0 : w;
    // The multiplication binds before the ^, so the position of a field counts: swapping Left and
    // Right normally gives another hash.
    h = h * 1000003u ^ std::hash<double>()(n);
  }
  return h;
}

// Der Faktor, der zwei Radien an einer Kante der Länge laenge nebeneinander passen lässt.
double Passt(double a, double b, double laenge) noexcept {
  // Callers pass cleaned, non-negative values, so the division runs only with a sum above 0. An
  // edge of length 0 gives factor 0 as soon as one radius is positive.
  return a + b > laenge ? laenge / (a + b) : 1.0;
}

}  // namespace

bool Thickness::IstEndlich() const noexcept {
  return std::isfinite(Left) && std::isfinite(Top) && std::isfinite(Right) && std::isfinite(Bottom);
}

std::size_t Thickness::GetHashCode() const noexcept {
  return Mische({Left, Top, Right, Bottom});
}

bool operator==(const Thickness& a, const Thickness& b) noexcept {
  return graphics::GleichOderNaN(a.Left, b.Left) && graphics::GleichOderNaN(a.Top, b.Top) &&
         graphics::GleichOderNaN(a.Right, b.Right) && graphics::GleichOderNaN(a.Bottom, b.Bottom);
}

bool CornerRadius::IstGueltig() const noexcept {
  for (double w : {TopLeft, TopRight, BottomRight, BottomLeft})
    if (!std::isfinite(w) || w < 0)
      return false;
  return true;
}

bool CornerRadius::IstEckig() const noexcept {
  // −0 also counts as square, NaN does not.
  return TopLeft == 0 && TopRight == 0 && BottomRight == 0 && BottomLeft == 0;
}

std::size_t CornerRadius::GetHashCode() const noexcept {
  return Mische({TopLeft, TopRight, BottomRight, BottomLeft});
}

bool operator==(const CornerRadius& a, const CornerRadius& b) noexcept {
  return graphics::GleichOderNaN(a.TopLeft, b.TopLeft) && graphics::GleichOderNaN(a.TopRight, b.TopRight) &&
         graphics::GleichOderNaN(a.BottomRight, b.BottomRight) &&
         graphics::GleichOderNaN(a.BottomLeft, b.BottomLeft);
}

CornerRadius CornerRadius::Aussen(double breite, double hoehe) const noexcept {
  const double b = Sauber(breite), h = Sauber(hoehe);
  const double tl = Sauber(TopLeft), tr = Sauber(TopRight), br = Sauber(BottomRight), bl = Sauber(BottomLeft);
  // The tightest of the four edges sets one factor for all corners, which keeps their proportions.
  // Four radii of 30 in a 100 by 40 box: the vertical edges need 60, so s = 40 / 60 and each
  // radius becomes 20.
  const double s = std::min({1.0, Passt(tl, tr, b), Passt(bl, br, b), Passt(tl, bl, h), Passt(tr, br, h)});
  return CornerRadius{tl * s, tr * s, br * s, bl * s};
}

CornerRadius::Paare CornerRadius::Innen(const Rect& rechteck, const Thickness& dicke) const noexcept {
  const CornerRadius a = Aussen(rechteck.Width, rechteck.Height);
  const double l = Sauber(dicke.Left), t = Sauber(dicke.Top), r = Sauber(dicke.Right),
               b = Sauber(dicke.Bottom);
  const auto ab = [](double radius, double seite) { return std::max(radius - seite, 0.0); };
  // Left and Right reduce the horizontal radii, Top and Bottom the vertical ones, so a round
  // corner can turn elliptical. A fitted radius of 10 with Left 4 and Top 12 gives 6 and 0, a
  // square inner corner.
  return Paare{{ab(a.TopLeft, l), ab(a.TopLeft, t), ab(a.TopRight, r), ab(a.TopRight, t),
                ab(a.BottomRight, r), ab(a.BottomRight, b), ab(a.BottomLeft, l), ab(a.BottomLeft, b)}};
}

CornerRadius::Paare CornerRadius::Ellipsen() const noexcept {
  const double tl = Sauber(TopLeft), tr = Sauber(TopRight), br = Sauber(BottomRight), bl = Sauber(BottomLeft);
  return Paare{{tl, tl, tr, tr, br, br, bl, bl}};
}

// Takes the sides as they are, so FuelleRing cleans them first. Sides wider than the box leave
// size 0, not a negative one: width 10 with Left 8 and Right 6 gives 0.
Rect CornerRadius::Eingerueckt(const Rect& r, const Thickness& d) noexcept {
  return Rect{r.X + d.Left, r.Y + d.Top, std::max(r.Width - d.Left - d.Right, 0.0),
              std::max(r.Height - d.Top - d.Bottom, 0.0)};
}

// Fits the radii again because the inner box can be too small for them. Radii 20 and 80 on a width
// of 100 with Left 30 become 0 and 80, but only 70 is left, so all eight shrink by 0.875.
CornerRadius::Umriss CornerRadius::Berechne(const Paare& radien, const Rect& r) noexcept {
  const double x = std::isfinite(r.X) ? r.X : 0, y = std::isfinite(r.Y) ? r.Y : 0;
  const double b = Sauber(r.Width), h = Sauber(r.Height);
  double w[8];
  for (int i = 0; i < 8; ++i)
    w[i] = Sauber(radien.Werte[i]);
  // w: tl.h, tl.v, tr.h, tr.v, br.h, br.v, bl.h, bl.v
  const double s =
      std::min({1.0, Passt(w[0], w[2], b), Passt(w[6], w[4], b), Passt(w[1], w[7], h), Passt(w[3], w[5], h)});
  Umriss u{x, y, x + b, y + h, {}};
  for (int i = 0; i < 8; ++i)
    u.Radien.Werte[i] = w[i] * s;
  return u;
}

void CornerRadius::Setze(graphics::PathGeometry& g, int figur, const Umriss& u, bool rund) {
  if (!rund) {
    g.SetzeRechteck(figur, u.Links, u.Oben, u.Rechts, u.Unten);
    return;
  }
  const double* w = u.Radien.Werte;
  g.SetzeRund(figur, u.Links, u.Oben, u.Rechts, u.Unten, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
}

void CornerRadius::FuelleRing(graphics::PathGeometry& g, bool rund, const Rect& rechteck,
                              const Thickness& dicke) const {
  const Thickness d{Sauber(dicke.Left), Sauber(dicke.Top), Sauber(dicke.Right), Sauber(dicke.Bottom)};
  const Rect aussen{rechteck.X, rechteck.Y, Sauber(rechteck.Width), Sauber(rechteck.Height)};
  Setze(g, 0, Berechne(Aussen(aussen.Width, aussen.Height).Ellipsen(), aussen), rund);
  const Rect innen = Eingerueckt(aussen, d);
  Setze(g, 1, Berechne(Innen(aussen, d), innen), rund);
  g.Fertig();
}

std::string Druckform(const Thickness& w) {
  using graphics::Zahltext;
  // The sums use the raw sides: Left −3 and Right 5 print Waagrecht 2, though the ring counts that
  // left side as 0.
  return "Thickness { Left = " + Zahltext(w.Left) + ", Top = " + Zahltext(w.Top) +
         ", Right = " + Zahltext(w.Right) + ", Bottom = " + Zahltext(w.Bottom) +
         ", Waagrecht = " + Zahltext(w.Waagrecht()) + ", Senkrecht = " + Zahltext(w.Senkrecht()) +
         ", IstEndlich = " + graphics::Wahrheitstext(w.IstEndlich()) + " }";
}

std::string Druckform(const CornerRadius& w) {
  using graphics::Zahltext;
  return "CornerRadius { TopLeft = " + Zahltext(w.TopLeft) + ", TopRight = " + Zahltext(w.TopRight) +
         ", BottomRight = " + Zahltext(w.BottomRight) + ", BottomLeft = " + Zahltext(w.BottomLeft) +
         ", IstGueltig = " + graphics::Wahrheitstext(w.IstGueltig()) +
         ", IstEckig = " + graphics::Wahrheitstext(w.IstEckig()) + " }";
}

}  // namespace velmor::ui
