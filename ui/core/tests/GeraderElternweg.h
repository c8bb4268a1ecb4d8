#pragma once

// Für Vergleichstests: die Wege nach oben in der geraden Form, die bei jedem Schritt den schwachen
// Elternverweis sperrt und Schreibrichtung, Transformation und Lage nachschlägt: die Abbildung in
// den Elter, die nach Wurzel, eine Meldung bis zur Wurzel und die Layoutmarken. Die Schreibrichtung
// gibt der Test (richtung(v)), damit auch sie ungemerkt gelesen wird.

#include <cstdint>
#include <vector>

#include "graphics/Matrix.h"
#include "graphics/Rect.h"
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

// Wohin ein Rechteck im Raum von v an der Wurzel ankommt (in den Koordinaten ihres Elters), ohne
// sammelnde Vorfahren.
template <class Richtung>
graphics::Rect GeradeGemeldet(const Visual& v, graphics::Rect r, const Richtung& richtung) {
  Ref<Visual> eltern = v.VisualParent();
  for (std::int32_t n = 0; eltern && n < Visual::kMaxTiefe - 1; ++n) {
    r = Visual::Transformiere(GeradeZuEltern(*eltern, richtung), r);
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

}  // namespace velmor::ui::test
