#pragma once

// Für Vergleichstests: das Zeichnen des ganzen Baums in der geraden Form, die jede Eigenschaft bei
// jedem Besuch liest (Sichtbarkeit, Deckkraft, Schreibrichtung, Transformation samt Lage und
// Spiegelung, Clip, ClipToBounds) und die eigene Zeichnung über EigeneZeichnung holt. Der Rahmen
// von ClipToBounds ist hier eine eigene Geometrie; Vergleiche nehmen Clips nach ihrem Inhalt.
// Die Schreibrichtung fragt sie DarstellungRechtsNachLinks (ein Element gibt dort seinen gemerkten
// Wert) oder, wo ein Test deren Merken prüft, die gerade Form, die er mitgibt.

#include <cstdint>

#include "graphics/DrawingContext.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "ui/core/Visual.h"

namespace velmor::ui::test {

// richtung(v) gibt die Schreibrichtung; Tests, die deren Merken prüfen, geben ihre gerade Form.
template <class Richtung>
void NimmGeradeAuf(Visual& v, graphics::DrawingContext& ziel, std::int32_t tiefe, bool spiegel,
                   bool elternRnl, const Richtung& richtung) {
  if (tiefe >= Visual::kMaxTiefe || v.Visibility() != ui::Visibility::Visible)
    return;
  const double deckkraft = v.Opacity();
  if (!(deckkraft > 0))
    return;
  const bool rnl = richtung(v);
  const bool gespiegelt = rnl != elternRnl;
  const graphics::Rect lage = v.Lage();
  graphics::Matrix m = v.RenderTransform() * graphics::Matrix::CreateTranslation(lage.X, lage.Y);
  if (gespiegelt)
    m = graphics::Matrix{-1, 0, 0, 1, lage.Width, 0} * m;
  const bool eigenerSpiegel = spiegel != gespiegelt;
  int pops = 0;
  if (!m.IsIdentity()) {
    ziel.PushTransform(m);
    ++pops;
  }
  if (deckkraft < 1) {
    ziel.PushOpacity(deckkraft);
    ++pops;
  }
  if (const auto clip = v.Clip()) {
    ziel.PushClip(clip);
    ++pops;
  }
  if (v.ClipToBounds()) {
    ziel.PushClip(graphics::PathGeometry::Rectangle(0, 0, lage.Width, lage.Height));
    ++pops;
  }
  const auto eigene = v.EigeneZeichnung(eigenerSpiegel);
  if (eigene->Count() > 0)
    ziel.DrawDrawing(eigene);
  for (std::int32_t i = 0; i < v.KinderAnzahl(); ++i)
    if (const Ref<Visual> kind = v.GetVisualChild(i))
      NimmGeradeAuf(*kind, ziel, tiefe + 1, eigenerSpiegel, rnl, richtung);
  while (pops-- > 0)
    ziel.Pop();
}

template <class Richtung>
void NimmGeradeAuf(Visual& wurzel, graphics::DrawingContext& ziel, const Richtung& richtung) {
  const Ref<Visual> eltern = wurzel.VisualParent();
  NimmGeradeAuf(wurzel, ziel, 0, false, eltern ? richtung(*eltern) : false, richtung);
}

inline void NimmGeradeAuf(Visual& wurzel, graphics::DrawingContext& ziel) {
  NimmGeradeAuf(wurzel, ziel, [](const Visual& v) { return v.DarstellungRechtsNachLinks(); });
}

}  // namespace velmor::ui::test
