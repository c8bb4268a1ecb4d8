#pragma once

// Für Vergleichstests: die Wege nach oben in der geraden Form, die bei jedem Schritt den schwachen
// Elternverweis sperrt und Schreibrichtung, Transformation und Lage nachschlägt: die Abbildung in
// den Elter, die nach Wurzel, eine Meldung bis zur Wurzel und die Layoutmarken. Die Schreibrichtung
// gibt der Test (richtung(v)), damit auch sie ungemerkt gelesen wird. Dazu die Überlagerungsebene
// und die Eingabeverwaltung über den Weg zur Wurzel mit gesperrtem Elter je Schritt.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "graphics/Matrix.h"
#include "graphics/Rect.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/UIElement.h"
#include "ui/core/Visual.h"

namespace velmor::ui::test {

template <class Richtung>
bool GeradeGespiegelt(const Visual& v, const Richtung& richtung) {
  const Ref<Visual> eltern = v.VisualParent();
  return richtung(v) != (eltern ? richtung(*eltern) : false);
}

template <class Richtung>
graphics::Matrix GeradeZuEltern(const Visual& v, const Richtung& richtung) {
  const graphics::Rect lage = v.Lage();
  graphics::Matrix m = v.RenderTransform() * graphics::Matrix::CreateTranslation(lage.X, lage.Y);
  if (GeradeGespiegelt(v, richtung))
    m = graphics::Matrix{-1, 0, 0, 1, lage.Width, 0} * m;
  return m;
}

template <class Richtung>
graphics::Matrix GeradeZuWurzel(const Visual& v, const Richtung& richtung) {
  graphics::Matrix m = GeradeZuEltern(v, richtung);
  Ref<Visual> p = v.VisualParent();
  for (std::int32_t n = 1; p && n < Visual::kMaxTiefe; ++n) {
    m = m * GeradeZuEltern(*p, richtung);
    p = p->VisualParent();
  }
  return m;
}

// Das Rechteck um die vier abgebildeten Ecken von r, NaN, sobald eine Ecke NaN ist.
inline graphics::Rect GeradeTransformiert(const graphics::Matrix& m, const graphics::Rect& r) {
  if (m.IsIdentity())
    return r;
  const graphics::Point ecken[4] = {m.Transform(r.X, r.Y), m.Transform(r.X + r.Width, r.Y),
                                    m.Transform(r.X, r.Y + r.Height),
                                    m.Transform(r.X + r.Width, r.Y + r.Height)};
  double x0 = ecken[0].X, y0 = ecken[0].Y, x1 = x0, y1 = y0;
  for (const auto& e : ecken) {
    if (std::isnan(e.X) || std::isnan(e.Y)) {
      const double nan = std::numeric_limits<double>::quiet_NaN();
      return graphics::Rect{nan, nan, nan, nan};
    }
    x0 = std::min(x0, e.X), y0 = std::min(y0, e.Y);
    x1 = std::max(x1, e.X), y1 = std::max(y1, e.Y);
  }
  return graphics::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Wohin ein Rechteck im Raum von v an der Wurzel ankommt (in den Koordinaten ihres Elters), ohne
// sammelnde Vorfahren.
template <class Richtung>
graphics::Rect GeradeGemeldet(const Visual& v, graphics::Rect r, const Richtung& richtung) {
  Ref<Visual> eltern = v.VisualParent();
  for (std::int32_t n = 0; eltern && n < Visual::kMaxTiefe - 1; ++n) {
    r = GeradeTransformiert(GeradeZuEltern(*eltern, richtung), r);
    eltern = eltern->VisualParent();
  }
  return r;
}

// Die Elemente, die Markiere ab v markiert: v und jeder Vorfahr, der ein Element ist.
inline std::vector<const UIElement*> GeradeMarkierte(const Visual& v) {
  std::vector<const UIElement*> elemente;
  Ref<const Visual> p = std::static_pointer_cast<const Visual>(v.shared_from_this());
  for (std::int32_t n = 0; p && n < Visual::kMaxTiefe; ++n) {
    if (p->TypVon().IstEin(UIElement::KlassenTyp()))
      elemente.push_back(static_cast<const UIElement*>(p.get()));
    p = p->VisualParent();
  }
  return elemente;
}

// Das oberste Visual über v nach höchstens kMaxTiefe Schritten, jeder Elter dabei gesperrt; hat es
// noch einen Elter, endete der Weg nicht an einer Wurzel.
inline Ref<const Visual> GeradeOberstes(const Visual& v) {
  Ref<const Visual> p = std::static_pointer_cast<const Visual>(v.shared_from_this());
  for (std::int32_t n = 0; n < Visual::kMaxTiefe; ++n) {
    Ref<const Visual> eltern = p->VisualParent();
    if (!eltern)
      break;
    p = std::move(eltern);
  }
  return p;
}

// Die Ebene der Fensterwurzel über v, wenn v nach höchstens kMaxTiefe Schritten an ihr endet.
inline OverlayEbene* GeradeOverlayEbene(const Visual& v) {
  const Ref<const Visual> p = GeradeOberstes(v);
  if (p->VisualParent() || &p->TypVon() != &Fensterwurzel::KlassenTyp())
    return nullptr;
  return &static_cast<const Fensterwurzel&>(*p).Ebene();
}

// Die Eingabeverwaltung des Elements, an dem v nach höchstens kMaxTiefe Schritten endet.
inline EingabeVerwaltung* GeradeEingabeverwaltung(const Visual& v) {
  const Ref<const Visual> p = GeradeOberstes(v);
  if (p->VisualParent() || !p->TypVon().IstEin(UIElement::KlassenTyp()))
    return nullptr;
  return static_cast<const UIElement&>(*p).Eingabeverwaltung;
}

}  // namespace velmor::ui::test
