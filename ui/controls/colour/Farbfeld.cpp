/*
 * Draws the colour field and the palette tile from theme resources, which are looked up again at
 * every drawing. Zeige recolours the brushes of the field and requests a redraw, and OnRender then
 * layers checkerboard, colour and border. The field keeps its geometries until size or radius
 * changes. A tile gets its brush once in the constructor and scales a centred square to the space
 * it receives.
 */
#include "ui/controls/colour/Farbfeld.h"

#include <algorithm>
#include <cmath>

#include "graphics/DrawingContext.h"
#include "ui/controls/colour/Farbvorrat.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

const Typ& Farbfeld::KlassenTyp() {
  static const Typ t("Farbfeld", &FrameworkElement::KlassenTyp(), nullptr);
  return t;
}

const Typ& Farbkachel::KlassenTyp() {
  static const Typ t("Farbkachel", &FrameworkElement::KlassenTyp(), nullptr);
  return t;
}

namespace {

// Only the top left corner of the resource counts. A missing, non-finite or negative value gives
// square corners.
double Radius(const FrameworkElement& element) {
  ui::CornerRadius r{};
  if (!SucheRessource(element, ThemeMasse::FarbfeldRadius, r) || !std::isfinite(r.TopLeft))
    return 0;
  return std::max(r.TopLeft, 0.0);
}

// Der Randstift wird nur neu gemacht, wenn sich der Pinsel des Themas ändert.
void Randstift(const FrameworkElement& e, PinselRef& gemerkt, std::shared_ptr<graphics::Pen>& stift) {
  PinselRef rand = SuchePinsel(e, ThemeFarben::FarbflaecheRand);
  if (rand != gemerkt || (rand && !stift)) {
    gemerkt = rand;
    // Without a brush the pen becomes null too, and both OnRender methods then leave the border
    // out.
    stift = rand ? std::make_shared<graphics::Pen>(rand, 1.0) : nullptr;
  }
}

std::shared_ptr<graphics::SolidColorBrush> Weiss() {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 255, 255}, true);
}

}  // namespace

// Each call of Weiss makes a new brush. The two must stay separate, because Zeige recolours them
// independently.
Farbfeld::Farbfeld() : aktuell_(Weiss()), vorher_(Weiss()) {
  SetIsHitTestVisible(false);
}

void Farbfeld::Zeige(graphics::Color farbe, std::optional<graphics::Color> vorher) {
  PruefeZugriff();
  if (aktuell_->Color() == farbe && mitVorher_ == vorher.has_value() &&
      (!vorher || vorher_->Color() == *vorher))
    return;
  aktuell_->SetzeFarbe(farbe);
  // This flag alone says whether vorher_ counts: when the previous colour is dropped, the brush
  // keeps its old value.
  mitVorher_ = vorher.has_value();
  if (vorher)
    vorher_->SetzeFarbe(*vorher);
  InvalidateVisual();
}

void Farbfeld::OnRender(graphics::DrawingContext& k) {
  const double w = Lage().Width, h = Lage().Height;
  // Written as a negation so that NaN is turned away as well as zero and negative sizes.
  if (!(w > 0) || !(h > 0))
    return;
  // Half the shorter side is the limit for the radius: a field of 40 by 16 gets at most 8.
  const double r = std::min(Radius(*this), std::min(w, h) / 2);
  if (w != breite_ || h != hoehe_ || r != radius_ || !brett_ || !rund_) {
    breite_ = w;
    hoehe_ = h;
    radius_ = r;
    brett_ = Farbvorrat::Schachbrett(0, 0, w, h, kZelle);
    rund_ = graphics::PathGeometry::RoundedRectangle(0, 0, w, h, r, r);
  }
  // The clip rounds the corners of all the rectangles that follow. The checkerboard has to come
  // before the colours, so that it shows through a translucent one.
  k.PushClip(rund_);
  if (PinselRef eins = SuchePinsel(*this, ThemeFarben::Schachbrett1))
    k.DrawRectangle(eins, nullptr, graphics::Rect{0, 0, w, h});
  if (PinselRef zwei = SuchePinsel(*this, ThemeFarben::Schachbrett2))
    k.DrawGeometry(zwei, nullptr, brett_);
  if (mitVorher_) {
    k.DrawRectangle(vorher_, nullptr, graphics::Rect{0, 0, w / 2, h});
    k.DrawRectangle(aktuell_, nullptr, graphics::Rect{w / 2, 0, w - w / 2, h});
  } else {
    k.DrawRectangle(aktuell_, nullptr, graphics::Rect{0, 0, w, h});
  }
  // Ends the clip before the border is drawn, so the stroke is not cut at the rounded edge.
  k.Pop();
  Randstift(*this, randPinsel_, rand_);
  // The pen is one unit wide and centred on its path, so the path is moved in by half a unit: at
  // width 40 it runs from 0.5 to 39.5 and the stroke fills 0 to 40.
  if (rand_)
    k.DrawRoundedRectangle(nullptr, rand_,
                           graphics::Rect{0.5, 0.5, std::max(w - 1, 0.0), std::max(h - 1, 0.0)}, r, r);
}

Farbkachel::Farbkachel(graphics::Color farbe) : pinsel_(std::make_shared<graphics::SolidColorBrush>(farbe)) {}

double Farbkachel::Groesse() const {
  double g = 0;
  if (!SucheRessource(*this, ThemeMasse::FarbfeldGroesse, g) || !std::isfinite(g))
    return kGroesse;
  return std::clamp(g, 4.0, 128.0);
}

// Only the width gives way when space is short. With size 24 and an available width of 10 the
// result is 10 by 24, and OnRender centres a square of 10 in an area of that size.
graphics::Size Farbkachel::MeasureOverride(double breite, double) {
  const double g = Groesse();
  return graphics::Size{std::isfinite(breite) ? std::min(g, breite) : g, g};
}

void Farbkachel::OnRender(graphics::DrawingContext& k) {
  const double w = Lage().Width, h = Lage().Height, g = Groesse();
  const double a = std::min({w, h, g});
  if (!(a > 0))
    return;
  const double x = (w - a) / 2, y = (h - a) / 2;
  // The radius shrinks with the square: a theme radius of 4 at size 24 becomes 2 when only 12
  // units are left.
  const double r = std::min(Radius(*this) * a / g, a / 2);
  k.DrawRoundedRectangle(pinsel_, nullptr, graphics::Rect{x, y, a, a}, r, r);
  Randstift(*this, randPinsel_, rand_);
  if (rand_)
    k.DrawRoundedRectangle(
        nullptr, rand_, graphics::Rect{x + 0.5, y + 0.5, std::max(a - 1, 0.0), std::max(a - 1, 0.0)}, r, r);
}

}  // namespace velmor::ui
