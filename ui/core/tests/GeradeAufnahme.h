#pragma once

// Für Vergleichstests: das Zeichnen des ganzen Baums in der geraden Form, die jede Eigenschaft bei
// jedem Besuch liest (Sichtbarkeit, Deckkraft, Schreibrichtung, Transformation samt Lage und
// Spiegelung, Clip, ClipToBounds) und die eigene Zeichnung über EigeneZeichnung holt. Der Rahmen
// von ClipToBounds ist hier eine eigene Geometrie; Vergleiche nehmen Clips nach ihrem Inhalt.
// Die Schreibrichtung fragt sie DarstellungRechtsNachLinks (ein Element gibt dort seinen gemerkten
// Wert) oder, wo ein Test deren Merken prüft, die gerade Form, die er mitgibt.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/DrawingContext.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"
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

// Nimmt den Baum einmal über Zeichne und einmal in der geraden Form auf und vergleicht Befehl für
// Befehl (Clip-Geometrien nach ihrem Inhalt) und dann Pixel für Pixel auf Weiss; leer, wenn alles
// gleich ist, sonst die erste Abweichung.
class Aufnahmevergleich {
 public:
  Aufnahmevergleich(std::int32_t breite, std::int32_t hoehe)
      : bildGemerkt_(breite, hoehe), bildGerade_(breite, hoehe) {
    raster_.SetzeAlleBefehle(true);
  }

  template <class Richtung>
  std::string Pruefe(Visual& wurzel, const Richtung& richtung) {
    kontext_.Open(gemerkt_);
    wurzel.Zeichne(&kontext_);
    (void)kontext_.Close();
    kontext_.Open(gerade_);
    NimmGeradeAuf(wurzel, kontext_, richtung);
    (void)kontext_.Close();
    if (std::string b = VergleicheBefehle(*gemerkt_, *gerade_); !b.empty())
      return b;
    Male(*gemerkt_, bildGemerkt_);
    Male(*gerade_, bildGerade_);
    for (std::int32_t y = 0; y < bildGerade_.Hoehe(); ++y)
      for (std::int32_t x = 0; x < bildGerade_.Breite(); ++x)
        if (bildGemerkt_(x, y) != bildGerade_(x, y))
          return "Pixel " + std::to_string(x) + "," + std::to_string(y) + " weicht ab";
    return {};
  }
  std::string Pruefe(Visual& wurzel) {
    return Pruefe(wurzel, [](const Visual& v) { return v.DarstellungRechtsNachLinks(); });
  }

  static std::string VergleicheBefehle(const graphics::DrawingList& ist, const graphics::DrawingList& soll) {
    const auto a = ist.Commands(), b = soll.Commands();
    if (a.size() != b.size())
      return std::to_string(a.size()) + " statt " + std::to_string(b.size()) + " Befehle";
    for (std::size_t i = 0; i < a.size(); ++i) {
      graphics::DrawingCommand x = a[i], y = b[i];
      const bool geometrie = x.Kind == graphics::DrawingCommandKind::PushClip
                                 ? GleicheGeometrie(x.Geometry, y.Geometry)
                                 : x.Geometry == y.Geometry;
      x.Geometry.reset();
      y.Geometry.reset();
      if (!geometrie || !(x == y))
        return "Befehl " + std::to_string(i) + " weicht ab";
    }
    return {};
  }

 private:
  static bool GleicheGeometrie(const std::shared_ptr<graphics::PathGeometry>& a,
                               const std::shared_ptr<graphics::PathGeometry>& b) {
    if (a == b)
      return true;
    if (!a || !b)
      return false;
    const auto pa = a->Points(), pb = b->Points();
    return a->FillRule() == b->FillRule() && a->Verbs() == b->Verbs() &&
           std::equal(
               pa.begin(), pa.end(), pb.begin(), pb.end(),
               [](const graphics::Point& p, const graphics::Point& q) { return p.X == q.X && p.Y == q.Y; });
  }
  void Male(const graphics::DrawingList& l, graphics::PixelFlaeche& f) {
    std::fill(f.Pixel().begin(), f.Pixel().end(), 0xFFFFFFFFu);
    raster_.Zeichne(&l, &f, f.Gesamt(), 1.0);
  }

  graphics::DrawingContext kontext_;
  std::shared_ptr<graphics::DrawingList> gemerkt_ = graphics::DrawingList::CreateReusable();
  std::shared_ptr<graphics::DrawingList> gerade_ = graphics::DrawingList::CreateReusable();
  graphics::Rasterisierer raster_;
  graphics::PixelFlaeche bildGemerkt_, bildGerade_;
};

}  // namespace velmor::ui::test
